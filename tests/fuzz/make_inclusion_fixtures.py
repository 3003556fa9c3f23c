#!/usr/bin/env python3
"""Writes the fixtures of tests/fuzz/corpus/metafile, cgm, filetype and fits:
seeds for the fuzz targets of the file-inclusion readers and one malformed
file for each fault their checks mend.  Plain Python 3.

    make_inclusion_fixtures.py [CORPUS_DIR]
"""

import os
import struct
import sys


# ---- Own metafile ---------------------------------------------------------

def metafile(w_cm, h_cm, fields, end="\n"):
    text = "%10.1f%10.1f" % (w_cm, h_cm) + end
    for i in range(0, len(fields), 8):
        text += "".join("%10.7f" % v for v in fields[i:i + 8]) + end
    return text.encode("ascii")


METAFILES = {
    "valid_lines.met": metafile(29.7, 21.0, [0.1, 0.1, 3, 0.9, 0.1, 2, 0.9, 0.6, 0.1, 0.6, 99, 99, 87, 0.1, 0.1, 9]),
    "valid_crlf.met": metafile(10, 10, [0.5, 0.5, 3, 0.7, 0.2, 2, 40, 0.1, 0.9, 9], "\r\n"),
    "no_end_code.met": metafile(10, 10, [0.5, 0.5, 3, 0.7, 0.2, 2]),
    # Headers that give no page to scale from: nothing may be drawn.
    "zero_width.met": metafile(0, 10, [0.5, 0.5, 3, 0.7, 0.2, 2, 9]),
    "garbage_header.met": b"hello world, not a metafile\n 0.5000000 0.5000000 3.0000000 9.0000000\n",
    "huge_header.met": b"9999999999999999999999999\n 0.5000000 0.5000000 3.0000000 9.0000000\n",
    "colour_escapes.met": metafile(10, 10, [99] * 40 + [98, 0.2, 0.2, 3, 4, 9]),
    "pen_before_point.met": metafile(10, 10, [0.3, 0.3, 0.4, 0.4, 2, 9]),
}


# ---- Binary CGM -------------------------------------------------------------

def head(cls, ident, length):
    return struct.pack(">H", (cls << 12) | (ident << 5) | length)


def element(cls, ident, params):
    if len(params) < 31:
        e = head(cls, ident, len(params))
    else:
        e = head(cls, ident, 31) + struct.pack(">H", len(params))
    e += params
    return e + (b"\0" if len(params) % 2 else b"")


def points(*c):
    return struct.pack(">%dh" % len(c), *c)


BEGIN = element(0, 1, b"\x04test")
END = element(0, 2, b"")
DIRECT = element(2, 2, struct.pack(">h", 1))
BODY = element(0, 3, b"\x01p") + element(0, 4, b"")

CGMS = {
    "valid_indexed.cgm": BEGIN + BODY + element(5, 4, b"\x03") + element(4, 1, points(-32767, -32767, 32767, 32767))
                         + element(0, 5, b"") + END,
    "valid_direct.cgm": BEGIN + DIRECT + BODY + element(5, 4, b"\xff\x00\x00\x00")
                        + element(4, 1, points(0, 0, 2000, 1000, 4000, 0)) + element(5, 4, b"\x00\x00\x00\x00")
                        + element(4, 1, points(100, 100, 200, 900)) + END,
    "valid_partitioned.cgm": BEGIN + head(4, 1, 31) + struct.pack(">H", 0x8000 | 6) + points(0, 0, 1000)
                             + struct.pack(">H", 6) + points(1000, 2000, 0) + END,
    "valid_long_skipped.cgm": BEGIN + element(1, 2, b"\x28" + b"d" * 40) + element(4, 4, points(1, 1) + b"\x00\x01\x03abc")
                              + element(4, 1, points(10, 10, 30000, 20000)) + END,
    # The file ends inside an element or before END METAFILE: warning 194.
    "truncated_polyline.cgm": (BEGIN + element(4, 1, points(0, 0, 1000, 1000, 2000, 0)))[:-3],
    "no_end_metafile.cgm": BEGIN + element(4, 1, points(0, 0, 1000, 1000)),
    "long_form_without_length.cgm": BEGIN + head(4, 1, 31),
    "odd_final_byte.cgm": BEGIN + element(4, 1, points(0, 0, 100, 100)) + b"\x00",
    # No drawn point beyond the origin: no extent to scale by.
    "no_positive_coordinates.cgm": BEGIN + element(4, 1, points(-32767, -32767, -32768, -32768)) + END,
    # A LINE COLOUR of no parameter bytes before a polyline.
    "zero_length_line_colour.cgm": BEGIN + DIRECT + head(5, 4, 0) + element(4, 1, points(0, 0, 3000, 3000)) + END,
    "huge_partition_length.cgm": BEGIN + head(4, 1, 31) + struct.pack(">H", 0xFFFF) + points(0, 0, 10, 10),
}


# ---- File kinds ----------------------------------------------------------------

def tiff_le(entries, offset=8, count=None):
    ifd = struct.pack("<H", len(entries) if count is None else count)
    for tag, typ, value in entries:
        ifd += struct.pack("<HHI", tag, typ, 1) + (struct.pack("<HH", value, 0) if typ == 3 else struct.pack("<I", value))
    return b"II*\0" + struct.pack("<I", offset) + ifd


FILETYPES = {
    "bmp.bin": b"BM" + struct.pack("<IIIIii", 70, 0, 54, 40, 5, -3),
    "gif.bin": b"GIF89a" + struct.pack("<HH", 320, 200) + b"\0\0\0",
    "png.bin": b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">II", 7, 9),
    "tiff_be.bin": b"MM\0*" + struct.pack(">IHHHII", 8, 1, 256, 4, 1, 640),
    "tiff5.bin": tiff_le([(256, 3, 8), (257, 3, 6), (259, 3, 1), (262, 3, 1), (277, 3, 5)]),
    "bitmap.bin": b"!Bitmap KELVOR VIRT   640   480".ljust(80),
    "cgm.bin": BEGIN + END,
    "wmf.bin": b"\x01\x00\x09\x00\x00\x03\x00\x00",
    "placeable.bin": b"\xd7\xcd\xc6\x9a",
    "hpgl.bin": b" SP1;PU0,0;\n",
    "ps.bin": b"%!PS-Adobe-3.0\n",
    "pdf.bin": b"%PDF-1.4\n",
    "text.bin": b"hello\n",
    # TIFF directories that cannot be read whole: the size stays 0.
    "tiff_offset_past_end.bin": tiff_le([(256, 3, 8), (257, 3, 6)], offset=1000000),
    "tiff_entries_cut.bin": tiff_le([(256, 3, 8), (257, 3, 6)], count=60000),
    "tiff_offset_negative.bin": tiff_le([(256, 3, 8)], offset=0xFFFFFFF0),
}


# ---- FITS ------------------------------------------------------------------------

def card(text):
    return text.ljust(80).encode("ascii")


def header(cards):
    h = b"".join(card(c) for c in cards) + card("END")
    return h + b" " * ((2880 - len(h) % 2880) % 2880)


def data(n):
    return b"\x01" * (((n + 2879) // 2880) * 2880)


def value(key, v):
    return "%-8s= %20s" % (key, v)


PRIMARY = [value("SIMPLE", "T"), value("BITPIX", 16), value("NAXIS", 2), value("NAXIS1", 10), value("NAXIS2", 4),
           "OBJECT  = 'M31     '", value("BSCALE", "1.5")]
FITS = {
    "valid_two_units.fits": header(PRIMARY) + data(80) + header(
        ["XTENSION= 'BINTABLE'", value("BITPIX", 8), value("NAXIS", 2), value("NAXIS1", 6), value("NAXIS2", 3)])
    + data(18),
    "naxis_1000.fits": header([value("BITPIX", 8), value("NAXIS", 1000)]),
    "duplicate_naxis.fits": header([value("BITPIX", 8), value("NAXIS", 1), value("NAXIS", 999), value("NAXIS1", 4),
                                    value("NAXIS999", 4)]) + data(4),
    "negative_axis.fits": header([value("BITPIX", 8), value("NAXIS", 1), value("NAXIS1", -2880)]),
    "bad_bitpix.fits": header([value("BITPIX", 12), value("NAXIS", 1), value("NAXIS1", 4)]) + data(4),
    "huge_axes.fits": header([value("BITPIX", -64), value("NAXIS", 3)] +
                             [value("NAXIS%d" % k, 2 ** 62) for k in (1, 2, 3)]) + header(["XTENSION= 'IMAGE   '"]),
    # 32-bit products of these axes are negative: a walk that took them
    # would step back to the first header for ever.
    "backward_walk.fits": header([value("BITPIX", 32), value("NAXIS", 2), value("NAXIS1", 65536),
                                  value("NAXIS2", 8192)]) + header(["XTENSION= 'IMAGE   '"]),
    "no_end_card.fits": b"".join(card(c) for c in PRIMARY),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    for folder, files in (("metafile", METAFILES), ("cgm", CGMS), ("filetype", FILETYPES), ("fits", FITS)):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        for name, content in files.items():
            with open(os.path.join(root, folder, name), "wb") as f:
                f.write(content)


if __name__ == "__main__":
    main()
