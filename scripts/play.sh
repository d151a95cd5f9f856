#!/usr/bin/env bash
# Plays the game on your display ($DISPLAY): installs what is missing (Debian), builds the game
# and starts it.
#
# Usage: scripts/play.sh [windows|web]
#   with no word, the native Linux program (Qt), built in build/play-linux;
#   windows: the Windows program, cross-built and started under Wine; the build, the Wine
#   prefix and Wine's messages (wine.log) live in build/play; SOTOMIN_WINE_DPI=120, 144 or 192
#   plays it as on a display scaled to 125, 150 or 200 % (96, the default, is 100 %);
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
wine_log=$build/wine.log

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

# The prefix as every script sets it up (scripts/wine-prefix.sh). Wine reads a new resolution
# as its server starts: the prefix's server, and what runs in it, ends for it.
setup_wine() {
  # shellcheck source=scripts/wine-prefix.sh
  . "$root/scripts/wine-prefix.sh"
  wine_prefix_use "$prefix"
  wine_prefix_prepare "${SOTOMIN_WINE_DPI:-96}"
  if [ -n "$wine_prefix_restart" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
}

# Wine's messages stay out of the terminal, in the log, and show when Wine fails: its errors
# (WINEDEBUG=-all would silence them too), without its notes on what it leaves unimplemented.
play_windows() {
  log "starting the game (Wine's messages go to $wine_log)"
  local status=0
  WINEDEBUG=fixme-all wine "$build/app/sotomin.exe" 2>"$wine_log" || status=$?
  if ((status != 0)); then
    log "Wine ended with status $status; the last lines of $wine_log:"
    tail -n 20 "$wine_log" >&2
  fi
  return "$status"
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
play_windows
