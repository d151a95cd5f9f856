#!/usr/bin/env bash
# Runs a command in a headless Wayland session of its own and returns the command's status: sway
# on a virtual output of 1600 x 1200 at the scale asked for, with a panel of the height asked for
# along its top (swaybar, which takes that much of the output from the windows), floating windows
# framed by a border of 2 pixels, and a pointer and a keyboard on its seat. sway refuses to run as
# root: it runs as nobody, in a runtime folder of its own that the command's clients (root's,
# here) reach as well. On exit it ends what it started, and nothing else.
#
# Usage: scripts/with-sway.sh [--scale S] [--panel HEIGHT] <command...>
# The command sees XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK of the session and
# QT_QPA_PLATFORM=wayland; swaymsg moves and presses the pointer (seat seat0 cursor ...), wtype
# types.
set -euo pipefail

deadline_seconds=60
scale=1
panel=0
while (($# > 0)); do
  case $1 in
    --scale) scale=$2; shift 2 ;;
    --panel) panel=$2; shift 2 ;;
    *) break ;;
  esac
done
if (($# == 0)); then
  echo "usage: $0 [--scale S] [--panel HEIGHT] <command...>" >&2
  exit 2
fi

log() { echo "with-sway: $*" >&2; }

# The unprivileged user sway runs as, by number: nobody.
user=65534
here=$(cd "$(dirname "$0")" && pwd)
sway_pid=
pointer_pid=
keyboard_pid=
runtime_dir=
config_dir=

# shellcheck source=scripts/end-process.sh
source "$(dirname "$0")/end-process.sh"

teardown() {
  end_process "$keyboard_pid"
  end_process "$pointer_pid"
  end_process "$sway_pid"
  [ -z "$runtime_dir" ] || rm -rf "$runtime_dir" "$runtime_dir.log"
  [ -z "$config_dir" ] || rm -rf "$config_dir"
}
trap teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

write_config() {
  config_dir=$(mktemp -d)
  chmod 755 "$config_dir"
  {
    echo "output HEADLESS-1 mode 1600x1200 position 0 0 scale $scale"
    echo "xwayland disable"
    # sway centres a new floating window's content, not its frame, in the free area: with a
    # title bar, the frame of a window that just fits would rise above that area by half the
    # title's height. A border alone keeps the two centres one.
    echo "default_floating_border pixel 2"
    if ((panel > 0)); then
      # A panel that shows nothing and holds its height for as long as the session lasts.
      printf 'bar {\n  position top\n  height %s\n  status_command exec sleep infinity\n}\n' "$panel"
    fi
  } >"$config_dir/config"
  chmod 644 "$config_dir/config"
}

# The session's sockets, once sway has made them.
wayland_socket() {
  find "$runtime_dir" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' 2>/dev/null | head -n 1
}
sway_socket() {
  find "$runtime_dir" -maxdepth 1 -type s -name 'sway-ipc.*.sock' 2>/dev/null | head -n 1
}

start_sway() {
  runtime_dir=$(mktemp -d)
  chown "$user:$user" "$runtime_dir"
  chmod 700 "$runtime_dir"
  env -i PATH="$PATH" HOME="$runtime_dir" XDG_RUNTIME_DIR="$runtime_dir" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    setpriv --reuid="$user" --regid="$user" --clear-groups \
    sway -c "$config_dir/config" >"$runtime_dir.log" 2>&1 &
  sway_pid=$!
  local end=$((SECONDS + deadline_seconds))
  until [ -n "$(wayland_socket)" ] && [ -n "$(sway_socket)" ] &&
    SWAYSOCK=$(sway_socket) swaymsg -t get_outputs >/dev/null 2>&1; do
    if ((SECONDS >= end)) || ! kill -0 "$sway_pid" 2>/dev/null; then
      log "sway did not start:"
      tail -n 20 "$runtime_dir.log" >&2 || true
      return 1
    fi
    sleep 0.1
  done
  export XDG_RUNTIME_DIR=$runtime_dir
  export WAYLAND_DISPLAY
  WAYLAND_DISPLAY=$(wayland_socket)
  export SWAYSOCK
  SWAYSOCK=$(sway_socket)
}

# The panel takes its height from the windows once it is up.
wait_for_panel() {
  local end=$((SECONDS + deadline_seconds))
  until swaymsg -t get_workspaces 2>/dev/null | grep -q "\"y\": $panel,"; do
    if ((SECONDS >= end)); then
      log "the panel did not come up"
      return 1
    fi
    sleep 0.1
  done
}

# The headless seat has no pointer and no keyboard of its own: a virtual pointer, and one wtype
# that holds a virtual keyboard for the whole session (between one-shot calls the seat would
# have none, and keys would be lost).
start_input() {
  local ready
  ready=$(mktemp -u)
  mkfifo "$ready"
  python3 "$here/../tests/e2e_qt/virtual_pointer.py" >"$ready" &
  pointer_pid=$!
  local answer=
  read -r -t "$deadline_seconds" answer <"$ready" || true
  rm -f "$ready"
  if [ "$answer" != ready ]; then
    log "no virtual pointer"
    return 1
  fi
  wtype -s 86400000 &
  keyboard_pid=$!
}

write_config
start_sway
((panel == 0)) || wait_for_panel
start_input
export QT_QPA_PLATFORM=wayland
status=0
"$@" || status=$?
exit "$status"
