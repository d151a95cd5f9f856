#!/usr/bin/env python3
"""Plays the native Linux program with the mouse and the keyboard, on an X display: the end-to-end
scenario of every platform (tests/e2e_common/scenario.py) through the driver below.

Runs inside scripts/with-display.sh (Xvfb and a window manager of its own). The driver reads the
board from the screen and the windows from the probe that it loads into the program
(qt_probe.cpp: captions, control texts, menus, window rectangles); the menus are clicked, or
chosen from the keyboard where the scenario says so. Its own checks: the window's icon, for the
window manager too, and that it can be minimised; the X window holding the menu bar and right
below it the client area; the dialog's frame with a close box alone, standing where it is
designed to; under openbox, every message box wide enough for openbox to show its whole caption;
the largest board worked out from the frame that the desktop draws. Every wait has a deadline; the
test ends the game it started, by its PID, whatever happens.

Usage: play_test.py <sotomin> <libqt_probe.so> <output directory>
"""

import os
import re
import subprocess
import sys
from xml.etree import ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (DEADLINE_SECONDS, check, client_size,  # noqa: E402
                          largest_level, log, run, wait_for)
from driver import Control, Window, without_mnemonic  # noqa: E402
from probe_client import Probe, client_area, moved, widgets  # noqa: E402
from scenario import (GAME_MENU, MAIN_CAPTION, centre, dialog_keeps_the_keyboard,  # noqa: E402
                      play, run_game)
from x_display import XDisplayDriver, placement  # noqa: E402

# Where the dialog's frame stands, as designed.
DIALOG_PLACE = (391, 249)
# QMessageBox's icons.
BOX_ICONS = {0: "none", 1: "information", 2: "warning", 3: "error", 4: "question"}
# The title font openbox falls back to when its configuration names none.
OPENBOX_TITLE_FONT = {"family": "sans", "points": 8.0, "bold": True}
OPENBOX_NAMESPACE = {"ob": "http://openbox.org/3.4/rc"}
# The windows of Qt's own that are not the program's: menus and the hint.
POPUPS = ("QMenu", "QTipLabel")


def openbox_title_font():
    """The font openbox writes an active window's caption in: the ActiveWindow font of the first
    rc.xml it finds, the user's before the system's."""
    config_home = os.environ.get("XDG_CONFIG_HOME") or os.path.expanduser("~/.config")
    config_dirs = (os.environ.get("XDG_CONFIG_DIRS") or "/etc/xdg").split(":")
    font = dict(OPENBOX_TITLE_FONT)
    for folder in [config_home, *config_dirs]:
        path = os.path.join(folder, "openbox", "rc.xml")
        if not os.path.exists(path):
            continue
        configured = ElementTree.parse(path).find("ob:theme/ob:font[@place='ActiveWindow']",
                                                  OPENBOX_NAMESPACE)
        if configured is not None:
            font["family"] = configured.findtext("ob:name", font["family"], OPENBOX_NAMESPACE)
            font["points"] = float(configured.findtext("ob:size", font["points"],
                                                       OPENBOX_NAMESPACE))
            font["bold"] = configured.findtext("ob:weight", "bold", OPENBOX_NAMESPACE) == "bold"
        break
    return font


def font_resolution():
    """The dots per inch at which X clients such as openbox size their fonts: the Xft.dpi
    resource, else the screen's own resolution."""
    resources = run("xprop", "-root", "RESOURCE_MANAGER")
    if match := re.search(r"Xft\.dpi:\s*([0-9.]+)", resources):
        return float(match[1])
    return float(re.search(r"resolution:\s*\d+x(\d+) dots per inch", run("xdpyinfo"))[1])


def allowed_actions(window):
    """What the window manager lets the player do with the window, as it tells the clients."""
    return wait_for("the window manager's allowed actions",
                    lambda: (a := run("xprop", "-id", window.id, "_NET_WM_ALLOWED_ACTIONS"))
                    and "=" in a and a)


def control_of(widget):
    kind = {"QPushButton": "button", "QLineEdit": "edit"}.get(widget["class"])
    if widget["class"] == "QLabel":
        kind = "panel" if widget.get("frame_shape") else "label"
    if kind is None:
        return None
    text = without_mnemonic(widget["text"]) if kind == "button" else widget["text"]
    return Control(kind, text, tuple(widget["rect"]), focused=widget["focus"],
                   selected=widget.get("selected", ""))


def window_of(record):
    box = record["class"] == "QMessageBox"
    controls = [c for w in widgets(record) if (c := control_of(w)) is not None]
    return Window(id=record["id"], kind="box" if box else "form", caption=record["title"],
                  visible=record["visible"],
                  client=tuple(record["rect"] if box else client_area(record)["rect"]),
                  frame=tuple(record["frame"]), takes_input=not record["blocked"],
                  active=record["active"], controls=controls, message=record.get("message", ""),
                  icon=BOX_ICONS.get(record.get("icon")), native=record)


class QtDriver(XDisplayDriver):
    """The Linux program, seen through the probe loaded into it."""

    def __init__(self, exe, probe, out):
        super().__init__(out)
        self.probe = Probe(os.path.join(out, "probe.socket"))
        environment = dict(os.environ, LD_PRELOAD=probe, SOTOMIN_PROBE_SOCKET=self.probe.path)
        self.errors = open(os.path.join(out, "sotomin.log"), "w")
        self.process = subprocess.Popen([exe], env=environment, stdin=subprocess.DEVNULL,
                                        stdout=self.errors, stderr=subprocess.STDOUT)
        self.title_font = None
        self.placements = {}

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=DEADLINE_SECONDS)
        self.errors.close()

    def wait_for_exit(self):
        return self.process.wait(timeout=DEADLINE_SECONDS)

    def records(self):
        check(self.process.poll() is None, f"the program ended with {self.process.returncode}")
        return [r if r["class"] in POPUPS else self.placed(r) for r in self.probe.windows()]

    def windows(self):
        return [window_of(r) for r in self.records() if r["class"] not in POPUPS]

    def placed(self, record):
        """The record of a shown window where the X server has it, in the frame that the window
        manager reports: Qt's own reading of both may go astray under a manager that nests its
        frame's windows (icewm), by the nesting. Read again when the window moves."""
        if not record["visible"]:
            return record
        key = (record["id"], tuple(record["rect"]))
        if key not in self.placements:
            place, frame = placement(record["id"])
            if frame is None:
                return record
            self.placements[key] = (place[0] - record["rect"][0], place[1] - record["rect"][1]), frame
        offset, frame = self.placements[key]
        moved(record, offset)
        record["frame"] = list(frame)
        return record

    def popup(self, class_name):
        return next((w for w in self.records() if w["class"] == class_name and w["visible"]),
                    None)

    def hint(self):
        shown = self.popup("QTipLabel")
        return shown and shown["text"]

    def menu_bar(self):
        main = next(r for r in self.records() if r["title"].startswith(MAIN_CAPTION))
        return next(w for w in widgets(main) if w["class"] == "QMenuBar")

    def open_menu(self, menu):
        """Opens the menu of the main window's menu bar with a click."""
        self.click(centre(next(a for a in self.menu_bar()["actions"]
                               if a["text"] == menu)["rect"]))
        return wait_for(f"the menu {menu}", lambda: self.popup("QMenu"))

    def wait_for_menus_closed(self):
        wait_for("the menu to close", lambda: self.popup("QMenu") is None)

    def level_marks(self):
        menu = self.open_menu(GAME_MENU)
        marked = [a["text"] for a in menu["actions"] if a["checked"]]
        # The first Escape closes the menu and leaves its name selected on the bar, as on
        # Windows; the second leaves the bar, which Alt would otherwise leave.
        self.keys("Escape")
        self.wait_for_menus_closed()
        self.keys("Escape")
        return marked

    def largest_level(self, main):
        extra = (main.frame[2] - main.client[2], main.frame[3] - main.client[3])
        area = self.screen_area()

        def fits(window):
            width, height = client_size({"window": window})
            return width + extra[0] <= area[2] and height + extra[1] <= area[3]
        return largest_level(fits)

    def paste(self, text):
        check(self.probe.put_on_clipboard(text), "the probe could not fill the clipboard")
        self.keys("ctrl+v")

    def menu_keys(self, menus, menu, item):
        """F10 opens the first menu at its first item, as on Linux desktops; Right goes to the next
        menu, at its first item too."""
        return ["F10", *(["Right"] * list(menus).index(menu)),
                *(["Down"] * menus[menu].index(item)), "Return"]

    def choose(self, menu, item, ends_program=False):
        self.open_menu(menu)

        def item_shown():
            shown = self.popup("QMenu")
            return shown and next((a for a in shown["actions"] if a["text"] == item), None)
        self.click(centre(wait_for(f"the menu {menu} with {item}", item_shown)["rect"]))
        if not ends_program:
            self.wait_for_menus_closed()

    def save_screenshot(self, main):
        """The menu bar and the client area, as the window shows them."""
        return self.save_rect(main.native["rect"], "screenshot-qt.png")

    def check_started(self, main):
        check(main.native["has_icon"], "the main window has no icon")
        icon = run("xprop", "-id", main.id, "_NET_WM_ICON")
        check("Icon (32 x 32)" in icon, "the window manager is not given the 32 x 32 icon")
        check("_NET_WM_ACTION_MINIMIZE" in allowed_actions(main),
              "the main window cannot be minimised")

    def check_board_window(self, main, level):
        bar = next(w for w in widgets(main.native) if w["class"] == "QMenuBar")["rect"]
        client = main.client
        check(bar[1] + bar[3] == client[1] and bar[0] == client[0],
              f"the client area {client} is not right below the menu bar {bar}")
        # The X window holds the menu bar and the client area; the window manager's frame is
        # outside.
        geometry = run("xwininfo", "-id", main.id)
        width, height = client[2:]
        check(f"Width: {width}\n" in geometry and f"Height: {height + bar[3]}\n" in geometry,
              f"the X window does not hold a {width}x{height} client area:\n{geometry}")

    def check_dialog_opened(self, dialog):
        actions = allowed_actions(dialog)
        check("MINIMIZE" not in actions and "MAXIMIZE" not in actions,
              f"the dialog's frame has more than a close box: {actions}")
        check(dialog.frame[:2] == DIALOG_PLACE,
              f"the dialog's frame stands at {dialog.frame[:2]}, not {DIALOG_PLACE}")

    def check_box(self, box):
        """The box has a close box alone, as the dialog has, and is at least as wide as its caption
        in the window manager's title font and three title-bar buttons, each given twice the
        title bar's height, as the program works it out from its own title font: room for
        openbox to show the whole caption beside its icon and buttons."""
        actions = allowed_actions(box)
        check("MINIMIZE" not in actions and "MAXIMIZE" not in actions,
              f"the '{box.caption}' box's frame has more than a close box: {actions}")
        if os.environ.get("SOTOMIN_WINDOW_MANAGER", "openbox") != "openbox":
            return  # the title font below is openbox's
        x, y = box.client[:2]
        frame_x, frame_y, frame_width = box.frame[:3]
        title_bar = (y - frame_y) - (x - frame_x)
        if self.title_font is None:
            font = openbox_title_font()
            self.title_font = dict(font, pixels=font["points"] * font_resolution() / 72)
            log(f"the window manager's title font: {self.title_font}")
        font = self.title_font
        advance = self.probe.advance(box.caption, font["family"], font["pixels"], font["bold"])
        check(frame_width >= advance + 3 * 2 * title_bar,
              f"the '{box.caption}' box is {frame_width} wide, narrower than its caption's "
              f"{advance} and three buttons under a title bar of {title_bar}")


def play_with_the_dialog(game):
    play(game, extra_steps=[dialog_keeps_the_keyboard])


def main():
    exe, probe, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    return 0 if run_game("play", QtDriver(exe, probe, out), play_with_the_dialog) else 1


if __name__ == "__main__":
    sys.exit(main())
