#!/usr/bin/env bash
# Cross-builds the six plug-ins as 32-bit Windows DLLs (build-win/bin), checks
# their export tables with objdump, and runs the Windows test host under Wine
# against a stand-in borlndmm.dll. Needs `tools/install-deps.sh --windows`.
#   tools/test-windows-plugins.sh                 Wine must be able to run
#   tools/test-windows-plugins.sh --wine-optional on a machine that cannot run
#                                                 32-bit programs, report the
#                                                 Wine tests as skipped
# Ends with the line "N passed, N failed" (", N skipped" when any were).
set -uo pipefail
cd "$(dirname "$0")/.."

wine_optional=0
for arg in "$@"; do
  case "$arg" in
    --wine-optional) wine_optional=1 ;;
    *) echo "test-windows-plugins: unknown option $arg" >&2; exit 2 ;;
  esac
done

build=build-win
bin=$build/bin
objdump=i686-w64-mingw32-objdump
windres=i686-w64-mingw32-windres
plugins=(Standard NULL Sagatext Lenbyte Lenbyteplus Twinlen)
passed=0 failed=0 skipped=0

pass() { passed=$((passed + $1)); }
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
check() {  # check <what> <command...>
  local what=$1; shift
  if "$@"; then pass 1; else fail "$what"; fi
}

# --- build ------------------------------------------------------------
cmake -S tests/plugins_win -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
  >/dev/null || { echo "configure failed"; echo "0 passed, 1 failed"; exit 1; }
if ! cmake --build "$build" -j 2 >"$build/build.log" 2>&1; then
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

# --- the test host under Wine -----------------------------------------
# Counts a GoogleTest run: its passed and failed tests, or one failure when
# it did not get to its summary (a crash).
count_gtest() {  # count_gtest <what> <log>
  local ok bad
  ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$2" | tail -1)
  bad=$(sed -n 's/^ *\([0-9]*\) FAILED TESTS\{0,1\}$/\1/p' "$2" | tail -1)
  if [ -z "$ok" ] && [ -z "$bad" ]; then
    tail -20 "$2"
    fail "$1 ended without a summary"
    return
  fi
  pass "${ok:-0}"
  if [ "${bad:-0}" -gt 0 ]; then
    grep '^\[  FAILED  \]' "$2" | sort -u
    failed=$((failed + bad))
  fi
}

wine_tests=2
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  echo "Wine cannot start here: this machine does not run 32-bit x86 programs" \
       "(a kernel without IA-32 emulation, or wine32:i386 missing)."
  if [ "$wine_optional" = 1 ]; then
    skipped=$wine_tests
  else
    failed=$((failed + wine_tests))
  fi
else
  work=$(mktemp -d)
  trap 'WINEPREFIX="$work/prefix" wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
  export WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # The descriptions come in the system's 8-bit code page: a Russian locale
  # makes that windows-1251, as on the hosts' own systems.
  localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" >/dev/null 2>&1
  export LOCPATH="$work" LC_ALL=ru_RU.UTF-8
  start=$(date +%s)
  wineboot -i >"$work/wineboot.log" 2>&1
  echo "Wine prefix ready in $(($(date +%s) - start)) s"

  # The Linux-only shared-allocator case is replaced by the Windows one; a
  # 32-bit process has no room for an image of 2 GiB.
  start=$(date +%s)
  wine "$bin/qsx_win_host_test.exe" \
    --gtest_filter='-SharedAllocator.IsTheOneTheHostLoaded:*AtTheEndOfTheLargestImage*' \
    >"$work/host.log" 2>&1 </dev/null
  count_gtest "qsx_win_host_test.exe" "$work/host.log"
  # Run from the build folder, so that no borlndmm.dll is on its search path.
  (cd "$build" && wine bin/unbound/qsx_win_unbound_test.exe >"$work/unbound.log" 2>&1 </dev/null)
  count_gtest "qsx_win_unbound_test.exe" "$work/unbound.log"
  echo "Wine tests ran in $(($(date +%s) - start)) s"
fi

summary="$passed passed, $failed failed"
[ "$skipped" -gt 0 ] && summary="$summary, $skipped skipped"
echo "$summary"
[ "$failed" -eq 0 ]
