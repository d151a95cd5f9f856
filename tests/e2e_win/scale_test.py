#!/usr/bin/env python3
"""Plays the real Windows executable under Wine at the resolution of the prefix's screen (96, 120,
144 or 192 pixels per inch: a display at 100, 125, 150 or 200 %): part of the end-to-end
scenario (tests/e2e_common/scenario.py) through play_test.py's driver made to scale.

Runs inside scripts/with-wine.sh with SOTOMIN_WINE_DPI set, as tests/e2e_win/run.sh runs it. The
program's windows, its pointer and its screen are in device pixels, the scenario's in client
pixels: the driver takes the windows' places as the device ones over the ratio, their sizes and
their controls' places as the client pixels that hold their device pixels, the pointer at the
device pixel in the middle of a client pixel's, and reads a client pixel where its device pixels
begin. Played: the start, the panel's hint and the Medium board, where the window's resolution is
the screen's and its client area, frame and menu bar hold the client area's device pixels; a first
open that floods; Hard and Easy from the menu; the custom-size dialog, typed into and closed; the
largest custom board, from the screen's device pixels; the smallest board with one mine, won;
Exit. At 96, 144 and 192 (ratios 1, 1.5 and 2) it saves the menu bar and the client area, the
Medium board after its first open, as <output>/screenshot-windows-<ratio>x.png.

Usage: scale_test.py <sotomin.exe> <window_probe.exe> <output directory> <pixels per inch>
"""

import math
import os
import re
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import check, client_size, largest_level, log, run, screen_picture  # noqa: E402
from play_test import WineDriver  # noqa: E402
from scenario import (change_level, custom_dialog, exit_from_menu, first_open,  # noqa: E402
                      largest_custom_board, run_game, start, type_over_the_size,
                      win_with_one_mine)
from x_display import SCREEN  # noqa: E402

SCREENSHOT_RATIOS = (1, 1.5, 2)


class DeviceGrid:
    """Where the program puts a client pixel at the ratio: the ratio times its place, halves
    rounding up, as the shared raster does."""

    def __init__(self, dpi):
        self.ratio = Fraction(dpi, 96)

    def device(self, client):
        return math.floor(self.ratio * client + Fraction(1, 2))

    def client(self, device):
        """The client pixel whose device pixels hold the device pixel."""
        client = math.ceil((device + Fraction(1, 2)) / self.ratio) - 1
        while self.device(client + 1) <= device:
            client += 1
        while self.device(client) > device:
            client -= 1
        return client

    def rect(self, origin, device):
        """A device rectangle relative to a device origin, in client pixels from the origin's
        place on the screen."""
        x, y, w, h = device
        left, top = self.client(x), self.client(y)
        return (origin[0] + left, origin[1] + top, self.client(x + w) - left,
                self.client(y + h) - top)


class ClientPicture:
    """The client area captured in device pixels, read in client pixels: a client pixel is the
    device pixel where its device pixels begin."""

    def __init__(self, device_client, grid):
        self.grid = grid
        self.device = screen_picture(device_client)

    def pixel(self, x, y):
        return self.device.pixel(self.grid.device(x), self.grid.device(y))


class ScaledWineDriver(WineDriver):
    """The Windows program at the prefix's resolution, in the scenario's client pixels."""

    def __init__(self, exe, probe, out, dpi):
        super().__init__(exe, probe, out, f"at-{dpi}-dpi")
        self.dpi = dpi
        self.grid = DeviceGrid(dpi)

    def on_screen(self, device):
        """A place on the screen in client pixels: the device place over the ratio."""
        return device / self.grid.ratio

    def window_of(self, record):
        """The probe's record in client pixels."""
        x, y, w, h = record["client"]
        origin = (self.on_screen(x), self.on_screen(y))
        window = WineDriver.window_of(record)
        for control in window.controls:
            cx, cy, cw, ch = control.rect
            control.rect = self.grid.rect(origin, (cx - x, cy - y, cw, ch))
        window.client = (*origin, self.grid.client(w), self.grid.client(h))
        window.frame = tuple(self.on_screen(v) for v in record["rect"])
        return window

    def point_on_device(self, point):
        """The device pixel in the middle of those of the client pixel at the point."""
        return tuple(math.floor((v + Fraction(1, 2)) * self.grid.ratio) for v in point)

    def move(self, point):
        super().move(self.point_on_device(point))

    def press(self, point, button):
        super().press(self.point_on_device(point), button)

    def release(self, point, button):
        super().release(self.point_on_device(point), button)

    def click(self, point, button="left"):
        super().click(self.point_on_device(point), button)

    def screen_area(self):
        return (0, 0, *(self.on_screen(v) for v in SCREEN))

    def picture(self, main):
        return ClientPicture(main.native["client"], self.grid)

    def largest_level(self, main):
        """The largest board whose window, with the frame and the menu bar that the system
        draws at the resolution, fits the screen in device pixels."""
        x, y, w, h = main.native["client"]
        extra = (main.native["rect"][2] - w, main.native["rect"][3] - h)

        def fits(window):
            width, height = client_size({"window": window})
            return (self.grid.device(width) + extra[0] <= SCREEN[0]
                    and self.grid.device(height) + extra[1] <= SCREEN[1])
        level = largest_level(fits)
        log(f"at {self.dpi} pixels per inch the largest side is {level['size']}")
        return level

    def check_started(self, main):
        check(main.native["dpi"] == self.dpi,
              f"the main window has {main.native['dpi']} pixels per inch, not {self.dpi}")

    def check_board_window(self, main, level):
        """The client area holds the classic one's device pixels, and the X window the menu bar
        above them."""
        width, height = client_size(level)
        device = tuple(main.native["client"][2:])
        expected = (self.grid.device(width), self.grid.device(height))
        check(device == expected,
              f"the client area of {width}x{height} has {device} device pixels, not {expected}")
        x, y, w, h = x_window_rect(main)
        check(w == device[0] and h > device[1] and (x, y + h - device[1]) ==
              tuple(main.native["client"][:2]),
              f"the X window at {(x, y, w, h)} does not hold a menu bar and the client area at "
              f"{main.native['client']}")

    def save_screenshot(self, main):
        """The menu bar and the client area, as the window shows them, in device pixels."""
        return self.save_rect(x_window_rect(main),
                              f"screenshot-windows-{float(self.grid.ratio):g}x.png")


def x_window_rect(window):
    """The X window that Wine gives the window, which holds its menu bar and client area, on the
    screen: left, top, width, height."""
    info = run("xwininfo", "-id", str(window.native["x_window"]))

    def field(name):
        return int(re.search(rf"{name}:\s+(-?\d+)", info)[1])
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))


def play_scaled(game):
    driver = game.driver
    log(f"at {driver.dpi} pixels per inch, a ratio of {float(driver.grid.ratio):g}")
    start(game)
    first_open(game)
    if float(driver.grid.ratio) in SCREENSHOT_RATIOS:
        log(f"screenshot {driver.save_screenshot(game.main())}")
    change_level(game)
    custom_dialog(game)
    type_over_the_size(game)
    largest_custom_board(game)
    win_with_one_mine(game)
    exit_from_menu(game)


def main():
    exe, probe, out, dpi = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    passed = run_game(f"at {dpi} pixels per inch", ScaledWineDriver(exe, probe, out, int(dpi)),
                      play_scaled)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
