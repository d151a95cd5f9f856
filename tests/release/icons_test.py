#!/usr/bin/env python3
"""The committed icon files are the ones the icon script draws: run into a scratch folder, it
writes every one of them byte for byte, and no committed icon is missing from what it writes.

Usage: icons_test.py
"""

import filecmp
import os
import subprocess
import sys
import tempfile

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app",
                         "resources")


def written_files(folder):
    return sorted(os.path.relpath(os.path.join(where, name), folder)
                  for where, _, names in os.walk(folder) for name in names)


def main():
    with tempfile.TemporaryDirectory(prefix="sotomin-icons-") as scratch:
        subprocess.run([sys.executable, os.path.join(RESOURCES, "make_icon.py"), scratch],
                       check=True, timeout=300)
        written = written_files(scratch)
        differing = [name for name in written
                     if not os.path.isfile(os.path.join(RESOURCES, name))
                     or not filecmp.cmp(os.path.join(scratch, name),
                                        os.path.join(RESOURCES, name), shallow=False)]
        committed = written_files(os.path.join(RESOURCES, "icons"))
        stale = [name for name in committed if os.path.join("icons", name) not in written]
    if differing or stale:
        print(f"not what make_icon.py draws: {differing}; not drawn by it: {stale}")
        return 1
    print(f"ok - the {len(written)} icon files are what make_icon.py draws")
    return 0


if __name__ == "__main__":
    sys.exit(main())
