#!/usr/bin/env python3
"""Plays the native Linux program on Qt's Wayland platform, in a headless sway session
(scripts/with-sway.sh): the end-to-end scenario of every platform (tests/e2e_common/scenario.py)
through the driver below, at the output scale the session has.

The driver reads the windows from the probe loaded into the program (qt_probe.cpp), whose
rectangles a Wayland client has only relative to its own windows, and places them on the screen
by the rectangles that sway gives for its windows; the pointer is sway's (swaymsg seat seat0
cursor), the keyboard wtype's, the pictures grim's. The area the windows must stay in is the
output less sway's panel. Its own checks: after every new game the window wholly in that area,
its surface holding the menu bar and the client area; the dialog and the boxes wholly in it too.

Played, by the scale:
  1   the whole scenario with a 60-pixel panel along the top, the menus chosen from the keyboard
      with Alt alone; a click on the main window under the custom-size dialog, which keeps the
      dialog in front with the keyboard.
  2   the start, a first open, the levels from the menu and the keyboard, the dialog, the largest
      board and Exit.
  1.5 the start, the covered Medium board's colours counted in the window's own drawing, which
      Qt 6.4 makes at a ratio of 2 (it has no fractional scales on Wayland), and on the screen,
      where sway shrinks it to the output's 1.5; the window saved as
      <output>/screenshot-wayland-1.5x.png.

Usage: wayland_test.py <sotomin> <libqt_probe.so> <output directory> <scale>
"""

import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (Failure, Picture, check, log, picture_file, run,  # noqa: E402
                          wait_for)
from play_test import POPUPS, QtDriver, play_with_the_dialog  # noqa: E402
from probe_client import moved, widgets  # noqa: E402
from scale_test import device  # noqa: E402
from scenario import (MAIN_CAPTION, change_level, custom_dialog, exit_from_menu,  # noqa: E402
                      first_open, largest_custom_board, run_game, start, type_over_the_size)

BUTTONS = {"left": "button1", "right": "button3"}
# Where the pointer waits while the screen is captured, which draws it: the output's lower left
# corner, on no window.
POINTER_AWAY = (0, 1199)


def sway(*arguments):
    return run("swaymsg", *arguments)


def views():
    """sway's windows by their titles: the node of each, its content and frame on the screen."""
    found = {}

    def walk(node):
        if node.get("pid"):
            rect, inner, title = node["rect"], node["window_rect"], node["deco_rect"]["height"]
            found[node["name"]] = {
                "id": node["id"], "focused": node["focused"],
                "origin": (rect["x"] + inner["x"], rect["y"] + inner["y"]),
                "surface": (inner["width"], inner["height"]),
                "frame": (rect["x"], rect["y"] - title, rect["width"], rect["height"] + title)}
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(json.loads(sway("-t", "get_tree")))
    return found


def usable_area():
    """The rectangle of the focused output that its panels leave to the windows."""
    workspace = next(w for w in json.loads(sway("-t", "get_workspaces")) if w["focused"])
    rect = workspace["rect"]
    return rect["x"], rect["y"], rect["width"], rect["height"]


def inside(rect, area):
    x, y, w, h = rect
    left, top, width, height = area
    return x >= left and y >= top and x + w <= left + width and y + h <= top + height


class ScaledPicture:
    """A capture in device pixels read in client pixels: a client pixel is the device pixel at its
    top-left corner."""

    def __init__(self, picture, ratio):
        self.device, self.ratio = picture, ratio
        self.width = math.floor(picture.width / ratio + 0.5)
        self.height = math.floor(picture.height / ratio + 0.5)

    def pixel(self, x, y):
        return self.device.pixel(device(self.ratio, x), device(self.ratio, y))


class WaylandDriver(QtDriver):
    """The Linux program on Wayland, seen through the probe and sway."""

    def __init__(self, exe, probe, out, scale):
        self.scale = scale
        super().__init__(exe, probe, out)

    # What it shows.
    def records(self):
        records = super().records()
        shown = views()
        main = next((v for t, v in shown.items() if t.startswith(MAIN_CAPTION)), None)
        for record in records:
            view = shown.get(record["title"]) if record["title"] else None
            if view is not None:
                moved(record, view["origin"])
                record["frame"] = list(view["frame"])
                record["view"] = view
            elif record["class"] in POPUPS and main is not None:
                # A menu or a hint is placed by the compositor against the main window.
                moved(record, main["origin"])
        return records

    def placed(self, record):
        return record  # records() places it by sway's rectangles

    def capture(self, rect):
        """The rectangle of the screen, in client pixels, with the pointer out of the way."""
        sway("seat", "seat0", "cursor", "set", *map(str, POINTER_AWAY))
        x, y, w, h = rect
        data = subprocess.run(["grim", "-t", "ppm", "-g", f"{x},{y} {w}x{h}", "-"], check=True,
                              capture_output=True, timeout=30).stdout
        fields = data.split(maxsplit=4)
        return ScaledPicture(Picture(int(fields[1]), int(fields[2]), fields[4]), self.scale)

    def picture(self, main):
        return self.capture(main.client)

    def screen_area(self):
        return usable_area()

    # The player's hands.
    def move(self, point):
        sway("seat", "seat0", "cursor", "set", *map(str, point))

    def press(self, point, button):
        self.move(point)
        sway("seat", "seat0", "cursor", "press", BUTTONS[button])

    def release(self, point, button):
        self.move(point)
        sway("seat", "seat0", "cursor", "release", BUTTONS[button])

    def click(self, point, button="left"):
        self.press(point, button)
        sway("seat", "seat0", "cursor", "release", BUTTONS[button])

    def keys(self, *keys):
        for key in keys:
            *modifiers, name = key.split("+")
            if name in ("Alt_L", "Alt_R") and not modifiers:
                # As a keyboard has it: the key, then the modifier that it sets.
                run("wtype", "-P", name, "-M", "alt", "-p", name, "-m", "alt")
                continue
            command = ["wtype"]
            for modifier in modifiers:
                command += ["-M", modifier]
            command += ["-k", name]
            for modifier in reversed(modifiers):
                command += ["-m", modifier]
            run(*command)

    def type(self, text):
        run("wtype", "-d", "20", "--", text)

    def menu_keys(self, menus, menu, item):
        """Alt alone selects the first menu, Right the next one, Down opens it at its first item
        and goes on down, Enter chooses."""
        return ["Alt_L", *(["Right"] * list(menus).index(menu)), "Down",
                *(["Down"] * menus[menu].index(item)), "Return"]

    def close_by_frame(self, window):
        """sway's kill, which asks the window to close as its frame's close box does."""
        sway(f"[con_id={window.native['view']['id']}]", "kill")

    def save_rect(self, rect, name):
        path = os.path.join(self.out, name)
        sway("seat", "seat0", "cursor", "set", *map(str, POINTER_AWAY))
        x, y, w, h = rect
        run("grim", "-g", f"{x},{y} {w}x{h}", path)
        return path

    def save_failure(self, name):
        path = os.path.join(self.out, name)
        run("grim", path)
        return path

    def save_screenshot(self, main):
        return self.save_rect(main.native["rect"], f"screenshot-wayland-{self.scale:g}x.png")

    # Its own checks.
    def check_started(self, main):
        check(main.native["has_icon"], "the main window has no icon")

    def check_board_window(self, main, level):
        """The surface holds the menu bar and, right below it, the client area, and the window
        with its frame lies wholly in the area that the panel leaves. The compositor may take a
        moment to place a window shown anew."""
        bar = next(w for w in widgets(main.native) if w["class"] == "QMenuBar")["rect"]
        width, height = main.client[2:]
        expected = (width, height + bar[3])
        seen = []

        def placed():
            now = next(w for w in self.windows() if w.caption.startswith(MAIN_CAPTION))
            view = now.native["view"]
            surface = (*view["origin"], *view["surface"])
            seen[:] = [surface, now.frame]
            return tuple(view["surface"]) == expected and inside(now.frame, usable_area())
        try:
            wait_for(f"the {width}x{height} window placed in the free area", placed)
        except Failure:
            raise Failure(f"the window's surface at {seen[0]}, with a frame at {seen[1]}, is not "
                          f"a surface of {expected} wholly in the area {usable_area()}") from None

    def check_dialog_opened(self, dialog):
        check(inside(dialog.frame, usable_area()),
              f"the dialog at {dialog.frame} is not wholly in the area {usable_area()}")

    def check_box(self, box):
        check(inside(box.frame, usable_area()),
              f"the '{box.caption}' box at {box.frame} is not wholly in the area {usable_area()}")


def play_at_two(game):
    start(game)
    first_open(game)
    change_level(game)
    custom_dialog(game)
    type_over_the_size(game)
    largest_custom_board(game)
    log(f"screenshot {game.driver.save_screenshot(game.main())}")
    exit_from_menu(game)


def board_colours(picture, rect):
    """The colours of the rectangle of a picture: a covered board drawn sharp has four, the
    cells' fill, their black sides, the grey of their upper right edges and the window's own."""
    x0, y0, w, h = rect
    return {picture.pixel(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)}


def sharpness(game):
    """The Medium board at start, every cell covered: its colours as the window draws it, at the
    ratio that Qt gives it, and as the screen shows it once the compositor has scaled it to the
    output's. The window's drawing is sharp; the screen's count is the compositor's."""
    start(game)
    main = game.main()
    log(f"screenshot {game.driver.save_screenshot(main)}")
    ratio = float(main.native["ratio"])
    drawn = os.path.join(game.driver.out, f"drawn-wayland-{game.driver.scale:g}x.png")
    check(game.driver.probe.render(main.native, drawn), "the probe could not render the window")
    left, top = main.client[0] - main.native["rect"][0], main.client[1] - main.native["rect"][1]
    board = (left + 100, top + 60, 300, 300)
    own = board_colours(ScaledPicture(picture_file(drawn), ratio), board)
    shown = game.driver.capture(tuple(main.client))
    on_screen = board_colours(shown, (100, 60, 300, 300))
    log(f"at a scale of {game.driver.scale:g}: the covered board is drawn at a ratio of {ratio:g} "
        f"in {len(own)} colours, and shows in {len(on_screen)} on the screen")
    check(len(own) <= 4, f"the window draws its covered board in {len(own)} colours")
    exit_from_menu(game)


def main():
    exe, probe, out, scale = sys.argv[1:5]
    scale = float(scale)
    os.makedirs(out, exist_ok=True)
    game = {1: play_with_the_dialog, 2: play_at_two, 1.5: sharpness}[scale]
    passed = run_game(f"wayland at {scale:g}", WaylandDriver(exe, probe, out, scale), game)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
