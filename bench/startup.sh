#!/bin/sh
# Start-up benchmark: for zopaku and two reference programs, the wall time from process
# start to the first mapped window, the CPU time the process had used by then, and the
# peak resident memory, on a virtual display of its own.
#
#   bench/startup.sh [rounds] [build dir] [another zopaku]
#
# The references are built in the same tree: minimal_qt, the floor of any Qt Widgets
# window, and japanese_floor, the same kind of window drawing Japanese text in the two
# faces the calendar uses (IPAPGothic for the interface, one line in IPAPMincho). A third
# argument adds another build of zopaku (for example the one before a change) to every
# round. The programs take turns within each round, in a rotating order, so a busy
# moment of the machine falls on all of them; the report gives each program's medians,
# and for zopaku the ratio of the medians and the median of the per-round ratios.
set -eu
cd "$(dirname "$0")/.."
ROUNDS="${1:-21}"
BUILD="${2:-build/bench}"
OTHER="${3:-}"
scripts/setup.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZOPAKU_BENCH=ON >/dev/null
cmake --build "$BUILD" --target zopaku minimal_qt japanese_floor first_frame -j "$(nproc)" >/dev/null

WORK=$(mktemp -d)
XVFB=""
cleanup() {
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Each calendar runs from a folder of its own with the shipped day list, so it reads and
# writes its files there and never in the build folder.
place_calendar() {
  mkdir -p "$WORK/$1"
  cp "$2" "$WORK/$1/zopaku"
  cp resources/ZOPAKU2.DAT "$WORK/$1/"
  echo "$WORK/$1/zopaku"
}
PROGRAMS="zopaku=$(place_calendar zopaku "$BUILD/zopaku")"
[ -n "$OTHER" ] && PROGRAMS="$PROGRAMS other=$(place_calendar other "$OTHER")"
PROGRAMS="$PROGRAMS japanese_floor=$(pwd)/$BUILD/bench/japanese_floor minimal_qt=$(pwd)/$BUILD/bench/minimal_qt"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
while [ ! -s "$WORK/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$WORK/display")"

run() {  # name, program, round
  line=$("$BUILD/bench/first_frame" 500 "$2")
  echo "$1 $3 $line" >> "$WORK/results"
}

# One unrecorded start each, so the calendars have written their settings file and every
# program finds the fonts and libraries in the page cache.
for entry in $PROGRAMS; do "$BUILD/bench/first_frame" 200 "${entry#*=}" >/dev/null; done

: > "$WORK/results"
# The items after the first argument, starting at the one it names and wrapping round.
rotate() {
  r_from=$1
  shift
  r_out=""
  r_i=0
  for r_item in "$@"; do [ "$r_i" -ge "$r_from" ] && r_out="$r_out $r_item"; r_i=$((r_i + 1)); done
  r_i=0
  for r_item in "$@"; do [ "$r_i" -lt "$r_from" ] && r_out="$r_out $r_item"; r_i=$((r_i + 1)); done
  echo $r_out
}

round=0
count=$(echo $PROGRAMS | wc -w)
while [ "$round" -lt "$ROUNDS" ]; do
  for entry in $(rotate $((round % count)) $PROGRAMS); do run "${entry%%=*}" "${entry#*=}" "$round"; done
  round=$((round + 1))
done

python3 - "$WORK/results" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
data = {}  # program -> round -> (ms, cpu, rss)
for name, rnd, ms, cpu, rss in rows:
    data.setdefault(name, {})[int(rnd)] = (float(ms), float(cpu), float(rss))
metrics = ["first window ms", "CPU ms at first window", "peak RSS KiB"]
print(f"{len(data['zopaku'])} rounds")
print(f"{'program':<16}" + "".join(f"{m:>24}" for m in metrics))
for name, runs in data.items():
    medians = [statistics.median(r[i] for r in runs.values()) for i in range(3)]
    print(f"{name:<16}" + "".join(f"{m:>24.2f}" for m in medians))
print()
print("ratios (median of the per-round ratios / ratio of the medians)")
for subject in [n for n in ("zopaku", "other") if n in data]:
    for base in [n for n in data if n != subject and not (subject == "other" and n == "zopaku")]:
        cells = []
        for i in range(3):
            rounds = sorted(set(data[subject]) & set(data[base]))
            per_round = statistics.median(data[subject][r][i] / data[base][r][i] for r in rounds)
            of_medians = (statistics.median(data[subject][r][i] for r in rounds)
                          / statistics.median(data[base][r][i] for r in rounds))
            cells.append(f"{per_round:.3f} / {of_medians:.3f}")
        print(f"{subject + ' / ' + base:<32}" + "".join(f"{c:>24}" for c in cells))
PY
