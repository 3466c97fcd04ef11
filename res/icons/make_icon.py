#!/usr/bin/env python3
"""Draws the program icon (icon resource 128) as PNG files in several sizes.

The picture is a tiling of rhombi forming a cube, the figure a tessellation starts from, on
a rounded dark-blue square. Pure standard library: shapes are sampled on a 4 x 4 grid per
pixel for smooth edges, and the PNG is written with zlib.

    python3 res/icons/make_icon.py     # rewrites res/icons/tessel2-<size>.png
"""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 256)
SAMPLES = 4

BACKGROUND_TOP = (22, 52, 104)
BACKGROUND_BOTTOM = (10, 28, 64)
# The three faces of the cube, each split into four smaller rhombi of two shades.
FACES = {
    "top": ((255, 196, 61), (255, 219, 128)),
    "left": ((38, 166, 154), (77, 201, 189)),
    "right": ((229, 96, 74), (244, 136, 112)),
}


def rounded_square(x, y, radius):
    """Whether (x, y) in unit coordinates lies in the rounded square of the background."""
    inset = 0.03
    lo, hi = inset + radius, 1 - inset - radius
    cx = min(max(x, lo), hi)
    cy = min(max(y, lo), hi)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and inset <= x <= 1 - inset and inset <= y <= 1 - inset


def cube_faces():
    """The twelve small rhombi of the cube as (polygon, colour)."""
    cx, cy, r = 0.5, 0.52, 0.36
    corner = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a)))
              for a in (90, 150, 210, 270, 330, 30)]
    centre = (cx, cy)
    top, upper_left, lower_left, bottom, lower_right, upper_right = corner
    faces = {
        "top": (centre, upper_left, top, upper_right),
        "left": (centre, bottom, lower_left, upper_left),
        "right": (centre, upper_right, lower_right, bottom),
    }
    shapes = []
    for name, (a, b, c, d) in faces.items():
        # Split the rhombus a-b-c-d into four by its mid-points.
        mid = lambda p, q: ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        ab, bc, cd, da = mid(a, b), mid(b, c), mid(c, d), mid(d, a)
        middle = mid(a, c)
        dark, light = FACES[name]
        shapes += [((a, ab, middle, da), dark), ((ab, b, bc, middle), light),
                   ((middle, bc, c, cd), dark), ((da, middle, cd, d), light)]
    return shapes


def inside(poly, x, y):
    result = False
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def colour_at(x, y, shapes):
    if not rounded_square(x, y, 0.18):
        return None
    for poly, colour in shapes:
        if inside(poly, x, y):
            return colour
    t = y
    return tuple(round(a + (b - a) * t) for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))


def render(size):
    shapes = cube_faces()
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                  (py + (sy + 0.5) / SAMPLES) / size, shapes)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += c[i]
            if covered:
                row += bytes(round(t / covered) for t in total)
                row.append(round(255 * covered / SAMPLES ** 2))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(here, f"tessel2-{size}.png"), "wb") as out:
            out.write(png(size, render(size)))


if __name__ == "__main__":
    main()
