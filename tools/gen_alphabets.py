#!/usr/bin/python3
"""Generates the glyph tables of the built-in vector alphabets.

Writes src/text/alphabets/*.cpp.  Sources:
  - the Hershey vector fonts of Debian's hershey-fonts-data (.jhf files) for the
    20 x 21 stroke sets (Roman simplex, duplex, triplex and complex, complex
    italic, Greek, script, Cyrillic, gothic, mathematical symbols);
  - accent strokes, compositions and a few symbols drawn here;
  - the 6 x 7 KELVOR alphabet designed in kelalf_design.py;
  - the outlines of the DejaVu fonts (Bitstream Vera license) flattened onto
    the 200 x 200 grid of the outline alphabets (ttf_outlines.py).

Usage: /usr/bin/python3 tools/gen_alphabets.py [output directory]
The generated files are committed; the build does not run this script.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kelalf_design  # noqa: E402
from ttf_outlines import TrueTypeFont, flatten_contour, simplify  # noqa: E402

HERSHEY_DIR = "/usr/share/hershey-fonts"
TTF_DIR = "/usr/share/fonts/truetype/dejavu"

# ---------------------------------------------------------------------------
# Hershey data


def read_jhf(name):
    """Returns the 96 glyphs (codes 32..127) of a .jhf file as stroke lists in
    the library's grid: x from the left edge of the ink, y up from the
    baseline (Hershey y = 9)."""
    path = os.path.join(HERSHEY_DIR, name + ".jhf")
    recs = []
    cur = None
    for line in open(path, encoding="latin-1").read().split("\n"):
        line = line.rstrip("\r")
        if not line:
            continue
        if cur is not None and len(cur) < 8 + 2 * int(cur[5:8]):
            cur += line
        else:
            if cur is not None:
                recs.append(cur)
            cur = line
    if cur:
        recs.append(cur)
    glyphs = {}
    for k, r in enumerate(recs):
        n = int(r[5:8])
        body = r[8:8 + 2 * n]
        strokes = []
        s = []
        for i in range(1, n):
            a = body[2 * i:2 * i + 2]
            if a == " R":
                if s:
                    strokes.append(s)
                s = []
            else:
                s.append((ord(a[0]) - 82, 9 - (ord(a[1]) - 82)))
        if s:
            strokes.append(s)
        strokes = merge_adjacent(strokes)
        if strokes:
            xmin = min(p[0] for st in strokes for p in st)
            strokes = [[(x - xmin, y) for x, y in st] for st in strokes]
        glyphs[32 + k] = strokes
    return glyphs


def merge_adjacent(strokes):
    """Joins consecutive strokes that share a point (the pen need not lift)."""
    out = []
    for s in strokes:
        s = list(s)
        if out and out[-1][-1] == s[0]:
            out[-1] = out[-1] + s[1:]
        elif out and out[-1][0] == s[0]:
            out[-1] = out[-1][::-1] + s[1:]
        else:
            out.append(s)
    return [st for st in out if len(st) >= 2]


# ---------------------------------------------------------------------------
# Geometry helpers (grid units, y up)


def bbox(strokes):
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    if not xs:
        return (0, 0, 0, 0)
    return (min(xs), max(xs), min(ys), max(ys))


def move(strokes, dx, dy):
    return [[(x + dx, y + dy) for x, y in s] for s in strokes]


def rnd(v):
    return int(math.floor(v + 0.5))


def circle(cx, cy, r, n=16):
    pts = [(rnd(cx + r * math.cos(2 * math.pi * k / n)), rnd(cy + r * math.sin(2 * math.pi * k / n)))
           for k in range(n)]
    pts.append(pts[0])
    return dedup(pts)


def arc(cx, cy, r, a0, a1, n=8):
    return dedup([(rnd(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n))),
                   rnd(cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n)))) for k in range(n + 1)])


def dedup(pts):
    out = []
    for p in pts:
        if not out or out[-1] != p:
            out.append(p)
    return out


def mirror_x(strokes):
    x0, x1, _, _ = bbox(strokes)
    return [[(x0 + x1 - x, y) for x, y in s] for s in strokes]


def mirror_y(strokes, axis):
    return [[(x, rnd(2 * axis - y)) for x, y in s] for s in strokes]


def rotate180(strokes):
    x0, x1, y0, y1 = bbox(strokes)
    return [[(x0 + x1 - x, y0 + y1 - y) for x, y in s] for s in strokes]


def normalise_left(strokes):
    if not strokes:
        return strokes
    return move(strokes, -bbox(strokes)[0], 0)


def slash_over(strokes):
    """A negation slash through the middle of a symbol."""
    x0, x1, y0, y1 = bbox(strokes)
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    h = max(y1 - y0, 12) / 2.0 + 3
    return [[(rnd(cx - h * 0.45), rnd(cy - h)), (rnd(cx + h * 0.45), rnd(cy + h))]]


# ---------------------------------------------------------------------------
# Records: a record is a list of placed strokes (points, ox, oy) where the
# points are stored in the coordinate table and (ox, oy) is the offset in
# offset units (half grid units for stroke sets, two for outline sets).


class Record:
    def __init__(self, parts=None):
        self.parts = parts or []

    def add(self, strokes, ox=0, oy=0):
        for s in strokes:
            self.parts.append((tuple((rnd(x), rnd(y)) for x, y in s), rnd(ox), rnd(oy)))
        return self

    def extend(self, other, ox=0, oy=0):
        for pts, a, b in other.parts:
            self.parts.append((pts, a + rnd(ox), b + rnd(oy)))
        return self

    def strokes(self, factor):
        return [[(x + ox * factor, y + oy * factor) for x, y in pts] for pts, ox, oy in self.parts]


def rec(strokes):
    return Record().add(strokes)


# ---------------------------------------------------------------------------
# Accents for the 20 x 21 stroke sets, stored once per set and placed by
# offsets.  Each is drawn around x = 0 with its foot at y = 0.

ACCENTS = {
    "acute": [[(-1, 0), (2, 4)]],
    "grave": [[(1, 0), (-2, 4)]],
    "circ": [[(-3, 0), (0, 3), (3, 0)]],
    "caron": [[(-3, 3), (0, 0), (3, 3)]],
    "tilde": [[(-4, 0), (-3, 2), (-1, 2), (1, 1), (3, 1), (4, 3)]],
    "diaer": [[(-3, 0), (-3, 1), (-2, 1), (-2, 0), (-3, 0)], [(2, 0), (2, 1), (3, 1), (3, 0), (2, 0)]],
    "dot": [[(0, 0), (0, 1), (1, 1), (1, 0), (0, 0)]],
    "ring": [[(0, 0), (-1, 0), (-2, 1), (-2, 2), (-1, 3), (1, 3), (2, 2), (2, 1), (1, 0), (0, 0)]],
    "breve": [[(-3, 3), (-2, 1), (0, 0), (2, 1), (3, 3)]],
    "dacute": [[(-3, 0), (-1, 4)], [(1, 0), (3, 4)]],
    "cedilla": [[(0, 0), (0, -2), (2, -3), (2, -4), (1, -5), (-1, -5)]],
    "ogonek": [[(0, 0), (-2, -2), (-2, -4), (-1, -5), (1, -5)]],
    "tonos": [[(0, 0), (2, 4)]],
}
ACCENTS["diaertonos"] = ACCENTS["diaer"] + [[(0, 0), (1, 4)]]


class StrokeSet:
    """Builds the records of one 20 x 21 stroke set from Hershey glyphs."""

    def __init__(self, glyphs, xheight=14, cap=21):
        self.g = glyphs
        self.xheight = xheight
        self.cap = cap

    def base(self, code):
        return rec(self.g[code])

    def accented(self, base, accent, upper, anchor=None, record=None):
        r = Record(list(record.parts)) if record is not None else self.base(base)
        strokes = r.strokes(0.5)
        x0, x1, y0, y1 = bbox(strokes)
        cx = (x0 + x1) / 2.0 if anchor is None else anchor
        if accent in ("cedilla",):
            return r.add(ACCENTS[accent], rnd(cx * 2), 0)
        if accent == "ogonek":
            return r.add(ACCENTS[accent], rnd((x1 - 2) * 2), 0)
        top = max(y1, self.xheight) if not upper else max(y1, self.cap)
        gap = 1 if upper else 2
        return r.add(ACCENTS[accent], rnd(cx * 2), (top + gap) * 2)

    def dotless(self, code):
        """i or j without its dot: the strokes that lie wholly above the x-height
        are dropped."""
        return rec([s for s in self.g[code] if min(p[1] for p in s) <= self.xheight])

    def stem_x(self, code):
        best, bx = -1, 0
        for s in self.g[code]:
            for (xa, ya), (xb, yb) in zip(s, s[1:]):
                if xa == xb and abs(yb - ya) > best:
                    best, bx = abs(yb - ya), xa
        return bx


def german_records(ss, beta):
    """Records of the codes 127..133 (A O U a o u with diaeresis, sharp s)."""
    out = [ss.accented(65, "diaer", True), ss.accented(79, "diaer", True), ss.accented(85, "diaer", True),
           ss.accented(97, "diaer", False), ss.accented(111, "diaer", False),
           ss.accented(117, "diaer", False), rec(beta)]
    return out


def roman_101(ss, beta):
    records = [ss.base(c) for c in range(33, 127)]
    return records + german_records(ss, beta)


def latin_extended(ss, beta, greek_delta):
    """Records of the internal codes 127..264 for the complete Roman set."""
    A, E, I, O, U = 65, 69, 73, 79, 85
    a, e, i, o, u = 97, 101, 105, 111, 117
    r = {}
    r[127] = ss.accented(A, "diaer", True)
    r[128] = ss.accented(O, "diaer", True)
    r[129] = ss.accented(U, "diaer", True)
    r[130] = ss.accented(a, "diaer", False)
    r[131] = ss.accented(o, "diaer", False)
    r[132] = ss.accented(u, "diaer", False)
    r[133] = rec(beta)
    r[134] = ss.accented(A, "ring", True)
    r[135] = ss.base(O).add(slash_over(ss.g[O]))
    ax1 = bbox(ss.g[A])[1]
    r[136] = ss.base(A).extend(ss.base(E), rnd(ax1 * 0.6 * 2), 0)
    r[137] = ss.accented(a, "ring", False)
    ob = bbox(ss.g[o])
    r[138] = ss.base(o).add([[(ob[0] - 1, ob[2] - 1), (ob[1] + 1, ob[3] + 1)]])
    ax1 = bbox(ss.g[a])[1]
    r[139] = ss.base(a).extend(ss.base(e), rnd(ax1 * 0.7 * 2), 0)
    r[140] = ss.accented(78, "tilde", True)
    r[141] = ss.accented(110, "tilde", False)
    r[142] = ss.accented(67, "cedilla", True)
    r[143] = ss.accented(99, "cedilla", False)
    r[144] = ss.accented(E, "diaer", True)
    r[145] = ss.accented(I, "diaer", True)
    r[146] = ss.accented(e, "diaer", False)
    dotless_i = ss.dotless(i)
    r[147] = ss.accented(i, "diaer", False, record=dotless_i)
    for k, (letter, upper) in enumerate([(A, 1), (E, 1), (I, 1), (O, 1), (U, 1),
                                          (a, 0), (e, 0), (i, 0), (o, 0), (u, 0)]):
        for first, accent in ((148, "acute"), (158, "grave"), (168, "circ")):
            if letter == i:
                r[first + k] = ss.accented(i, accent, False, record=dotless_i)
            else:
                r[first + k] = ss.accented(letter, accent, bool(upper))
    r[178] = ss.accented(A, "tilde", True)
    r[179] = ss.accented(a, "tilde", False)
    r[180] = ss.accented(O, "tilde", True)
    r[181] = ss.accented(o, "tilde", False)
    r[182] = ss.accented(89, "acute", True)
    r[183] = ss.accented(121, "acute", False)
    r[184] = ss.accented(121, "diaer", False)
    r[185] = rec(move(rotate180(ss.g[33]), 0, -5))
    r[186] = rec(move(rotate180(ss.g[63]), 0, -5))
    sx = ss.stem_x(68)
    r[187] = ss.base(68).add([[(sx - 3, 10), (sx + 4, 10)]])
    db = bbox(greek_delta)
    r[188] = rec(greek_delta).add([[(rnd((db[0] + db[1]) / 2.0) - 2, 17), (rnd((db[0] + db[1]) / 2.0) + 4, 20)]])
    thorn = Record()
    for pts in ss.g[80]:
        if max(p[0] for p in pts) == min(p[0] for p in pts) or len(pts) <= 2:
            thorn.add([pts])
        else:
            thorn.add([pts], 0, -10)
    r[189] = thorn
    r[190] = ss.base(98).add([s for s in ss.g[112] if min(p[1] for p in s) < -2])
    r[191] = ss.accented(A, "ogonek", True)
    sx = ss.stem_x(76)
    r[192] = ss.base(76).add([[(sx - 3, 7), (sx + 4, 13)]])
    apostrophe = ss.g[39]
    ap_h = bbox(apostrophe)[3] - bbox(apostrophe)[2]

    def with_apostrophe(code, upper):
        x0, x1, y0, y1 = bbox(ss.g[code])
        xa = x1 + 1 if code not in (116,) else x1 - 1
        ya = (21 if upper else max(y1, 14)) - ap_h
        if code in (100, 108, 116):
            ya = max(y1, 14) - ap_h
        return ss.base(code).add(apostrophe, (xa - 0) * 2, (ya - bbox(apostrophe)[2]) * 2)

    r[193] = with_apostrophe(76, True)
    r[194] = ss.accented(83, "acute", True)
    r[195] = ss.accented(83, "caron", True)
    r[196] = ss.accented(83, "cedilla", True)
    r[197] = ss.accented(84, "caron", True)
    r[198] = ss.accented(90, "acute", True)
    r[199] = ss.accented(90, "caron", True)
    r[200] = ss.accented(90, "dot", True)
    r[201] = ss.accented(a, "ogonek", False)
    sx = ss.stem_x(108)
    r[202] = ss.base(108).add([[(sx - 3, 8), (sx + 3, 14)]])
    r[203] = with_apostrophe(108, False)
    r[204] = ss.accented(115, "acute", False)
    r[205] = ss.accented(115, "caron", False)
    r[206] = ss.accented(115, "cedilla", False)
    r[207] = with_apostrophe(116, False)
    r[208] = ss.accented(122, "acute", False)
    r[209] = ss.accented(122, "caron", False)
    r[210] = ss.accented(122, "dot", False)
    r[211] = ss.accented(82, "acute", True)
    r[212] = ss.accented(A, "breve", True)
    r[213] = ss.accented(76, "acute", True, anchor=ss.stem_x(76) + 1)
    r[214] = ss.accented(67, "acute", True)
    r[215] = ss.accented(67, "caron", True)
    r[216] = ss.accented(E, "ogonek", True)
    r[217] = ss.accented(E, "caron", True)
    r[218] = ss.accented(68, "caron", True)
    r[219] = ss.accented(78, "acute", True)
    r[220] = ss.accented(78, "caron", True)
    r[221] = ss.accented(O, "dacute", True)
    r[222] = ss.accented(82, "caron", True)
    r[223] = ss.accented(U, "ring", True)
    r[224] = ss.accented(U, "dacute", True)
    r[225] = ss.accented(84, "cedilla", True)
    r[226] = ss.accented(114, "acute", False)
    r[227] = ss.accented(a, "breve", False)
    ly = bbox(ss.g[108])[3]
    r[228] = ss.base(108).add(ACCENTS["acute"], rnd((ss.stem_x(108) + 1) * 2), (ly + 2) * 2)
    r[229] = ss.accented(99, "acute", False)
    r[230] = ss.accented(99, "caron", False)
    r[231] = ss.accented(e, "ogonek", False)
    r[232] = ss.accented(e, "caron", False)
    r[233] = with_apostrophe(100, False)
    r[234] = ss.accented(110, "acute", False)
    r[235] = ss.accented(110, "caron", False)
    r[236] = ss.accented(o, "dacute", False)
    r[237] = ss.accented(114, "caron", False)
    r[238] = ss.accented(u, "ring", False)
    r[239] = ss.accented(u, "dacute", False)
    r[240] = ss.accented(116, "cedilla", False)
    r[241] = ss.accented(71, "breve", True)
    r[242] = ss.accented(I, "dot", True)
    r[243] = ss.accented(103, "breve", False)
    r[244] = dotless_i
    r[245] = ss.accented(71, "dot", True)
    r[246] = ss.accented(103, "dot", False)
    r[247] = ss.accented(72, "circ", True)
    hy = bbox(ss.g[104])[3]
    r[248] = ss.base(104).add(ACCENTS["circ"], rnd((ss.stem_x(104) + 1) * 2), (hy + 2) * 2)
    hx0, hx1, _, _ = bbox(ss.g[72])
    r[249] = ss.base(72).add([[(hx0, 16), (hx1, 16)]])
    sx = ss.stem_x(104)
    r[250] = ss.base(104).add([[(sx - 3, 17), (sx + 4, 17)]])
    r[251] = ss.accented(74, "circ", True)
    r[252] = ss.accented(106, "circ", False, record=ss.dotless(106))
    r[253] = ss.accented(U, "breve", True)
    r[254] = ss.accented(u, "breve", False)
    r[255] = ss.accented(67, "circ", True)
    r[256] = ss.accented(99, "circ", False)
    r[257] = ss.accented(67, "dot", True)
    r[258] = ss.accented(99, "dot", False)
    r[259] = ss.accented(71, "circ", True)
    r[260] = ss.accented(103, "circ", False)
    r[261] = ss.accented(83, "circ", True)
    r[262] = ss.accented(115, "circ", False)
    cur = circle(8, 10, 5, 12)
    r[263] = rec([cur, [(2, 4), (4, 6)], [(14, 4), (12, 6)], [(2, 16), (4, 14)], [(14, 16), (12, 14)]])
    r[264] = rec([circle(10, 10, 10, 24), arc(10, 10, 5, 45, 315, 8)])
    return [r[c] for c in range(127, 265)]


# ---------------------------------------------------------------------------
# Greek, script, Cyrillic, mathematical and italic sets

# Greek letters in the Hershey Greek files (alphabetical at A..X, a..x).
HERSHEY_GREEK = "ABGDEZHQIKLMNXOPRSTUFCYW"
# Our set: letter at code position (Latin letter of the position).
#   position: A B C D E F G H I J K L M N O P Q R S T U V W X Y Z
#   letter:   A B G D E F C H I - K L M N O P Q R S T Y - W X U Z
# using the transliteration letters of HERSHEY_GREEK (G gamma, C chi, Q theta,
# Y psi, U upsilon, F phi, X xi, W omega).
OUR_GREEK = {"A": "A", "B": "B", "C": "G", "D": "D", "E": "E", "F": "F", "G": "C", "H": "H",
             "I": "I", "K": "K", "L": "L", "M": "M", "N": "N", "O": "O", "P": "P", "Q": "Q",
             "R": "R", "S": "S", "T": "T", "U": "Y", "W": "W", "X": "X", "Y": "U", "Z": "Z"}


def greek_glyph(g, translit, lower):
    pos = HERSHEY_GREEK.index(translit)
    return g[(97 if lower else 65) + pos]


def greek_letters(g, variants):
    """Records 1..52 of a Greek set from a Hershey Greek font; variants gives the
    glyphs of the four positions without a Greek letter (J, V, j, v)."""
    out = []
    for lower in (False, True):
        for k in range(26):
            pos = chr(65 + k)
            if pos in OUR_GREEK:
                out.append(rec(greek_glyph(g, OUR_GREEK[pos], lower)))
            else:
                out.append(variants[(pos.lower() if lower else pos)])
    return out


def greek_variants(g):
    theta = greek_glyph(g, "Q", True)  # the Hershey theta is open (vartheta)
    sigma = greek_glyph(g, "S", True)
    x0, x1, y0, y1 = bbox(sigma)
    # Final sigma: a c-shaped bowl with a tail below the baseline.
    final_sigma = [[(x1 - 1, y1 - 1), (x1 - 3, y1), (x0 + 3, y1), (x0 + 1, y1 - 2), (x0, y1 - 5),
                    (x0, 4), (x0 + 1, 2), (x0 + 3, 1), (x0 + 7, 0), (x0 + 8, -1), (x0 + 8, -3),
                    (x0 + 6, -5)]]
    omicron = greek_glyph(g, "O", True)
    ox0, ox1, oy0, oy1 = bbox(omicron)
    mid = (ox0 + ox1) // 2
    straight_phi = omicron + [[(mid, oy1 + 7), (mid, oy0 - 7)]]
    omega = greek_glyph(g, "W", True)
    wx0, wx1, wy0, wy1 = bbox(omega)
    varpi = omega + [[(wx0 - 1, wy1), (wx1 + 1, wy1)]]
    return {"J": rec(theta), "V": rec(final_sigma), "j": rec(normalise_left(straight_phi)),
            "v": rec(normalise_left(varpi))}


def greek_extended(g, ss):
    """Records 53..73: the accented Greek letters of the codes 127..146 and the
    final sigma (147)."""
    def L(t, lower):
        return greek_glyph(g, t, lower)

    def tonos_cap(t):
        strokes = L(t, False)
        return rec(strokes).add(ACCENTS["tonos"], 0, 44)

    def acc(strokes, accent, upper):
        x0, x1, y0, y1 = bbox(strokes)
        top = 21 if upper else max(y1, 14)
        return rec(strokes).add(ACCENTS[accent], rnd((x0 + x1)), (top + (1 if upper else 2)) * 2)

    iota = L("I", True)
    ups = L("U", True)
    r = [tonos_cap("A"), tonos_cap("E"), tonos_cap("H"), tonos_cap("I"), tonos_cap("O"),
         tonos_cap("U"), tonos_cap("W"),
         acc(iota, "diaertonos", False), acc(L("I", False), "diaer", True),
         acc(L("U", False), "diaer", True),
         acc(L("A", True), "tonos", False), acc(L("E", True), "tonos", False),
         acc(L("H", True), "tonos", False), acc(iota, "tonos", False),
         acc(ups, "diaertonos", False), acc(iota, "diaer", False), acc(ups, "diaer", False),
         acc(L("O", True), "tonos", False), acc(ups, "tonos", False), acc(L("W", True), "tonos", False)]
    r.append(greek_variants(g)["V"])
    return r


def script_set(g):
    ss = StrokeSet(g, xheight=9)
    letters = [rec(g[c]) for c in list(range(65, 91)) + list(range(97, 123))]
    beta = read_jhf("greeks")[98]
    extra = [ss.accented(65, "diaer", True), ss.accented(79, "diaer", True), ss.accented(85, "diaer", True),
             ss.accented(97, "diaer", False), ss.accented(111, "diaer", False),
             ss.accented(117, "diaer", False), rec(beta)]
    return letters + extra


def gothic_script_set(g):
    ss = StrokeSet(g, xheight=14)
    letters = [rec(g[c]) for c in list(range(65, 91)) + list(range(97, 123))]
    s_width = bbox(g[115])[1]
    sharp_s = rec(g[115]).extend(rec(g[122]), (s_width + 1) * 2, 0)
    extra = [ss.accented(65, "diaer", True), ss.accented(79, "diaer", True), ss.accented(85, "diaer", True),
             ss.accented(97, "diaer", False), ss.accented(111, "diaer", False),
             ss.accented(117, "diaer", False), sharp_s]
    return letters + extra


def cyrillic_set():
    """66 records: Ъ Ы Ь, ъ ы ь, the capitals of the codes 65..94 and the small
    letters of 97..126 (the order of substitute_glyph)."""
    alpha = read_jhf("cyrilc_1")   # А..Щ at A..Z, а..щ at a..z
    extra = read_jhf("cyrillic")   # the phonetic layout with the remaining letters
    order = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩ"

    def letter(ch):
        up = ch.upper() == ch
        base = ch.upper()
        if base in order:
            return rec(alpha[(65 if up else 97) + order.index(base)])
        table = {"Ъ": (93, 124), "Ы": (36, 38), "Ь": (95, 126), "Э": (67, 99), "Ю": (85, 117),
                 "Я": (94, 125)}
        if base == "Э" and not up:
            # The Hershey file draws this letter at capital size; scale it down.
            return rec([[(rnd(x * 0.8), rnd(y * 14.0 / 21.0)) for x, y in st] for st in extra[67]])
        if base in table:
            return rec(extra[table[base][0 if up else 1]])
        raise KeyError(ch)

    caps_by_code = {65: "А", 66: "Б", 86: "В", 71: "Г", 68: "Д", 91: "Е", 72: "Ж", 90: "З", 73: "И",
                    69: "Й", 75: "К", 76: "Л", 77: "М", 78: "Н", 79: "О", 80: "П", 82: "Р", 83: "С",
                    84: "Т", 89: "У", 70: "Ф", 88: "Х", 93: "Ц", 74: "Ч", 81: "Ш", 87: "Щ", 36: "Ъ",
                    37: "Ы", 38: "Ь", 67: "Э", 85: "Ю", 94: "Я", 92: "Ё"}
    small_by_code = {c + 32: ch.lower() for c, ch in caps_by_code.items() if c >= 65}
    small_by_code.update({60: "ъ", 61: "ы", 62: "ь"})

    def get(ch):
        if ch == "Ё":
            return StrokeSet({}).accented(None, "diaer", True, record=letter("Е"))
        if ch == "ё":
            return StrokeSet({}).accented(None, "diaer", False, record=letter("е"))
        return letter(ch)

    out = [get(caps_by_code[c]) for c in (36, 37, 38)]
    out += [get(small_by_code[c]) for c in (60, 61, 62)]
    out += [get(caps_by_code[c]) for c in range(65, 95)]
    out += [get(small_by_code[c]) for c in range(97, 127)]
    return out


def complx_italic_set():
    g = read_jhf("timesi")
    ss = StrokeSet(g)
    letters = [rec(g[c]) for c in range(97, 123)]
    return letters + [ss.accented(97, "diaer", False), ss.accented(111, "diaer", False),
                      ss.accented(117, "diaer", False)]


def math_set():
    """88 records: the symbols of the codes 65..90, 97..122 and 127..162 of the
    mathematical set."""
    m = read_jhf("mathlow")
    up = read_jhf("mathupp")

    def G(c):
        return m[c]

    axis = 9

    def centred(strokes):
        return normalise_left(strokes)

    def neg(strokes):
        return rec(centred(strokes + slash_over(strokes)))

    def with_bar_below(strokes, lift=3):
        s = move(strokes, 0, lift)
        x0, x1, y0, y1 = bbox(s)
        return centred(s + [[(x0, y0 - 3), (x1, y0 - 3)]])

    def circled(inner):
        c = circle(9, axis, 8, 20)
        return centred([c] + inner)

    def sub_square():
        return [[(14, 16), (2, 16), (2, 2), (14, 2)]]

    def double_arrow(direction):
        # direction 1 right, -1 left, 0 both
        s = [[(2, 12), (16, 12)], [(2, 6), (16, 6)]]
        if direction in (1, 0):
            s.append([(13, 16), (19, 9), (13, 2)])
        if direction in (-1, 0):
            s.append([(5, 16), (-1, 9), (5, 2)])
        return centred(s)

    def curly_less():
        return [[(16, 17), (10, 15), (5, 12), (2, 9), (5, 6), (10, 3), (16, 1)]]

    less = G(60)
    greater = G(62)
    lx0, lx1, ly0, ly1 = bbox(less)

    def slanted_bar(strokes, mirror):
        x0, x1, y0, y1 = bbox(strokes)
        mid = rnd((y0 + y1) / 2.0)
        s = move(strokes, 0, 4)
        bar = [(x0, mid), (x1, y0)] if not mirror else [(x0, y0), (x1, mid)]
        return centred(s + [bar])

    leqslant = slanted_bar(less, False)
    geqslant = slanted_bar(greater, True)
    prec = curly_less()
    succ = mirror_x(prec)
    tilde = G(127)
    tx0, tx1, ty0, ty1 = bbox(tilde)
    equals = G(61)
    ex0, ex1, ey0, ey1 = bbox(equals)
    integral = G(112)
    ix0, ix1, iy0, iy1 = bbox(integral)
    sub = G(100)
    sup = G(102)
    element = G(104)
    angle = G(124)
    ax0, ax1, ay0, ay1 = bbox(angle)
    aleph = up[119] if up[119] else m[119]

    r = {}
    r[65] = rec(aleph)
    r[66] = rec(G(64))
    r[67] = rec(centred([circle(3, 18, 3, 10)]))
    r[68] = rec(G(35))
    r[69] = rec(G(120))
    r[70] = rec(G(33))
    r[71] = rec(G(34))
    r[72] = rec(G(38))
    r[73] = rec(G(63))
    r[74] = rec(G(39))
    r[75] = rec(G(122))
    r[76] = rec(G(103))
    r[77] = rec(G(101))
    r[78] = rec(sub)
    r[79] = rec(sup)
    r[80] = rec(centred([[(3, 21), (0, 14)]]))
    r[81] = rec(G(126))
    r[82] = rec(with_bar_below(sub))
    r[83] = rec(with_bar_below(sup))
    r[84] = rec(G(121))
    r[85] = rec(G(118))
    r[86] = rec(centred([[(0, 9), (20, 9)], [(4, 13), (0, 9), (4, 5)], [(16, 13), (20, 9), (16, 5)]]))
    r[87] = rec(element)
    r[88] = neg(element)
    r[89] = rec(mirror_x(element))
    r[90] = rec(circled([[(4, 4), (14, 14)], [(4, 14), (14, 4)]]))
    r[97] = rec(G(105))
    r[98] = rec(G(106))
    r[99] = rec(G(107))
    r[100] = rec(G(108))
    r[101] = rec(double_arrow(1))
    r[102] = rec(double_arrow(-1))
    r[103] = rec(double_arrow(0))
    r[104] = rec(circled([[(9, 1), (9, 17)], [(1, 9), (17, 9)]]))
    r[105] = rec(circled([[(1, 9), (17, 9)]]))
    r[106] = rec(circled([[(8, 8), (8, 10), (10, 10), (10, 8), (8, 8)]]))
    r[107] = rec(centred([[(0, 21), (8, 0), (16, 21)], [(3, 14), (13, 14)]]))
    r[108] = rec(G(95))
    r[109] = rec(G(109))
    r[110] = rec(G(110))
    r[111] = rec(centred([circle(10, axis, 10, 24)]))
    r[112] = rec(centred([[(0, 18), (8, 0), (16, 18)]]))
    r[113] = rec(centred([[(0, 0), (8, 18), (16, 0)]]))
    r[114] = rec(G(59))
    r[115] = rec(G(58))
    s0, s1 = bbox(G(58))[2], bbox(G(58))[3]
    r[116] = rec(centred(mirror_y(G(58), (s0 + s1) / 2.0)))
    r[117] = rec(integral).extend(rec(integral), rnd((ix1 - ix0) * 0.6 * 2), 0)
    r[118] = rec(integral)
    r[119] = rec(centred(integral + [circle((ix0 + ix1) / 2.0, (iy0 + iy1) / 2.0, 4, 12)]))
    r[120] = rec(G(98))
    r[121] = rec(centred([circle(8, 10, 7, 20), [(1, 0), (15, 20)]]))
    r[122] = rec(equals).add(tilde, rnd((ex0 + ex1 - tx0 - tx1) / 2.0 * 2), (ey1 + 3 - ty0) * 2)
    r[127] = rec(G(36))
    r[128] = rec(tilde).add(tilde, 0, -8)
    r[129] = rec(leqslant)
    r[130] = rec(geqslant)
    r[131] = neg(less)
    r[132] = neg(greater)
    r[133] = neg(G(38))
    r[134] = neg(G(39))
    r[135] = neg(leqslant)
    r[136] = neg(geqslant)
    r[137] = rec(centred(prec))
    r[138] = rec(centred(succ))
    r[139] = neg(prec)
    r[140] = neg(succ)
    r[141] = rec(with_bar_below(prec))
    r[142] = rec(with_bar_below(succ))
    r[143] = neg(with_bar_below(prec))
    r[144] = neg(with_bar_below(succ))
    lw = lx1 - lx0
    r[145] = rec(less).extend(rec(less), rnd(lw * 0.6 * 2), 0)
    r[146] = rec(greater).extend(rec(greater), rnd(lw * 0.6 * 2), 0)
    r[147] = rec(less).extend(rec(less), rnd(lw * 0.5 * 2), 0).extend(rec(less), rnd(lw * 1.0 * 2), 0)
    r[148] = rec(greater).extend(rec(greater), rnd(lw * 0.5 * 2), 0).extend(rec(greater), rnd(lw * 2), 0)
    r[149] = rec(G(47))
    r[150] = neg(with_bar_below(sub))
    r[151] = neg(with_bar_below(sup))
    r[152] = rec(centred(sub_square()))
    r[153] = rec(centred(mirror_x(sub_square())))
    r[154] = rec(with_bar_below(sub_square()))
    r[155] = rec(with_bar_below(mirror_x(sub_square())))
    r[156] = rec(equals).add(ACCENTS["dot"], rnd((ex0 + ex1) - 1), (ey1 + 3) * 2)
    r[157] = rec(centred([[(ex0, ey0), (ex1, ey0)]] + move(tilde, rnd((ex0 + ex1 - tx0 - tx1) / 2.0),
                                                            ey1 - ty0)))
    r[158] = rec(G(94))
    r[159] = rec(angle)
    r[160] = rec(angle).add([arc(ax0, ay0, (ax1 - ax0) * 0.6, 0, 45, 5)])
    r[161] = rec(centred([[(18, 18), (0, 9), (18, 0)], arc(0, 9, 10, -25, 25, 5)]))
    r[162] = rec(centred([circle(4, axis, 4, 12)]))
    codes = list(range(65, 91)) + list(range(97, 123)) + list(range(127, 163))
    return [r[c] for c in codes]


# ---------------------------------------------------------------------------
# kelalf (6 x 7 grid)


def kelalf_sets():
    def parse(desc):
        strokes = []
        for part in desc.split(";"):
            pts = [tuple(int(v) for v in p.split(",")) for p in part.split()]
            if len(pts) >= 2:
                strokes.append([(x + 1, y) for x, y in pts])
        return strokes

    roman = [rec(parse(kelalf_design.ROMAN[chr(c)])) for c in range(33, 127)]
    roman += [rec(parse(kelalf_design.ROMAN[ch])) for ch in "ÄÖÜäöüß"]
    greek = [rec(parse(kelalf_design.GREEK[chr(c)])) for c in list(range(65, 91)) + list(range(97, 123))]
    return roman, greek


# ---------------------------------------------------------------------------
# Outline sets


def outline_roman(font_file, override_a=None, budget=157):
    font = TrueTypeFont(os.path.join(TTF_DIR, font_file))
    cap = font.cap_height or (font.char_contours(ord("H")) and
                              max(p[1] for c in font.char_contours(ord("H")) for p in c))
    scale = 200.0 / cap
    codes = [chr(c) for c in range(33, 127)] + list("ÄÖÜäöüß")
    records = []
    for ch in codes:
        if ch == "A" and override_a is not None:
            records.append(Record().add(override_a))
            continue
        contours = font.char_contours(ord(ch))
        xmin = min(p[0] for c in contours for p in c)
        tol = 0.45
        while True:
            rings = []
            for c in contours:
                pts = flatten_contour(c, 6)
                pts = [(rnd((x - xmin) * scale), rnd(y * scale)) for x, y in pts]
                pts = dedup(pts)
                if pts[0] != pts[-1]:
                    pts.append(pts[0])
                pts = simplify(pts, tol)
                pts = dedup(pts)
                if len(pts) >= 4:
                    rings.append(pts)
            total = sum(len(r) for r in rings) + max(0, len(rings) - 1)
            if total <= budget:
                break
            tol *= 1.25
        records.append(Record().add(rings))
    return records


HELVE_A = [[(78, 200), (108, 200), (188, 0), (156, 0), (134, 58), (56, 58), (34, 0), (0, 0), (78, 200)],
           [(94, 164), (64, 84), (122, 84), (94, 164)]]


# ---------------------------------------------------------------------------
# Packing into the table format


class Packed:
    def __init__(self, name, records, factor, packed, normalised=False, pins=None, shared=None):
        self.name = name
        self.records = records
        self.factor = factor          # grid units per offset unit
        self.packed = packed
        self.normalised = normalised  # every run stored from (0, 0), placed by its offset
        self.pins = pins or {}
        self.shared = shared          # a Packed whose coordinate table this set uses
        self.runs = shared.runs if shared else []
        self.run_index = shared.run_index if shared else {}
        self.shape_index = shared.shape_index if shared else {}
        self.refs = []
        self._collect()

    def _run_id(self, pts, ox, oy):
        f = self.factor
        if self.normalised:
            x0, y0 = pts[0]
            sx, sy = x0 + ox * f, y0 + oy * f
            key = tuple((x - x0, y - y0) for x, y in pts)
            if key not in self.run_index:
                self.run_index[key] = len(self.runs)
                self.runs.append(key)
            return self.run_index[key], rnd(sx / f), rnd(sy / f)
        key = tuple(pts)
        if key in self.run_index:
            return self.run_index[key], ox, oy
        x0, y0 = pts[0]
        shape = tuple((x - x0, y - y0) for x, y in pts)
        for rid in self.shape_index.get(shape, []):
            q0 = self.runs[rid][0]
            dx = (x0 - q0[0]) / f + ox
            dy = (y0 - q0[1]) / f + oy
            if dx == int(dx) and dy == int(dy) and -128 <= dx <= 127 and -128 <= dy <= 127:
                return rid, int(dx), int(dy)
        rid = len(self.runs)
        self.run_index[key] = rid
        self.shape_index.setdefault(shape, []).append(rid)
        self.runs.append(key)
        return rid, ox, oy

    def _collect(self):
        for r in self.records:
            refs = []
            for pts, ox, oy in r.parts:
                if len(pts) < 2:
                    continue
                rid, dx, dy = self._run_id(list(pts), ox, oy)
                if not (-128 <= dx <= 127 and -128 <= dy <= 127):
                    raise ValueError("%s: offset out of range" % self.name)
                refs.append((rid, dx, dy))
            self.refs.append(refs)

    def layout(self):
        """Assigns each run its first coordinate (counted from 1), honouring the
        pinned positions."""
        if self.shared:
            return
        order = list(range(len(self.runs)))
        pins = sorted(((pos, rid) for rid, pos in self.pins.items()))
        pinned = set(rid for _, rid in pins)
        free = [rid for rid in order if rid not in pinned]
        start = {}
        cur = 1
        for pos, rid in pins:
            gap = pos - cur
            chosen = subset_sum([len(self.runs[k]) for k in free], gap)
            if chosen is None:
                raise ValueError("%s: cannot place a run at %d" % (self.name, pos))
            pick = set(free[i] for i in chosen)
            for k in free:
                if k in pick:
                    start[k] = cur
                    cur += len(self.runs[k])
            free = [k for k in free if k not in pick]
            start[rid] = cur
            cur += len(self.runs[rid])
        for k in free:
            start[k] = cur
            cur += len(self.runs[k])
        self.start = start
        self.coordinate_count = cur - 1

    def pin(self, pts, position):
        self.pins[self.run_index[tuple(pts)]] = position

    def index_words(self, owner):
        words = []
        for refs in self.refs:
            body = []
            for rid, dx, dy in refs:
                n = len(owner.runs[rid])
                s = owner.start[rid]
                if dx == 0 and dy == 0:
                    body += [n, s]
                else:
                    body += [-n, s, to_int16((dx & 0xFF) | ((dy & 0xFF) << 8))]
            words.append(1 + len(body))
            words += body
        return words

    def coordinates(self):
        ordered = sorted(range(len(self.runs)), key=lambda k: self.start[k])
        pts = [p for k in ordered for p in self.runs[k]]
        return pts


def to_int16(v):
    v &= 0xFFFF
    return v - 0x10000 if v >= 0x8000 else v


def subset_sum(lengths, target):
    """Indices (in order) of a subset of lengths summing to target, preferring
    early entries; None when impossible."""
    if target == 0:
        return []
    reach = {0: None}
    for i, n in enumerate(lengths):
        for s in list(reach.keys()):
            t = s + n
            if t <= target and t not in reach:
                reach[t] = (s, i)
        if target in reach:
            break
    if target not in reach:
        return None
    out = []
    t = target
    while t:
        s, i = reach[t]
        out.append(i)
        t = s
    return sorted(out)


# ---------------------------------------------------------------------------
# Output


def c_array(name, values, per_line=16):
    lines = ["const int16_t %s[%d] = {" % (name, max(1, len(values)))]
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    if not values:
        lines.append("    0,")
    lines.append("};")
    return "\n".join(lines)


def emit(outdir, fname, comment, sets):
    """sets: list of (symbol, Packed, slots)."""
    parts = ["// Generated by tools/gen_alphabets.py; do not edit.", "// " + comment,
             "// Sources and notices: tools/README-alphabets.md.",
             '#include "text/alphabets/alphabets.h"', ""]
    for symbol, p, slots in sets:
        owner = p.shared or p
        idx = p.index_words(owner)
        if p.shared is None:
            pts = p.coordinates()
            if p.packed:
                words = [to_int16((x & 0xFF) | ((y & 0xFF) << 8)) for x, y in pts]
                parts.append(c_array("%s_coords" % symbol, words))
                xt = yt = "%s_coords" % symbol
                nc = len(words)
            else:
                parts.append(c_array("%s_x" % symbol, [x for x, _ in pts]))
                parts.append(c_array("%s_y" % symbol, [y for _, y in pts]))
                xt, yt = "%s_x" % symbol, "%s_y" % symbol
                nc = -len(pts)
        else:
            xt = yt = "nullptr"
            nc = 0
        parts.append(c_array("%s_index" % symbol, idx))
        parts.append("extern const GlyphSetData %s = {%s, %s, %d, %s_index, %d, %d, %d};" %
                     (symbol, xt, yt, nc, symbol, len(idx), slots, len(p.records)))
        parts.append("")
        for v in idx:
            assert -32768 <= v <= 32767
    with open(os.path.join(outdir, fname), "w") as f:
        f.write("\n".join(parts))
    return [(symbol, p) for symbol, p, _ in sets]


def check_records(name, p, expected):
    if len(p.records) != expected:
        raise ValueError("%s: %d records, expected %d" % (name, len(p.records), expected))


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src", "text", "alphabets")
    os.makedirs(outdir, exist_ok=True)
    summary = []

    def done(items):
        for symbol, p in items:
            owner = p.shared or p
            summary.append("%-22s records %3d  index words %5d  coordinates %5d" % (
                symbol, len(p.records), len(p.index_words(owner)),
                0 if p.shared else len(p.coordinates())))

    # kelalf
    kr, kg = kelalf_sets()
    kel = Packed("kelalf roman", kr, 0.5, True, normalised=True)
    kel_greek = Packed("kelalf greek", kg, 0.5, True, normalised=True, shared=kel)
    arch = ((0, 0), (0, 6), (1, 7), (3, 7), (4, 6), (4, 0))
    bar = ((0, 0), (4, 0))
    kel.pins[kel.run_index[arch]] = 139
    kel.pins[kel.run_index[bar]] = 10
    kel.layout()
    check_records("kelalf", kel, 101)
    check_records("kelalf greek", kel_greek, 52)
    done(emit(outdir, "kelalf.cpp", "The 6 x 7 KELVOR alphabet: Roman and Greek sets.",
              [("kelalf_roman_set", kel, 132), ("kelalf_greek_set", kel_greek, 95)]))

    # simplx
    gs = read_jhf("rowmans")
    greeks = read_jhf("greeks")
    ss = StrokeSet(gs)
    simp = Packed("simplx roman", roman_101(ss, greeks[98]), 0.5, True)
    simp_greek = Packed("simplx greek", greek_letters(greeks, greek_variants(greeks)), 0.5, True,
                        shared=simp)
    simp.pin(gs[65][0], 307)
    simp.pin(gs[65][1], 310)
    simp.layout()
    check_records("simplx", simp, 101)
    done(emit(outdir, "simplx.cpp", "Roman simplex (Hershey) and its Greek set.",
              [("simplx_roman_set", simp, 132), ("simplx_greek_set", simp_greek, 95)]))

    # complx Roman
    gc = read_jhf("timesr")
    greekc = read_jhf("greekc")
    ssc = StrokeSet(gc)
    complex_records = [ssc.base(c) for c in range(33, 127)] + latin_extended(ssc, greekc[98], greekc[100])
    comp = Packed("complx roman", complex_records, 0.5, True)
    comp.layout()
    check_records("complx", comp, 232)
    done(emit(outdir, "complx.cpp", "Roman complex (Hershey) with the accented letters.",
              [("complx_roman_set", comp, 233)]))

    # Greek (complex)
    gr_records = greek_letters(greekc, greek_variants(greekc)) + greek_extended(greekc, ssc)
    gr = Packed("greek", gr_records, 0.5, True)
    gr.layout()
    check_records("greek", gr, 73)
    done(emit(outdir, "greek.cpp", "Greek complex (Hershey) with the accented letters.",
              [("greek_set", gr, 116)]))

    # mathematical
    ma = Packed("math", math_set(), 0.5, True)
    ma.layout()
    check_records("math", ma, 88)
    done(emit(outdir, "math.cpp", "Mathematical symbols (Hershey, with composed symbols).",
              [("math_set", ma, 131)]))

    # complx italic
    it = Packed("complx italic", complx_italic_set(), 0.5, True)
    it.layout()
    check_records("complx italic", it, 29)
    done(emit(outdir, "complx_italic.cpp", "Italic complex (Hershey) letters.",
              [("complx_italic_set", it, 102)]))

    # script
    sc = Packed("script", script_set(read_jhf("scripts")), 0.5, True)
    sc.layout()
    check_records("script", sc, 59)
    done(emit(outdir, "script.cpp", "Script simplex (Hershey) letters.", [("script_set", sc, 102)]))

    # Cyrillic
    cy = Packed("cyrillic", cyrillic_set(), 0.5, True)
    cy.layout()
    check_records("cyrillic", cy, 66)
    done(emit(outdir, "cyrillic.cpp", "Cyrillic complex (Hershey) letters.", [("cyrillic_set", cy, 95)]))

    # duplx, triplx
    gd = read_jhf("rowmand")
    du = Packed("duplx", roman_101(StrokeSet(gd), greekc[98]), 0.5, True)
    du.layout()
    check_records("duplx", du, 101)
    done(emit(outdir, "duplx.cpp", "Roman duplex (Hershey).", [("duplx_roman_set", du, 132)]))
    gt = read_jhf("rowmant")
    tr = Packed("triplx", roman_101(StrokeSet(gt), read_jhf("timesg")[98]), 0.5, True)
    tr.layout()
    check_records("triplx", tr, 101)
    done(emit(outdir, "triplx.cpp", "Roman triplex (Hershey).", [("triplx_roman_set", tr, 132)]))

    # gothic
    ge = read_jhf("gothiceng")
    go = Packed("gothic roman", [rec(ge[c]) for c in range(33, 127)], 0.5, True)
    go.layout()
    check_records("gothic", go, 94)
    gi = read_jhf("gothicita")
    goi = Packed("gothic italic", [rec(gi[c]) for c in list(range(65, 91)) + list(range(97, 123))],
                 0.5, True)
    goi.layout()
    check_records("gothic italic", goi, 52)
    gg = read_jhf("gothicger")
    gos = Packed("gothic script", gothic_script_set(gg), 0.5, True)
    gos.layout()
    check_records("gothic script", gos, 59)
    done(emit(outdir, "gothic.cpp", "Gothic English, Italian and German (Hershey).",
              [("gothic_roman_set", go, 95), ("gothic_italic_set", goi, 95),
               ("gothic_script_set", gos, 102)]))

    # outline sets
    for symbol, font, fname, comment, override in (
            ("helve_roman_set", "DejaVuSans.ttf", "helve.cpp",
             "Outline sans serif, flattened from DejaVu Sans (Bitstream Vera license).", HELVE_A),
            ("helves_roman_set", "DejaVuSans-Bold.ttf", "helves.cpp",
             "Outline sans serif bold, flattened from DejaVu Sans Bold (Bitstream Vera license).", None),
            ("helvet_roman_set", "DejaVuSansCondensed.ttf", "helvet.cpp",
             "Outline condensed sans serif, flattened from DejaVu Sans Condensed (Bitstream Vera license).",
             None),
            ("serif_roman_set", "DejaVuSerif.ttf", "serif.cpp",
             "Outline serif, flattened from DejaVu Serif (Bitstream Vera license).", None)):
        p = Packed(symbol, outline_roman(font, override), 2.0, False)
        if override is not None:
            p.pin(override[0], 1314)
            p.pin(override[1], 1323)
        p.layout()
        check_records(symbol, p, 101)
        done(emit(outdir, fname, comment, [(symbol, p, 132)]))

    print("\n".join(summary))


if __name__ == "__main__":
    main()
