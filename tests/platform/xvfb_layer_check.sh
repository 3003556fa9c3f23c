#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run), with no event script, so
# what the layer shows waits for the input xdotool gives:
#  - a message box stays up, carries _NET_WM_STATE_ABOVE, and a click on No answers it;
#  - the Open dialog takes a name typed into its field and a click on OK;
#  - a click on the menu bar opens the pop-up (captured: face, black, grey and
#    separator rows), a greyed entry does nothing, a click on Save sends its command;
#  - a tooltip shows once the pointer rests on its button (captured: pale face,
#    dark text) and hides when the pointer leaves the window.
source "$(dirname "$0")/../support/xvfb_driver.sh"
click() { xdotool mousemove $1 $2 click 1; }

# 1. The message box.
start box
await '^button 7 '
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the box did not wait for the user"
xid=$(awk '/^xid /{ print $2 }' out.txt)
xprop -id "$xid" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE' || fail "no _NET_WM_STATE_ABOVE on the box"
click $(centre "button 7")
finish
grep -q '^answer 7$' out.txt || fail "the click on No did not answer the box"

# 2. The Open dialog.
touch a.dat b.txt
start file
await '^ok '
sleep 0.5
click $(centre name)
xdotool type --delay 30 picked.dat
sleep 0.3
click $(centre ok)
finish
grep -q '^file picked.dat$' out.txt || fail "the typed name did not come back"

# 3. The menu bar.
start menu
await '^item 1 '
sleep 0.5
click $(centre "item 0")
await '^entry 3 '
sleep 0.5
import -window root menu.png
read -r _ pl pt pr pb < <(grep '^popup ' out.txt)
/usr/bin/python3 - menu.png out.txt <<'PY' || fail "the pop-up is not painted as it should be"
import sys
from PIL import Image
px = Image.open(sys.argv[1]).convert("RGB").load()
rects = {}
for line in open(sys.argv[2]):
    f = line.split()
    if f[0] in ("entry", "item"):
        rects[(f[0], int(f[1]))] = tuple(map(int, f[2:]))
    elif f[0] == "popup":
        rects["popup"] = tuple(map(int, f[1:]))
def count(r, test):
    l, t, rr, b = r
    return sum(test(px[x, y]) for x in range(l, rr) for y in range(t, b))
black = lambda p: max(p) < 0x40
grey = lambda p: p == (0x6D, 0x6D, 0x6D)
face = lambda p: p == (0xF0, 0xF0, 0xF0)
l, t, r, b = rects["popup"]
checks = {
    "pop-up face": count(rects["popup"], face) > (r - l) * (b - t) // 2,
    "Save in black": count(rects[("entry", 0)], black) > 10,
    "the separator line": count(rects[("entry", 1)], lambda p: p == (0xA0, 0xA0, 0xA0)) > 20,
    "Print in grey only": count(rects[("entry", 2)], grey) > 10 and count(rects[("entry", 2)], black) == 0,
    "File shown open on the bar": count(rects[("item", 0)], lambda p: p == (0x00, 0x78, 0xD7)) > 50,
}
for k, v in checks.items():
    print(k, v)
sys.exit(0 if all(checks.values()) else 1)
PY
click $(centre "entry 2")
sleep 0.3
grep -q '^command ' out.txt && fail "the greyed entry sent a command"
click $(centre "entry 0")
finish
grep -q "^command 32769$" out.txt || fail "Save did not send its command"

# 4. The tooltip.
start tooltip
await '^button '
sleep 0.5
xdotool mousemove $(centre button)
await '^tooltip shown '
sleep 0.3
import -window root tip.png
/usr/bin/python3 - tip.png out.txt <<'PY' || fail "the tooltip is not painted as it should be"
import sys
from PIL import Image
px = Image.open(sys.argv[1]).convert("RGB").load()
for line in open(sys.argv[2]):
    f = line.split()
    if f[:2] == ["tooltip", "shown"]:
        l, t, r, b = map(int, f[2:])
inside = [px[x, y] for x in range(l + 1, r - 1) for y in range(t + 1, b - 1)]
pale = sum(p == (0xFF, 0xFF, 0xE1) for p in inside)
dark = sum(max(p) < 0x60 for p in inside)
edge = all(max(px[x, t]) < 0x40 for x in range(l, r))
print("pale", pale, "dark", dark, "edge", edge, "of", len(inside))
sys.exit(0 if pale > len(inside) // 2 and dark > 20 and edge else 1)
PY
xdotool mousemove 5 5
await '^tooltip hidden'
finish
echo "boxes, the file dialog, the menu bar and tooltips answer the display's input"
