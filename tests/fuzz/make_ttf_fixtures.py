#!/usr/bin/env python3
"""Writes the malformed TrueType fixtures of tests/fuzz/corpus/ttf.

Each file is a small font built from scratch with one defect; the fuzz
replay test feeds them to the TrueType reader's fuzzing entry, and they seed
the libFuzzer corpus.  Plain Python 3.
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


def main():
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
