"""The filled-contour peers of bench/peers.sh in matplotlib, one workload per
process (Agg for PNG, its pdf backend for PDF):

  filled_peer.py contourf pdf|png file   contourf of the steep 200 x 200 grid, 50 levels
  filled_peer.py tricontourf pdf|png file  tricontourf of the lattice triangles, 30 levels
"""
import sys

import matplotlib
import numpy as np


def steep(x, y):
    return 20.0 * (np.sin(3 * x) * np.cos(2 * y) + 0.5 * np.sin(7 * x * y))


def smooth(x, y):
    return np.sin(3 * x) * np.cos(2 * y) + 0.5 * np.sin(7 * x * y)


def main(workload, fmt, path):
    matplotlib.use("pdf" if fmt == "pdf" else "agg")
    import matplotlib.pyplot as plt
    fig, ax = plt.subplots(figsize=(5, 5), dpi=200)
    if workload == "contourf":
        g = np.linspace(0.0, 2.0, 200)
        x, y = np.meshgrid(g, g, indexing="ij")
        levels = [-1e9] + list(np.linspace(-29.0, 29.0, 50)) + [1e9]
        ax.contourf(g, g, steep(x, y).T, levels=levels)
    else:
        m = 224
        g = np.linspace(0.0, 2.0, m)
        x, y = np.meshgrid(g, g, indexing="ij")
        x, y = x.ravel(), y.ravel()
        i, j = np.meshgrid(np.arange(m - 1), np.arange(m - 1), indexing="ij")
        p = (i * m + j).ravel()
        tri = np.concatenate([np.stack([p, p + m, p + m + 1], 1), np.stack([p, p + m + 1, p + 1], 1)])
        levels = [-1e9] + list(np.linspace(-1.4, 1.4, 30)) + [1e9]
        ax.tricontourf(x, y, tri, smooth(x, y), levels=levels)
    fig.savefig(path)


main(sys.argv[1], sys.argv[2], sys.argv[3])
