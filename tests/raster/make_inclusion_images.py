#!/usr/bin/python3
"""Writes the images of the inclusion tests with Pillow:

    make_inclusion_images.py DIR W H

DIR/img.png, img.bmp, img.gif and img.tif: the same W x H picture in each
format, with pixel (i, j) of colour PALETTE[(i + 2 j) % len(PALETTE)], so
that every neighbour differs; DIR/img.rgb: its red, green and blue bytes,
rows from the top.  The GIF holds the colours as its palette, so all four
files decode to the same bytes.
"""
import sys

from PIL import Image

PALETTE = [(230, 25, 75), (60, 180, 75), (255, 225, 25), (0, 130, 200), (245, 130, 48), (145, 30, 180),
           (70, 240, 240), (240, 50, 230), (210, 245, 60), (250, 190, 212), (0, 128, 128), (170, 110, 40)]


def main():
    out, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    index = [[(i + 2 * j) % len(PALETTE) for i in range(w)] for j in range(h)]
    rgb = bytes(c for row in index for k in row for c in PALETTE[k])
    Image.frombytes("RGB", (w, h), rgb).save(out + "/img.png")
    Image.frombytes("RGB", (w, h), rgb).save(out + "/img.bmp")
    Image.frombytes("RGB", (w, h), rgb).save(out + "/img.tif")
    p = Image.frombytes("P", (w, h), bytes(k for row in index for k in row))
    p.putpalette([c for colour in PALETTE for c in colour])
    p.save(out + "/img.gif")
    with open(out + "/img.rgb", "wb") as f:
        f.write(rgb)


if __name__ == "__main__":
    main()
