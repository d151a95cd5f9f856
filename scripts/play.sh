#!/usr/bin/env bash
# Plays the game on your display ($DISPLAY): installs what is missing (Debian), builds the game
# and starts it.
#
# Usage: scripts/play.sh [windows]
#   with no word, the native Linux program (Qt), built in build/play-linux;
#   windows: the Windows program, cross-built and started under Wine; the build and the Wine
#   prefix live in build/play.
set -euo pipefail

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

play_linux() {
  local linux_build=$root/build/play-linux
  "$root/scripts/install-deps.sh" linux
  cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DSOTOMIN_BENCHMARKS=OFF >/dev/null
  cmake --build "$linux_build" --target sotomin -j "$(nproc)"
  log "starting the game"
  exec "$linux_build/app/sotomin"
}

build_game() {
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSOTOMIN_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" --target sotomin -j "$(nproc)"
}

# Wine loads a bitmap font file of the Fonts folder only when the registry names it, and names
# just the system code page's MS Sans Serif: on a Latin code page the Cyrillic face, which the
# game's Russian texts ask for, would be missing. Named, it is found on every locale.
register_cyrillic_font() {
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
    /v 'MS Sans Serif (Cyrillic)' /t REG_SZ /d sserifer.fon /f >/dev/null 2>&1
}

setup_wine() {
  export WINEPREFIX=$prefix
  export WINEDEBUG=-all
  # No Mono or Gecko: their installers would ask for a download. No desktop menu entries either.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ ! -e "$prefix/.sotomin-ready" ]; then
    log "creating the Wine prefix $prefix (once)"
    mkdir -p "$prefix"
    wineboot --init >/dev/null 2>&1
    touch "$prefix/.sotomin-ready"
  fi
  # Wine finds the bitmap fonts of fonts-wine (the design font among them) only in the prefix.
  ln -sf /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
  register_cyrillic_font
}

require_display
case "${1:-}" in
  "") play_linux ;;
  windows) ;;
  *) log "usage: $0 [windows]"; exit 2 ;;
esac
"$root/scripts/install-deps.sh" windows
build_game
setup_wine
log "starting the game"
exec wine "$build/app/sotomin.exe" 2>/dev/null
