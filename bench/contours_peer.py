"""The contour peers of bench/peers.sh in Python, one workload per process:

  contours_peer.py contour LEVELS LABELS file   matplotlib contour (+ clabel) of
                                                the 1000 x 1000 grid into PDF
  contours_peer.py delaunay N                   scipy.spatial.Delaunay of N points
"""
import sys

import numpy as np


def field(x, y):
    return np.sin(3 * x) * np.cos(2 * y) + 0.5 * np.sin(7 * x * y)


def contour(levels, labelled, path):
    import matplotlib
    matplotlib.use("pdf")
    import matplotlib.pyplot as plt
    g = np.linspace(0.0, 2.0, 1000)
    x, y = np.meshgrid(g, g, indexing="ij")
    z = field(x, y)
    values = [0.1] if levels == 1 else list(np.linspace(-1.4, 1.4, levels))
    fig, ax = plt.subplots()
    cs = ax.contour(g, g, z.T, levels=values, colors="k", linewidths=0.5)
    if labelled:
        ax.clabel(cs, fmt="%.1f", fontsize=6)
    fig.savefig(path)


def delaunay(n):
    from scipy.spatial import Delaunay
    rng = np.random.default_rng(99)
    pts = rng.uniform(0.0, 2.0, (n, 2))
    print(len(Delaunay(pts).simplices), "triangles")


if __name__ == "__main__":
    if sys.argv[1] == "contour":
        contour(int(sys.argv[2]), int(sys.argv[3]) != 0, sys.argv[4])
    else:
        delaunay(int(sys.argv[2]))
