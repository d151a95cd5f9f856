#!/usr/bin/env bash
# Makes the release of this checkout (scripts/release.sh), then makes it again from its source
# tarball, with no git, under umask 077 and with no network, and checks that the two are the
# same bytes and what each artefact holds (tests/release/release_test.py).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/release.sh
python3 tests/release/release_test.py build/release/out
