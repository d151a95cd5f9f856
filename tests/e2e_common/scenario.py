"""One game of Сотомин played end to end with the mouse and the keyboard, the same on every
platform: each platform's driver (driver.py) starts its program and translates. The game's
state is read from the board's pixels and from the windows that the driver reports. Every wait
has a deadline.

The game played: the Medium board at start (its caption, the panel and its hint, the level
marked, the client area's size); a first open that floods (a game whose first open shows a count
is dealt again); 44 flags, the counter going down and below zero, one taken off and put back; a
chord on a count cell away from the flags, which opens its mines, with a loss box for each mine,
every mine shown under the first, a click on Start under it that does nothing, and the chord's
other neighbours open after the boxes, the flags black; Start; a chord whose mines the counts
prove, which opens the rest around it and leaves its flags; opening cells until a mine is hit,
the loss box closed with Enter and every mine shown; Hard chosen from the keyboard and Easy from
the menu, the window growing and shrinking; the custom-size dialog, opened from the keyboard
first, a larger and then the smallest board, with the clamped values shown at its next opening; flags on the smallest board until the counter is below
zero; the two information boxes, which take the main window's input away and leave the game as
it was, closed with Enter and with their button; a size typed over the one the dialog opens with,
selected, Tab to the count, and the dialog closed with its frame's close box, which applies the
texts as OK does; the largest board that fits on the screen, wholly on it, its Start button too;
a size of 40,000 zeros and "12" pasted into the dialog, read whole; a game with one mine won;
Exit from the menu with exit code 0.

The mines are laid from the clock, so every choice of a cell is made from what the board shows.
"""

import traceback

from board_screen import (CUSTOM, EASY, HARD, MEDIUM, SEVEN, SMALLEST, Board, CellView, Failure,
                          all_known, check, client_size, covered_cells, known_mines, known_safe,
                          level_of, log, proven_chord, read_cells, wait_for)

ADDRESS = "https://github.com/sotomin/sotomin"
MAIN_CAPTION = "Сотомин ("
DIALOG_CAPTION = "Выбор"
START_CAPTION = "Поехали"
PANEL_HINT = "Number of mines"
GAME_MENU, INFO_MENU = "Игра", "Инфо"
LEVEL_ITEMS = {"easy": "Легкотня", "medium": "Потруднее", "hard": "Не отгадаете",
               "custom": "Вам решать..."}
EXIT_ITEM = "Выход"
# The items of each menu in order, the separator left out, as the keyboard walks them.
MENUS = {GAME_MENU: [*LEVEL_ITEMS.values(), EXIT_ITEM], INFO_MENU: ["О программе", "Дополнительно"]}
DIALOG_LABELS = ["Размерчик", "Кол-во мин"]
# The labels' designed width, which their texts need.
LABEL_WIDTH = 56
LOSS = {"caption": "Облом...", "text": "Кирдык", "icon": "error"}
WIN = {"caption": "Поздравляем.", "text": "ПОБЕДА!", "icon": "none"}
ABOUT = {"item": "О программе", "caption": "О программе",
         "text": f"Небольшая вариация на тему сапёра. {ADDRESS}", "icon": "information"}
ADVERT = {"item": "Дополнительно", "caption": "Реклама",
          "text": f"Здесь могла бы быть ваша реклама. {ADDRESS}", "icon": "information"}
# The smallest board with a single mine, which reading the counts always finds.
ONE_MINE = {"size": 2, "mines": 1, "window": SMALLEST["window"]}
# 40,000 zeros and "12": more characters than an edit takes by default in Qt and on Windows
# (32,767). An edit that stopped there would read 0, side 2.
LONG_SIZE = "0" * 40000 + "12"
FIRST_OPEN_ATTEMPTS = 30
# Safe opens and new games played, at most, until the board shows the chord looked for.
CHORD_ROUNDS = 60


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


class Game:
    """The program under test through its driver, and the board it plays."""

    def __init__(self, driver):
        self.driver = driver
        self.board = Board(MEDIUM["size"])

    def window(self, caption, visible=True):
        return self.driver.window(caption, visible)

    def main(self):
        return self.window(MAIN_CAPTION)

    def dialog(self, visible=True):
        return self.window(DIALOG_CAPTION, visible)

    def boxes(self, caption):
        return [w for w in self.driver.windows()
                if w.kind == "box" and w.visible and w.caption == caption]

    def dialog_edits(self):
        return [e.text for e in self.dialog(visible=False).controls_of("edit")]

    def panel_text(self, main=None):
        return (main or self.main()).controls_of("panel")[0].text

    def start_button(self, main=None):
        return next(b for b in (main or self.main()).controls_of("button")
                    if b.text == START_CAPTION)

    def cells(self):
        return read_cells(self.driver.picture(self.main()), self.board)

    def settled_cells(self):
        return wait_for("a settled board", lambda: (c := self.cells()) and all_known(c) and c)

    def point_of(self, cell):
        left, top = self.main().client[:2]
        x, y = self.board.centre(cell)
        return left + x, top + y

    def click_cell(self, cell, button="left"):
        self.driver.click(self.point_of(cell), button)

    def click_start(self):
        self.driver.click(centre(self.start_button().rect))


def check_level_marks(game, level):
    """Exactly the chosen level's item carries the check mark, where the menus can be read."""
    marks = game.driver.level_marks()
    if marks is not None:
        check(marks == [LEVEL_ITEMS[level]], f"the marked items are {marks}")


def check_board_fresh(game, level):
    """A new board of the level: the client area's size, the panel, the Start button, the
    dialog's texts and every cell covered."""
    n = level["size"]
    game.board = Board(n)
    check(len(game.board.cells()) == 3 * n * n - 3 * n + 1, f"a board of side {n} miscounted")
    width, height = client_size(level)
    main = wait_for(f"a client area of {width}x{height}",
                    lambda: (m := game.main()) and tuple(m.client[2:]) == (width, height)
                    and m.takes_input and m)
    game.driver.check_board_window(main, level)
    wait_for("every cell covered",
             lambda: all(v.kind == "covered" and v.mark is None for v in game.cells().values()))
    main = game.main()
    check(game.panel_text(main) == str(level["mines"]),
          f"the panel shows {game.panel_text(main)!r}, not {level['mines']}")
    check(game.dialog_edits() == [str(n), str(level["mines"])],
          f"the dialog's edits read {game.dialog_edits()}")
    buttons = [b.text for b in main.controls_of("button")]
    check(buttons == [START_CAPTION], f"the main window's buttons read {buttons}")
    button = game.start_button(main).rect
    check(button[0] - main.client[0] == level["window"][0] - 64 - 8,
          f"the Start button stands at {button} in a client area at {main.client}")


def start(game):
    log("start: waiting for the main window")
    main = wait_for("the main window", game.main, deadline=game.driver.first_window_seconds)
    check(main.caption == f"Сотомин ({ADDRESS})", f"main window caption {main.caption!r}")
    game.driver.check_started(main)
    panel_hint(game)
    check_board_fresh(game, MEDIUM)
    check_level_marks(game, "medium")


def panel_hint(game):
    """The pointer resting on the panel shows its hint, and only there. As on Windows, hints show
    in the active window."""
    game.driver.focus_on(MAIN_CAPTION)
    x, y, w, h = game.main().controls_of("panel")[0].rect
    game.driver.move((x + w + 20, y + h // 2))
    game.driver.move((x + w // 2, y + h // 2))
    shown = wait_for("the panel's hint", game.driver.hint)
    check(shown == PANEL_HINT, f"the hint over the panel reads {shown!r}")
    x, y, w, h = game.start_button().rect
    game.driver.move((x - 20, y + h // 2))
    wait_for("the hint to go", lambda: game.driver.hint() is None)


def first_open(game):
    """A first open that floods: a blank cell opens its neighbours. The mines are the clock's, so
    a game whose first open shows a count is started again, with another cell to open: the
    centre first, then cells with six neighbours."""
    n = game.board.n
    candidates = [cell for cell in game.board.cells() if len(game.board.neighbours(cell)) == 6]
    for attempt in range(FIRST_OPEN_ATTEMPTS):
        cell = (n - 1, n - 1) if attempt == 0 else candidates[(attempt * 37) % len(candidates)]
        log(f"first open of {cell}")
        game.click_cell(cell)
        view = wait_for("the first opened cell",
                        lambda: (v := game.cells()[cell]).kind != "covered" and v)
        check(view.kind == "opened", f"the first open showed {view}, not a safe cell")
        cells = game.settled_cells()
        check(not any(v.kind == "mine" for v in cells.values()), "a mine shows during play")
        check(game.panel_text() == str(MEDIUM["mines"]), "the panel changed at the first open")
        if view.count == 0:
            break
        log("no flood: Start again")
        game.click_start()
        wait_for("a fresh board", lambda: all(v.kind == "covered" for v in game.cells().values()))
    else:
        raise Failure("no first open flooded")
    for cell, view in cells.items():
        if view.kind == "opened" and view.count == 0:
            closed = [x for x in game.board.neighbours(cell) if cells[x].kind != "opened"]
            check(not closed, f"blank cell {cell} left neighbours {closed} covered")
    log(f"first open uncovered {sum(v.kind == 'opened' for v in cells.values())} cells")
    return cells


def flag(game, targets):
    """Flags the cells one by one, the counter going down with each."""
    mines_left = int(game.panel_text())
    for cell in targets:
        log(f"flag {cell}")
        game.click_cell(cell, "right")
        mines_left -= 1
        wait_for(f"the flag on {cell}", lambda: game.cells()[cell].flagged)
        wait_for(f"the panel at {mines_left}", lambda: game.panel_text() == str(mines_left))
    cells = game.cells()
    for cell in targets:
        check(cells[cell].flagged, f"{cell} is not flagged")


def flags_count_down_below_zero(game, cells, chord):
    """One flag more than the board's mines, on covered cells away from the chord's cell and its
    neighbours: the counter goes below zero; a flag taken off leaves the cell plainly covered,
    and put back the counter is below zero again."""
    mines = MEDIUM["mines"]
    targets = [cell for cell in covered_cells(cells)
               if cell != chord and cell not in game.board.neighbours(chord)][:mines + 1]
    check(len(targets) == mines + 1, "not enough covered cells to flag")
    log(f"{len(targets)} flags")
    game.click_cell(targets[0], "right")
    wait_for(f"the counter at {mines - 1}", lambda: game.panel_text() == str(mines - 1))
    wait_for("the flag, a red X on the covered cell", lambda: game.cells()[targets[0]].flagged)
    for cell in targets[1:]:
        game.click_cell(cell, "right")
    wait_for("the counter below zero", lambda: game.panel_text() == "-1")
    game.click_cell(targets[5], "right")
    wait_for("the counter back at 0", lambda: game.panel_text() == "0")
    wait_for("the unflagged cell plainly covered",
             lambda: (v := game.cells()[targets[5]]).kind == "covered" and v.mark is None)
    game.click_cell(targets[5], "right")
    wait_for("the counter at -1 again", lambda: game.panel_text() == "-1")
    wait_for("every flag shown",
             lambda: (c := game.cells()) and all(c[x].flagged for x in targets))
    return targets


def chord(game, cell, outcome):
    """The right button held while the left one is pressed and released on the cell; the right
    one is released once the outcome shows, which it returns."""
    point = game.point_of(cell)
    game.driver.press(point, "right")
    game.driver.press(point, "left")
    game.driver.release(point, "left")
    result = wait_for("the chord's outcome", outcome)
    game.driver.release(point, "right")
    return result


def check_box(game, box, expected):
    """The box's caption, text and icon, and the main window under it taking no input."""
    check(box.caption == expected["caption"] and box.message == expected["text"],
          f"the box says {box.caption!r}: {box.message!r}")
    check(box.icon in (expected["icon"], None), f"the '{box.caption}' box has the icon {box.icon}")
    check(not game.main().takes_input, f"the main window takes input under '{box.caption}'")
    game.driver.check_box(box)


def close_box(game, box, by="Return"):
    """Closes the box with the key, or with its button."""
    if by == "button":
        buttons = box.controls_of("button")
        check([b.text for b in buttons] == ["OK"], f"the box's buttons read {buttons}")
        log(f"'{box.caption}' box: OK")
        game.driver.click(centre(buttons[0].rect))
    else:
        game.driver.focus_on(box.caption)
        log(f"'{box.caption}' box: {by}")
        game.driver.keys(by)
    wait_for(f"the '{box.caption}' box to close",
             lambda: all(b.id != box.id for b in game.boxes(box.caption)))


def dismiss_loss(game, count):
    """Checks each of the count loss boxes, one after another, and closes it with Enter."""
    for number in range(1, count + 1):
        box = wait_for(f"loss box {number}", lambda: game.boxes(LOSS["caption"]))[0]
        check_box(game, box, LOSS)
        close_box(game, box)
    wait_for("the main window to take input again", lambda: game.main().takes_input)


def every_mine_shown(game):
    cells = wait_for("every mine shown",
                     lambda: (c := game.cells()) and sum(v.kind == "mine" for v in c.values())
                     == MEDIUM["mines"] and c)
    log(f"{MEDIUM['mines']} mines show")
    return cells


def hidden_under(game, cells, box):
    """The cells as read, those whose centre the box covers read as unknown."""
    left, top = game.main().client[:2]
    x, y, w, h = box.frame
    for cell in cells:
        cx, cy = game.board.centre(cell)
        if x <= left + cx < x + w and y <= top + cy < y + h:
            cells[cell] = CellView("unknown under the box")
    return cells


def chord_loses(game, cells, cell, flags):
    """The chord on a count cell with no flag around it opens its mines: a loss box for each,
    the first over a board that shows every mine, where the box leaves it to be seen, and a
    main window that takes no input. After the boxes every neighbour is open, those after the
    mines too, and the flags are black."""
    count = cells[cell].count
    log(f"chord on {cell}, which shows {count}")
    chord(game, cell, lambda: game.boxes(LOSS["caption"]))
    first = game.boxes(LOSS["caption"])[0]
    # The whole board is painted at once: one mine shown, every one is, but where the box
    # hides the board. A cell under the box reads as the box's pixels, its red icon among them.
    under_box = wait_for("the mines shown under the box", lambda: (
        (c := hidden_under(game, game.cells(), first)) and any(v.kind == "mine" for v in c.values())
        and sum(v.kind == "mine" or v.kind.startswith("unknown") for v in c.values())
        >= MEDIUM["mines"] and c))
    check(any(b.id == first.id for b in game.boxes(LOSS["caption"])),
          "the loss box closed by itself")
    log("Start, under the loss box")
    game.click_start()
    dismiss_loss(game, count)
    cells = every_mine_shown(game)
    check(not game.boxes(LOSS["caption"]), f"more than one loss box for each of the {count} mines")
    mines = {c for c, v in cells.items() if v.kind == "mine"}
    seen = {c for c, v in under_box.items() if v.kind == "mine"}
    hidden = {c for c, v in under_box.items() if v.kind.startswith("unknown")}
    log(f"under the box {len(seen)} mines showed, {len(hidden)} cells hidden")
    check(seen <= mines and mines - seen <= hidden,
          f"under the box the mines {sorted(mines - seen - hidden)} did not show")
    wait_for("the chord's neighbours open, those after the mines too",
             lambda: (c := game.cells()) and all(c[x].kind in ("mine", "opened")
                                                 for x in game.board.neighbours(cell)))
    wait_for("the flags black, once the game is over",
             lambda: (c := game.cells()) and all(c[x].mark == "black" for x in flags))
    check(game.panel_text() == "-1", f"the panel shows {game.panel_text()!r} after the loss")


def new_game_with_start(game):
    log("Start")
    game.click_start()
    check_board_fresh(game, MEDIUM)
    # The board takes input again.
    cell = (game.board.n - 1, game.board.n - 1)
    game.click_cell(cell)
    wait_for("an open in the new game", lambda: game.cells()[cell].kind == "opened")
    return game.settled_cells()


def open_cell(game, cell):
    """Opens the cell and waits for what it comes to: "lost", "won" or "opened"."""
    game.click_cell(cell)

    def outcome():
        if game.boxes(LOSS["caption"]):
            return "lost"
        if game.boxes(WIN["caption"]):
            return "won"
        return "opened" if game.cells()[cell].kind == "opened" else None
    return wait_for(f"{cell} to open", outcome)


def open_safe(game, cell):
    log(f"open {cell}, proven safe")
    result = open_cell(game, cell)
    check(result == "opened", f"opening {cell}, proven safe, the game was {result}")
    return game.settled_cells()


def play_until(game, cells, find):
    """Opens cells that the counts prove safe, and deals new games when they prove none, until
    find sees what it looks for on the board, which it returns."""
    for _ in range(CHORD_ROUNDS):
        found = find(game.board, cells)
        if found:
            return found
        safe = sorted(known_safe(game.board, cells, known_mines(game.board, cells)))
        if safe:
            cells = open_safe(game, safe[0])
        else:
            log("no cell proven safe: Start")
            game.click_start()
            check_board_fresh(game, MEDIUM)
            cells = first_open(game)
    raise Failure(f"the board did not show what was looked for after {CHORD_ROUNDS} rounds")


def chord_opens(game, cells):
    """A chord whose mines the counts prove, all flagged: it opens the rest of its neighbours and
    leaves the flags."""
    cell, flags = play_until(game, cells, proven_chord)
    flag(game, flags)
    log(f"screenshot {game.driver.save_screenshot(game.main())}")
    cells = game.cells()
    targets = [x for x in game.board.neighbours(cell) if cells[x].kind == "covered"
               and x not in flags]
    log(f"chord on {cell} with flags on {flags}")

    def outcome():
        if game.boxes(LOSS["caption"]):
            return "lost"
        now = game.cells()
        return "opened" if all(now[x].kind == "opened" for x in targets) else None
    check(chord(game, cell, outcome) == "opened", "the chord with its mines flagged lost")
    now = game.cells()
    for x in flags:
        check(now[x].flagged, f"the chord changed flagged {x}")
    # More of the board open, the flags still on it.
    log(f"screenshot {game.driver.save_screenshot(game.main())}")


def lose(game):
    """Opens cells, the proven mines first, until one is a mine; closes the loss box."""
    for _ in range(400):
        cells = game.settled_cells()
        mines = known_mines(game.board, cells)
        covered = [x for x in covered_cells(cells) if not cells[x].flagged]
        check(covered, "no covered cell left to open")
        cell = next((x for x in covered if x in mines), covered[len(covered) // 2])
        log(f"open {cell} to lose")
        result = open_cell(game, cell)
        check(result != "won", "the game was won before a mine was found")
        if result == "lost":
            break
    else:
        raise Failure("no mine found")
    dismiss_loss(game, 1)
    every_mine_shown(game)


def choose_by_keyboard(game, menu, item):
    """The item of the menu chosen with the keys of the platform, the main window active."""
    log(f"{item} from the keyboard")
    game.driver.focus_on(MAIN_CAPTION)
    game.driver.keys(*game.driver.menu_keys(MENUS, menu, item))


def change_level(game):
    choose_by_keyboard(game, GAME_MENU, LEVEL_ITEMS["hard"])
    check_board_fresh(game, HARD)
    check_level_marks(game, "hard")
    # Smaller in both directions: the new width and height together, never the old height.
    log("Easy from the menu")
    game.driver.choose(GAME_MENU, LEVEL_ITEMS["easy"])
    check_board_fresh(game, EASY)
    check_level_marks(game, "easy")


def edit_text(game, index):
    return game.dialog().controls_of("edit")[index].text


def replace_text(game, index, text):
    game.driver.click(centre(game.dialog().controls_of("edit")[index].rect))
    game.driver.keys("End", *(["BackSpace"] * 8))
    game.driver.type(text)
    wait_for(f"the edit to read {text}", lambda: edit_text(game, index) == text)


def open_custom_dialog(game, shown, by_keyboard=False):
    """Opens the custom-size dialog from the menu, or from the keyboard, and checks what it opens
    with: the values in force, the focus on the size with its text selected, so that typing
    replaces it, and the main window taking no input."""
    if by_keyboard:
        choose_by_keyboard(game, GAME_MENU, LEVEL_ITEMS["custom"])
    else:
        game.driver.choose(GAME_MENU, LEVEL_ITEMS["custom"])
    dialog = wait_for("the custom-size dialog", game.dialog)
    check(dialog.caption == DIALOG_CAPTION, f"the dialog's caption reads {dialog.caption!r}")
    edits = [e.text for e in dialog.controls_of("edit")]
    check(edits == shown, f"the dialog reads {edits}, not {shown}")
    wait_for("the size's text selected",
             lambda: (e := game.dialog().controls_of("edit")[0]).focused
             and e.selected == shown[0])
    check(not game.main().takes_input, "the main window takes input under the dialog")
    labels = dialog.controls_of("label")
    check([label.text for label in labels] == DIALOG_LABELS,
          f"the dialog's labels read {[label.text for label in labels]}")
    for label in labels:
        check(label.rect[2] >= LABEL_WIDTH, f"the label {label.text!r} is narrower than designed")
    game.driver.check_dialog_opened(dialog)
    return dialog


def confirm_dialog(game):
    game.driver.focus_on(DIALOG_CAPTION)
    game.driver.keys("Return")
    wait_for("the dialog to close", lambda: game.dialog() is None)


def custom_level(game, shown, size_text, mines_text, level, by_keyboard=False):
    log(f"custom dialog: {size_text} and {mines_text}")
    open_custom_dialog(game, shown, by_keyboard)
    replace_text(game, 0, size_text)
    replace_text(game, 1, mines_text)
    confirm_dialog(game)
    check_board_fresh(game, level)


def custom_dialog(game):
    custom_level(game, ["5", "10"], "14", "1000", CUSTOM, by_keyboard=True)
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
    middle = (1, 1)
    log(f"first open of {middle}")
    game.click_cell(middle)
    wait_for("the centre opened", lambda: game.cells()[middle].kind == "opened")
    check(game.cells()[middle].count == SMALLEST["mines"], "the centre does not show 3")
    flag(game, game.board.neighbours(middle)[:SMALLEST["mines"] + 1])
    check(game.panel_text() == "-1", f"the panel shows {game.panel_text()!r}, not -1")


def information_boxes(game):
    """Each box takes the main window's input away: clicks on Start and on a covered cell under
    it do nothing, and the game is as it was once it closes, with Enter or with its button."""
    before = game.cells()
    covered = next(c for c, v in before.items() if v.kind == "covered" and not v.flagged)
    for box, closing in ((ABOUT, "Return"), (ADVERT, "Return"), (ADVERT, "button")):
        log(f"information box '{box['caption']}'")
        game.driver.choose(INFO_MENU, box["item"])
        shown = wait_for(f"the '{box['caption']}' box", lambda: game.boxes(box["caption"]))[0]
        check_box(game, shown, box)
        game.click_start()
        game.click_cell(covered)
        close_box(game, shown, closing)
        wait_for("the main window to take input again", lambda: game.main().takes_input)
        after = game.cells()
        check(all(repr(after[c]) == repr(before[c]) for c in before),
              "the board changed while the box was up")
        check(game.panel_text() == "-1", "the panel changed while the box was up")


def type_over_the_size(game):
    """The dialog opens with the size selected: a key typed at once replaces it, and Tab goes to
    the count with its text selected. The frame's close box applies the texts as OK does."""
    log("custom dialog: 7 typed at once, Tab, 4")
    dialog = open_custom_dialog(game, ["2", "3"])
    game.driver.focus_on(DIALOG_CAPTION)
    game.driver.type("7")
    typed = wait_for("the size to change", lambda: (t := edit_text(game, 0)) != "2" and t)
    check(typed == "7", f"typing 7 over the size made it {typed!r}")
    game.driver.keys("Tab")
    game.driver.type("4")
    typed = wait_for("the count to change", lambda: (t := edit_text(game, 1)) != "3" and t)
    check(typed == "4", f"typing 4 after Tab made the count {typed!r}")
    log("the dialog's close box")
    game.driver.close_by_frame(dialog)
    wait_for("the dialog to close", lambda: game.dialog() is None)
    check_board_fresh(game, SEVEN)
    open_custom_dialog(game, ["7", "4"])
    confirm_dialog(game)
    check_board_fresh(game, SEVEN)


def largest_custom_board(game):
    """"100" and "5000" give the largest board whose window, with the frame and the menu bar that
    the platform really draws, fits on the screen: wholly on it, its Start button too. The next
    opening of the dialog shows the values in force."""
    largest = game.driver.largest_level(game.main())
    values = [str(largest["size"]), str(largest["mines"])]
    log(f"the largest board: side {largest['size']} expected")
    custom_level(game, ["7", "4"], "100", "5000", largest)
    main = game.main()
    left, top, width, height = game.driver.screen_area()

    def on_screen(rect):
        x, y, w, h = rect
        return x >= left and y >= top and x + w <= left + width and y + h <= top + height
    check(on_screen(main.frame), f"the window at {main.frame} is not wholly on the screen")
    check(on_screen(game.start_button(main).rect), "the Start button is off the screen")
    # Start on screen and clickable: after an open, it deals a fresh board of the same size.
    cell = (game.board.n - 1, game.board.n - 1)
    game.click_cell(cell)
    wait_for("an open on the largest board", lambda: game.cells()[cell].kind == "opened")
    game.click_start()
    check_board_fresh(game, largest)
    open_custom_dialog(game, values)
    confirm_dialog(game)
    check_board_fresh(game, largest)
    log("Medium after the largest board")
    game.driver.choose(GAME_MENU, LEVEL_ITEMS["medium"])
    check_board_fresh(game, MEDIUM)


def long_size_text(game):
    """40,000 zeros and "12" pasted over the size: the edit takes every character and the side
    is 12."""
    log(f"custom dialog: {len(LONG_SIZE)} characters pasted as the size")
    shown = game.dialog_edits()
    open_custom_dialog(game, shown)
    game.driver.focus_on(DIALOG_CAPTION)
    game.driver.paste(LONG_SIZE)
    pasted = wait_for("the paste", lambda: (t := edit_text(game, 0)) != shown[0] and t)
    check(pasted == LONG_SIZE,
          f"the size edit holds {len(pasted)} of the {len(LONG_SIZE)} characters pasted")
    replace_text(game, 1, "10")
    confirm_dialog(game)
    check_board_fresh(game, level_of(12, 10))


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
                 lambda: game.boxes(WIN["caption"]) or game.cells()[cell].kind == "opened")
        if game.boxes(WIN["caption"]):
            break
        cells = game.settled_cells()
        safe = safe_cells(game.board, cells)
        check(safe, f"no cell is proven safe on {cells}")
        cell = safe[0]
    box = game.boxes(WIN["caption"])[0]
    check_box(game, box, WIN)
    close_box(game, box)
    wait_for("the main window to take input again", lambda: game.main().takes_input)


def exit_from_menu(game):
    log("Exit from the menu")
    game.driver.choose(GAME_MENU, EXIT_ITEM, ends_program=True)
    code = game.driver.wait_for_exit()
    check(code == 0, f"the program ended with {code}")


def dialog_keeps_the_keyboard(game):
    """A click on the main window under the custom-size dialog: the dialog stays in front with
    the keyboard, and Enter, typed at once, closes it as OK does. A step that a platform may add
    before Exit (play's extra_steps)."""
    shown = game.dialog_edits()
    open_custom_dialog(game, shown)
    log("a click on the main window under the dialog")
    game.click_start()
    game.driver.focus_on(DIALOG_CAPTION)
    check(not game.main().takes_input, "the main window takes input under the dialog")
    game.driver.keys("Return")
    wait_for("the dialog to close", lambda: game.dialog() is None)
    wait_for("the main window to take input again", lambda: game.main().takes_input)


def play(game, extra_steps=()):
    """The whole game; a platform's own steps come before Exit."""
    start(game)
    cells = first_open(game)
    # A count cell beside covered cells, for a chord that opens its mines.
    target = next(c for c, v in cells.items() if v.kind == "opened" and v.count
                  and any(cells[x].kind == "covered" for x in game.board.neighbours(c)))
    flags = flags_count_down_below_zero(game, cells, target)
    chord_loses(game, cells, target, flags)
    chord_opens(game, new_game_with_start(game))
    lose(game)
    change_level(game)
    custom_dialog(game)
    flags_below_zero(game)
    information_boxes(game)
    type_over_the_size(game)
    largest_custom_board(game)
    long_size_text(game)
    win_with_one_mine(game)
    for step in extra_steps:
        step(game)
    exit_from_menu(game)


def run_game(name, driver, game):
    """Plays the game through the driver and ends the program, whatever happens; a failure is
    logged, with the screen saved. True when the game passed."""
    try:
        game(Game(driver))
    except Exception as error:
        log(f"FAILED: {name}: {error}")
        if not isinstance(error, Failure):
            traceback.print_exc()
        try:
            log(f"screen saved as {driver.save_failure(f'failure-{name}.png')}")
        except Exception as saving:
            log(f"note: the screen was not saved: {saving}")
        return False
    finally:
        driver.end()
    log(f"passed: {name}")
    return True
