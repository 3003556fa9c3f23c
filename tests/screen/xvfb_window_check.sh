#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): a plot shown in a real X
# window is captured from the screen and compared by ink mask with the same
# drawing on the raster; the window must lie where the placement puts it;
# a click, a drag and a key sent by xdotool must come back from csrpt1,
# csrrec and csrpos as the event script gives them headless; and a right
# click from xdotool must end the wait with exit status 0.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
unset KELVOR_EVENTS
"$program" scene.ppm > out.txt 2> err.txt &
pid=$!
for _ in $(seq 100); do
  grep -q '^window ' out.txt 2>/dev/null && break
  sleep 0.1
done
read -r _ x y w h _ display < <(grep '^window ' out.txt)
[ "$display" = 1 ] || { echo "no display in the program"; exit 1; }
# The default placement of window 1: right bottom of the 1920 x 1080
# desktop, with frame 4 x 4 and caption 23 round the client.
[ "$x" = $((1920 - w - 8 + 4)) ] && [ "$y" = $((1080 - h - 8 - 23 + 4 + 23)) ] ||
  { echo "window at $x $y, size $w x $h"; exit 1; }
sleep 1
import -window root root.png
/usr/bin/python3 - "$x" "$y" "$w" "$h" <<'PY'
import sys
from PIL import Image
x, y, w, h = map(int, sys.argv[1:5])
shot = Image.open("root.png").convert("RGB").crop((x, y, x + w, y + h))
ref = Image.open("scene.ppm").convert("RGB")
assert ref.size == (w, h), (ref.size, w, h)
a = [p != (0, 0, 0) for p in shot.getdata()]
b = [p != (0, 0, 0) for p in ref.getdata()]
both = sum(1 for i, j in zip(a, b) if i and j)
either = sum(1 for i, j in zip(a, b) if i or j)
iou = both / either if either else 1.0
print("ink IoU %.4f over %d pixels" % (iou, either))
sys.exit(0 if iou >= 0.9 and sum(b) > 8000 else 1)
PY
# Cursor input: each step once the program waits for it.
await() {
  for _ in $(seq 100); do
    grep -q "^$1" out.txt 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no '$1' from the program"; cat out.txt; exit 1
}
expect() {
  got=$(grep "^$1 " out.txt | head -1)
  [ "$got" = "$1 $2" ] || { echo "$1: got '$got', expected '$1 $2'"; exit 1; }
}
await "ready pt1"; sleep 0.3
xdotool mousemove --sync $((x + 40)) $((y + 30)) click 1
await "pt1 "; expect pt1 "40 30"
await "ready rec"; sleep 0.3
xdotool mousemove --sync $((x + 300)) $((y + 200)) mousedown 1 mousemove --sync $((x + 250)) $((y + 150)) \
  mousemove --sync $((x + 120)) $((y + 90)) mouseup 1
await "rec "; expect rec "300 200 120 90"
await "ready pos"; sleep 0.3
xdotool mousemove --sync $((x + 77)) $((y + 66)) key Up
await "pos "; expect pos "2 77 66"
xdotool mousemove --sync $((x + 50)) $((y + 50)) click 3
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "the wait did not end"; exit 1; fi
wait "$pid"
grep -q '^done' out.txt
! grep -q 'no more input' err.txt
echo "window placed, drawn, read with the cursor and closed by the right button"
