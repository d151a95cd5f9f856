#!/usr/bin/env python3
"""Checks the .deb of the native program as a user's system would take it.

Makes the package with cpack in the build tree, unpacks it into a scratch root with dpkg -x and
checks what it holds: the executable, a desktop entry that desktop-file-validate accepts and that
names them both, the 32 x 32 icon, and dependencies that dpkg-shlibdeps filled in (Qt among
them). Then it starts the unpacked executable under Qt's offscreen platform with the probe
loaded into it, and checks from the probe's grab of the window that it painted the Medium board:
a client area of 520 x 402 with every cell covered. The test ends the program it started, by its
PID.

Usage: package_test.py <build directory> <libqt_probe.so>
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_common"))

from board_screen import (DEADLINE_SECONDS, MEDIUM, Board, Failure, check,  # noqa: E402
                          client_size, log, picture_file, read_cells, run, wait_for)
from probe_client import Probe, client_area  # noqa: E402

EXECUTABLE = "usr/bin/sotomin"
DESKTOP_ENTRY = "usr/share/applications/sotomin.desktop"
ICON = "usr/share/icons/hicolor/32x32/apps/sotomin.png"


def make_package(build, out):
    run("cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "DEB", "-B", out)
    packages = glob.glob(os.path.join(out, "sotomin_*.deb"))
    check(len(packages) == 1, f"cpack made {packages}")
    return packages[0]


def check_contents(package, root):
    run("dpkg", "-x", package, root)
    check(os.access(os.path.join(root, EXECUTABLE), os.X_OK), f"no executable {EXECUTABLE}")
    entry = os.path.join(root, DESKTOP_ENTRY)
    check(os.path.isfile(entry), f"no desktop entry {DESKTOP_ENTRY}")
    result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True,
                            timeout=DEADLINE_SECONDS)
    check(result.returncode == 0 and not result.stdout.strip(),
          f"desktop-file-validate: {result.stdout}{result.stderr}")
    lines = open(entry, encoding="utf-8").read().splitlines()
    check("Exec=sotomin" in lines and "Icon=sotomin" in lines,
          "the desktop entry does not name the executable and the icon")
    icon = os.path.join(root, ICON)
    check(os.path.isfile(icon), f"no icon {ICON}")
    size = run("identify", "-format", "%w %h %m", icon)
    check(size == "32 32 PNG", f"the icon is {size}, not a 32 x 32 PNG")
    depends = run("dpkg-deb", "--field", package, "Depends")
    for needed in ("libqt6widgets6", "libqt6gui6", "libc6", "qt6-qpa-plugins"):
        check(needed in depends, f"the package does not depend on {needed}: {depends}")
    log(f"package holds what it should; depends on {depends.strip()}")


def check_first_paint(root, probe_library, out):
    probe = Probe(os.path.join(out, "probe.socket"))
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LD_PRELOAD=probe_library,
                       SOTOMIN_PROBE_SOCKET=probe.path)
    program = subprocess.Popen([os.path.join(root, EXECUTABLE)], env=environment,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        def main_window():
            check(program.poll() is None, f"the program ended with {program.returncode}")
            return next((w for w in probe.windows()
                         if w["title"].startswith("Сотомин (") and w["visible"]), None)
        window = wait_for("the main window", main_window)
        client = client_area(window)["rect"]
        check(tuple(client[2:]) == client_size(MEDIUM), f"the client area is {client}")
        grab = os.path.join(out, "first-paint.png")
        check(probe.grab(window, grab), "the probe could not grab the window")
        picture = picture_file(grab)
        offset = (client[0] - window["rect"][0], client[1] - window["rect"][1])
        cells = read_cells(OffsetPicture(picture, offset), Board(MEDIUM["size"]))
        check(all(v.kind == "covered" and not v.flagged for v in cells.values()),
              f"not every cell shows covered: {set(map(repr, cells.values()))}")
        log(f"the unpacked program painted the Medium board ({len(cells)} cells covered)")
    finally:
        program.kill()
        program.wait(timeout=DEADLINE_SECONDS)


class OffsetPicture:
    """Client coordinates over a picture of the whole window."""

    def __init__(self, picture, offset):
        self.picture, self.offset = picture, offset

    def pixel(self, x, y):
        return self.picture.pixel(x + self.offset[0], y + self.offset[1])


def main():
    build, probe_library = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    out = tempfile.mkdtemp(prefix="sotomin-package-")
    try:
        package = make_package(build, out)
        root = os.path.join(out, "root")
        check_contents(package, root)
        check_first_paint(root, probe_library, out)
    except Failure as error:
        log(f"FAILED: {error}")
        return 1
    finally:
        shutil.rmtree(out, ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
