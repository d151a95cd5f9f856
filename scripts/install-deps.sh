#!/usr/bin/env bash
# Installs what building and testing need on Debian, skipping what is already there.
# Usage: scripts/install-deps.sh [native|linux|linux-tests|windows|web|all]
set -euo pipefail

what=${1:-all}
native=(cmake g++ make libgtest-dev libbenchmark-dev clang-format clang libclang-rt-14-dev valgrind)
# The native Linux program: Qt 6 Widgets, Qt's X11 platform plugin (only recommended by Qt's
# libraries), xcb's headers (the window type the program gives its dialog) and a sans face with
# the Cyrillic letters.
linux=(cmake g++ make qt6-base-dev qt6-qpa-plugins libxcb1-dev fonts-dejavu-core)
# Its end-to-end and package tests: a display with a window manager, the mouse and keyboard,
# screenshots, the desktop entry's validator, dpkg-shlibdeps, and lintian and appstreamcli, which
# check the package and its metainfo as a distribution would.
linux_tests=(xvfb openbox xdotool imagemagick x11-utils desktop-file-utils dpkg-dev lintian appstream)
windows=(cmake make g++-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xdotool imagemagick openbox x11-utils)
# The page's build (acorn reads its modules) and its browser tests; g++ builds the native table the
# hit test is held to.
web=(cmake make g++ emscripten node-acorn chromium nodejs python3 fonts-dejavu-core)

case "$what" in
  native) wanted=("${native[@]}") ;;
  linux) wanted=("${linux[@]}") ;;
  linux-tests) wanted=("${linux[@]}" "${linux_tests[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  web) wanted=("${web[@]}") ;;
  all) wanted=("${native[@]}" "${linux[@]}" "${linux_tests[@]}" "${windows[@]}" "${web[@]}") ;;
  *) echo "usage: $0 [native|linux|linux-tests|windows|web|all]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed'; then
    missing+=("$package")
  fi
done

# Debian's nodejs leaves npm to a package of its own; other builds of node bring it.
case "$what" in
  web | all) command -v npm >/dev/null 2>&1 || missing+=(npm) ;;
esac

if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
