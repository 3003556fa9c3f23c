"""Coverage of evenly spaced streamlines against matplotlib's streamplot.

  streamplot_coverage.py OUR_PDF X0 Y0 X1 Y1 SEPARATION

OUR_PDF holds the library's streamlines of the double gyre
u = -pi sin(pi x) cos(pi y), v = pi cos(pi x) sin(pi y) on [0, 2] x [0, 1];
X0 Y0 X1 Y1 give the plot area as fractions of the page width and height
from the upper left corner.  matplotlib draws the same 256 x 256 field with
streamplot at the density whose mask cells are SEPARATION (user units)
wide.  On both renders the share of the area within one separation of a
drawn line is measured, and the share within half a separation, which
tells evenly spaced lines from crowded or sparse ones; prints "<ours>
<matplotlib> <ours half> <matplotlib half>".
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image
from scipy import ndimage

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

WIDTH, HEIGHT = 1400, 700  # pixels of the area, 700 a user unit


def coverage(ink, separation_px):
    distance = ndimage.distance_transform_edt(~ink)
    return float(np.mean(distance <= separation_px)), float(np.mean(distance <= separation_px / 2))


def main(pdf, x0, y0, x1, y1, separation):
    x0, y0, x1, y1, separation = map(float, (x0, y0, x1, y1, separation))
    with tempfile.TemporaryDirectory() as tmp:
        # Ours, rendered so that the area is WIDTH pixels wide.
        out = os.path.join(tmp, "ours")
        page_px = WIDTH / (x1 - x0)
        subprocess.run(["pdftoppm", "-gray", "-singlefile", "-scale-to", str(int(round(page_px))), pdf, out],
                       check=True)
        page = np.asarray(Image.open(out + ".pgm"))
        h, w = page.shape
        area = page[int(round(y0 * h)) + 2:int(round(y1 * h)) - 2, int(round(x0 * w)) + 2:int(round(x1 * w)) - 2]
        ours = coverage(area < 128, separation * WIDTH / 2)

        n = 256
        x = np.linspace(0, 2, n)
        y = np.linspace(0, 1, n)
        X, Y = np.meshgrid(x, y)
        U = -np.pi * np.sin(np.pi * X) * np.cos(np.pi * Y)
        V = np.pi * np.cos(np.pi * X) * np.sin(np.pi * Y)
        fig = plt.figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
        ax = fig.add_axes([0, 0, 1, 1])
        ax.set_xlim(0, 2)
        ax.set_ylim(0, 1)
        ax.axis("off")
        density = (2 / (30 * separation), 1 / (30 * separation))
        ax.streamplot(x, y, U, V, density=density, linewidth=0.8, color="k", arrowstyle="-")
        png = os.path.join(tmp, "mpl.png")
        fig.savefig(png, dpi=100)
        theirs_img = np.asarray(Image.open(png).convert("L"))[2:-2, 2:-2]
        theirs = coverage(theirs_img < 128, separation * WIDTH / 2)
    print(f"{ours[0]:.4f} {theirs[0]:.4f} {ours[1]:.4f} {theirs[1]:.4f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:7]))
