#!/usr/bin/env bash
# Benchmarks of the native Linux program on a display of its own (scripts/with-display.sh): the
# time from start to the first painted board beside a bare Qt window, the time of a whole-window
# repaint of the Hard board beside its floor, and a first open that floods the largest board on
# the screen beside the same drawing into the window's buffer alone, measured inside the program,
# at a device pixel ratio of 1 and of 2.
# Prints figures only.
#
# Usage: bench/qt/run.sh [build directory of the native build, default build/native]
#                        [start-up runs, default 15] [repaints, default 500]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/native}" && pwd)
runs=${2:-15}
repaints=${3:-500}

cmake --build "$build" --target sotomin qt_bare_window qt_repaint_bench -j "$(nproc)" >/dev/null
"$root/scripts/with-display.sh" bash -c '
  set -euo pipefail
  python3 "$1/bench/qt/startup_bench.py" "$2/app/sotomin" "$2/bench/qt/qt_bare_window" "$3"
  "$2/bench/qt/qt_repaint_bench" "$4"
  # Again at a device pixel ratio of 2, as a dense screen or a desktop scaled to 200 % has it.
  QT_SCALE_FACTOR=2 "$2/bench/qt/qt_repaint_bench" "$4"
' bench "$root" "$build" "$runs" "$repaints"
