#!/usr/bin/python3
"""Decodes image files with Pillow into the form the library's readers
deliver, for the reader tests: for each file F given, writes F.pixels into
the output directory: a line "width height alpha" and then the RGB bytes of
every pixel, followed by one opacity byte per pixel when alpha is 1.

16-bit samples become their high byte; 32-bit floating-point samples are
scaled from their minimum (0) to their maximum (255), rounded half up.

    pil_decode.py OUTPUT_DIR FILE...
"""
import os
import sys

import numpy as np
from PIL import Image


def decode(path):
    im = Image.open(path)
    im.load()
    if im.mode == "F":
        a = np.asarray(im).astype(np.float64)
        ok = a[~np.isnan(a)]
        lo, hi = (ok.min(), ok.max()) if ok.size else (0.0, 0.0)
        g = np.zeros(a.shape) if hi == lo else np.trunc((a - lo) * 255 / (hi - lo) + 0.5)
        g = np.clip(np.nan_to_num(g), 0, 255).astype(np.uint8)
        return np.dstack([g, g, g]), None
    if im.mode in ("I;16", "I;16B", "I;16L", "I"):
        g = (np.asarray(im).astype(np.uint32) >> 8).astype(np.uint8)
        return np.dstack([g, g, g]), None
    # GIF transparency is not used by the reader: every pixel is opaque.
    transparent = im.format != "GIF" and ("transparency" in im.info or im.mode in ("LA", "RGBA", "PA"))
    if transparent:
        a = np.asarray(im.convert("RGBA"))
        return a[..., :3], a[..., 3]
    return np.asarray(im.convert("RGB")), None


def main():
    out = sys.argv[1]
    for path in sys.argv[2:]:
        rgb, alpha = decode(path)
        h, w = rgb.shape[:2]
        with open(os.path.join(out, os.path.basename(path) + ".pixels"), "wb") as f:
            f.write(b"%d %d %d\n" % (w, h, 0 if alpha is None else 1))
            f.write(np.ascontiguousarray(rgb, np.uint8).tobytes())
            if alpha is not None:
                f.write(np.ascontiguousarray(alpha, np.uint8).tobytes())


main()
