#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run), with no event script, so
# the dialogs wait for the input xdotool gives:
#  - an open drop-down list lies above the OK and Quit buttons below it and
#    beyond the dialog's edge (captured); after a click on an item it is gone
#    and the buttons show again (captured); opened again, a click on the
#    desktop closes it, the choice kept;
#  - a draw widget shows its one-pixel frame (captured);
#  - Escape ends dwgtxt, dwglis and dwgfil cancelled, a message box, and a
#    Yes/No box with No;
#  - the file dialog carries dwgfil's label, shows the folder's whole path,
#    lists only the mask's files and takes a double click on one, writing
#    nothing to standard error.
source "$(dirname "$0")/../support/xvfb_driver.sh"
# The programs of the first two modes answer until the file "done" appears.
end_shown() { touch done; finish; rm -f done; }
rect() { grep "^$1 " out.txt | head -1 | cut -d' ' -f2-; }

# 1. The drop-down list.
start dropdown
await '^quit '
sleep 0.5
xdotool mousemove $(centre field) click 1
await '^open '
sleep 0.5
import -window root open.png
read -r ol ot or ob oh < <(rect open)
# The fifth item, "magenta".
xdotool mousemove $(( (ol + or) / 2 )) $(( ot + 1 + 4 * oh + oh / 2 )) click 1
await '^closed '
sleep 0.5
import -window root closed.png
grep -q '^closed 5$' out.txt || fail "the click did not choose the fifth item"
/usr/bin/python3 - open.png closed.png out.txt <<'PY' || fail "the drop-down list is not shown above everything, or stays behind"
import sys
from PIL import Image
opened = Image.open(sys.argv[1]).convert("RGB").load()
closed = Image.open(sys.argv[2]).convert("RGB").load()
r = {}
for line in open(sys.argv[3]):
    f = line.split()
    if f and f[0] in ("dialog", "field", "ok", "quit", "open"):
        r[f[0]] = tuple(map(int, f[1:5]))
white = lambda p: p == (255, 255, 255)
face = lambda p: p == (0xF0, 0xF0, 0xF0)
black = lambda p: p == (0, 0, 0)
def share(px, box, test):
    l, t, rr, b = box
    pts = [(x, y) for x in range(l, rr) for y in range(t, b)]
    return sum(test(px[x, y]) for x, y in pts) / max(1, len(pts))
def inter(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))
ol, ot, orr, ob = r["open"]
dl, dt, dr, db = r["dialog"]
below = (ol + 2, db + 1, orr - 2, ob - 2)  # the list beyond the dialog's foot
checks = {
    "the list reaches beyond the dialog": ob > db + 8,
    "the list covers OK": share(opened, inter(r["ok"], (ol + 2, ot + 2, orr - 2, ob - 2)), white) > 0.6,
    "the list covers Quit": share(opened, inter(r["quit"], (ol + 2, ot + 2, orr - 2, ob - 2)), white) > 0.6,
    "the list is drawn beyond the dialog": share(opened, below, white) > 0.6,
    "its frame is black": share(opened, (ol, ob - 1, orr, ob), black) > 0.9,
    "OK shows again": share(closed, r["ok"], face) > 0.5,
    "Quit shows again": share(closed, r["quit"], face) > 0.5,
    "nothing stays beyond the dialog": share(closed, below, black) > 0.99,
}
for k, v in checks.items():
    print(k, v)
sys.exit(0 if all(checks.values()) else 1)
PY
await_count() {  # PATTERN N: waits for the Nth line of out.txt matching the pattern
  for _ in $(seq 100); do [ "$(grep -c "$1" out.txt)" -ge "$2" ] && return 0; sleep 0.1; done
  fail "no $2 lines '$1'"
}
xdotool mousemove $(centre field) click 1
await_count '^open ' 2
sleep 0.5
# Right of the dialog and of the list below it.
read -r _ _ dt dr _ < <(grep '^dialog ' out.txt)
xdotool mousemove $(( dr + 100 )) $(( dt + 10 )) click 1
await_count '^closed ' 2
[ "$(grep '^closed ' out.txt | tail -1)" = 'closed 5' ] || fail "a click on the desktop changed the choice"
end_shown

# 2. The draw widget's frame.
start draw
await '^draw '
sleep 1
import -window root draw.png
/usr/bin/python3 - draw.png $(rect draw) <<'PY' || fail "the draw widget has no frame"
import sys
from PIL import Image
px = Image.open(sys.argv[1]).convert("RGB").load()
l, t, r, b = map(int, sys.argv[2:6])
ring = [(x, t - 1) for x in range(l - 1, r + 1)] + [(x, b) for x in range(l - 1, r + 1)]
ring += [(l - 1, y) for y in range(t, b)] + [(r, y) for y in range(t, b)]
framed = sum(px[x, y] == (0x7A, 0x7A, 0x7A) for x, y in ring)
inside = sum(px[x, y] == (0xF0, 0xF0, 0xF0) for x in range(l + 2, r - 2) for y in range(t + 2, b - 2))
print("frame", framed, "of", len(ring), "inside face", inside)
sys.exit(0 if framed == len(ring) and inside > (r - l - 4) * (b - t - 4) // 2 else 1)
PY
end_shown

# 3. Escape, with the pointer over the dialogs (centred on the screen).
start escape
await '^ready'
xdotool mousemove 960 540
for answer in 'dwgtxt Zoe 1' 'dwglis 2 1' 'dwgfil old.txt 1' 'msgbox' 'dwgbut 0'; do
  sleep 1
  xdotool key Escape
  await "^${answer%% *}"
  grep -qx "$answer" out.txt || fail "Escape gave $(grep "^${answer%% *}" out.txt), not $answer"
done
finish

# 4. The file dialog: its caption, the mask's files and a double click.
touch a.txt c.txt b.png
start files
await '^entry 2 '
sleep 0.5
xprop -id "$(awk '/^xid /{ print $2 }' out.txt)" WM_NAME | grep -q '"Pick the data"' || fail "the dialog's caption is not the label"
[ "$(awk '/^entry /{ printf "%s ", $3 }' out.txt)" = "../ a.txt c.txt err.txt out.txt " ] || fail "the list is not the mask's files"
[ "$(sed -n 's/^folder //p' out.txt)" = "$(pwd -P)" ] || fail "the top line shows $(grep '^folder' out.txt), not the folder's path"
xdotool mousemove $(grep '^entry 2 ' out.txt | awk '{ print int(($4 + $6) / 2), int(($5 + $7) / 2) }') click --repeat 2 --delay 100 1
await '^file '
grep -qx 'file c.txt 0' out.txt || fail "the double click did not choose c.txt"
finish
[ -s err.txt ] && fail "the file dialog wrote to standard error on a display"
echo "drop-down lists, draw widget frames, Escape and the file dialog answer the display's input"
