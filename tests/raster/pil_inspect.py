#!/usr/bin/python3
"""Decodes an image file written by the library with Pillow, for the
image-file tests: its size, mode, format and transparency, and its pixels.

    pil_inspect.py FILE OUT

OUT receives one header line "WIDTH HEIGHT MODE FORMAT TRANSPARENCY" (the
index or colour PIL reports as transparent, or -) and then the pixels as
red, green, blue, alpha bytes, rows from the top."""
import sys

from PIL import Image


def main():
    im = Image.open(sys.argv[1])
    im.load()
    transparency = im.info.get("transparency", "-")
    if isinstance(transparency, (tuple, list)):
        transparency = ",".join(str(v) for v in transparency)
    elif isinstance(transparency, bytes):
        transparency = ",".join(str(v) for v in transparency)
    data = im.convert("RGBA").tobytes()
    with open(sys.argv[2], "wb") as out:
        out.write(f"{im.width} {im.height} {im.mode} {im.format} {transparency}\n".encode())
        out.write(data)


main()
