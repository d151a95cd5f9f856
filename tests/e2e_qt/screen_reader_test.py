#!/usr/bin/env python3
"""Reads the native Linux program as a screen reader does, through AT-SPI (pyatspi): the main
window a frame of its caption, the board in it a graphic named "Игровое поле" whose description
tells the level and the mines left; the custom-size dialog, opened from the keyboard, a dialog
marked modal whose two edits are named by their labels; and the board's description following
the level the dialog sets.

Runs inside scripts/with-display.sh and dbus-run-session: it starts the accessibility bus itself
(at-spi-bus-launcher) and the program with Qt's accessibility on, and ends both, by their PIDs.

Usage: screen_reader_test.py <sotomin> <output directory>
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (DEADLINE_SECONDS, MEDIUM, Failure, check, log, run,  # noqa: E402
                          wait_for)
from scenario import (ADDRESS, DIALOG_CAPTION, DIALOG_LABELS, LEVEL_ITEMS,  # noqa: E402
                      MAIN_CAPTION)

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MAIN_WINDOW = f"{MAIN_CAPTION}{ADDRESS})"
BOARD = "Игровое поле"


def described(level):
    """The board at the level, of Medium's side and mines, which the dialog opens with."""
    return (f"Уровень «{LEVEL_ITEMS[level]}», поле со стороной {MEDIUM['size']}, "
            f"осталось мин: {MEDIUM['mines']}")


def nodes(accessible):
    """The accessible and every one below it, depth first."""
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from nodes(child)


def application(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.get_process_id() == pid), None)


def find(root, role, name=None):
    return next((n for n in nodes(root) if n.getRoleName() == role
                 and (name is None or n.name == name)), None)


def read_tree(pyatspi, program):
    app = wait_for("the program on the accessibility bus", lambda: application(pyatspi, program.pid))
    main = wait_for("the main window, a frame", lambda: find(app, "frame", MAIN_WINDOW))
    board = wait_for("the board, a graphic", lambda: find(main, "image", BOARD))
    check(board.description == described("medium"),
          f"the board is described as {board.description!r}")
    log(f"the board: {board.getRoleName()} {board.name!r}, {board.description!r}")

    log("the custom-size dialog from the keyboard")
    window = wait_for("the main window's X window",
                      lambda: run("xdotool", "search", "--name", "Сотомин").split())[0]
    run("xdotool", "windowactivate", "--sync", window)
    run("xdotool", "key", "--delay", "100", "F10", "Down", "Down", "Down", "Return")
    dialog = wait_for("the dialog, a dialog", lambda: find(app, "dialog", DIALOG_CAPTION))
    check(dialog.getState().contains(pyatspi.STATE_MODAL), "the dialog is not marked modal")
    edits = [n for n in nodes(dialog) if n.getRoleName() == "text"]
    names = [edit.name for edit in edits]
    check(names == DIALOG_LABELS, f"the dialog's edits are named {names}")
    for edit in edits:
        labels = [target.name for relation in edit.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        check(labels == [edit.name], f"the edit {edit.name!r} is labelled by {labels}")
    log(f"the dialog: modal, its edits named {names} by their labels")

    run("xdotool", "key", "Return")
    wait_for("the board described at the custom level",
             lambda: board.description == described("custom"))
    log(f"after the dialog: {board.description!r}")


def main():
    exe, out = sys.argv[1:3]
    os.makedirs(out, exist_ok=True)
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        import pyatspi  # once the accessibility bus is there to be found
        environment = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        with open(os.path.join(out, "sotomin-screen-reader.log"), "w") as errors:
            program = subprocess.Popen([exe], env=environment, stdin=subprocess.DEVNULL,
                                       stdout=errors, stderr=subprocess.STDOUT)
            read_tree(pyatspi, program)
    except Failure as error:
        log(f"FAILED: screen reader: {error}")
        return 1
    finally:
        for process in (program, launcher):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait(timeout=DEADLINE_SECONDS)
    log("passed: screen reader")
    return 0


if __name__ == "__main__":
    sys.exit(main())
