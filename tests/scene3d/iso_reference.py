#!/usr/bin/python3
"""Checks the triangles of isopts against skimage.measure.marching_cubes.

grid.bin holds doubles: nx ny nz level kind, then x[nx] y[ny] z[nz] and
w[nx*ny*nz] (z fastest); tri.bin the vertices, x y z per vertex, three per
triangle.  kind names the function (0 sphere, 1 torus, 2 gyroid) so that
the true values at the vertices can be computed.  Checks:
- the total area agrees with marching_cubes' within 1 %;
- every vertex lies on a grid edge where the linear interpolation of w gives
  the level, and the function there is within the interpolation error of
  the edge (h^2 / 8 times the largest second derivative, from the second
  and third differences nearby).
Values of w that are not finite mark holes: the reference then runs on the
function's own values there and keeps only its triangles in cells whose
corners are all finite in w, and every vertex must be finite and lie in
such a cell.
Prints "ok area ref_area" or the failures and exits 1.
"""
import sys

import numpy as np
from skimage import measure


def f(kind, x, y, z):
    if kind == 0:
        return x * x + y * y + z * z
    if kind == 1:
        return (np.sqrt(x * x + y * y) - 0.6) ** 2 + z * z
    p = np.pi
    return np.sin(p * x) * np.cos(p * y) + np.sin(p * y) * np.cos(p * z) + np.sin(p * z) * np.cos(p * x)


g = np.fromfile(sys.argv[1], dtype=np.float64)
nx, ny, nz = (int(t) for t in g[:3])
level, kind = g[3], int(g[4])
axes = [g[5:5 + nx], g[5 + nx:5 + nx + ny], g[5 + nx + ny:5 + nx + ny + nz]]
w = g[5 + nx + ny + nz:].reshape(nx, ny, nz)
v = np.fromfile(sys.argv[2], dtype=np.float64).reshape(-1, 3, 3)
failures = []
# Cells (i, j, k) with a corner that is not finite.
bad = ~np.isfinite(w)
bad_cell = np.zeros((nx - 1, ny - 1, nz - 1), bool)
for di in (0, 1):
    for dj in (0, 1):
        for dk in (0, 1):
            bad_cell |= bad[di:nx - 1 + di, dj:ny - 1 + dj, dk:nz - 1 + dk]
if bad.any():
    X, Y, Z = np.meshgrid(*axes, indexing="ij")
    w = np.where(bad, f(kind, X, Y, Z), w)
    if not np.isfinite(v).all():
        failures.append("%d vertices not finite" % (~np.isfinite(v)).sum())
        v = v[np.isfinite(v).all(axis=(1, 2))]

def area(t):
    return 0.5 * np.linalg.norm(np.cross(t[:, 1] - t[:, 0], t[:, 2] - t[:, 0]), axis=1).sum()

h = [a[1] - a[0] for a in axes]
verts, faces, _, _ = measure.marching_cubes(w, level, spacing=tuple(h))


def cells(centres, origin, step):
    """The cell of each triangle centre, clipped into the grid."""
    c = np.floor((centres - origin) / step).astype(int)
    return tuple(np.clip(c[:, a], 0, n - 2) for a, n in enumerate((nx, ny, nz)))


if bad.any():
    faces = faces[~bad_cell[cells(verts[faces].mean(axis=1), 0.0, np.array(h))]]
    inside = bad_cell[cells(v.mean(axis=1), np.array([a[0] for a in axes]), np.array(h))]
    if inside.any():
        failures.append("%d triangles in cells with a value that is not finite" % inside.sum())
ref = measure.mesh_surface_area(verts, faces)
got = area(v)
if abs(got - ref) > 0.01 * ref:
    failures.append("area %g against %g" % (got, ref))

pts = v.reshape(-1, 3)
n = len(pts)
near, exact = np.zeros((n, 3), int), np.zeros((n, 3), bool)
for a, ax in enumerate(axes):
    k = np.clip(np.searchsorted(ax, pts[:, a]), 1, len(ax) - 1)
    k = np.where(np.abs(ax[k - 1] - pts[:, a]) <= np.abs(ax[k] - pts[:, a]), k - 1, k)
    near[:, a] = k
    exact[:, a] = np.abs(ax[k] - pts[:, a]) <= 1e-12 * max(1.0, np.abs(ax).max())
free_count = (~exact).sum(axis=1)
if (free_count > 1).any():
    failures.append("%d vertices off the grid edges" % (free_count > 1).sum())
tol = 1e-9 * max(1.0, np.abs(w).max())
for a, ax in enumerate(axes):
    sel = (free_count == 1) & ~exact[:, a]
    if not sel.any():
        continue
    p = pts[sel]
    lo = np.clip(np.searchsorted(ax, p[:, a], side="right") - 1, 0, len(ax) - 2)
    ia, ib = near[sel].copy(), near[sel].copy()
    ia[:, a], ib[:, a] = lo, lo + 1
    wa, wb = w[ia[:, 0], ia[:, 1], ia[:, 2]], w[ib[:, 0], ib[:, 1], ib[:, 2]]
    t = (p[:, a] - ax[lo]) / (ax[lo + 1] - ax[lo])
    off = np.abs(wa + t * (wb - wa) - level) > tol
    if off.any():
        failures.append("%d vertices where the interpolated value misses the level" % off.sum())
    # The error of the linear interpolation on the edge is at most h^2 / 8
    # times the largest second derivative on it: bounded by the second
    # differences at its ends plus the third differences (near inflections).
    def diff(order, start):
        out = np.zeros(len(p))
        for s in start:
            c = np.clip(lo + s, 0, len(ax) - 1 - order)
            terms = [near[sel].copy() for _ in range(order + 1)]
            for m, t in enumerate(terms):
                t[:, a] = c + m
            coef = [1, -2, 1] if order == 2 else [-1, 3, -3, 1]
            out = np.maximum(out, np.abs(sum(k * w[tuple(t.T)] for k, t in zip(coef, terms))))
        return out
    d2 = diff(2, (-1, 0))
    d3 = diff(3, (-1, 0))
    err = np.abs(f(kind, p[:, 0], p[:, 1], p[:, 2]) - level)
    bad = err > 0.125 * (d2 + d3) * 1.5 + 1e-12
    if bad.any():
        failures.append("%d vertices beyond the interpolation error, worst %g" % (bad.sum(), err[bad].max()))
if failures:
    print("\n".join(failures[:10]), "\n", len(failures), "failures")
    sys.exit(1)
print("ok", got, ref)
