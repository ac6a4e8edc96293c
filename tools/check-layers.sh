#!/usr/bin/env bash
# The layers stand on each other in one order: model, export, document,
# views, app (the toolkit's pictures in resources beside them). A file may
# include headers of its own layer and of the layers below it, never of one
# above. Every #include "X/..." of the layers' folders, whatever subfolders
# they have, is checked against the table below; a file's rule is the one of
# the longest folder that holds it. tests/ is free.
#   tools/check-layers.sh [BUILDER]   BUILDER: the cartridge builder's folder,
#                                     from the top or absolute (default
#                                     tests/cartbuilder)
# Ends with the line "N includes checked, N forbidden".
set -uo pipefail
cd "$(dirname "$0")/.."

builder=${1:-tests/cartbuilder}
builder=${builder#"$PWD"/}

# folder: the folders its files may include from.
rules="
model:     model
export:    model export
document:  model export document
resources: resources
views:     model export document resources views
app:       model export document resources views app
tools:     model tools $builder
$builder:  model $builder
plugins:   plugins
"
# Only includes that start with one of the project's top folders are ours.
ours='model|export|document|resources|views|app|tools|tests|plugins'

folders=()
for folder in model export document resources views app tools plugins "$builder"; do
  [ -d "$folder" ] && folders+=("$folder")
done
[ ${#folders[@]} -gt 0 ] || { echo "FAILED: no layer folder found"; echo "0 includes checked, 1 forbidden"; exit 1; }

find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) | sort -u |
  xargs grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' /dev/null |
  awk -v rules="$rules" -v ours="^($ours)/" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] !~ /:/) continue
        split(lines[i], parts, ":")
        folder = parts[1]
        allowed[folder] = parts[2]
        gsub(/^[ \t]+|[ \t]+$/, "", allowed[folder])
      }
      checked = 0; forbidden = 0
    }
    {
      # file:line:#include "path"
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      path = rest; sub(/^[^"<]*["<]/, "", path); sub(/[">].*/, "", path)
      # The rule of the longest folder holding the file.
      rule = ""
      for (folder in allowed)
        if (index(file, folder "/") == 1 && length(folder) > length(rule)) rule = folder
      if (rule == "") next
      if (path ~ /(^|\/)\.\.\//) {
        printf "%s:%s: includes %s: a path out of its folder hides which layer it reaches\n", file, line, path
        forbidden++; next
      }
      if (path !~ ours) next
      checked++
      ok = 0
      k = split(allowed[rule], may, " ")
      for (j = 1; j <= k; j++)
        if (index(path, may[j] "/") == 1) ok = 1
      if (!ok) {
        layer = path; sub(/\/.*/, "", layer)
        printf "%s:%s: includes %s: %s may not stand on %s (it may include %s)\n", \
          file, line, path, rule, layer, allowed[rule]
        forbidden++
      }
    }
    END {
      printf "%d includes checked, %d forbidden\n", checked, forbidden
      exit (checked == 0 || forbidden > 0)
    }'
