#!/usr/bin/env bash
# Installs what building and testing need on Debian, skipping what is already there.
# Usage: scripts/install-deps.sh [native|windows|all]
set -euo pipefail

what=${1:-all}
native=(cmake g++ make libgtest-dev libbenchmark-dev clang-format clang libclang-rt-14-dev valgrind)
windows=(cmake make g++-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xdotool imagemagick openbox x11-utils)

case "$what" in
  native) wanted=("${native[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  all) wanted=("${native[@]}" "${windows[@]}") ;;
  *) echo "usage: $0 [native|windows|all]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
