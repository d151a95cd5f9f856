#!/usr/bin/env bash
# Makes the release of this tree, as the project releases it, into build/release/out (fresh
# Release builds in build/release):
# - sotomin.exe, the Windows program (cross-built with mingw-w64, statically linked, stripped);
# - sotomin_<version>_amd64.deb, the Debian package of the native Linux program (Qt 6);
# - site/, the web page's folder (Emscripten);
# - sotomin-<version>.tar.xz, the source, from which the same release builds with no git and no
#   network;
# - sotomin-<version>-windows.zip: the program, its licence and notices and a read-me;
# - release-notes.txt, the newest entry of the changelog, and SHA256SUMS over every other file.
# Then prints the size of each artefact.
#
# Builds of the same source give the same bytes (scripts/check-reproducible.sh): the time they
# carry is SOURCE_DATE_EPOCH if the caller sets it, else the release date that CMakeLists.txt
# sets (SOTOMIN_RELEASE_DATE), as Debian dates a package by its changelog; a checkout and the
# tarball thus build alike. Every file made has the usual permissions whatever the umask.
#
# Usage: scripts/release.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd -P)
# The build's presets (CMakePresets.json) are read from the working folder.
cd "$root"
build=$root/build/release
out=$build/out
jobs=$(nproc)

fail() {
  echo "release: $*" >&2
  exit 1
}

# A setting of the top-level CMakeLists.txt, by the pattern that captures its value.
setting() { sed -n "s/$1/\\1/p" "$root/CMakeLists.txt"; }
version=$(setting '^project(sotomin VERSION \([0-9][0-9.]*\) .*')
[ -n "$version" ] || fail "CMakeLists.txt sets no project version"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  release_date=$(setting '^set(SOTOMIN_RELEASE_DATE \([0-9-]*\))$')
  [ -n "$release_date" ] || fail "no SOURCE_DATE_EPOCH, and CMakeLists.txt sets no SOTOMIN_RELEASE_DATE"
  SOURCE_DATE_EPOCH=$(date --utc --date="$release_date" +%s) ||
    fail "SOTOMIN_RELEASE_DATE is no date: $release_date"
fi
export SOURCE_DATE_EPOCH
# Debian's Emscripten finds its JavaScript modules there when the node it runs is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The files of the source, NUL-separated: git's in a checkout; in a tree unpacked from the
# tarball, every file but those that .gitignore names (the builds, node's modules, caches).
source_files() {
  if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
    git -C "$root" ls-files -z
  else
    find . \( -path './build*' -o -path ./out -o -path ./tests/web/node_modules \
      -o -name __pycache__ \) -prune -o -type f ! -name '*.pyc' ! -name '*.swp' -printf '%P\0'
  fi
}

# The source tarball: its entries in name order, owned by root, with the usual permissions and
# the release's time, compressed on one thread (xz's output depends on the threads).
make_tarball() {
  local name=sotomin-$version
  source_files | LC_ALL=C sort --zero-terminated |
    tar --create --format=gnu --no-recursion --transform="s|^|$name/|" \
      --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX \
      --null --files-from=- |
    xz -9 --threads=1 >"$out/$name.tar.xz"
}

# A text for Windows' own editors: a byte-order mark and CRLF line ends.
windows_text() {
  printf '\357\273\277' >"$2"
  sed 's/$/\r/' "$1" >>"$2"
}

# The Windows program in a folder of its own, zipped with the release's time in UTC and no
# owner or extended times.
make_windows_zip() {
  local name=sotomin-$version stage=$build/zip resources=$build/windows/app/resources
  rm -rf "$stage"
  mkdir -p "$stage/$name"
  install -m 0755 "$out/sotomin.exe" "$stage/$name/sotomin.exe"
  windows_text "$root/LICENSE" "$stage/$name/LICENSE.txt"
  windows_text "$resources/notices-windows.txt" "$stage/$name/NOTICES.txt"
  windows_text "$resources/readme-windows.txt" "$stage/$name/README.txt"
  chmod 0644 "$stage/$name"/*.txt
  touch --no-dereference --date="@$SOURCE_DATE_EPOCH" "$stage/$name" "$stage/$name"/*
  (cd "$stage" && TZ=UTC zip --quiet -X -D "$out/$name-windows.zip" \
    "$name/README.txt" "$name/sotomin.exe" "$name/LICENSE.txt" "$name/NOTICES.txt")
}

# The size of each artefact and of the whole site, raw and compressed with gzip -9 as a web
# server sends it.
print_sizes() {
  local file raw=0 compressed=0
  (cd "$out" && for file in sotomin.exe ./*.deb ./*.zip ./*.tar.xz; do
    echo "release: $(numfmt --to=iec-i --suffix=B --format=%.1f "$(stat -c %s "$file")") ${file#./}"
  done)
  for file in "$out"/site/*; do
    raw=$((raw + $(stat -c %s "$file")))
    compressed=$((compressed + $(gzip -9 -c "$file" | wc -c)))
  done
  echo "release: site/ $(numfmt --to=iec-i --suffix=B --format=%.1f "$raw")," \
    "$(numfmt --to=iec-i --suffix=B --format=%.1f "$compressed") compressed with gzip -9"
}

for what in windows linux web release; do
  "$root/scripts/install-deps.sh" "$what"
done
rm -rf "$build"
mkdir -p "$out/site"

cmake --preset release-windows >/dev/null
cmake --build --preset release-windows -j "$jobs" >/dev/null
cp "$build/windows/app/sotomin.exe" "$out/"

cmake --preset release-linux >/dev/null
cmake --build --preset release-linux -j "$jobs" >/dev/null
# cpack gives the package's own members (debian-binary, control.tar.gz, data.tar.gz) the modes
# that the umask leaves their files; those within them it sets itself.
(umask 022 && cpack --config "$build/linux/CPackConfig.cmake" -G DEB -B "$build/linux/package") \
  >/dev/null
cp "$build/linux/package/"sotomin_*.deb "$build/linux/app/package/release-notes.txt" "$out/"

cmake --preset release-web >/dev/null
cmake --build --preset release-web -j "$jobs" >/dev/null
cp "$build/web/site/"* "$out/site/"

make_tarball
make_windows_zip
(cd "$out" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
  xargs sha256sum >SHA256SUMS)
find "$out" -type d -exec chmod 0755 {} +
find "$out" -type f -exec chmod 0644 {} +
chmod 0755 "$out/sotomin.exe"

print_sizes
echo "release: $(cd "$out" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | tr '\n' ' ')in $out"
