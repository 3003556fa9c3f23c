#!/usr/bin/python3
"""Band areas of matplotlib's contourf for a grid file: prints the area of
each band between neighbouring levels as a fraction of the grid rectangle.

    filled_reference.py GRIDFILE
GRIDFILE: line 1 "nx ny", line 2 the levels, then nx lines of ny z values
(z[i][j] at x = 10 i / (nx - 1), y = 10 j / (ny - 1))."""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def ring_area(v):
    x, y = v[:, 0], v[:, 1]
    return 0.5 * float(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))


def main():
    with open(sys.argv[1]) as f:
        nx, ny = (int(t) for t in f.readline().split())
        levels = [float(t) for t in f.readline().split()]
        z = np.array([[float(t) for t in f.readline().split()] for _ in range(nx)])
    x = np.linspace(0, 10, nx)
    y = np.linspace(0, 10, ny)
    cs = plt.contourf(x, y, z.T, levels=levels)
    for collection in cs.collections:
        area = 0.0
        for path in collection.get_paths():
            # Outer rings and holes run in opposite directions.
            area += sum(ring_area(r) for r in path.to_polygons(closed_only=True))
        print("%.6f" % (abs(area) / 100.0))


main()
