#!/usr/bin/env bash
# Runs the Windows exporter (under wine64) and the Linux exporter side by
# side on the same cartridges with the same command lines, every sub-command
# and the ways a command line can go wrong, and compares what they did:
# the files they wrote (byte for byte), standard output (byte for byte),
# standard error and the exit status.
#   tools/windows/compare-exporter.sh LINUX-EXPORTER WINDOWS-EXPORTER ROMS WORK
# ROMS holds demo.gbc, ages.gbc and seasons.gbc; WORK is made afresh. Wine's
# settings (WINEPREFIX, WINEDEBUG) come from the caller.
# The one difference allowed: standard error is text, which Windows ends
# with CR LF; it is compared with the CRs taken out.
# Ends with the line "N passed, N failed".
set -uo pipefail

linux=$(realpath "$1") windows=$(realpath "$2") roms=$(realpath "$3") work=$4
wine64=${WINE64:-/usr/lib/wine/wine64}
passed=0 failed=0

rm -rf "$work"
mkdir -p "$work/roms"
# The cartridges both sides read, and the bad ones made from them.
cp "$roms/demo.gbc" "$roms/ages.gbc" "$roms/seasons.gbc" "$work/roms/"
: >"$work/roms/empty.gbc"
# A cut dump: the first quarter of the demo.
head -c $(($(stat -c %s "$roms/demo.gbc") / 4)) "$roms/demo.gbc" >"$work/roms/cut.gbc"
# Neither game: the demo with another header title.
cp "$roms/demo.gbc" "$work/roms/other.gbc"
printf 'NOT A MAP GAME' | dd of="$work/roms/other.gbc" bs=1 seek=$((0x134)) conv=notrunc status=none
mkdir -p "$work/roms/folder.gbc"
# A name beyond ASCII, which Windows keeps in UTF-16.
cp "$roms/demo.gbc" "$work/roms/démo.gbc"
# Wine reads the command line in the locale's character set.
export LC_ALL=C.UTF-8

# name | command line; R stands for the cartridges' folder as both sides
# see it (relative to their working folder).
cases=$(cat <<'EOF'
help           | --help
version        | --version
no-arguments   |
unknown-option | --frobnicate info R/demo.gbc
unknown-command| frobnicate R/demo.gbc
wrong-count    | map R/demo.gbc 0 1
unwanted-option| tileset --json R/demo.gbc 0 0 t.png
bad-scale      | plane --scale 9 R/demo.gbc 0 p.png
bad-jobs       | all-planes --jobs=0 R/demo.gbc p
bad-number     | tileset R/demo.gbc 999 0 t.png
bad-plane      | plane R/demo.gbc 0x7f p.png
missing-rom    | info R/no-such.gbc
folder-rom     | info R/folder.gbc
empty-rom      | info R/empty.gbc
other-game     | info R/other.gbc
other-forced   | info --force R/other.gbc
cut-rom        | plane R/cut.gbc 0 cut.png
info-demo      | info R/demo.gbc
info-ages      | info R/ages.gbc
info-seasons   | info R/seasons.gbc
json-demo      | info --json R/demo.gbc
json-ages      | info --json R/ages.gbc
json-seasons   | info --json R/seasons.gbc
tileset        | tileset R/demo.gbc 2 0 tileset.png
tileset-season | tileset R/seasons.gbc 1 2 tileset.png
tileset-stdout | tileset R/demo.gbc 2 0 -
all-tilesets   | all-tilesets -v R/demo.gbc TILESET_
all-tilesets-s | all-tilesets --scale 2 R/seasons.gbc TILESET_
map            | map R/demo.gbc 0 3 2 map.png
map-scaled     | map --scale 3 R/ages.gbc 0 0 0 map.png
map-stdout     | map R/demo.gbc 4 1 1 -
map-outside    | map R/demo.gbc 0 99 0 map.png
plane          | plane R/demo.gbc 0 plane.png
plane-dungeon  | plane R/demo.gbc 5 plane.png
plane-stdout   | plane --scale 2 R/seasons.gbc 0 -
plane-nowhere  | plane R/demo.gbc 0 no-such-folder/plane.png
all-planes     | all-planes -v --jobs 2 R/demo.gbc PLANE_
planes-nowhere | all-planes R/demo.gbc no-such-folder/PLANE_
all-planes-a   | all-planes R/ages.gbc PLANE_
minimaps       | minimaps -v R/demo.gbc MINIMAP_
minimaps-s     | minimaps --jobs 1 R/seasons.gbc MINIMAP_
tmx            | tmx R/demo.gbc 0 plane0.tmx
tmx-seasons    | tmx -v R/seasons.gbc 0 plane0.tmx
all-tmx        | all-tmx -v R/demo.gbc tiled
all-tmx-ages   | all-tmx R/ages.gbc tiled/maps
diff-same      | diff R/demo.gbc R/demo.gbc changed_
diff-changed   | diff R/ages.gbc R/demo.gbc changed_
diff-games     | diff R/demo.gbc R/seasons.gbc changed_
diff-missing   | diff R/demo.gbc R/no-such.gbc changed_
utf8-info      | info R/démo.gbc
utf8-plane     | plane R/démo.gbc 0 plané.png
utf8-all-tmx   | all-tmx -v R/démo.gbc tïled
utf8-missing   | info R/nö-such.gbc
EOF
)

# Runs one side in its own folder: out, err and status beside the files.
run_side() {  # run_side <folder> <program...> -- <args...>
  local dir=$1; shift
  local program=()
  while [ "$1" != -- ]; do program+=("$1"); shift; done
  shift
  mkdir -p "$dir/files"
  (cd "$dir/files" && timeout 300 "${program[@]}" "$@" >../stdout 2>../stderr </dev/null; echo $? >../status)
}

while IFS='|' read -r name line; do
  name=$(echo $name)
  [ -n "$name" ] || continue
  read -r -a args <<<"${line//R\//..\/..\/..\/roms\/}"
  run_side "$work/linux/$name" "$linux" -- "${args[@]}"
  run_side "$work/windows/$name" "$wine64" "$windows" -- "${args[@]}"
  l=$work/linux/$name w=$work/windows/$name
  problems=()
  [ "$(cat "$l/status")" = "$(cat "$w/status")" ] ||
    problems+=("exit status $(cat "$l/status") on Linux, $(cat "$w/status") on Windows")
  cmp -s "$l/stdout" "$w/stdout" || problems+=("standard output differs")
  cmp -s "$l/stderr" <(tr -d '\r' <"$w/stderr") || problems+=("standard error differs")
  diff -r -q "$l/files" "$w/files" >"$work/$name.files.diff" 2>&1 || problems+=("the files differ")
  if [ "${#problems[@]}" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: quillot-export $line: ${problems[*]}"
    head -5 "$work/$name.files.diff"
    diff <(head -c 2000 "$l/stderr") <(head -c 2000 "$w/stderr" | tr -d '\r') | head -6
    diff <(head -c 2000 "$l/stdout" | cat -v) <(head -c 2000 "$w/stdout" | cat -v) | head -6
  fi
  # Each case writes what it should: an empty run compares nothing.
  files=$(find "$l/files" -type f | wc -l)
  echo "$name: status $(cat "$l/status"), $(wc -c <"$l/stdout") bytes out, $(wc -c <"$l/stderr") bytes err, $files files"
done <<<"$cases"

# The comparison proves something only if the cases did real work.
written=$(find "$work/linux" -path '*/files/*' -type f -name '*.png' | wc -l)
if [ "$written" -lt 100 ]; then
  echo "FAILED: the Linux exporter wrote only $written PNG files over all cases"
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
