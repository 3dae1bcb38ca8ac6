#!/usr/bin/env python3
"""Write the card art as RGBA PNG files: a creature per card design, the element icons, the card faces, borders and
backs the card materials show, the generation star, and the binder's cover, page, sleeve and pagination dot.

Everything is drawn from signed distance fields (circles, ellipses, boxes, polygons, segments), with a pixel of
smooth edge, so the bytes are the same on every build. Run as `GenerateCardArt.py <output folder>`; it writes
"<name>.png" for every name in NAMES.
"""

import colorsys
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GenerateIcons import write_png  # noqa: E402  (the shared PNG writer)

ART_SIZE = 128
ICON_SIZE = 64
TEXTURE_SIZE = 64

# Family colours: body, belly, feature.
FAMILIES = {
    "flame": ((230, 90, 40), (255, 200, 120), (255, 214, 60)),
    "tide": ((50, 130, 220), (180, 225, 255), (24, 78, 168)),
    "thorn": ((70, 160, 70), (200, 235, 170), (36, 106, 40)),
    "volt": ((245, 196, 40), (255, 240, 170), (70, 64, 96)),
    "stone": ((140, 130, 120), (204, 192, 176), (86, 80, 76)),
    "shade": ((112, 62, 162), (192, 160, 232), (48, 22, 80)),
    "gold": ((230, 180, 40), (255, 232, 140), (176, 116, 12)),
}
WHITE = (255, 255, 255)
INK = (28, 26, 36)


# ---- distance fields, in pixels, negative inside --------------------------------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry, angle=0.0):
    cos_a, sin_a = math.cos(angle), math.sin(angle)

    def field(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * cos_a + dy * sin_a, -dx * sin_a + dy * cos_a
        return (math.hypot(u / rx, v / ry) - 1) * min(rx, ry)

    return field


def box(cx, cy, hw, hh, radius=0.0):
    def field(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius

    return field


def segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def field(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - width / 2

    return field


def polygon(points):
    def field(x, y):
        best = float("inf")
        inside = False
        count = len(points)
        for i in range(count):
            ax, ay = points[i]
            bx, by = points[(i + 1) % count]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - (ax + t * dx), y - (ay + t * dy)))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best

    return field


def union(*fields):
    return lambda x, y: min(f(x, y) for f in fields)


def subtract(field, cut):
    return lambda x, y: max(field(x, y), -cut(x, y))


def star_points(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = turn + i * math.pi / points
        result.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return result


# ---- pictures ---------------------------------------------------------------------------------------------------


class Picture:
    """Layers of (field, colour, alpha) painted over a clear or given ground."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.layers = []

    def add(self, field, colour, alpha=1.0):
        self.layers.append((field, colour, alpha))

    def pixels(self, ground=None):
        rows = []
        for row in range(self.height):
            line = bytearray([0])  # PNG filter: none
            y = row + 0.5
            for column in range(self.width):
                x = column + 0.5
                r, g, b, a = ground(x, y) if ground else (0.0, 0.0, 0.0, 0.0)
                for field, colour, alpha in self.layers:
                    cover = max(0.0, min(1.0, 0.5 - field(x, y))) * alpha
                    if cover <= 0:
                        continue
                    # Paint over what is there ("over" compositing on straight alpha).
                    out_a = cover + a * (1 - cover)
                    r = (colour[0] * cover + r * a * (1 - cover)) / out_a
                    g = (colour[1] * cover + g * a * (1 - cover)) / out_a
                    b = (colour[2] * cover + b * a * (1 - cover)) / out_a
                    a = out_a
                line += bytes([round(r), round(g), round(b), round(255 * a)])
            rows.append(bytes(line))
        return b"".join(rows)


def creature(family, generation):
    """A creature of `family`; later generations are bigger and carry more of the family's features."""
    body, belly, feature = FAMILIES[family]
    picture = Picture(ART_SIZE, ART_SIZE)
    stage = min(generation, 3) if family != "gold" else 1 + (generation - 1) // 3
    scale = 0.62 + 0.16 * (stage - 1) if family != "gold" else 0.6 + 0.045 * generation
    cx, cy = 64.0, 80.0
    head_y = cy - 30 * scale

    if stage >= 3:
        picture.add(circle(cx, cy - 8, 58), feature, 0.22)  # an aura
    # Behind the body: wings, tails, spikes.
    if family == "shade" and stage >= 2:
        for side in (-1, 1):
            picture.add(polygon([(cx + side * 20 * scale, cy - 14 * scale), (cx + side * 62 * scale, cy - 46 * scale),
                                 (cx + side * 50 * scale, cy + 4 * scale)]), feature)
    if family == "volt":
        zig = [(cx + 30 * scale, cy + 10), (cx + 48 * scale, cy - 6), (cx + 40 * scale, cy - 8),
               (cx + 58 * scale, cy - 30 * scale)]
        for (ax, ay), (bx, by) in zip(zig, zig[1:]):
            picture.add(segment(ax, ay, bx, by, 7 * scale), feature)
    if family == "thorn" and stage >= 2:
        for i in range(2 + stage):
            angle = math.pi * (0.15 + 0.7 * i / (1 + stage))
            tip = (cx + math.cos(angle) * 50 * scale, cy - math.sin(angle) * 44 * scale)
            picture.add(polygon([(cx + math.cos(angle - 0.2) * 30 * scale, cy - math.sin(angle - 0.2) * 28 * scale),
                                 tip,
                                 (cx + math.cos(angle + 0.2) * 30 * scale, cy - math.sin(angle + 0.2) * 28 * scale)]),
                        feature)
    if family == "tide":
        for side in (-1, 1):
            picture.add(ellipse(cx + side * 36 * scale, cy + 2, 16 * scale, 8 * scale, side * 0.5), feature)

    # The body, its belly and its feet.
    if family == "stone":
        picture.add(box(cx, cy, 36 * scale, 30 * scale, 10 * scale), body)
    else:
        picture.add(ellipse(cx, cy, 36 * scale, 31 * scale), body)
    for side in (-1, 1):
        picture.add(ellipse(cx + side * 18 * scale, cy + 29 * scale, 11 * scale, 6 * scale), feature)
    picture.add(ellipse(cx, cy + 8 * scale, 22 * scale, 17 * scale), belly)
    head = box(cx, head_y, 24 * scale, 21 * scale, 8 * scale) if family == "stone" else circle(cx, head_y, 25 * scale)
    picture.add(head, body)

    # On the head.
    top = head_y - 22 * scale
    if family == "flame":
        tongues = 2 * stage - 1
        for i in range(tongues):
            x = cx + (i - (tongues - 1) / 2) * 11 * scale
            height = (16 + 5 * stage) * scale * (1 - abs(i - (tongues - 1) / 2) / (tongues + 1))
            picture.add(polygon([(x - 7 * scale, top + 6), (x, top - height), (x + 7 * scale, top + 6)]), feature)
    elif family == "tide":
        picture.add(polygon([(cx - 10 * scale, top + 6), (cx + 4 * scale, top - (14 + 8 * stage) * scale),
                             (cx + 12 * scale, top + 6)]), feature)
    elif family == "thorn":
        for side in (-1, 1):
            picture.add(ellipse(cx + side * 9 * scale, top - 6 * scale, 6 * scale, 14 * scale, side * 0.6), feature)
    elif family == "volt":
        for side in (-1, 1):
            picture.add(polygon([(cx + side * 8 * scale, top + 8), (cx + side * 22 * scale, top - 18 * scale),
                                 (cx + side * 22 * scale, top + 10)]), feature)
    elif family == "stone":
        picture.add(segment(cx - 20 * scale, cy - 4, cx - 6 * scale, cy + 10 * scale, 2.5), feature)
        if stage >= 2:
            picture.add(segment(cx + 22 * scale, cy - 10, cx + 8 * scale, cy + 4 * scale, 2.5), feature)
        if stage >= 3:
            picture.add(polygon([(cx - 14 * scale, top + 4), (cx, top - 16 * scale), (cx + 14 * scale, top + 4)]),
                        feature)
    elif family == "shade":
        for side in (-1, 1):
            horn = subtract(circle(cx + side * 16 * scale, top - 2, 12 * scale),
                            circle(cx + side * 10 * scale, top + 4, 11 * scale))
            picture.add(horn, feature)
    elif family == "gold":
        crown = [(cx - 22 * scale, top + 4), (cx - 22 * scale, top - 14 * scale), (cx - 11 * scale, top - 4 * scale),
                 (cx, top - 20 * scale), (cx + 11 * scale, top - 4 * scale), (cx + 22 * scale, top - 14 * scale),
                 (cx + 22 * scale, top + 4)]
        picture.add(polygon(crown), feature)
        for gem in range(generation):
            x = cx + (gem - (generation - 1) / 2) * 40 * scale / max(generation, 1)
            picture.add(circle(x, top - 2, 2.6), (220, 40, 60) if gem % 2 == 0 else (60, 140, 230))

    # The face.
    for side in (-1, 1):
        picture.add(circle(cx + side * 10 * scale, head_y - 2, 6.5 * scale), WHITE)
        picture.add(circle(cx + side * 10 * scale + 1, head_y - 1, 3.2 * scale), INK)
    picture.add(segment(cx - 5 * scale, head_y + 10 * scale, cx + 5 * scale, head_y + 10 * scale, 2.2), INK)
    return picture.width, picture.height, picture.pixels()


def element(family):
    """The family's element sign, white on clear."""
    picture = Picture(ICON_SIZE, ICON_SIZE)
    c = ICON_SIZE / 2
    shapes = {
        "flame": union(circle(c, 42, 14), polygon([(18, 42), (22, 22), (29, 30), (33, 6), (41, 26), (45, 18), (46, 42)])),
        "tide": union(circle(c, 38, 14), polygon([(c - 13, 33), (c, 8), (c + 13, 33)])),
        "thorn": union(ellipse(c, 30, 12, 22, 0.6), segment(18, 52, 32, 32, 3)),
        "volt": polygon([(36, 6), (16, 36), (30, 36), (24, 58), (48, 26), (34, 26), (42, 6)]),
        "stone": polygon([(c + 20 * math.cos(a), c + 20 * math.sin(a)) for a in
                          [i * math.pi / 3 + math.pi / 6 for i in range(6)]]),
        "shade": subtract(circle(c, c, 20), circle(c + 9, c - 6, 17)),
        "gold": polygon(star_points(c, c + 2, 24, 10)),
    }
    picture.add(shapes[family], WHITE)
    return picture.width, picture.height, picture.pixels()


def star():
    picture = Picture(ICON_SIZE, ICON_SIZE)
    picture.add(polygon(star_points(32, 34, 30, 12)), (255, 214, 64))
    picture.add(polygon(star_points(32, 34, 20, 8)), (255, 240, 170))
    return picture.width, picture.height, picture.pixels()


def dot(filled):
    """A pagination dot: a ring, or the disc inside it, white on clear (the screen tints them)."""
    picture = Picture(ICON_SIZE, ICON_SIZE)
    picture.add(circle(32, 32, 18) if filled else subtract(circle(32, 32, 30), circle(32, 32, 24)), WHITE)
    return picture.width, picture.height, picture.pixels()


def solid(colour_at, size=TEXTURE_SIZE, layers=()):
    """A texture of `size` whose ground is `colour_at(x, y)` (0..1 over the texture), with layers on top."""
    picture = Picture(size, size)
    for field, colour, alpha in layers:
        picture.add(field, colour, alpha)

    def ground(x, y):
        r, g, b = colour_at(x / size, y / size)
        return float(r), float(g), float(b), 1.0

    return size, size, picture.pixels(ground)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def holo(u, v):
    r, g, b = colorsys.hsv_to_rgb((u + v) * 0.9 % 1.0, 0.35, 1.0)
    return r * 255, g * 255, b * 255


def lattice(colour):
    """Diagonal lines of a card back, and its centre emblem."""
    lines = [segment(-64 + 16 * i, 0, 16 * i, 64, 1.6) for i in range(9)]
    lines += [segment(16 * i, 0, -64 + 16 * i, 64, 1.6) for i in range(9)]
    return [(union(*lines), colour, 0.55), (circle(32, 32, 14), colour, 1.0), (circle(32, 32, 9), WHITE, 0.9)]


def back(ground, accent):
    return solid(lambda u, v: mix(ground, mix(ground, (0, 0, 0), 0.3), v), layers=lattice(accent))


def stitched(colour, stitch):
    stitches = [segment(5, 4 + 8 * i, 5, 8 + 8 * i, 1.5) for i in range(8)]
    stitches += [segment(59, 4 + 8 * i, 59, 8 + 8 * i, 1.5) for i in range(8)]
    return solid(lambda u, v: mix(colour, mix(colour, (0, 0, 0), 0.25), v), layers=[(union(*stitches), stitch, 0.9)])


TEXTURES = {
    "face_normal": lambda: solid(lambda u, v: mix((250, 245, 232), (232, 224, 204), v)),
    "face_shiny": lambda: solid(holo, layers=[(union(*[circle(8 + 16 * (i % 4), 8 + 16 * (i // 4), 1.5)
                                                        for i in range(16)]), WHITE, 0.8)]),
    "face_gold": lambda: solid(lambda u, v: mix((255, 224, 120), (196, 140, 24), (u + v) / 2),
                               layers=[(polygon(star_points(16 + 32 * (i % 2), 16 + 32 * (i // 2), 5, 2)), WHITE, 0.8)
                                       for i in range(4)]),
    "border_normal": lambda: solid(lambda u, v: mix((52, 58, 80), (30, 34, 48), v)),
    "border_first_edition": lambda: solid(lambda u, v: (18, 18, 22),
                                          layers=[(union(*[segment(-64 + 12 * i, 0, 12 * i, 64, 3) for i in range(12)]),
                                                   (200, 204, 214), 1.0)]),
    "border_gold": lambda: solid(lambda u, v: mix((255, 214, 90), (170, 112, 10), v)),
    "back": lambda: back((34, 58, 128), (120, 160, 240)),
    "back_common": lambda: back((96, 100, 112), (200, 204, 214)),
    "back_rare": lambda: back((30, 86, 190), (150, 200, 255)),
    "back_epic": lambda: back((96, 36, 160), (214, 160, 255)),
    "back_legendary": lambda: back((190, 110, 10), (255, 226, 120)),
    "binder_cover": lambda: stitched((112, 62, 34), (232, 200, 150)),
    "binder_page": lambda: solid(lambda u, v: mix((246, 244, 238), (226, 222, 212), v)),
    "sleeve": lambda: solid(lambda u, v: (255, 255, 255),
                            layers=[(subtract(box(32, 32, 31, 31, 6), box(32, 32, 27, 27, 4)), (150, 160, 180), 1.0)]),
}

NAMES = {}
for _family in FAMILIES:
    _generations = 9 if _family == "gold" else 3
    for _generation in range(1, _generations + 1):
        NAMES["%s_%02d" % (_family, _generation)] = (lambda f, g: lambda: creature(f, g))(_family, _generation)
    NAMES["element_" + _family] = (lambda f: lambda: element(f))(_family)
NAMES["star"] = star
NAMES["dot_ring"] = lambda: dot(False)
NAMES["dot_fill"] = lambda: dot(True)
NAMES.update(TEXTURES)


def write_pictures(folder, names):
    """Write each picture of `names` (name to a function giving width, height and pixels) as "<folder>/<name>.png"."""
    os.makedirs(folder, exist_ok=True)
    for name, draw in names.items():
        width, height, pixels = draw()
        write_png(os.path.join(folder, name + ".png"), pixels, width, height)


def main():
    write_pictures(sys.argv[1], NAMES)


if __name__ == "__main__":
    main()
