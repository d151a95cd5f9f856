#!/usr/bin/env bash
# End-to-end test of the Windows program: plays the real executable under Wine, on a display
# and in a Wine prefix of its own (scripts/with-wine.sh), and saves a screenshot of the Medium
# board in play as <build>/e2e/screenshot-medium.png; then closes a second game's main window
# from outside while a loss box is up. Wine's output of each game is kept in <build>/e2e.
#
# Usage: tests/e2e/run.sh [build directory of the cross build, default build/windows]
# The executable is <build>/app/sotomin.exe; the prefix <build>/wine-prefix unless
# SOTOMIN_WINEPREFIX names another.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
exe=$build/app/sotomin.exe
out=$build/e2e
probe=$out/window_probe.exe
source=$root/tests/e2e/window_probe.cpp

build_probe() {
  mkdir -p "$out"
  if [ ! -e "$probe" ] || [ "$source" -nt "$probe" ]; then
    x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Werror -municode -static \
      -o "$probe" "$source"
  fi
}

if [ ! -e "$exe" ]; then
  echo "e2e: no $exe; build the target sotomin of the cross build first" >&2
  exit 1
fi
build_probe
export SOTOMIN_WINEPREFIX=${SOTOMIN_WINEPREFIX:-$build/wine-prefix}
"$root/scripts/with-wine.sh" python3 "$root/tests/e2e/play_test.py" "$exe" "$probe" "$out"
