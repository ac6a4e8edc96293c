#!/usr/bin/env bash
# The Debian package end to end: builds it (reusing build/ from
# tools/test.sh), checks it with lintian, installs it into a temporary root
# with dpkg, runs what it installed there, and removes it again. Also checks
# that `cmake --install` to another prefix puts the same files in place.
#   bash tools/test-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
here="$(pwd)"

fail() { echo "test-package: $*" >&2; exit 1; }
step() { echo "== $*"; }

# The window check runs inside xvfb-run: this script again, with a display.
if [ "${1:-}" = "--window-check" ]; then
  program="$2"; rom="$3"
  GDK_BACKEND=x11 NO_AT_BRIDGE=1 "$program" "$rom" &
  pid=$!
  # The title names the cartridge once it is open.
  title="^Quillot - $(basename "$rom") \\(Ages\\)\$"
  if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name "$title"); then
    kill "$pid" 2>/dev/null || true
    fail "the installed program showed no window titled like $title within a minute"
  fi
  window=${window%%$'\n'*}  # the first, should the toolkit have mapped more than one
  # Loaded and still answering: its Ctrl+C puts the room on the clipboard
  # (asked again until it does, for at most a minute on a busy machine).
  deadline=$((SECONDS + 60)) copied=$(mktemp)
  until xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+c &&
      timeout 20 xclip -selection clipboard -t image/png -o >"$copied" 2>/dev/null &&
      [ "$(head -c 4 "$copied" | tail -c 3)" = PNG ]; do
    kill -0 "$pid" 2>/dev/null || fail "the installed program ended on its own"
    [ "$SECONDS" -lt "$deadline" ] || { kill "$pid"; fail "the installed program copies no room picture"; }
    sleep 0.25
  done
  rm -f "$copied"
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended on its own"
  echo "window $window: $(xdotool getwindowname "$window")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  exit 0
fi

bash tools/install-deps.sh --package --package-checks
deb="$here/$(bash tools/package.sh)"
rom="$here/build/demo/quillot-demo.gbc"
[ -f "$rom" ] || fail "no demo cartridge at $rom"
version="$(dpkg-deb -f "$deb" Version)"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "quillot_${version}_${arch}.deb" ] || fail "unexpected name $(basename "$deb")"
project_version="$(sed -n 's/^project(Quillot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ "$version" = "$project_version" ] || fail "package version $version, project() says $project_version"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

step "lintian"
lintian --fail-on error "$deb" \
  || fail "lintian reports errors"

step "dependencies (dpkg-shlibdeps)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "$depends"
for needed in libc6 libdeflate0 libwxgtk3.2-1; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
# Every dependency names a real package: this machine, which built it, has them all.
for name in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends"); do
  dpkg-query -W "$name" >/dev/null 2>&1 || fail "Depends names $name, which is not installed here"
done

step "install into a temporary root"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The root holds no libraries: the dependencies are the host's.
dpkg --root="$root" --force-depends --install "$deb" >"$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log" >&2; fail "dpkg could not install the package"; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}\n' quillot | grep -qx 'install ok installed' \
  || fail "dpkg does not list quillot as installed"

plugins=usr/lib/quillot/plugins
expected_files=(
  usr/bin/quillot usr/bin/quillot-export
  $plugins/libqsxmm.so $plugins/Standard.qsx $plugins/NULL.qsx $plugins/Sagatext.qsx
  $plugins/Lenbyte.qsx $plugins/Lenbyteplus.qsx $plugins/Twinlen.qsx
  usr/share/applications/org.quillot.quillot.desktop
  usr/share/metainfo/org.quillot.quillot.metainfo.xml
  usr/share/man/man1/quillot.1.gz usr/share/man/man1/quillot-export.1.gz
  usr/share/doc/quillot/copyright usr/share/doc/quillot/changelog.gz
)
for size in 16 32 48; do
  expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/org.quillot.quillot.png")
done
for file in "${expected_files[@]}"; do
  [ -f "$root/$file" ] || fail "the package did not install /$file"
done
for size in 16 32 48; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/org.quillot.quillot.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
done

step "desktop entry and metainfo"
desktop-file-validate "$root/usr/share/applications/org.quillot.quillot.desktop" \
  || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillot.quillot.metainfo.xml" \
  || fail "appstreamcli rejects the metainfo"

step "manual pages"
render() { zcat "$1" | groff -man -Tascii -P-bcou -rLL=200n; }
for page in quillot quillot-export; do
  warnings="$(zcat "$root/usr/share/man/man1/$page.1.gz" | groff -man -Tascii -ww -z 2>&1)"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
export_bin="$root/usr/bin/quillot-export"
help="$("$export_bin" --help)"
manual="$(render "$root/usr/share/man/man1/quillot-export.1.gz")"
# Read whole by grep below: a pipe into grep -q could end sed early, and
# with pipefail that reads as a missing line.
section() { sed -n "/^$1\$/,/^[A-Z][A-Z -]*\$/p" <<<"$manual"; }
# The sub-commands are the indented words before " ROM" in the help.
commands="$(sed -n '/^Sub-commands:/,/^$/s/^  \([a-z-]*\) ROM.*/\1/p' <<<"$help")"
[ "$(wc -w <<<"$commands")" -ge 7 ] || fail "found only these sub-commands in --help: $commands"
for command in $commands; do
  grep -Eq "^ +$command ROM" <<<"$(section SUB-COMMANDS)" || fail "man quillot-export lacks the sub-command $command"
done
for option in $(grep -o -- '--[a-z-]*' <<<"$help" | sort -u); do
  grep -Eq -- "^ +(.*, )?$option(,| |\$)" <<<"$(section OPTIONS)" || fail "man quillot-export lacks the option $option"
done
statuses="$(sed -n '/^Exit status:/,/^$/p' <<<"$help" | grep -Eo '(^|[:,] )[0-9]+ ' | tr -dc '0-9\n')"
[ -n "$statuses" ] || fail "found no exit statuses in --help"
for status in $statuses; do
  grep -Eq "^ +$status +[A-Z]" <<<"$(section "EXIT STATUS")" || fail "man quillot-export lacks the exit status $status"
done
echo "sub-commands: $(tr '\n' ' ' <<<"$commands")"
echo "exit statuses: $(tr '\n' ' ' <<<"$statuses")"

step "the installed quillot-export"
[ "$("$export_bin" --version)" = "quillot-export $version" ] || fail "--version does not say $version"
"$export_bin" info "$rom" >"$work/info.txt"
grep -q '^Variant: ' "$work/info.txt" || fail "info printed no variant"
"$export_bin" plane "$rom" 0 "$work/plane.png"
pngcheck -q "$work/plane.png" || fail "the exported plane is not a valid PNG"

step "the installed plug-ins find libqsxmm.so beside them"
if [ -x build/tests/plugins/qsx_real_allocator_test ]; then
  QSX_PLUGIN_DIR="$root/$plugins" build/tests/plugins/qsx_real_allocator_test >/dev/null \
    || fail "the installed plug-ins do not load"
else
  fail "build/tests/plugins/qsx_real_allocator_test is missing"
fi

step "the installed program under Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --window-check "$root/usr/bin/quillot" "$rom"

step "remove it again"
dpkg --root="$root" --purge quillot >/dev/null
left="$(find "$root" -path "$root/var" -prune -o -type f -print)"
[ -z "$left" ] || fail "files left after removal: $left"
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}\n' quillot 2>/dev/null | grep -q 'install ok' \
  && fail "dpkg still lists quillot"

step "cmake --install to another prefix"
prefix="$work/prefix"
cmake --install build --prefix "$prefix" >/dev/null
diff <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) \
     <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort) \
  || fail "cmake --install and the package install different files"

echo "test-package: $(basename "$deb") passed"
