#!/usr/bin/env bash
# Cross-builds the Windows program and its tests with mingw-w64 and runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOTOMIN_WERROR=ON
cmake --build build/windows -j "$jobs"
scripts/with-wine.sh ctest --test-dir build/windows --output-on-failure -j "$jobs"
tests/e2e/run.sh build/windows
