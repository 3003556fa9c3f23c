#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): a dialog of nested HORI
# and VERT containers is captured from the screen with import, and the
# rectangle of every label is measured against the layout formulas.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'touch "$work/done"; kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
unset KELVOR_EVENTS
"$program" > out.txt 2> err.txt &
pid=$!
for _ in $(seq 100); do
  grep -q '^metrics ' out.txt 2>/dev/null && break
  sleep 0.1
done
read -r _ x y _ display < <(grep '^window ' out.txt)
[ "$display" = 1 ] || { echo "no display in the program"; exit 1; }
read -r _ L C SX SY MX MY < <(grep '^metrics ' out.txt)
sleep 1
import -window root root.png
touch done
wait "$pid"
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
