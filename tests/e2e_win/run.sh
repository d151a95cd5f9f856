#!/usr/bin/env bash
# End-to-end test of the Windows program: plays the real executable under Wine, on a display
# and in a Wine prefix of its own (scripts/with-wine.sh), and saves a screenshot of the Medium
# board in play as <build>/e2e_win/screenshot-medium.png; then closes a second game's main window
# from outside while a loss box is up. Then it plays the program at the resolutions of common
# screens, 96, 120, 144 and 192 pixels per inch, each in a prefix of its own (scale_test.py),
# saving the Medium board at ratios 1, 1.5 and 2 as <build>/e2e_win/screenshot-windows-<ratio>x.png.
# Wine's output of each game is kept in <build>/e2e_win.
#
# Usage: tests/e2e_win/run.sh [build directory of the cross build, default build/windows]
# The executable is <build>/app/sotomin.exe, the probe the build's target window_probe (brought up
# to date here); the prefix <build>/wine-prefix unless SOTOMIN_WINEPREFIX names another, and
# <build>/wine-prefix-<dpi> at the other resolutions.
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
prefix=${SOTOMIN_WINEPREFIX:-$build/wine-prefix}
SOTOMIN_WINEPREFIX=$prefix "$root/scripts/with-wine.sh" \
  python3 "$root/tests/e2e_win/play_test.py" "$exe" "$probe" "$out"
for dpi in 96 120 144 192; do
  if [ "$dpi" = 96 ]; then
    at_dpi=$prefix
  else
    at_dpi=$build/wine-prefix-$dpi
  fi
  SOTOMIN_WINE_DPI=$dpi SOTOMIN_WINEPREFIX=$at_dpi "$root/scripts/with-wine.sh" \
    python3 "$root/tests/e2e_win/scale_test.py" "$exe" "$probe" "$out" "$dpi"
done
