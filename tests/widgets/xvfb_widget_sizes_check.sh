#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): labels as wide as the
# widget width setting says and one line of the chosen font high, measured
# in an import capture; then the windows of the list and text dialogs,
# measured with xdotool while their event scripts hold them up, against
# the sizes from the font metrics.
source "$(dirname "$0")/xvfb_dialog.sh"
program=$1
capture_dialog "$program"
read -r _ FX FY CAP SW < <(grep '^frames ' out.txt)
"$program" dialogs > dialogs.txt 2> dialogs-err.txt &
pid=$!
wait_for() {
  for _ in $(seq 100); do
    grep -q "$1" dialogs.txt 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no '$1' from the program"; cat dialogs.txt dialogs-err.txt; exit 1
}
# The X windows of the dialogs are their client areas.
geometry() {
  for _ in $(seq 50); do
    if id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ]; then
      xdotool getwindowgeometry "$id" | sed -n 's/ *Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p'
      return 0
    fi
    sleep 0.1
  done
  echo "window $1 not found" >&2
  return 1
}
wait_for '^list shown'
read -r list_w list_h < <(geometry "List check")
wait_for '^text shown'
read -r text_w text_h < <(geometry "Text check")
wait "$pid"
grep -qx 'list 2' dialogs.txt || { echo "list dialog answered:"; cat dialogs.txt; exit 1; }
grep -qx 'text typed' dialogs.txt || { echo "text dialog answered:"; cat dialogs.txt; exit 1; }
/usr/bin/python3 - "$x" "$y" "$L" "$C" "$SX" "$SY" "$MX" "$MY" "$FX" "$FY" "$CAP" "$SW" \
  "$list_w" "$list_h" "$text_w" "$text_h" <<'PY'
import sys
from PIL import Image
x, y, L, C, SX, SY, MX, MY, FX, FY, CAP, SW, lw, lh, tw, th = map(int, sys.argv[1:])
bad = 0
shot = Image.open("root.png").convert("RGB")
region = shot.crop((x, y, x + SW // 2, y + 6 * L))
px = region.load()
# A label of 12 characters, then one of 10 % of the screen, one line each.
expected = {(255, 0, 0): (MX, MY, 12 * C, L), (0, 255, 0): (MX, MY + L + SY, SW // 10, L)}
for colour, want in expected.items():
    pts = [(i, j) for i in range(region.width) for j in range(region.height) if px[i, j] == colour]
    if not pts:
        print("colour", colour, "not found"); bad += 1; continue
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    box = (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    print(colour, "measured", box, "expected", want)
    bad += box != want
# The dialog windows: outer sizes from the metrics, less frame and caption.
W = 24 * C
rows, lines = 4, 2  # three items and a row more; a label of two lines
want_list = (W + 2 * MX, rows * L + 2 * CAP + 2 * FY + 2 * MY + SY + (lines + 1) * L - 2 * FY - CAP)
want_text = (W + 2 * MX, 2 * CAP + 4 * L + 2 * FY + 2 * MY + 1 * L + SY - 2 * FY - CAP)
for name, got, want in (("list", (lw, lh), want_list), ("text", (tw, th), want_text)):
    print(name, "dialog client", got, "expected", want)
    bad += got != want
sys.exit(1 if bad else 0)
PY
echo "widths, heights and dialog windows as the settings and the font say"
