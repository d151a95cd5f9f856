#!/usr/bin/env python3
"""Plays the native Linux program at the device pixel ratios of common screens, on an X display.

Runs inside scripts/with-display.sh, as play_test.py does, with the program started at each
QT_SCALE_FACTOR in turn: 1, 1.25, 1.5 and 2. At each, the main window, frame and all, lies wholly
on the screen; the board is drawn at the device's resolution, every black side of a row as many
device pixels wide as the pen at the ratio; a first open at the pointer's place floods, as the
hit test finds the cells in client coordinates; and the largest custom board, with its Start
button, lies wholly on the screen too. The probe (qt_probe.cpp) gives the windows in Qt's client
pixels, which the pointer and the screen captures take times the ratio. Saves the main window
with its frame, the Medium board after its first open, as <output>/screenshot-qt-<ratio>x.png.

Usage: scale_test.py <sotomin> <libqt_probe.so> <output directory>
"""

import math
import os
import re
import sys
import traceback

# After this folder, whose play_test is the Linux one.
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from board_screen import (CELL_SIZE, MEDIUM, SCREEN, Board, Failure, Picture,  # noqa: E402
                          check, client_size, log, run, wait_for)
from play_test import (DIALOG_CAPTION, GAME_MENU, LEVEL_ITEMS, Game,  # noqa: E402
                       classic_window, confirm_dialog, exit_from_menu, first_open, replace_text)

RATIOS = (1, 1.25, 1.5, 2)
SCREENSHOT_RATIOS = (1, 1.5, 2)


def device(ratio, client):
    """The device pixel that a client coordinate lands on."""
    return math.floor(ratio * client + 0.5)


class DevicePicture:
    """A capture of a rectangle of the screen in device pixels, read in client pixels: a client
    pixel is the device pixel at its top-left corner."""

    def __init__(self, rect, ratio):
        x, y, w, h = (device(ratio, v) for v in rect)
        self.ratio = ratio
        self.device = Picture(["import", "-silent", "-window", "root", "-crop",
                               f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"])

    def pixel(self, x, y):
        return self.device.pixel(device(self.ratio, x), device(self.ratio, y))


class ScaledGame(Game):
    """The game at a device pixel ratio: the pointer goes where the client pixels land."""

    def __init__(self, exe, probe, out, ratio):
        self.ratio = ratio
        os.environ["QT_SCALE_FACTOR"] = str(ratio)
        try:
            super().__init__(exe, probe, out)
        finally:
            del os.environ["QT_SCALE_FACTOR"]

    def screen(self):
        return DevicePicture(self.client()["rect"], self.ratio)

    def click_at(self, point, button=1):
        x, y = point
        super().click_at((math.floor((x + 0.5) * self.ratio), math.floor((y + 0.5) * self.ratio)),
                         button)


def device_frame(window):
    """The window's frame on the screen in device pixels, from the X server and the window
    manager: left, top, width, height."""
    info = run("xwininfo", "-id", window["id"])

    def field(name):
        return int(re.search(rf"{name}:\s+(-?\d+)", info)[1])
    extents = run("xprop", "-id", window["id"], "_NET_FRAME_EXTENTS")
    left, right, top, bottom = (int(v) for v in re.findall(r"\d+", extents.split("=")[1]))
    return (field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
            field("Width") + left + right, field("Height") + top + bottom)


def check_on_screen(game, what):
    frame = device_frame(game.main())
    x, y, w, h = frame
    check(x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1],
          f"{what}: the window's frame at {frame} is not wholly on the {SCREEN} screen")
    return frame


def wait_for_board(game, level):
    game.board = Board(level["size"])
    width, height = client_size(level)
    wait_for(f"a client area of {width}x{height}",
             lambda: (m := game.main()) and tuple(game.client(m)["rect"][2:]) == (width, height)
             and not m["blocked"])
    wait_for("every cell covered",
             lambda: all(v.kind == "covered" for v in game.cells().values()))


def check_sides(game):
    """Across the middle of each row's vertical sides, every black run is a side: the row's cells'
    left sides and its last cell's right side, each as wide as the one-pixel pen at the ratio."""
    ratio, board = game.ratio, game.board
    width = max(1, round(ratio))
    picture = DevicePicture(game.client()["rect"], ratio).device
    for row in range(2 * board.n - 1):
        upper = int(int(CELL_SIZE * (1.5 * row + 0.5)) + board.origin_y)
        lower = int(int(CELL_SIZE * (1.5 * row + 1.5)) + board.origin_y)
        y = (device(ratio, upper) + device(ratio, lower)) // 2
        runs, run_length = [], 0
        for x in range(picture.width + 1):
            if x < picture.width and picture.pixel(x, y) == (0, 0, 0):
                run_length += 1
            elif run_length:
                runs.append(run_length)
                run_length = 0
        check(len(runs) == board.row_length(row) + 1 and all(r == width for r in runs),
              f"at a ratio of {ratio}, row {row} at device y {y} has sides {runs}")


def save_screenshot(game, frame):
    x, y, w, h = frame
    path = os.path.join(game.out, f"screenshot-qt-{game.ratio:g}x.png")
    run("import", "-silent", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
    log(f"screenshot {path}")


def largest_custom_board(game):
    """"100" and "5000" give the largest board whose window, with the frame and the menu bar that
    the desktop really draws, fits on the screen at the ratio: wholly on it, its Start button too,
    and its last cell opens where the pointer presses it."""
    main = game.main()
    frame, client = device_frame(main), game.client(main)["rect"]
    extra = (frame[2] - device(game.ratio, client[2]), frame[3] - device(game.ratio, client[3]))

    def fits(n):
        width, height = client_size({"window": classic_window(n)})
        return (device(game.ratio, width) + extra[0] <= SCREEN[0]
                and device(game.ratio, height) + extra[1] <= SCREEN[1])
    n = max(n for n in range(2, 101) if fits(n))
    log(f"custom dialog: 100 and 5000, side {n} expected")
    game.choose(GAME_MENU, LEVEL_ITEMS["custom"])
    wait_for("the custom-size dialog", lambda: game.window(DIALOG_CAPTION))
    replace_text(game, 0, "100")
    replace_text(game, 1, "5000")
    confirm_dialog(game)
    wait_for_board(game, {"size": n, "window": classic_window(n)})
    check_on_screen(game, f"side {n}")
    bx, by, bw, bh = (device(game.ratio, v) for v in game.start_button()["rect"])
    check(bx + bw <= SCREEN[0] and by + bh <= SCREEN[1], "the Start button is off the screen")
    cell = (n - 1, 2 * n - 2)
    game.click_cell(cell)
    wait_for(f"an open of {cell}, the last cell", lambda: game.cells()[cell].kind != "covered")


def play_at(exe, probe, out, ratio):
    log(f"at a device pixel ratio of {ratio}")
    game = ScaledGame(exe, probe, out, ratio)
    try:
        wait_for("the main window", game.main)
        wait_for_board(game, MEDIUM)
        frame = check_on_screen(game, "Medium")
        check_sides(game)
        first_open(game)
        if ratio in SCREENSHOT_RATIOS:
            save_screenshot(game, frame)
        largest_custom_board(game)
        exit_from_menu(game)
    finally:
        game.end()


def main():
    exe, probe, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    try:
        for ratio in RATIOS:
            play_at(exe, probe, out, ratio)
    except Exception as error:
        log(f"FAILED: {error}")
        if not isinstance(error, Failure):
            traceback.print_exc()
        try:
            run("import", "-silent", "-window", "root", os.path.join(out, "failure.png"))
            log(f"screen saved as {os.path.join(out, 'failure.png')}")
        except Exception:
            pass
        return 1
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
