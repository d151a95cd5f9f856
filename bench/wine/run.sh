#!/usr/bin/env bash
# Benchmarks of the Windows program under Wine, on a display and in a prefix of their own
# (scripts/with-wine.sh): the time from start to a shown window and to the first painted board
# beside a bare static window, where the start-up goes, the whole-window repaint of the Hard
# board beside its floor and a first open that floods a side-100 board, the last two measured
# inside the program. Prints figures only.
#
# Usage: bench/wine/run.sh [starts of each program, default 15] [repaints, default 500]
#                          [floods, default 5]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/e2e-bench
traced=$root/build/e2e-bench-trace
runs=${1:-15}
repaints=${2:-500}
floods=${3:-5}

configure() {
  cmake -S "$root/bench/wine" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release "${@:2}" >/dev/null
}

build_all() {
  configure "$build" -DSOTOMIN_STARTUP_TRACE=OFF
  cmake --build "$build" --target sotomin repaint_bench bare_window -j 8 >/dev/null
  configure "$traced" -DSOTOMIN_STARTUP_TRACE=ON
  cmake --build "$traced" --target sotomin bare_window -j 8 >/dev/null
  x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -municode -static \
    -o "$build/window_probe.exe" "$root/tests/e2e/window_probe.cpp"
}

build_all
export SOTOMIN_WINEPREFIX=${SOTOMIN_WINEPREFIX:-$build/wine-prefix}
"$root/scripts/with-wine.sh" bash -c '
  set -euo pipefail
  python3 "$1/bench/wine/startup_bench.py" "$2/sotomin/app/sotomin.exe" "$2/bare_window.exe" \
    "$3/sotomin/app/sotomin.exe" "$3/bare_window.exe" "$2/window_probe.exe" "$4"
  wine "$2/repaint_bench.exe" "$5" "$6"
' bench "$root" "$build" "$traced" "$runs" "$repaints" "$floods"
