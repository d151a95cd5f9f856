#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest and GoogleTest's test discovery, in the Wine
# environment that scripts/with-wine.sh sets up.
#
# On a loaded machine Wine now and then loses a program as it starts: it ends at once with a
# failure and has printed nothing, not even the test runner's first line. Such a start is tried
# again, and said on stderr; a program that printed anything ran, and its status stands.
set -uo pipefail

attempts=3
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for ((attempt = 1; ; ++attempt)); do
  # Into a file rather than a pipe: Wine's own processes may inherit it and hold a pipe open.
  wine "$@" >"$output" 2>&1
  status=$?
  if ((status == 0)) || [ -s "$output" ] || ((attempt == attempts)); then
    break
  fi
  echo "wine-emulator: $1 ended with $status before printing anything; starting it again" >&2
done
cat "$output"
exit "$status"
