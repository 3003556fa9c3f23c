#!/usr/bin/python3
"""Checks a getmat result against an independent inverse-distance evaluation
with numpy.  The input file holds doubles: n nx ny xa xe ya ye rx ry p zval,
then x[n] y[n] z[n], then zmat[nx*ny] and imat[nx*ny] of the library.  Each
grid point (xa + i dx, ya + j dy) takes the weights 1 / d^p of the points
whose window of rx (ry) grid steps reaches it; a point on it sets its value.
Prints "ok" or the first differences and exits 1.
"""
import sys

import numpy as np

v = np.fromfile(sys.argv[1], dtype=np.float64)
n, nx, ny = (int(t) for t in v[:3])
xa, xe, ya, ye, rx, ry, p, zval = v[3:11]
x, y, z = v[11:11 + n], v[11 + n:11 + 2 * n], v[11 + 2 * n:11 + 3 * n]
zmat = v[11 + 3 * n:11 + 3 * n + nx * ny].reshape(nx, ny)
imat = v[11 + 3 * n + nx * ny:].reshape(nx, ny)

dx, dy = (xe - xa) / (nx - 1), (ye - ya) / (ny - 1)
fx, fy = (x - xa) / dx + 1, (y - ya) / dy + 1
gi, gj = np.arange(1, nx + 1), np.arange(1, ny + 1)
# reach[k, i]: point k reaches grid column i (1-based), likewise rows.
reach_x = (np.trunc(fx - rx)[:, None] + 1 <= gi) & (gi <= np.trunc(fx + rx)[:, None])
reach_y = (np.trunc(fy - ry)[:, None] + 1 <= gj) & (gj <= np.trunc(fy + ry)[:, None])
ex = x[:, None] - (xa + (gi - 1) * dx)
ey = y[:, None] - (ya + (gj - 1) * dy)
d2 = ex[:, :, None] ** 2 + ey[:, None, :] ** 2
reach = reach_x[:, :, None] & reach_y[:, None, :]
hit = reach & (d2 == 0)
with np.errstate(divide="ignore"):
    w = np.where(reach & ~hit, 1.0 / np.sqrt(d2) ** p, 0.0)
count = (reach & ~hit).sum(axis=0)
ref = np.where(count > 0, (w * z[:, None, None]).sum(axis=0) / np.where(count > 0, w.sum(axis=0), 1), zval)
ref_i = count.astype(float)
on = hit.any(axis=0)
# A point on a grid point: the last such point's value, imat -1.
last = np.where(hit, np.arange(n)[:, None, None], -1).max(axis=0)
ref = np.where(on, z[np.maximum(last, 0)], ref)
ref_i = np.where(on, -1.0, ref_i)

bad = ~np.isclose(zmat, ref, rtol=1e-12, atol=0) | (imat != ref_i)
if bad.any():
    for i, j in list(zip(*np.nonzero(bad)))[:5]:
        print("cell", i, j, "library", zmat[i, j], imat[i, j], "reference", ref[i, j], ref_i[i, j])
    sys.exit(1)
print("ok", int((count > 0).sum()), int(on.sum()), int((ref_i == 0).sum()))
