#!/usr/bin/env python3
"""Plays the native Linux program at the device pixel ratios of common screens, on an X display:
part of the end-to-end scenario (tests/e2e_common/scenario.py) at QT_SCALE_FACTOR 1.25, 1.5 and
2, and 1 beside them for the screenshots.

Runs inside scripts/with-display.sh, as play_test.py does, through its driver made to scale: the
probe gives the windows in Qt's client pixels, which the pointer, the screen captures and the
window manager's frame take times the ratio. Played at each ratio: the start, the panel's hint
and the Medium board; the board's black sides of one width in device pixels, the pen's width at
the ratio; a first open that floods, where the pointer presses; Hard and Easy from the menu; the
custom-size dialog, typed into and closed; the largest custom board, and Medium after it. Every
board's window lies wholly on the screen, frame and all, as the X server and the window manager
place it. Saves the main window with its frame, the Medium board after its first open, as
<output>/screenshot-qt-<ratio>x.png at 1, 1.5 and 2.

Usage: scale_test.py <sotomin> <libqt_probe.so> <output directory>
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (CELL_SIZE, check, client_size, largest_level, log,  # noqa: E402
                          screen_picture)
from play_test import DIALOG_PLACE, QtDriver  # noqa: E402
from scenario import (change_level, custom_dialog, exit_from_menu, first_open,  # noqa: E402
                      largest_custom_board, run_game, start, type_over_the_size)
from x_display import SCREEN, placement, x_window_size  # noqa: E402

RATIOS = (1, 1.25, 1.5, 2)
SCREENSHOT_RATIOS = (1, 1.5, 2)


def device(ratio, client):
    """The device pixel that a client coordinate lands on."""
    return math.floor(ratio * client + 0.5)


class ClientPicture:
    """A capture of the screen in device pixels, read in client pixels: a client pixel is the
    device pixel at its top-left corner."""

    def __init__(self, rect, ratio):
        self.ratio = ratio
        self.width, self.height = rect[2:]
        self.device = screen_picture([device(ratio, v) for v in rect])

    def pixel(self, x, y):
        return self.device.pixel(device(self.ratio, x), device(self.ratio, y))


def device_frame(window):
    """The window's frame on the screen in device pixels, from the X server and the window
    manager: left, top, width, height; None before the manager has framed the window."""
    return placement(window.id)[1]


class ScaledQtDriver(QtDriver):
    """The Linux program started at a device pixel ratio; the scenario's points are Qt's."""

    def __init__(self, exe, probe, out, ratio):
        self.ratio = ratio
        os.environ["QT_SCALE_FACTOR"] = f"{ratio:g}"
        try:
            super().__init__(exe, probe, out)
        finally:
            del os.environ["QT_SCALE_FACTOR"]

    def placed(self, record):
        """Qt's reading of the window's place and frame, in its client pixels; the window
        manager's, in device pixels, is device_frame's."""
        return record

    def on_device(self, point):
        """The device pixel in the middle of the client pixel."""
        return tuple(math.floor((v + 0.5) * self.ratio) for v in point)

    def move(self, point):
        super().move(self.on_device(point))

    def press(self, point, button):
        super().press(self.on_device(point), button)

    def release(self, point, button):
        super().release(self.on_device(point), button)

    def click(self, point, button="left"):
        super().click(self.on_device(point), button)

    def picture(self, main):
        return ClientPicture(main.client, self.ratio)

    def screen_area(self):
        """The screen in Qt's client pixels, which round its device pixels to the nearest; that
        the frames lie on it in device pixels is checked at every board's window."""
        return (0, 0, *(math.floor(v / self.ratio + 0.5) for v in SCREEN))

    def largest_level(self, main):
        frame = device_frame(main)
        extra = (frame[2] - device(self.ratio, main.client[2]),
                 frame[3] - device(self.ratio, main.client[3]))

        def fits(window):
            width, height = client_size({"window": window})
            return (device(self.ratio, width) + extra[0] <= SCREEN[0]
                    and device(self.ratio, height) + extra[1] <= SCREEN[1])
        return largest_level(fits)

    def save_screenshot(self, main):
        """The main window with its frame, as the screen shows it."""
        return self.save_rect(device_frame(main), f"screenshot-qt-{self.ratio:g}x.png")

    def check_started(self, main):
        super().check_started(main)
        check(float(main.native["ratio"]) == self.ratio,
              f"the window's device pixel ratio is {main.native['ratio']}, not {self.ratio}")

    def check_board_window(self, main, level):
        """The X window holds the menu bar and the client area in device pixels, within the one
        that Qt's rounding of its edges may take, and the window lies wholly on the screen, frame
        and all."""
        bar = next(w for w in main.native["children"] if w["class"] == "QMenuBar")["rect"]
        frame = device_frame(main)
        width, height = main.client[2:]
        x_window = x_window_size(main.id)
        expected = (device(self.ratio, width), device(self.ratio, height + bar[3]))
        check(all(abs(a - b) <= 1 for a, b in zip(x_window, expected)),
              f"the X window of {x_window} does not hold a {width}x{height} client area at "
              f"{self.ratio}")
        x, y, w, h = frame
        check(x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1],
              f"the window's frame at {frame} is not wholly on the {SCREEN} screen")

    def check_dialog_opened(self, dialog):
        """Where it is designed to stand, within the client pixel that the frame's device pixels
        round to."""
        x, y = dialog.frame[:2]
        check(abs(x - DIALOG_PLACE[0]) <= 1 and abs(y - DIALOG_PLACE[1]) <= 1,
              f"the dialog's frame stands at {dialog.frame[:2]}, not {DIALOG_PLACE}")


def check_sides(game):
    """Across the middle of each row's vertical sides, every black run is a side: the row's cells'
    left sides and its last cell's right side, each as wide as the one-pixel pen at the ratio."""
    ratio, board = game.driver.ratio, game.board
    width = max(1, round(ratio))
    picture = ClientPicture(game.main().client, ratio).device
    for row in range(2 * board.n - 1):
        upper = int(int(CELL_SIZE * (1.5 * row + 0.5)) + board.origin_y)
        lower = int(int(CELL_SIZE * (1.5 * row + 1.5)) + board.origin_y)
        y = (device(ratio, upper) + device(ratio, lower)) // 2
        runs, length = [], 0
        for x in range(picture.width + 1):
            if x < picture.width and picture.pixel(x, y) == (0, 0, 0):
                length += 1
            elif length:
                runs.append(length)
                length = 0
        check(len(runs) == board.row_length(row) + 1 and all(r == width for r in runs),
              f"at a ratio of {ratio}, row {row} at device y {y} has sides {runs}")


def play_scaled(game):
    ratio = game.driver.ratio
    log(f"at a device pixel ratio of {ratio}")
    start(game)
    check_sides(game)
    first_open(game)
    if ratio in SCREENSHOT_RATIOS:
        log(f"screenshot {game.driver.save_screenshot(game.main())}")
    change_level(game)
    custom_dialog(game)
    type_over_the_size(game)
    largest_custom_board(game)
    exit_from_menu(game)


def main():
    exe, probe, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    passed = [run_game(f"at {ratio:g}", ScaledQtDriver(exe, probe, out, ratio), play_scaled)
              for ratio in RATIOS]
    return 0 if all(passed) else 1


if __name__ == "__main__":
    sys.exit(main())
