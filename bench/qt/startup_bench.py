#!/usr/bin/env python3
"""Times the native program from its start to the first painted board on the screen, beside a
bare Qt window started the same way in the same run.

Runs on an X display (bench/qt/run.sh gives it one of its own). Each run starts an executable and
reads two pixels of the display until both show the covered fill: for the game the first and the
last cell of the Medium board, in the order the board is painted; for the bare window (whose
client area is all that grey) the same two points. The runs of the two alternate, so that both
meet the same load. The screen is read through Xlib directly, as the Wine benchmark does.
Prints figures only.

Usage: startup_bench.py <sotomin> <qt_bare_window> [runs]
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine"))

from startup_bench import (COVERED, DEADLINE_SECONDS, Display, medium_samples, stop,  # noqa: E402
                           wait_until)

CLIENT_HEIGHT = 402


def x_window(name):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                            capture_output=True, text=True, timeout=DEADLINE_SECONDS)
    return result.stdout.split()[0] if result.returncode == 0 and result.stdout.split() else None


def client_origin(exe, name):
    """Where the program's client area lies on the screen: below its menu bar, at the bottom of
    the X window that holds the two, found by its name (a pattern). Asked of the program once."""
    program = subprocess.Popen([exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + DEADLINE_SECONDS
        while (window := x_window(name)) is None:
            if time.monotonic() > end:
                raise SystemExit(f"startup_bench: no window '{name}' from {exe}")
            time.sleep(0.05)
        info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                              timeout=DEADLINE_SECONDS).stdout
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        left = int(fields["Absolute upper-left X"])
        top = int(fields["Absolute upper-left Y"]) + int(fields["Height"]) - CLIENT_HEIGHT
        return left, top
    finally:
        stop(program)


def one_run(exe, display, points):
    shown = lambda: all(display.pixel(x, y) == COVERED for x, y in points)  # noqa: E731
    # The window of the run before must be gone from the screen.
    wait_until(lambda: not any(display.pixel(x, y) == COVERED for x, y in points))
    start = time.monotonic()
    program = subprocess.Popen([exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(shown)
        return time.monotonic() - start
    finally:
        stop(program)


def main():
    game, bare = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    display = Display()
    programs = {"game": (game, r"^Сотомин \("), "bare": (bare, "^Bare window$")}
    points = {}
    for key, (exe, name) in programs.items():
        left, top = client_origin(exe, name)
        points[key] = [(left + x, top + y) for x, y in medium_samples()]
    times = {key: [] for key in programs}
    for _ in range(runs):
        for key, (exe, _) in programs.items():
            times[key].append(one_run(exe, display, points[key]))
    medians = {key: statistics.median(values) for key, values in times.items()}
    for key, label in (("bare", "bare Qt window with a menu bar"),
                       ("game", "the game, Medium board painted")):
        values = times[key]
        print(f"Start to the first paint, {label}: median {medians[key] * 1e3:.0f} ms"
              f" over {runs} runs (fastest {min(values) * 1e3:.0f} ms,"
              f" slowest {max(values) * 1e3:.0f} ms)")
    print(f"  game / bare window = {medians['game'] / medians['bare']:.2f}")


if __name__ == "__main__":
    main()
