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
# The build's presets (CMakePresets.json) are read from the working folder.
cd "$root"
build=$root/build/e2e-bench
traced=$root/build/e2e-bench-trace
runs=${1:-15}
repaints=${2:-500}
floods=${3:-5}

# The program and its floor, plain and with start-up marks; the probe and the repaint benchmark
# from the plain tree.
build_all() {
  cmake --preset wine-bench >/dev/null
  cmake --build --preset wine-bench --target sotomin bare_window window_probe repaint_bench -j 8 \
    >/dev/null
  cmake --preset wine-bench-trace >/dev/null
  cmake --build --preset wine-bench-trace --target sotomin bare_window -j 8 >/dev/null
}

build_all
export SOTOMIN_WINEPREFIX=${SOTOMIN_WINEPREFIX:-$build/wine-prefix}
"$root/scripts/with-wine.sh" bash -c '
  set -euo pipefail
  python3 "$1/bench/wine/startup_bench.py" "$2/app/sotomin.exe" "$2/bench/wine/bare_window.exe" \
    "$3/app/sotomin.exe" "$3/bench/wine/bare_window.exe" "$2/tests/e2e_win/window_probe.exe" "$4"
  wine "$2/bench/wine/repaint_bench.exe" "$5" "$6"
' bench "$root" "$build" "$traced" "$runs" "$repaints" "$floods"
