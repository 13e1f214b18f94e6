#!/bin/sh
# Window benchmark on a real X server: for every window of the calendar, the time from
# the key press that opens it to the last drawing into it, and the CPU time the calendar
# used meanwhile, at its first opening and at a later one, against an empty QDialog.
#
#   bench/settle.sh [rounds] [build dir] [another zopaku]
#
# Each round starts a fresh calendar on a virtual display (Xvfb, 96 dpi, no window
# manager); bench/settle.py says what is opened and how.
set -eu
cd "$(dirname "$0")/.."
ROUNDS="${1:-21}"
BUILD="${2:-build/bench}"
scripts/setup.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZOPAKU_BENCH=ON >/dev/null
cmake --build "$BUILD" --target zopaku window_settle dialog_floor -j "$(nproc)" >/dev/null
python3 bench/settle.py "$ROUNDS" "$BUILD" ${3:-}
