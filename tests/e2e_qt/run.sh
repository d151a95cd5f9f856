#!/usr/bin/env bash
# End-to-end test of the native Linux program: plays the real executable on a display of its own
# (scripts/with-display.sh), with the probe loaded into it, and saves a screenshot of the Medium
# board in play as <build>/e2e_qt/screenshot-qt.png; then starts it at the device pixel ratios of
# common screens (scale_test.py), saving the main window at 1, 1.5 and 2 as
# <build>/e2e_qt/screenshot-qt-<ratio>x.png. The same game again under a second window manager,
# icewm with its task bar; the window moved between two monitors of ratios 1 and 2
# (screen_ratio_test.py); the windows read as a screen reader reads them, through AT-SPI
# (screen_reader_test.py, with Debian's python3 and its pyatspi). Then plays it on Qt's Wayland platform in headless
# sway sessions (scripts/with-sway.sh, wayland_test.py): at scale 1 under a 60-pixel panel, at 2,
# and at 1.5 for the board's sharpness.
#
# Usage: tests/e2e_qt/run.sh [build directory of the native build, default build/qt]
# The build must have the targets sotomin and qt_probe.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/qt}" && pwd)
exe=$build/app/sotomin
probe=$build/tests/e2e_qt/libqt_probe.so

for file in "$exe" "$probe"; do
  if [ ! -e "$file" ]; then
    echo "e2e_qt: no $file; build the targets sotomin and qt_probe first" >&2
    exit 1
  fi
done
"$root/scripts/with-display.sh" bash -c '
  set -euo pipefail
  python3 "$1/tests/e2e_qt/play_test.py" "$2" "$3" "$4"
  python3 "$1/tests/e2e_qt/scale_test.py" "$2" "$3" "$4"
' e2e_qt "$root" "$exe" "$probe" "$build/e2e_qt"
"$root/scripts/with-display.sh" --window-manager icewm python3 "$root/tests/e2e_qt/play_test.py" \
  "$exe" "$probe" "$build/e2e_qt/icewm"
"$root/scripts/with-display.sh" --screen 3200x1200 python3 \
  "$root/tests/e2e_qt/screen_ratio_test.py" "$exe" "$probe" "$build/e2e_qt/two-screens"
"$root/scripts/with-display.sh" dbus-run-session -- /usr/bin/python3 \
  "$root/tests/e2e_qt/screen_reader_test.py" "$exe" "$build/e2e_qt/screen-reader"
for session in "--panel 60 --scale 1" "--scale 2" "--scale 1.5"; do
  # shellcheck disable=SC2086 # the session's options, one word each
  "$root/scripts/with-sway.sh" $session python3 "$root/tests/e2e_qt/wayland_test.py" "$exe" \
    "$probe" "$build/e2e_qt" "${session##* }"
done
