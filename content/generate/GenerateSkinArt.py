#!/usr/bin/env python3
"""Write the skins' art as RGBA PNG files, 64 x 64: for each hand skin the shop tile's icon (a glove) and the
fabric its material lays over every face of the hand models ("<id>_fabric"), and for each card-back skin the back it
puts on the cards (also its icon).

Drawn from the distance fields of GenerateCardArt.py, so the bytes are the same on every build. Run as
`GenerateSkinArt.py <output folder>`; it writes "<name>.png" for every name in NAMES.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GenerateCardArt import Picture, box, circle, polygon, segment, star_points, write_pictures  # noqa: E402

SIZE = 64
WHITE = (255, 255, 255)


def shade(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def ground(top, bottom):
    def paint(x, y):
        t = y / SIZE
        return tuple(top[i] * (1 - t) + bottom[i] * t for i in range(3)) + (1.0,)

    return paint


def hand(skin, base, accent):
    """A glove of `base` over a ground a shade darker, with the skin's own mark in `accent`."""
    picture = Picture(SIZE, SIZE)
    picture.add(box(32, 40, 15, 14, 6), base)  # the palm
    for i, height in enumerate((15, 19, 18, 14)):
        x = 20 + i * 8
        picture.add(box(x, 24 - height / 2, 3.4, height / 2 + 4, 3.2), base)
    picture.add(box(14, 38, 3.6, 9, 3.2), base)  # the thumb
    picture.add(box(32, 57, 16, 4, 1.5), shade(base, 0.7))  # the cuff
    if skin == "gold":
        picture.add(polygon([(8, 40), (36, 6), (46, 6), (8, 52)]), WHITE, 0.3)
    elif skin == "robot":
        for x, y in ((24, 36), (40, 36), (24, 46), (40, 46)):
            picture.add(circle(x, y, 2.4), accent)
        picture.add(box(32, 41, 11, 0.8), accent)
    elif skin == "starter":
        picture.add(polygon(star_points(32, 41, 9, 4)), accent)
    elif skin == "daily":
        picture.add(circle(32, 41, 8), accent)
        picture.add(segment(32, 41, 32, 36, 1.6), shade(base, 0.6))
        picture.add(segment(32, 41, 36, 43, 1.6), shade(base, 0.6))
    return SIZE, SIZE, picture.pixels(ground(shade(base, 0.5), shade(base, 0.35)))


def fabric(skin, base, accent):
    """The glove's cloth: `base` lit from the top, with the skin's weave or studs in `accent`."""
    picture = Picture(SIZE, SIZE)
    if skin == "gold":
        for i in range(-2, 3):
            picture.add(polygon([(i * 26, 64), (i * 26 + 10, 64), (i * 26 + 42, 0), (i * 26 + 32, 0)]), accent, 0.45)
    elif skin == "robot":
        for x in range(8, 64, 16):
            for y in range(8, 64, 16):
                picture.add(circle(x, y, 2.6), accent)
        picture.add(box(32, 32, 32, 0.8), accent, 0.6)
    elif skin in ("starter", "daily"):
        for x in range(8, 64, 16):
            for y in range(8, 64, 16):
                picture.add(polygon(star_points(x, y, 5, 2.2)), accent, 0.8)
    return SIZE, SIZE, picture.pixels(ground(shade(base, 1.1), shade(base, 0.8)))


def card_back(skin, base, accent):
    """A card back: a framed ground of `base` with the skin's pattern in `accent`."""
    picture = Picture(SIZE, SIZE)
    frame = box(32, 32, 29, 29, 5)
    picture.add(frame, accent)
    picture.add(box(32, 32, 25, 25, 4), base)
    if skin == "basic":
        for i in range(-3, 4):
            picture.add(segment(4 + i * 10, 4, 60 + i * 10, 60, 2), accent, 0.35)
        picture.add(circle(32, 32, 9), accent)
    elif skin == "flame":
        for i, height in enumerate((18, 28, 22)):
            x = 20 + i * 12
            picture.add(polygon([(x - 8, 52), (x, 52 - height - 12), (x + 8, 52)]), accent)
        picture.add(polygon([(26, 52), (32, 30), (38, 52)]), (255, 230, 120))
    elif skin == "neon":
        for r in (20, 13, 6):
            ring = circle(32, 32, r)
            picture.add(lambda x, y, ring=ring: abs(ring(x, y)) - 1.2, accent)
    elif skin == "daily":
        picture.add(polygon(star_points(32, 32, 16, 7)), accent)
        for i in range(8):
            angle = i * math.pi / 4
            picture.add(circle(32 + 21 * math.cos(angle), 32 + 21 * math.sin(angle), 1.8), accent)
    return SIZE, SIZE, picture.pixels()


HANDS = {
    "basic": ((232, 190, 150), WHITE),
    "gold": ((236, 186, 44), (255, 240, 160)),
    "robot": ((150, 160, 176), (60, 66, 80)),
    "starter": ((80, 170, 100), (240, 250, 200)),
    "daily": ((150, 90, 210), (250, 230, 120)),
}

NAMES = {
    "back_basic": lambda: card_back("basic", (40, 70, 150), (200, 214, 250)),
    "back_flame": lambda: card_back("flame", (110, 24, 20), (250, 120, 30)),
    "back_neon": lambda: card_back("neon", (16, 16, 36), (60, 240, 230)),
    "back_daily": lambda: card_back("daily", (70, 30, 110), (250, 210, 80)),
}
for _skin, (_base, _accent) in HANDS.items():
    NAMES["hand_" + _skin] = (lambda s, b, a: lambda: hand(s, b, a))(_skin, _base, _accent)
    NAMES["hand_" + _skin + "_fabric"] = (lambda s, b, a: lambda: fabric(s, b, a))(_skin, _base, _accent)


def main():
    write_pictures(sys.argv[1], NAMES)


if __name__ == "__main__":
    main()
