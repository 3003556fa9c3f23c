"""The contour peers of bench/peers.sh in Python, one workload per process:

  contours_peer.py contour LEVELS LABELS file   matplotlib contour (+ clabel) of
                                                the 1000 x 1000 grid into PDF
  contours_peer.py delaunay N                   scipy.spatial.Delaunay of N points
  contours_peer.py lattice M DEGREES            scipy.spatial.Delaunay of an M x M
                                                lattice turned by DEGREES
  contours_peer.py lines N LEVELS               contourpy's serial generator: the
                                                lines of LEVELS levels on an N x N grid

delaunay, lattice and lines print the seconds of their core calls alone, wall and CPU,
on standard error.
"""
import sys
import time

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


class CoreTimer:
    def __enter__(self):
        self.wall, self.cpu = time.perf_counter(), time.process_time()
        return self

    def __exit__(self, *exc):
        sys.stderr.write("%.6f %.6f\n" % (time.perf_counter() - self.wall, time.process_time() - self.cpu))


def delaunay(n):
    from scipy.spatial import Delaunay
    rng = np.random.default_rng(99)
    pts = rng.uniform(0.0, 2.0, (n, 2))
    with CoreTimer():
        d = Delaunay(pts)
    print(len(d.simplices), "triangles")


def lattice(m, degrees):
    import math
    from scipy.spatial import Delaunay
    a = degrees * math.pi / 180
    c, s = math.cos(a), math.sin(a)
    i, j = np.meshgrid(np.arange(m, dtype=float), np.arange(m, dtype=float), indexing="ij")
    i, j = i.ravel(), j.ravel()
    pts = np.empty((m * m, 2))
    pts[:, 0] = c * i - s * j
    pts[:, 1] = s * i + c * j
    with CoreTimer():
        d = Delaunay(pts)
    print(len(d.simplices), "triangles")


def lines(n, levels):
    from contourpy import contour_generator
    g = np.linspace(0.0, 2.0, n)
    x, y = np.meshgrid(g, g, indexing="ij")
    z = field(x, y)
    values = [0.1] if levels == 1 else list(np.linspace(-1.4, 1.4, levels))
    total = 0
    with CoreTimer():
        gen = contour_generator(g, g, z.T, name="serial")
        for v in values:
            total += sum(len(line) for line in gen.lines(v))
    print(total, "points")


if __name__ == "__main__":
    if sys.argv[1] == "contour":
        contour(int(sys.argv[2]), int(sys.argv[3]) != 0, sys.argv[4])
    elif sys.argv[1] == "lattice":
        lattice(int(sys.argv[2]), float(sys.argv[3]))
    elif sys.argv[1] == "lines":
        lines(int(sys.argv[2]), int(sys.argv[3]))
    else:
        delaunay(int(sys.argv[2]))
