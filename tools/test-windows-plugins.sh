#!/usr/bin/env bash
# Cross-builds the six plug-ins as 32-bit Windows DLLs (build-win/bin), checks
# their export tables with objdump, and runs those very DLLs on an emulated
# 32-bit x86 CPU (tests/plugins_emu, Unicorn) with the plug-in tests, with
# and without a memory manager. Where this machine can run 32-bit Windows
# programs, the Windows test host also runs under Wine as a second opinion;
# where it cannot, the same tests run as a 64-bit Windows build under wine64.
# Installs what it needs first (tools/install-deps.sh --windows).
#   tools/test-windows-plugins.sh
# Ends with the line "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."

for arg in "$@"; do
  echo "test-windows-plugins: unknown option $arg" >&2
  exit 2
done

bash tools/install-deps.sh --windows || { echo "0 passed, 1 failed"; exit 1; }
build=build-win
bin=$build/bin
objdump=i686-w64-mingw32-objdump
windres=i686-w64-mingw32-windres
plugins=(Standard NULL Sagatext Lenbyte Lenbyteplus Twinlen)
passed=0 failed=0

pass() { passed=$((passed + $1)); }
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
check() {  # check <what> <command...>
  local what=$1; shift
  if "$@"; then pass 1; else fail "$what"; fi
}

# --- build ------------------------------------------------------------
# The test programs only where they can run (see the end).
can_run_32bit=0
/usr/lib/wine/wine --version >/dev/null 2>&1 && can_run_32bit=1
targets=(--target qsx_plugins borlndmm)
[ "$can_run_32bit" = 1 ] && targets=()
cmake -S tests/plugins_win -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
  >/dev/null || { echo "configure failed"; echo "0 passed, 1 failed"; exit 1; }
if ! cmake --build "$build" -j "$(nproc)" "${targets[@]}" >"$build/build.log" 2>&1; then
  cat "$build/build.log"
  echo "0 passed, 1 failed"
  exit 1
fi

# --- export tables ----------------------------------------------------
exports_of() {
  "$objdump" -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^\t\[ *[0-9]*\] //p'
}
imports_of() { "$objdump" -p "$1" | awk '/DLL Name:/ {print tolower($3)}'; }

expected_exports=$(printf '%s\n' Description DisposeStrings GetData GetMethod GetStrings NeedEnd SetVariables)
for name in "${plugins[@]}"; do
  dll=$bin/$name.qsx
  check "$name.qsx is a 32-bit Windows DLL" grep -q 'file format pei-i386' <("$objdump" -p "$dll")
  check "$name.qsx exports exactly the seven plain names" \
    test "$(exports_of "$dll" | sort)" = "$expected_exports"
  # borlndmm.dll is bound at load time, so a host without it still loads
  # the plug-in; no compiler runtime DLL has to travel with it.
  check "$name.qsx imports only system DLLs" \
    test -z "$(imports_of "$dll" | grep -vxE 'kernel32\.dll|msvcrt\.dll')"
  if [ "$name" = Sagatext ]; then
    check "$name.qsx has no string resources" \
      bash -c "! $windres -i '$dll' -O rc 2>/dev/null | grep -q STRINGTABLE"
  else
    check "$name.qsx has string resource 65520" \
      grep -q '^  65520, ' <("$windres" -i "$dll" -O rc 2>/dev/null)
  fi
done
check "the stand-in borlndmm.dll exports borlndmm's three names" \
  test "$(exports_of "$bin/borlndmm.dll" | grep '^@' | sort)" = \
       "$(printf '%s\n' '@Borlndmm@SysFreeMem$qqrpv' '@Borlndmm@SysGetMem$qqri' '@Borlndmm@SysReallocMem$qqrpvi')"

# --- the test hosts under Wine ----------------------------------------
# Counts a GoogleTest run: its passed and failed tests, or one failure when
# it did not get to its summary (a crash).
count_gtest() {  # count_gtest <what> <log>
  local ok bad
  ok=$(tr -d '\r' <"$2" | sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' | tail -1)
  bad=$(tr -d '\r' <"$2" | sed -n 's/^ *\([0-9]*\) FAILED TESTS\{0,1\}$/\1/p' | tail -1)
  if [ -z "$ok" ] && [ -z "$bad" ]; then
    tail -20 "$2"
    fail "$1 ended without a summary"
    return
  fi
  # A run of no test proves nothing: a filter or a build that lost its cases.
  if [ "${ok:-0}" -eq 0 ] && [ "${bad:-0}" -eq 0 ]; then
    fail "$1 ran no test"
    return
  fi
  pass "${ok:-0}"
  if [ "${bad:-0}" -gt 0 ]; then
    tr -d '\r' <"$2" | grep '^\[  FAILED  \]' | sort -u
    failed=$((failed + bad))
  fi
}

work=$(mktemp -d)
trap 'for p in "$work"/prefix-*; do WINEPREFIX="$p" wineserver -k >/dev/null 2>&1; done; rm -rf "$work"' EXIT
# The descriptions come in the system's 8-bit code page: a Russian locale
# makes that windows-1251, as on the hosts' own systems.
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" >/dev/null 2>&1

# Runs both test programs of a build with a Wine loader in a fresh prefix.
run_wine_tests() {  # run_wine_tests <loader> <build folder> <label>
  local dir=$2 label=$3 start
  local -x WINEPREFIX="$work/prefix-$label" WINEDEBUG=-all
  local -x WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  local loader=(env LOCPATH="$work" LC_ALL=ru_RU.UTF-8 "$1")
  start=$(date +%s)
  "${loader[@]}" wineboot -i >"$work/wineboot-$label.log" 2>&1
  echo "$label: Wine prefix ready in $(($(date +%s) - start)) s"
  start=$(date +%s)
  # A 32-bit process has no room for an image of 2 GiB.
  local filter=()
  [ "$label" = win32 ] && filter=(--gtest_filter="-*AtTheEndOfTheLargestImage*")
  "${loader[@]}" "$dir/bin/qsx_win_host_test.exe" "${filter[@]}" \
    >"$work/host-$label.log" 2>&1 </dev/null
  count_gtest "$label qsx_win_host_test.exe" "$work/host-$label.log"
  # From the build folder, so that no borlndmm.dll is on the search path.
  (cd "$dir" && "${loader[@]}" bin/unbound/qsx_win_unbound_test.exe >"$work/unbound-$label.log" 2>&1 </dev/null)
  count_gtest "$label qsx_win_unbound_test.exe" "$work/unbound-$label.log"
  echo "$label: tests ran in $(($(date +%s) - start)) s"
}

# --- the 32-bit DLLs on the emulated CPU ------------------------------
# A native program that loads each .qsx itself and runs it on Unicorn; it
# needs no 32-bit support from the machine.
emu=$build/emu
if cmake -S tests/plugins_emu -B "$emu" -DQSX_DLL_DIR="$PWD/$bin" >"$build/emu-configure.log" 2>&1 &&
   cmake --build "$emu" -j "$(nproc)" >"$build/emu-build.log" 2>&1; then
  start=$(date +%s)
  # Bounded: a plug-in that loops forever must not hang CI.
  timeout 900 "$emu/qsx_emu_host_test" >"$work/host-emu.log" 2>&1 </dev/null
  count_gtest "emulated qsx_emu_host_test" "$work/host-emu.log"
  timeout 300 "$emu/qsx_emu_unbound_test" >"$work/unbound-emu.log" 2>&1 </dev/null
  count_gtest "emulated qsx_emu_unbound_test" "$work/unbound-emu.log"
  echo "emulated 32-bit: tests ran in $(($(date +%s) - start)) s"
else
  tail -30 "$build/emu-configure.log" "$build/emu-build.log"
  fail "emulated host build"
fi

if [ "$can_run_32bit" = 1 ]; then
  WINEARCH=win32 run_wine_tests /usr/lib/wine/wine "$build" win32
else
  echo "Wine cannot run 32-bit programs here (no IA-32 emulation, or wine32:i386 is" \
       "missing): the 32-bit DLLs ran on the emulated CPU only."
  # The same sources and tests as 64-bit Windows programs under wine64: the
  # Windows APIs for real, where the emulated host has its own.
  if [ -x /usr/lib/wine/wine64 ] && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    if cmake -S tests/plugins_win -B "$build/x64" \
         -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-x86_64.cmake" >/dev/null &&
       cmake --build "$build/x64" -j "$(nproc)" >"$build/x64-build.log" 2>&1; then
      WINEARCH=win64 run_wine_tests /usr/lib/wine/wine64 "$build/x64" win64
    else
      tail -30 "$build/x64-build.log"
      fail "64-bit build"
    fi
  fi
fi

[ "$passed" -gt 0 ] || fail "no Windows plug-in test ran"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
