#!/usr/bin/python3
"""A strict reader of the LZW data of a one-image GIF, for the image-file
tests: the codes must decode to exactly width x height pixels and end with
the end-of-information code, read at the width the table has reached.

    gif_strict.py FILE...    prints the pixel count and the codes read of
                             each; exit 1 on any departure from the format."""
import sys


def check(name):
    data = open(name, "rb").read()
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        sys.exit("no GIF signature")
    flags = data[10]
    pos = 13 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
    while data[pos] == 0x21:  # extensions
        pos += 2
        while data[pos]:
            pos += data[pos] + 1
        pos += 1
    if data[pos] != 0x2C:
        sys.exit("no image descriptor")
    width = data[pos + 5] | data[pos + 6] << 8
    height = data[pos + 7] | data[pos + 8] << 8
    if data[pos + 9] & 0x80:
        sys.exit("local table not expected")
    pos += 10
    min_size = data[pos]
    pos += 1
    stream = bytearray()
    while data[pos]:
        stream += data[pos + 1:pos + 1 + data[pos]]
        pos += data[pos] + 1
    if data[pos + 1] != 0x3B:
        sys.exit("no trailer after the image")
    clear, end = 1 << min_size, (1 << min_size) + 1
    bits = int.from_bytes(stream, "little")
    total_bits = 8 * len(stream)
    at, size, table, prev, pixels, codes = 0, min_size + 1, None, None, 0, 0
    while True:
        if at + size > total_bits:
            sys.exit("data ends before the end code")
        code = (bits >> at) & ((1 << size) - 1)
        at += size
        codes += 1
        if code == clear:
            table = [bytes([i]) for i in range(clear)] + [b"", b""]
            size, prev = min_size + 1, None
            continue
        if table is None:
            sys.exit("no clear code first")
        if code == end:
            break
        if code < len(table):
            entry = table[code]
            if prev is not None:
                table.append(prev + entry[:1])
        elif code == len(table) and prev is not None:
            entry = prev + prev[:1]
            table.append(entry)
        else:
            sys.exit(f"code {code} beyond the table ({len(table)}) at code {codes}")
        pixels += len(entry)
        prev = entry
        if len(table) == 1 << size and size < 12:
            size += 1
    if pixels != width * height:
        sys.exit(f"{pixels} pixels for {width} x {height}")
    # The last sub-block may end with one byte that holds no code bits.
    if total_bits - at >= 16:
        sys.exit(f"{total_bits - at} bits after the end code")
    print(name, pixels, codes)


for arg in sys.argv[1:]:
    check(arg)
