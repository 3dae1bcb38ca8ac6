#!/usr/bin/env python3
"""Write the daily rewards' and the fortune wheel's icons as 64 x 64 RGBA PNG files: white shapes on a clear
ground, tinted by the images that show them, with the settings icons' rasterizer.

Run as `GenerateRewardArt.py <output folder>`; it writes "coins.png", "skin.png", "gold_card.png",
"legendary_card.png" and "vip.png", and the confetti "confetti_0.png" to "confetti_7.png" (a scatter of bits whose
shape differs from piece to piece).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GenerateIcons import segment, write_icons  # noqa: E402


def disc(x, y, cx, cy, radius):
    return math.hypot(x - cx, y - cy) <= radius


def ring(x, y, cx, cy, radius, width):
    return abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


def star(x, y, cx, cy, outer, inner, points=5):
    """Whether (x, y) lies inside a star of `points` tips around c."""
    angle = math.atan2(y - cy, x - cx) + math.pi / 2
    sector = 2 * math.pi / points
    local = abs((angle % sector) - sector / 2) / (sector / 2)  # 0 at a tip's middle line, 1 between tips
    limit = inner + (outer - inner) * (1 - local)
    return math.hypot(x - cx, y - cy) <= limit


def coins(x, y):
    return ring(x, y, 32, 32, 22, 6) or segment(x, y, 32, 20, 32, 44, 5)


def skin(x, y):
    palm = 18 <= x <= 44 and 30 <= y <= 54
    fingers = any(segment(x, y, column, 12, column, 32, 6) for column in (20, 27, 34, 41))
    thumb = segment(x, y, 18, 40, 8, 30, 6)
    return palm or fingers or thumb


def card(x, y):
    return 16 <= x <= 48 and 8 <= y <= 56 and not (20 <= x <= 44 and 12 <= y <= 52)


def gold_card(x, y):
    return card(x, y) or disc(x, y, 32, 32, 8)


def legendary_card(x, y):
    return card(x, y) or star(x, y, 32, 32, 12, 5)


def vip(x, y):
    return star(x, y, 32, 34, 28, 12)


def confetti(shape_index):
    """A scatter of twelve bits: squares, discs, strokes or stars by `shape_index`."""
    spots = [((11 + 23 * k) % 56 + 4, (7 + 37 * k) % 56 + 4) for k in range(12)]

    def shape(x, y):
        for cx, cy in spots:
            kind = shape_index % 4
            if kind == 0 and abs(x - cx) <= 3 and abs(y - cy) <= 3:
                return True
            if kind == 1 and disc(x, y, cx, cy, 3.5):
                return True
            if kind == 2 and segment(x, y, cx - 4, cy - 2, cx + 4, cy + 2, 3):
                return True
            if kind == 3 and star(x, y, cx, cy, 5, 2):
                return True
        return shape_index >= 4 and ring(x, y, 32, 32, 26, 2)

    return shape


ICONS = {"coins": coins, "skin": skin, "gold_card": gold_card, "legendary_card": legendary_card, "vip": vip}
ICONS.update({"confetti_%d" % i: confetti(i) for i in range(8)})


def main():
    write_icons(sys.argv[1], ICONS)


if __name__ == "__main__":
    main()
