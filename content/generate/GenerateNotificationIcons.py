#!/usr/bin/env python3
"""Write the notification icons as 64 x 64 RGBA PNG files, white on a clear ground as the system tints them.

"icon_0" is the large picture beside a reminder's text (a card with a star), "icon_1" the small status-bar icon
(a card's outline). Drawn with the settings icons' rasterizer, the same bytes on every build. Run as
`GenerateNotificationIcons.py <output folder>`; it writes "icon_0.png" and "icon_1.png".
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GenerateIcons import write_icons  # noqa: E402  (the shared rasterizer)


def card(x, y):
    return 16 <= x <= 48 and 8 <= y <= 56


def star(x, y):
    """Whether (x, y) lies in a five-pointed star around the card's centre."""
    dx, dy = x - 32, y - 32
    radius = math.hypot(dx, dy)
    angle = math.atan2(dy, dx) + math.pi / 2
    # The star's edge runs between the outer radius at each point and the inner one between points.
    phase = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 5 + 6 * abs(phase * 2 - 1)
    return radius <= edge


def large(x, y):
    return card(x, y) and not star(x, y)


def small(x, y):
    return card(x, y) and not (20 <= x <= 44 and 12 <= y <= 52)


ICONS = {"icon_0": large, "icon_1": small}


def main():
    write_icons(sys.argv[1], ICONS)


if __name__ == "__main__":
    main()
