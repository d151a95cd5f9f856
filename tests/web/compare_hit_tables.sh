#!/usr/bin/env bash
# Compares the hit-test table of the native build with the one computed in WebAssembly; where a
# side differs, shows its first differing pixels.
# Usage: compare_hit_tables.sh <native web_hit_table> <node> <web_hit_table.js>
set -euo pipefail

native=$1
node=$2
wasm=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$native" >"$work/native.txt"
"$node" "$wasm" >"$work/wasm.txt"
if cmp -s "$work/native.txt" "$work/wasm.txt"; then
  echo "hit test: the same cell on every pixel of sides 2 to 30 ($(wc -l <"$work/native.txt") sides)"
  exit 0
fi

echo "hit test: WebAssembly differs from the native build (side, pixels on the board, hash):"
diff "$work/native.txt" "$work/wasm.txt" || true
side=$(diff <(cut -d' ' -f1,2,3 "$work/native.txt") <(cut -d' ' -f1,2,3 "$work/wasm.txt") |
  sed -n 's/^< \([0-9]*\) .*/\1/p' | head -n 1)
echo "first pixels that differ on side $side (x y column row: native, then WebAssembly):"
"$native" "$side" >"$work/native-side.txt"
"$node" "$wasm" "$side" >"$work/wasm-side.txt"
paste -d' ' "$work/native-side.txt" "$work/wasm-side.txt" |
  awk '$3 != $7 || $4 != $8' | head -n 20
exit 1
