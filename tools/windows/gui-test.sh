#!/usr/bin/env bash
# The Windows desktop program under wine64 on an X display (run it inside
# xvfb-run): started with the demo cartridge on its command line, its window
# must show the cartridge (title, the room's pixels as the Linux exporter
# draws them) and its icon from the program's resource, the File menu its
# icons; Ctrl+Q must end it, and the
# registry must then hold the cartridge as file1 of the recent-files list.
#   tools/windows/gui-test.sh QUILLOT.EXE DEMO.gbc OUT-FOLDER LINUX-BUILD
# LINUX-BUILD has export/cli/quillot-export and tests/windows/find-picture.
# Wine's settings (WINEPREFIX, WINEDEBUG) come from the caller. Leaves
# OUT-FOLDER/gui-windows.png (the window) and gui-windows-menu.png (the File
# menu open). Ends with the line "N passed, N failed".
set -uo pipefail

exe=$(realpath "$1") rom=$(realpath "$2") out=$(realpath "$3") linux=$(realpath "$4")
wine64=${WINE64:-/usr/lib/wine/wine64}
# Debian's ImageMagick 6 by the name of its own binary first.
convert=$(command -v convert-im6.q16 || command -v convert)
key='HKCU\Software\Harnwick\QuillotStudio'
passed=0 failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
finish() { echo "$passed passed, $failed failed"; [ "$failed" -eq 0 ]; exit; }
# Waits for what the screen shows, not for a time: runs COMMAND every half
# second until it succeeds, for at most 90 s (Wine draws late on a busy machine).
eventually() {  # eventually COMMAND...
  local deadline=$((SECONDS + 90))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.5
  done
}
# shows SHOT PICTURE...: photographs the screen into SHOT; every PICTURE is on it.
shows() {
  local shot=$1 picture; shift
  import -window root "$shot" || return 1
  for picture in "$@"; do "$linux/tests/windows/find-picture" "$shot" "$picture" >/dev/null || return 1; done
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A first start: nothing in the registry yet.
"$wine64" reg delete "$key" /f >/dev/null 2>&1

# The program sees the cartridge by its Windows path.
rom_windows=$("$wine64" winepath -w "$rom" 2>/dev/null | tr -d '\r')
"$wine64" "$exe" "$rom_windows" >"$work/program.log" 2>&1 &
pid=$!

title="^Quillot - $(basename "$rom") \\(Ages\\)\$"
if window=$(timeout 90 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -1) &&
   [ -n "$window" ]; then
  pass
else
  fail "no window titled like $title within 90 s"
  cat "$work/program.log"
  kill "$pid" 2>/dev/null
  finish
fi
# The room on screen is the first room of plane 0, as the exporter draws it.
# The map has the keyboard focus, and its focus frame covers the two outermost
# rows and columns of the view: the room is looked for without its edge, in
# photographs of the whole screen until it is drawn.
"$linux/export/cli/quillot-export" map "$rom" 0 0 0 "$work/room-whole.png" >/dev/null
"$convert" "$work/room-whole.png" -shave 2x2 "$work/room.png"
if eventually shows "$out/gui-windows.png" "$work/room.png"; then
  pass
else
  fail "the window does not show the room's pixels (see $out/gui-windows.png)"
fi

# The window's icon is the program's own: among the images Wine hands to X
# (_NET_WM_ICON: width, height, then ARGB pixels, for each size) is the
# 16 x 16 one, whose opaque pixels are those of resources/quillot16.xpm.
"$convert" "$(dirname "$0")/../../resources/quillot16.xpm" -depth 8 rgba:- | od -An -v -tu1 -w4 |
  awk '{printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}' >"$work/icon-expected.txt"
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr ',' '\n' |
  tr -d ' \t' | awk 'NF {
      if (left == 0) { if (w == "") { w = $1; next } h = $1; left = w * h; take = (w == 16 && h == 16); next }
      if (take) print $1
      if (--left == 0) w = ""
    }' >"$work/icon-shown.txt"
differing=$(paste "$work/icon-expected.txt" "$work/icon-shown.txt" |
  awk '$1 >= 4278190080 && $1 != $2 {n++} END {print n + 0}')
opaque=$(awk '$1 >= 4278190080' "$work/icon-expected.txt" | wc -l)
if [ "$(wc -l <"$work/icon-shown.txt")" -eq 256 ] && [ "$opaque" -gt 0 ] && [ "$differing" -eq 0 ]; then
  pass
else
  fail "the window's 16 x 16 icon is not the program's ($differing of $opaque opaque pixels differ)"
fi

# The File menu, opened from the keyboard, shows the Open and Exit icons
# (the highlight moved off Open, which it would colour).
xdotool windowfocus --sync "$window" 2>/dev/null
for icon in open exit; do
  "$convert" "$(dirname "$0")/../../resources/$icon.xpm" "PNG32:$work/$icon.png"
done
# Down once the menu is open: its first item, highlighted, would hide the icon.
xdotool key --delay 100 alt+f
eventually shows "$out/gui-windows-menu.png" "$work/exit.png"
xdotool key Down
eventually shows "$out/gui-windows-menu.png" "$work/open.png" "$work/exit.png"
for icon in open exit; do
  if "$linux/tests/windows/find-picture" "$out/gui-windows-menu.png" "$work/$icon.png" >/dev/null; then
    pass
  else
    fail "the File menu does not show the $icon icon (see $out/gui-windows-menu.png)"
  fi
done
# Closed again: the menu's icons leave the screen.
menu_closed() { ! shows "$work/closing.png" "$work/exit.png"; }
xdotool key Escape
eventually menu_closed
xdotool key Escape

# Ctrl+Q closes the window and ends the program.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key ctrl+q
ended() { ! kill -0 "$pid" 2>/dev/null; }
if eventually ended; then
  pass
else
  fail "the program still runs 90 s after Ctrl+Q"
  kill "$pid" 2>/dev/null
fi
wait "$pid" 2>/dev/null

# Closing saved the recent-files list: the cartridge is file1.
"$wine64" reg query "$key" /v file1 >"$work/reg.txt" 2>&1
tr -d '\r' <"$work/reg.txt"
if tr -d '\r' <"$work/reg.txt" | grep -qF "file1    REG_SZ    $rom_windows"; then
  pass
else
  fail "the registry does not hold $rom_windows as file1 under $key"
fi
finish
