#!/usr/bin/env python3
"""Draws the program's icon, a yellow hexagon with a pointed top and a thick black outline,
transparent around it, from one description at every size it is shown, into a folder as
- sotomin.ico, the executable's icon file: the 32 x 32, 16-colour picture that the program's
  design names, and the same picture at the other sizes that Windows asks for at 96, 120, 144
  and 192 pixels per inch (16, 20, 24, 40 and 48 in the same 16 colours, 64) and at 256 pixels;
- sotomin.png, the 32 x 32 picture for the platforms that take PNG;
- icon_data.h, the windows' icon file (the sizes of a title bar's large and small icons at those
  resolutions) and the 32 x 32 PNG, in byte arrays, so that the program carries the windows' icon
  with no build step;
- icons/sotomin-<size>.png, the sizes that desktops (the hicolor theme) and the web page's
  manifest ask for, and icons/sotomin.svg, the description itself as a scalable picture.

Sizes up to 48 pixels are drawn in the 16 colours, a pixel taking the colour under its centre,
as the 32 x 32 picture is; larger ones are smoothed, a pixel blending what covers it.

The files are committed; run this again only to change the picture:
    python3 app/resources/make_icon.py app/resources
"""

import math
import os
import struct
import sys
import zlib

# The description, in units of the 32 x 32 picture: a hexagon centred in the square.
UNITS = 32
CIRCUMRADIUS = 15.5  # the top and bottom vertices touch the icon's edges
OUTLINE = 3.0  # units of black between the yellow face and the transparent surround

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK = 0
YELLOW = 11

# The small and the large icons at 96, 120, 144 and 192 pixels per inch; the shell's file also
# has the 256 of its largest views.
WINDOW_ICO_SIZES = (16, 20, 24, 32, 40, 48, 64)
ICO_SIZES = WINDOW_ICO_SIZES + (256,)
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
WEB_SIZES = (192, 512)
LARGEST_PALETTED = 48
SMOOTHING = 4  # samples per pixel along each axis where a picture is smoothed

# The inner hexagon lies OUTLINE units inside every side: its apothem is that much shorter.
INNER_CIRCUMRADIUS = CIRCUMRADIUS - OUTLINE * 2 / math.sqrt(3)


def inside_hexagon(x, y, radius):
    """Whether (x, y), relative to the centre, lies in the pointed-top hexagon of that radius."""
    x, y = abs(x), abs(y)
    return x <= radius * math.sqrt(3) / 2 and y + x / math.sqrt(3) <= radius


def colour_at(x, y):
    """The palette index at a point of the square in units, or None where it is transparent."""
    x, y = x - UNITS / 2, y - UNITS / 2
    if not inside_hexagon(x, y, CIRCUMRADIUS):
        return None
    if inside_hexagon(x, y, INNER_CIRCUMRADIUS):
        return YELLOW
    return BLACK


def paletted_rows(size):
    """Palette indices (None: transparent) of a picture whose pixels take the colour under their
    centres."""
    scale = size / UNITS
    return [[colour_at((column + 0.5) / scale, (row + 0.5) / scale) for column in range(size)]
            for row in range(size)]


def smooth_rows(size):
    """(red, green, blue, alpha) of a picture whose pixels blend the colours of their samples."""
    step = UNITS / size / SMOOTHING
    offsets = [(i + 0.5) * step for i in range(SMOOTHING)]
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            left, top = column * UNITS / size, row * UNITS / size
            covering = [colour_at(left + dx, top + dy) for dy in offsets for dx in offsets]
            covering = [PALETTE[p] for p in covering if p is not None]
            if not covering:
                pixels.append((0, 0, 0, 0))
                continue
            # Colours averaged over the covered samples, so the edge keeps its colour as it fades.
            colour = tuple(round(sum(c[i] for c in covering) / len(covering)) for i in range(3))
            pixels.append(colour + (round(255 * len(covering) / SMOOTHING ** 2),))
        rows.append(pixels)
    return rows


def rgba_rows(size):
    if size > LARGEST_PALETTED:
        return smooth_rows(size)
    return [[(0, 0, 0, 0) if p is None else PALETTE[p] + (255,) for p in row]
            for row in paletted_rows(size)]


def padded(data):
    """A bitmap row padded to whole 32-bit words."""
    return data + bytes(-len(data) % 4)


def ico_image(size):
    """A 16-colour image as an icon file holds it: header, palette, colours and mask, bottom-up."""
    rows = paletted_rows(size)
    colour_rows = []
    mask_rows = []
    for row in reversed(rows):  # bitmaps are stored bottom-up
        indices = [BLACK if p is None else p for p in row]
        colour_rows.append(padded(bytes((indices[i] << 4) | indices[i + 1]
                                        for i in range(0, size, 2))))
        mask = 0
        for p in row:
            mask = (mask << 1) | (p is None)
        # A side that is no multiple of 8 leaves the last byte's low bits unused.
        mask <<= -size % 8
        mask_rows.append(padded(mask.to_bytes((size + 7) // 8, "big")))
    colours = b"".join(colour_rows)
    masks = b"".join(mask_rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    # The header's height counts the colour bitmap and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(colours) + len(masks),
                         0, 0, 16, 0)
    return header + palette + colours + masks


def ico_bytes(sizes):
    """An icon file of the picture at these sizes: 16 colours up to 48 pixels, a PNG above."""
    images = []
    for size in sizes:
        if size > LARGEST_PALETTED:
            images.append((size, 0, 32, png_bytes(size)))
        else:
            images.append((size, 16, 4, ico_image(size)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, colours, bits, image in images:
        # A side of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                               len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(image for _, _, _, image in images)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png_bytes(size):
    scanlines = bytearray()
    for row in rgba_rows(size):
        scanlines.append(0)  # no filter
        for pixel in row:
            scanlines.extend(pixel)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(bytes(scanlines), 9)) + png_chunk(b"IEND", b""))


def hexagon_points(radius):
    centre = UNITS / 2
    corners = [(0, -radius), (radius * math.sqrt(3) / 2, -radius / 2),
               (radius * math.sqrt(3) / 2, radius / 2), (0, radius),
               (-radius * math.sqrt(3) / 2, radius / 2), (-radius * math.sqrt(3) / 2, -radius / 2)]
    return " ".join(f"{centre + x:.4f},{centre + y:.4f}" for x, y in corners)


def svg_text():
    def hexadecimal(index):
        return "#" + "".join(f"{c:02x}" for c in PALETTE[index])
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{UNITS}" height="{UNITS}" '
        f'viewBox="0 0 {UNITS} {UNITS}">',
        f'  <polygon points="{hexagon_points(CIRCUMRADIUS)}" fill="{hexadecimal(BLACK)}"/>',
        f'  <polygon points="{hexagon_points(INNER_CIRCUMRADIUS)}" fill="{hexadecimal(YELLOW)}"/>',
        "</svg>",
        "",
    ])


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


def files():
    """Every file the script writes, by its path in the folder."""
    window_png = png_bytes(UNITS)
    written = {
        "sotomin.ico": ico_bytes(ICO_SIZES),
        "sotomin.png": window_png,
        "icon_data.h": header_text(ico_bytes(WINDOW_ICO_SIZES), window_png).encode(),
        "icons/sotomin.svg": svg_text().encode(),
    }
    for size in sorted(set(THEME_SIZES + WEB_SIZES)):
        written[f"icons/sotomin-{size}.png"] = png_bytes(size)
    return written


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, data in files().items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
