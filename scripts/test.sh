#!/bin/sh
# Installs what is missing, builds everything and runs every test headless.
# BUILD_DIR and CMAKE_ARGS choose another build (the sanitizer build of .ci/run).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build/debug}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
