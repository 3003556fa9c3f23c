"""Independent references of the contour tests.

  contour_reference.py grid FILE      grid-edge crossings against contourpy
  contour_reference.py delaunay FILE  triangles against scipy.spatial.Delaunay

grid FILE: "nx ny level", the nx x values, the ny y values, the nx * ny
values z[i * ny + j] (NaN for a missing value), then "npts" and the
returned points "x y".  Every returned point that lies on a grid edge must
be a crossing of contourpy's lines for the same grid and level (within
1e-9), and every crossing of contourpy must be among them.  Prints
"OK <crossings> <contourpy's lines>".

delaunay FILE: "n", the n points "x y", then "ntri" and the triangles
"i1 i2 i3" (1-based).  The two sets of triangles (as vertex sets) must be
equal.  Prints "OK <triangles>".
"""
import sys

import numpy as np


def read_numbers(path):
    with open(path) as f:
        return [float(w) for w in f.read().split()]


def grid(path):
    import contourpy

    v = read_numbers(path)
    nx, ny, level = int(v[0]), int(v[1]), v[2]
    at = 3
    x = np.array(v[at:at + nx]); at += nx
    y = np.array(v[at:at + ny]); at += ny
    z = np.array(v[at:at + nx * ny]).reshape(nx, ny).T  # z[j, i]
    at += nx * ny
    npts = int(v[at]); at += 1
    pts = np.array(v[at:at + 2 * npts]).reshape(npts, 2) if npts else np.zeros((0, 2))

    xs, ys = set(x.tolist()), set(y.tolist())
    ours = [tuple(p) for p in pts if p[0] in xs or p[1] in ys]
    gen = contourpy.contour_generator(x, y, z, name="serial", quad_as_tri=False, corner_mask=False)
    theirs = []
    lines = gen.lines(level)
    for line in lines:
        theirs.extend(tuple(p) for p in line)

    def unique(points):
        out = []
        for p in sorted(points):
            if not out or abs(p[0] - out[-1][0]) > 1e-9 or abs(p[1] - out[-1][1]) > 1e-9:
                out.append(p)
        return np.array(out).reshape(-1, 2)

    a, b = unique(ours), unique(theirs)
    if len(a) != len(b):
        print("crossings: ours %d, contourpy %d" % (len(a), len(b)))
        return 1
    for p, q in ((a, b), (b, a)):
        for point in p:
            if np.min(np.max(np.abs(q - point), axis=1)) > 1e-9:
                print("unmatched crossing", point)
                return 1
    print("OK %d %d" % (len(a), len(lines)))
    return 0


def delaunay(path):
    from scipy.spatial import Delaunay

    v = read_numbers(path)
    n = int(v[0])
    pts = np.array(v[1:1 + 2 * n]).reshape(n, 2)
    at = 1 + 2 * n
    ntri = int(v[at]); at += 1
    ours = {tuple(sorted(int(k) - 1 for k in v[at + 3 * t:at + 3 * t + 3])) for t in range(ntri)}
    theirs = {tuple(sorted(int(k) for k in s)) for s in Delaunay(pts).simplices}
    if ours != theirs:
        print("triangles: ours %d, scipy %d, only ours %s, only scipy %s"
              % (len(ours), len(theirs), sorted(ours - theirs)[:5], sorted(theirs - ours)[:5]))
        return 1
    print("OK %d" % len(ours))
    return 0


if __name__ == "__main__":
    sys.exit({"grid": grid, "delaunay": delaunay}[sys.argv[1]](sys.argv[2]))
