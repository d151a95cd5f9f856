#!/usr/bin/env bash
# Tests the native Linux program: builds the native tree (as test-native.sh does), runs the Qt
# backend's suites under Qt's offscreen platform, plays the real executable end to end on a
# display of its own, and checks its .deb.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/native
jobs=$(nproc)
cmake --preset native
cmake --build --preset native -j "$jobs"
if [ ! -x "$build/app/sotomin" ] || [ ! -e "$build/tests/e2e_qt/libqt_probe.so" ]; then
  echo "test-qt: no native program in $build: Qt 6 was not found (scripts/install-deps.sh linux-tests)" >&2
  exit 1
fi
ctest --preset qt -j "$jobs"
tests/e2e_qt/run.sh "$build"
python3 tests/e2e_qt/package_test.py "$build" "$build/tests/e2e_qt/libqt_probe.so"
