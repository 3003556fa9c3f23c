"""Reads glyph outlines from a TrueType file and flattens them into polygons.

Only the tables needed for that are parsed: head, maxp, loca, glyf, cmap
(formats 4 and 12) and OS/2.  Composite glyphs are resolved with their x/y
offsets (component scaling is applied when present).  Used by
gen_alphabets.py to build the outline alphabets; plain Python, no packages.
"""

import math
import struct


class TrueTypeFont:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self.tables = {}
        num_tables = struct.unpack(">H", self.data[4:6])[0]
        for i in range(num_tables):
            rec = self.data[12 + 16 * i:28 + 16 * i]
            tag, _, offset, length = struct.unpack(">4sIII", rec)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self._table("head")
        self.units_per_em = struct.unpack(">H", head[18:20])[0]
        self.loc_format = struct.unpack(">h", head[50:52])[0]
        self.num_glyphs = struct.unpack(">H", self._table("maxp")[4:6])[0]
        self._read_loca()
        self.cmap = self._read_cmap()
        os2 = self._table("OS/2")
        version = struct.unpack(">H", os2[0:2])[0]
        self.cap_height = struct.unpack(">h", os2[88:90])[0] if version >= 2 else 0

    def _table(self, tag):
        offset, length = self.tables[tag]
        return self.data[offset:offset + length]

    def _read_loca(self):
        loca = self._table("loca")
        n = self.num_glyphs + 1
        if self.loc_format == 0:
            self.loca = [2 * v for v in struct.unpack(">%dH" % n, loca[:2 * n])]
        else:
            self.loca = list(struct.unpack(">%dI" % n, loca[:4 * n]))

    def _read_cmap(self):
        cmap = self._table("cmap")
        count = struct.unpack(">H", cmap[2:4])[0]
        best = None
        for i in range(count):
            pid, eid, off = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
            fmt = struct.unpack(">H", cmap[off:off + 2])[0]
            if (pid, fmt) in ((3, 12), (0, 12)):
                best = (off, fmt)
                break
            if fmt == 4 and pid in (0, 3) and best is None:
                best = (off, fmt)
        mapping = {}
        off, fmt = best
        if fmt == 4:
            seg2 = struct.unpack(">H", cmap[off + 6:off + 8])[0]
            segs = seg2 // 2
            base = off + 14
            ends = struct.unpack(">%dH" % segs, cmap[base:base + seg2])
            starts = struct.unpack(">%dH" % segs, cmap[base + seg2 + 2:base + 2 * seg2 + 2])
            deltas = struct.unpack(">%dh" % segs, cmap[base + 2 * seg2 + 2:base + 3 * seg2 + 2])
            ro_base = base + 3 * seg2 + 2
            ranges = struct.unpack(">%dH" % segs, cmap[ro_base:ro_base + seg2])
            for s in range(segs):
                for c in range(starts[s], ends[s] + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[s] == 0:
                        g = (c + deltas[s]) & 0xFFFF
                    else:
                        addr = ro_base + 2 * s + ranges[s] + 2 * (c - starts[s])
                        g = struct.unpack(">H", cmap[addr:addr + 2])[0]
                        if g:
                            g = (g + deltas[s]) & 0xFFFF
                    if g:
                        mapping[c] = g
        else:
            ngroups = struct.unpack(">I", cmap[off + 12:off + 16])[0]
            for i in range(ngroups):
                a, b, g0 = struct.unpack(">III", cmap[off + 16 + 12 * i:off + 28 + 12 * i])
                for c in range(a, b + 1):
                    mapping[c] = g0 + c - a
        return mapping

    def glyph_contours(self, gid, depth=0):
        """Contours of a glyph as lists of (x, y, on_curve) in font units."""
        glyf_off = self.tables["glyf"][0]
        start, end = self.loca[gid], self.loca[gid + 1]
        if end <= start:
            return []
        g = self.data[glyf_off + start:glyf_off + end]
        ncont = struct.unpack(">h", g[0:2])[0]
        if ncont >= 0:
            return self._simple(g, ncont)
        if depth > 8:
            return []
        return self._composite(g, depth)

    def _simple(self, g, ncont):
        ends = struct.unpack(">%dH" % ncont, g[10:10 + 2 * ncont])
        npts = ends[-1] + 1 if ncont else 0
        p = 10 + 2 * ncont
        ilen = struct.unpack(">H", g[p:p + 2])[0]
        p += 2 + ilen
        flags = []
        while len(flags) < npts:
            f = g[p]
            p += 1
            flags.append(f)
            if f & 8:
                r = g[p]
                p += 1
                flags.extend([f] * r)
        flags = flags[:npts]
        xs = []
        v = 0
        for f in flags:
            if f & 2:
                d = g[p]
                p += 1
                v += d if f & 16 else -d
            elif not f & 16:
                v += struct.unpack(">h", g[p:p + 2])[0]
                p += 2
            xs.append(v)
        ys = []
        v = 0
        for f in flags:
            if f & 4:
                d = g[p]
                p += 1
                v += d if f & 32 else -d
            elif not f & 32:
                v += struct.unpack(">h", g[p:p + 2])[0]
                p += 2
            ys.append(v)
        contours = []
        s = 0
        for e in ends:
            contours.append([(xs[i], ys[i], flags[i] & 1) for i in range(s, e + 1)])
            s = e + 1
        return contours

    def _composite(self, g, depth):
        p = 10
        out = []
        while True:
            flags, gi = struct.unpack(">HH", g[p:p + 4])
            p += 4
            if flags & 1:
                a, b = struct.unpack(">hh", g[p:p + 4])
                p += 4
            else:
                a, b = struct.unpack(">bb", g[p:p + 2])
                p += 2
            m = (1.0, 0.0, 0.0, 1.0)
            if flags & 8:
                s = struct.unpack(">h", g[p:p + 2])[0] / 16384.0
                p += 2
                m = (s, 0.0, 0.0, s)
            elif flags & 0x40:
                sx, sy = struct.unpack(">hh", g[p:p + 4])
                p += 4
                m = (sx / 16384.0, 0.0, 0.0, sy / 16384.0)
            elif flags & 0x80:
                v = struct.unpack(">hhhh", g[p:p + 8])
                p += 8
                m = tuple(x / 16384.0 for x in v)
            dx, dy = (a, b) if flags & 2 else (0, 0)
            for c in self.glyph_contours(gi, depth + 1):
                out.append([(m[0] * x + m[2] * y + dx, m[1] * x + m[3] * y + dy, on)
                            for x, y, on in c])
            if not flags & 0x20:
                break
        return out

    def char_contours(self, code):
        gid = self.cmap.get(code)
        if gid is None:
            raise KeyError("U+%04X not in font" % code)
        return self.glyph_contours(gid)


def flatten_contour(contour, steps_per_curve):
    """Turns one quadratic contour into a closed list of points (first repeated)."""
    pts = contour
    n = len(pts)
    if n == 0:
        return []
    # Start at an on-curve point (or an implied one between two off points).
    start = next((i for i in range(n) if pts[i][2]), None)
    if start is None:
        a, b = pts[0], pts[1 % n]
        seq = [((a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, 1)] + pts[1:] + pts[:1]
    else:
        seq = pts[start:] + pts[:start]
    seq = seq + [seq[0]]
    out = [(seq[0][0], seq[0][1])]
    i = 1
    prev = seq[0]
    while i < len(seq):
        p = seq[i]
        if p[2]:
            out.append((p[0], p[1]))
            prev = p
            i += 1
            continue
        nxt = seq[i + 1] if i + 1 < len(seq) else seq[0]
        if nxt[2]:
            end = nxt
            i += 2
        else:
            end = ((p[0] + nxt[0]) / 2.0, (p[1] + nxt[1]) / 2.0, 1)
            i += 1
        for k in range(1, steps_per_curve + 1):
            t = k / float(steps_per_curve)
            x = (1 - t) ** 2 * prev[0] + 2 * (1 - t) * t * p[0] + t * t * end[0]
            y = (1 - t) ** 2 * prev[1] + 2 * (1 - t) * t * p[1] + t * t * end[1]
            out.append((x, y))
        prev = end
    return out


def simplify(points, tolerance):
    """Douglas-Peucker on a closed polyline whose last point equals the first."""
    if len(points) <= 4:
        return points

    def dp(seg):
        if len(seg) <= 2:
            return seg
        (x1, y1), (x2, y2) = seg[0], seg[-1]
        dx, dy = x2 - x1, y2 - y1
        length = math.hypot(dx, dy)
        best, idx = -1.0, 0
        for i in range(1, len(seg) - 1):
            x, y = seg[i]
            if length == 0:
                d = math.hypot(x - x1, y - y1)
            else:
                d = abs(dy * (x - x1) - dx * (y - y1)) / length
            if d > best:
                best, idx = d, i
        if best <= tolerance:
            return [seg[0], seg[-1]]
        left = dp(seg[:idx + 1])
        right = dp(seg[idx:])
        return left[:-1] + right

    # Split the closed ring at the point farthest from the start so that both
    # halves are open polylines.
    far = max(range(len(points)), key=lambda i: math.hypot(points[i][0] - points[0][0],
                                                           points[i][1] - points[0][1]))
    a = dp(points[:far + 1])
    b = dp(points[far:])
    return a[:-1] + b
