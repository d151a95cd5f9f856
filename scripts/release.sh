#!/usr/bin/env bash
# Builds the three release artefacts from this checkout, as the project releases them, into
# build/release/out: the Windows executable sotomin.exe (cross-built with mingw-w64, statically
# linked), the Debian package of the native Linux program (Qt 6) and the web page's folder site/
# (Emscripten). Builds of the same commit give the same bytes (scripts/check-reproducible.sh):
# the package's time stamps are the last commit's (SOURCE_DATE_EPOCH) unless the caller sets
# them.
#
# Usage: scripts/release.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# The build's presets (CMakePresets.json) are read from the working folder.
cd "$root"
build=$root/build/release
out=$build/out
jobs=$(nproc)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
# Debian's Emscripten finds its JavaScript modules there when the node it runs is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

for what in windows linux web; do
  "$root/scripts/install-deps.sh" "$what"
done
rm -rf "$out"
mkdir -p "$out"

cmake --preset release-windows >/dev/null
cmake --build --preset release-windows -j "$jobs" >/dev/null
cp "$build/windows/app/sotomin.exe" "$out/"

cmake --preset release-linux >/dev/null
cmake --build --preset release-linux -j "$jobs" >/dev/null
cpack --config "$build/linux/CPackConfig.cmake" -G DEB -B "$build/linux/package" >/dev/null
cp "$build/linux/package/"sotomin_*.deb "$out/"

cmake --preset release-web >/dev/null
cmake --build --preset release-web -j "$jobs" >/dev/null
cp -r "$build/web/site" "$out/site"

echo "release: $(cd "$out" && find . -type f | sort | sed 's|^\./||' | tr '\n' ' ')in $out"
