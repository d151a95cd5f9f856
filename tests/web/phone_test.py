#!/usr/bin/env python3
"""The page on a phone: a 390 × 844 touch screen in headless Chromium, played with a finger
through page_driver.mjs --phone (a click is a tap, a press puts the finger down and a release
lifts it). The windows are larger than the screen there, and the page shows them scaled down.

Medium and then Easy are played to their end with taps and long presses: in a game that goes to
its end, a flag set and taken off, flags on the mines that the counts prove and a chord on their
cell, each with the finger held until the board shows it; games are dealt again until one has had
them all. Every part of the main window lies on the screen at every new board, and so do the
dialog and every message box; the browser neither opens its context menu nor selects text. The
largest custom side is the one that the screen holds, 6, after Easy and after Hard alike. The
screen after the first tap is saved as screenshot-phone.png.

Usage: phone_test.py <node> <site folder> <output directory>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (EASY, HARD, MEDIUM, Board, Failure, check, client_size,  # noqa: E402
                          covered_cells, known_mines, known_safe, level_of, log, proven_chord,
                          wait_for)
from play_test import PageDriver  # noqa: E402
from scenario import (ABOUT, ADVERT, GAME_MENU, INFO_MENU, LEVEL_ITEMS, LOSS, WIN,  # noqa: E402
                      Game, centre, check_box, close_box, open_cell, replace_text, run_game)

SCREEN = (390, 844)
# The largest side whose window is at most 390 wide: trunc(12 · 0.8660254 · 22) + 132 = 360,
# where side 7 would take 402; with just under half its 91 cells mines.
BOUND = level_of(6, 45)
# Games dealt at most, on one level, until one has had every gesture before its end.
GAMES = 12
GESTURES = {"flag", "unflag", "chord"}


def inside(rect):
    x, y, w, h = rect
    return x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1]


def check_inside(what, rect):
    check(inside(rect), f"{what} at {rect} is not wholly on the {SCREEN} screen")


def check_window_inside(window):
    """The window's frame, its menu bar and close box and every control on the screen."""
    check_inside(f"the window '{window.caption}'", window.frame)
    for name in ("menuBar", "closeBox"):
        if name in window.native:
            check_inside(f"the {name} of '{window.caption}'", window.native[name])
    for control in window.controls:
        check_inside(f"the {control.kind} {control.text!r} of '{window.caption}'", control.rect)


class PhoneGame(Game):
    """The game under a finger, on a client area that the page may show scaled down."""

    def point_of(self, cell):
        main = self.main()
        left, top, width, _ = main.client
        scale = width / main.native["clientSize"][0]
        x, y = self.board.centre(cell)
        return int(left + (x + 0.5) * scale), int(top + (y + 0.5) * scale)

    def hold(self, cell, what, shown):
        """The finger held on the cell until the board shows the long press's outcome, then
        lifted; returns what shown returned."""
        point = self.point_of(cell)
        self.driver.press(point, "left")
        try:
            return wait_for(what, shown)
        finally:
            self.driver.release(point, "left")

    def ended(self):
        boxes = self.boxes(LOSS["caption"]) or self.boxes(WIN["caption"])
        return boxes and boxes[0]


def fresh_board(game, level):
    """A new board of the level, every cell covered, and the whole window on the screen."""
    n = level["size"]
    game.board = Board(n)
    size = list(client_size(level))
    main = wait_for(f"a client area of {size}",
                    lambda: (m := game.main()) and m.native["clientSize"] == size
                    and m.takes_input and m)
    wait_for("every cell covered",
             lambda: all(v.kind == "covered" and v.mark is None for v in game.cells().values()))
    check(game.panel_text() == str(level["mines"]), f"the panel shows {game.panel_text()!r}")
    check_window_inside(main)


def flag_and_unflag(game, cells, mines):
    """A long press flags a covered cell that no count proves a mine, another takes the flag off:
    the counter goes down and back."""
    cell = next((c for c in covered_cells(cells) if c not in mines and not cells[c].flagged), None)
    if cell is None:
        return set()
    count = int(game.panel_text())
    log(f"long press: flag {cell}")
    game.hold(cell, f"the flag on {cell}", lambda: game.cells()[cell].flagged)
    check(game.cells()[cell].flagged, f"lifting the finger changed the flag on {cell}")
    wait_for(f"the counter at {count - 1}", lambda: game.panel_text() == str(count - 1))
    log(f"long press: unflag {cell}")
    game.hold(cell, f"the flag off {cell}",
              lambda: (v := game.cells()[cell]).kind == "covered" and v.mark is None)
    wait_for(f"the counter back at {count}", lambda: game.panel_text() == str(count))
    return {"flag", "unflag"}


def flag_proven(game, flags):
    for cell in flags:
        if not game.cells()[cell].flagged:
            log(f"long press: flag {cell}, a proven mine")
            game.hold(cell, f"the flag on {cell}", lambda: game.cells()[cell].flagged)


def chord(game, cell, flags):
    """A long press on an opened count cell whose mines are flagged opens its other
    neighbours."""
    cells = game.cells()
    targets = [x for x in game.board.neighbours(cell)
               if cells[x].kind == "covered" and x not in flags]
    log(f"long press: chord on {cell}, opening {targets}")
    game.hold(cell, f"the chord on {cell}",
              lambda: game.ended() or (c := game.cells()) and all(c[x].kind == "opened"
                                                                  for x in targets))
    check(not game.boxes(LOSS["caption"]), f"the chord on {cell}, its mines flagged, lost")
    # Once the game is won, its flags show black.
    now = game.cells()
    check(game.ended() or all(now[x].flagged for x in flags),
          f"the chord on {cell} took a flag off")


def save_screenshot(game):
    """The phone's whole screen after the first tap of the first game: the picture of the page
    on a phone."""
    path = os.path.join(game.driver.out, "screenshot-phone.png")
    if not os.path.exists(path):
        game.settled_cells()
        game.driver.ask("screenshot", path=path)
        log(f"screenshot {path}")


def play_to_end(game, level):
    """Taps and long presses until the game ends; returns the gestures made in it."""
    n = level["size"]
    made = set()
    log(f"tap on {(n - 1, n - 1)}")
    open_cell(game, (n - 1, n - 1))
    save_screenshot(game)
    flag_tried = False
    while not game.ended():
        cells = game.settled_cells()
        mines = known_mines(game.board, cells)
        if not flag_tried:
            flag_tried = True
            made |= flag_and_unflag(game, cells, mines)
            continue
        # One chord will do: the cells it would open are proven safe, and a tap is quicker.
        found = "chord" not in made and proven_chord(game.board, cells)
        if found:
            cell, flags = found
            flag_proven(game, flags)
            made.add("flag")
            chord(game, cell, flags)
            made.add("chord")
            continue
        safe = sorted(known_safe(game.board, cells, mines))
        guesses = [c for c in covered_cells(cells) if c not in mines and not cells[c].flagged]
        cell = safe[0] if safe else guesses[len(guesses) // 2]
        log(f"tap on {cell}{'' if safe else ', a guess'}")
        open_cell(game, cell)
    box = game.ended()
    log(f"the game ended: {box.caption}")
    check_box(game, box, LOSS if box.caption == LOSS["caption"] else WIN)
    check_window_inside(box)
    close_box(game, box, "button")
    return made


def play_level(game, level):
    """Games of the level played to their end until one has had every gesture."""
    for number in range(GAMES):
        made = play_to_end(game, level)
        if made >= GESTURES:
            return
        log(f"game {number + 1} ended with only {sorted(made)}: Start")
        game.click_start()
        fresh_board(game, level)
    raise Failure(f"no game of side {level['size']} had {sorted(GESTURES)} before its end")


def choose_level(game, level, name):
    log(f"{LEVEL_ITEMS[name]} from the menu")
    game.driver.choose(GAME_MENU, LEVEL_ITEMS[name])
    fresh_board(game, level)


def largest_custom_board(game, after):
    """"100" and "5000" give side 6, whatever board was shown before; the dialog lies on the
    screen."""
    log(f"the largest custom board after {after}")
    game.driver.choose(GAME_MENU, LEVEL_ITEMS["custom"])
    dialog = wait_for("the custom-size dialog", game.dialog)
    check_window_inside(dialog)
    replace_text(game, 0, "100")
    replace_text(game, 1, "5000")
    game.driver.click(centre(next(b for b in dialog.controls_of("button") if b.text == "OK").rect))
    wait_for("the dialog to close", lambda: game.dialog() is None)
    fresh_board(game, BOUND)
    check(game.dialog_edits() == [str(BOUND["size"]), str(BOUND["mines"])],
          f"after {after} the largest board is {game.dialog_edits()}, not side 6")


def information_boxes(game):
    for box in (ABOUT, ADVERT):
        log(f"information box '{box['caption']}'")
        game.driver.choose(INFO_MENU, box["item"])
        shown = wait_for(f"the '{box['caption']}' box", lambda: game.boxes(box["caption"]))[0]
        check_box(game, shown, box)
        check_window_inside(shown)
        close_box(game, shown, "button")


def play(game):
    wait_for("the main window", game.main, deadline=game.driver.first_window_seconds)
    game.driver.ask("gestures")
    fresh_board(game, MEDIUM)
    play_level(game, MEDIUM)
    choose_level(game, EASY, "easy")
    play_level(game, EASY)
    largest_custom_board(game, "Easy")
    choose_level(game, HARD, "hard")
    largest_custom_board(game, "Hard")
    information_boxes(game)
    gestures = game.driver.ask("gestures")
    check(gestures == {"contextMenus": 0, "selection": ""},
          f"the browser's own gestures went on: {gestures}")


def main():
    node, site, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    driver = PageDriver(node, site, out, phone=True)
    return 0 if run_game("phone", driver, lambda _: play(PhoneGame(driver))) else 1


if __name__ == "__main__":
    sys.exit(main())
