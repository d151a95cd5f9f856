#!/usr/bin/env bash
# Checks that the release builds are reproducible: clones the repository's HEAD twice, into two
# clean folders whose paths differ in length, makes the release artefacts in each
# (scripts/release.sh) and compares them byte for byte: sotomin.exe, the .deb and every file of
# the web site. Prints the sha256 of each artefact and whether the two builds agree; fails if
# they differ in any file, or in the files they made. Takes the committed tree only: changes not
# yet committed are not in the clones.
#
# Usage: scripts/check-reproducible.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sotomin-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
first=$scratch/one
second=$scratch/another/checkout-of-the-same-commit

start=$SECONDS
for clone in "$first" "$second"; do
  git clone --quiet --no-hardlinks "$root" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
  echo "check-reproducible: building $commit in $clone"
  "$clone/scripts/release.sh" >/dev/null 2>"$scratch/release.log" || {
    cat "$scratch/release.log" >&2
    exit 1
  }
done

artefacts() { (cd "$1/build/release/out" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
if [ "$(artefacts "$first")" != "$(artefacts "$second")" ]; then
  echo "check-reproducible: the two builds made different files:" >&2
  diff <(artefacts "$first") <(artefacts "$second") >&2 || true
  exit 1
fi

differing=0
echo "sha256 of each artefact, built twice from $commit:"
while read -r name; do
  one=$(sha256sum <"$first/build/release/out/$name" | cut -d' ' -f1)
  other=$(sha256sum <"$second/build/release/out/$name" | cut -d' ' -f1)
  if [ "$one" = "$other" ]; then
    echo "  $one  $name"
  else
    echo "  $one  $name  DIFFERS: $other in the second build"
    differing=$((differing + 1))
  fi
done < <(artefacts "$first")

count=$(artefacts "$first" | wc -l)
if ((differing)); then
  echo "check-reproducible: $differing of $count files differ ($((SECONDS - start)) s)" >&2
  exit 1
fi
echo "check-reproducible: all $count files byte-identical ($((SECONDS - start)) s)"
