#!/usr/bin/env python3
"""Times the Windows program from its start under Wine to the first painted board on the screen.

Runs inside scripts/with-wine.sh. Each run starts the executable and reads two pixels of the
X display until both show the covered fill: the first and the last cell of the Medium board, in
the order the board is painted. The screen is read through Xlib directly (ctypes), so a poll
costs well under a millisecond. Prints figures only.

Usage: startup_bench.py <sotomin.exe> <window_probe.exe> [runs]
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
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("startup_bench: cannot open the X display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, all_planes, z_pixmap)
        # XImage: four ints, then the data pointer; a 24-bit screen stores a pixel as B, G, R, X.
        data = ctypes.c_void_p.from_address(image + 16).value
        blue, green, red = ctypes.string_at(data, 3)
        self.x11.XFree(data)
        self.x11.XFree(image)
        return red, green, blue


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


def stop(game):
    game.kill()
    game.wait(timeout=DEADLINE_SECONDS)


def wait_until(condition):
    end = time.monotonic() + DEADLINE_SECONDS
    while not condition():
        if time.monotonic() > end:
            raise SystemExit("startup_bench: gave up waiting for the screen")
        time.sleep(0.001)


def one_run(exe, display, points):
    board_shown = lambda: all(display.pixel(x, y) == COVERED for x, y in points)
    # The window of the run before must be gone from the screen.
    wait_until(lambda: not any(display.pixel(x, y) == COVERED for x, y in points))
    start = time.monotonic()
    game = subprocess.Popen(["wine", exe], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        wait_until(board_shown)
        return time.monotonic() - start
    finally:
        stop(game)


def main():
    exe, probe = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    display = Display()
    left, top = client_origin(exe, probe)
    points = [(left + x, top + y) for x, y in medium_samples()]
    times = [one_run(exe, display, points) for _ in range(runs)]
    print(f"Start to the first painted board (Medium): median {statistics.median(times) * 1e3:.0f} ms"
          f" over {runs} runs (fastest {min(times) * 1e3:.0f} ms, slowest {max(times) * 1e3:.0f} ms)")


if __name__ == "__main__":
    main()
