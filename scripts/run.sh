#!/bin/sh
# Installs what is missing, builds the calendar in Release and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZOPAKU_BENCH=OFF >/dev/null
cmake --build build/release --target zopaku -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "zopaku: no display found (DISPLAY is not set); start it from a desktop session or under xvfb-run." >&2
  exit 1
fi
exec build/release/zopaku
