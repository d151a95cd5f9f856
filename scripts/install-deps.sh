#!/usr/bin/env bash
# Installs what building and testing need on Debian, skipping what is already there.
# Usage: scripts/install-deps.sh [native|linux|linux-tests|windows|web|release|reproducible|all]
set -euo pipefail

what=${1:-all}
native=(cmake g++ make libgtest-dev libbenchmark-dev clang-format clang libclang-rt-14-dev valgrind)
# The native Linux program: Debian's build flags (dpkg-buildflags) and dpkg-shlibdeps, Qt 6
# Widgets, Qt's X11 and Wayland platform plugins (only recommended by Qt's libraries), xcb's
# headers (the window type the program gives its dialog), Wayland's client library (the area a
# compositor's panels leave) and a sans face with the Cyrillic letters.
linux=(cmake g++ make dpkg-dev qt6-base-dev qt6-qpa-plugins qt6-wayland libxcb1-dev libwayland-dev
  fonts-dejavu-core)
# Its end-to-end and package tests: a display with a window manager (openbox, and icewm beside
# it), a headless Wayland session (sway, with wtype's keyboard and grim's screenshots), the mouse
# and keyboard, screenshots, the screen reader's interface (AT-SPI, read with pyatspi), the
# desktop entry's validator, and lintian, appstreamcli and hardening-check (devscripts), which
# check the package, its metainfo and its program as a distribution would.
linux_tests=(xvfb openbox icewm x11-xserver-utils sway wtype grim xdotool imagemagick x11-utils
  at-spi2-core python3-pyatspi dbus-daemon desktop-file-utils lintian appstream devscripts)
windows=(cmake make g++-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xdotool imagemagick openbox x11-utils)
# The page's build (acorn reads its modules) and its browser tests in Chromium, Firefox ESR and
# WebKitGTK's MiniBrowser (over its WebDriver, on a virtual display with a window manager, its
# mouse xdotool's); g++ builds the native table the hit test is held to.
web=(cmake make g++ emscripten node-acorn chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
  xvfb openbox xdotool x11-utils procps nodejs python3 fonts-dejavu-core)
# What a release packs beyond the three programs (scripts/release.sh): the source tarball and the
# Windows zip; its test also reads the executable's header (binutils-mingw-w64-x86-64).
release=(xz-utils zip unzip binutils-mingw-w64-x86-64)
# The check that two builds are the same bytes (scripts/check-reproducible.sh): reprotest, with
# diffoscope to show a difference, disorderfs (over FUSE) for the file order and faketime.
reproducible=(reprotest diffoscope-minimal disorderfs fuse3 faketime)

case "$what" in
  native) wanted=("${native[@]}") ;;
  linux) wanted=("${linux[@]}") ;;
  linux-tests) wanted=("${linux[@]}" "${linux_tests[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  web) wanted=("${web[@]}") ;;
  release) wanted=("${release[@]}") ;;
  reproducible) wanted=("${reproducible[@]}") ;;
  all) wanted=("${native[@]}" "${linux[@]}" "${linux_tests[@]}" "${windows[@]}" "${web[@]}"
    "${release[@]}") ;;
  *) echo "usage: $0 [native|linux|linux-tests|windows|web|release|reproducible|all]" >&2; exit 2 ;;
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
