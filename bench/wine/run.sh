#!/usr/bin/env bash
# Benchmarks of the Windows program under Wine, on a display and in a prefix of their own
# (scripts/with-wine.sh): the time from start to the first painted board, and the time of a
# whole-window repaint of the Hard board measured inside the program. Prints figures only.
#
# Usage: bench/wine/run.sh [start-up runs, default 7] [repaints, default 500]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/e2e-bench
runs=${1:-7}
repaints=${2:-500}

build_all() {
  cmake -S "$root/bench/wine" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target sotomin repaint_bench -j "$(nproc)" >/dev/null
  x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -municode -static \
    -o "$build/window_probe.exe" "$root/tests/e2e/window_probe.cpp"
}

build_all
export SOTOMIN_WINEPREFIX=${SOTOMIN_WINEPREFIX:-$build/wine-prefix}
"$root/scripts/with-wine.sh" bash -c '
  set -euo pipefail
  python3 "$1/bench/wine/startup_bench.py" "$2/sotomin/app/sotomin.exe" "$2/window_probe.exe" "$3"
  wine "$2/repaint_bench.exe" "$4"
' bench "$root" "$build" "$runs" "$repaints"
