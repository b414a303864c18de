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

if command -v rsvg-convert > /dev/null; then
  rsvg-convert --background-color=white -o out/demo.png out/demo.svg
  echo "== picture: out/demo.svg and out/demo.png"
else
  echo "== picture: out/demo.svg (install librsvg2-bin for a PNG)"
fi
