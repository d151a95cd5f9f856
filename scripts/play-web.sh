#!/usr/bin/env bash
# Plays the game in a web browser: installs what is missing (Debian), builds the page with
# Emscripten and serves it on 127.0.0.1 with Python's http.server, printing the address to open.
#
# Usage: scripts/play.sh web [port]     (port 8000 by default, or any free one if it is taken)
# The build lives in build/play-web; its folder site/ is the whole page, for any web host.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# The build's presets (CMakePresets.json) are read from the working folder.
cd "$root"
build=$root/build/play-web

log() { echo "play: $*" >&2; }

port_is_free() {
  python3 -c 'import socket, sys
s = socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError:
    sys.exit(1)' "$1"
}

free_port() {
  python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

"$root/scripts/install-deps.sh" web
# Debian's Emscripten finds its JavaScript modules there when the node it runs is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset play-web >/dev/null
cmake --build --preset play-web -j "$(nproc)"

port=${1:-8000}
if ! port_is_free "$port"; then
  port=$(free_port)
fi
log "open http://127.0.0.1:$port/ in a web browser (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
