#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): a Yes/No message box is
# captured from the screen with import while the event script holds it up;
# its buttons must be painted at their rectangles (a frame around the face
# with a label inside) and its text line must be there.  The script's answer
# then ends it.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
printf 'wait 2500\nanswer NO\n' > events.txt
KELVOR_EVENTS=events.txt "$program" > out.txt 2> err.txt &
pid=$!
for _ in $(seq 100); do
  grep -q '^text ' out.txt 2>/dev/null && break
  sleep 0.1
done
read -r _ x y _ _ display < <(grep '^box ' out.txt)
[ "$display" = 1 ] || { echo "no display in the program"; exit 1; }
sleep 1
import -window root root.png
wait "$pid"
grep -q '^answer 7$' out.txt || { echo "the scripted answer did not end the box"; cat out.txt; exit 1; }
grep -q '^\[kelvor\] Save the plot?$' err.txt || { echo "no line on standard error"; exit 1; }
/usr/bin/python3 - "$x" "$y" out.txt <<'PY'
import sys
from PIL import Image
x, y = int(sys.argv[1]), int(sys.argv[2])
rects = {"button": [], "text": []}
for line in open(sys.argv[3]):
    f = line.split()
    if f[0] in rects:
        rects[f[0]].append(tuple(map(int, f[1:])))
shot = Image.open("root.png").convert("RGB")
px = shot.load()
def dark(p):
    return max(p) < 0x60
bad = 0
for (l, t, r, b) in rects["button"]:
    inside = [px[x + i, y + j] for i in range(l + 3, r - 3) for j in range(t + 3, b - 3)]
    face = sum(p == (0xF0, 0xF0, 0xF0) for p in inside)
    label = sum(dark(p) for p in inside)
    edge = [px[x + i, y + b - 1] for i in range(l + 2, r - 2)]
    framed = all(p != (0xF0, 0xF0, 0xF0) for p in edge)
    print("button", (l, t, r, b), "face", face, "label", label, "framed", framed)
    bad += not (face > len(inside) // 2 and label > 5 and framed)
for (l, t, r, b) in rects["text"]:
    n = sum(dark(px[x + i, y + j]) for i in range(l, r) for j in range(t, b))
    print("text", (l, t, r, b), "dark", n)
    bad += n < 10
sys.exit(1 if bad else 0)
PY
echo "the message box is painted with its buttons and text"
