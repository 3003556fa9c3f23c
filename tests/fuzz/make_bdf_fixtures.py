#!/usr/bin/env python3
"""Writes the BDF font fixtures of tests/fuzz/corpus/bdf.

One valid two-glyph font and copies of it with one defect each; the fuzz
replay test feeds them to the BDF reader's fuzzing entry and checks what the
reader keeps, and they seed the libFuzzer corpus.  Plain Python 3.
"""

import os
import sys

HEADER = """STARTFONT 2.1
COMMENT fixture
FONT -fixture-medium-r-normal--8-80-75-75-P-0-ISO10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 -1
STARTPROPERTIES 1
FONT_ASCENT 7
ENDPROPERTIES
"""


def glyph(encoding, rows, bbx=None, dwidth=6, end=True):
    w, h, x, y = bbx if bbx else (8, len(rows), 0, 0)
    text = "STARTCHAR g%d\nENCODING %d\nSWIDTH 500 0\nDWIDTH %d 0\nBBX %d %d %d %d\nBITMAP\n" % (
        encoding, encoding, dwidth, w, h, x, y)
    text += "".join(r + "\n" for r in rows)
    if end:
        text += "ENDCHAR\n"
    return text


A = glyph(65, ["18", "24", "42", "7E", "42", "42"])
B = glyph(66, ["7C", "42", "7C", "42", "42", "7C"])


def font(chars, body, tail="ENDFONT\n"):
    return HEADER + ("CHARS %d\n" % chars if chars is not None else "") + body + tail


FIXTURES = {
    "valid_two_glyphs.bdf": font(2, A + B),
    "empty.bdf": "",
    "no_chars_line.bdf": font(None, A + B),
    "chars_larger_than_glyphs.bdf": font(40, A + B),
    "chars_smaller_than_glyphs.bdf": font(1, A + B),
    "chars_negative.bdf": font(-5, A + B),
    "chars_huge.bdf": font(2000000000, A + B),
    "missing_endchar.bdf": font(2, glyph(65, ["18", "24"], end=False) + B),
    "bbx_taller_than_rows.bdf": font(2, glyph(65, ["FF", "81"], bbx=(8, 40, 0, -20)) + B),
    "bbx_huge_offsets.bdf": font(2, glyph(65, ["FF"], bbx=(2000000000, 2000000000, 2147483647, -2147483647)) + B),
    "overlong_line.bdf": font(2, glyph(65, ["F" * 3000, "81"]) + B),
    "overlong_keyword_line.bdf": font(2, "COMMENT " + "x" * 5000 + "\n" + A + B),
    "bitmap_over_1023.bdf": font(2, glyph(65, ["FFFFFFFF"] * 400) + B),
    "glyph_before_chars.bdf": HEADER + A + "CHARS 1\n" + B + "ENDFONT\n",
    "crlf_lines.bdf": font(2, A + B).replace("\n", "\r\n"),
    "lowercase_hex.bdf": font(2, glyph(65, ["ff", "a5"]) + B),
    "no_endfont.bdf": font(2, A + B, tail=""),
    "nul_bytes.bdf": font(2, A.replace("24", "2\0" + "4") + B),
    "second_chars_line.bdf": font(2, A + "CHARS 100000\n" + B),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "bdf")
    os.makedirs(out, exist_ok=True)
    for name, text in FIXTURES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
