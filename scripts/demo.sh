#!/usr/bin/env bash
# Runs qz58 the way the CAD host does, on a bundled example, without the CAD host: the
# stand-in qz58-host hands the drawing over, starts the program, prints its answer and
# draws drawing and answer into out/demo.svg (and out/demo.png when rsvg-convert is there).
set -euo pipefail
cd "$(dirname "$0")/.."

# QZ58_BUILD_DIR picks another build folder (default: build).
build="${QZ58_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target qz58 qz58-host
host="$build/tools/host/qz58-host"

mkdir -p out
echo
echo "== examples/rooms_with_arcs.txt, mode 2 (selected figures), solids on (examples/fill.dat)"
echo "== the program's answer, one command per line:"
"$host" --program "$build/qz58" --mode 2 --settings examples/fill.dat \
  --svg out/demo.svg examples/rooms_with_arcs.txt | tee out/demo-answer.txt

echo
echo "== the area texts of the answer, one per room (the text lines above):"
grep '^ch ' out/demo-answer.txt

echo
echo "== examples/site_triangle_table.txt, mode 1 (indicated points), triangle table on"
echo "== (examples/triangle_table.dat): numbered triangles, dashed heights and the 三斜求積 table"
"$host" --program "$build/qz58" --mode 1 --settings examples/triangle_table.dat \
  --svg out/demo-table.svg examples/site_triangle_table.txt > out/demo-table-answer.txt
echo "== its texts: the area, the triangles' numbers, then the table cell by cell (the last"
echo "== one is the area cut to 2 decimals):"
grep '^ch ' out/demo-table-answer.txt | sed 's/^ch [^"]*"//'

for picture in demo demo-table; do
  if command -v rsvg-convert > /dev/null; then
    rsvg-convert --background-color=white -o "out/$picture.png" "out/$picture.svg"
    echo "== picture: out/$picture.svg and out/$picture.png"
  else
    echo "== picture: out/$picture.svg (install librsvg2-bin for a PNG)"
  fi
done
