#!/usr/bin/env python3
"""Writes the program's icon, a 32 x 32, 16-colour picture of a yellow hexagon with a pointed top
and a thick black outline, transparent around it, into a folder as
- sotomin.ico, the Windows icon file (the executable's resource),
- sotomin.png, the same pixels for the platforms that take PNG,
- icon_data.h, both files as byte arrays, so that the program carries them with no build step.

The files are committed; run this again only to change the picture:
    python3 app/resources/make_icon.py app/resources
"""

import math
import os
import struct
import sys
import zlib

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


def icon_rows():
    return [[pixel(column, row) for column in range(SIZE)] for row in range(SIZE)]


def ico_bytes():
    rows = icon_rows()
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


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png_bytes():
    scanlines = b""
    for row in icon_rows():
        scanlines += b"\0"  # no filter
        for p in row:
            scanlines += bytes((0, 0, 0, 0)) if p is None else bytes(PALETTE[p]) + b"\xff"
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(scanlines, 9)) + png_chunk(b"IEND", b""))


def byte_array(name, data):
    lines = [f"inline constexpr std::uint8_t {name}[] = {{"]
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in data[i:i + 16]) + ",")
    lines.append("};")
    return "\n".join(lines)


def header_text(ico, png):
    return "\n".join([
        "// Made by make_icon.py from the picture it draws; run it again rather than edit this.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace sotomin::icon_data {",
        "",
        byte_array("Ico", ico),
        "",
        byte_array("Png", png),
        "",
        "}  // namespace sotomin::icon_data",
        "",
    ])


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    ico, png = ico_bytes(), png_bytes()
    for name, data in (("sotomin.ico", ico), ("sotomin.png", png)):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    with open(os.path.join(folder, "icon_data.h"), "w") as out:
        out.write(header_text(ico, png))


if __name__ == "__main__":
    main()
