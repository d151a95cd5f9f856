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
build=$root/build/release
out=$build/out
jobs=$(nproc)
release=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSOTOMIN_BENCHMARKS=OFF -DSOTOMIN_WERROR=ON)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
# Debian's Emscripten finds its JavaScript modules there when the node it runs is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

for what in windows linux web; do
  "$root/scripts/install-deps.sh" "$what"
done
rm -rf "$out"
mkdir -p "$out"

cmake -S "$root" -B "$build/windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  "${release[@]}" >/dev/null
cmake --build "$build/windows" --target sotomin -j "$jobs" >/dev/null
cp "$build/windows/app/sotomin.exe" "$out/"

cmake -S "$root" -B "$build/linux" "${release[@]}" >/dev/null
cmake --build "$build/linux" -j "$jobs" >/dev/null
cpack --config "$build/linux/CPackConfig.cmake" -G DEB -B "$build/linux/package" >/dev/null
cp "$build/linux/package/"sotomin_*.deb "$out/"

emcmake cmake -S "$root" -B "$build/web" "${release[@]}" >/dev/null
cmake --build "$build/web" --target sotomin -j "$jobs" >/dev/null
cp -r "$build/web/site" "$out/site"

echo "release: $(cd "$out" && find . -type f | sort | sed 's|^\./||' | tr '\n' ' ')in $out"
