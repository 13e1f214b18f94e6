#!/bin/sh
# Start-up benchmark: time from process start to the first mapped window, and peak
# resident memory, for zopaku and for a minimal Qt Widgets program, over several runs
# on a virtual display. Usage: bench/startup.sh [runs] [build dir]
set -eu
cd "$(dirname "$0")/.."
RUNS="${1:-10}"
BUILD="${2:-build/bench}"
scripts/setup.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZOPAKU_BENCH=ON >/dev/null
cmake --build "$BUILD" --target zopaku minimal_qt -j "$(nproc)" >/dev/null

# True once a top-level window with this title (and a window class) is mapped and viewable.
viewable() {
  for id in $(xwininfo -root -tree 2>/dev/null | grep "\"$1\": (\"" | awk '{ print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" && return 0
  done
  return 1
}

# One run: prints "<milliseconds to window> <peak RSS in KiB>".
measure() {
  m_program=$1
  m_title=$2
  log=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$log" "$m_program" >/dev/null 2>&1 &
  timer=$!
  while ! viewable "$m_title"; do sleep 0.002; done
  shown=$(date +%s%N)
  sleep 0.5  # let it settle so the resident size includes the first paint
  pkill -TERM -f "^$m_program\$" || true
  wait "$timer" 2>/dev/null || true
  echo "$(( (shown - start) / 1000000 )) $(tail -n 1 "$log")"
  rm -f "$log"
}

median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m }'; }

run_all() {
  export DISPLAY=:99
  Xvfb :99 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  for program in zopaku minimal_qt; do
    title=$([ "$program" = zopaku ] && echo "ゾパク暦" || echo "minimal-qt")
    : > "/tmp/startup_$program"
    i=0
    while [ $i -lt "$RUNS" ]; do
      measure "$(pwd)/$BUILD/$( [ "$program" = zopaku ] && echo zopaku || echo bench/minimal_qt)" "$title" >> "/tmp/startup_$program"
      i=$((i + 1))
    done
  done
  kill $xvfb
}
run_all

zt=$(cut -d' ' -f1 /tmp/startup_zopaku | median); zm=$(cut -d' ' -f2 /tmp/startup_zopaku | median)
mt=$(cut -d' ' -f1 /tmp/startup_minimal_qt | median); mm=$(cut -d' ' -f2 /tmp/startup_minimal_qt | median)
printf "%-12s %14s %16s\n" program "first window ms" "peak RSS KiB"
printf "%-12s %14s %16s\n" zopaku "$zt" "$zm"
printf "%-12s %14s %16s\n" minimal_qt "$mt" "$mm"
awk -v a="$zt" -v b="$mt" -v c="$zm" -v d="$mm" 'BEGIN { printf "ratio        %14.2f %16.2f\n", a / b, c / d }'
