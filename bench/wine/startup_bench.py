#!/usr/bin/env python3
"""Times the Windows program's start under Wine beside a bare static Win32 window started the same
way, and shows where the program's start-up goes.

Runs inside scripts/with-wine.sh. A run starts an executable with `wine` and watches the X
display: the window is shown when the window manager maps its frame (a MapNotify on the root
window), and painted when two pixels of its client area both show the covered fill: the first
and the last cell of the Medium board, in the order the board is painted. The bare window
(bare_window.exe) stands where the game's main window does, with its size, and fills its client
area with that grey. The two programs take turns, so that both see the same machine. The screen is
read through Xlib directly (ctypes), so a poll costs well under a millisecond.

Then builds of both with start-up marks (SOTOMIN_STARTUP_TRACE) run a few times, taking turns:
each mark is a wall-clock time and the stage that has just ended, printed beside the time since
the mark before it. Prints figures only.

Usage: startup_bench.py <sotomin.exe> <bare_window.exe> <traced sotomin.exe>
                        <traced bare_window.exe> <window_probe.exe>
                        [runs, default 15] [traced runs, default 7]
"""

import ctypes
import json
import statistics
import struct
import subprocess
import sys
import time

COVERED = (160, 160, 160)
DEADLINE_SECONDS = 60
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def medium_samples():
    """Client pixels inside the fill of cells (0, 0) and (9, 18) of the Medium board."""
    half_width = f32(0.8660254)
    origin_x, origin_y = f32(10 * half_width * 12 + 66), 34.0
    first = (int(origin_x) - 6, int(12 + origin_y))
    last_x = f32(half_width * (2 * 9 + 18 - 20 + 2))
    last = (int(12 * last_x + origin_x) - 6, int(12 * (1.5 * 18 + 1) + origin_y))
    return [first, last]


class MapEvent(ctypes.Structure):
    """The head of an XMapEvent; an XEvent is 24 longs."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int),
                ("pad", ctypes.c_long * 17)]


class Display:
    def __init__(self):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("startup_bench: cannot open the X display")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, self.root, SUBSTRUCTURE_NOTIFY_MASK)

    def pixel(self, x, y):
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, all_planes, z_pixmap)
        # XImage: four ints, then the data pointer; a 24-bit screen stores a pixel as B, G, R, X.
        data = ctypes.c_void_p.from_address(image + 16).value
        blue, green, red = ctypes.string_at(data, 3)
        self.x11.XFree(data)
        self.x11.XFree(image)
        return red, green, blue

    def window_mapped(self):
        """Whether a managed top-level window was mapped since the last call."""
        mapped = False
        event = MapEvent()
        while self.x11.XPending(self.display) > 0:
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.override_redirect:
                mapped = True
        return mapped


def client_origin(exe, probe):
    """Where the main window's client area lies on the screen, asked of the program once."""
    game = subprocess.Popen(["wine", exe], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < end:
            output = subprocess.run(["wine", probe], capture_output=True, text=True,
                                    timeout=DEADLINE_SECONDS).stdout
            for window in json.loads(output or "[]"):
                if window["visible"] and window["text"].startswith("Сотомин ("):
                    return window["client"][:2]
            time.sleep(0.05)
        raise SystemExit("startup_bench: the main window did not appear")
    finally:
        stop(game)


def stop(program):
    program.kill()
    program.wait(timeout=DEADLINE_SECONDS)


def wait_until(condition):
    end = time.monotonic() + DEADLINE_SECONDS
    while not condition():
        if time.monotonic() > end:
            raise SystemExit("startup_bench: gave up waiting for the screen")
        time.sleep(0.001)


class Run:
    """One start of an executable: the times from the start to its window shown and painted,
    in seconds, and what it wrote to standard error."""

    def __init__(self, exe, display, points, capture=False):
        board_shown = lambda: all(display.pixel(x, y) == COVERED for x, y in points)
        # The window of the run before must be gone from the screen, its events read.
        wait_until(lambda: not any(display.pixel(x, y) == COVERED for x, y in points))
        display.window_mapped()
        self.shown = None
        self.start_ns = time.time_ns()
        start = time.monotonic()
        program = subprocess.Popen(["wine", exe], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE if capture else subprocess.DEVNULL)
        try:
            def painted():
                if display.window_mapped() and self.shown is None:
                    self.shown = time.monotonic() - start
                return board_shown()

            wait_until(painted)
            self.painted = time.monotonic() - start
            if self.shown is None:
                self.shown = self.painted  # mapped and painted between two polls
        finally:
            program.kill()
            stderr = program.communicate(timeout=DEADLINE_SECONDS)[1]
        self.stderr = stderr.decode(errors="replace") if capture else ""


def summary(times):
    return (f"{statistics.median(times) * 1e3:6.0f} ms ({min(times) * 1e3:.0f} to"
            f" {max(times) * 1e3:.0f})")


def compare(game, bare, runs):
    print(f"Start-up under Wine, {runs} starts of each, taking turns (median, fastest to slowest):")
    print(f"  {'':30} {'to a shown window':22} {'to the first painted board':22}")
    for name, results in (("bare static window (floor)", bare), ("the game, Medium", game)):
        print(f"  {name:30} {summary([r.shown for r in results]):22}"
              f" {summary([r.painted for r in results]):22}")
    shown = statistics.median(r.shown for r in game) / statistics.median(r.shown for r in bare)
    painted = (statistics.median(r.painted for r in game) /
               statistics.median(r.painted for r in bare))
    print(f"  {'ratio to the floor':30} {shown:<22.2f} {painted:<22.2f}")


def marks_of(run):
    """The marks of a traced run: (stage, milliseconds since the start)."""
    marks = []
    for line in run.stderr.splitlines():
        stamp, _, stage = line.strip().partition(" ")
        if stamp.isdigit():
            marks.append((stage, (int(stamp) - run.start_ns) / 1e6))
    marks.append(("on the screen", run.painted * 1e3))
    return marks


def trace(name, traced_runs):
    traces = [marks_of(run) for run in traced_runs]
    stages = [stage for stage, _ in traces[0]]
    if any([stage for stage, _ in marks] != stages for marks in traces):
        raise SystemExit("startup_bench: the traced runs passed different marks")
    print(f"Where the start-up of {name} goes (a build with start-up marks, median of"
          f" {len(traced_runs)} starts):")
    print(f"  {'stage that ended':30} {'ms since the mark before':>25} {'ms since the start':>19}")
    for index, stage in enumerate(stages):
        since_start = statistics.median(marks[index][1] for marks in traces)
        since_before = statistics.median(
            marks[index][1] - (marks[index - 1][1] if index > 0 else 0) for marks in traces)
        print(f"  {stage:30} {since_before:25.1f} {since_start:19.1f}")


def main():
    exe, bare_exe, traced_exe, traced_bare_exe, probe = sys.argv[1:6]
    runs = int(sys.argv[6]) if len(sys.argv) > 6 else 15
    traced_runs = int(sys.argv[7]) if len(sys.argv) > 7 else 7
    display = Display()
    left, top = client_origin(exe, probe)
    points = [(left + x, top + y) for x, y in medium_samples()]
    game, bare = [], []
    for index in range(runs):
        order = [(exe, game), (bare_exe, bare)]
        for program, results in order if index % 2 == 0 else reversed(order):
            results.append(Run(program, display, points))
    compare(game, bare, runs)
    traced_game, traced_bare = [], []
    for _ in range(traced_runs):
        traced_game.append(Run(traced_exe, display, points, capture=True))
        traced_bare.append(Run(traced_bare_exe, display, points, capture=True))
    if traced_runs > 0:
        trace("the game", traced_game)
        trace("the bare window", traced_bare)


if __name__ == "__main__":
    main()
