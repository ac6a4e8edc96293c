#!/usr/bin/env bash
# The Windows installer under wine64 on an X display (run it inside
# xvfb-run): a silent install puts the files of the release under Program
# Files\Quillot, a Start-menu entry with the program's icon, the Apps &
# features entry (name, version, publisher) and the .gb/.gbc "open with"
# offer, leaving an existing default for .gbc alone; the program started by
# the registered command from its installed path opens the cartridge given
# to it; a silent uninstall leaves no file, shortcut or registry key of
# Quillot behind (and the other program's .gbc default in place).
#   tools/windows/installer-test.sh INSTALLER.msi STAGE DEMO.gbc VERSION
# STAGE holds the files the installer must install (the unpacked ZIP).
# Wine's settings (WINEPREFIX, WINEDEBUG) come from the caller; its
# prefix's registry must not hold the installer's keys yet.
# Ends with the line "N passed, N failed".
set -uo pipefail

msi=$(realpath "$1") stage=$(realpath "$2") rom=$(realpath "$3") version=$4
wine64=${WINE64:-/usr/lib/wine/wine64}
drive=$WINEPREFIX/drive_c
dir="$drive/Program Files/Quillot"
passed=0 failed=0
check() {  # check <what> <command...>
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what"; fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A query that should find something is asked up to three times: a Wine
# program now and then fails to start on a busy machine (seen once on CI,
# where the next query of the same key succeeded). What it said goes to the
# log, so a real absence still fails, with its reason.
reg_query() {  # reg_query <reg query arguments...>: the output
  local attempt out
  for attempt in 1 2 3; do
    if out=$("$wine64" reg query "$@" 2>"$work/reg.err"); then
      printf '%s\n' "$out"
      return 0
    fi
    sleep 1
  done
  echo "reg query $*: $(tr -d '\r' <"$work/reg.err" | head -3)" >&2
  return 1
}
reg_value() {  # reg_value <key> <value name, or empty for the default>: its data
  local which=(/v "$2")
  [ -z "$2" ] && which=(/ve)
  reg_query "$1" "${which[@]}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    .*    REG_[A-Z_]*    //p' | grep -vx '(value not set)' | head -1
}
has_key() { reg_query "$1" >/dev/null; }
# The registry and the files as the Wine server last saved them, every line
# naming Quillot (key lines without their time stamps). The program's own
# recent-files list is the user's, written by the program, and stays as a
# user's settings do.
snapshot() {  # snapshot <name>
  wineserver -w
  cat "$WINEPREFIX"/*.reg | awk '
    /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key)
            own = (key == "[Software\\\\Harnwick\\\\QuillotStudio]")
            if (!own && tolower(key) ~ /quillot/) print key
            next }
    !own && tolower($0) ~ /quillot/ { print key " " $0 }' | sort >"$work/$1-registry.txt"
  (cd "$drive" && find . | sort) >"$work/$1-files.txt"
}

# Another program already opens .gbc files: the installer must leave it so.
"$wine64" reg add 'HKLM\Software\Classes\.gbc' /ve /d OtherViewer.Rom /f >/dev/null 2>&1
snapshot before

# --- install ----------------------------------------------------------
"$wine64" msiexec /i "$("$wine64" winepath -w "$msi" | tr -d '\r')" /qn \
  /l "$("$wine64" winepath -w "$work/install.log" | tr -d '\r')" >/dev/null 2>&1
status=$?
check "msiexec /i /qn ends with 0 (it ended with $status)" test "$status" -eq 0

for f in quillot.exe quillot-export.exe README.txt LICENSE.txt plugins/Standard.qsx plugins/NULL.qsx \
         plugins/Sagatext.qsx plugins/Lenbyte.qsx plugins/Lenbyteplus.qsx plugins/Twinlen.qsx; do
  check "Program Files\\Quillot\\$f is the release's" cmp -s "$stage/$f" "$dir/$f"
done
check "Program Files\\Quillot holds nothing else" \
  test "$(cd "$dir" 2>/dev/null && find . -type f | wc -l)" -eq 10

shortcut=$(find "$drive" -ipath '*/start menu/programs/quillot.lnk' | head -1)
check "a Start-menu entry Quillot.lnk" test -n "$shortcut"
# The link's strings: its target and the icon Windows Installer unpacked.
{ strings -a "$shortcut"; strings -a -el "$shortcut"; } >"$work/shortcut.txt" 2>/dev/null
check "the Start-menu entry starts Program Files\\Quillot\\quillot.exe" \
  grep -qi 'Program Files\\Quillot\\quillot.exe' "$work/shortcut.txt"
icon=$(grep -io '[A-Z]:\\[^"]*quillot\.ico' "$work/shortcut.txt" | head -1)
icon_unix=$("$wine64" winepath -u "$icon" 2>/dev/null | tr -d '\r')
check "the Start-menu entry has the program's icon ($icon)" \
  test -n "$icon" -a -s "$icon_unix"

uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entry=$(reg_query "$uninstall" /s | tr -d '\r' |
  awk '/^HKEY_/ {key = $0} /DisplayName    REG_SZ    Quillot$/ {print key}' | head -1)
check "an Apps & features entry named Quillot" test -n "$entry"
check "its version is $version" test "$(reg_value "$entry" DisplayVersion)" = "$version"
check "its publisher is Quillot developers" test "$(reg_value "$entry" Publisher)" = "Quillot developers"
check "it has an uninstall command" grep -qi msiexec <<<"$(reg_value "$entry" UninstallString)"

for ext in .gb .gbc; do
  check "$ext offers to open with Quillot" has_key "HKCR\\$ext\\OpenWithProgids"
  reg_query "HKCR\\$ext\\OpenWithProgids" /v Quillot.Cartridge >/dev/null ||
    check "$ext lists Quillot.Cartridge among its programs" false
done
check ".gbc still opens with the other program" test "$(reg_value 'HKCR\.gbc' '')" = OtherViewer.Rom
check ".gb has no default taken" test -z "$(reg_value 'HKCR\.gb' '')"
check "Quillot.Cartridge has the program's icon" \
  test "$(reg_value 'HKCR\Quillot.Cartridge\DefaultIcon' '')" = '"C:\Program Files\Quillot\quillot.exe",0'

# --- the installed program opens a cartridge ---------------------------
# As Explorer would start it: the registered command with the file.
command=$(reg_value 'HKCR\Quillot.Cartridge\shell\open\command' '')
check "the open command is the installed program with the file" \
  test "$command" = '"C:\Program Files\Quillot\quillot.exe" "%1"'
program=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$command")
rom_windows=$("$wine64" winepath -w "$rom" | tr -d '\r')
"$wine64" "$program" "$rom_windows" >"$work/program.log" 2>&1 &
pid=$!
title="^Quillot - $(basename "$rom") \\(Ages\\)\$"
if window=$(timeout 90 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -1) &&
   [ -n "$window" ]; then
  check "the installed program shows the cartridge" true
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key ctrl+q
else
  check "the installed program shows a window titled like $title within 90 s" false
  cat "$work/program.log"
fi
# Until it has ended (90 s at most on a busy machine).
deadline=$((SECONDS + 90))
while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.5; done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
"$wine64" "C:\\Program Files\\Quillot\\quillot-export.exe" --version >"$work/export.txt" 2>&1
check "the installed exporter runs" grep -q "$version" "$work/export.txt"

# --- uninstall --------------------------------------------------------
"$wine64" msiexec /x "$("$wine64" winepath -w "$msi" | tr -d '\r')" /qn >/dev/null 2>&1
status=$?
check "msiexec /x /qn ends with 0 (it ended with $status)" test "$status" -eq 0
snapshot after
check "no folder Program Files\\Quillot left" test ! -e "$dir"
check "no Start-menu entry left" test -z "$(find "$drive" -ipath '*/start menu/*quillot*')"
new_files=$(comm -13 "$work/before-files.txt" "$work/after-files.txt" | grep -i -e quillot -e '\.msi$' -e '\.ico$')
check "no file of the installer left: $(echo $new_files)" test -z "$new_files"
new_keys=$(comm -13 "$work/before-registry.txt" "$work/after-registry.txt")
check "no registry line naming Quillot left: $(echo $new_keys)" test -z "$new_keys"
check "no Apps & features entry left" bash -c "! '$wine64' reg query '$entry' >/dev/null 2>&1"
for key in 'HKCR\Quillot.Cartridge' 'HKCR\Applications\quillot.exe' 'HKCR\.gb' 'HKLM\Software\Quillot'; do
  check "no key $key left" bash -c "! '$wine64' reg query '$key' >/dev/null 2>&1"
done
check ".gbc still opens with the other program after the uninstall" \
  test "$(reg_value 'HKCR\.gbc' '')" = OtherViewer.Rom

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
