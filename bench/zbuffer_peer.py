"""The matplotlib peer of zbuffer_bench_main: plot_trisurf of the same wavy
surface (n x m cells, two triangles each) coloured by height, into PNG with
the Agg backend.

  zbuffer_peer.py file.png [triangles]
"""
import sys

import numpy as np


def main():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.tri import Triangulation

    triangles = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    n = max(1, int(np.sqrt(triangles // 2) + 0.5))
    m = (triangles // 2 + n - 1) // n
    u, v = np.meshgrid(np.linspace(0, 1, n + 1), np.linspace(0, 1, m + 1), indexing="ij")
    x, y = u.ravel(), v.ravel()
    z = 0.5 * np.sin(6 * x) * np.cos(5 * y)
    i, j = np.meshgrid(np.arange(n), np.arange(m), indexing="ij")
    a = (i * (m + 1) + j).ravel()
    b = a + (m + 1)
    tri = np.empty((2 * len(a), 3), dtype=np.int64)
    tri[0::2] = np.stack([a, b, b + 1], axis=1)
    tri[1::2] = np.stack([a, b + 1, a + 1], axis=1)
    fig = plt.figure(figsize=(8.53, 6.03), dpi=100)
    ax = fig.add_subplot(projection="3d")
    ax.plot_trisurf(Triangulation(x, y, tri[:triangles]), z, cmap="coolwarm", linewidth=0)
    fig.savefig(sys.argv[1])


main()
