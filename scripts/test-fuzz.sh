#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a bounded time from
# a scratch copy of its seed corpus, so the corpus kept in the repository never changes. Any crash,
# leak, sanitizer report or timeout fails the run.
# Usage: scripts/test-fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
jobs=$(nproc)
cmake --preset fuzz
targets=(level_fuzz play_fuzz)
# A game needs many events to get deep: the play target gets long inputs from the start. Each of
# its inputs plays whole games and paints every board, so it runs in a worker process per core
# (libFuzzer's fork mode, told not to pass over timeouts and running out of memory as it would).
workers=$((jobs < 16 ? jobs : 16))
declare -A options=(
  [level_fuzz]=""
  [play_fuzz]="-len_control=0 -max_len=1024 -fork=$workers -ignore_timeouts=0 -ignore_ooms=0"
)
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target/corpus" "$scratch/$target/artifacts"
  cp tests/fuzz/corpus/"$target"/* "$scratch/$target/corpus/"
  echo "== $target: ${seconds} s"
  if ! build/fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 ${options[$target]} -artifact_prefix="$scratch/$target/artifacts/" \
      "$scratch/$target/corpus" >"$scratch/$target/log" 2>&1; then
    tail -n 60 "$scratch/$target/log"
    mkdir -p build/fuzz/crashes
    cp "$scratch/$target/artifacts/"* build/fuzz/crashes/ 2>/dev/null || true
    echo "$target failed; its inputs are in build/fuzz/crashes" >&2
    exit 1
  fi
  if [[ ${options[$target]} == *-fork=* ]]; then
    # A forked run counts its inputs only on its progress lines.
    grep -oP '^#\K[0-9]+(?=: cov)' "$scratch/$target/log" | tail -n 1 |
      sed 's/^/stat::number_of_executed_units: /'
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$scratch/$target/log"
  fi
done
