"""The vector-field peers of bench/peers.sh, one workload per process:

  fields_peer.py streamplot SEP FILE   matplotlib streamplot of the 256 x 256
                                       four-vortex field on [0, 1] x [0, 1] at
                                       the density whose mask cells are SEP
                                       wide, into PDF
  fields_peer.py lines SEP             the number of lines streamplot draws
  fields_peer.py lic N FILE            a vectorised numpy LIC of the same
                                       field sampled N x N: a box filter of 10
                                       midpoint steps of half a cell each way
                                       along the unit field, over a uniform
                                       random texture; the image as raw doubles
"""
import sys

import numpy as np

CX = np.array([0.3, 0.7, 0.3, 0.7])
CY = np.array([0.3, 0.3, 0.7, 0.7])
S = np.array([1.0, -1.0, -1.0, 1.0])


def vortices(x, y):
    u = np.zeros_like(x)
    v = np.zeros_like(x)
    for cx, cy, s in zip(CX, CY, S):
        dx, dy = x - cx, y - cy
        g = s * np.exp(-(dx * dx + dy * dy) / 0.03)
        u += -dy * g
        v += dx * g
    return u, v


def streamplot(sep, path=None):
    import matplotlib
    matplotlib.use("pdf")
    import matplotlib.pyplot as plt
    g = np.linspace(0.0, 1.0, 256)
    X, Y = np.meshgrid(g, g)
    U, V = vortices(X, Y)
    fig, ax = plt.subplots(figsize=(8, 8))
    ax.set_xlim(0, 1)
    ax.set_ylim(0, 1)
    s = ax.streamplot(g, g, U, V, density=1.0 / (30 * sep), linewidth=0.5, color="k", arrowstyle="-")
    if path:
        fig.savefig(path)
    # One arrow patch per trajectory (the line collection holds single steps).
    return len(s.arrows.get_paths())


def lic(n, path):
    g = np.linspace(0.0, 1.0, n)
    X, Y = np.meshgrid(g, g, indexing="ij")
    U, V = vortices(X, Y)
    L = np.hypot(U, V)
    L[L < 1e-35] = 1.0
    U, V = U / L, V / L
    texture = np.random.default_rng(1).integers(0, 256, (n, n)).astype(float)
    ii, jj = np.meshgrid(np.arange(n), np.arange(n), indexing="ij")

    def sample(x, y):
        i = np.clip(np.floor(x).astype(int), 0, n - 2)
        j = np.clip(np.floor(y).astype(int), 0, n - 2)
        tx, ty = x - i, y - j
        out = []
        for c in (U, V):
            a = (1 - tx) * c[i, j] + tx * c[i + 1, j]
            b = (1 - tx) * c[i, j + 1] + tx * c[i + 1, j + 1]
            out.append(a + ty * (b - a))
        return out

    total = texture.copy()
    count = np.ones((n, n))
    for step in (0.5, -0.5):
        x, y = ii + 0.5, jj + 0.5
        alive = np.ones((n, n), dtype=bool)
        for _ in range(10):
            u, v = sample(x, y)
            mu, mv = sample(x + step * u / 2, y + step * v / 2)
            x, y = x + step * mu, y + step * mv
            alive &= (x >= 0) & (x <= n - 1) & (y >= 0) & (y <= n - 1)
            xi = np.clip(x.astype(int), 0, n - 1)
            yi = np.clip(y.astype(int), 0, n - 1)
            total += np.where(alive, texture[xi, yi], 0)
            count += alive
    (total / count).tofile(path)


if __name__ == "__main__":
    if sys.argv[1] == "streamplot":
        streamplot(float(sys.argv[2]), sys.argv[3])
    elif sys.argv[1] == "lines":
        print(streamplot(float(sys.argv[2])))
    else:
        lic(int(sys.argv[2]), sys.argv[3])
