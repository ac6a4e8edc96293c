#!/usr/bin/env bash
# Builds everything and runs every test: the one command a fresh Debian
# machine needs (as root, or with sudo) to see the whole suite pass.
#   tools/test.sh               release-ish build in build/
#   tools/test.sh --sanitize    the same under ASan + UBSan, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
# Benchmarks are built (so they keep compiling) but only run by hand.
extra=(-DQUILLOT_BENCHMARKS=ON)
for arg in "$@"; do
  case "$arg" in
    --sanitize) build=build-asan; extra=(-DQUILLOT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

bash tools/install-deps.sh
cmake -S . -B "$build" "${extra[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
# The GUI tests need a display; everything else ignores it.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
