#!/usr/bin/env python3
"""Plays the real Windows executable under Wine with the mouse and the keyboard: the end-to-end
scenario of every platform (tests/e2e_common/scenario.py) through the driver below, then a game
that only the Windows program plays.

Runs inside scripts/with-wine.sh (a display, a window manager and a Wine prefix of its own). The
driver reads the board from the screen and the windows from the window probe (captions, control
texts, the focus, window rectangles, the tooltip); the menus are walked from the keyboard. Its own
checks: the classic outer size of the window at every new board and the X window inside it, the
dialog active for the window manager at every opening, the largest board known for the screen,
and no fault in Wine's output when the program ends. Every wait has a deadline; the test ends the
game it started, by its PID, whatever happens.

The second game: a chord whose walk meets a mine before a covered safe cell, and while its loss
box is up a WM_CLOSE posted to the main window alone, as the end of a session and tools that
close windows post one; the program ends with exit code 0 and no fault once the box is closed.

Wine's output of each game is kept as <output directory>/wine-<game>.log.

Usage: play_test.py <sotomin.exe> <window_probe.exe> <output directory>
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (CAPTION, DEADLINE_SECONDS, FRAME, Failure, check,  # noqa: E402
                          log, losing_chord, wait_for)
from driver import Control, Window, without_mnemonic  # noqa: E402
from scenario import (DIALOG_CAPTION, LOSS, MAIN_CAPTION, MENUS, chord,  # noqa: E402
                      first_open, flag, play, play_until, run_game, start)
from x_display import XDisplayDriver, active_window, x_window_size  # noqa: E402

# The first programs of a prefix just made start slowly: the first wait for the game's window,
# and each probe during it, may take this long.
FIRST_WINDOW_DEADLINE_SECONDS = 180
# "100" and "5000" on the 1600 x 1200 screen: the side is lowered to 30, the largest whose window,
# trunc(12 * 0.8660254 * 118 + 132) = 1358 by (3 * 30 + 1.5) * 12 + 68 = 1166, fits on it; the
# count is then cut to half the 2611 cells.
LARGEST = {"size": 30, "mines": 1305, "window": (1358, 1166)}
CONTROL_KINDS = {"button": "button", "sotominpanel": "panel", "static": "label", "edit": "edit"}
TOOLTIP_CLASS = "tooltips_class32"


class WineDriver(XDisplayDriver):
    """The Windows program under Wine, seen through the window probe."""

    first_window_seconds = FIRST_WINDOW_DEADLINE_SECONDS

    def __init__(self, exe, probe, out, name):
        super().__init__(out)
        self.probe_exe = probe
        self.wine_log = os.path.join(out, f"wine-{name}.log")
        with open(self.wine_log, "w") as wine_output:
            self.process = subprocess.Popen(["wine", exe], stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=wine_output)
        self.process_id = None
        self.probe_deadline = FIRST_WINDOW_DEADLINE_SECONDS

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=DEADLINE_SECONDS)

    def wait_for_exit(self):
        code = self.process.wait(timeout=DEADLINE_SECONDS)
        output = self.wine_output()
        check("Unhandled" not in output, f"the program ended with {code}; Wine wrote:\n{output}")
        return code

    def wine_output(self):
        with open(self.wine_log, encoding="utf-8", errors="replace") as wine_output:
            return wine_output.read()

    def probe(self, *arguments, text=None):
        """Runs the probe; its output, or None when it fails."""
        result = subprocess.run(["wine", self.probe_exe, *arguments], input=text,
                                capture_output=True, text=True, timeout=self.probe_deadline)
        if result.returncode != 0:
            log(f"note: the probe ended with {result.returncode}: {result.stderr.strip()!r}")
            return None
        return result.stdout

    def records(self):
        """The probe's records of the game's top-level windows; the game is the process that owns
        the main window."""
        for _ in range(3):
            output = self.probe()
            if output is not None:
                break
        else:
            raise Failure("the window probe fails")
        records = json.loads(output)
        if self.process_id is None:
            for w in records:
                if w["class"] == "SotominForm" and w["text"].startswith(MAIN_CAPTION):
                    self.process_id = w["process"]
                    self.probe_deadline = DEADLINE_SECONDS
        return [w for w in records if w["process"] == self.process_id]

    def windows(self):
        return [self.window_of(w) for w in self.records() if w["class"] != TOOLTIP_CLASS]

    @staticmethod
    def window_of(record):
        left, top = record["client"][:2]
        controls = []
        for child in record["children"]:
            kind = CONTROL_KINDS.get(child["class"].lower())
            if kind is None:
                continue
            x, y, w, h = child["rect"]
            start, end = child.get("selection", (0, 0))
            text = without_mnemonic(child["text"]) if kind == "button" else child["text"]
            controls.append(Control(kind, text, (left + x, top + y, w, h),
                                    focused=child["handle"] == record["focus"],
                                    selected=child["text"][start:end]))
        box = record["class"] == "#32770"
        # A box's text stands in its static controls, beside the icon's empty one.
        message = "\n".join(c.text for c in controls if c.kind == "label" and c.text)
        return Window(id=str(record["handle"]), kind="box" if box else "form",
                      caption=record["text"], visible=record["visible"],
                      client=tuple(record["client"]), frame=tuple(record["rect"]),
                      takes_input=record["enabled"], active=record["foreground"],
                      controls=controls, message=message if box else "", native=record)

    def hint(self):
        return next((w["text"] for w in self.records()
                     if w["class"] == TOOLTIP_CLASS and w["visible"]), None)

    def level_marks(self):
        # A menu's items live in the program's own memory under Wine: the probe cannot read them.
        return None

    def largest_level(self, main):
        return LARGEST

    def paste(self, text):
        check(self.probe("clipboard", text=text) is not None,
              "the probe could not fill the clipboard")
        self.keys("ctrl+v")

    def choose(self, menu, item, ends_program=False):
        """The menu from the keyboard."""
        self.focus_on(MAIN_CAPTION)
        self.keys(*self.menu_keys(MENUS, menu, item))

    def save_screenshot(self, main):
        """The menu bar and the client area, as the window shows them."""
        x, y, w, h = main.frame
        return self.save_rect((x + FRAME, y + CAPTION + FRAME, w - 2 * FRAME,
                               h - CAPTION - 2 * FRAME), "screenshot-medium.png")

    def x_window(self, window):
        """The X window that Wine gives the window, as a number; None before it has one."""
        return (window and window.native["x_window"]) or None

    def check_board_window(self, main, level):
        w, h = level["window"]
        check(tuple(main.frame[2:]) == (w, h),
              f"the main window measures {main.frame}, not {w}x{h}")
        x_window = wait_for("the main window on the X display",
                            lambda: self.x_window(self.window(MAIN_CAPTION)))
        # The X window holds the menu bar and the client area.
        size = x_window_size(x_window)
        check(size == (w - 2 * FRAME, h - 2 * FRAME - CAPTION),
              f"the X window measures {size}, which does not fit a {w}x{h} window")

    def active_for_window_manager(self, caption):
        """Whether the window manager's active window is the game's window of the caption, by
        the X window that Wine gives it and that xdotool finds by the caption."""
        window = self.window(caption)
        x_id = window and self.x_window(window)
        # No window of the caption: xdotool fails.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", caption],
                               capture_output=True, text=True, timeout=DEADLINE_SECONDS).stdout
        return x_id is not None and str(x_id) in found.split() and active_window() == x_id

    def check_dialog_opened(self, dialog):
        wait_for("the dialog active for the window manager",
                 lambda: self.active_for_window_manager(DIALOG_CAPTION))

    def post_close(self, window):
        """WM_CLOSE posted to the window from another process."""
        check(self.probe("close", window.id) is not None, "WM_CLOSE not posted")


def close_under_loss_box(game):
    """The main window closed from outside while a chord's loss box is up, the walk of the chord
    to go on to a covered safe cell after the box: the window and its board go, the walk ends
    with the box, and the program ends as closing its window ends it."""
    start(game)
    cell, mine, safe, flags = play_until(game, first_open(game), losing_chord)
    log(f"chord on {cell}: the mine {mine} comes before the safe {safe}")
    flag(game, flags)
    chord(game, cell, lambda: game.boxes(LOSS["caption"]))
    main = game.main()
    check(not main.takes_input, "the main window takes input under the loss box")
    seen = game.cells()[safe]
    if seen.kind.startswith("unknown"):
        log(f"note: {safe} lies under the loss box")
    else:
        check(seen.kind == "covered", f"the chord opened {safe} before the mine: {seen}")
    log("WM_CLOSE posted to the main window")
    game.driver.post_close(main)
    wait_for("the main window to go", lambda: game.window(MAIN_CAPTION, visible=False) is None)
    # The box is the thread's, not the window's: it stays until it is closed.
    game.driver.focus_on(LOSS["caption"])
    log("loss box: Enter")
    game.driver.keys("Return")
    code = game.driver.wait_for_exit()
    check(code == 0, f"the program ended with {code}")
    log(f"the program ended with {code}")


def main():
    exe, probe, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    games = [("play", play), ("close-under-loss-box", close_under_loss_box)]
    passed = [run_game(name, WineDriver(exe, probe, out, name), game) for name, game in games]
    return 0 if all(passed) else 1


if __name__ == "__main__":
    sys.exit(main())
