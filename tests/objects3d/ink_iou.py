#!/usr/bin/python3
"""Prints the intersection over union of the ink of a PDF page (rendered by
pdftoppm at the PNG's size) and of a PNG image; ink is every pixel that
differs clearly from the background, the colour of the image's top left
corner (white for the page, black for a raster).

Usage: ink_iou.py FILE.pdf FILE.png
"""
import subprocess
import sys
import tempfile

from PIL import Image


def ink(image):
    rgb = image.convert("RGB")
    back = rgb.getpixel((0, 0))
    return [sum(abs(a - b) for a, b in zip(p, back)) > 60 for p in rgb.getdata()]


def main(pdf, png):
    raster = Image.open(png)
    w, h = raster.size
    with tempfile.TemporaryDirectory() as tmp:
        # The long side of the page at the raster's long side; a turned page
        # is rendered upright.
        subprocess.run(["pdftoppm", "-png", "-singlefile", "-scale-to", str(max(w, h)), pdf, tmp + "/page"],
                       check=True)
        page = Image.open(tmp + "/page.png")
        page.load()
    if page.size != (w, h):
        page = page.resize((w, h))
    a, b = ink(page), ink(raster)
    both = sum(1 for p, q in zip(a, b) if p and q)
    either = sum(1 for p, q in zip(a, b) if p or q)
    print(f"{both / either if either else 1.0:.4f}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
