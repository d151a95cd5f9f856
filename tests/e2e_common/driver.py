"""What the end-to-end scenario asks of a program under test (scenario.py), and the records a driver
answers with. Each platform has a driver: the Windows program under Wine (tests/e2e_win), the Linux
program (tests/e2e_qt), the web page (tests/web). A driver only translates: it starts the
program, reports its windows as the records below, reads the board's pixels and moves the mouse
and the keyboard as a player does. What one platform alone has, it checks in the hooks at the end.

Points and rectangles are on the screen (for the page, in the page's pixels): (x, y) and
(x, y, width, height).
"""

import re
from abc import ABC, abstractmethod
from dataclasses import dataclass, field

from board_screen import DEADLINE_SECONDS, wait_for


def without_mnemonic(text):
    """A button's text as it shows: the "&" that marks its access key left out, "&&" one "&"."""
    return re.sub(r"&(.)", r"\1", text)


@dataclass
class Control:
    kind: str  # "button", "panel", "label" or "edit"
    text: str
    rect: tuple
    focused: bool = False
    # An edit's selected text, "" for none.
    selected: str = ""


@dataclass
class Window:
    id: str  # the platform's name for the window, the same while it lives
    kind: str  # "form" or "box" (a message box)
    caption: str
    visible: bool
    # A form's client area below its menu bar; a box's whole window.
    client: tuple
    # The window with the frame that the platform draws around it.
    frame: tuple
    # No modal window keeps the player's input from it.
    takes_input: bool
    # The keyboard goes to it.
    active: bool
    controls: list = field(default_factory=list)
    # A box's text, and its icon: "error", "information", or None where the platform does not
    # tell it to a process outside the program.
    message: str = ""
    icon: str = None
    # The driver's own record of the window, for its own checks.
    native: dict = field(default_factory=dict, repr=False)

    def controls_of(self, kind):
        return [c for c in self.controls if c.kind == kind]


class Driver(ABC):
    """The program under test, as the scenario plays it. Keys are named as xdotool names them
    ("Return", "Tab", "End", "BackSpace", "Escape")."""

    # How long the program may take to show its main window.
    first_window_seconds = DEADLINE_SECONDS

    def window(self, caption, visible=True):
        """The window whose caption begins with the text, the hidden ones too unless visible."""
        return next((w for w in self.windows() if w.caption.startswith(caption)
                     and (w.visible or not visible)), None)

    def focus_on(self, caption):
        """Waits until the window of the caption is the active one, which the keyboard goes to."""
        wait_for(f"'{caption}' active", lambda: (w := self.window(caption)) and w.active)

    # The program.
    @abstractmethod
    def end(self):
        """Ends the program if it still runs, and whatever the driver started for it."""

    @abstractmethod
    def wait_for_exit(self):
        """Waits for the program to end by itself, and returns its exit code."""

    # What it shows.
    @abstractmethod
    def windows(self):
        """The program's top-level windows, hidden forms among them, as Window records."""

    @abstractmethod
    def picture(self, main):
        """The main window's client area as the player sees it: a board_screen.Picture."""

    @abstractmethod
    def hint(self):
        """The hint that shows where the pointer rests, None for none."""

    @abstractmethod
    def level_marks(self):
        """The items of the level menu that carry a check mark; None where the platform's menus
        cannot be read from outside the program."""

    @abstractmethod
    def screen_area(self):
        """The rectangle that the program's windows must stay in."""

    @abstractmethod
    def largest_level(self, main):
        """The level that "100" and "5000" give: the largest board whose window fits the
        screen, as this platform frames it."""

    # The player's hands: the mouse at a point, with the button "left" or "right".
    @abstractmethod
    def move(self, point):
        """The pointer moved there, no button changed."""

    @abstractmethod
    def press(self, point, button):
        """The pointer moved there and the button pressed."""

    @abstractmethod
    def release(self, point, button):
        """The pointer moved there and the button released."""

    @abstractmethod
    def click(self, point, button="left"):
        """The pointer moved there, the button pressed and released."""

    @abstractmethod
    def keys(self, *keys):
        """Each key pressed and released in turn."""

    @abstractmethod
    def type(self, text):
        """The text typed key by key."""

    @abstractmethod
    def paste(self, text):
        """The text pasted where the keyboard is, as a paste from the clipboard puts it."""

    def menu_keys(self, menus, menu, item):
        """The keys that choose the item of the menu in the active main window; menus maps each
        menu to its items in order. As on Windows: F10 selects the menu bar, Right the next
        menu, Down opens it at its first item and goes on down, Enter chooses."""
        return ["F10", *(["Right"] * list(menus).index(menu)), "Down",
                *(["Down"] * menus[menu].index(item)), "Return"]

    @abstractmethod
    def choose(self, menu, item, ends_program=False):
        """The item of the main window's menu, chosen as a player does on this platform."""

    @abstractmethod
    def close_by_frame(self, window):
        """The window closed as its frame's close box closes it."""

    @abstractmethod
    def save_failure(self, name):
        """Saves the screen as the picture of the name, for a failure, and returns where."""

    @abstractmethod
    def save_screenshot(self, main):
        """Saves the main window's menu bar and client area as the platform's picture of the game
        in play, and returns where."""

    # The platform's own checks, at the moments the scenario names; none by default.
    def check_started(self, main):
        """The main window as the program starts."""

    def check_board_window(self, main, level):
        """The main window around a new board of the level."""

    def check_dialog_opened(self, dialog):
        """The custom-size dialog as it opens."""

    def check_box(self, box):
        """A message box as it shows."""
