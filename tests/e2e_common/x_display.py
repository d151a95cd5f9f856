"""The player's hands and eyes on an X display (scripts/with-display.sh: Xvfb and a window
manager, openbox or icewm), which the drivers of the Windows program under Wine and of the Linux
program share: the mouse and the keyboard through xdotool, captures of the screen, and what the
window manager says."""

import os
import re

from board_screen import run, screen_picture
from driver import Driver

# The screen that scripts/with-display.sh gives Xvfb unless told another (--screen).
SCREEN = (1600, 1200)
BUTTONS = {"left": "1", "right": "3"}


class XDisplayDriver(Driver):
    """Input and captures as a player at the X display makes them; the pictures are saved in the
    output folder."""

    def __init__(self, out):
        self.out = out

    def move(self, point):
        run("xdotool", "mousemove", str(point[0]), str(point[1]))

    def press(self, point, button):
        run("xdotool", "mousemove", str(point[0]), str(point[1]), "mousedown", BUTTONS[button])

    def release(self, point, button):
        run("xdotool", "mousemove", str(point[0]), str(point[1]), "mouseup", BUTTONS[button])

    def click(self, point, button="left"):
        run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", BUTTONS[button])

    def keys(self, *keys):
        run("xdotool", "key", "--delay", "50", *keys)

    def type(self, text):
        run("xdotool", "type", "--delay", "50", text)

    def close_by_frame(self, window):
        """The window manager's close, which the frame's close box asks for: Alt+F4, which
        openbox and icewm bind to closing the active window."""
        self.focus_on(window.caption)
        self.keys("alt+F4")

    def screen_area(self):
        """The work area that the window manager reports: the screen less its task bar."""
        area = run("xprop", "-root", "_NET_WORKAREA")
        if "=" not in area:
            return (0, 0, *SCREEN)
        return tuple(int(v) for v in area.split("=")[1].split(",")[:4])

    def picture(self, main):
        return screen_picture(main.client)

    def save_rect(self, rect, name):
        """The rectangle of the screen, saved as a PNG in the output folder."""
        x, y, w, h = rect
        path = os.path.join(self.out, name)
        run("import", "-silent", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
        return path

    def save_failure(self, name):
        path = os.path.join(self.out, name)
        run("import", "-silent", "-window", "root", path)
        return path


def active_window():
    """The X window that the window manager has made active, as a number; None for none."""
    active = run("xprop", "-root", "_NET_ACTIVE_WINDOW").split()[-1]
    return int(active, 16) if active.startswith("0x") else None


def x_window_size(x_window):
    """The X window's width and height, as xwininfo gives them."""
    geometry = run("xwininfo", "-id", str(x_window))
    sizes = {}
    for line in geometry.splitlines():
        key, _, value = line.strip().partition(":")
        if key in ("Width", "Height"):
            sizes[key] = int(value)
    return sizes["Width"], sizes["Height"]


def placement(x_window):
    """Where the X server has the window, and the frame that the window manager reports around
    it (None before it has framed the window): (left, top), (left, top, width, height)."""
    info = run("xwininfo", "-id", str(x_window))

    def field(name):
        return int(re.search(rf"{name}:\s+(-?\d+)", info)[1])
    place = (field("Absolute upper-left X"), field("Absolute upper-left Y"))
    extents = run("xprop", "-id", str(x_window), "_NET_FRAME_EXTENTS")
    if "=" not in extents:
        return place, None
    left, right, top, bottom = (int(v) for v in re.findall(r"\d+", extents.split("=")[1]))
    return place, (place[0] - left, place[1] - top, field("Width") + left + right,
                   field("Height") + top + bottom)
