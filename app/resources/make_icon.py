#!/usr/bin/env python3
"""Writes sotomin.ico: a 32 x 32, 16-colour icon of a yellow hexagon with a pointed top and a
thick black outline, transparent around it.

The icon is committed; run this again only to change the picture:
    python3 app/resources/make_icon.py app/resources/sotomin.ico
"""

import math
import struct
import sys

SIZE = 32
CIRCUMRADIUS = 15.5  # the top and bottom vertices touch the icon's edges
OUTLINE = 3.0  # pixels of black between the yellow face and the transparent surround

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK = 0
YELLOW = 11


def inside_hexagon(x, y, radius):
    """Whether (x, y), relative to the centre, lies in the pointed-top hexagon of that radius."""
    x, y = abs(x), abs(y)
    return x <= radius * math.sqrt(3) / 2 and y + x / math.sqrt(3) <= radius


def pixel(column, row):
    """The palette index of a pixel, or None where the icon is transparent."""
    centre = (SIZE - 1) / 2
    x, y = column - centre, row - centre
    if not inside_hexagon(x, y, CIRCUMRADIUS):
        return None
    # The inner hexagon lies OUTLINE pixels inside every side: its apothem is that much shorter.
    if inside_hexagon(x, y, CIRCUMRADIUS - OUTLINE * 2 / math.sqrt(3)):
        return YELLOW
    return BLACK


def icon_bytes():
    rows = [[pixel(column, row) for column in range(SIZE)] for row in range(SIZE)]
    colour_rows = []
    mask_rows = []
    for row in reversed(rows):  # bitmaps are stored bottom-up
        indices = [BLACK if p is None else p for p in row]
        colour_rows.append(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2)))
        mask = 0
        for p in row:
            mask = (mask << 1) | (p is None)
        mask_rows.append(mask.to_bytes(SIZE // 8, "big"))
    colours = b"".join(colour_rows)
    masks = b"".join(mask_rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    # The header's height counts the colour bitmap and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(colours) + len(masks),
                         0, 0, 16, 0)
    image = header + palette + colours + masks
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "sotomin.ico"
    with open(path, "wb") as out:
        out.write(icon_bytes())


if __name__ == "__main__":
    main()
