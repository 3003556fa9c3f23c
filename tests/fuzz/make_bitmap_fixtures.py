#!/usr/bin/env python3
"""Writes the fixtures of tests/fuzz/corpus/bitmap for the reader of the
library's own bitmap file ("!Bitmap" file).

The first byte of each fixture chooses the raster the fuzzing entry reads
into: bit 0 true colour, bits 1..3 the width less one, bits 4..6 the height
less one, bit 3 also sets the transparent colour 5.  The rest is the file.
Plain Python 3.
"""

import os
import sys


def raster(w, h, rgba):
    return bytes([(1 if rgba else 0) | ((w - 1) << 1) | ((h - 1) << 4)])


def header(kind, fields):
    text = "!Bitmap KELVOR " + kind + " ".join("%5d" % v for v in fields)
    return text.ljust(80).encode("latin-1")


def virt_rgb(w, h):
    return header("VIRT ", [w, h, 24, 3 * w, 24, 32, 0, 5, 0]) + bytes(range(3 * w * h))


def virt_index(w, h, layout=1, offset=0, row=None):
    row = row or w
    return header("WIN  ", [w, h, 8, row, 8, 32, 0, layout, offset]) + bytes((7 * i) % 256 for i in range(row * h))


def win32(w, h, layout):
    return header("WIN  ", [w, h, 32, 4 * w, 32, 32, 0, layout, 0]) + bytes((3 * i) % 256 for i in range(4 * w * h))


FIXTURES = {
    "rgb_into_rgb.bin": raster(4, 2, True) + virt_rgb(4, 2),
    "rgb_into_index.bin": raster(4, 2, False) + virt_rgb(4, 2),
    "index_block.bin": raster(4, 2, False) + virt_index(4, 2),
    "index_offset_layout.bin": raster(4, 2, False) + virt_index(4, 2, layout=0, offset=3),
    "index_into_rgb.bin": raster(4, 2, True) + virt_index(4, 2),
    "index_padded_rows.bin": raster(4, 2, False) + virt_index(3, 2, row=7),
    "wider_and_taller.bin": raster(2, 2, True) + virt_rgb(6, 5),
    "narrower_and_shorter.bin": raster(8, 8, True) + virt_rgb(3, 2),
    "bgr32_layout4.bin": raster(3, 2, True) + win32(3, 2, 4),
    "rgb32_layout6.bin": raster(3, 2, False) + win32(3, 2, 6),
    "bits32_layout0.bin": raster(3, 2, True) + win32(3, 2, 0),
    "transparent_five.bin": bytes([0x08 | 0x06 | 0x10]) + virt_index(4, 2),
    "empty.bin": b"",
    "raster_byte_only.bin": raster(4, 2, True),
    "short_header.bin": raster(4, 2, True) + virt_rgb(4, 2)[:50],
    "not_bitmap.bin": raster(4, 2, True) + b"!Bitmap KELVIN " + b" " * 100,
    "bits16.bin": raster(4, 2, True) + header("VIRT ", [4, 2, 16, 8, 16, 32, 0, 5, 0]) + bytes(16),
    "row_shorter_than_pixels.bin": raster(4, 2, True) + header("VIRT ", [4, 2, 24, 5, 24, 32, 0, 5, 0]) + bytes(24),
    "width_zero.bin": raster(4, 2, True) + header("VIRT ", [0, 2, 24, 12, 24, 32, 0, 5, 0]) + bytes(24),
    "height_negative.bin": raster(4, 2, True) + header("VIRT ", [4, -2, 24, 12, 24, 32, 0, 5, 0]) + bytes(24),
    "fields_too_wide.bin": raster(4, 2, True) + ("!Bitmap KELVOR VIRT 999999999999 2 24 12 24 32 0 5 0".ljust(80)).encode() + bytes(24),
    "row_bytes_huge.bin": raster(4, 2, True) + header("WIN  ", [4, 2, 32, 99999, 32, 32, 0, 4, 0]) + bytes(64),
    "layout_out_of_range.bin": raster(4, 2, True) + header("WIN  ", [4, 2, 32, 16, 32, 32, 0, 8, 0]) + bytes(32),
    "offset_out_of_range.bin": raster(4, 2, False) + header("WIN  ", [4, 2, 8, 4, 8, 32, 0, 0, 300]) + bytes(8),
    "truncated_rows.bin": raster(4, 2, True) + virt_rgb(4, 2)[:80 + 14],
    "truncated_block.bin": raster(4, 2, False) + virt_index(4, 2)[:83],
    "missing_numbers.bin": raster(4, 2, True) + ("!Bitmap KELVOR VIRT     4".ljust(80)).encode() + bytes(24),
    "nul_in_header.bin": raster(4, 2, True) + virt_rgb(4, 2)[:30] + b"\0" + virt_rgb(4, 2)[31:],
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "bitmap")
    os.makedirs(out, exist_ok=True)
    for name, data in FIXTURES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
