#!/usr/bin/env python3
"""Moves the native Linux program's window between two screens of different device pixel ratios
on X11: one Xvfb screen of 3200 x 1200 split by xrandr into two monitors, L and R, which Qt sees
as two screens of ratios 1 and 2 (QT_SCREEN_SCALE_FACTORS). Moved onto R, the X window takes at
once the size of its client area and menu bar at the ratio of 2, its size hints too, and the
screen shows the whole board, down to its last row; moved back, the size of ratio 1 again.

Runs inside scripts/with-display.sh --screen 3200x1200.

Usage: screen_ratio_test.py <sotomin> <libqt_probe.so> <output directory>
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (COVERED, MEDIUM, Board, check, client_size, log, run,  # noqa: E402
                          screen_picture, wait_for)
from play_test import QtDriver  # noqa: E402
from probe_client import widgets  # noqa: E402
from scenario import exit_from_menu, run_game, start  # noqa: E402
from x_display import x_window_size  # noqa: E402

MONITORS = {"L": (0, 1), "R": (1600, 2)}  # left edge and ratio


def split_screen():
    """Two monitors side by side on the one screen: L keeps the screen's output, R has none."""
    run("xrandr", "--setmonitor", "L", "1600/423x1200/318+0+0", "screen")
    run("xrandr", "--setmonitor", "R", "1600/423x1200/318+1600+0", "none")
    listed = run("xrandr", "--listmonitors")
    check(listed.startswith("Monitors: 2"), f"the screen is not split in two:\n{listed}")


def x_window(window):
    """The X window's size and the size hints' minimum and maximum."""
    size = x_window_size(window.id)
    hints = run("xprop", "-id", window.id, "WM_NORMAL_HINTS")
    limits = [tuple(int(v) for v in re.search(rf"{kind} size: (\d+) by (\d+)", hints).groups())
              for kind in ("minimum", "maximum")]
    return size, limits


def shown_at(game, monitor):
    """Once the window is on the monitor: the X window and its hints of the client area and the
    menu bar at the monitor's ratio, and the board's last row on the screen."""
    left, ratio = MONITORS[monitor]
    width, height = client_size(MEDIUM)

    def there():
        main = game.main()
        return main and float(main.native["ratio"]) == ratio and main.client[0] >= left and main
    main = wait_for(f"the window on {monitor}, at a ratio of {ratio}", there)
    bar = next(w for w in widgets(main.native) if w["class"] == "QMenuBar")["rect"][3]
    expected = (ratio * width, ratio * (height + bar))
    seen = wait_for(f"the X window of {expected}", lambda: (s := x_window(main)) and
                    s[0] == expected and s)
    check(seen[1] == [expected, expected], f"the size hints of {seen[1]}, not {expected}")
    # The centre of the last row's first cell, in device pixels on the screen.
    board = Board(MEDIUM["size"])
    x, y = board.centre((0, 2 * board.n - 2))
    point = (left + ratio * (main.client[0] - left + x), ratio * main.client[1] + ratio * y)
    pixel = wait_for("the board's last row on the screen",
                     lambda: (p := screen_picture((*point, 1, 1)).pixel(0, 0)) == COVERED and p)
    log(f"on {monitor}: an X window of {seen[0]}, the last row's cell shows {pixel}")


def move_between_screens(game):
    start(game)
    shown_at(game, "L")
    for monitor, place in (("R", (1800, 100)), ("L", (300, 100))):
        log(f"the window moved onto {monitor}")
        run("xdotool", "windowmove", game.main().id, *map(str, place))
        shown_at(game, monitor)
    exit_from_menu(game)


class TwoScreenDriver(QtDriver):
    """The Linux program on the two monitors: Qt's pixels are the screen's on L."""

    def __init__(self, exe, probe, out):
        os.environ["QT_SCREEN_SCALE_FACTORS"] = ";".join(
            f"{name}={ratio}" for name, (_, ratio) in MONITORS.items())
        try:
            super().__init__(exe, probe, out)
        finally:
            del os.environ["QT_SCREEN_SCALE_FACTORS"]

    def placed(self, record):
        return record  # Qt's pixels are the screen's on L, where the game is played

    def check_board_window(self, main, level):
        pass  # the window's size on each monitor is this test's

    def save_screenshot(self, main):
        return self.save_rect(main.native["rect"], "screenshot-two-screens.png")


def main():
    exe, probe, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    split_screen()
    passed = run_game("two screens", TwoScreenDriver(exe, probe, out), move_between_screens)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
