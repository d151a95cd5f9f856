#!/usr/bin/env python3
"""The layers' check (cmake/SotominLayers.cmake) on copies of the tree, each with one fault: an
include or a link against the layers' arrows. Each stops the configuration with the check's own
line for it, or the build, for an include written after the tree was configured.

Usage: layers_test.py <tree> <scratch folder> <cmake> <generator> [<toolchain file>]
"""

import os
import shutil
import subprocess
import sys
import tempfile
from collections import namedtuple
from itertools import takewhile

# `text` goes into `file`: a C++ file's first line, or a CMakeLists.txt's last, after the
# library it links is defined.
Case = namedtuple("Case", "name file text expected after_configuring")

CASES = [
    Case("the Qt form includes the board's geometry", "ui/qt/qt_form.cpp",
         '#include "board/geometry.h"',
         "ui/qt/qt_form.cpp (ui) includes board/geometry.h (board)", False),
    Case("the web form includes the painter", "ui/web/web_form.cpp", '#include "view/painter.h"',
         "ui/web/web_form.cpp (ui) includes view/painter.h (view)", False),
    Case("the raster canvas includes the screen geometry", "canvas/raster_canvas.cpp",
         '#include "view/screen_geometry.h"',
         "canvas/raster_canvas.cpp (canvas) includes view/screen_geometry.h (view)", False),
    Case("the raster canvas includes the screen geometry by a path from its own folder",
         "canvas/raster_canvas.cpp", '#include "../view/screen_geometry.h"',
         "canvas/raster_canvas.cpp (canvas) includes ../view/screen_geometry.h (view)", False),
    Case("the widget layer links the board in a generator expression", "ui/CMakeLists.txt",
         "target_link_libraries(ui PUBLIC $<BUILD_INTERFACE:board>)",
         "ui (ui) links board (board)", False),
    Case("the widget layer links the view in a configuration's condition", "ui/CMakeLists.txt",
         "target_link_libraries(ui PRIVATE $<$<CONFIG:Release>:view>)",
         "ui (ui) links view (view)", False),
    Case("the Qt form includes the board's geometry once the tree is configured",
         "ui/qt/qt_form.cpp", '#include "board/geometry.h"',
         "ui/qt/qt_form.cpp (ui) includes board/geometry.h (board)", True),
]

# What a copy of the tree leaves out: builds, the checkout's own files, installed packages.
LEFT_OUT_AT_TOP = ("build", ".git", "out")
LEFT_OUT = ("node_modules", "__pycache__")


def left_out(tree):
    def names(folder, entries):
        at_top = os.path.samefile(folder, tree)
        return [name for name in entries if name in LEFT_OUT
                or (at_top and name.startswith(LEFT_OUT_AT_TOP))]
    return names


def add_fault(copy, case):
    path = os.path.join(copy, case.file)
    with open(path, encoding="utf-8") as source:
        text = source.read()
    if os.path.basename(path) == "CMakeLists.txt":
        text = text + case.text + "\n"
    else:
        text = case.text + "\n" + text
    with open(path, "w", encoding="utf-8") as source:
        source.write(text)


def run(command):
    """Whether the command failed, and what it printed."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          timeout=600, check=False)
    return done.returncode != 0, done.stdout


def check_message(output):
    """The check's message in CMake's output: its first line and the faults listed under it."""
    lines = output.splitlines()
    for first, line in enumerate(lines):
        if "against the layers' arrows" in line:
            listed = takewhile(lambda entry: entry.startswith("    ") or not entry.strip(),
                               lines[first + 1:])
            return "\n".join([line.strip()] + [entry.strip() for entry in listed if entry.strip()])
    return ""


def stopped_step(case, tree, folder, cmake, options):
    """Whether the step that the fault should stop failed, and what it printed."""
    copy = os.path.join(folder, "tree")
    build = os.path.join(folder, "build")
    configure = [cmake, "-S", copy, "-B", build] + options
    shutil.copytree(tree, copy, ignore=left_out(tree))
    if not case.after_configuring:
        add_fault(copy, case)
        return run(configure)
    failed, output = run(configure)
    if failed:
        return False, "the tree without the fault did not configure:\n" + output
    add_fault(copy, case)
    return run([cmake, "--build", build])


def main(arguments):
    if len(arguments) not in (4, 5):
        print(__doc__)
        return 2
    tree, scratch, cmake, generator = os.path.abspath(arguments[0]), *arguments[1:4]
    options = ["-G", generator, "-DBUILD_TESTING=OFF", "-DSOTOMIN_BENCHMARKS=OFF"]
    if len(arguments) == 5:
        options.append(f"-DCMAKE_TOOLCHAIN_FILE={arguments[4]}")
    os.makedirs(scratch, exist_ok=True)
    failed = 0
    for case in CASES:
        with tempfile.TemporaryDirectory(dir=scratch) as folder:
            stopped, output = stopped_step(case, tree, folder, cmake, options)
        message = check_message(output)
        if stopped and case.expected in message:
            print(f"ok - {case.name}, stopped by\n  " + message.replace("\n", "\n  "))
        else:
            print(f"not ok - {case.name}: no {case.expected!r} from a step that failed; it printed:"
                  f"\n{output}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
