#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): a dialog of a GRID box of
# radio buttons, a labelled scale, a list, a progress bar and a table is
# captured from the screen with import, and the rectangle of every colour
# measured against the layout formulas.
source "$(dirname "$0")/xvfb_dialog.sh"
capture_dialog "$1"
/usr/bin/python3 - "$x" "$y" "$L" "$C" "$SX" "$SY" "$MX" "$MY" <<'PY'
import sys
from PIL import Image
x, y, L, C, SX, SY, MX, MY = map(int, sys.argv[1:])
rgb = [(255, 0, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255), (128, 0, 0), (0, 128, 0),
       (0, 0, 128), (128, 128, 0), (128, 0, 128), (0, 128, 128), (255, 128, 0), (255, 0, 128), (128, 255, 0),
       (0, 128, 255), (64, 0, 255), (255, 64, 64), (64, 64, 0)]
W = 20 * C          # the default widget width
S = SY              # the vertical step between widgets (no extra margins)
expected = {}       # colour -> (x, y, width, height) of its pixels
# GRID box: five items of at most 6 bytes in cells of 6 (C + 5), as many
# columns as the widget width holds, L high rows S apart.
columns = max(1, W // (6 * (C + 5)))
rows = (5 + columns - 1) // columns
bw = W // columns
top = MY
for k in range(5):
    expected[rgb[k]] = (MX + (k % columns) * bw, top + (k // columns) * (L + S), bw, L)
top += rows * L + (rows - 1) * S + S
# Horizontal scale with a label: label, bar (its colour inside the
# two-pixel bevels of the arrow boxes at its ends) and the value label.
height = 3 * L + L // 2
bar_top = top + L + L // 4
bar_height = height - 2 * (L + L // 4)
expected[rgb[5]] = (MX, top, W, L)
expected[rgb[6]] = (MX + 2, bar_top, W - 4, bar_height)
expected[rgb[7]] = (MX, bar_top + L + L // 4, W, L)
top += height + S
# List of three items: (3 + 1) L high, inside its one-pixel frame.
expected[rgb[8]] = (MX + 1, top + 1, W - 2, 4 * L - 2)
top += 4 * L + S
# Progress bar: 1.25 L high, its background inside its frame.
ph = int(1.25 * L)
expected[rgb[9]] = (MX + 1, top + 1, W - 2, ph - 2)
top += ph + S
# Table of 2 x 2 cells: the window two pixels narrower than the layout's
# width, rows of 4 L / 3, each cell one pixel short of its column and row for
# the grid, its colour inside the edit's frame.
R = 4 * L // 3
cw = (W - 2) // 2
for i in range(2):
    for j in range(2):
        expected[rgb[10 + 2 * i + j]] = (MX + j * cw + 1, top + i * R + 1, cw - 3, R - 3)
shot = Image.open("root.png").convert("RGB")
region = shot.crop((x, y, x + W + 2 * MX + 40, y + top + 2 * R + 40))
px = region.load()
boxes = {}
for j in range(region.height):
    for i in range(region.width):
        p = px[i, j]
        if p in expected:
            b = boxes.get(p)
            boxes[p] = (i, j, i, j) if b is None else (min(b[0], i), min(b[1], j), max(b[2], i), max(b[3], j))
bad = 0
for colour, want in expected.items():
    if colour not in boxes:
        print("colour", colour, "not found"); bad += 1; continue
    b = boxes[colour]
    got = (b[0], b[1], b[2] - b[0] + 1, b[3] - b[1] + 1)
    print(colour, "measured", got, "expected", want)
    bad += got != want
sys.exit(1 if bad else 0)
PY
echo "every widget at its layout rectangle"
