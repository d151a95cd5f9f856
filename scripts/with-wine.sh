#!/usr/bin/env bash
# Runs a command inside a Wine environment of its own and returns the command's status:
# a virtual X display (Xvfb) with a window manager (openbox, without which Wine's message boxes
# never take the keyboard focus), a Wine prefix inside the build tree, created at the first run
# and set up as scripts/wine-prefix.sh does, and a wineserver of our own. On exit it ends what it started, and nothing else.
#
# Usage: scripts/with-wine.sh <command...>
# SOTOMIN_WINEPREFIX names the prefix (default: build/windows/wine-prefix). Called from inside
# such an environment (by a test that ctest runs in one), it runs the command in that one.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${SOTOMIN_WINEPREFIX:-$root/build/windows/wine-prefix}
deadline_seconds=60
# Another run of the same prefix (a long end-to-end test) may hold it this long.
lock_seconds=1800

if (($# == 0)); then
  echo "usage: $0 <command...>" >&2
  exit 2
fi

if [ -n "${SOTOMIN_WITH_WINE:-}" ]; then
  exec "$@"
fi

log() { echo "with-wine: $*" >&2; }

# wait_for <what> <command...>: runs the command until it succeeds, for at most the deadline.
wait_for() {
  local what=$1
  shift
  local end=$((SECONDS + deadline_seconds))
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= end)); then
      log "gave up waiting for $what"
      return 1
    fi
    sleep 0.1
  done
}

xvfb_pid=
openbox_pid=
wineserver_started=

# end_process <pid>: ends one process we started and waits for it to go.
end_process() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

teardown() {
  if [ -n "$wineserver_started" ]; then
    # Ends every Windows process of our prefix and the server, and waits for the server to go.
    wineserver -k >/dev/null 2>&1 || true
    timeout "$deadline_seconds" wineserver -w >/dev/null 2>&1 || true
  fi
  end_process "$openbox_pid"
  end_process "$xvfb_pid"
}
trap teardown EXIT
# Ended by a signal, the script still tears down.
trap 'exit 130' INT
trap 'exit 143' TERM

display_is_free() {
  local n=$1
  [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]
}

xvfb_answers() {
  kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo -display ":$1" >/dev/null 2>&1
}

# Another program may take a display between the check and Xvfb's start: try the next one.
start_xvfb() {
  local n
  for ((n = 90; n < 200; n++)); do
    display_is_free "$n" || continue
    Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    local end=$((SECONDS + deadline_seconds))
    while kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < end)); do
      if xvfb_answers "$n"; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    end_process "$xvfb_pid"
    xvfb_pid=
  done
  log "no free X display"
  return 1
}

window_manager_runs() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  openbox_pid=$!
  wait_for "openbox" window_manager_runs
}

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
  wine_prefix_prepare
  if [ -n "$wine_prefix_made" ]; then
    # A new server once the prefix is made: kept with what making the prefix left running, it
    # made most programs of the first run wait some 20 s each.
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
start_xvfb
start_openbox
start_wineserver
prepare_prefix
start_system_processes

export SOTOMIN_WITH_WINE=1
status=0
"$@" || status=$?
exit "$status"
