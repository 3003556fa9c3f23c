#!/usr/bin/python3
"""Writes the image fixtures of the reader tests and the seed corpora of the
reader fuzz targets into tests/fuzz/corpus/{bmp,gif,png,tiff,lzw,packbits}.

valid_* files are written by Pillow, ImageMagick (convert) and libtiff's
tiffcp; the reader tests decode each of them and compare with the pixels
Pillow decodes.  bad_* files are damaged on purpose, one for each check of
the readers.  Needs /usr/bin/python3 with Pillow and numpy, convert, tiffcp.

    /usr/bin/python3 tools/make_image_fixtures.py
"""
import io
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import numpy as np
from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fuzz", "corpus")
TMP = tempfile.mkdtemp(prefix="kelvor-fixtures-")


def out(kind, name, data):
    d = os.path.join(ROOT, kind)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def run(*args):
    subprocess.run(args, check=True)


def picture(w=23, h=17, seed=1):
    """RGB picture with gradients and noise, so every filter gets used."""
    rng = np.random.default_rng(seed)
    y, x = np.mgrid[0:h, 0:w]
    a = np.zeros((h, w, 3), np.uint8)
    a[..., 0] = (x * 255 // max(w - 1, 1)).astype(np.uint8)
    a[..., 1] = (y * 255 // max(h - 1, 1)).astype(np.uint8)
    a[..., 2] = rng.integers(0, 256, (h, w), dtype=np.uint8)
    return Image.fromarray(a, "RGB")


def rgba(w=23, h=17):
    im = picture(w, h)
    alpha = np.fromfunction(lambda y, x: (x * 11 + y * 7) % 256, (h, w)).astype(np.uint8)
    alpha[0, 0], alpha[1, 1] = 0, 255
    im.putalpha(Image.fromarray(alpha, "L"))
    return im


def saved(im, fmt, **kw):
    b = io.BytesIO()
    im.save(b, fmt, **kw)
    return b.getvalue()


def tmpfile(name, data=None):
    p = os.path.join(TMP, name)
    if data is not None:
        with open(p, "wb") as f:
            f.write(data)
    return p


def magick(src_im, args, ext):
    src = tmpfile("src.png", saved(src_im, "PNG"))
    dst = tmpfile("dst." + ext)
    run("convert", src, *args, dst)
    return open(dst, "rb").read()


def be32(v):
    return struct.pack(">I", v)


def png_chunk(t, data):
    return be32(len(data)) + t + data + be32(zlib.crc32(t + data) & 0xFFFFFFFF)


def png_file(w, h, depth, ctype, raw_rows, extra=b"", interlace=0, idat=None):
    ihdr = struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, interlace)
    body = png_chunk(b"IHDR", ihdr) + extra
    body += png_chunk(b"IDAT", zlib.compress(raw_rows) if idat is None else idat)
    return b"\x89PNG\r\n\x1a\n" + body + png_chunk(b"IEND", b"")


def pack_bits(v, bits):
    """Rows of sub-byte samples, most significant first."""
    rows = []
    for r in v:
        b, acc, n = b"", 0, 0
        for x in r:
            acc = (acc << bits) | int(x)
            n += bits
            if n == 8:
                b += bytes([acc])
                acc, n = 0, 0
        if n:
            b += bytes([acc << (8 - n)])
        rows.append(b)
    return rows


def filtered(rows, d):
    """The rows under filters 0, 1, 2, 3, 4 in turn, filter bytes included."""
    out_rows, prev = b"", bytes(len(rows[0]))
    for k, row in enumerate(rows):
        t = k % 5
        f = bytearray()
        for i, x in enumerate(row):
            a = row[i - d] if i >= d else 0
            b = prev[i]
            c = prev[i - d] if i >= d else 0
            if t == 1:
                x -= a
            elif t == 2:
                x -= b
            elif t == 3:
                x -= (a + b) // 2
            elif t == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                x -= a if pa <= pb and pa <= pc else b if pb <= pc else c
            f.append(x % 256)
        out_rows += bytes([t]) + bytes(f)
        prev = row
    return out_rows


# ---- PNG ----------------------------------------------------------------
def make_png():
    im = picture()
    grey = im.convert("L")
    out("png", "valid_rgb8_pil.png", saved(im, "PNG"))
    out("png", "valid_rgba8_pil.png", saved(rgba(), "PNG"))
    out("png", "valid_grey8_pil.png", saved(grey, "PNG"))
    out("png", "valid_grey1_pil.png", saved(grey.convert("1"), "PNG"))
    out("png", "valid_greyalpha8_pil.png", saved(rgba().convert("LA"), "PNG"))
    g16 = Image.fromarray((np.asarray(grey).astype(np.uint16) * 257 + 13).astype(np.uint16))
    out("png", "valid_grey16_pil.png", saved(g16, "PNG"))
    pal = im.quantize(colors=200)
    out("png", "valid_palette8_pil.png", saved(pal, "PNG"))
    for bits, colours in ((1, 2), (2, 4), (4, 16)):
        out("png", "valid_palette%d_pil.png" % bits, saved(im.quantize(colors=colours), "PNG", bits=bits))
    out("png", "valid_palette_trns_pil.png", saved(im.quantize(colors=16), "PNG",
                                                   transparency=bytes(range(0, 160, 20))))
    out("png", "valid_grey_trns_pil.png", saved(grey, "PNG", transparency=int(np.asarray(grey)[3, 4])))
    rgbpix = tuple(int(v) for v in np.asarray(im)[5, 6])
    out("png", "valid_rgb_trns_pil.png", saved(im, "PNG", transparency=rgbpix))
    # ImageMagick: 16-bit colour, low grey depths, Adam7, every filter type.
    plain = ["-strip", "-define", "png:exclude-chunk=bKGD,date,tIME"]
    out("png", "valid_rgb16_im.png", magick(im, plain + ["-depth", "16", "-define", "png:bit-depth=16", "-define", "png:color-type=2"], "png"))
    out("png", "valid_rgba16_im.png", magick(rgba(), plain + ["-depth", "16", "-define", "png:bit-depth=16", "-define", "png:color-type=6"], "png"))
    out("png", "valid_greyalpha16_im.png", magick(rgba().convert("LA"), plain + ["-depth", "16", "-define", "png:bit-depth=16", "-define", "png:color-type=4"], "png"))
    # Written here: 2- and 4-bit greyscale, and rows under each of the five
    # filters in turn.
    g = np.asarray(grey)
    for bits in (2, 4):
        v = (g >> (8 - bits)).astype(np.uint8)
        out("png", "valid_grey%d_filters.png" % bits, png_file(g.shape[1], g.shape[0], bits, 0, filtered(pack_bits(v, bits), 1)))
    a = np.asarray(im)
    out("png", "valid_rgb8_filters.png", png_file(a.shape[1], a.shape[0], 8, 2, filtered([r.tobytes() for r in a], 3)))
    a16 = (np.asarray(rgba()).astype(np.uint16) * 257 + 3).astype(">u2")
    out("png", "valid_rgba16_filters.png", png_file(a16.shape[1], a16.shape[0], 16, 6, filtered([r.tobytes() for r in a16], 8)))
    out("png", "valid_rgb8_filters_im.png", magick(im, plain + ["-quality", "95", "-define", "png:color-type=2"], "png"))
    out("png", "valid_rgb8_adam7_im.png", magick(im, plain + ["-interlace", "PNG", "-define", "png:color-type=2"], "png"))
    out("png", "valid_rgba8_adam7_im.png", magick(rgba(), plain + ["-interlace", "PNG", "-define", "png:color-type=6"], "png"))
    out("png", "valid_rgb16_adam7_im.png", magick(picture(9, 7), plain + ["-interlace", "PNG", "-depth", "16", "-define", "png:bit-depth=16", "-define", "png:color-type=2"], "png"))
    for w, h in ((1, 1), (3, 3)):
        out("png", "valid_rgb8_adam7_%dx%d_im.png" % (w, h), magick(picture(w, h), plain + ["-interlace", "PNG", "-define", "png:color-type=2"], "png"))
    out("png", "valid_grey1_adam7_im.png", magick(grey.convert("1"), plain + ["-interlace", "PNG", "-define", "png:bit-depth=1", "-define", "png:color-type=0"], "png"))
    out("png", "valid_palette2_adam7_im.png", magick(picture(5, 3).quantize(colors=4), plain + ["-interlace", "PNG", "-define", "png:bit-depth=2", "-define", "png:color-type=3"], "png"))
    # Malformed files, one for each check.
    rows = b"".join(b"\x00" + bytes([v % 256] * 9) for v in range(4))
    out("png", "bad_type_depth.png", png_file(3, 4, 4, 2, rows))  # truecolour needs 8 or 16 bits
    out("png", "bad_width_zero.png", png_file(0, 4, 8, 2, rows))
    out("png", "bad_size_huge.png", png_file(0x7FFFFFFF, 0x7FFFFFFF, 8, 2, rows))
    out("png", "bad_trns_length.png", png_file(3, 4, 8, 2, rows, png_chunk(b"tRNS", b"\x00\x01")))
    out("png", "bad_palette_missing.png", png_file(9, 4, 8, 3, rows))
    plte = png_chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0]))
    out("png", "bad_bkgd_index_beyond.png", png_file(9, 4, 8, 3, b"".join(b"\x00" + bytes([i % 2] * 9) for i in range(4)), plte + png_chunk(b"bKGD", b"\x09")))
    out("png", "bad_palette_index_beyond.png", png_file(9, 4, 8, 3, rows, plte))
    full = png_file(3, 4, 8, 2, b"".join(b"\x00" + bytes(range(9)) for _ in range(4)))
    out("png", "bad_idat_truncated.png", full[:45])
    out("png", "bad_zlib_corrupt.png", png_file(3, 4, 8, 2, rows, idat=b"\x78\x9c\xff\xff\xff\xff"))


# ---- BMP ----------------------------------------------------------------
def bmp_headers(w, h, bits, compression=0, colours=0, header=40, offset=None, data=b"", table=b""):
    info = struct.pack("<IiiHHIIiiII", header, w, h, 1, bits, compression, len(data), 2835, 2835, colours, 0)
    info += b"\x00" * (header - 40)
    off = 14 + header + len(table) if offset is None else offset
    return b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off) + info + table + data


def rle4(rows, w):
    """RLE4 of rows of 4-bit indices, bottom row first: encoded runs, and
    absolute runs of four pixels (Pillow reads odd absolute runs short)."""
    b = b""
    for r in rows:
        i = 0
        while i < w:
            j = i
            while j < w and r[j] == r[i] and j - i < 255:
                j += 1
            if j - i >= 3 or w - i < 4:
                n = max(j - i, 1) if j - i >= 3 else min(w - i, 2)
                pair = r[i:i + n] + r[i:i + 1]
                b += bytes([n, (pair[0] << 4) | pair[1]])
                i += n
            else:
                q = r[i:i + 4]
                b += bytes([0, 4, (q[0] << 4) | q[1], (q[2] << 4) | q[3]])
                i += 4
        b += b"\x00\x00"
    return b + b"\x00\x01"


def make_bmp():
    im = picture()
    out("bmp", "valid_rgb24_pil.bmp", saved(im, "BMP"))
    out("bmp", "valid_grey8_pil.bmp", saved(im.convert("L"), "BMP"))
    out("bmp", "valid_palette8_pil.bmp", saved(im.quantize(colors=100), "BMP"))
    out("bmp", "valid_bilevel1_pil.bmp", saved(im.convert("1"), "BMP"))
    out("bmp", "valid_bilevel1_w33_pil.bmp", saved(picture(33, 5).convert("1"), "BMP"))
    src = tmpfile("q16.png", saved(im.quantize(colors=16).convert("RGB"), "PNG"))
    for name, args in (("valid_palette4_im.bmp", ["-type", "Palette", "-colors", "16", "BMP3:%s"]),
                       ("valid_rle8_im.bmp", ["-type", "Palette", "-compress", "RLE", "BMP3:%s"]),
                       ("valid_v5_rgb24_im.bmp", ["-type", "TrueColor", "BMP:%s"]),
                       ("valid_v4_rgb24_im.bmp", ["-type", "TrueColor", "-define", "bmp:format=bmp4", "BMP:%s"])):
        dst = tmpfile(name)
        run("convert", src, *args[:-1], args[-1] % dst)
        out("bmp", name, open(dst, "rb").read())
    # RLE4 written here (ImageMagick writes RLE only for 8 bits).
    pal = im.quantize(colors=16)
    idx = np.asarray(pal)
    h, w = idx.shape
    table = b"".join(bytes([c[2], c[1], c[0], 0]) for c in np.array(pal.getpalette()[:48]).reshape(16, 3))
    rows = [list(int(v) for v in idx[h - 1 - k]) for k in range(h)]
    out("bmp", "valid_rle4.bmp", bmp_headers(w, h, 4, 2, 16, data=rle4(rows, w), table=table))
    # Top-down rows (negative height).
    b = bytearray(saved(im, "BMP"))
    stride = (w * 3 + 3) // 4 * 4
    off = struct.unpack_from("<I", b, 10)[0]
    rows24 = [bytes(b[off + k * stride: off + (k + 1) * stride]) for k in range(h)]
    b[off:] = b"".join(reversed(rows24))
    struct.pack_into("<i", b, 22, -h)
    out("bmp", "valid_topdown_rgb24.bmp", bytes(b))
    # Malformed files.
    grey_table = b"".join(bytes([v, v, v, 0]) for v in range(256))
    pix = bytes([1, 2, 3, 0])
    out("bmp", "bad_colours_used_huge.bmp", bmp_headers(3, 1, 8, 0, 100000, data=pix, table=grey_table, offset=14 + 40 + 1024))
    out("bmp", "bad_index_beyond_table.bmp", bmp_headers(3, 1, 8, 0, 2, data=bytes([1, 7, 200, 0]), table=bytes([9, 8, 7, 0, 1, 2, 3, 0])))
    out("bmp", "bad_width_negative.bmp", bmp_headers(-3, 1, 24, data=bytes(12)))
    out("bmp", "bad_height_zero.bmp", bmp_headers(3, 0, 24, data=bytes(12)))
    out("bmp", "bad_size_huge.bmp", bmp_headers(0x7FFFFFFF, 0x7FFFFFFF, 24, data=bytes(12)))
    out("bmp", "bad_16bit.bmp", bmp_headers(2, 1, 16, data=bytes(4)))
    out("bmp", "bad_32bit.bmp", bmp_headers(2, 1, 32, data=bytes(8)))
    out("bmp", "bad_32bit_bitfields.bmp", bmp_headers(2, 1, 32, 3, data=bytes(8)))
    out("bmp", "bad_rows_truncated.bmp", bmp_headers(3, 4, 24, data=bytes(12 * 3 + 5)))
    out("bmp", "bad_rle_no_end.bmp", bmp_headers(3, 2, 8, 1, 256, data=b"\x03\x05\x00\x00", table=grey_table))
    out("bmp", "bad_rle8_with_1bit.bmp", bmp_headers(3, 2, 1, 1, 2, data=b"\x00\x01", table=grey_table[:8]))
    out("bmp", "bad_rle_top_down.bmp", bmp_headers(3, -2, 8, 1, 256, data=b"\x03\x05\x00\x01", table=grey_table))
    out("bmp", "bad_header_core12.bmp", b"BM" + struct.pack("<IHHI", 26 + 12, 0, 0, 26) + struct.pack("<IHHHH", 12, 2, 1, 1, 24) + bytes(12))
    out("bmp", "bad_offset_past_end.bmp", bmp_headers(3, 1, 24, offset=100000, data=bytes(12)))


# ---- GIF ----------------------------------------------------------------
def gif_parts(data):
    """Header+screen, global table, the rest, of a GIF with a global table."""
    flags = data[10]
    n = 3 * (2 << (flags & 7)) if flags & 0x80 else 0
    return data[:13], data[13:13 + n], data[13 + n:]


def image_start(rest):
    """Offset of the image separator in the blocks after the global table."""
    i = 0
    while rest[i] == 0x21:
        i += 2
        while rest[i]:
            i += rest[i] + 1
        i += 1
    assert rest[i] == 0x2C
    return i


def rechunk(rest, size):
    """The image data of the first image in sub-blocks of the given size."""
    i = image_start(rest)
    flags = rest[i + 9]
    j = i + 10 + (3 * (2 << (flags & 7)) if flags & 0x80 else 0)
    head, m, k = rest[:j], rest[j], j + 1
    data = b""
    while rest[k]:
        data += rest[k + 1:k + 1 + rest[k]]
        k += rest[k] + 1
    blocks = b"".join(bytes([len(data[p:p + size])]) + data[p:p + size] for p in range(0, len(data), size))
    return head + bytes([m]) + blocks + b"\x00" + rest[k + 1:]


def make_gif():
    im = picture()
    q = im.quantize(colors=64)
    out("gif", "valid_interlaced_pil.gif", saved(q, "GIF"))
    out("gif", "valid_plain_pil.gif", saved(q, "GIF", interlace=False))
    out("gif", "valid_two_colours_pil.gif", saved(im.convert("1").convert("P"), "GIF", interlace=False))
    out("gif", "valid_256_colours_pil.gif", saved(picture(64, 64, seed=3).quantize(colors=256), "GIF", interlace=False))
    out("gif", "valid_transparency_pil.gif", saved(q, "GIF", transparency=3, comment=b"a, b, c"))
    src = tmpfile("g.png", saved(q.convert("RGB"), "PNG"))
    for name, args in (("valid_plain_im.gif", []), ("valid_interlaced_im.gif", ["-interlace", "GIF"])):
        dst = tmpfile(name)
        run("convert", src, *args, dst)
        out("gif", name, open(dst, "rb").read())
    # Local colour table in place of the global one.
    head, table, rest = gif_parts(saved(q, "GIF", interlace=False))
    i = image_start(rest)
    size = head[10] & 7
    local = rest[:i + 9] + bytes([rest[i + 9] | 0x80 | size]) + table + rest[i + 10:]
    out("gif", "valid_local_table.gif", head[:10] + bytes([head[10] & 0x7F]) + head[11:] + local)
    # Both tables: the local one holds; the global one is reversed.
    glob = b"".join(table[p:p + 3] for p in reversed(range(0, len(table), 3)))
    out("gif", "valid_local_over_global.gif", head + glob + local)
    # An extension whose data holds the separator byte 0x2C.
    ext = b"\x21\xFE\x05,,,,,\x00"
    out("gif", "valid_comma_in_extension.gif", head + table + ext + rest)
    # Codes spread over sub-blocks of one and two bytes.
    out("gif", "valid_subblocks_1.gif", head + table + rechunk(rest, 1))
    out("gif", "valid_subblocks_2_256.gif", (lambda p: p[0] + p[1] + rechunk(p[2], 2))(gif_parts(saved(picture(64, 64, seed=3).quantize(colors=256), "GIF", interlace=False))))
    # Malformed files.
    def gif(w, h, flags, table, codes, m=2, screen=None, tail=b"\x00\x3B"):
        sw, sh = screen or (w, h)
        return (b"GIF89a" + struct.pack("<HHBBB", sw, sh, flags, 0, 0) + table + b"\x2C" +
                struct.pack("<HHHHB", 0, 0, w, h, 0) + bytes([m]) + bytes([len(codes)]) + codes + tail)

    def pack(codes, size=3):
        v, n, b = 0, 0, b""
        for c, s in codes:
            v |= c << n
            n += s
            while n >= 8:
                b += bytes([v & 255])
                v >>= 8
                n -= 8
        return b + (bytes([v]) if n else b"")

    t4 = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
    ok = pack([(4, 3), (1, 3), (0, 3), (3, 3), (5, 4)])
    out("gif", "valid_tiny.gif", gif(3, 1, 0x81, t4, ok))
    out("gif", "bad_index_beyond_table.gif", gif(3, 1, 0x80, t4[:6], pack([(4, 3), (3, 3), (2, 3), (1, 3), (5, 4)])))
    out("gif", "bad_no_colour_table.gif", gif(3, 1, 0x00, b"", ok))
    out("gif", "bad_screen_huge.gif", gif(3, 1, 0x81, t4, ok, screen=(65535, 65535)))
    out("gif", "bad_code_after_clear.gif", gif(3, 1, 0x81, t4, pack([(4, 3), (6, 3), (5, 3)])))
    out("gif", "bad_code_beyond_next.gif", gif(3, 1, 0x81, t4, pack([(4, 3), (1, 3), (7, 3), (5, 3)])))
    out("gif", "bad_min_code_size.gif", gif(3, 1, 0x81, t4, ok, m=12))
    out("gif", "bad_no_end_code.gif", gif(3, 2, 0x81, t4, pack([(4, 3), (1, 3)])))
    out("gif", "bad_trailer_for_terminator.gif", gif(3, 1, 0x81, t4, ok, tail=b"\x3B"))
    out("gif", "bad_extension_truncated.gif", b"GIF89a" + struct.pack("<HHBBB", 3, 1, 0x81, 0, 0) + t4 + b"\x21\xFE\x09abc")
    out("gif", "bad_image_width_zero.gif", gif(0, 1, 0x81, t4, ok))


# ---- TIFF ---------------------------------------------------------------
def tiff_entries(entries, little=True, data_at=None):
    """A TIFF with the entries (tag, type, values) and the pixel data after."""
    e = "<" if little else ">"
    n = len(entries)
    ifd_size = 2 + 12 * n + 4
    extra = b""
    body = struct.pack(e + "H", n)
    base = 8 + ifd_size
    for tag, typ, vals in sorted(entries):
        size = {3: 2, 4: 4}[typ]
        raw = b"".join(struct.pack(e + ("H" if typ == 3 else "I"), v) for v in vals)
        if len(raw) <= 4:
            field = raw.ljust(4, b"\x00")
        else:
            field = struct.pack(e + "I", base + len(extra))
            extra += raw
        body += struct.pack(e + "HHI", tag, typ, len(vals)) + field
    body += b"\x00\x00\x00\x00"
    return (b"II*\x00" if little else b"MM\x00*") + struct.pack(e + "I", 8) + body + extra


def raw_tiff(w, h, pixels, photometric=1, bits=8, samples=1, extra=(), compression=1, rps=None, little=True):
    head_len = None
    entries = [(256, 4, [w]), (257, 4, [h]), (258, 3, [bits] * samples), (259, 3, [compression]),
               (262, 3, [photometric]), (277, 3, [samples]), (278, 4, [rps or h]), (279, 4, [len(pixels)])]
    entries += list(extra)
    # Two passes: the strip offset follows the directory and its values.
    probe = tiff_entries(entries + [(273, 4, [0])], little)
    return tiff_entries(entries + [(273, 4, [len(probe)])], little) + pixels


def tiffcp(src_data, *args):
    src = tmpfile("in.tif", src_data)
    dst = tmpfile("out.tif")
    if os.path.exists(dst):
        os.remove(dst)
    run("tiffcp", *args, src, dst)
    return open(dst, "rb").read()


def first_strip(data):
    im = Image.open(io.BytesIO(data))
    tags = im.tag_v2
    off = tags.get(273, tags.get(324))
    cnt = tags.get(279, tags.get(325))
    return data[off[0]:off[0] + cnt[0]]


def make_tiff():
    im = picture(40, 30)
    raw = saved(im, "TIFF")
    out("tiff", "valid_rgb8_pil.tif", raw)
    out("tiff", "valid_grey8_pil.tif", saved(im.convert("L"), "TIFF"))
    out("tiff", "valid_bilevel1_pil.tif", saved(im.convert("1"), "TIFF"))
    out("tiff", "valid_palette8_pil.tif", saved(im.quantize(colors=50), "TIFF"))
    out("tiff", "valid_grey16_pil.tif", saved(Image.fromarray((np.asarray(im.convert("L")).astype(np.uint16) * 251).astype(np.uint16)), "TIFF"))
    f = (np.asarray(im.convert("L")).astype(np.float32) / 40.0 - 1.5)
    out("tiff", "valid_float32_pil.tif", saved(Image.fromarray(f, "F"), "TIFF"))
    out("tiff", "valid_rgb8_lzw_pil.tif", saved(im, "TIFF", compression="tiff_lzw"))
    out("tiff", "valid_rgb8_packbits_pil.tif", saved(im, "TIFF", compression="packbits"))
    out("tiff", "valid_rgb8_lzw_tiffcp.tif", tiffcp(raw, "-c", "lzw", "-r", "7"))
    out("tiff", "valid_rgb8_packbits_tiffcp.tif", tiffcp(raw, "-c", "packbits", "-r", "7"))
    out("tiff", "valid_rgb8_predictor_tiffcp.tif", tiffcp(raw, "-c", "lzw:2", "-r", "4"))
    out("tiff", "valid_grey8_predictor_tiffcp.tif", tiffcp(saved(im.convert("L"), "TIFF"), "-c", "lzw:2", "-r", "5"))
    out("tiff", "valid_rgb8_tiles_tiffcp.tif", tiffcp(raw, "-t", "-w", "16", "-l", "16"))
    out("tiff", "valid_rgb8_tiles_lzw_tiffcp.tif", tiffcp(raw, "-t", "-w", "16", "-l", "16", "-c", "lzw"))
    out("tiff", "valid_palette8_tiles_packbits_tiffcp.tif", tiffcp(saved(im.quantize(colors=50), "TIFF"), "-t", "-w", "32", "-l", "16", "-c", "packbits"))
    out("tiff", "valid_rgb8_bigendian_tiffcp.tif", tiffcp(raw, "-B", "-c", "lzw", "-r", "9"))
    out("tiff", "valid_grey16_bigendian_tiffcp.tif", tiffcp(saved(Image.fromarray((np.asarray(im.convert("L")).astype(np.uint16) * 251).astype(np.uint16)), "TIFF"), "-B"))
    out("tiff", "valid_float32_bigendian_tiffcp.tif", tiffcp(saved(Image.fromarray(f, "F"), "TIFF"), "-B"))
    # Pillow misreads this one; the tests compare it with the file above.
    out("tiff", "seed_float32_bigendian_lzw_tiffcp.tif", tiffcp(saved(Image.fromarray(f, "F"), "TIFF"), "-B", "-c", "lzw"))
    for bits in (2, 4):
        out("tiff", "valid_grey%d_im.tif" % bits, magick(im.convert("L"), ["-strip", "-colorspace", "Gray", "-depth", str(bits), "-compress", "None"], "tif"))
    out("tiff", "valid_rgb16_im.tif", magick(im, ["-strip", "-depth", "16", "-compress", "None"], "tif"))
    g = np.asarray(im.convert("L"))
    out("tiff", "valid_grey8_miniswhite.tif", raw_tiff(40, 30, (255 - g).tobytes(), photometric=0, rps=8))
    g4 = pack_bits(g >> 4, 4)
    out("tiff", "valid_grey4_miniswhite_bigendian.tif", raw_tiff(40, 30, b"".join(g4), photometric=0, bits=4, little=False))
    out("tiff", "valid_palette4_im.tif", magick(im.quantize(colors=16).convert("RGB"), ["-strip", "-type", "Palette", "-depth", "4", "-compress", "None"], "tif"))
    # Malformed files.
    px = bytes(range(12))
    out("tiff", "bad_rows_per_strip_huge.tif", raw_tiff(4, 3, px, rps=0xFFFFFFFF))
    out("tiff", "bad_tile_width_zero.tif", tiff_entries([(256, 4, [4]), (257, 4, [3]), (258, 3, [8]), (262, 3, [1]), (322, 4, [0]), (323, 4, [16]), (324, 4, [8]), (325, 4, [12])]))
    tiles = tiffcp(raw, "-t", "-w", "16", "-l", "16")
    out("tiff", "bad_palette_no_colormap.tif", raw_tiff(4, 3, px, photometric=3))
    out("tiff", "bad_rgb_one_sample.tif", raw_tiff(4, 3, px, photometric=2))
    out("tiff", "bad_grey_three_samples.tif", raw_tiff(4, 1, px, photometric=1, samples=3))
    out("tiff", "bad_strip_past_end.tif", raw_tiff(4, 3, px)[:-4])
    out("tiff", "bad_lzw_first_code.tif", raw_tiff(2, 1, lzw_codes([256, 300, 257]), compression=5))
    out("tiff", "bad_lzw_code_beyond_next.tif", raw_tiff(2, 1, lzw_codes([256, 65, 300, 257]), compression=5))
    out("tiff", "bad_lzw_no_end_code.tif", raw_tiff(4, 1, lzw_codes([256, 65]), compression=5))
    out("tiff", "bad_packbits_overflow.tif", raw_tiff(2, 1, bytes([0xFD, 7]), compression=32773))
    out("tiff", "bad_planar_separate.tif", raw_tiff(4, 1, px, photometric=2, samples=3, extra=[(284, 3, [2])]))
    out("tiff", "valid_rgb8_tiles_100_tiffcp.tif", tiffcp(saved(picture(100, 20), "TIFF"), "-t", "-w", "64", "-l", "16"))
    for name, kw in (("cmyk", dict(photometric=5, samples=4)), ("ycbcr", dict(photometric=6, samples=3)),
                     ("four_samples", dict(photometric=2, samples=4)), ("compression_7", dict(compression=7)),
                     ("predictor_16bit", dict(bits=16, extra=[(317, 3, [2])])),
                     ("float_rgb", dict(photometric=2, samples=3, bits=32, extra=[(339, 3, [3, 3, 3])]))):
        out("tiff", "bad_unsupported_%s.tif" % name, raw_tiff(2, 1, bytes(16), **kw))
    five = struct.pack("<10H", *[0x0102 * (k + 1) for k in range(5)] + [0x1000 * (k + 1) for k in range(5)])
    out("tiff", "bad_five_samples_for_array.tif", raw_tiff(2, 1, five, photometric=1, bits=16, samples=5))
    out("tiff", "bad_byte_counts_fewer.tif", tiff_entries([(256, 4, [4]), (257, 4, [2]), (258, 3, [8]), (262, 3, [1]), (273, 4, [8, 20]), (278, 4, [1]), (279, 4, [4])]))
    # LZW and PackBits streams on their own, taken from strips written above.
    out("lzw", "valid_rgb8_strip.lzw", first_strip(tiffcp(raw, "-c", "lzw")))
    out("lzw", "valid_predictor_strip.lzw", first_strip(tiffcp(raw, "-c", "lzw:2", "-r", "4")))
    out("lzw", "valid_pil_strip.lzw", first_strip(saved(im, "TIFF", compression="tiff_lzw")))
    out("lzw", "valid_abab.lzw", lzw_codes([256, 65, 66, 258, 257]))
    out("lzw", "bad_first_code.lzw", lzw_codes([256, 300, 257]))
    out("lzw", "bad_beyond_next.lzw", lzw_codes([256, 65, 260, 257]))
    out("lzw", "bad_no_end.lzw", lzw_codes([256, 65, 66]))
    out("packbits", "valid_rgb8_strip.pb", first_strip(tiffcp(raw, "-c", "packbits")))
    out("packbits", "valid_example.pb", bytes([2, 1, 2, 3, 254, 9, 128]))
    out("packbits", "bad_literal_past_end.pb", bytes([5, 1, 2]))
    out("packbits", "bad_run_past_output.pb", bytes([0x81, 7] * 40))


def lzw_codes(codes):
    """9-bit TIFF LZW codes, most significant bit first."""
    v, n, b = 0, 0, b""
    for c in codes:
        v = (v << 9) | c
        n += 9
        while n >= 8:
            b += bytes([(v >> (n - 8)) & 255])
            n -= 8
    return b + (bytes([(v << (8 - n)) & 255]) if n else b"")


if __name__ == "__main__":
    make_png()
    make_bmp()
    make_gif()
    make_tiff()
    print("fixtures written to", os.path.normpath(ROOT))
