#!/usr/bin/env bash
# The project's own headers are included by their path from the repository
# root ("model/GameData.h", never "GameData.h"), whichever folder includes
# them: one spelling per header, and the folder of every include in sight.
# The plug-ins (plugins/ and their tests) build on their own and keep
# their own include paths. QuillotVersion.h is made by the build.
#   tools/check-include-style.sh
set -uo pipefail
cd "$(dirname "$0")/.."

failed=0
while read -r file path; do
  if [ "$path" != QuillotVersion.h ] && [ ! -f "$path" ]; then
    echo "FAILED: $file includes \"$path\", which is no path from the repository root"
    failed=$((failed + 1))
  fi
done < <(find . \( -path ./plugins -o -path './tests/plugins*' -o -path './build*' -o -path ./.git \) -prune \
           -o -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0 |
         xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
         sed -E 's|^\./([^:]*):[^"]*"([^"]*)".*|\1 \2|')
[ "$failed" -eq 0 ] && echo "every include is written from the repository root"
[ "$failed" -eq 0 ]
