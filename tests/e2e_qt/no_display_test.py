#!/usr/bin/env python3
"""Starts the native Linux program where it has no display: with none named, and with an X
display that no server answers on. Each time it says so in one line on its error output, prints
nothing else, and ends with exit code 1, rather than Qt's abort with its page of advice.

Usage: no_display_test.py <sotomin>
"""

import os
import subprocess
import sys
import tempfile

DEADLINE_SECONDS = 60


def free_x_display():
    """A display number that no X server holds."""
    return next(n for n in range(150, 400) if not os.path.exists(f"/tmp/.X11-unix/X{n}")
                and not os.path.exists(f"/tmp/.X{n}-lock"))


def run_without_display(exe, extra, runtime):
    environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime,
                   "XDG_RUNTIME_DIR": runtime, **extra}
    return subprocess.run([exe], env=environment, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=DEADLINE_SECONDS)


def main():
    exe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        for case, extra in (("no display named", {}),
                            ("a display nobody answers on", {"DISPLAY": f":{free_x_display()}"})):
            ended = run_without_display(exe, extra, runtime)
            lines = ended.stderr.splitlines()
            print(f"{case}: exit {ended.returncode}, error output {lines}")
            if ended.returncode != 1 or len(lines) != 1 or ended.stdout:
                failures.append(case)
    print(f"{2 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
