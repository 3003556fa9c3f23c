#!/usr/bin/python3
"""Prints the intersection over union of the ink of a PDF page (rendered by
pdftoppm at the PNG's size) and of a PNG image; ink is every pixel that
differs clearly from the white page.

Usage: ink_iou.py FILE.pdf FILE.png
"""
import subprocess
import sys
import tempfile

from PIL import Image


def ink(image):
    grey = image.convert("L")
    return [v < 235 for v in grey.getdata()]


def main(pdf, png):
    raster = Image.open(png)
    w, h = raster.size
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["pdftoppm", "-png", "-singlefile", "-scale-to-x", str(w), "-scale-to-y", str(h), pdf,
                        tmp + "/page"], check=True)
        page = Image.open(tmp + "/page.png")
        page.load()
    a, b = ink(page), ink(raster)
    both = sum(1 for p, q in zip(a, b) if p and q)
    either = sum(1 for p, q in zip(a, b) if p or q)
    print(f"{both / either if either else 1.0:.4f}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
