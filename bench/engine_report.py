#!/usr/bin/env python3
"""Prints the engine's and the view's Google Benchmark figures (their JSON output) as a table of
each figure beside its floor and their ratio.

Each engine figure is a time per cell beside a plain pass over as many bytes: the floor that
the benchmark measured alongside it where it did (floor_ns_per_cell), else the plain pass
measured on its own on a board of the same side (BM_PlainPass). The view's figures have no floor.

Usage: engine_report.py <board_bench JSON> <view_bench JSON>
"""

import json
import re
import sys


def side_of(name):
    found = re.search(r"/n:(\d+)", name)
    return found and int(found.group(1))


def engine_rows(benchmarks):
    plain = {side_of(b["name"]): b["ns_per_cell"] for b in benchmarks
             if b["name"].startswith("BM_PlainPass/")}
    for b in benchmarks:
        if b["name"].startswith("BM_PlainPass/"):
            continue
        floor = b.get("floor_ns_per_cell", plain.get(side_of(b["name"])))
        yield (b["name"].removesuffix("/manual_time"), f"{b['ns_per_cell']:.3f} ns a cell",
               f"{floor:.3f} ns a cell", f"{b['ns_per_cell'] / floor:.1f}")


def goal_lines(benchmarks):
    """The flood on each board against its goal, in the words of the benchmark's own console."""
    for b in benchmarks:
        if "goal_x_floor" in b:
            board = b["name"].removesuffix("/manual_time").split("/", 1)[1]
            yield (f"flood ({board}): {b['x_floor']:.1f}× the plain pass"
                   f" (goal: at most {b['goal_x_floor']:g}×)")


def view_rows(benchmarks):
    for b in benchmarks:
        if "time_per_cell" in b:
            figure = f"{b['time_per_cell'] * 1e9:.1f} ns a cell"
        else:
            figure = f"{b['real_time']:.1f} {b['time_unit']} a test"
        yield b["name"], figure, "no floor", "-"


def print_table(title, rows):
    print(title)
    print(f"  {'figure':44} {'measured':>18} {'floor':>18} {'ratio':>7}")
    for name, figure, floor, ratio in rows:
        print(f"  {name:44} {figure:>18} {floor:>18} {ratio:>7}")


def main():
    board, view = (json.load(open(path))["benchmarks"] for path in sys.argv[1:3])
    print_table("The engine (bench/board_bench), beside a plain pass over as many bytes:",
                engine_rows(board))
    for line in goal_lines(board):
        print(f"  {line}")
    print_table("The view (bench/view_bench):", view_rows(view))


if __name__ == "__main__":
    main()
