#!/usr/bin/env bash
# Cross-builds the Windows program and its tests with mingw-w64 and runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake --preset windows
cmake --build --preset windows -j "$jobs"
scripts/with-wine.sh ctest --preset windows -j "$jobs"
tests/e2e_win/run.sh build/windows
