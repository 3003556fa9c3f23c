#!/usr/bin/python3
"""Reads the PLY files of the solid arrow heads with VTK's vtkPLYReader and
`assimp info` and checks the cones against the arrows they were drawn for:
the tip at the arrow's end, the base ring at the head length from it with
the radius of the head angle (20 degrees), 10 x 5 faces in each of the two
passes.

Usage: cone_heads.py DIR   (exit 1 and a line per failure)
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "objects3d"))
from solids_consumers import assimp_faces, read  # noqa: E402

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def cone(path, start, end, head_fraction):
    pts, faces = read(path)
    check(len(faces) == 100, f"{path}: {len(faces)} faces")
    check(assimp_faces(path) >= 100, f"{path}: assimp reads the faces")
    length = math.dist(start, end)
    axis = [(e - s) / length for s, e in zip(start, end)]
    hl = length * head_fraction
    r = hl * math.tan(math.radians(20))
    tip = max(pts, key=lambda p: sum((a - s) * u for a, s, u in zip(p, start, axis)))
    check(math.dist(tip, end) < 1e-6, f"{path}: tip {tip}")
    base = []
    for p in pts:
        along = sum((e - a) * u for a, e, u in zip(p, end, axis))  # back from the tip
        radial = math.sqrt(max(math.dist(p, end) ** 2 - along ** 2, 0))
        check(-1e-6 < along < hl + 1e-6, f"{path}: point {p} beyond the head")
        check(abs(radial - along * math.tan(math.radians(20))) < 1e-5, f"{path}: point {p} off the cone")
        if abs(along - hl) < 1e-6:
            base.append(radial)
    check(len(base) >= 10, f"{path}: {len(base)} points on the base ring")
    check(all(abs(b - r) < 1e-5 for b in base), f"{path}: base radii {base[:3]}")


def main(folder):
    cone(folder + "/long.ply", (-0.5, 0, 0), (0.5, 0, 0), 0.25)
    cone(folder + "/slant.ply", (0, -0.6, -0.6), (0, 0.2, 0), 1.0)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
