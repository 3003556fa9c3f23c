#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): a dialog of nested HORI
# and VERT containers is captured from the screen with import, and the
# rectangle of every label is measured against the layout formulas.
source "$(dirname "$0")/xvfb_dialog.sh"
capture_dialog "$1"
/usr/bin/python3 - "$x" "$y" "$L" "$C" "$SX" "$SY" "$MX" "$MY" <<'PY'
import sys
from PIL import Image
x, y, L, C, SX, SY, MX, MY = map(int, sys.argv[1:])
shot = Image.open("root.png").convert("RGB")
W = 20 * C  # the default widget width of 20 characters
# The layout: a label in the vertical main widget, then a horizontal row
# with two labels and a vertical column of two more.
row_y = MY + L + SY
expected = {
    (255, 0, 0): (MX, MY),
    (0, 255, 0): (MX, row_y),
    (0, 0, 255): (MX + W + SX, row_y),
    (255, 255, 0): (MX + 2 * (W + SX), row_y),
    (255, 0, 255): (MX + 2 * (W + SX), row_y + L + SY),
}
width = MX + 3 * W + 2 * SX + MX
height = row_y + 2 * L + SY + MY
region = shot.crop((x, y, x + width + 40, y + height + 40))
px = region.load()
bad = 0
for colour, (ex, ey) in expected.items():
    xs = [i for i in range(region.width) for j in range(region.height) if px[i, j] == colour]
    ys = [j for i in range(region.width) for j in range(region.height) if px[i, j] == colour]
    if not xs:
        print("colour", colour, "not found"); bad += 1; continue
    box = (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    want = (ex, ey, W, L)
    print(colour, "measured", box, "expected", want)
    bad += box != want
sys.exit(1 if bad else 0)
PY
echo "every control at its layout rectangle"
