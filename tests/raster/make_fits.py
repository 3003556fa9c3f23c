#!/usr/bin/python3
"""Writes FITS test files with numpy and, beside each, a manifest of what a
reader must find in it.

    make_fits.py DIR

DIR/units.fits: a primary HDU of BITPIX 8 and one IMAGE extension for each
other BITPIX (16, 32, 64, -32, -64), then a BINTABLE extension.  The header
cards carry every kind of value.  DIR/units.txt lists, one a line and tab
separated:
    card <hdu> <key> <type code> <value>
    data <hdu> <bitpix> <value> <value> ...   (every data value, in file order)
    kind <hdu> <extension kind>
Values are written as a reader must give them back: integers in decimal,
floating values with repr (exact through strtod), strings as stored.
"""
import sys

import numpy as np

BLOCK = 2880


def card(key, value=None, comment=None, raw=None):
    """One 80-character card.  raw gives the text after column 10 as is."""
    if raw is not None:
        text = key.ljust(8) + raw
    elif value is None:
        text = key.ljust(8)
    else:
        text = key.ljust(8) + "= " + value
    if comment is not None:
        text += " / " + comment
    assert len(text) <= 80, text
    return text.ljust(80).encode("ascii")


def number(v):
    return str(v).rjust(20)


def real(v):
    r = repr(float(v)).upper()
    if "." not in r:
        mantissa, _, exponent = r.partition("E")
        r = mantissa + ".0" + ("E" + exponent if exponent else "")
    return r, r.rjust(20)


def string(s):
    return "'" + s.replace("'", "''").ljust(8) + "'"


def padded(data, fill=b" "):
    return data + fill * ((BLOCK - len(data) % BLOCK) % BLOCK)


DTYPES = {8: ">u1", 16: ">i2", 32: ">i4", 64: ">i8", -32: ">f4", -64: ">f8"}


def value_text(v, bitpix):
    return repr(float(v)) if bitpix < 0 else str(int(v))


def main():
    out = sys.argv[1]
    rng = np.random.default_rng(7)
    manifest = []
    blob = b""

    def unit(hdu, cards, expected, data, bitpix, kind):
        nonlocal blob
        header = b"".join(cards) + card("END")
        blob += padded(header)
        raw = data.astype(DTYPES[bitpix]).tobytes() if data is not None else b""
        blob += padded(raw, b"\0")
        for key, code, value in expected:
            manifest.append("card\t%d\t%s\t%d\t%s" % (hdu, key, code, value))
        if data is not None:
            values = [value_text(v, bitpix) for v in data.astype(DTYPES[bitpix]).ravel()]
            manifest.append("data\t%d\t%d\t%s" % (hdu, bitpix, "\t".join(values)))
        manifest.append("kind\t%d\t%d" % (hdu, kind))

    # Primary HDU: BITPIX 8, 3 x 4 pixels, cards of every value type.
    primary = rng.integers(0, 256, size=(4, 3), dtype=np.uint8)
    pi_text, pi_card = real(3.14159265358979)
    small_text, small_card = real(-1.25e-7)
    big_text, big_card = real(6.02214076e23)
    cards = [
        card("SIMPLE", number("T"), "conforms to FITS"),
        card("BITPIX", number(8), "array data type"),
        card("NAXIS", number(2)),
        card("NAXIS1", number(3), "length of axis 1."),
        card("NAXIS2", number(4)),
        card("OBJECT", string("M31"), "a name padded with blanks"),
        card("OBSERVER", string("O'Hara et al.")),
        card("EMPTY", "''"),
        card("BLANKS", "'   '"),
        card("EXPTIME", pi_card, "seconds."),
        card("TINY", small_card),
        card("HUGE", big_card),
        card("NEGINT", number(-123456789)),
        card("FLAGOFF", number("F")),
        card("CPLXINT", number("(3, -4)")),
        card("CPLXFLT", number("(1.5, 2.25)")),
        card("NOVALUE", "                    ", "only a comment"),
        card("COMMENT", raw="  a card without a value indicator"),
        card("HISTORY", raw="  written by the tests"),
        card("OPENQ", raw="= 'no closing quote"),
    ]
    expected = [
        ("SIMPLE", 4, "1"), ("BITPIX", 0, "8"), ("NAXIS", 0, "2"), ("NAXIS1", 0, "3"), ("NAXIS2", 0, "4"),
        ("OBJECT", 3, "M31     "), ("OBSERVER", 3, "O''Hara et al."), ("EMPTY", 2, ""), ("BLANKS", 3, "   "),
        ("EXPTIME", 1, pi_text), ("TINY", 1, small_text), ("HUGE", 1, big_text), ("NEGINT", 0, "-123456789"),
        ("FLAGOFF", 5, "0"), ("CPLXINT", 6, ""), ("CPLXFLT", 7, ""), ("NOVALUE", 8, ""), ("COMMENT", 9, ""),
        ("OPENQ", 9, ""),
    ]
    unit(1, cards, expected, primary, 8, 0)

    # One IMAGE extension of each further BITPIX.
    shapes = {16: (3, 5), 32: (2, 2, 2), 64: (4,), -32: (3, 3), -64: (5, 2)}
    hdu = 2
    for bitpix, shape in shapes.items():
        if bitpix == 16:
            data = rng.integers(-32768, 32768, size=shape)
        elif bitpix == 32:
            data = rng.integers(-2**31, 2**31, size=shape)
        elif bitpix == 64:
            data = rng.integers(-2**62, 2**62, size=shape) * 2
        else:
            data = rng.standard_normal(size=shape) * 1e3
        axes = list(reversed(shape))  # NAXIS1 runs fastest
        cards = [card("XTENSION", string("IMAGE"), "image extension"), card("BITPIX", number(bitpix)),
                 card("NAXIS", number(len(axes)))]
        cards += [card("NAXIS%d" % (k + 1), number(n)) for k, n in enumerate(axes)]
        cards += [card("PCOUNT", number(0)), card("GCOUNT", number(1)),
                  card("EXTNAME", string("IMG%d" % abs(bitpix)))]
        expected = [("BITPIX", 0, str(bitpix)), ("NAXIS", 0, str(len(axes))),
                    ("EXTNAME", 3, ("IMG%d" % abs(bitpix)).ljust(8))]
        expected += [("NAXIS%d" % (k + 1), 0, str(n)) for k, n in enumerate(axes)]
        unit(hdu, cards, expected, data, bitpix, 1)
        hdu += 1

    # A binary table of three rows of one 16-bit and one 32-bit column.
    rows = np.zeros(3, dtype=[("a", ">i2"), ("b", ">i4")])
    rows["a"] = [1, -2, 300]
    rows["b"] = [70000, -5, 2**31 - 1]
    table = rows.tobytes()
    cards = [card("XTENSION", string("BINTABLE")), card("BITPIX", number(8)), card("NAXIS", number(2)),
             card("NAXIS1", number(6)), card("NAXIS2", number(3)), card("PCOUNT", number(0)),
             card("GCOUNT", number(1)), card("TFIELDS", number(2)), card("TFORM1", string("I")),
             card("TFORM2", string("J"))]
    expected = [("NAXIS1", 0, "6"), ("NAXIS2", 0, "3"), ("TFORM2", 3, "J       ")]
    unit(hdu, cards, expected, np.frombuffer(table, dtype=np.uint8), 8, 3)

    with open(out + "/units.fits", "wb") as f:
        f.write(blob)
    with open(out + "/units.txt", "w") as f:
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
