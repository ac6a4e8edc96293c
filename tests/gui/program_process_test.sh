#!/usr/bin/env bash
# The real program as a process of its own, as a person and other programs
# meet it: its answers on the command line, and the pictures its Ctrl+C
# gives any other program (xclip here), pixel for pixel the exports'.
#   program_process_test.sh QUILLOT QUILLOT_EXPORT CARTRIDGE
# Needs a display (ctest runs under xvfb-run), xdotool, xclip and ImageMagick.
set -uo pipefail
quillot=$1 exporter=$2 rom=$3
[ -f "$rom" ] || { echo "no cartridge at $rom"; exit 1; }
work=$(mktemp -d)
export HOME=$work GDK_BACKEND=x11 NO_AT_BRIDGE=1
failures=0 checks=0
pid=
finish() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap finish EXIT

check() {  # check WHAT COMMAND...: one named check
  local what=$1; shift
  checks=$((checks + 1))
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# --- The command line -------------------------------------------------
answers() {  # answers ARGS... EXPECTED_STATUS PATTERN STREAM
  local status=$1 pattern=$2 stream=$3; shift 3
  "$quillot" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$status" ] || { echo "  exit status $got, not $status"; return 1; }
  grep -qE "$pattern" "$work/$stream" || { echo "  no '$pattern' in:"; cat "$work/$stream"; return 1; }
}
version=$("$exporter" --version | sed 's/^quillot-export //')
check "--version prints the version" answers 0 "^quillot ${version//./\\.}\$" out --version
check "--help lists the options" answers 0 "--version" out --help
check "-h is --help" answers 0 "Usage: quillot" out -h
check "an unknown option is refused on stderr" answers 2 "Unknown long option 'bogus'" err --bogus
# "--" ends the options: a file called --help is a cartridge like any other.
cp "$rom" "$work/--help"

copy_matches() {  # copy_matches WINDOW_TITLE_REGEX REFERENCE.png
  local title=$1 reference=$2 window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) ||
    { echo "  no window titled $title"; return 1; }
  xdotool windowfocus --sync "$window" && xdotool key --clearmodifiers ctrl+c
  local copied="$work/copied.png" tries=0
  rm -f "$copied"
  # The copy is served by the program's event loop: ask until it answers.
  until xclip -selection clipboard -t image/png -o >"$copied" 2>/dev/null && [ -s "$copied" ]; do
    tries=$((tries + 1)); [ "$tries" -ge 20 ] && { echo "  the clipboard offers no image/png"; return 1; }
    sleep 0.25
  done
  local size want differing
  size=$(identify -format '%wx%h' "$copied") want=$(identify -format '%wx%h' "$reference")
  [ "$size" = "$want" ] || { echo "  copied $size, exported $want"; return 1; }
  differing=$(compare -metric AE "$copied" "$reference" null: 2>&1)
  [ "$differing" = 0 ] || { echo "  $differing pixels differ from the export"; return 1; }
}

# --- Copy from the main window and the plane window -------------------
"$quillot" -- "$work/--help" &
pid=$!
"$exporter" map "$rom" 0 0 0 "$work/room-0-0.png"
"$exporter" map "$rom" 0 1 0 "$work/room-1-0.png"
"$exporter" plane "$rom" 0 "$work/plane-0.png"
check "the room copied from the main window is the map export" \
  copy_matches '^Quillot - --help \(Ages\)$' "$work/room-0-0.png"
# One room to the right, and the copy follows.
xdotool key Right
check "after an arrow step the copy is the next room's export" \
  copy_matches '^Quillot - ' "$work/room-1-0.png"
xdotool key --clearmodifiers ctrl+m
check "the plane window's copy is the whole plane export" \
  copy_matches '^Plane Map - ' "$work/plane-0.png"
kill "$pid"; wait "$pid" 2>/dev/null; pid=

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
