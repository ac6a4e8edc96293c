#!/usr/bin/env bash
# Checks the Windows release that tools/build-windows.sh made: both programs
# are 64-bit Windows executables that import only DLLs of Windows itself
# (no compiler runtime, toolkit or image library beside them), the plug-ins
# are 32-bit DLLs, and the ZIP holds exactly the files it should.
#   tools/windows/check-release.sh <build-windows folder>
# Prints one line per failed check; exits non-zero if any failed.
set -uo pipefail

out=${1:?usage: check-release.sh <build-windows folder>}
objdump=x86_64-w64-mingw32-objdump
zip=$out/quillot-windows-x64.zip
plugins=(Standard NULL Sagatext Lenbyte Lenbyteplus Twinlen)
failed=0
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# Parts of every Windows since 7: the kernel, the window system, drawing,
# the common controls and dialogs, the shell, COM, the registry and the C
# runtime that ships with the system.
system_dlls='advapi32|comctl32|comdlg32|gdi32|gdiplus|imm32|kernel32|msimg32|msvcrt|ole32|oleacc|oleaut32|rpcrt4|shell32|shlwapi|user32|uxtheme|version|winmm|winspool\.drv|ws2_32'

# Whole outputs first: grep -q would end the pipe early.
headers_of() { "$objdump" -p "$1" 2>&1; }
imports_of() { headers_of "$1" | awk '/DLL Name:/ {print tolower($3)}' | sort -u; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if ! unzip -q "$zip" -d "$stage"; then
  fail "$zip cannot be unpacked"
  exit 1
fi

expected=$(printf '%s\n' README.txt LICENSE.txt quillot.exe quillot-export.exe "${plugins[@]/#/plugins/}" |
  sed 's/\(plugins\/.*\)/\1.qsx/' | sort)
listed=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
[ "$listed" = "$expected" ] || fail "the ZIP holds $(echo $listed), not $(echo $expected)"

for exe in quillot.exe quillot-export.exe; do
  file=$stage/$exe
  [ -f "$file" ] || continue
  grep -q 'file format pei-x86-64' <<<"$(headers_of "$file")" || fail "$exe is not a 64-bit Windows program"
  imports=$(imports_of "$file")
  echo "$exe imports: $(echo $imports)"
  others=$(grep -vxE "($system_dlls)\.dll|winspool\.drv" <<<"$imports")
  [ -z "$others" ] || fail "$exe imports DLLs that do not come with Windows: $(echo $others)"
  grep -qx kernel32.dll <<<"$imports" || fail "$exe has no import table (kernel32.dll missing)"
done
# The desktop program is a windowed one; its first icon (the one Explorer
# shows) is ours, at three sizes, and the manifest is there.
grep -q 'Subsystem.*(Windows GUI)' <<<"$(headers_of "$stage/quillot.exe")" ||
  fail "quillot.exe is not a windowed (GUI subsystem) program"
grep -q 'Subsystem.*(Windows CUI)' <<<"$(headers_of "$stage/quillot-export.exe")" ||
  fail "quillot-export.exe is not a console program"
resources=$(x86_64-w64-mingw32-windres -i "$stage/quillot.exe" -O rc 2>/dev/null)
[ "$(grep -m1 'RT_GROUP_ICON \*/$' <<<"$resources")" = '"AMAIN" 14 /* RT_GROUP_ICON */' ] ||
  fail "quillot.exe's first icon is not amain"
grep -A3 '^"AMAIN" 14' <<<"$resources" | grep -q 'Has 3 elements' ||
  fail "amain does not hold three sizes"
grep -q 'RT_MANIFEST \*/$' <<<"$resources" || fail "quillot.exe has no manifest"

for name in "${plugins[@]}"; do
  dll=$stage/plugins/$name.qsx
  [ -f "$dll" ] || continue
  grep -q 'file format pei-i386' <<<"$(i686-w64-mingw32-objdump -p "$dll" 2>&1)" ||
    fail "$name.qsx is not a 32-bit Windows DLL"
done

# README.txt and LICENSE.txt are for Notepad: Windows line ends throughout.
for text in README.txt LICENSE.txt; do
  if [ -f "$stage/$text" ] && grep -q $'[^\r]$' "$stage/$text"; then
    fail "$text has lines without a Windows line end"
  fi
done
grep -q '^MIT License' "$stage/LICENSE.txt" 2>/dev/null || fail "LICENSE.txt is not the MIT licence"

[ "$failed" -eq 0 ] && echo "release: $(unzip -Z1 "$zip" | grep -c .) entries, imports and formats as expected"
[ "$failed" -eq 0 ]
