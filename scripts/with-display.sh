#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and returns the command's status: Xvfb on the
# first free display from :90, with a window manager (openbox, or icewm with its task bar), so
# that windows get frames and the keyboard focus as on a desktop. On exit it ends what it
# started, and nothing else.
#
# Usage: scripts/with-display.sh [--window-manager openbox|icewm] [--screen WxH] <command...>
# (the screen 1600x1200 unless given)
# The command sees SOTOMIN_WITH_DISPLAY set (scripts/with-wine.sh runs itself inside this), and
# SOTOMIN_WINDOW_MANAGER naming the window manager.
set -euo pipefail

deadline_seconds=60
window_manager=openbox
screen=1600x1200
while (($# >= 2)); do
  case $1 in
    --window-manager) window_manager=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    *) break ;;
  esac
done
case $window_manager in
  openbox) window_manager_command=(openbox --sm-disable) ;;
  icewm) window_manager_command=(icewm) ;;
  *) echo "$0: no such window manager here: $window_manager" >&2; exit 2 ;;
esac

if (($# == 0)); then
  echo "usage: $0 [--window-manager openbox|icewm] [--screen WxH] <command...>" >&2
  exit 2
fi

log() { echo "with-display: $*" >&2; }

xvfb_pid=
window_manager_pid=
window_manager_log=
runtime_dir=

# shellcheck source=scripts/end-process.sh
source "$(dirname "$0")/end-process.sh"

teardown() {
  end_process "$window_manager_pid"
  end_process "$xvfb_pid"
  [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"
  [ -z "$window_manager_log" ] || rm -f "$window_manager_log"
}
trap teardown EXIT
# Ended by a signal, the script still tears down.
trap 'exit 130' INT
trap 'exit 143' TERM

display_is_free() {
  local n=$1
  [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]
}

# Ours answers, not another run's that took the same display a moment before: the display's lock
# file holds the process id of the server that has it.
xvfb_answers() {
  kill -0 "$xvfb_pid" 2>/dev/null &&
    [ "$({ tr -d ' \n' <"/tmp/.X$1-lock"; } 2>/dev/null)" = "$xvfb_pid" ] &&
    xdpyinfo -display ":$1" >/dev/null 2>&1
}

# Another program may take a display between the check and Xvfb's start: try the next one.
start_xvfb() {
  local n
  for ((n = 90; n < 200; n++)); do
    display_is_free "$n" || continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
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
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# What the window manager says goes to a file of its own, shown when it does not start.
start_window_manager() {
  window_manager_log=$(mktemp)
  "${window_manager_command[@]}" >"$window_manager_log" 2>&1 &
  window_manager_pid=$!
  local end=$((SECONDS + deadline_seconds))
  until window_manager_runs; do
    if ((SECONDS >= end)) || ! kill -0 "$window_manager_pid" 2>/dev/null; then
      log "$window_manager did not start on $DISPLAY; it wrote:"
      tail -n 20 "$window_manager_log" >&2
      return 1
    fi
    sleep 0.1
  done
}

start_xvfb
start_window_manager
# Qt asks for a runtime folder of the user's; a private one keeps its warning away.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_dir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime_dir
fi
export SOTOMIN_WITH_DISPLAY=1
export SOTOMIN_WINDOW_MANAGER=$window_manager
status=0
"$@" || status=$?
exit "$status"
