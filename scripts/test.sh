#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native suites, the native
# Linux program's end-to-end and package tests, the same suites under the sanitizers, the fuzz
# targets for a bounded time, the Windows program's tests under Wine, the web page's in headless
# Chromium, and the release made again from its source tarball.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh all
scripts/test-native.sh
scripts/test-qt.sh
scripts/test-sanitizers.sh
scripts/test-fuzz.sh
scripts/test-windows.sh
scripts/test-web.sh
scripts/test-release.sh
