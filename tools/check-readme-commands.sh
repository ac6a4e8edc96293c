#!/usr/bin/env bash
# Every script the README and the docs tell a user to run (but the installer
# and the checks, which need nothing) must work on a fresh Debian machine:
# each one installs what it needs (tools/install-deps.sh) before it runs
# any tool the installer brings.
# Checked on the script's top-level lines (a script's own re-entry branches,
# indented, run only after it has installed).
#   tools/check-readme-commands.sh
# Ends with the line "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."

# Commands that come from the installed packages, and the project's own
# scripts (which need them).
needs='(^|[^[:alnum:]_.-])(cmake|cpack|make|clang|clang\+\+|apt-get|wine|wine64|wineserver|xvfb-run|xdotool|zip|unzip|wixl|dpkg-deb|lintian|gtest|[a-z0-9_]+-w64-mingw32-[a-z+-]+)([^[:alnum:]_.-]|$)|tools/[a-z0-9_-]+\.sh'
installer='^bash tools/install-deps\.sh( |$)'

passed=0 failed=0
scripts=$(grep -ohE '(^|[^/[:alnum:]_-])tools/[a-z0-9_-]+\.sh' README.md docs/*.md |
  sed 's|.*\(tools/\)|\1|' | sort -u | grep -vxE 'tools/(install-deps|check-readme-commands|check-layers)\.sh')
[ -n "$scripts" ] || { echo "FAILED: no command found in README.md"; echo "0 passed, 1 failed"; exit 1; }
for script in $scripts; do
  if [ ! -f "$script" ]; then
    echo "FAILED: $script is named in the docs but does not exist"
    failed=$((failed + 1))
    continue
  fi
  # The first top-level line that runs something the installer brings.
  first=$(grep -vE '^[[:space:]]|^#|^$' "$script" | grep -E "$needs" | head -1)
  if grep -qE "$installer" <<<"$first"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $script runs \`$first\` before tools/install-deps.sh"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
