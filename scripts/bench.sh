#!/usr/bin/env bash
# Runs every benchmark and prints each figure beside its floor and their ratio: the engine's and
# the view's (Google Benchmark, in a Release build), the Windows program's start-up and repaint
# under Wine (bench/wine/run.sh), the native Linux program's (bench/qt/run.sh), and the web
# page's size and load time in each browser engine (bench/web/size_speed.mjs). Installs what is
# missing first. Prints figures only: nothing here passes or fails on them.
#
# Usage: scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
native=build/bench
web=build/bench-web
# Debian's Emscripten finds its JavaScript modules there when the node it runs is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

section() { printf '\n== %s\n' "$*"; }

for what in native linux-tests windows web; do
  scripts/install-deps.sh "$what"
done
if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" >/dev/null
cmake --preset bench-web >/dev/null
cmake --build --preset bench-web -j "$jobs" >/dev/null

section "The engine and the view"
for program in board_bench view_bench; do
  # Only the figures: the machine's description and the console's table stay in the log.
  "$native/bench/$program" --benchmark_out="$native/$program.json" --benchmark_out_format=json \
    >"$native/$program.log" 2>&1 || { cat "$native/$program.log" >&2; exit 1; }
done
python3 bench/engine_report.py "$native/board_bench.json" "$native/view_bench.json"

section "The Windows program under Wine"
bench/wine/run.sh

section "The native Linux program"
bench/qt/run.sh "$native"

section "The web page"
# WebKit's browser on a display of its own; Chromium and Firefox run headless beside it.
scripts/with-display.sh node bench/web/size_speed.mjs "$web/site" "$web/hexagon"
