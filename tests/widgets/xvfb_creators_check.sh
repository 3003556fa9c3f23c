#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): a dialog of labels,
# separators, an image and OK and Quit buttons is captured from the screen
# with import; every rectangle is measured against the layout formulas and
# the image against the pixels the program passed.
source "$(dirname "$0")/xvfb_dialog.sh"
capture_dialog "$1"
grep '^image ' out.txt > image.txt
/usr/bin/python3 - "$x" "$y" "$L" "$C" "$SX" "$SY" "$MX" "$MY" <<'PY'
import sys
from PIL import Image
x, y, L, C, SX, SY, MX, MY = map(int, sys.argv[1:])
shot = Image.open("root.png").convert("RGB")
W = 20 * C                 # the default widget width of 20 characters
H_SEP, V_SEP = int(0.5 * L), int(5.5 * L)
B = 3 * L // 2             # OK and Quit
words = open("image.txt").read().split()
iw, ih = int(words[1]), int(words[2])
pixels = list(map(int, words[3:]))
# The column: label, separator, label, image, vertical separator, the row of OK and Quit.
y_label1 = MY
y_hsep = y_label1 + L + SY
y_label2 = y_hsep + H_SEP + SY
y_image = y_label2 + L + SY
y_vsep = y_image + ih + SY
y_row = y_vsep + V_SEP + SY
region = shot.crop((x, y, x + MX + 2 * W + SX + 40, y + y_row + B + 40))
px = region.load()
bad = 0

def box_of(colour, within=None):
    l, t, r, b = within or (0, 0, region.width, region.height)
    pts = [(i, j) for i in range(l, r) for j in range(t, b) if px[i, j] == colour]
    if not pts:
        return None
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

def check(name, got, want):
    global bad
    print(name, "measured", got, "expected", want)
    bad += got != want

check("label 1", box_of((255, 0, 0)), (MX, y_label1, W, L))
check("label 2", box_of((0, 255, 0)), (MX, y_label2, W, L))
# Separators: the dark line in the middle of their rectangle, along its
# length up to the last pixel, which a line leaves out.
dark = (100, 100, 100)
check("horizontal separator", box_of(dark, (0, y_hsep, region.width, y_hsep + H_SEP)),
      (MX, y_hsep + H_SEP // 2, W - 1, 1))
check("vertical separator", box_of(dark, (0, y_vsep, region.width, y_vsep + V_SEP)),
      (MX + W // 2, y_vsep, 1, V_SEP - 1))
# Owner-drawn buttons: their colour framed by the light and dark edges,
# each button looked for in its own column of the row.
def button_box(colour, left):
    within = (left - SX // 2, y_row - SY // 2, left + W + SX // 2, y_row + B + SY // 2)
    boxes = [b for b in (box_of(k, within) for k in (colour, (255, 255, 255), (160, 160, 160))) if b]
    if len(boxes) < 3:
        return None
    l, t = min(b[0] for b in boxes), min(b[1] for b in boxes)
    r, u = max(b[0] + b[2] for b in boxes), max(b[1] + b[3] for b in boxes)
    return (l, t, r - l, u - t)
check("OK", button_box((0, 0, 200), MX), (MX, y_row, W, B))
check("Quit", button_box((255, 128, 0), MX + W + SX), (MX + W + SX, y_row, W, B))
# The image: exactly the caller's pixels at the control's corner.
wrong = [(i, j) for j in range(ih) for i in range(iw)
         if px[MX + i, y_image + j] != tuple(pixels[3 * (j * iw + i):3 * (j * iw + i) + 3])]
print("image pixels wrong:", len(wrong), wrong[:5])
bad += len(wrong) != 0
sys.exit(1 if bad else 0)
PY
echo "every widget at its layout rectangle, the image pixel for pixel"
