#!/usr/bin/env python3
"""Plays the real Windows executable under Wine with the mouse and the keyboard.

Runs inside scripts/with-wine.sh (a display, a window manager and a Wine prefix of its own).
The game's state is read from the screen (the colours of the cells) and from the window probe
(captions, control texts and window rectangles). Every wait has a deadline; the test ends the
game it started, by its PID, whatever happens.

The game played: the Medium board at start (window size, panel, dialog texts); the first open
(a safe cell, blank cells flooded); flags with the counter going down; a chord on a count cell,
which opens its unflagged covered neighbours (safe when the counts prove where its mines are);
opening cells until a mine is hit, the loss box closed with Enter and every mine shown; Start;
Hard and then Easy from the menu, the window growing and shrinking; the custom-size dialog, active
for the window manager at every opening: a larger and then the smallest board, with the clamped
values shown at its next opening, and a "7" typed over the size it opens with; Exit from the
menu with exit code 0.

Then a second game: a chord whose walk meets a mine before a covered safe cell, and while its
loss box is up a WM_CLOSE posted to the main window alone, as the end of a session and tools that
close windows post one; the program ends with exit code 0 and no fault once the box is closed.

The mines are laid from the clock, so every choice of a cell is made from what the board shows.
Wine's output of each game is kept as <output directory>/wine-<game>.log.

Usage: play_test.py <sotomin.exe> <window_probe.exe> <output directory>
"""

import json
import os
import subprocess
import sys
import traceback

from board_screen import (CAPTION, CUSTOM, DEADLINE_SECONDS, EASY, FRAME, HARD, LARGEST, MEDIUM,
                          SCREEN, SEVEN, SMALLEST, Board, Failure, Screen, all_known, check,
                          choose_chord, covered_cells, known_mines, known_safe, log, losing_chord,
                          read_cell, run, wait_for)

# The first programs of a prefix just made start slowly: the first wait for the game's window,
# and each probe during it, may take this long.
FIRST_WINDOW_DEADLINE_SECONDS = 180
# Safe opens and new games played, at most, until the board shows a chord that loses before a
# safe cell.
LOSING_CHORD_ROUNDS = 60

MAIN_CAPTION = "Сотомин ("
LOSS_CAPTION = "Облом..."
LOSS_TEXT = "Кирдык"
WIN_CAPTION = "Поздравляем."
DIALOG_CAPTION = "Выбор"
START_CAPTION = "Поехали"


class Game:
    """The game under test: its process, its windows as the probe sees them, its board."""

    def __init__(self, exe, probe, out, name):
        self.probe_exe = probe
        self.out = out
        self.wine_log = os.path.join(out, f"wine-{name}.log")
        with open(self.wine_log, "w") as wine_output:
            self.process = subprocess.Popen(["wine", exe], stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=wine_output)
        self.board = Board(MEDIUM["size"])
        self.process_id = None
        self.probe_deadline = FIRST_WINDOW_DEADLINE_SECONDS

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=DEADLINE_SECONDS)

    def probe(self):
        for attempt in range(3):
            result = subprocess.run(["wine", self.probe_exe], capture_output=True,
                                    text=True, timeout=self.probe_deadline)
            if result.returncode == 0:
                return result.stdout
            log(f"note: the probe ended with {result.returncode}: {result.stderr.strip()!r}")
        raise Failure("the window probe fails")

    def post_close(self, window):
        """WM_CLOSE posted to the window from another process."""
        result = subprocess.run(["wine", self.probe_exe, "close", str(window["handle"])],
                                capture_output=True, text=True, timeout=self.probe_deadline)
        check(result.returncode == 0, f"WM_CLOSE not posted: {result.stderr.strip()!r}")

    def wine_output(self):
        with open(self.wine_log, encoding="utf-8", errors="replace") as wine_output:
            return wine_output.read()

    def windows(self):
        """The game's top-level windows; the game is the process that owns the main window."""
        windows = json.loads(self.probe())
        if self.process_id is None:
            for w in windows:
                if w["class"] == "SotominForm" and w["text"].startswith(MAIN_CAPTION):
                    self.process_id = w["process"]
        return [w for w in windows if w["process"] == self.process_id]

    def window(self, caption, visible=True, windows=None):
        for w in windows if windows is not None else self.windows():
            if w["text"].startswith(caption) and (w["visible"] or not visible):
                return w
        return None

    def main(self):
        return self.window(MAIN_CAPTION)

    def child(self, window, class_name, index=0):
        found = [c for c in window["children"] if c["class"].lower() == class_name.lower()]
        return found[index] if index < len(found) else None

    def panel_text(self):
        return self.child(self.main(), "SotominPanel")["text"]

    def dialog_edits(self):
        dialog = self.window(DIALOG_CAPTION, visible=False)
        return [c["text"] for c in dialog["children"] if c["class"].lower() == "edit"]

    def client(self):
        return self.main()["client"]

    def screen(self):
        return Screen(self.client())

    def cells(self, screen=None):
        screen = screen or self.screen()
        return {cell: read_cell(screen, self.board, cell) for cell in self.board.cells()}

    def click_cell(self, cell, button=1):
        x, y = self.board.centre(cell)
        left, top = self.client()[:2]
        run("xdotool", "mousemove", str(left + x), str(top + y), "click", str(button))

    def chord(self, cell):
        """The right button held while the left one is pressed and released on the cell."""
        x, y = self.board.centre(cell)
        left, top = self.client()[:2]
        run("xdotool", "mousemove", str(left + x), str(top + y), "mousedown", "3", "mousedown", "1",
            "mouseup", "1", "mouseup", "3")

    def click_control(self, window, control):
        left, top = window["client"][:2]
        x, y, w, h = control["rect"]
        run("xdotool", "mousemove", str(left + x + w // 2), str(top + y + h // 2), "click", "1")

    def x_window(self, caption):
        """The X window of the game's visible window of that caption, as xdotool names it."""
        window = self.window(caption)
        return str(window["x_window"]) if window and window["x_window"] else None

    def focus_on(self, caption):
        """Waits until the window of the caption is Wine's foreground window, which the keyboard
        goes to."""
        wait_for(f"'{caption}' in the foreground",
                 lambda: (w := self.window(caption)) and w["foreground"])
        x_id = self.x_window(caption)
        if run("xdotool", "getwindowfocus").strip() != x_id:
            log(f"note: the X focus is not on '{caption}'")

    def active_for_window_manager(self, caption):
        """Whether the window manager's active window is the game's window of the caption, by
        the X window that Wine gives it and that xdotool finds by the caption."""
        x_id = self.x_window(caption)
        # No window of the caption: xdotool fails.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", caption],
                               capture_output=True, text=True, timeout=DEADLINE_SECONDS).stdout
        active = run("xprop", "-root", "_NET_ACTIVE_WINDOW").split()[-1]
        return (x_id is not None and x_id in found.split() and active.startswith("0x")
                and int(active, 16) == int(x_id))

    def keys(self, *keys):
        run("xdotool", "key", "--delay", "50", *keys)

    def save_screenshot(self, name):
        rect = self.main()["rect"]
        x, y, w, h = rect
        # The menu bar and the client area, as the window shows them.
        top = y + CAPTION + FRAME
        path = os.path.join(self.out, name)
        run("import", "-silent", "-window", "root", "-crop",
            f"{w - 2 * FRAME}x{h - CAPTION - 2 * FRAME}+{x + FRAME}+{top}", "+repage", path)
        return path


def check_board_fresh(game, level):
    """A new board of the level: the window's size, the panel and every cell covered."""
    game.board = Board(level["size"])
    w, h = level["window"]

    def sized():
        main = game.main()
        return main and tuple(main["rect"][2:]) == (w, h) and main["enabled"]
    wait_for(f"the main window to measure {w}x{h}", sized)
    x_window = wait_for("the main window on the X display", lambda: game.x_window(MAIN_CAPTION))
    geometry = run("xwininfo", "-id", x_window)
    # The X window holds the menu bar and the client area.
    check(f"Width: {w - 2 * FRAME}" in geometry and f"Height: {h - 2 * FRAME - CAPTION}" in geometry,
          f"the X window does not fit a {w}x{h} window:\n{geometry}")
    wait_for("every cell covered",
             lambda: all(v.kind == "covered" and not v.flagged for v in game.cells().values()))
    check(game.panel_text() == str(level["mines"]),
          f"the panel shows {game.panel_text()!r}, not {level['mines']}")
    check(game.dialog_edits() == [str(level["size"]), str(level["mines"])],
          f"the dialog's edits read {game.dialog_edits()}")
    button = game.child(game.main(), "Button")
    check(button["text"] == START_CAPTION, f"the Start button reads {button['text']!r}")
    check(button["rect"][0] == w - 64 - 8, f"the Start button stands at {button['rect']}")


def start(game):
    log("start: waiting for the main window")
    main = wait_for("the main window", game.main, deadline=FIRST_WINDOW_DEADLINE_SECONDS)
    game.probe_deadline = DEADLINE_SECONDS
    check(main["text"].startswith("Сотомин (") and main["text"].endswith(")"),
          f"main window caption {main['text']!r}")
    check_board_fresh(game, MEDIUM)


def first_open(game):
    cell = (game.board.n - 1, game.board.n - 1)
    log(f"first open of {cell}")
    game.click_cell(cell)
    view = wait_for("the first opened cell",
                    lambda: (v := game.cells()[cell]).kind != "covered" and v)
    check(view.kind == "opened", f"the first open showed {view}, not a safe cell")
    cells = wait_for("a settled board", lambda: (c := game.cells()) and all_known(c) and c)
    check(not any(v.kind == "mine" for v in cells.values()), "a mine shows during play")
    for cell, view in cells.items():
        if view.kind == "opened" and view.count == 0:
            closed = [x for x in game.board.neighbours(cell) if cells[x].kind != "opened"]
            check(not closed, f"blank cell {cell} left neighbours {closed} covered")
    check(game.panel_text() == str(MEDIUM["mines"]), "the panel changed at the first open")
    opened = sum(v.kind == "opened" for v in cells.values())
    log(f"first open uncovered {opened} cells")
    return cells


def flag(game, cells, targets):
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


def loss_box(game):
    for w in game.windows():
        if w["class"] == "#32770" and w["visible"] and w["text"] == LOSS_CAPTION:
            return w
    return None


def win_box(game):
    return any(w["class"] == "#32770" and w["visible"] and w["text"] == WIN_CAPTION
               for w in game.windows())


def chord(game, cells, cell, flags):
    log(f"chord on {cell} with flags on {flags}")
    targets = [x for x in game.board.neighbours(cell)
               if cells[x].kind == "covered" and x not in flags]
    game.chord(cell)

    def done():
        if loss_box(game):
            return "lost"
        now = game.cells()
        if all(now[x].kind == "opened" for x in targets):
            return "opened"
        return None
    outcome = wait_for("the chord to open the neighbours", lambda: done())
    log(f"chord: {outcome}")
    if outcome == "opened":
        now = game.cells()
        for x in flags:
            check(now[x].kind == "covered" and now[x].flagged, f"the chord changed flagged {x}")
    return outcome == "lost", targets


def dismiss_loss(game):
    """Checks the loss box and closes it from the keyboard; a chord may raise several."""
    boxes = 0
    while (box := loss_box(game)) is not None:
        boxes += 1
        check(boxes <= 6, "more loss boxes than a chord can raise")
        statics = [c["text"] for c in box["children"] if c["class"].lower() == "static"]
        check(LOSS_TEXT in statics, f"the loss box says {statics}")
        check(not game.main()["enabled"], "the main window takes input under the loss box")
        game.focus_on(LOSS_CAPTION)
        log("loss box: Enter")
        game.keys("Return")
        wait_for("the loss box to close",
                 lambda: (b := loss_box(game)) is None or b["handle"] != box["handle"])
    wait_for("the main window enabled again", lambda: game.main()["enabled"])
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
                if loss_box(game):
                    return "lost"
                if win_box(game):
                    return "won"
                view = game.cells()[cell]
                return "opened" if view.kind == "opened" else None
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
    game.click_control(game.main(), game.child(game.main(), "Button"))
    check_board_fresh(game, MEDIUM)
    # The board takes input again.
    cell = (game.board.n - 1, game.board.n - 1)
    game.click_cell(cell)
    wait_for("an open in the new game", lambda: game.cells()[cell].kind == "opened")


def choose_level(game, downs):
    """Game menu from the keyboard: F10 opens the bar, Down the menu at its first item."""
    game.focus_on(MAIN_CAPTION)
    game.keys("F10", "Down", *(["Down"] * downs), "Return")


def change_level(game):
    log("Hard from the menu")
    choose_level(game, 2)
    check_board_fresh(game, HARD)
    # Smaller in both directions: the new width and height together, never the old height.
    log("Easy from the menu")
    choose_level(game, 0)
    check_board_fresh(game, EASY)


def replace_text(game, dialog, edit_index, text):
    edit = game.child(dialog, "Edit", edit_index)
    game.click_control(dialog, edit)
    game.keys("End", *(["BackSpace"] * 8))
    run("xdotool", "type", "--delay", "50", text)
    wait_for(f"the edit to read {text}",
             lambda: game.child(game.window(DIALOG_CAPTION), "Edit", edit_index)["text"] == text)


def open_custom_dialog(game, shown):
    """Opens the custom-size dialog from the menu and checks the texts it opens with."""
    choose_level(game, 3)
    dialog = wait_for("the custom-size dialog", lambda: game.window(DIALOG_CAPTION))
    edits = [c["text"] for c in dialog["children"] if c["class"].lower() == "edit"]
    check(edits == shown, f"the dialog reads {edits}, not {shown}")
    check(not game.main()["enabled"], "the main window takes input under the dialog")
    wait_for("the dialog active for the window manager",
             lambda: game.active_for_window_manager(DIALOG_CAPTION))
    return dialog


def confirm_dialog(game):
    game.focus_on(DIALOG_CAPTION)
    game.keys("Return")
    wait_for("the dialog to close", lambda: game.window(DIALOG_CAPTION) is None)


def custom_level(game, shown, size_text, mines_text, level):
    log(f"custom dialog: {size_text} and {mines_text}")
    dialog = open_custom_dialog(game, shown)
    replace_text(game, dialog, 0, size_text)
    replace_text(game, dialog, 1, mines_text)
    confirm_dialog(game)
    check_board_fresh(game, level)


def custom_dialog(game):
    custom_level(game, ["5", "10"], "14", "1000", CUSTOM)
    custom_level(game, ["14", "273"], "1", "43", SMALLEST)
    log("custom dialog again")
    open_custom_dialog(game, ["2", "3"])
    confirm_dialog(game)
    check_board_fresh(game, SMALLEST)
    log("custom dialog: 7 typed at once")
    open_custom_dialog(game, ["2", "3"])
    # The size opens selected: the key replaces it.
    game.focus_on(DIALOG_CAPTION)
    run("xdotool", "type", "--delay", "50", "7")
    typed = wait_for("the size to change",
                     lambda: (t := game.child(game.window(DIALOG_CAPTION), "Edit", 0)["text"])
                     != "2" and t)
    check(typed == "7", f"typing 7 over the size made it {typed!r}")
    confirm_dialog(game)
    check_board_fresh(game, SEVEN)


def largest_custom_board(game):
    custom_level(game, ["7", "3"], "100", "5000", LARGEST)
    main = game.main()
    x, y, w, h = main["rect"]
    check(x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1],
          f"the window at {main['rect']} is not wholly on the {SCREEN} screen")
    button = game.child(main, "Button")
    bx, by, bw, bh = button["rect"]
    left, top = main["client"][:2]
    check(left + bx + bw <= SCREEN[0] and top + by + bh <= SCREEN[1],
          f"the Start button at {button['rect']} is off the screen")
    # Start on screen and clickable: after an open, it deals a fresh board of the same size.
    cell = (game.board.n - 1, game.board.n - 1)
    game.click_cell(cell)
    # The first open of a game is never a mine.
    wait_for("an open on the largest board", lambda: game.cells()[cell].kind == "opened")
    game.click_control(main, button)
    check_board_fresh(game, LARGEST)
    log("Medium after the largest board")
    choose_level(game, 1)
    check_board_fresh(game, MEDIUM)


def exit_from_menu(game):
    log("Exit from the menu")
    choose_level(game, 4)
    code = game.process.wait(timeout=DEADLINE_SECONDS)
    check(code == 0, f"the program ended with {code}")


def play(game):
    start(game)
    cells = first_open(game)
    cell, flags = choose_chord(game.board, cells)
    flag(game, cells, flags)
    shot = game.save_screenshot("screenshot-medium.png")
    log(f"screenshot {shot}")
    lost, targets = chord(game, game.cells(), cell, flags)
    if not lost:
        # More of the board open, the flags still on it.
        log(f"screenshot {game.save_screenshot('screenshot-medium.png')}")
    cells = lose(game, lost)
    if lost:
        # The chord goes on after each loss box: every neighbour it was to open is open.
        covered = [x for x in targets if cells[x].kind == "covered"]
        check(not covered, f"the chord left {covered} covered")
    new_game_with_start(game)
    change_level(game)
    custom_dialog(game)
    largest_custom_board(game)
    exit_from_menu(game)


def open_safe(game, cell):
    log(f"open {cell}, proven safe")
    game.click_cell(cell)

    def outcome():
        if loss_box(game):
            return "lost"
        if win_box(game):
            return "won"
        return "opened" if game.cells()[cell].kind == "opened" else None
    result = wait_for(f"{cell} to open", outcome)
    check(result == "opened", f"opening {cell}, proven safe, the game was {result}")
    return wait_for("a settled board", lambda: (c := game.cells()) and all_known(c) and c)


def set_up_losing_chord(game):
    """Opens cells that the counts prove safe, and deals new games when they prove none, until
    the board shows a chord that meets a mine before a covered safe cell."""
    cells = first_open(game)
    for _ in range(LOSING_CHORD_ROUNDS):
        found = losing_chord(game.board, cells)
        if found:
            return found
        safe = sorted(known_safe(game.board, cells, known_mines(game.board, cells)))
        if safe:
            cells = open_safe(game, safe[0])
        else:
            log("no cell proven safe: Start")
            game.click_control(game.main(), game.child(game.main(), "Button"))
            check_board_fresh(game, MEDIUM)
            cells = first_open(game)
    raise Failure(f"no chord that loses before a safe cell after {LOSING_CHORD_ROUNDS} rounds")


def close_under_loss_box(game):
    """The main window closed from outside while a chord's loss box is up, the walk of the chord
    to go on to a covered safe cell after the box: the window and its board go, the walk ends
    with the box, and the program ends as closing its window ends it."""
    start(game)
    cell, mine, safe, flags = set_up_losing_chord(game)
    log(f"chord on {cell}: the mine {mine} comes before the safe {safe}")
    flag(game, game.cells(), flags)
    game.chord(cell)
    wait_for("the loss box", lambda: loss_box(game))
    main = game.main()
    check(not main["enabled"], "the main window takes input under the loss box")
    seen = game.cells()[safe]
    if seen.kind.startswith("unknown"):
        log(f"note: {safe} lies under the loss box")
    else:
        check(seen.kind == "covered", f"the chord opened {safe} before the mine: {seen}")
    log("WM_CLOSE posted to the main window")
    game.post_close(main)
    wait_for("the main window to go", lambda: game.window(MAIN_CAPTION, visible=False) is None)
    # The box is the thread's, not the window's: it stays until it is closed.
    game.focus_on(LOSS_CAPTION)
    log("loss box: Enter")
    game.keys("Return")
    code = game.process.wait(timeout=DEADLINE_SECONDS)
    output = game.wine_output()
    check(code == 0 and "Unhandled" not in output,
          f"the program ended with {code}; Wine wrote:\n{output}")
    log(f"the program ended with {code}")


def run_game(name, scenario, exe, probe, out):
    game = Game(exe, probe, out, name)
    try:
        scenario(game)
    except Exception as error:
        log(f"FAILED: {name}: {error}")
        if not isinstance(error, Failure):
            traceback.print_exc()
        try:
            run("import", "-silent", "-window", "root", os.path.join(out, f"failure-{name}.png"))
            log(f"screen saved as {os.path.join(out, f'failure-{name}.png')}")
        except Exception:
            pass
        return False
    finally:
        game.end()
    log(f"passed: {name}")
    return True


def main():
    exe, probe, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    games = [("play", play), ("close-under-loss-box", close_under_loss_box)]
    passed = [run_game(name, scenario, exe, probe, out) for name, scenario in games]
    return 0 if all(passed) else 1



if __name__ == "__main__":
    sys.exit(main())
