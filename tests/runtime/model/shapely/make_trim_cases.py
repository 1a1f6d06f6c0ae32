#!/usr/bin/python3
"""Writes trim_cases.txt: seeded random trim scenes and what Shapely leaves of each target.

Each scene is a straight line or a polyline (the target), some cutting edges and a pick on the
target. Shapely splits the target at the cutting edges' outlines, drops the piece under the pick
and merges what is left; the trim tool must leave the same pieces. Scenes whose crossings are
grazing, crowded or near an end are drawn again, so that rounding to whole units cannot decide
them. Not run by CI (the committed file is what the test reads); rerun by hand when the scenes
change:  tests/runtime/model/shapely/make_trim_cases.py
"""

import math
import os
import random
import sys

from shapely_setup import shapely_modules


geometry, ops = shapely_modules()
LineString, Point, Polygon = geometry.LineString, geometry.Point, geometry.Polygon

SEED = 20261215
LINE_SCENES = 240
POLY_SCENES = 120
CLEAR = 30.0  # crossings keep this far from each other, from ends and from edge corners
PICK_CLEAR = 60.0
MIN_SIN = 0.2  # no grazing crossings


def sin_between(ax, ay, bx, by):
    la, lb = math.hypot(ax, ay), math.hypot(bx, by)
    if la == 0 or lb == 0:
        return 0.0
    return abs(ax * by - ay * bx) / (la * lb)


class Edge:
    def __init__(self, kind, values, outline, corners, segments, circle=None):
        self.kind, self.values, self.outline = kind, values, outline
        self.corners, self.segments, self.circle = corners, segments, circle

    def text(self):
        if self.kind in ("polyline", "polygon"):
            return "edge %s %d %s" % (self.kind, len(self.values) // 2, " ".join(map(str, self.values)))
        return "edge %s %s" % (self.kind, " ".join(map(str, self.values)))


def chain_edge(kind, pts):
    flat = [v for p in pts for v in p]
    closed = kind == "polygon"
    ring = pts + [pts[0]] if closed else pts
    segments = list(zip(ring[:-1], ring[1:]))
    return Edge(kind, flat, LineString(ring), pts, segments)


def make_edge(rng, near, kind):
    x, y = near
    if kind == "line":
        a = rng.uniform(0, math.pi)
        h = rng.uniform(5000, 30000)
        p = (round(x - h * math.cos(a)), round(y - h * math.sin(a)))
        q = (round(x + h * math.cos(a)), round(y + h * math.sin(a)))
        return Edge("line", [*p, *q], LineString([p, q]), [p, q], [(p, q)])
    if kind == "polyline":
        pts = [(round(x + rng.uniform(-20000, 20000)), round(y + rng.uniform(-20000, 20000)))
               for _ in range(rng.randint(3, 4))]
        return chain_edge("polyline", pts)
    if kind == "polygon":
        n = rng.randint(3, 5)
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
        cx, cy = x + rng.uniform(-8000, 8000), y + rng.uniform(-8000, 8000)
        pts = []
        for a in angles:
            r = rng.uniform(4000, 20000)
            pts.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
        return chain_edge("polygon", pts)
    if kind == "rect":
        x1, x2 = round(x - rng.uniform(2000, 20000)), round(x + rng.uniform(2000, 20000))
        y1, y2 = round(y - rng.uniform(2000, 20000)), round(y + rng.uniform(2000, 20000))
        corners = [(x1, y1), (x2, y1), (x2, y2), (x1, y2)]
        stored = rng.choice([(x1, y1, x2, y2), (x2, y2, x1, y1), (x2, y1, x1, y2), (x1, y2, x2, y1)])
        e = chain_edge("polygon", corners)
        return Edge("rect", list(stored), e.outline, corners, e.segments)
    cx, cy = round(x + rng.uniform(-15000, 15000)), round(y + rng.uniform(-15000, 15000))
    r = round(rng.uniform(3000, 25000))
    outline = Point(cx, cy).buffer(r, resolution=512).exterior
    return Edge("circle", [cx, cy, r], outline, [], [], circle=(cx, cy, r))


def crossings_clear(target_pts, edges):
    """The crossings of the target with the edges, or None when a scene is too close to call."""
    target = LineString(target_pts)
    found = []
    for a, b in zip(target_pts[:-1], target_pts[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        seg = LineString([a, b])
        for e in edges:
            if e.circle:
                cx, cy, r = e.circle
                d = seg.distance(Point(cx, cy))
                line_d = abs(dy * (cx - a[0]) - dx * (cy - a[1])) / math.hypot(dx, dy)
                if abs(line_d - r) < 0.05 * r:
                    return None
                if d > r + CLEAR:
                    continue
            else:
                for p, q in e.segments:
                    s = LineString([p, q])
                    if seg.distance(s) < CLEAR and not seg.crosses(s):
                        return None
                    if seg.crosses(s) and sin_between(dx, dy, q[0] - p[0], q[1] - p[1]) < MIN_SIN:
                        return None
            hit = seg.intersection(e.outline)
            points = [hit] if hit.geom_type == "Point" else list(getattr(hit, "geoms", []))
            if hit.is_empty:
                points = []
            for pt in points:
                if pt.geom_type != "Point":
                    return None
                found.append((pt.x, pt.y))
    for i, (x, y) in enumerate(found):
        for (u, v) in found[i + 1:]:
            if math.hypot(x - u, y - v) < CLEAR:
                return None
        for (u, v) in [target_pts[0], target_pts[-1]] + [c for e in edges for c in e.corners]:
            if math.hypot(x - u, y - v) < CLEAR:
                return None
    return found


def split_and_drop(target_pts, edges, pick):
    cutter = ops.unary_union([e.outline for e in edges])
    pieces = list(ops.split(LineString(target_pts), cutter).geoms)
    picked = min(pieces, key=lambda p: p.distance(Point(pick)))
    if picked.distance(Point(pick)) > 1.0:
        return None
    rest = [p for p in pieces if p is not picked]
    if not rest:
        return []
    merged = ops.linemerge(rest)
    return list(merged.geoms) if merged.geom_type == "MultiLineString" else [merged]


def pick_on(rng, a, b, lo, hi, found):
    for _ in range(50):
        t = rng.uniform(lo, hi)
        p = (round(a[0] + t * (b[0] - a[0])), round(a[1] + t * (b[1] - a[1])))
        if all(math.hypot(p[0] - x, p[1] - y) >= PICK_CLEAR for x, y in found):
            return p
    return None


def line_scene(rng):
    while True:
        a = (rng.randint(0, 100000), rng.randint(0, 100000))
        b = (rng.randint(0, 100000), rng.randint(0, 100000))
        if math.dist(a, b) < 20000:
            continue
        edges = []
        for _ in range(rng.randint(1, 3)):
            t = rng.uniform(0.05, 0.95)
            near = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
            edges.append(make_edge(rng, near, rng.choice(["line", "polyline", "polygon", "rect", "circle"])))
        found = crossings_clear([a, b], edges)
        if not found:
            continue
        pick = pick_on(rng, a, b, 0.0, 1.0, found)
        if pick is None or math.dist(pick, a) < PICK_CLEAR or math.dist(pick, b) < PICK_CLEAR:
            continue
        rest = split_and_drop([a, b], edges, pick)
        if rest is None:
            continue
        return "line", [a, b], edges, pick, rest


def poly_scene(rng):
    while True:
        pts = [(rng.randint(20000, 80000), rng.randint(20000, 80000))]
        for _ in range(rng.randint(2, 4)):
            a = rng.uniform(0, 2 * math.pi)
            h = rng.uniform(10000, 40000)
            pts.append((round(pts[-1][0] + h * math.cos(a)), round(pts[-1][1] + h * math.sin(a))))
        if not LineString(pts).is_simple:
            continue
        first = rng.random() < 0.5
        a, b = (pts[0], pts[1]) if first else (pts[-2], pts[-1])
        ts = sorted(rng.uniform(0.1, 0.9) for _ in range(rng.choice([2, 2, 3])))
        if any(t2 - t1 < 0.15 for t1, t2 in zip(ts, ts[1:])):
            continue
        edges = []
        for t in ts:
            near = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
            edges.append(make_edge(rng, near, "line"))
        found = crossings_clear(pts, edges)
        if found is None or len(found) != len(ts):
            continue
        seg = LineString([a, b])
        if any(seg.distance(Point(f)) > 1e-6 for f in found):
            continue
        gap = rng.randrange(len(ts) - 1)
        pick = pick_on(rng, a, b, ts[gap], ts[gap + 1], found)
        if pick is None:
            continue
        rest = split_and_drop(pts, edges, pick)
        if rest is None or len(rest) != 2:
            continue
        return "poly", pts, edges, pick, rest


def main():
    rng = random.Random(SEED)
    scenes = [line_scene(rng) for _ in range(LINE_SCENES)] + [poly_scene(rng) for _ in range(POLY_SCENES)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "trim_cases.txt")
    with open(out, "w") as f:
        f.write("# Written by make_trim_cases.py (seed %d) from Shapely's split of each target at its\n" % SEED)
        f.write("# cutting edges, the piece under the pick dropped and the rest merged. Base units.\n")
        for i, (kind, target, edges, pick, rest) in enumerate(scenes, 1):
            f.write("scene %d %s %d %d\n" % (i, kind, pick[0], pick[1]))
            f.write("target %d %s\n" % (len(target), " ".join("%d %d" % p for p in target)))
            for e in edges:
                f.write(e.text() + "\n")
            for piece in rest:
                coords = list(piece.coords)
                f.write("expect %d %s\n" % (len(coords), " ".join("%.1f %.1f" % c for c in coords)))
            f.write("end\n")
    print("wrote %d scenes to %s" % (len(scenes), out))


if __name__ == "__main__":
    sys.exit(main())
