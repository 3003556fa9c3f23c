"""Reference of the widget codings from Python's codecs, for the tests.

Prints one line per byte for cp1251 and iso8859_7 ("byte unit", the unit in
hex; bytes the codec leaves undefined are printed as "-"), then the UTF-8
and UTF-16 forms of a table of code points ("utf8 <code point> <utf-8 hex>
<utf-16 units hex>").
"""
import sys

for name in ("cp1251", "iso8859_7"):
    for b in range(256):
        try:
            u = bytes([b]).decode(name)
            print(name, b, "%04X" % ord(u))
        except UnicodeDecodeError:
            print(name, b, "-")

for cp in (0x41, 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x416, 0x20AC, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF,
           0x10000, 0x1F600, 0x10FFFF):
    ch = chr(cp)
    units = ch.encode("utf-16-be")
    print("utf8", "%X" % cp, ch.encode("utf-8").hex().upper(),
          " ".join("%02X%02X" % (units[i], units[i + 1]) for i in range(0, len(units), 2)))
sys.exit(0)
