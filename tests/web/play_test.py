#!/usr/bin/env python3
"""Plays the game in a real browser with the mouse and the keyboard: the end-to-end scenario of
every platform (tests/e2e_common/scenario.py) through the driver below, which has page_driver.mjs
drive the browser engine of the test (SOTOMIN_BROWSER: Chromium, Firefox or WebKit), and talks
to it in JSON lines. The board is read from the canvas's pixels, the windows from the page.

The driver's own checks: the page's title and icon, the menus and their separator, no browser
context menu over the board, the classic outer size of the main window, which the page draws
itself, at every new board, the menu showing Custom checked while the dialog is up; and once Exit
has ended the program, the page saying so with no window left, and its link starting the game
again. Every wait has a deadline; the test ends the driver it started, by its PID, whatever
happens, and the driver its browser and server.

Usage: play_test.py <node> <site folder> <output directory>
"""

import base64
import json
import os
import select
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (DEADLINE_SECONDS, MEDIUM, Picture, check, largest_level,  # noqa: E402
                          log, wait_for)
from driver import Control, Driver, Window  # noqa: E402
from scenario import (LEVEL_ITEMS, centre, check_board_fresh, play, run_game)  # noqa: E402

DRIVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_driver.mjs")
# Starting the browser and loading the page may take this long.
READY_SECONDS = 60
ENDED_TEXT = "Программа завершена."


def window_of(record):
    controls = [Control(c["kind"], c["text"], tuple(c["rect"]), c["focused"], c["selected"])
                for c in record.pop("controls")]
    return Window(**dict(record, client=tuple(record["client"]), frame=tuple(record["frame"]),
                         controls=controls))


class PageDriver(Driver):
    """The web page, through page_driver.mjs; on a phone's touch screen, played with a finger."""

    def __init__(self, node, site, out, phone=False):
        self.out = out
        self.process = subprocess.Popen([node, DRIVER, site, *(["--phone"] if phone else [])],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        check(self.answer(READY_SECONDS) == "ready", "the page driver did not start")

    def answer(self, deadline=DEADLINE_SECONDS):
        ready, _, _ = select.select([self.process.stdout], [], [], deadline)
        check(ready, "the page driver did not answer")
        line = self.process.stdout.readline()
        check(line, f"the page driver ended with {self.process.poll()}")
        reply = json.loads(line)
        check("error" not in reply, f"the page driver failed: {reply.get('error')}")
        return reply["value"]

    def ask(self, request, **arguments):
        self.process.stdin.write(json.dumps({"do": request, **arguments}) + "\n")
        self.process.stdin.flush()
        return self.answer()

    def end(self):
        """Ends the driver, which ends its browser and its server: its input closed, then by
        its PID if it does not go."""
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=DEADLINE_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.terminate()
                self.process.wait(timeout=DEADLINE_SECONDS)

    def page(self):
        return self.ask("page")

    def wait_for_exit(self):
        ended = wait_for("the page saying the game has ended", lambda: self.page()["ended"])
        return 0 if ended.startswith(ENDED_TEXT) else 1

    def windows(self):
        return [window_of(record) for record in self.ask("windows")]

    def picture(self, main):
        shown = self.ask("pixels")
        return Picture(shown["width"], shown["height"], base64.b64decode(shown["rgb"]))

    def hint(self):
        return self.ask("hint")

    def level_marks(self):
        return self.ask("marks")

    def screen_area(self):
        return tuple(self.page()["area"])

    def largest_level(self, main):
        """The largest board whose window fits in the page's visible area."""
        width, height = self.screen_area()[2:]
        return largest_level(lambda window: window[0] <= width and window[1] <= height)

    def move(self, point):
        self.ask("move", x=point[0], y=point[1])

    def press(self, point, button):
        self.ask("press", x=point[0], y=point[1], button=button)

    def release(self, point, button):
        self.ask("release", x=point[0], y=point[1], button=button)

    def click(self, point, button="left"):
        self.ask("click", x=point[0], y=point[1], button=button)

    def keys(self, *keys):
        self.ask("keys", keys=keys)

    def type(self, text):
        self.ask("type", text=text)

    def paste(self, text):
        # The page cannot reach the system's clipboard: the text goes in as a paste of plain
        # text puts it, over the selection, in one input.
        check(self.ask("insert", text=text), "the page did not take the text")

    def choose(self, menu, item, ends_program=False):
        self.ask("choose", menu=menu, item=item)

    def close_by_frame(self, window):
        self.click(centre(window.native["closeBox"]))

    def save_failure(self, name):
        path = os.path.join(self.out, name)
        self.ask("screenshot", path=path)
        return path

    def save_screenshot(self, main):
        top = main.native["menuBar"][1]
        left, y, width, height = main.client
        path = os.path.join(self.out, "screenshot-web.png")
        self.ask("screenshot", path=path,
                 clip={"x": left, "y": top, "width": width, "height": y + height - top})
        return path

    def check_started(self, main):
        facts = self.page()
        check(facts["title"] == "Сотомин",
              f"the page's title is {facts['title']!r}, not the application's title")
        check(facts["icon"], "the page has not the game's icon")
        check(facts["menus"] == ["Игра", "Инфо"], f"the menus read {facts['menus']}")
        check(facts["separators"] == 1, f"the menus hold {facts['separators']} separators")
        # On the board, whose middle the client area's is: before the first open the right
        # button flags nothing, and its release there leaves no button held for the game.
        x, y = centre(main.client)
        seen = self.ask("contextMenu", x=x, y=y)
        check(seen == [True], f"the browser's context menu opens over the board: {seen}")

    def check_board_window(self, main, level):
        check(tuple(main.frame[2:]) == level["window"],
              f"the main window measures {main.frame}, not {level['window']}")

    def check_dialog_opened(self, dialog):
        marks = self.level_marks()
        check(marks == [LEVEL_ITEMS["custom"]], f"the marked items are {marks} under the dialog")


def play_and_start_again(game):
    """The game, and once Exit has ended the program, the page saying so with no window left and
    its link starting the game again."""
    play(game)
    facts = game.driver.page()
    check(facts["ended"].startswith(ENDED_TEXT), f"the page says {facts['ended']!r}")
    check(facts["forms"] == 0, f"{facts['forms']} windows are left on the page")
    log("the page's link to start again")
    game.driver.ask("restart")
    check_board_fresh(game, MEDIUM)


def main():
    node, site, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    return 0 if run_game("play", PageDriver(node, site, out), play_and_start_again) else 1


if __name__ == "__main__":
    sys.exit(main())
