#!/bin/sh
# Takes the pictures of the calendar's windows shown in the README and the metadata.
#
#   scripts/screenshots.sh                       build in Release (build/screenshots), write
#                                                docs/screenshots/
#   scripts/screenshots.sh --from DIR            take the zopaku already built in DIR
#   scripts/screenshots.sh ... --out DIR         write the pictures to DIR instead
#
# The program runs on a virtual X display of its own (Xvfb, 1280 × 1024 at 96 dpi, no
# window manager, so the pictures have no title bars) as a new user's first start: beside
# it only the shipped settings, day list and help file, today fixed at 13 May 2026 through
# faketime. Each window is opened through its menu or button and written as a PNG of that
# window alone; a second first start in a dark desktop theme gives main_dark.png. The
# pictures hold no time stamp, so running the script again on the same machine gives the
# same bytes.
set -eu

SOURCE="$(cd "$(dirname "$0")/.." && pwd)"
BUILT=""
OUT="$SOURCE/docs/screenshots"

usage() {
  echo "usage: $0 [--from BUILD_DIR] [--out OUTPUT_DIR]" >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
    --from) [ $# -ge 2 ] || usage; BUILT="$2"; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; OUT="$2"; shift 2 ;;
    *) usage ;;
  esac
done

if [ -z "$BUILT" ]; then
  "$SOURCE/scripts/setup.sh"
  BUILT="$SOURCE/build/screenshots"
  cmake -S "$SOURCE" -B "$BUILT" -DCMAKE_BUILD_TYPE=Release -DZOPAKU_BENCH=OFF >/dev/null
  cmake --build "$BUILT" --target zopaku -j "$(nproc)"
fi
[ -x "$BUILT/zopaku" ] || { echo "screenshots.sh: no built program at $BUILT/zopaku" >&2; exit 1; }

exec python3 "$SOURCE/scripts/screenshots.py" "$BUILT/zopaku" "$OUT"
