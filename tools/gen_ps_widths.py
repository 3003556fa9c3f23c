#!/usr/bin/env python3
"""Generates the advance-width tables of the standard PostScript fonts.

Reads the AFM metrics of the URW base-35 fonts (Debian fonts-urw-base35, the
metric-compatible clones of the 35 standard fonts) and writes
src/platform/ps_widths/ps_font_widths.cpp: 25 tables of 102 one-byte widths for
the codes 32..133, packed as 51 16-bit words per table (high byte = even
entry).  Each byte is the AFM width (thousandths of the font size) divided by
7.112, rounded to the nearest integer.

Codes 32..126 take the glyph that the AFM file encodes at that code.  Codes
127..133 are the library's internal codes of A, O, U, a, o, u with dieresis
and sharp s; the text fonts take the widths of those glyphs.  Two fonts have
no such letters:
  - Symbol: in the Greek character set the codes 127..133 are the accented
    capitals Alpha, Epsilon, Eta, Iota, Omicron, Upsilon and Omega with
    tonos, so the widths of the plain capitals are taken.
  - ZapfDingbats: the PDF text writer turns these codes into the Latin-1
    bytes 196, 214, 220, 228, 246, 252 and 223, and the font shows its own
    glyphs at those codes, so the widths of those glyphs are taken.

Usage: gen_ps_widths.py [AFM directory] [output .cpp]
Plain Python 3, no packages.
"""

import os
import sys

AFM_DIR = "/usr/share/fonts/type1/urw-base35"

# Width table number (1..25) -> (standard font name, URW AFM file).
TABLES = [
    (1, "Times-Roman", "NimbusRoman-Regular"),
    (2, "Times-Bold", "NimbusRoman-Bold"),
    (3, "Times-Italic", "NimbusRoman-Italic"),
    (4, "Times-BoldItalic", "NimbusRoman-BoldItalic"),
    (5, "Helvetica", "NimbusSans-Regular"),
    (6, "Helvetica-Bold", "NimbusSans-Bold"),
    (7, "Helvetica-Narrow", "NimbusSansNarrow-Regular"),
    (8, "Helvetica-Narrow-Bold", "NimbusSansNarrow-Bold"),
    (9, "NewCenturySchlbk-Roman", "C059-Roman"),
    (10, "NewCenturySchlbk-Italic", "C059-Italic"),
    (11, "NewCenturySchlbk-Bold", "C059-Bold"),
    (12, "NewCenturySchlbk-BoldItalic", "C059-BdIta"),
    (13, "ZapfChancery-MediumItalic", "Z003-MediumItalic"),
    (14, "ZapfDingbats", "D050000L"),
    (15, "AvantGarde-Book", "URWGothic-Book"),
    (16, "AvantGarde-Demi", "URWGothic-Demi"),
    (17, "Palatino-Roman", "P052-Roman"),
    (18, "Palatino-Italic", "P052-Italic"),
    (19, "Palatino-Bold", "P052-Bold"),
    (20, "Palatino-BoldItalic", "P052-BoldItalic"),
    (21, "Symbol", "StandardSymbolsPS"),
    (22, "Bookman-Light", "URWBookman-Light"),
    (23, "Bookman-LightItalic", "URWBookman-LightItalic"),
    (24, "Bookman-Demi", "URWBookman-Demi"),
    (25, "Bookman-DemiItalic", "URWBookman-DemiItalic"),
]

LATIN_127_133 = ["Adieresis", "Odieresis", "Udieresis", "adieresis", "odieresis", "udieresis",
                 "germandbls"]
SYMBOL_127_133 = ["Alpha", "Epsilon", "Eta", "Iota", "Omicron", "Upsilon", "Omega"]
DINGBATS_127_133 = [196, 214, 220, 228, 246, 252, 223]

# Standard font index 0..34 -> width table (0 = Courier family, no table).
FONT_TABLE = [1, 2, 3, 4, 5, 6, 5, 6, 7, 8, 7, 8, 9, 10, 11, 12, 13, 14, 0, 0, 0, 0, 15, 16, 15, 16,
              22, 23, 24, 25, 17, 18, 19, 20, 21]


def read_afm(path):
    """Returns ({code: width}, {glyph name: width}) of the AFM's char metrics."""
    by_code, by_name = {}, {}
    in_metrics = False
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("StartCharMetrics"):
                in_metrics = True
                continue
            if line.startswith("EndCharMetrics"):
                break
            if not in_metrics or not line:
                continue
            fields = {}
            for item in line.split(";"):
                parts = item.split()
                if len(parts) >= 2:
                    fields[parts[0]] = parts[1]
            code = int(fields.get("C", "-1"))
            width = float(fields.get("WX", "0"))
            name = fields.get("N")
            if code >= 0:
                by_code[code] = width
            if name:
                by_name[name] = width
    return by_code, by_name


def width_byte(w):
    value = int(w / 7.112 + 0.5)
    if not 0 <= value <= 255:
        raise ValueError("width %g does not fit in a byte" % w)
    return value


def table_bytes(number, afm):
    by_code, by_name = afm
    out = []
    for code in range(32, 127):
        # A code the font does not encode advances like a blank.
        out.append(width_byte(by_code.get(code, by_code.get(32, 0.0))))
    if number == 21:
        extra = [by_name[n] for n in SYMBOL_127_133]
    elif number == 14:
        extra = [by_code[c] for c in DINGBATS_127_133]
    else:
        extra = [by_name[n] for n in LATIN_127_133]
    out.extend(width_byte(w) for w in extra)
    assert len(out) == 102
    return out


def main():
    afm_dir = sys.argv[1] if len(sys.argv) > 1 else AFM_DIR
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        here, "..", "src", "platform", "ps_widths", "ps_font_widths.cpp")
    lines = [
        "// Advance widths of the standard PostScript fonts, generated by",
        "// tools/gen_ps_widths.py from the AFM metrics of the URW base-35 fonts.",
        "// Do not edit by hand.",
        '#include "platform/ps_widths/ps_font_widths.h"',
        "",
        "const uint16_t ps_width_tables[25][51] = {",
    ]
    for number, name, urw in TABLES:
        afm = read_afm(os.path.join(afm_dir, urw + ".afm"))
        b = table_bytes(number, afm)
        words = ["0x%04X" % ((b[2 * k] << 8) | b[2 * k + 1]) for k in range(51)]
        lines.append("    // %d %s (%s)" % (number, name, urw))
        lines.append("    {")
        for k in range(0, 51, 9):
            lines.append("        " + ", ".join(words[k:k + 9]) + ",")
        lines.append("    },")
    lines.append("};")
    lines.append("")
    lines.append("const uint8_t ps_font_width_table_of[35] = {")
    lines.append("    " + ", ".join(str(t) for t in FONT_TABLE) + ",")
    lines.append("};")
    with open(target, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
