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

# The window of process $pid whose title matches: a window of a program
# that has just been closed can still be listed for a moment. Read whole,
# not through head: with pipefail, a second line written after head has
# gone ends xdotool by SIGPIPE, and the search reads as failed.
window_of() {  # window_of TITLE_REGEX
  local found
  found=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$pid" --name "$1") || return 1
  echo "${found%%$'\n'*}"
}

# Waits for an answer, not for a time: runs COMMAND every quarter of a
# second until it succeeds, for at most a minute.
eventually() {  # eventually COMMAND...
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.25
  done
}

copy_is() {  # copy_is WINDOW REFERENCE.png: Ctrl+C there puts that picture on the clipboard
  local window=$1 reference=$2 copied="$work/copied.png" size differing
  # Pressed again on every try: a key typed while the window is still
  # being mapped or loading its room goes elsewhere or copies nothing.
  xdotool windowfocus --sync "$window" && xdotool key --clearmodifiers ctrl+c || return 1
  timeout 20 xclip -selection clipboard -t image/png -o >"$copied" 2>/dev/null && [ -s "$copied" ] ||
    { seen="the clipboard offers no image/png"; return 1; }
  size=$(identify -format '%wx%h' "$copied")
  differing=$(compare -metric AE "$copied" "$reference" null: 2>&1)
  [ "$size" = "$want" ] && [ "$differing" = 0 ] && return 0
  seen="copied $size with $differing pixels differing from the export ($want)"
  return 1
}

copy_matches() {  # copy_matches WINDOW_TITLE_REGEX REFERENCE.png
  local title=$1 reference=$2 window want seen="no copy"
  window=$(window_of "$title") && [ -n "$window" ] || { echo "  no window titled $title"; return 1; }
  want=$(identify -format '%wx%h' "$reference")
  eventually copy_is "$window" "$reference" || { echo "  $seen"; return 1; }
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

# --- The focus mark, as the screen shows it ---------------------------
# Read from the X server by another program: the program's own reading of
# the screen can lag behind what GTK has drawn.
accent_pixels() {  # the theme's selection colour (Adwaita's) in a window picture
  convert "$1" -fill black +opaque "rgb(53,132,228)" -fill white -opaque "rgb(53,132,228)" \
    -format "%[fx:round(mean*w*h)]" info:
}
marked_at_least() {  # marked_at_least WINDOW COUNT FILE: the screen shows COUNT accent pixels or more
  import -window "$1" "$3" 2>/dev/null || return 1
  marked=$(accent_pixels "$3")
  [ "$marked" -ge "$2" ]
}
unmarked_by() {  # unmarked_by WINDOW COUNT: COUNT accent pixels fewer than $marked
  import -window "$1" "$work/unfocused.png" 2>/dev/null || return 1
  unmarked=$(accent_pixels "$work/unfocused.png")
  [ $((marked - unmarked)) -ge "$2" ]
}
focus_mark_follows_the_focus() {
  local window marked=0 unmarked=0
  window=$(window_of '^Quillot - ') && [ -n "$window" ] || return 1
  xdotool windowfocus --sync "$window"
  # Drawing takes its time on a busy machine: look until the frame is there.
  eventually marked_at_least "$window" 1600 "$work/focused.png" ||
    { echo "  $marked accent pixels with the focus on the map"; return 1; }
  # Tab takes the focus from the map to the next control.
  xdotool key Tab
  eventually unmarked_by "$window" 1600
  # A frame two pixels wide around the 256 x 176 map: 1 712 pixels.
  [ $((marked - unmarked)) -ge 1600 ] && [ $((marked - unmarked)) -le 1800 ] ||
    { echo "  $marked accent pixels with the focus on the map, $unmarked without"; return 1; }
}
"$quillot" "$rom" &
pid=$!
check "a frame marks the map while it has the keyboard focus, and only then" focus_mark_follows_the_focus
kill "$pid"; wait "$pid" 2>/dev/null; pid=

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
