#!/usr/bin/python3
"""Writes offset_cases.txt: seeded random lines and polylines, a distance, a side point, and
Shapely's parallel offset of each toward that side with mitre joins and no mitre limit.

The side point lies beside the vertex nearest to it, on one side of the segment that ends there
(of the first segment at the first vertex), which is where the offset copy takes its side from.
Polylines turn by 30 to 100 degrees at each vertex and never cross themselves, so that the copy's
corners are plain mitres that rounding to whole units moves by less than 2 units. Not run by CI
(the committed file is what the test reads); rerun by hand when the cases change:
    tests/runtime/model/shapely/make_offset_expectations.py
"""

import math
import os
import random
import sys

from shapely_setup import shapely_modules


geometry, _ = shapely_modules()
LineString = geometry.LineString

SEED = 20261215
LINES = 150
POLYLINES = 150
MITRE = 2  # Shapely's join style number of mitre joins
NO_MITRE_LIMIT = 1.0e9


def cross(ax, ay, bx, by):
    return ax * by - ay * bx


def random_polyline(rng, n):
    x, y = rng.randint(30000, 70000), rng.randint(30000, 70000)
    heading = rng.uniform(0, 2 * math.pi)
    pts = [(x, y)]
    for i in range(n - 1):
        if i > 0:
            heading += math.radians(rng.uniform(30, 100)) * rng.choice((-1, 1))
        length = rng.uniform(6000, 15000)
        x, y = round(x + length * math.cos(heading)), round(y + length * math.sin(heading))
        pts.append((x, y))
    return pts


def side_point(rng, pts):
    """A point 400 units beside a random vertex, and which side of its segment it lies on."""
    k = rng.randrange(len(pts))
    a, b = (pts[0], pts[1]) if k == 0 else (pts[k - 1], pts[k])
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    sign = rng.choice((-1, 1))
    v = pts[k]
    s = (round(v[0] - sign * 400 * dy / length), round(v[1] + sign * 400 * dx / length))
    left = cross(dx, dy, s[0] - a[0], s[1] - a[1]) > 0
    return s, left


def offset_case(rng, n):
    while True:
        pts = random_polyline(rng, n)
        if not all(0 < c for p in pts for c in p):
            continue
        line = LineString(pts)
        if not line.is_simple:
            continue
        d = rng.randint(100, 1500)
        side, left = side_point(rng, pts)
        copy = line.parallel_offset(d, "left" if left else "right", join_style=MITRE,
                                    mitre_limit=NO_MITRE_LIMIT)
        if copy.geom_type != "LineString":
            continue
        coords = list(copy.coords)
        if len(coords) != len(pts):
            continue
        # Some versions return the right-hand copy reversed: it runs like its base here.
        if math.dist(coords[-1], pts[0]) < math.dist(coords[0], pts[0]):
            coords.reverse()
        return d, side, pts, coords


def main():
    rng = random.Random(SEED)
    cases = [offset_case(rng, 2) for _ in range(LINES)]
    cases += [offset_case(rng, rng.randint(3, 6)) for _ in range(POLYLINES)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "offset_cases.txt")
    with open(out, "w") as f:
        f.write("# Written by make_offset_expectations.py (seed %d) from Shapely's parallel offset\n" % SEED)
        f.write("# with mitre joins. Per case: distance, side point, the base's point count and\n")
        f.write("# points, then the copy's points. Base units.\n")
        for d, side, pts, coords in cases:
            f.write("case %d %d %d %d %s %s\n" % (
                d, side[0], side[1], len(pts), " ".join("%d %d" % p for p in pts),
                " ".join("%.2f %.2f" % c for c in coords)))
    print("wrote %d cases to %s" % (len(cases), out))


if __name__ == "__main__":
    sys.exit(main())
