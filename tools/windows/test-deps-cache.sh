#!/usr/bin/env bash
# Checks how tools/build-windows-deps.sh picks its cache folder and says
# which sources it built, with apt's source commands stood in for by stubs
# that offer two versions of each library (2.0-1 and 1.0-1) and fail to
# fetch the ones named in STUB_MISSING: the folder is keyed by the versions
# fetched, not the versions listed; an older version built is announced in
# one warning line naming both; a complete folder is used without fetching.
#   tools/windows/test-deps-cache.sh
# Ends with the line "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."

passed=0 failed=0
check() {  # check <what> <command...>
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what"; fi
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin"
cat >"$tmp/bin/apt-cache" <<'STUB'
#!/bin/sh
[ "$1" = showsrc ] || exec /usr/bin/apt-cache "$@"
printf 'Package: %s\nVersion: 1.0-1\n\nPackage: %s\nVersion: 2.0-1\n\n' "$2" "$2"
STUB
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = source ] || exec /usr/bin/apt-get "$@"
shift; dsc_only=""
while [ "${1#-}" != "$1" ]; do [ "$1" = --dsc-only ] && dsc_only=" (dsc)"; shift; done
echo "$1$dsc_only" >>"$STUB_CALLS"
case " $STUB_MISSING " in *" $1 "*) echo "E: Failed to fetch $1" >&2; exit 100 ;; esac
[ -n "$dsc_only" ] || mkdir -p "${1%%=*}-${1#*=}"
STUB
chmod +x "$tmp/bin/"*

export QUILLOT_WINDOWS_DEPS=$tmp/cache STUB_CALLS=$tmp/calls
deps() {  # deps <missing> <args...>: the last stdout line in $tmp/out, stderr in $tmp/err
  local missing=$1; shift
  : >"$STUB_CALLS"
  STUB_MISSING=$missing PATH="$tmp/bin:$PATH" bash tools/build-windows-deps.sh "$@" \
    >"$tmp/out" 2>"$tmp/err"
}
warnings() { grep -c 'warning' "$tmp/err"; }

deps "" --print-key
check "all newest versions fetched: exit 0" test $? -eq 0
newest=$(tail -1 "$tmp/out")
check "all newest versions fetched: no warning" test "$(warnings)" -eq 0
check "all newest versions fetched: only the newest asked for, descriptions only" \
  test "$(sort "$STUB_CALLS" | tr '\n' ' ')" = "libdeflate=2.0-1 (dsc) libpng1.6=2.0-1 (dsc) wxwidgets3.2=2.0-1 (dsc) zlib=2.0-1 (dsc) "

deps "libpng1.6=2.0-1" --print-key
check "newest libpng missing: exit 0" test $? -eq 0
older=$(tail -1 "$tmp/out")
check "newest libpng missing: another folder" test "$older" != "$newest"
check "newest libpng missing: one warning line" test "$(warnings)" -eq 1
check "newest libpng missing: the warning names both versions" \
  grep -qx 'build-windows-deps: warning: libpng1.6 2.0-1 (the newest) could not be fetched; building the older 1.0-1, without the newer version.s fixes' "$tmp/err"

deps "zlib=2.0-1 wxwidgets3.2=2.0-1" --print-key
check "two newest missing: one warning line each" test "$(warnings)" -eq 2

deps "zlib=2.0-1 zlib=1.0-1" --print-key
check "no zlib version fetchable: exit non-zero" test $? -ne 0
check "no zlib version fetchable: says so" grep -q 'no version of zlib could be fetched' "$tmp/err"

# Nothing cached: the whole sources of the versions found are fetched and
# built (here the stubs' empty folders, so the build fails and says where
# its logs are).
deps "libpng1.6=2.0-1"
check "a build from nothing: an empty source fails" test $? -ne 0
check "a build from nothing: the whole sources of the versions found" \
  test "$(grep -v '(dsc)$' "$STUB_CALLS" | sort | tr '\n' ' ')" = "libdeflate=2.0-1 libpng1.6=1.0-1 wxwidgets3.2=2.0-1 zlib=2.0-1 "
check "a build from nothing: a failed build names its logs" grep -q 'the build failed; its logs are in' "$tmp/err"
check "a build from nothing: the failed build is not complete" test ! -e "$older/.complete"

# Complete folders, as a finished build leaves them.
mkdir -p "$older"
touch "$older/.complete"

deps "libpng1.6=2.0-1"
check "older build cached: exit 0" test $? -eq 0
check "older build cached: its folder" test "$(tail -1 "$tmp/out")" = "$older"
check "older build cached: still one warning line" test "$(warnings)" -eq 1
check "older build cached: the sources left behind are removed" test ! -e "$QUILLOT_WINDOWS_DEPS/work"
check "older build cached: no whole source downloaded" test -z "$(grep -v '(dsc)$' "$STUB_CALLS")"

mkdir -p "$newest"
touch "$newest/.complete"
deps ""
check "newest build cached: exit 0" test $? -eq 0
check "newest build cached: its folder" test "$(tail -1 "$tmp/out")" = "$newest"
check "newest build cached: nothing fetched" test ! -s "$STUB_CALLS"
# Built from the newest sources once: used even when a mirror lost them.
deps "libpng1.6=2.0-1"
check "newest build cached, its source gone: the newest build" test "$(tail -1 "$tmp/out")" = "$newest"
check "newest build cached, its source gone: no warning" test "$(warnings)" -eq 0

deps "" --bogus
check "an unknown option: exit 2" test $? -eq 2

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
