#!/bin/sh
# Window benchmarks: the CPU time to make, show and draw each window of the program,
# and its ratio to making and showing an empty QDialog, offscreen.
#
#   bench/windows.sh [repetitions] [build dir]
#
# Prints the median over the repetitions of each benchmark's CPU time per window and
# the ratio to the empty dialog's median.
set -eu
cd "$(dirname "$0")/.."
REPETITIONS="${1:-9}"
BUILD="${2:-build/bench}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZOPAKU_BENCH=ON >/dev/null
cmake --build "$BUILD" --target windows_bench -j "$(nproc)" >/dev/null
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
QT_QPA_PLATFORM=offscreen "$BUILD/bench/windows_bench" --benchmark_repetitions="$REPETITIONS" \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$OUT" 2>/dev/null
python3 - "$OUT" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
medians = {r["run_name"]: r["cpu_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[r["time_unit"]]
           for r in runs if r.get("aggregate_name") == "median"}
empty = medians["BM_EmptyDialog"]
print(f"{'window':<32}{'CPU ms (median)':>16}{'vs empty QDialog':>18}")
for name, ms in medians.items():
    print(f"{name:<32}{ms:>16.3f}{ms / empty:>17.1f}x")
PY
