#!/usr/bin/env python3
"""Writes the malformed TrueType fixtures of tests/fuzz/corpus/ttf (metric
tables) and tests/fuzz/corpus/ttf_glyph (glyph outlines).

Each file is a small font built from scratch with one defect; the fuzz
replay tests feed them to the TrueType readers, and they seed the libFuzzer
corpora.  Plain Python 3.
"""

import os
import struct
import sys


def table_directory(tables):
    """Font file from {tag: bytes}; returns (data, {tag: offset})."""
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    header = struct.pack(">IHHHH", 0x00010000, len(tags), 0, 0, 0)
    records, body, offsets = b"", b"", {}
    for tag in tags:
        data = tables[tag]
        offsets[tag] = offset
        records += struct.pack(">4sIII", tag.encode(), 0, offset, len(data))
        padded = data + b"\0" * (-len(data) % 4)
        body += padded
        offset += len(padded)
    return header + records + body, offsets


def head(upem=1000):
    t = bytearray(54)
    struct.pack_into(">IIII", t, 0, 0x00010000, 0, 0, 0x5F0F3CF5)
    struct.pack_into(">H", t, 18, upem)
    return bytes(t)


def hhea(num_hmetrics=3):
    t = bytearray(36)
    struct.pack_into(">Ihhh", t, 0, 0x00010000, 800, -200, 90)
    struct.pack_into(">H", t, 34, num_hmetrics)
    return bytes(t)


def maxp(num_glyphs=3):
    return struct.pack(">IH", 0x00005000, num_glyphs)


def hmtx():
    return struct.pack(">HhHhHh", 500, 0, 600, 0, 700, 0)


def cmap4(seg_x2=None, range_offset=0, length=None):
    # Segments: 'A'..'B' -> glyphs 1..2 by delta, then the 0xFFFF end segment.
    ends, starts, deltas, ranges = [66, 0xFFFF], [65, 0xFFFF], [(1 - 65) & 0xFFFF, 1], [range_offset, 0]
    segs = len(ends)
    sx2 = seg_x2 if seg_x2 is not None else 2 * segs
    body = struct.pack(">%dH" % segs, *ends) + b"\0\0" + struct.pack(">%dH" % segs, *starts)
    body += struct.pack(">%dH" % segs, *deltas) + struct.pack(">%dH" % segs, *ranges)
    sub_len = length if length is not None else 14 + len(body)
    sub = struct.pack(">HHHHHHH", 4, sub_len, 0, sx2, 0, 0, 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def font(**over):
    tables = {"head": head(), "hhea": hhea(), "maxp": maxp(), "hmtx": hmtx(), "cmap": cmap4()}
    tables.update(over)
    return table_directory(tables)[0]


# ---- Glyph fonts: cmap, loca, head, maxp and glyf --------------------------

def simple_glyph(contours, instructions=b"", flags=None, coords=None, ends=None):
    """A simple glyph of contours [[(x, y, on), ...], ...] with 16-bit deltas;
    flags, coords and ends replace the encoded parts when given."""
    points = [p for c in contours for p in c]
    end_pts, n = [], 0
    for c in contours:
        n += len(c)
        end_pts.append(n - 1)
    if ends is not None:
        end_pts = ends
    xs = [p[0] for p in points] or [0]
    ys = [p[1] for p in points] or [0]
    data = struct.pack(">hhhhh", len(end_pts), min(xs), min(ys), max(xs), max(ys))
    data += struct.pack(">%dH" % len(end_pts), *end_pts)
    data += struct.pack(">H", len(instructions)) + instructions
    if flags is None:
        flags = bytes(1 if p[2] else 0 for p in points)
    if coords is None:
        coords, px, py = b"", 0, 0
        dx = [p[0] - q for p, q in zip(points, [0] + [p[0] for p in points])]
        dy = [p[1] - q for p, q in zip(points, [0] + [p[1] for p in points])]
        coords = struct.pack(">%dh" % len(dx), *dx) + struct.pack(">%dh" % len(dy), *dy)
    return data + flags + coords


def composite_glyph(components, more_after_last=False):
    """components: [(glyph, dx, dy, flag_extra, transform_bytes), ...]."""
    data = struct.pack(">hhhhh", -1, 0, 0, 100, 100)
    for i, (g, dx, dy, extra, transform) in enumerate(components):
        flags = 1 | 2 | extra  # 16-bit x/y offsets
        if i + 1 < len(components) or more_after_last:
            flags |= 32
        data += struct.pack(">HHhh", flags, g, dx, dy) + transform
    return data


def f2dot14(v):
    return struct.pack(">h", int(round(v * 16384)))


TRIANGLE = [[(0, 0, 1), (500, 700, 1), (1000, 0, 1)]]
CURVE = [[(0, 0, 1), (0, 500, 0), (500, 500, 1), (500, 0, 0)]]
SQUARE_IN_SQUARE = [[(0, 0, 1), (0, 700, 1), (700, 700, 1), (700, 0, 1)],
                    [(200, 200, 1), (500, 200, 1), (500, 500, 1), (200, 500, 1)]]


def glyph_font(glyphs, loca=None, long_loca=False, num_glyphs=None, cmap=None, drop=(), head_len=54,
               maxp_len=32):
    """Glyph 0 is an empty .notdef; glyphs[i] is glyph i + 1, mapped from the
    codes 'A' + i."""
    blobs = [b""] + list(glyphs)
    offsets, glyf = [], b""
    for b in blobs:
        offsets.append(len(glyf))
        glyf += b + b"\0" * (-len(b) % 4)
    offsets.append(len(glyf))
    if loca is not None:
        offsets = loca
    if long_loca:
        loca_data = struct.pack(">%dI" % len(offsets), *offsets)
    else:
        loca_data = struct.pack(">%dH" % len(offsets), *[o // 2 for o in offsets])
    count = num_glyphs if num_glyphs is not None else len(blobs)
    h = bytearray(head())
    struct.pack_into(">h", h, 50, 1 if long_loca else 0)
    h = bytes(h)[:head_len] + b"\0" * max(0, head_len - 54)
    m = bytearray(32)
    struct.pack_into(">IH", m, 0, 0x00010000, count)
    m = bytes(m)[:maxp_len]
    if cmap is None:
        cmap = glyph_cmap(len(glyphs))
    tables = {"head": h, "maxp": m, "loca": loca_data, "glyf": glyf, "cmap": cmap,
              "hhea": hhea(1), "hmtx": struct.pack(">Hh", 600, 0)}
    for t in drop:
        del tables[t]
    return table_directory(tables)[0]


def glyph_cmap(n, delta=None, platform=3, encoding=1, fmt=4, short=False):
    """Codes 'A' .. 'A' + n - 1 to glyphs 1 .. n by delta."""
    d = (1 - 65) & 0xFFFF if delta is None else delta & 0xFFFF
    ends, starts, deltas, ranges = [65 + max(n, 1) - 1, 0xFFFF], [65, 0xFFFF], [d, 1], [0, 0]
    body = struct.pack(">2H", *ends) + b"\0\0" + struct.pack(">2H", *starts)
    body += struct.pack(">2H", *deltas) + struct.pack(">2H", *ranges)
    sub = struct.pack(">HHHHHHH", fmt, 14 + len(body), 0, 4, 0, 0, 0) + body
    if short:
        sub = sub[:20]
    return struct.pack(">HHHHI", 0, 1, platform, encoding, 12) + sub


def glyph_fixtures():
    tri = simple_glyph(TRIANGLE)
    curve = simple_glyph(CURVE)
    nested = simple_glyph(SQUARE_IN_SQUARE)
    half = composite_glyph([(1, 0, 0, 64, f2dot14(1.0) + f2dot14(0.5))])
    shifted = composite_glyph([(1, 0, 0, 0, b""), (2, 1200, 0, 8, f2dot14(1.0))])
    valid = [tri, curve, nested, half, shifted]
    fixtures = {"valid_glyphs.ttf": glyph_font(valid),
                "valid_long_loca.ttf": glyph_font(valid, long_loca=True)}

    def one(defective, **kw):
        # 'A' is a good triangle, 'B' the defective glyph.
        return glyph_font([tri, defective], **kw)

    plain = glyph_font([tri, tri])
    offsets = [0, 0, len(tri), 2 * len(tri)]
    fixtures["loca_beyond_glyf.ttf"] = glyph_font([tri, tri], loca=offsets[:2] + [len(tri), 0x7FF0])
    fixtures["loca_decreasing.ttf"] = glyph_font([tri, tri], loca=[0, 0, len(tri) + 8, len(tri), 2 * len(tri)])
    fixtures["loca_short.ttf"] = glyph_font([tri, tri], num_glyphs=400)
    fixtures["endpts_decreasing.ttf"] = one(simple_glyph(SQUARE_IN_SQUARE, ends=[7, 3]))
    fixtures["endpts_beyond_points.ttf"] = one(simple_glyph(TRIANGLE, ends=[900]))
    fixtures["flags_repeat_past_end.ttf"] = one(simple_glyph(TRIANGLE, flags=bytes([1 | 8, 200, 1])))
    fixtures["coordinates_truncated.ttf"] = one(simple_glyph(TRIANGLE)[:-5])
    fixtures["instructions_past_end.ttf"] = one(simple_glyph(TRIANGLE)[:12] + struct.pack(">H", 0xFFF0))
    fixtures["composite_nested.ttf"] = glyph_font([tri, composite_glyph([(1, 0, 0, 0, b"")]),
                                                   composite_glyph([(2, 0, 0, 0, b"")])])
    fixtures["composite_bad_index.ttf"] = one(composite_glyph([(0x7000, 0, 0, 0, b"")]))
    fixtures["composite_truncated.ttf"] = one(composite_glyph([(1, 0, 0, 0, b"")], more_after_last=True))
    fixtures["composite_empty_component.ttf"] = glyph_font([tri, b"", composite_glyph([(2, 0, 0, 0, b"")])])
    fixtures["cmap_index_outside.ttf"] = glyph_font([tri], cmap=glyph_cmap(3, delta=0x7000 - 65))
    fixtures["cmap_not_microsoft.ttf"] = glyph_font([tri], cmap=glyph_cmap(1, platform=1, encoding=0))
    fixtures["cmap_format_6.ttf"] = glyph_font([tri], cmap=glyph_cmap(1, fmt=6))
    fixtures["cmap_subtable_short.ttf"] = glyph_font([tri], cmap=glyph_cmap(1, short=True))
    fixtures["missing_glyf.ttf"] = glyph_font([tri], drop=("glyf",))
    fixtures["maxp_version_05.ttf"] = glyph_font([tri], maxp_len=6)
    fixtures["head_wrong_size.ttf"] = glyph_font([tri], head_len=56)
    # 65535 off-curve points with the same coordinates: flags repeated 255
    # times cost two bytes each and the coordinates none.
    many = struct.pack(">hhhhh", 1, 0, 0, 0, 0) + struct.pack(">H", 65534) + struct.pack(">H", 0)
    many += bytes([0x30 | 8, 255]) * 255 + bytes([0x30 | 8, 254])
    fixtures["many_points.ttf"] = one(many)
    fixtures["empty_glyph.ttf"] = glyph_font([tri, b""])
    fixtures["no_capital_a.ttf"] = glyph_font([tri], cmap=glyph_cmap(1, delta=0x10000 - 65 + 0))
    # An A one unit high scales the 30000-unit square of B to a million
    # plot units.
    fixtures["tiny_capital_a.ttf"] = glyph_font([simple_glyph([[(0, 0, 1), (1, 1, 1), (2, 0, 1)]]),
                                                 simple_glyph([[(0, 0, 1), (0, 30000, 1), (30000, 30000, 1),
                                                                (30000, 0, 1)]])])
    fixtures["contour_starts_off_curve.ttf"] = one(simple_glyph([[(0, 500, 0), (500, 500, 1), (500, 0, 0), (0, 0, 1)]]))
    return fixtures


def main():
    out_glyph = os.path.join(os.path.dirname(__file__), "corpus", "ttf_glyph")
    os.makedirs(out_glyph, exist_ok=True)
    for name, blob in glyph_fixtures().items():
        with open(os.path.join(out_glyph, name), "wb") as f:
            f.write(blob)
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "ttf")
    os.makedirs(out, exist_ok=True)
    valid = font()
    fixtures = {
        "valid_minimal.ttf": valid,
        "empty.ttf": b"",
        "truncated_directory.ttf": valid[:20],
        "cmap_segments_past_end.ttf": font(cmap=cmap4(seg_x2=0xFFFE)),
        "cmap_range_offset_outside.ttf": font(cmap=cmap4(range_offset=0x7FF0)),
        "cmap_length_past_table.ttf": font(cmap=cmap4(length=0xFFF0)),
        "hmetrics_zero.ttf": font(hhea=hhea(0)),
        "hmtx_shorter_than_metrics.ttf": font(hhea=hhea(400)),
        "units_per_em_zero.ttf": font(head=head(0)),
        "head_too_short.ttf": font(head=head()[:20]),
    }
    # A table that claims to run past the end of the file.
    data, offsets = table_directory({"head": head(), "hhea": hhea(), "maxp": maxp(), "hmtx": hmtx()})
    bad = bytearray(data)
    for i in range(4):
        rec = 12 + 16 * i
        if bad[rec:rec + 4] == b"hmtx":
            struct.pack_into(">I", bad, rec + 12, 0x7FFFFFFF)
    fixtures["table_past_end.ttf"] = bytes(bad)
    for name, blob in fixtures.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(blob)


if __name__ == "__main__":
    main()
