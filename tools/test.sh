#!/usr/bin/env bash
# Builds everything and runs every test: the one command a fresh Debian
# machine needs (as root, or with sudo) to see the whole suite pass.
#   tools/test.sh               release-ish build in build/, benchmarks built
#                               (so they keep compiling) but only run by hand
#   tools/test.sh --sanitize    the same under ASan + UBSan, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

# The builds are the presets of CMakePresets.json; warnings are errors here.
preset=default
for arg in "$@"; do
  case "$arg" in
    --sanitize) preset=sanitize ;;
    *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

bash tools/install-deps.sh
cmake --preset "$preset" -DQUILLOT_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# The GUI tests need a display; everything else ignores it.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --preset "$preset" -j "$(nproc)"
