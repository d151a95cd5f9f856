#!/usr/bin/env bash
# Plays the game on your display ($DISPLAY): installs what is missing (Debian), builds the game
# and starts it.
#
# Usage: scripts/play.sh [windows|web]
#   with no word, the native Linux program (Qt), built in build/play-linux;
#   windows: the Windows program, cross-built and started under Wine; the build and the Wine
#   prefix live in build/play;
#   web: serves the game's web page on 127.0.0.1 and prints its address (scripts/play-web.sh).
set -euo pipefail

if [ "${1:-}" = web ]; then
  exec "$(dirname "$0")/play-web.sh" "${@:2}"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
# The build's presets (CMakePresets.json) are read from the working folder.
cd "$root"
build=$root/build/play
prefix=$build/wine-prefix

log() { echo "play: $*" >&2; }

require_display() {
  if [ -z "${DISPLAY:-}" ]; then
    log "no display: DISPLAY is not set. Run this from a graphical session (or set DISPLAY)."
    exit 1
  fi
}

play_linux() {
  local linux_build=$root/build/play-linux
  "$root/scripts/install-deps.sh" linux
  cmake --preset play-linux >/dev/null
  cmake --build --preset play-linux -j "$(nproc)"
  log "starting the game"
  exec "$linux_build/app/sotomin"
}

build_game() {
  cmake --preset play-windows >/dev/null
  cmake --build --preset play-windows -j "$(nproc)"
}

# The prefix as every script sets it up (scripts/wine-prefix.sh).
setup_wine() {
  # shellcheck source=scripts/wine-prefix.sh
  . "$root/scripts/wine-prefix.sh"
  wine_prefix_use "$prefix"
  wine_prefix_prepare
}

require_display
case "${1:-}" in
  "") play_linux ;;
  windows) ;;
  *) log "usage: $0 [windows|web]"; exit 2 ;;
esac
"$root/scripts/install-deps.sh" windows
build_game
setup_wine
log "starting the game"
exec wine "$build/app/sotomin.exe" 2>/dev/null
