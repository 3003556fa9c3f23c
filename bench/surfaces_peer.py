"""The surface workloads of bench/peers.sh in matplotlib, one per process
(Agg for PNG, its pdf backend for PDF): plot_surface of the same n x n grid
with every face drawn (rcount = ccount = n), flat and coloured by z, or
shaded by a light source.

  surfaces_peer.py flat|smooth n pdf|png file
"""
import sys

import matplotlib
import numpy as np


def main(kind, n, fmt, path):
    matplotlib.use("pdf" if fmt == "pdf" else "agg")
    import matplotlib.pyplot as plt
    from matplotlib import cm
    from matplotlib.colors import LightSource
    g = np.linspace(-1.0, 1.0, n)
    x, y = np.meshgrid(g, g, indexing="ij")
    z = 0.5 * np.sin(3 * x) * np.cos(3 * y)
    fig = plt.figure(figsize=(8.53, 6.03), dpi=100)  # our PNG size
    ax = fig.add_subplot(projection="3d")
    if kind == "flat":
        ax.plot_surface(x, y, z, rcount=n, ccount=n, cmap=cm.viridis, linewidth=0, antialiased=False)
    else:
        colours = LightSource(azdeg=315, altdeg=45).shade(z, cmap=cm.viridis, blend_mode="soft")
        ax.plot_surface(x, y, z, rcount=n, ccount=n, facecolors=colours, linewidth=0, antialiased=False,
                        shade=False)
    ax.set_xlabel("X axis")
    ax.set_ylabel("Y axis")
    ax.set_zlabel("Z axis")
    fig.savefig(path)


main(sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4])
