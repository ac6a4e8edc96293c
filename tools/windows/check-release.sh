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

imports_of() { "$objdump" -p "$1" | awk '/DLL Name:/ {print tolower($3)}' | sort -u; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if ! unzip -q "$zip" -d "$stage"; then
  fail "$zip cannot be unpacked"
  exit 1
fi

expected=$(printf '%s\n' README.txt quillot.exe quillot-export.exe "${plugins[@]/#/plugins/}" |
  sed 's/\(plugins\/.*\)/\1.qsx/' | sort)
listed=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
[ "$listed" = "$expected" ] || fail "the ZIP holds $(echo $listed), not $(echo $expected)"

for exe in quillot.exe quillot-export.exe; do
  file=$stage/$exe
  [ -f "$file" ] || continue
  "$objdump" -p "$file" | grep -q 'file format pei-x86-64' || fail "$exe is not a 64-bit Windows program"
  imports=$(imports_of "$file")
  echo "$exe imports: $(echo $imports)"
  others=$(grep -vxE "($system_dlls)\.dll|winspool\.drv" <<<"$imports")
  [ -z "$others" ] || fail "$exe imports DLLs that do not come with Windows: $(echo $others)"
  grep -qx kernel32.dll <<<"$imports" || fail "$exe has no import table (kernel32.dll missing)"
done
# The desktop program is a windowed one, with its icon.
"$objdump" -p "$stage/quillot.exe" | grep -q 'Subsystem.*(Windows GUI)' ||
  fail "quillot.exe is not a windowed (GUI subsystem) program"
"$objdump" -p "$stage/quillot-export.exe" | grep -q 'Subsystem.*(Windows CUI)' ||
  fail "quillot-export.exe is not a console program"
x86_64-w64-mingw32-windres -i "$stage/quillot.exe" -O rc 2>/dev/null | grep -q '^QUILLOT_ICON ICON' ||
  fail "quillot.exe has no icon resource QUILLOT_ICON"

for name in "${plugins[@]}"; do
  dll=$stage/plugins/$name.qsx
  [ -f "$dll" ] || continue
  i686-w64-mingw32-objdump -p "$dll" | grep -q 'file format pei-i386' ||
    fail "$name.qsx is not a 32-bit Windows DLL"
done

# README.txt is for Notepad: Windows line ends throughout.
if [ -f "$stage/README.txt" ] && grep -q $'[^\r]$' "$stage/README.txt"; then
  fail "README.txt has lines without a Windows line end"
fi

[ "$failed" -eq 0 ] && echo "release: $(unzip -Z1 "$zip" | grep -c .) entries, imports and formats as expected"
[ "$failed" -eq 0 ]
