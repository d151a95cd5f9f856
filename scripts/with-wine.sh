#!/usr/bin/env bash
# Runs a command inside a Wine environment of its own and returns the command's status:
# a virtual X display with a window manager (scripts/with-display.sh; without the window manager
# Wine's message boxes never take the keyboard focus), a Wine prefix inside the build tree,
# created at the first run and set up as scripts/wine-prefix.sh does, and a wineserver of our
# own. On exit it ends what it started, and nothing else.
#
# Usage: scripts/with-wine.sh <command...>
# SOTOMIN_WINE_DPI gives the screen that many pixels per inch (default 96; 120, 144 and 192 are a
# display scaled to 125, 150 and 200 %), and SOTOMIN_WINEPREFIX names the prefix (default:
# build/windows/wine-prefix, or build/windows/wine-prefix-<dpi> at another DPI). Called from
# inside such an environment (by a test that ctest runs in one), it runs the command in that one
# when it asks for the same prefix; for another, in an environment of its own on a display of
# its own.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dpi=${SOTOMIN_WINE_DPI:-96}
if [ "$dpi" = 96 ]; then
  prefix=${SOTOMIN_WINEPREFIX:-$root/build/windows/wine-prefix}
else
  prefix=${SOTOMIN_WINEPREFIX:-$root/build/windows/wine-prefix-$dpi}
fi
deadline_seconds=60
# Another run of the same prefix (a long end-to-end test) may hold it this long.
lock_seconds=1800

if (($# == 0)); then
  echo "usage: $0 <command...>" >&2
  exit 2
fi

if [ -n "${SOTOMIN_WITH_WINE:-}" ]; then
  if [ "$SOTOMIN_WITH_WINE" = "$prefix" ]; then
    exec "$@"
  fi
  # Another prefix: its windows, its focus and its pointer kept off the caller's display.
  unset SOTOMIN_WITH_WINE SOTOMIN_WITH_DISPLAY
fi
if [ -z "${SOTOMIN_WITH_DISPLAY:-}" ]; then
  exec "$root/scripts/with-display.sh" "$0" "$@"
fi

log() { echo "with-wine: $*" >&2; }

wineserver_started=

teardown() {
  if [ -n "$wineserver_started" ]; then
    # Ends every Windows process of our prefix and the server, and waits for the server to go.
    wineserver -k >/dev/null 2>&1 || true
    timeout "$deadline_seconds" wineserver -w >/dev/null 2>&1 || true
  fi
}
trap teardown EXIT
# Ended by a signal, the script still tears down.
trap 'exit 130' INT
trap 'exit 143' TERM

# One run at a time per prefix: a second server cannot serve it, and our teardown's
# wineserver -k would end the other run's programs.
lock_prefix() {
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  if ! flock -w "$lock_seconds" 9; then
    log "another run kept $prefix for $lock_seconds s"
    return 1
  fi
}

start_wineserver() {
  mkdir -p "$prefix"
  # Persistent (-p), so that it stays between the programs we run; it returns once it accepts
  # them. Its output goes nowhere: a server holding a pipe open would keep a pipeline waiting.
  wineserver -p >/dev/null 2>&1 </dev/null
  wineserver_started=1
}

# The prefix as every script sets it up (scripts/wine-prefix.sh).
prepare_prefix() {
  wine_prefix_prepare "$dpi"
  if [ -n "$wine_prefix_made" ] || [ -n "$wine_prefix_restart" ]; then
    # A new server once the prefix is made: kept with what making the prefix left running, it
    # made most programs of the first run wait some 20 s each. A new one also reads the screen's
    # pixels per inch set now.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    start_wineserver
  fi
}

# Wine's own processes (services, the desktop window's explorer) start with the first program
# that needs them and inherit its output: started here, with no output, they hold no pipe of
# a program run later open (ctest's test discovery reads until its pipe closes). Asking for the
# desktop window starts them all; the services stay as long as our server.
start_system_processes() {
  wine rundll32 user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null
}

# shellcheck source=scripts/wine-prefix.sh
. "$root/scripts/wine-prefix.sh"
wine_prefix_use "$prefix"

lock_prefix
start_wineserver
prepare_prefix
start_system_processes

export SOTOMIN_WITH_WINE=$prefix
status=0
"$@" || status=$?
exit "$status"
