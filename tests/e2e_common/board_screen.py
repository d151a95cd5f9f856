"""What the end-to-end scenario knows of the board: its geometry in pixels, reading the cells from
a picture of the client area, the levels, what the counts shown prove, and waiting for conditions
with deadlines.

The rules themselves are not here: the scenario decides from what the board shows.
"""

import struct
import subprocess
import time

DEADLINE_SECONDS = 30
POLL_SECONDS = 0.05
START = time.monotonic()

# Cell fills, red, green, blue.
COVERED = (160, 160, 160)
MINE = (255, 0, 0)
OPENED = {(255, 255, 160): 0, (255, 243, 159): 1, (255, 232, 159): 2, (255, 219, 159): 3,
          (255, 207, 159): 4, (255, 184, 159): 5, (255, 159, 159): 6}
# The colours a cell's text is written in: a flag's X is red during play and black once the game
# is over, as the counts are.
INKS = {"red": (255, 0, 0), "black": (0, 0, 0)}

# The board sizes of the levels and the classic outer window sizes that fit them.
EASY = {"size": 5, "mines": 10, "window": (319, 266)}
MEDIUM = {"size": 10, "mines": 43, "window": (526, 446)}
HARD = {"size": 13, "mines": 99, "window": (651, 554)}
# The custom texts "14" and "1000": the count is cut to half the 547 cells.
CUSTOM = {"size": 14, "mines": 273, "window": (693, 590)}
# The custom texts "1" and "43": the side is raised to 2, the count cut to half the 7 cells.
SMALLEST = {"size": 2, "mines": 3, "window": (194, 158)}
# "7" typed over the "2" the dialog opens with and "4" over its count: a window of
# trunc(12 * 0.8660254 * 26 + 64 + 64 + 4) = 402 by (3 * 7 + 1.5) * 12 + 32 + 4 + 32 = 338.
SEVEN = {"size": 7, "mines": 4, "window": (402, 338)}
# The classic frame those window sizes are given in: 3 pixels of frame, a caption of 19 and a
# menu bar of 19.
FRAME, CAPTION, MENU_BAR = 3, 19, 19


def classic_window(n):
    """The classic outer size of the window around a board of side n (the design's controls)."""
    return int(12 * HALF_WIDTH * (4 * n - 2) + 132), int((3 * n + 1.5) * 12 + 68)


def level_of(n, mines):
    return {"size": n, "mines": mines, "window": classic_window(n)}


def largest_level(fits):
    """The largest board, side 100 at the most, whose classic window size fits, with just under
    half its cells mines, as "100" and "5000" typed into the dialog give it."""
    n = max(n for n in range(2, 101) if fits(classic_window(n)))
    return level_of(n, (3 * n * n - 3 * n) // 2)


def client_size(level):
    """The client area of the level's window, below the menu bar."""
    w, h = level["window"]
    return w - 2 * FRAME, h - 2 * FRAME - CAPTION - MENU_BAR


class Failure(Exception):
    pass


def log(message):
    print(f"[{time.monotonic() - START:7.2f}] {message}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, condition, deadline=DEADLINE_SECONDS):
    """Polls the condition until it gives a true value, which it returns."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(POLL_SECONDS)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=DEADLINE_SECONDS).stdout


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


HALF_WIDTH = f32(0.8660254)
CELL_SIZE = 12


class Board:
    """The cell geometry of a board of side n with the panel of its design size."""

    def __init__(self, n):
        self.n = n
        self.origin_x = f32(n * HALF_WIDTH * CELL_SIZE + 66)
        self.origin_y = f32(34)

    def row_length(self, r):
        return self.n + r if r <= self.n - 1 else 3 * self.n - r - 2

    def cells(self):
        return [(c, r) for r in range(2 * self.n - 1) for c in range(self.row_length(r))]

    def exists(self, cell):
        c, r = cell
        return 0 <= r <= 2 * self.n - 2 and 0 <= c < self.row_length(r)

    def centre(self, cell):
        c, r = cell
        units = 2 * c - r if r <= self.n - 1 else 2 * c + r - 2 * self.n + 2
        x = f32(HALF_WIDTH * units)
        return (int(CELL_SIZE * x + self.origin_x),
                int(CELL_SIZE * (1.5 * r + 1) + self.origin_y))

    def neighbours(self, cell):
        """In the order a chord visits them: upper left, upper right, left, right, lower left,
        lower right."""
        c, r = cell
        middle = self.n - 1
        if r < middle:
            around = [(c - 1, r - 1), (c, r - 1), (c - 1, r), (c + 1, r), (c, r + 1), (c + 1, r + 1)]
        elif r == middle:
            around = [(c - 1, r - 1), (c, r - 1), (c - 1, r), (c + 1, r), (c - 1, r + 1), (c, r + 1)]
        else:
            around = [(c, r - 1), (c + 1, r - 1), (c - 1, r), (c + 1, r), (c - 1, r + 1), (c, r + 1)]
        return [x for x in around if self.exists(x)]


class Picture:
    """An RGB picture, three bytes a pixel, row by row."""

    def __init__(self, width, height, pixels):
        check(len(pixels) == 3 * width * height, "the picture's pixels do not fill its size")
        self.width, self.height, self.pixels = width, height, pixels

    @classmethod
    def from_command(cls, command):
        """The picture that an ImageMagick command writes out in PPM."""
        data = subprocess.run(command, check=True, capture_output=True,
                              timeout=DEADLINE_SECONDS).stdout
        fields = data.split(maxsplit=4)
        check(fields[0] == b"P6", "the picture is not a PPM image")
        return cls(int(fields[1]), int(fields[2]), fields[4])

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def screen_picture(rect):
    """A capture of a rectangle of the X screen."""
    x, y, w, h = rect
    picture = Picture.from_command(["import", "-silent", "-window", "root", "-crop",
                                    f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"])
    check(picture.width == w and picture.height == h, "the screen capture has another size")
    return picture


def picture_file(path):
    """A picture saved in a file (PNG)."""
    return Picture.from_command(["convert", path, "-depth", "8", "ppm:-"])


class CellView:
    """What one cell shows: 'covered', 'opened' with its count, 'mine', or 'unknown' with the fill
    seen; on a covered cell or a mine, the colour of the X it carries, if any."""

    def __init__(self, kind, count=None, mark=None):
        self.kind, self.count, self.mark = kind, count, mark

    @property
    def flagged(self):
        """Flagged as play shows a flag: a red X on a covered cell."""
        return self.kind == "covered" and self.mark == "red"

    def __repr__(self):
        count = "" if self.count is None else self.count
        return f"{self.kind}{count}{'' if self.mark is None else ' X ' + self.mark}"


def ink_of(pixel, fill):
    """The ink that a pixel of a text over the fill is nearest, if it is a blend of the two (text
    may be smoothed); None for a pixel of the fill or of anything else."""
    offset = [p - f for p, f in zip(pixel, fill)]
    if not any(offset):
        return None
    best, best_residual = None, 48.0
    for name, ink in INKS.items():
        span = [i - f for i, f in zip(ink, fill)]
        length = sum(v * v for v in span)
        if length == 0:
            continue
        share = min(1.0, max(0.0, sum(o * v for o, v in zip(offset, span)) / length))
        residual = sum((o - share * v) ** 2 for o, v in zip(offset, span)) ** 0.5
        if share > 0.5 and residual < best_residual:
            best, best_residual = name, residual
    return best


def mark_of(picture, cx, cy, fill):
    """The colour of the text around the cell's centre, where its X stands: the ink of more than
    three of its pixels, red before black."""
    counts = dict.fromkeys(INKS, 0)
    for y in range(cy - 6, cy + 7):
        for x in range(cx - 4, cx + 5):
            ink = ink_of(picture.pixel(x, y), fill)
            if ink:
                counts[ink] += 1
    return next((name for name, count in counts.items() if count > 3), None)


def read_cell(picture, board, cell):
    cx, cy = board.centre(cell)
    # Left of the text box, inside the outline: the fill, whatever the text.
    fill = picture.pixel(cx - 6, cy)
    if fill == COVERED:
        return CellView("covered", mark=mark_of(picture, cx, cy, fill))
    if fill == MINE:
        return CellView("mine", mark=mark_of(picture, cx, cy, fill))
    if fill in OPENED:
        return CellView("opened", OPENED[fill])
    return CellView(f"unknown{fill}")


def read_cells(screen, board):
    return {cell: read_cell(screen, board, cell) for cell in board.cells()}


def covered_cells(cells):
    return [cell for cell, view in cells.items() if view.kind == "covered"]


def all_known(cells):
    return all(not view.kind.startswith("unknown") for view in cells.values())


def known_mines(board, cells):
    """Mines that the counts prove: a count equal to its covered neighbours."""
    mines = set()
    for cell, view in cells.items():
        if view.kind == "opened" and view.count:
            around = [x for x in board.neighbours(cell) if cells[x].kind == "covered"]
            if len(around) == view.count:
                mines.update(around)
    return mines


def known_safe(board, cells, mines):
    """Covered cells that the counts prove safe: the neighbours of a count whose mines are all
    proven."""
    safe = set()
    for cell, view in cells.items():
        if view.kind == "opened" and view.count:
            around = [x for x in board.neighbours(cell) if cells[x].kind == "covered"]
            if sum(x in mines for x in around) == view.count:
                safe.update(x for x in around if x not in mines)
    return safe


def losing_chord(board, cells):
    """A chord whose walk meets a mine before a covered safe cell: an opened count cell, a
    neighbour that the counts prove a mine, a later one that they prove safe, and the flags that
    keep its other covered neighbours out of the walk. None when the board shows no such cell."""
    mines = known_mines(board, cells)
    safe = known_safe(board, cells, mines)
    for cell, view in cells.items():
        if view.kind != "opened" or not view.count:
            continue
        around = [x for x in board.neighbours(cell) if cells[x].kind == "covered"]
        for i, mine in enumerate(around):
            later_safe = next((x for x in around[i + 1:] if x in safe), None)
            if mine in mines and later_safe:
                return cell, mine, later_safe, [x for x in around if x not in (mine, later_safe)]
    return None


def proven_chord(board, cells):
    """A chord that cannot lose: an opened count cell whose mines the counts all prove, with a
    covered neighbour besides them, and the flags it takes (those mines). None when the board
    shows no such cell."""
    mines = known_mines(board, cells)
    for cell, view in cells.items():
        if view.kind != "opened" or not view.count:
            continue
        around = [x for x in board.neighbours(cell) if cells[x].kind == "covered"]
        proven = [x for x in around if x in mines]
        if len(proven) == view.count and len(around) > len(proven):
            return cell, proven
    return None
