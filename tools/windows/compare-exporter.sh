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
# with CR LF; it is compared with the CRs taken out. Then the Windows
# side's files must show what the options asked for (palette PNGs, content
# markers and layers), and its atlas Debian's Leaflet, which
# quillot-export.exe must carry inside.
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
scale-missing  | map R/demo.gbc 0 3 2 map.png --scale
unwanted-marks | tmx --contents R/demo.gbc 0 plane0.tmx
unwanted-index | map --indexed R/demo.gbc 0 3 2 map.png
unwanted-atlas | atlas --scale 2 R/demo.gbc atlas
contents-extra | contents R/demo.gbc rooms.txt
atlas-count    | atlas R/demo.gbc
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
tileset-scaled | tileset --scale=4 R/ages.gbc 0 0 tileset.png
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
options-end    | plane -- R/demo.gbc 0 --plane.png
plane-forced   | plane --force R/other.gbc 0 plane.png
plane-indexed  | plane --indexed R/demo.gbc 0 plane.png
plane-idx-out  | plane --indexed --scale 2 R/seasons.gbc 0 -
all-planes     | all-planes -v --jobs 2 R/demo.gbc PLANE_
planes-nowhere | all-planes R/demo.gbc no-such-folder/PLANE_
all-planes-a   | all-planes R/ages.gbc PLANE_
minimaps       | minimaps -v R/demo.gbc MINIMAP_
minimaps-s     | minimaps --jobs 1 R/seasons.gbc MINIMAP_
minimaps-idx   | minimaps --indexed -v R/demo.gbc MINIMAP_
all-planes-idx | all-planes --indexed --jobs 1 R/ages.gbc PLANE_
contents-demo  | contents R/demo.gbc
contents-ages  | contents R/ages.gbc
contents-s     | contents R/seasons.gbc
contents-json  | contents --json R/demo.gbc
contents-json-a| contents --json R/ages.gbc
contents-cut   | contents R/cut.gbc
map-contents   | map --contents R/demo.gbc 0 1 1 map.png
map-marks-out  | map --contents --scale 2 R/demo.gbc 4 3 1 -
map-marks-s    | map --contents R/seasons.gbc 0 0 0 map.png
plane-contents | plane --contents R/demo.gbc 0 plane.png
plane-marks-idx| plane --contents --indexed R/demo.gbc 4 -
planes-marks   | all-planes --contents -v R/demo.gbc PLANE_
plane-marks-s  | plane --contents --scale 2 R/seasons.gbc 1 plane.png
atlas          | atlas -v R/demo.gbc atlas
atlas-ages     | atlas --jobs 1 R/ages.gbc web/atlas/
atlas-blocked  | atlas R/demo.gbc R/demo.gbc
tmx            | tmx R/demo.gbc 0 plane0.tmx
tmx-seasons    | tmx -v R/seasons.gbc 0 plane0.tmx
all-tmx        | all-tmx -v R/demo.gbc tiled
all-tmx-ages   | all-tmx R/ages.gbc tiled/maps
tmx-dungeon    | tmx --jobs 1 R/demo.gbc 4 plane4.tmx
diff-same      | diff R/demo.gbc R/demo.gbc changed_
diff-changed   | diff R/ages.gbc R/demo.gbc changed_
diff-games     | diff R/demo.gbc R/seasons.gbc changed_
diff-missing   | diff R/demo.gbc R/no-such.gbc changed_
diff-jobs      | diff --jobs 1 R/demo.gbc R/demo.gbc changed_
utf8-info      | info R/démo.gbc
utf8-plane     | plane R/démo.gbc 0 plané.png
utf8-all-tmx   | all-tmx -v R/démo.gbc tïled
utf8-missing   | info R/nö-such.gbc
utf8-atlas     | atlas -v R/cut.gbc atlàs
utf8-contents  | plane --contents R/démo.gbc 4 plané.png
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

# What the new options asked for is in the Windows side's files: a case
# whose option both sides ignored would otherwise pass unnoticed.
check() {  # check <what> <command...>
  "${@:2}" && return
  echo "FAILED: $1"
  failed=$((failed + 1))
}
differ() { ! cmp -s "$1" "$2"; }
# A PNG's colour type (byte 25) is 3 for a palette picture.
palette_png() { [ "$(od -An -tu1 -j25 -N1 "$1" | tr -d ' ')" = 3 ]; }
w=$work/windows
check "plane --indexed wrote no palette PNG" palette_png "$w/plane-indexed/files/plane.png"
check "minimaps --indexed wrote no palette PNG" palette_png "$w/minimaps-idx/files/MINIMAP_00.png"
check "plane --contents drew the plane without markers" \
  differ "$w/plane/files/plane.png" "$w/plane-contents/files/plane.png"
check "contents listed no chest" grep -q ' chest ' "$w/contents-demo/stdout"
check "tmx wrote no contents layer" grep -q '<objectgroup id="3" name="contents"' "$w/tmx/files/plane0.tmx"

# The atlas carries Leaflet as Debian's libjs-leaflet has it, built into the
# Windows program: the images and the licence byte for byte, the script and
# the styles without their closing source-map comment.
leaflet=/usr/share/javascript/leaflet
carried=$w/atlas/files/atlas/leaflet
# Whether $1 is $2 cut before a last line naming a source map.
less_source_map() {
  local size rest
  size=$(stat -c %s "$1") || return 1
  rest=$(tail -c +$((size + 1)) "$2" | tr -d '\n')
  cmp -s -n "$size" "$1" "$2" && [[ $rest == "//# sourceMappingURL="* || $rest == "/*# sourceMappingURL="* ]]
}
# Whether the file's bytes lie inside the program.
in_program() { python3 -c 'import sys; sys.exit(open(sys.argv[2], "rb").read().find(open(sys.argv[1], "rb").read()) < 0)' "$1" "$windows"; }
check "the atlas's leaflet.js is not Debian's" less_source_map "$carried/leaflet.js" "$leaflet/leaflet.min.js"
check "the atlas's leaflet.css is not Debian's" less_source_map "$carried/leaflet.css" "$leaflet/leaflet.css"
for image in layers.png layers-2x.png marker-icon.png marker-icon-2x.png marker-shadow.png; do
  check "the atlas's leaflet/images/$image is not Debian's" cmp -s "$carried/images/$image" "$leaflet/images/$image"
done
if [ -f /usr/share/doc/libjs-leaflet/copyright ]; then
  check "the atlas's leaflet/LICENSE is not Debian's" cmp -s "$carried/LICENSE" /usr/share/doc/libjs-leaflet/copyright
fi
for file in leaflet.js leaflet.css images/marker-icon.png; do
  check "quillot-export.exe does not carry leaflet/$file" in_program "$carried/$file"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
