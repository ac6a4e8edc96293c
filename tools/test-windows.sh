#!/usr/bin/env bash
# The Windows program end to end: builds the release (tools/build-windows.sh),
# checks its files and their DLL imports, runs the Windows exporter under
# wine64 against the Linux exporter on the demo cartridge and the synthetic
# test cartridges, and runs the desktop program under wine64 and Xvfb.
# Installs what it needs (tools/install-deps.sh --windows-app).
#   tools/test-windows.sh
# Ends with the line "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."

for arg in "$@"; do
  echo "test-windows: unknown option $arg" >&2
  exit 2
done

out=build-windows
mkdir -p "$out"
linux=build
passed=0 failed=0
start=$(date +%s)
step() { echo "== $* ($(($(date +%s) - start)) s)"; }
# Adds up a sub-test's "N passed, N failed" line.
count() {  # count <what> <log>
  local line
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$2" | tail -1)
  if [ -z "$line" ]; then
    echo "FAILED: $1 ended without a summary"
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + ${line%% passed*}))
  line=${line#*, }
  failed=$((failed + ${line%% failed}))
}

bash tools/install-deps.sh --windows-app || exit 1

step "the libraries' cache key and the warning for an older source"
bash tools/windows/test-deps-cache.sh | tee "$out/deps-cache.log"
count "the libraries' cache" "$out/deps-cache.log"

step "building the Windows release"
if ! bash tools/build-windows.sh; then
  echo "0 passed, 1 failed"
  exit 1
fi

step "checking the release"
if bash tools/windows/check-release.sh "$out"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

# The programs tested are the ones in the ZIP (build-windows/zip).
# The Linux side: the exporter to compare with, the cartridges, and the
# screenshot search (in the README's build folder, as tools/test.sh has it).
step "building the Linux exporter and the test cartridges"
if ! { cmake -S . -B "$linux" -DQUILLOT_BENCHMARKS=ON >/dev/null &&
       cmake --build "$linux" -j "$(nproc)" --target quillot-export make-demo-rom write-export-fixture-rom \
         find-picture >"$out/linux-build.log" 2>&1; }; then
  tail -30 "$out/linux-build.log"
  echo "$passed passed, $((failed + 1)) failed"
  exit 1
fi
roms=$out/roms
mkdir -p "$roms"
cp "$linux/demo/quillot-demo.gbc" "$roms/demo.gbc"
"$linux/tests/export/write-export-fixture-rom" "$roms/ages.gbc" ages
"$linux/tests/export/write-export-fixture-rom" "$roms/seasons.gbc" seasons

# A Wine prefix of our own, made afresh: its registry starts empty.
export WINEPREFIX=$PWD/$out/wine-prefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine64=/usr/lib/wine/wine64
wineserver -k >/dev/null 2>&1
rm -rf "$WINEPREFIX"
step "making the Wine prefix"
"$wine64" wineboot -i >"$out/wineboot.log" 2>&1
# One server for all the runs, instead of one started and stopped for each.
wineserver -p
trap 'wineserver -k >/dev/null 2>&1' EXIT

step "comparing the Windows exporter with the Linux one"
bash tools/windows/compare-exporter.sh "$linux/export/cli/quillot-export" \
  "$out/zip/quillot-export.exe" "$roms" "$out/compare" | tee "$out/compare.log"
count "the exporter comparison" "$out/compare.log"

step "the desktop program under Xvfb"
# The window system runs in the same server as the Xvfb display.
wineserver -k >/dev/null 2>&1
xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash tools/windows/gui-test.sh "$out/zip/quillot.exe" "$roms/demo.gbc" "$out" "$linux" |
  tee "$out/gui.log"
count "the desktop program" "$out/gui.log"

step "the installer: install, start, uninstall"
version=$(sed -n 's/^project(Quillot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash tools/windows/installer-test.sh "$out/quillot-windows-x64.msi" "$out/zip" "$roms/demo.gbc" "$version" |
  tee "$out/installer.log"
count "the installer" "$out/installer.log"

step "done"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
