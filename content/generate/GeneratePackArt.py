#!/usr/bin/env python3
"""Write the pack shop's art as RGBA PNG files: the wrapper of each pack in both looks (the classic look a tall foil
pack, the alternative look a wide one), and the coin beside the prices.

Drawn from the distance fields of GenerateCardArt.py, so the bytes are the same on every build. Run as
`GeneratePackArt.py <output folder>`; it writes "<name>.png" for every name in NAMES.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GenerateCardArt import Picture, box, circle, polygon, star_points, union, write_pictures  # noqa: E402

# Wrapper colour and emblem colour of each pack, by id.
PACKS = {
    "starter": ((70, 150, 90), (230, 245, 230)),
    "bronze": ((176, 106, 52), (255, 222, 180)),
    "silver": ((150, 158, 176), (250, 252, 255)),
    "ruby": ((196, 36, 66), (255, 206, 214)),
    "sapphire": ((40, 88, 200), (200, 222, 255)),
    "diamond": ((70, 190, 210), (240, 255, 255)),
    "iap": ((120, 40, 170), (255, 214, 70)),
}
TIERS = {"starter": 1, "bronze": 2, "silver": 3, "ruby": 4, "sapphire": 5, "diamond": 6, "iap": 7}
WHITE = (255, 255, 255)


def shade(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def gradient(colour, width, height, vertical):
    top, bottom = shade(colour, 1.25), shade(colour, 0.75)

    def ground(x, y):
        t = y / height if vertical else x / width
        return tuple(top[i] * (1 - t) + bottom[i] * t for i in range(3)) + (1.0,)

    return ground


def crimp(edge, across, along, depth, horizontal):
    """Teeth of a sealed edge: a band of `depth` with a zigzag inner side, at coordinate `edge` (0 or the size)."""
    points = []
    teeth = 8
    inward = 1 if edge == 0 else -1
    for i in range(teeth * 2 + 1):
        t = along * i / (teeth * 2)
        d = edge + inward * (depth if i % 2 == 0 else depth * 0.55)
        points.append((t, d) if horizontal else (d, t))
    if horizontal:
        points += [(along, edge), (0, edge)]
    else:
        points += [(edge, along), (edge, 0)]
    return polygon(points)


def pack(pack_id, alternative):
    wrapper, emblem = PACKS[pack_id]
    width, height = (96, 64) if alternative else (64, 96)
    picture = Picture(width, height)
    vertical = not alternative
    # The sealed ends: top and bottom of the tall pack, left and right of the wide one.
    if vertical:
        picture.add(crimp(0, width, width, 9, True), shade(wrapper, 0.55))
        picture.add(crimp(height, width, width, 9, True), shade(wrapper, 0.55))
    else:
        picture.add(crimp(0, height, height, 9, False), shade(wrapper, 0.55))
        picture.add(crimp(width, height, height, 9, False), shade(wrapper, 0.55))
    # A foil shine across the wrapper.
    shine = polygon([(0, height * 0.55), (width * 0.55, 0), (width * 0.8, 0), (0, height * 0.85)])
    picture.add(shine, WHITE, 0.18)
    # The emblem: a ring with a star, the pack's tier as pips below it (a crown of three for the premium pack).
    cx, cy = (width / 2, height * 0.45) if vertical else (width * 0.36, height / 2)
    radius = min(width, height) * 0.3
    picture.add(circle(cx, cy, radius), shade(wrapper, 0.6))
    picture.add(circle(cx, cy, radius * 0.84), emblem)
    picture.add(polygon(star_points(cx, cy, radius * 0.7, radius * 0.3)), shade(wrapper, 0.9))
    tier = TIERS[pack_id]
    pips = 3 if tier == 7 else tier
    for i in range(pips):
        if vertical:
            px, py = width / 2 + (i - (pips - 1) / 2) * 8, height * 0.78
        else:
            px, py = width * 0.72, height / 2 + (i - (pips - 1) / 2) * 8
        picture.add(circle(px, py, 2.8), emblem)
    if not vertical:
        # Stripes along the wide pack.
        for i in range(3):
            y = height * (0.22 + 0.28 * i)
            picture.add(box(width * 0.72, y, width * 0.14, 1.2), WHITE, 0.35)
    return width, height, picture.pixels(gradient(wrapper, width, height, vertical))


def coin():
    size = 64
    picture = Picture(size, size)
    picture.add(circle(32, 32, 30), (176, 120, 16))
    picture.add(circle(32, 32, 25), (246, 196, 52))
    picture.add(circle(32, 32, 19), (230, 170, 30))
    picture.add(union(box(32, 32, 4, 13), box(32, 32, 10, 4)), (255, 236, 150))
    picture.add(polygon([(10, 24), (24, 10), (30, 12), (12, 30)]), WHITE, 0.35)
    return size, size, picture.pixels()


NAMES = {"coin": coin}
for _id in PACKS:
    NAMES["pack_" + _id] = lambda _id=_id: pack(_id, False)
    NAMES["pack_" + _id + "_alt"] = lambda _id=_id: pack(_id, True)


def main():
    write_pictures(sys.argv[1], NAMES)


if __name__ == "__main__":
    main()
