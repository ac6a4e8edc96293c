#!/usr/bin/env bash
# The CPU time the window takes while it sits idle with View > Animate
# Tiles on (or off, ANIMATE=0): the process's user + system time over a
# stretch of wall time (10 s unless SECONDS_IDLE says otherwise) under a
# virtual display, as a share of one core. A measurement, not a test: run
# it on a quiet core and read the load it prints.
#   tools/measure-idle-cpu.sh QUILLOT CARTRIDGE [X Y]
# The window opens the cartridge and the arrow keys walk to room X, Y of
# plane 0 (12, 3 unless given: water on the demo cartridge).
set -euo pipefail
# What it needs first (xvfb-run, xdotool), from the project's folder.
here=$PWD
cd "$(dirname "$0")/.."
bash tools/install-deps.sh >/dev/null
cd "$here"
# Under a virtual display of its own.
if [ -z "${QUILLOT_IDLE_INNER:-}" ]; then
  QUILLOT_IDLE_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
quillot=$1 rom=$2 x=${3:-12} y=${4:-3}
seconds=${SECONDS_IDLE:-10}
animate=${ANIMATE:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The per-user store of a fresh home: Animate Tiles as asked.
printf 'animateTiles=%s\n' "$animate" >"$work/.QuillotStudio"
export HOME=$work GDK_BACKEND=x11 NO_AT_BRIDGE=1

measure() {
  "$quillot" "$rom" &
  local pid=$!
  # Settled: the window is up and the first pictures drawn.
  local window
  window=$(xdotool search --sync --onlyvisible --pid "$pid" --name '^Quillot - ' | head -1)
  xdotool windowfocus --sync "$window"
  for _ in $(seq "$x"); do xdotool key Right; done
  for _ in $(seq "$y"); do xdotool key Down; done
  sleep 3
  echo "$(xdotool getwindowname "$window")"
  local tick before after
  tick=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v t="$((after - before))" -v hz="$tick" -v s="$seconds" -v a="$animate" 'BEGIN {
    printf "animate tiles %s: %.2f s of CPU in %d s: %.2f %% of one core\n", a, t / hz, s, 100 * t / hz / s }'
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
}
measure
