# Sourced by the scripts that start a session's processes and end them on exit.

# end_process <pid>: ends one process we started and waits for it to go.
end_process() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
