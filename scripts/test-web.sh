#!/usr/bin/env bash
# Builds the web page with Emscripten and runs its tests in headless Chromium: the widget
# contract, the real pointer and a phone's fingers, the game played end to end, the painted
# board's pixels, the windows' places, the keyboard, what a screen reader reads, a page that
# cannot start and an exception during an event, the offline page, the hit test computed in
# WebAssembly against the native build's, the page's build tools and the layers' check; and most
# of them in Firefox ESR and WebKitGTK too (tests/web/CMakeLists.txt).
# Then prints the page's size, and its load time in each engine, and where the time goes, beside a
# module that draws one hexagon (bench/web; WebKit's on a display of its own).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
# Debian's Emscripten finds its JavaScript modules there when the node it runs is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# puppeteer-core, which drives the system's Chromium and downloads no browser.
if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

# The native tree's hit-test table, which the web build's is compared with.
cmake --preset native
cmake --build --preset native --target web_hit_table -j "$jobs"

cmake --preset web
cmake --build --preset web -j "$jobs"
# The browser tests each start their own server and browser; they run one after another.
ctest --preset web
scripts/with-display.sh node bench/web/size_speed.mjs build/web/site build/web/hexagon
