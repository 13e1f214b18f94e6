#!/bin/sh
# Renders the program's icons from their drawings: the small sizes each from a drawing of
# their own on that size's pixel grid, the larger ones from the scalable drawing. The PNGs
# are committed; run this after changing a drawing.
set -eu
cd "$(dirname "$0")/../resources/icons"
command -v rsvg-convert >/dev/null || { echo "icons.sh: rsvg-convert is missing (scripts/setup.sh installs it)" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
  drawing=zopaku.svg
  [ -f "zopaku-$size.svg" ] && drawing="zopaku-$size.svg"
  rsvg-convert --width "$size" --height "$size" "$drawing" --output "zopaku-$size.png"
done
