#!/usr/bin/env bash
# Builds the native test suites with AddressSanitizer and UndefinedBehaviorSanitizer and runs them,
# then plays whole games on the largest board under valgrind's memcheck, built without sanitizers
# so that valgrind sees the plain program. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# memcheck: every native suite, the whole games on the largest board (BoundBoard*) among them, in
# parallel. Not the Qt backend's: under valgrind Qt's own start-up and caches take most of the
# time and the reports; the sanitizers above cover that suite.
cmake --preset memcheck
cmake --build --preset memcheck -j "$jobs"
suites=(build/memcheck/tests/*/*_tests)
pids=()
for suite in "${suites[@]}"; do
  valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect \
    "$suite" >"$suite.memcheck.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!suites[@]}"; do
  log=${suites[$i]}.memcheck.log
  if wait "${pids[$i]}"; then
    echo "memcheck $(basename "${suites[$i]}"): $(grep -E '^\[  PASSED  \]' "$log")" \
      "$(grep -o 'ERROR SUMMARY: [0-9]* errors' "$log")"
    grep -E '^\[       OK \] BoundBoard' "$log" || true
  else
    cat "$log"
    failed=1
  fi
done
exit "$failed"
