"""The iso-surface and gridding peers of bench/peers.sh, one workload per
process:

  hidden_peer.py mc n file        skimage.measure.marching_cubes of the blob on an n^3 grid
                                  (its seconds alone, wall and CPU, on standard error)
  hidden_peer.py trisurf n file   the same drawn by matplotlib's plot_trisurf into PDF
  hidden_peer.py getmat file      10^5 scattered points onto 200 x 200 by the same windowed
                                  inverse-distance weights as getmat, in numpy
"""
import sys
import time

import numpy as np


def blob(n):
    g = np.linspace(-1.0, 1.0, n)
    x, y, z = np.meshgrid(g, g, g, indexing="ij")
    return g, x * x + y * y + z * z + 0.1 * np.sin(8 * x) * np.sin(8 * y) * np.sin(8 * z)


def iso(n, timed=False):
    from skimage import measure
    g, w = blob(n)
    h = g[1] - g[0]
    wall, cpu = time.perf_counter(), time.process_time()
    verts, faces, _, _ = measure.marching_cubes(w, 0.5, spacing=(h, h, h))
    if timed:
        sys.stderr.write("%.6f %.6f\n" % (time.perf_counter() - wall, time.process_time() - cpu))
    return verts - 1.0, faces


def getmat(path):
    n, nx, ny, r = 100000, 200, 200, 2
    k = np.arange(n)
    x, y = 2 * np.fmod(0.5 + k * 0.7548776662466927, 1.0), 2 * np.fmod(0.5 + k * 0.5698402909980532, 1.0)
    z = np.sin(3 * x) * np.cos(2 * y) + 0.5 * np.sin(7 * x * y)
    dx, dy = 2.0 / (nx - 1), 2.0 / (ny - 1)
    fx, fy = x / dx + 1, y / dy + 1
    num, den = np.zeros((nx, ny)), np.zeros((nx, ny))
    cnt = np.zeros((nx, ny), int)
    for a in range(-r, r + 1):
        for b in range(-r, r + 1):
            i = np.trunc(fx - r).astype(int) + 1 + a + r
            j = np.trunc(fy - r).astype(int) + 1 + b + r
            ok = (i >= 1) & (i <= np.minimum(nx, np.trunc(fx + r))) & (j >= 1) & (j <= np.minimum(ny, np.trunc(fy + r)))
            i, j = i[ok], j[ok]
            d2 = (x[ok] - (i - 1) * dx) ** 2 + (y[ok] - (j - 1) * dy) ** 2
            wgt = 1.0 / d2
            np.add.at(num, (i - 1, j - 1), wgt * z[ok])
            np.add.at(den, (i - 1, j - 1), wgt)
            np.add.at(cnt, (i - 1, j - 1), 1)
    zmat = np.where(cnt > 0, num / np.where(cnt > 0, den, 1), 0.0)
    with open(path, "w") as f:
        f.write("%.17g\n" % zmat.sum())


def main():
    what = sys.argv[1]
    if what == "getmat":
        getmat(sys.argv[2])
        return
    n, path = int(sys.argv[2]), sys.argv[3]
    verts, faces = iso(n, what == "mc")
    if what == "mc":
        with open(path, "w") as f:
            f.write("%d\n" % len(faces))
        return
    import matplotlib
    matplotlib.use("pdf")
    import matplotlib.pyplot as plt
    fig = plt.figure(figsize=(8, 8))
    ax = fig.add_subplot(projection="3d")
    ax.plot_trisurf(verts[:, 0], verts[:, 1], faces, verts[:, 2], linewidth=0)
    fig.savefig(path)


main()
