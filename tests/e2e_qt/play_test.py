#!/usr/bin/env python3
"""Plays the native Linux program with the mouse and the keyboard, on an X display.

Runs inside scripts/with-display.sh (Xvfb and a window manager of its own). The game's state is
read from the screen (the colours of the cells) and from the probe that the test loads into the
program (qt_probe.cpp: captions, control texts, menus, window rectangles). Every wait has a
deadline; the test ends the game it started, by its PID, whatever happens.

The game played: the Medium board at start (a client area of 520 x 402 below the menu bar, the panel
and its hint, the dialog's texts, the window's icon); the first open (a safe cell, blank cells
flooded); flags with the counter going down; a chord on a count cell; opening cells until a mine is
hit, the loss box closed with Enter and every mine shown; Start; Hard and then Easy from the menu,
the window growing and shrinking; the custom-size dialog twice, a larger and then the smallest
board, with the clamped values shown at its next opening; flags on the smallest board until the
counter is below zero; the two information boxes, which take the main window's input away and leave
the game as it was; a size typed over the one the dialog opens with, selected; the largest board
that fits on the screen with the desktop's frame, wholly on it; a size of 40,000 zeros and "12"
pasted into the dialog, read whole; a game with one mine won; Exit from the menu with exit code 0.
Every message box is wide enough for the window manager to show its whole caption, and the
dialog's frame has a close box alone.
The mines are laid from the clock, so every choice of a cell is made from what the board shows.

Usage: play_test.py <sotomin> <libqt_probe.so> <output directory>
"""

import os
import re
import subprocess
import sys
import traceback
from xml.etree import ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from board_screen import (CUSTOM, DEADLINE_SECONDS, EASY, HALF_WIDTH, HARD, MEDIUM,  # noqa: E402
                          SCREEN, SEVEN, SMALLEST, Board, Failure, Screen, all_known, check,
                          choose_chord, client_size, covered_cells, known_mines, log, read_cells,
                          run, wait_for)
from probe_client import Probe, client_area, find  # noqa: E402

MAIN_CAPTION = "Сотомин ("
LOSS_CAPTION = "Облом..."
LOSS_TEXT = "Кирдык"
WIN_CAPTION = "Поздравляем."
DIALOG_CAPTION = "Выбор"
# Where the dialog's frame stands, as designed.
DIALOG_PLACE = (391, 249)
START_CAPTION = "Поехали"
PANEL_HINT = "Number of mines"
GAME_MENU, INFO_MENU = "Игра", "Инфо"
LEVEL_ITEMS = {"easy": "Легкотня", "medium": "Потруднее", "hard": "Не отгадаете",
               "custom": "Вам решать..."}
EXIT_ITEM = "Выход"
ABOUT = {"item": "О программе", "caption": "О программе",
         "text": "Небольшая вариация на тему сапёра."}
ADVERT = {"item": "Дополнительно", "caption": "Реклама", "text": "Здесь могла бы быть ваша реклама."}
WIN_TEXT = "ПОБЕДА!"
# QMessageBox's icons.
ICON_INFORMATION, ICON_CRITICAL = 1, 3
# The smallest board with a single mine, which reading the counts always finds.
ONE_MINE = {"size": 2, "mines": 1, "window": SMALLEST["window"]}
# 40,000 zeros and "12": more characters than Qt's edits take by default (32,767).
LONG_SIZE = "0" * 40000 + "12"
# The title font openbox falls back to when its configuration names none.
OPENBOX_TITLE_FONT = {"family": "sans", "points": 8.0, "bold": True}
OPENBOX_NAMESPACE = {"ob": "http://openbox.org/3.4/rc"}


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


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
                    lambda: (a := run("xprop", "-id", window["id"], "_NET_WM_ALLOWED_ACTIONS"))
                    and "=" in a and a)


class Game:
    """The game under test: its process, its windows as the probe sees them, its board."""

    def __init__(self, exe, probe, out):
        self.out = out
        self.probe = Probe(os.path.join(out, "probe.socket"))
        environment = dict(os.environ, LD_PRELOAD=probe, SOTOMIN_PROBE_SOCKET=self.probe.path)
        self.errors = open(os.path.join(out, "sotomin.log"), "w")
        self.process = subprocess.Popen([exe], env=environment, stdin=subprocess.DEVNULL,
                                        stdout=self.errors, stderr=subprocess.STDOUT)
        self.board = Board(MEDIUM["size"])
        font = openbox_title_font()
        self.title_font = dict(font, pixels=font["points"] * font_resolution() / 72)
        log(f"the window manager's title font: {self.title_font}")

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=DEADLINE_SECONDS)
        self.errors.close()

    def windows(self):
        check(self.process.poll() is None, f"the program ended with {self.process.returncode}")
        return self.probe.windows()

    def window(self, caption, visible=True, windows=None):
        for w in windows if windows is not None else self.windows():
            if w["title"].startswith(caption) and (w["visible"] or not visible):
                return w
        return None

    def main(self):
        return self.window(MAIN_CAPTION)

    @staticmethod
    def find(window, class_name, **properties):
        return find(window, class_name, **properties)

    def client(self, window=None):
        return client_area(window or self.main())

    def menu_bar(self, window=None):
        return self.find(window or self.main(), "QMenuBar")[0]

    def panel_text(self):
        return self.find(self.main(), "QLabel", tooltip=PANEL_HINT)[0]["text"]

    def start_button(self, window=None):
        return self.find(window or self.main(), "QPushButton", text=START_CAPTION)[0]

    def dialog_edits(self):
        dialog = self.window(DIALOG_CAPTION, visible=False)
        return [e["text"] for e in self.find(dialog, "QLineEdit")]

    def boxes(self, caption=None):
        return [w for w in self.windows() if w["class"] == "QMessageBox" and w["visible"]
                and (caption is None or w["title"] == caption)]

    def screen(self):
        return Screen(self.client()["rect"])

    def cells(self, screen=None):
        return read_cells(screen or self.screen(), self.board)

    def click_at(self, point, button=1):
        """A click at the screen point; with no button, the pointer only moves there."""
        x, y = point
        click = ["click", str(button)] if button is not None else []
        run("xdotool", "mousemove", str(x), str(y), *click)

    def click_cell(self, cell, button=1):
        left, top = self.client()["rect"][:2]
        x, y = self.board.centre(cell)
        self.click_at((left + x, top + y), button)

    def chord(self, cell):
        """The right button held while the left one is pressed and released on the cell."""
        left, top = self.client()["rect"][:2]
        x, y = self.board.centre(cell)
        run("xdotool", "mousemove", str(left + x), str(top + y), "mousedown", "3", "mousedown", "1",
            "mouseup", "1", "mouseup", "3")

    def choose(self, menu, item, ends_program=False):
        """Opens the menu on the main window's menu bar with a click, and clicks the item."""
        bar = self.menu_bar()
        self.click_at(centre([a for a in bar["actions"] if a["text"] == menu][0]["rect"]))

        def opened():
            for w in self.windows():
                if w["class"] == "QMenu" and w["visible"]:
                    found = [a for a in w["actions"] if a["text"] == item]
                    if found:
                        return found[0]
            return None
        action = wait_for(f"the menu {menu} with {item}", opened)
        self.click_at(centre(action["rect"]))
        if ends_program:
            return
        wait_for("the menu to close",
                 lambda: not any(w["class"] == "QMenu" and w["visible"] for w in self.windows()))

    def focus_on(self, caption):
        """Waits until the window of the caption is the active one, which the keyboard goes to."""
        wait_for(f"'{caption}' active", lambda: (w := self.window(caption)) and w["active"])

    def keys(self, *keys):
        run("xdotool", "key", "--delay", "50", *keys)

    def save_screenshot(self, name):
        """The menu bar and the client area, as the window shows them."""
        x, y, w, h = self.main()["rect"]
        path = os.path.join(self.out, name)
        run("import", "-silent", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
        return path


def check_board_fresh(game, level):
    """A new board of the level: the client area's size, the panel and every cell covered."""
    game.board = Board(level["size"])
    width, height = client_size(level)

    def sized():
        main = game.main()
        return (main and tuple(game.client(main)["rect"][2:]) == (width, height)
                and not main["blocked"] and main)
    main = wait_for(f"a client area of {width}x{height}", sized)
    bar = game.menu_bar(main)["rect"]
    client = game.client(main)["rect"]
    check(bar[1] + bar[3] == client[1] and bar[0] == client[0],
          f"the client area {client} is not right below the menu bar {bar}")
    # The X window holds the menu bar and the client area; the window manager's frame is outside.
    geometry = run("xwininfo", "-id", main["id"])
    check(f"Width: {width}\n" in geometry and f"Height: {height + bar[3]}\n" in geometry,
          f"the X window does not hold a {width}x{height} client area:\n{geometry}")
    wait_for("every cell covered",
             lambda: all(v.kind == "covered" and not v.flagged for v in game.cells().values()))
    check(game.panel_text() == str(level["mines"]),
          f"the panel shows {game.panel_text()!r}, not {level['mines']}")
    check(game.dialog_edits() == [str(level["size"]), str(level["mines"])],
          f"the dialog's edits read {game.dialog_edits()}")
    button = game.start_button(main)["rect"]
    check(button[0] - client[0] == level["window"][0] - 64 - 8,
          f"the Start button stands at {button} in a client area at {client}")


def start(game):
    log("start: waiting for the main window")
    main = wait_for("the main window", game.main)
    check(main["title"].startswith("Сотомин (") and main["title"].endswith(")"),
          f"main window caption {main['title']!r}")
    check(main["has_icon"], "the main window has no icon")
    panel_hint(game)
    icon = run("xprop", "-id", main["id"], "_NET_WM_ICON")
    check("Icon (32 x 32)" in icon, "the window manager is not given the 32 x 32 icon")
    check("_NET_WM_ACTION_MINIMIZE" in allowed_actions(main), "the main window cannot be minimised")
    check_board_fresh(game, MEDIUM)


def panel_hint(game):
    """The pointer resting on the panel shows its hint, and only there. As on Windows, hints show
    in the active window."""
    game.focus_on(MAIN_CAPTION)
    panel = game.find(game.main(), "QLabel", tooltip=PANEL_HINT)[0]
    x, y, w, h = panel["rect"]
    game.click_at((x + w + 20, y + h // 2), button=None)
    game.click_at(centre(panel["rect"]), button=None)

    def hint():
        return next((w for w in game.windows()
                     if w["class"] == "QTipLabel" and w["visible"]), None)
    shown = wait_for("the panel's hint", hint)
    check(shown["text"] == PANEL_HINT, f"the hint over the panel reads {shown['text']!r}")
    x, y, w, h = game.start_button()["rect"]
    game.click_at((x - 20, y + h // 2), button=None)
    wait_for("the hint to go", lambda: hint() is None)


def first_open(game):
    """A first open that floods: a blank cell opens its neighbours. The mines are the clock's, so
    a game whose first open shows a count is started again, with another cell to open."""
    candidates = [cell for cell in game.board.cells() if len(game.board.neighbours(cell)) == 6]
    for attempt in range(30):
        cell = candidates[(attempt * 37) % len(candidates)]
        log(f"first open of {cell}")
        game.click_cell(cell)
        view = wait_for("the first opened cell",
                        lambda: (v := game.cells()[cell]).kind != "covered" and v)
        check(view.kind == "opened", f"the first open showed {view}, not a safe cell")
        cells = wait_for("a settled board", lambda: (c := game.cells()) and all_known(c) and c)
        check(not any(v.kind == "mine" for v in cells.values()), "a mine shows during play")
        check(game.panel_text() == str(MEDIUM["mines"]), "the panel changed at the first open")
        if view.count == 0:
            break
        log("no flood: Start again")
        game.click_at(centre(game.start_button()["rect"]))
        wait_for("a fresh board", lambda: all(v.kind == "covered" for v in game.cells().values()))
    else:
        raise Failure("no first open flooded")
    for cell, view in cells.items():
        if view.kind == "opened" and view.count == 0:
            closed = [x for x in game.board.neighbours(cell) if cells[x].kind != "opened"]
            check(not closed, f"blank cell {cell} left neighbours {closed} covered")
    opened = sum(v.kind == "opened" for v in cells.values())
    log(f"first open uncovered {opened} cells")
    return cells


def flag(game, targets):
    mines_left = int(game.panel_text())
    for cell in targets:
        log(f"flag {cell}")
        game.click_cell(cell, button=3)
        mines_left -= 1
        wait_for(f"the flag on {cell}", lambda: game.cells()[cell].flagged)
        wait_for(f"the panel at {mines_left}", lambda: game.panel_text() == str(mines_left))
    cells = game.cells()
    for cell in targets:
        check(cells[cell].kind == "covered" and cells[cell].flagged, f"{cell} is not flagged")


def chord(game, cells, cell, flags):
    log(f"chord on {cell} with flags on {flags}")
    targets = [x for x in game.board.neighbours(cell)
               if cells[x].kind == "covered" and x not in flags]
    game.chord(cell)

    def done():
        if game.boxes(LOSS_CAPTION):
            return "lost"
        now = game.cells()
        if all(now[x].kind == "opened" for x in targets):
            return "opened"
        return None
    outcome = wait_for("the chord to open the neighbours", done)
    log(f"chord: {outcome}")
    if outcome == "opened":
        now = game.cells()
        for x in flags:
            check(now[x].kind == "covered" and now[x].flagged, f"the chord changed flagged {x}")
    return outcome == "lost", targets


def check_whole_caption_room(game, box):
    """The box is at least as wide as its caption in the window manager's title font and three
    title-bar buttons, each given twice the title bar's height, as the program works it out from
    its own title font: room for openbox to show the whole caption beside its icon and buttons."""
    x, y = box["rect"][:2]
    frame_x, frame_y, frame_width = box["frame"][:3]
    title_bar = (y - frame_y) - (x - frame_x)
    font = game.title_font
    advance = game.probe.advance(box["title"], font["family"], font["pixels"], font["bold"])
    check(frame_width >= advance + 3 * 2 * title_bar,
          f"the '{box['title']}' box is {frame_width} wide, narrower than its caption's {advance}"
          f" and three buttons under a title bar of {title_bar}")


def close_box_with_enter(game, box):
    check_whole_caption_room(game, box)
    game.focus_on(box["title"])
    log(f"'{box['title']}' box: Enter")
    game.keys("Return")
    wait_for(f"the '{box['title']}' box to close",
             lambda: all(b["id"] != box["id"] for b in game.boxes(box["title"])))


def dismiss_loss(game):
    """Checks the loss box and closes it from the keyboard; a chord may raise several."""
    boxes = 0
    while loss := game.boxes(LOSS_CAPTION):
        box = loss[0]
        boxes += 1
        check(boxes <= 6, "more loss boxes than a chord can raise")
        check(LOSS_TEXT in box["message"] and box["icon"] == ICON_CRITICAL,
              f"the loss box says {box['message']!r} with icon {box['icon']}")
        check(game.main()["blocked"], "the main window takes input under the loss box")
        close_box_with_enter(game, box)
    wait_for("the main window to take input again", lambda: not game.main()["blocked"])
    return boxes


def lose(game, lost_already):
    if not lost_already:
        for attempt in range(400):
            cells = wait_for("a settled board", lambda: (c := game.cells()) and all_known(c) and c)
            mines = known_mines(game.board, cells)
            covered = [x for x in covered_cells(cells) if not cells[x].flagged]
            check(covered, "no covered cell left to open")
            cell = next((x for x in covered if x in mines), covered[len(covered) // 2])
            log(f"open {cell} to lose")
            game.click_cell(cell)

            def outcome():
                if game.boxes(LOSS_CAPTION):
                    return "lost"
                if game.boxes(WIN_CAPTION):
                    return "won"
                return "opened" if game.cells()[cell].kind == "opened" else None
            result = wait_for(f"{cell} to open", outcome)
            check(result != "won", "the game was won before a mine was found")
            if result == "lost":
                break
        else:
            raise Failure("no mine found")
    boxes = dismiss_loss(game)
    cells = wait_for("every mine shown",
                     lambda: (c := game.cells()) and sum(v.kind == "mine" for v in c.values())
                     == MEDIUM["mines"] and c)
    log(f"lost after {boxes} loss box(es); {MEDIUM['mines']} mines show")
    return cells


def new_game_with_start(game):
    log("Start")
    game.click_at(centre(game.start_button()["rect"]))
    check_board_fresh(game, MEDIUM)
    # The board takes input again.
    cell = (game.board.n - 1, game.board.n - 1)
    game.click_cell(cell)
    wait_for("an open in the new game", lambda: game.cells()[cell].kind == "opened")


def check_level_marks(game, level):
    """Exactly the chosen level's item carries the check mark."""
    game.click_at(centre([a for a in game.menu_bar()["actions"]
                          if a["text"] == GAME_MENU][0]["rect"]))
    menu = wait_for("the game menu",
                    lambda: next((w for w in game.windows()
                                  if w["class"] == "QMenu" and w["visible"]), None))
    marked = [a["text"] for a in menu["actions"] if a["checked"]]
    game.keys("Escape")
    wait_for("the menu to close",
             lambda: not any(w["class"] == "QMenu" and w["visible"] for w in game.windows()))
    check(marked == [LEVEL_ITEMS[level]], f"the marked levels are {marked}")


def change_level(game):
    log("Hard from the menu")
    game.choose(GAME_MENU, LEVEL_ITEMS["hard"])
    check_board_fresh(game, HARD)
    check_level_marks(game, "hard")
    log("Easy from the menu")
    game.choose(GAME_MENU, LEVEL_ITEMS["easy"])
    check_board_fresh(game, EASY)
    check_level_marks(game, "easy")


def replace_text(game, index, text):
    edit = game.find(game.window(DIALOG_CAPTION), "QLineEdit")[index]
    game.click_at(centre(edit["rect"]))
    game.keys("End", *(["BackSpace"] * 8))
    run("xdotool", "type", "--delay", "50", text)
    wait_for(f"the edit to read {text}",
             lambda: game.find(game.window(DIALOG_CAPTION), "QLineEdit")[index]["text"] == text)


def open_custom_dialog(game, shown):
    """Opens the custom-size dialog from the menu and checks the texts it opens with."""
    game.choose(GAME_MENU, LEVEL_ITEMS["custom"])
    dialog = wait_for("the custom-size dialog", lambda: game.window(DIALOG_CAPTION))
    edits = game.find(dialog, "QLineEdit")
    check([e["text"] for e in edits] == shown, f"the dialog reads {edits}, not {shown}")
    # The focus on the first edit, its text selected, so that typing replaces it.
    wait_for("the first edit's text selected",
             lambda: (e := game.find(game.window(DIALOG_CAPTION), "QLineEdit")[0])["focus"]
             and e["selected"] == shown[0])
    check(game.main()["blocked"], "the main window takes input under the dialog")
    actions = allowed_actions(dialog)
    check("MINIMIZE" not in actions and "MAXIMIZE" not in actions,
          f"the dialog's frame has more than a close box: {actions}")
    check(dialog["frame"][:2] == list(DIALOG_PLACE),
          f"the dialog's frame stands at {dialog['frame'][:2]}, not {DIALOG_PLACE}")
    labels = game.find(dialog, "QLabel")
    for label in labels:
        check(label["rect"][2] >= 56, f"the label {label['text']!r} is narrower than designed")
    return dialog


def confirm_dialog(game):
    game.focus_on(DIALOG_CAPTION)
    game.keys("Return")
    wait_for("the dialog to close", lambda: game.window(DIALOG_CAPTION) is None)


def custom_level(game, shown, size_text, mines_text, level):
    log(f"custom dialog: {size_text} and {mines_text}")
    open_custom_dialog(game, shown)
    replace_text(game, 0, size_text)
    replace_text(game, 1, mines_text)
    confirm_dialog(game)
    check_board_fresh(game, level)


def custom_dialog(game):
    custom_level(game, ["5", "10"], "14", "1000", CUSTOM)
    custom_level(game, ["14", "273"], "1", "43", SMALLEST)
    log("custom dialog again")
    open_custom_dialog(game, ["2", "3"])
    confirm_dialog(game)
    check_board_fresh(game, SMALLEST)
    check_level_marks(game, "custom")


def flags_below_zero(game):
    """On the smallest board, one flag more than its three mines. The first open comes first:
    before it no cell is covered, and a flag goes only on a covered cell. The centre's six
    neighbours are the whole rest of the board, so it opens alone, showing 3."""
    centre = (1, 1)
    log(f"first open of {centre}")
    game.click_cell(centre)
    wait_for("the centre opened", lambda: game.cells()[centre].kind == "opened")
    check(game.cells()[centre].count == SMALLEST["mines"], "the centre does not show 3")
    flag(game, game.board.neighbours(centre)[:SMALLEST["mines"] + 1])
    check(game.panel_text() == "-1", f"the panel shows {game.panel_text()!r}, not -1")


def information_boxes(game):
    """Each box takes the main window's input away, and the game is as it was once it closes."""
    before = game.cells()
    for box in (ABOUT, ADVERT):
        log(f"information box '{box['caption']}'")
        game.choose(INFO_MENU, box["item"])
        shown = wait_for(f"the '{box['caption']}' box", lambda: game.boxes(box["caption"]))[0]
        check(shown["message"].startswith(box["text"] + " ") and shown["icon"] == ICON_INFORMATION,
              f"the box says {shown['message']!r} with icon {shown['icon']}")
        check(game.main()["blocked"], "the main window takes input under the box")
        # The player's click on Start while the box is up does nothing.
        game.click_at(centre(game.start_button()["rect"]))
        close_box_with_enter(game, shown)
        wait_for("the main window to take input again", lambda: not game.main()["blocked"])
        after = game.cells()
        check(all(repr(after[c]) == repr(before[c]) for c in before),
              "the board changed while the box was up")
        check(game.panel_text() == "-1", "the panel changed while the box was up")


def type_over_the_size(game):
    """The dialog opens with the size selected: a key typed at once replaces it."""
    log("custom dialog: 7 typed at once")
    open_custom_dialog(game, ["2", "3"])
    game.focus_on(DIALOG_CAPTION)
    run("xdotool", "type", "--delay", "50", "7")
    edit = lambda: game.find(game.window(DIALOG_CAPTION), "QLineEdit")[0]["text"]  # noqa: E731
    typed = wait_for("the size to change", lambda: (t := edit()) != "2" and t)
    check(typed == "7", f"typing 7 over the size made it {typed!r}")
    confirm_dialog(game)
    check_board_fresh(game, SEVEN)


def classic_window(n):
    """The classic outer size of the window around a board of side n (the design's controls)."""
    return int(12 * HALF_WIDTH * (4 * n - 2) + 132), int((3 * n + 1.5) * 12 + 68)


def largest_custom_board(game):
    """"100" and "5000" give the largest board whose window, with the frame and the menu bar that
    the desktop really draws, fits on the screen: wholly on it, its Start button too."""
    main = game.main()
    frame, client = main["frame"], game.client(main)["rect"]
    extra = (frame[2] - client[2], frame[3] - client[3])

    def fits(n):
        width, height = client_size({"window": classic_window(n)})
        return width + extra[0] <= SCREEN[0] and height + extra[1] <= SCREEN[1]
    n = max(n for n in range(2, 101) if fits(n))
    largest = {"size": n, "mines": (3 * n * n - 3 * n) // 2, "window": classic_window(n)}
    log(f"custom dialog: 100 and 5000, side {n} expected")
    custom_level(game, ["7", "3"], "100", "5000", largest)
    main = game.main()
    x, y, w, h = main["frame"]
    check(x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1],
          f"the window at {main['frame']} is not wholly on the {SCREEN} screen")
    bx, by, bw, bh = game.start_button(main)["rect"]
    check(bx + bw <= SCREEN[0] and by + bh <= SCREEN[1], "the Start button is off the screen")
    # Start on screen and clickable: after an open, it deals a fresh board of the same size.
    cell = (game.board.n - 1, game.board.n - 1)
    game.click_cell(cell)
    wait_for("an open on the largest board", lambda: game.cells()[cell].kind == "opened")
    game.click_at(centre(game.start_button()["rect"]))
    check_board_fresh(game, largest)
    log("Medium after the largest board")
    game.choose(GAME_MENU, LEVEL_ITEMS["medium"])
    check_board_fresh(game, MEDIUM)


def long_size_text(game):
    """40,000 zeros and "12" pasted as the size: the edit takes every character, as the Windows
    program's does, and the side is 12. An edit that stopped at 32,767 would read 0, side 2."""
    log(f"custom dialog: {len(LONG_SIZE)} characters pasted as the size")
    shown = game.dialog_edits()
    open_custom_dialog(game, shown)
    check(game.probe.put_on_clipboard(LONG_SIZE), "the probe could not fill the clipboard")
    game.focus_on(DIALOG_CAPTION)
    game.keys("ctrl+a", "ctrl+v")
    edit = lambda: game.find(game.window(DIALOG_CAPTION), "QLineEdit")[0]["text"]  # noqa: E731
    pasted = wait_for("the paste", lambda: (t := edit()) != shown[0] and t)
    check(pasted == LONG_SIZE,
          f"the size edit holds {len(pasted)} of the {len(LONG_SIZE)} characters pasted")
    replace_text(game, 1, "10")
    confirm_dialog(game)
    check_board_fresh(game, {"size": 12, "mines": 10, "window": classic_window(12)})


def safe_cells(board, cells):
    """The covered cells that cannot hold the board's single mine, given the counts shown."""
    covered = covered_cells(cells)
    opened = [cell for cell, view in cells.items() if view.kind == "opened"]
    could_be_mine = [m for m in covered
                     if all(cells[o].count == (m in board.neighbours(o)) for o in opened)]
    return [cell for cell in covered if cell not in could_be_mine]


def win_with_one_mine(game):
    """The smallest board with one mine, played from a corner by the counts until it is won."""
    custom_level(game, game.dialog_edits(), "2", "1", ONE_MINE)
    cell = next(c for c in game.board.cells() if len(game.board.neighbours(c)) == 3)
    while True:
        log(f"open {cell}")
        game.click_cell(cell)
        wait_for(f"{cell} to open",
                 lambda: game.boxes(WIN_CAPTION) or game.cells()[cell].kind == "opened")
        if game.boxes(WIN_CAPTION):
            break
        cells = wait_for("a settled board", lambda: (c := game.cells()) and all_known(c) and c)
        safe = safe_cells(game.board, cells)
        check(safe, f"no cell is proven safe on {cells}")
        cell = safe[0]
    box = game.boxes(WIN_CAPTION)[0]
    check(box["message"] == WIN_TEXT, f"the win box says {box['message']!r}")
    close_box_with_enter(game, box)
    wait_for("the main window to take input again", lambda: not game.main()["blocked"])


def exit_from_menu(game):
    log("Exit from the menu")
    game.choose(GAME_MENU, EXIT_ITEM, ends_program=True)
    code = game.process.wait(timeout=DEADLINE_SECONDS)
    check(code == 0, f"the program ended with {code}")


def play(game):
    start(game)
    cells = first_open(game)
    cell, flags = choose_chord(game.board, cells)
    flag(game, flags)
    shot = game.save_screenshot("screenshot-qt.png")
    log(f"screenshot {shot}")
    lost, targets = chord(game, game.cells(), cell, flags)
    if not lost:
        # More of the board open, the flags still on it.
        log(f"screenshot {game.save_screenshot('screenshot-qt.png')}")
    cells = lose(game, lost)
    if lost:
        # The chord goes on after each loss box: every neighbour it was to open is open.
        covered = [x for x in targets if cells[x].kind == "covered"]
        check(not covered, f"the chord left {covered} covered")
    new_game_with_start(game)
    change_level(game)
    custom_dialog(game)
    flags_below_zero(game)
    information_boxes(game)
    type_over_the_size(game)
    largest_custom_board(game)
    long_size_text(game)
    win_with_one_mine(game)
    exit_from_menu(game)


def main():
    exe, probe, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    game = Game(exe, probe, out)
    try:
        play(game)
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
    finally:
        game.end()
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
