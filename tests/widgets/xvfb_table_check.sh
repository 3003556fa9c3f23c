#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): a table of 256 x 256
# cells scrolled to its middle is clicked and typed into with xdotool; the
# cell clicked takes the text, Tab selects the next cell's text so that
# typing replaces it, and the screen shows the table window's own pixels,
# pixel for pixel.
source "$(dirname "$0")/../support/xvfb_driver.sh"
start table
await '^target '
read -r _ x y w h _ display < <(grep '^window ' out.txt)
[ "$display" = 1 ] || fail "no display in the program"
read -r _ tx ty row column < <(grep '^target ' out.txt)
sleep 1
xdotool mousemove --sync "$tx" "$ty" click 1
sleep 0.3
xdotool key End type Ann
xdotool key Tab type Bob
sleep 0.5
touch dump
await '^dumped'
sleep 0.5
import -window root root.png
touch done
finish
expect() {
  got=$(grep "^cell $1 $2 " out.txt | head -1)
  [ "$got" = "cell $1 $2 $3" ] || fail "got '$got', expected 'cell $1 $2 $3'"
}
expect "$row" "$column" "$(((row - 1) * 256 + column - 1))Ann"
expect "$row" "$((column + 1))" Bob
/usr/bin/python3 - "$x" "$y" "$w" "$h" <<'PY'
import sys
from PIL import Image
x, y, w, h = map(int, sys.argv[1:5])
shot = Image.open("root.png").convert("RGB").crop((x, y, x + w, y + h))
own = Image.open("table.ppm").convert("RGB")
differ = sum(1 for a, b in zip(shot.getdata(), own.getdata()) if a != b)
print("%d of %d pixels differ" % (differ, w * h))
sys.exit(0 if differ == 0 and own.size == (w, h) else 1)
PY
echo "the clicked cell took the text, Tab replaced the next one, the screen shows the table"
