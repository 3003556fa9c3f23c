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

exact FILE: one or more blocks laid out as for delaunay, each after a line
"case NAME".  Every triangulation is checked in exact integer arithmetic on
the doubles given: every triangle counter-clockwise, every point used that
the duplicate rule keeps (a point within 1e-8 of the extent in x and y of
an earlier one in the order of increasing x is dropped) and no other, the
triangles tiling the convex hull (each edge used once each way, the border
edges those of the hull with the points on it, the areas summing to the
hull's), every inner edge locally Delaunay, and the count 2n - h - 2 for the
n points used and the h points on the hull.  Where scipy's Delaunay keeps
every point and its own triangles tile the exact hull, the counts must also
agree.  Prints "OK <cases> <compared with scipy>".

tricontour FILE: blocks of "n", the points "x y z", "ntri" and the
triangles, "level", then the lines of tripts: "nlins", the point counts and
the points "x y".  The lines must be those of matplotlib's tricontour on the
same triangles: as many, each with the same points within 1e-9 and closed
when matplotlib's is.  Prints "OK <blocks>".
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


def exact_points(x, y):
    """The points as pairs of integers of one common power-of-two unit."""
    rx = [float(v).as_integer_ratio() for v in x]
    ry = [float(v).as_integer_ratio() for v in y]
    unit = max(d for _, d in rx + ry)
    return [(a * (unit // b), c * (unit // d)) for (a, b), (c, d) in zip(rx, ry)]


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def in_circle(a, b, c, p):
    adx, ady = a[0] - p[0], a[1] - p[1]
    bdx, bdy = b[0] - p[0], b[1] - p[1]
    cdx, cdy = c[0] - p[0], c[1] - p[1]
    return ((adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy)
            + (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady))


def kept_points(x, y):
    """The indices the duplicate rule keeps, computed in doubles as stated."""
    n = len(x)
    xmin, xmax, ymin, ymax = min(x), max(x), min(y), max(y)
    extent = max(xmax - xmin, ymax - ymin)
    order = sorted(range(n), key=lambda k: (x[k], k))
    ux = [(x[k] - xmin) / extent for k in order]
    uy = [(y[k] - ymin) / extent for k in order]
    kept = set()
    for at, k in enumerate(order):
        r = at - 1
        duplicate = False
        while r >= 0 and abs(ux[r] - ux[at]) < 1e-8:
            if abs(uy[r] - uy[at]) < 1e-8:
                duplicate = True
                break
            r -= 1
        if not duplicate:
            kept.add(k)
    return kept


def hull_with_border_points(points):
    """The convex hull counter-clockwise, with the points on its edges."""
    q = sorted(set(points))
    lower, upper = [], []
    for p in q:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) < 0:
            lower.pop()
        lower.append(p)
    for p in reversed(q):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) < 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def check_triangulation(x, y, tris):
    """None when the triangulation passes, else what fails."""
    n = len(x)
    P = exact_points(x, y)
    kept = kept_points(x, y)
    used = {v for t in tris for v in t}
    if used != kept:
        return "points used %d, kept %d (unused %s, extra %s)" % (
            len(used), len(kept), sorted(kept - used)[:5], sorted(used - kept)[:5])
    edges = {}
    twice_area = 0
    for k, (a, b, c) in enumerate(tris):
        area = cross(P[a], P[b], P[c])
        if area <= 0:
            return "triangle %d (%d %d %d) not counter-clockwise" % (k, a + 1, b + 1, c + 1)
        twice_area += area
        for e in ((a, b), (b, c), (c, a)):
            if e in edges:
                return "edge %d-%d used twice the same way" % (e[0] + 1, e[1] + 1)
            edges[e] = k
    hull = hull_with_border_points([P[v] for v in used])
    at = {P[v]: v for v in used}
    hull_edges = {(at[hull[i]], at[hull[(i + 1) % len(hull)]]) for i in range(len(hull))}
    border = {e for e in edges if (e[1], e[0]) not in edges}
    if border != hull_edges:
        return "border edges %d, hull edges %d" % (len(border), len(hull_edges))
    hull_area = sum(hull[i][0] * hull[(i + 1) % len(hull)][1] - hull[(i + 1) % len(hull)][0] * hull[i][1]
                    for i in range(len(hull)))
    if twice_area != hull_area:
        return "the triangles do not tile the hull"
    for (a, b), k in edges.items():
        if a > b or (b, a) not in edges:
            continue
        t = tris[k]
        d = next(v for v in tris[edges[(b, a)]] if v != a and v != b)
        if in_circle(P[t[0]], P[t[1]], P[t[2]], P[d]) > 0:
            return "edge %d-%d not locally Delaunay" % (a + 1, b + 1)
    if len(tris) != 2 * len(used) - len(hull) - 2:
        return "%d triangles for %d points, %d on the hull" % (len(tris), len(used), len(hull))
    return None


def scipy_agrees(x, y, ntri):
    """None when scipy is not exact here, else whether the counts agree."""
    from scipy.spatial import Delaunay

    kept = sorted(kept_points(x, y))
    pts = np.array([(x[k], y[k]) for k in kept])
    try:
        d = Delaunay(pts)
    except Exception:  # Qhull refuses some scales
        return None
    if len(d.coplanar):
        return None
    P = exact_points(pts[:, 0], pts[:, 1])
    area = sum(abs(cross(P[a], P[b], P[c])) for a, b, c in d.simplices)
    hull = hull_with_border_points(P)
    hull_area = sum(hull[i][0] * hull[(i + 1) % len(hull)][1] - hull[(i + 1) % len(hull)][0] * hull[i][1]
                    for i in range(len(hull)))
    if area != hull_area:
        return None
    return len(d.simplices) == ntri


def exact(path):
    words = open(path).read().split()
    at = 0
    cases = compared = 0
    while at < len(words):
        assert words[at] == "case"
        name = words[at + 1]
        n = int(words[at + 2])
        at += 3
        v = [float(w) for w in words[at:at + 2 * n]]
        x, y = v[0::2], v[1::2]
        at += 2 * n
        ntri = int(words[at])
        at += 1
        tris = [tuple(int(w) - 1 for w in words[at + 3 * t:at + 3 * t + 3]) for t in range(ntri)]
        at += 3 * ntri
        fault = check_triangulation(x, y, tris)
        if fault:
            print("%s: %s" % (name, fault))
            return 1
        agrees = scipy_agrees(x, y, ntri)
        if agrees is False:
            print("%s: %d triangles, scipy a different number" % (name, ntri))
            return 1
        cases += 1
        compared += agrees is True
    print("OK %d %d" % (cases, compared))
    return 0


def tricontour(path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import matplotlib.tri as mtri

    v = read_numbers(path)
    at = 0
    blocks = 0
    while at < len(v):
        n = int(v[at])
        pts = np.array(v[at + 1:at + 1 + 3 * n]).reshape(n, 3)
        at += 1 + 3 * n
        ntri = int(v[at])
        at += 1
        tris = np.array(v[at:at + 3 * ntri], dtype=int).reshape(ntri, 3) - 1
        at += 3 * ntri
        level = v[at]
        nlins = int(v[at + 1])
        at += 2
        counts = [int(c) for c in v[at:at + nlins]]
        at += nlins
        ours = []
        for c in counts:
            ours.append(np.array(v[at:at + 2 * c]).reshape(c, 2))
            at += 2 * c
        t = mtri.Triangulation(pts[:, 0], pts[:, 1], tris)
        cs = plt.tricontour(t, pts[:, 2], levels=[level])
        theirs = [np.asarray(line) for line in cs.allsegs[0]]
        plt.close("all")
        if len(ours) != len(theirs):
            print("level %g: lines ours %d, matplotlib %d" % (level, len(ours), len(theirs)))
            return 1

        def closed(line):
            return bool(np.max(np.abs(line[0] - line[-1])) <= 1e-9)

        def points(line):
            return np.unique(np.round(line, 9), axis=0)

        unmatched = list(theirs)
        for line in ours:
            a = points(line)
            match = None
            for other in unmatched:
                b = points(other)
                if closed(other) == closed(line) and len(a) == len(b) and all(
                        np.min(np.max(np.abs(b - p), axis=1)) <= 1e-9 for p in a):
                    match = other
                    break
            if match is None:
                print("level %g: a line of %d points has no match in matplotlib's" % (level, len(line)))
                return 1
            unmatched.remove(match)
        blocks += 1
    print("OK %d" % blocks)
    return 0

if __name__ == "__main__":
    sys.exit({"grid": grid, "delaunay": delaunay, "exact": exact, "tricontour": tricontour}[sys.argv[1]](sys.argv[2]))
