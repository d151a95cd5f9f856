#!/usr/bin/env bash
# Plays the game: installs what is missing (Debian), cross-builds the Windows executable and
# starts it under Wine on your display ($DISPLAY).
#
# Usage: scripts/play.sh
# The build and the Wine prefix live in build/play.
# scripts/play.sh web serves the game's web page instead (scripts/play-web.sh).
set -euo pipefail

if [ "${1:-}" = web ]; then
  exec "$(dirname "$0")/play-web.sh" "${@:2}"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/play
prefix=$build/wine-prefix

log() { echo "play: $*" >&2; }

require_display() {
  if [ -z "${DISPLAY:-}" ]; then
    log "no display: DISPLAY is not set. Run this from a graphical session (or set DISPLAY)."
    exit 1
  fi
}

build_game() {
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSOTOMIN_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" --target sotomin -j "$(nproc)"
}

# The prefix as every script sets it up (scripts/wine-prefix.sh).
setup_wine() {
  # shellcheck source=scripts/wine-prefix.sh
  . "$root/scripts/wine-prefix.sh"
  wine_prefix_use "$prefix"
  wine_prefix_prepare
}

require_display
"$root/scripts/install-deps.sh" windows
build_game
setup_wine
log "starting the game"
exec wine "$build/app/sotomin.exe" 2>/dev/null
