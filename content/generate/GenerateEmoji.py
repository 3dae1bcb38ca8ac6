#!/usr/bin/env python3
"""Write the trade partner's displeasure emoji as 64 x 64 RGBA PNG files: a white face whose eyes, brows and mouth
are cut out, for the screen to tint.

"emoji_hmm" doubts (a raised brow, a flat mouth), "emoji_annoyed" frowns (slanted brows, a mouth turned down at
one end) and "emoji_angry" glares (steep brows, a frowning arc). Drawn with the settings icons' rasterizer, the same
bytes on every build. Run as `GenerateEmoji.py <output folder>`.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GenerateIcons import segment, write_icons  # noqa: E402  (the shared rasterizer)


def face(x, y):
    return math.hypot(x - 32, y - 32) <= 29


def eyes(x, y):
    return math.hypot(x - 22, y - 28) <= 3.5 or math.hypot(x - 42, y - 28) <= 3.5


def frown(x, y, cx, cy, radius, width):
    """Whether (x, y) lies on the upper half of a circle: a mouth bent down at both ends."""
    return y <= cy and abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


def emoji(features):
    return lambda x, y: face(x, y) and not (eyes(x, y) or features(x, y))


def hmm(x, y):
    return segment(x, y, 16, 18, 27, 15, 3) or segment(x, y, 37, 20, 48, 20, 3) or segment(x, y, 22, 45, 42, 45, 3.5)


def annoyed(x, y):
    return segment(x, y, 15, 17, 27, 21, 3) or segment(x, y, 37, 21, 49, 17, 3) or segment(x, y, 22, 46, 42, 42, 3.5)


def angry(x, y):
    return segment(x, y, 14, 14, 28, 22, 4) or segment(x, y, 36, 22, 50, 14, 4) or frown(x, y, 32, 52, 10, 4)


ICONS = {"emoji_hmm": emoji(hmm), "emoji_annoyed": emoji(annoyed), "emoji_angry": emoji(angry)}


def main():
    write_icons(sys.argv[1], ICONS)


if __name__ == "__main__":
    main()
