#!/usr/bin/env bash
# Builds the native tree and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake --preset native
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"
