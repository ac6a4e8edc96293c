#!/usr/bin/env bash
# Times the web atlas and the palette PNGs against the true-colour plane
# batch on the demo cartridge, and sums the bytes each writes. A timed tool
# run, not a test: on a shared machine read the CPU seconds beside the wall
# seconds, and the load it prints.
#   tools/bench-atlas.sh [BUILD-DIR]     (RUNS=N repeats, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
exporter=$build/export/cli/quillot-export
rom=$build/demo/quillot-demo.gbc
runs=${RUNS:-5}
# A fresh machine gets what the build needs, then the exporter and the demo.
bash tools/install-deps.sh
if [ ! -x "$exporter" ] || [ ! -f "$rom" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target quillot-export make-demo-rom
  [ -f "$rom" ] || "$build/tools/make-demo-rom" "$rom"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The median of the runs: wall, user + system seconds; then the bytes and
# files of the last run.
measure() {
  local label=$1; shift
  local times=()
  for _ in $(seq "$runs"); do
    rm -rf "$work/out"; mkdir -p "$work/out"
    local TIMEFORMAT='%R %U %S'
    times+=("$( { time "$@" >/dev/null 2>&1; } 2>&1 )")
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | awk '{print $1, $2 + $3}' | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  local bytes files
  bytes=$(find "$work/out" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
  files=$(find "$work/out" -type f | wc -l)
  printf '%-22s %8s s wall %8s s cpu %11d bytes %6d files\n' "$label" $median "$bytes" "$files"
}

echo "quillot-export on $rom, median of $runs runs, $(nproc) cores; load: $(uptime | sed 's/.*load/load/')"
measure "all-planes" "$exporter" all-planes "$rom" "$work/out/p"
measure "all-planes --indexed" "$exporter" all-planes --indexed "$rom" "$work/out/p"
measure "atlas" "$exporter" atlas "$rom" "$work/out/atlas"
echo "load after: $(uptime | sed 's/.*load/load/')"
