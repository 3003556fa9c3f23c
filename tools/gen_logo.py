#!/usr/bin/env python3
"""Generates the emblem that qxvopl draws (src/draw/logo_emblem.cpp).

The emblem is our own neutral design on a 52 x 52 grid (y downwards): a
frame square and a polar-area diagram of eight wedges of different radii
about the centre of the square.  The table has the structure the logo
routine expects:

  points 1..4   the frame square (0, 0), (52, 0), (52, 52), (0, 52);
  points 5..7   a straight bridge from the corner (0, 0) towards the centre,
                so that the hatched background (all 76 points as one
                polygon) is the square with the wedges left out: the bridge
                and the closing edge from the last point back to the corner
                run along the same line and cancel;
  points 8..76  the filled shape (69 points): each wedge as its apex (the
                centre) followed by its arc, and the centre again last;
  strokes       the eight wedges as closed outlines (apex and arc).

Usage: tools/gen_logo.py > src/draw/logo_emblem.cpp
"""
import math

CENTRE = (26, 26)
RADII = [23, 17, 20, 13, 22, 15, 19, 11]
ARC_POINTS = [10, 7, 9, 6, 9, 6, 8, 5]
GAP = 3.0  # degrees left free on each side of a wedge


def wedge_arc(k):
    start = 45.0 * k + GAP
    end = 45.0 * (k + 1) - GAP
    m = ARC_POINTS[k]
    pts = []
    for i in range(m):
        t = math.radians(start + (end - start) * i / (m - 1))
        x = round(CENTRE[0] + RADII[k] * math.cos(t))
        y = round(CENTRE[1] - RADII[k] * math.sin(t))
        pts.append((x, y))
    return pts


def build():
    points = [(0, 0), (52, 0), (52, 52), (0, 52), (0, 0), (9, 9), (18, 18)]
    strokes = []
    for k in range(8):
        first = len(points) + 1
        arc = wedge_arc(k)
        points.append(CENTRE)
        points.extend(arc)
        strokes.append((first, 1 + len(arc)))
    points.append(CENTRE)
    assert len(points) == 76, len(points)
    assert len(points[7:]) == 69
    for a, b in zip(points, points[1:]):
        assert a != b or a == (0, 0), (a, b)
    assert all(0 <= x <= 52 and 0 <= y <= 52 for x, y in points)
    return points, strokes


def main():
    points, strokes = build()
    out = []
    out.append("// The emblem drawn by qxvopl, on a 52 x 52 grid with y downwards.  Generated")
    out.append("// by tools/gen_logo.py (which describes the design); do not edit by hand.")
    out.append('#include "draw/logo.h"')
    out.append("")
    out.append("const LogoPoint kLogoPoints[kLogoPointCount] = {")
    for i in range(0, len(points), 8):
        row = ", ".join("{%d, %d}" % p for p in points[i:i + 8])
        out.append("    " + row + ",")
    out.append("};")
    out.append("")
    out.append("const LogoStroke kLogoStrokes[kLogoStrokeCount] = {")
    out.append("    " + ", ".join("{%d, %d}" % s for s in strokes) + ",")
    out.append("};")
    print("\n".join(out))


if __name__ == "__main__":
    main()
