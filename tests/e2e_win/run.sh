#!/usr/bin/env bash
# End-to-end test of the Windows program: plays the real executable under Wine, on a display
# and in a Wine prefix of its own (scripts/with-wine.sh), and saves a screenshot of the Medium
# board in play as <build>/e2e_win/screenshot-medium.png; then closes a second game's main window
# from outside while a loss box is up. Wine's output of each game is kept in <build>/e2e_win.
#
# Usage: tests/e2e_win/run.sh [build directory of the cross build, default build/windows]
# The executable is <build>/app/sotomin.exe, the probe the build's target window_probe (brought up
# to date here); the prefix <build>/wine-prefix unless SOTOMIN_WINEPREFIX names another.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
exe=$build/app/sotomin.exe
out=$build/e2e_win
probe=$build/tests/e2e_win/window_probe.exe

if [ ! -e "$exe" ]; then
  echo "e2e_win: no $exe; build the target sotomin of the cross build first" >&2
  exit 1
fi
cmake --build "$build" --target window_probe >/dev/null
export SOTOMIN_WINEPREFIX=${SOTOMIN_WINEPREFIX:-$build/wine-prefix}
"$root/scripts/with-wine.sh" python3 "$root/tests/e2e_win/play_test.py" "$exe" "$probe" "$out"
