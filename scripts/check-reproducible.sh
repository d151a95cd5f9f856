#!/usr/bin/env bash
# Checks that anyone can rebuild the release to the same bytes, with the distributions' own tool:
# makes the release of the repository's HEAD in a clean clone (scripts/release.sh), then has
# Debian's reprotest build the release again from the source tarball of that release, with no
# git and with its environment varied, and compare the two (reprotest's --control-build: the
# clone's release is its first build) with diffoscope, which shows any difference: the .deb, the
# exe, the zip, the tarball, the notes, SHA256SUMS and every site file. Prints reprotest's summary
# and the sha256 of every artefact; fails if any file differs. Takes the committed tree only:
# changes not yet committed are not in the clone.
#
# The variations: the build path, the time zone, the locale, the umask, the file order (over
# disorderfs), the time (faketime), the environment, the home folder, the PATH, the kernel's
# reported version, address-space randomisation, the number of CPUs, and the host and domain
# names. One of reprotest's cannot run on these machines: user_group builds as another user and
# group, which reprotest must be given as an existing account that it may sudo to; the machines
# have no such account (and no sudo), and a check that added users to the system would be one no
# one runs on their own.
#
# Usage: scripts/check-reproducible.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd -P)
"$root/scripts/install-deps.sh" reproducible
commit=$(git -C "$root" rev-parse HEAD)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sotomin-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
checkout=$scratch/checkout
variations=+all,-user_group
artefacts=build/release/out

start=$SECONDS
git clone --quiet --no-hardlinks "$root" "$checkout"
git -C "$checkout" checkout --quiet --detach "$commit"
echo "check-reproducible: the release of $commit from a clean checkout"
"$checkout/scripts/release.sh" >"$scratch/release.log" 2>&1 || {
  cat "$scratch/release.log" >&2
  exit 1
}
released=$checkout/$artefacts
tarball=$(cd "$released" && echo sotomin-*.tar.xz)
tar --extract --file "$released/$tarball" --directory "$scratch"
# reprotest's own layout of a build's artefacts.
control=$scratch/control
mkdir -p "$control/source-root/$(dirname "$artefacts")"
cp -a "$released" "$control/source-root/$artefacts"

echo "check-reproducible: reprotest, from $tarball, varying $variations"
status=0
reprotest --verbosity=1 --min-cpus="$(nproc)" --variations="$variations" --control-build="$control" \
  --store-dir="$scratch/reprotest" --build-command 'scripts/release.sh >/dev/null 2>&1' \
  "$scratch/${tarball%.tar.xz}" "$artefacts" \
  >"$scratch/reprotest.log" 2>&1 || status=$?
if ((status)); then
  tail -n 80 "$scratch/reprotest.log" >&2
  echo "check-reproducible: the two builds differ, or reprotest failed ($((SECONDS - start)) s)" >&2
  exit 1
fi
# What reprotest varied, and what it says of it.
grep -E 'variation|WARNING' "$scratch/reprotest.log" | sed 's/^/  /' | sort -u
sed -n '/^=======/,/^No differences/p' "$scratch/reprotest.log"
echo "sha256 of each artefact, the same in both builds:"
sed 's/^/  /' "$released/SHA256SUMS"
echo "  $(cd "$released" && sha256sum SHA256SUMS)"
count=$(find "$released" -type f | wc -l)
echo "check-reproducible: all $count files byte-identical ($((SECONDS - start)) s)"
