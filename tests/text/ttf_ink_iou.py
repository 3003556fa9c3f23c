#!/usr/bin/python3
"""Compares characters drawn by the library from a TrueType font with the
same characters rendered from the same file by Pillow.

Usage: ttf_ink_iou.py page.pgm font.ttf CHARS X0 STEP

page.pgm holds the library's rendering; character i of CHARS was drawn in
the strip of columns X0 + i * STEP .. X0 + (i + 1) * STEP.  Each glyph's ink
(grey below 128) is cut to its bounding box; Pillow renders the character at
the size where its "A" is as high as the library's "A" (the first of CHARS
must be "A"), and the two masks, aligned at their top left corners, are
compared.  Prints one line "<char> <intersection over union>" per character.
"""

import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont


def crop(mask):
    rows = np.where(mask.any(axis=1))[0]
    cols = np.where(mask.any(axis=0))[0]
    if len(rows) == 0:
        return mask[:0, :0]
    return mask[rows[0]:rows[-1] + 1, cols[0]:cols[-1] + 1]


def pillow_mask(font_path, size, ch):
    font = ImageFont.truetype(font_path, size)
    box = font.getbbox(ch)
    w, h = box[2] - box[0] + 8, box[3] - box[1] + 8
    img = Image.new("L", (w, h), 255)
    ImageDraw.Draw(img).text((4 - box[0], 4 - box[1]), ch, font=font, fill=0)
    return crop(np.asarray(img) < 128)


def iou(a, b):
    h, w = max(a.shape[0], b.shape[0]), max(a.shape[1], b.shape[1])
    pa = np.zeros((h, w), bool)
    pb = np.zeros((h, w), bool)
    pa[:a.shape[0], :a.shape[1]] = a
    pb[:b.shape[0], :b.shape[1]] = b
    union = np.logical_or(pa, pb).sum()
    return np.logical_and(pa, pb).sum() / union if union else 0.0


def main():
    page, font_path, chars, x0, step = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    ink = np.asarray(Image.open(page).convert("L")) < 128
    ours = [crop(ink[:, x0 + i * step:x0 + (i + 1) * step]) for i in range(len(chars))]
    height_a = ours[0].shape[0]
    # The Pillow size at which "A" is as high as ours.
    probe = 400
    size = max(1, round(probe * height_a / pillow_mask(font_path, probe, "A").shape[0]))
    for ch, mask in zip(chars, ours):
        print(ch, "%.4f" % iou(mask, pillow_mask(font_path, size, ch)))


if __name__ == "__main__":
    main()
