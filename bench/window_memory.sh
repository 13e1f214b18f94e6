#!/bin/sh
# Memory the windows keep: opens and closes every window of the program (year views,
# options dialog, version box, holiday editor, help) through its menus, buttons and keys,
# offscreen, 10 times to warm up and then 500 times, and prints the resident memory and
# the heap in use along the way; then each window alone.
#
#   bench/window_memory.sh [cycles] [build dir]
set -eu
cd "$(dirname "$0")/.."
CYCLES="${1:-500}"
BUILD="${2:-build/bench}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZOPAKU_BENCH=ON >/dev/null
cmake --build "$BUILD" --target window_memory -j "$(nproc)" >/dev/null
echo "== every window, $CYCLES cycles after 10"
"$BUILD/bench/window_memory" "$CYCLES" 10 35
for window in year_view wide_year_view options version editor help; do
  printf '== %s alone: ' "$window"
  "$BUILD/bench/window_memory" "$CYCLES" 10 35 "$window" | tail -1
done
