#!/usr/bin/env python3
"""Write the settings screen's toggle icons as 64 x 64 RGBA PNG files: white shapes on a clear ground.

The icons are drawn from a few lines, arcs and boxes with 4 x 4 samples a pixel for smooth edges, the same on
every build. Run as `GenerateIcons.py <output folder>`; it writes "sound_on.png", "sound_off.png",
"haptics_on.png" and "haptics_off.png".
"""

import math
import os
import struct
import sys
import zlib

SIZE = 64
SAMPLES = 4


def segment(x, y, ax, ay, bx, by, width):
    """Whether (x, y) lies within width / 2 of the segment from a to b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= width / 2


def arc(x, y, cx, cy, radius, width, half_angle):
    """Whether (x, y) lies on the arc of `radius` around c that opens to the right by +-half_angle degrees."""
    angle = math.degrees(math.atan2(y - cy, x - cx))
    return abs(angle) <= half_angle and abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


def speaker(x, y):
    if 10 <= x <= 20 and 24 <= y <= 40:
        return True
    # The cone widens from the box's height at x = 20 to 40 pixels at x = 32.
    if 20 <= x <= 32:
        half = 8 + (x - 20) * 12 / 12
        return abs(y - 32) <= half
    return False


def sound_on(x, y):
    return speaker(x, y) or arc(x, y, 32, 32, 10, 4, 50) or arc(x, y, 32, 32, 19, 4, 50)


def sound_off(x, y):
    return speaker(x, y) or segment(x, y, 40, 24, 56, 40, 4.5) or segment(x, y, 40, 40, 56, 24, 4.5)


def phone(x, y):
    inside_outer = 21 <= x <= 43 and 9 <= y <= 55
    inside_inner = 25 <= x <= 39 and 13 <= y <= 47
    button = math.hypot(x - 32, y - 51) <= 2
    return (inside_outer and not inside_inner) or button


def haptics_on(x, y):
    waves = any(segment(x, y, column, 22, column, 42, 3) for column in (11, 16, 48, 53))
    return phone(x, y) or waves


def haptics_off(x, y):
    return phone(x, y) or segment(x, y, 10, 54, 54, 10, 4.5)


ICONS = {"sound_on": sound_on, "sound_off": sound_off, "haptics_on": haptics_on, "haptics_off": haptics_off}


def rasterize(shape):
    rows = []
    for row in range(SIZE):
        line = bytearray([0])  # PNG filter: none
        for column in range(SIZE):
            hits = sum(
                shape(column + (i + 0.5) / SAMPLES, row + (j + 0.5) / SAMPLES)
                for i in range(SAMPLES)
                for j in range(SAMPLES)
            )
            line += bytes([255, 255, 255, round(255 * hits / (SAMPLES * SAMPLES))])
        rows.append(bytes(line))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels, width=SIZE, height=SIZE):
    """Write 8-bit RGBA rows, each led by its filter byte, as a PNG file."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(pixels, 9)))
        out.write(chunk(b"IEND", b""))


def write_icons(folder, icons):
    """Write each icon of `icons` (name to shape) as "<folder>/<name>.png"."""
    os.makedirs(folder, exist_ok=True)
    for name, shape in icons.items():
        write_png(os.path.join(folder, name + ".png"), rasterize(shape))


def main():
    write_icons(sys.argv[1], ICONS)


if __name__ == "__main__":
    main()
