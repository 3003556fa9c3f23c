#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run, so no window manager),
# with no event script, the input given by xdotool:
#  - a dialog of default width shows its label, check box and labelled
#    field whole (the ink of each text ends in its last character's cell,
#    within its window); one of a fixed narrow width cuts them at a
#    character's edge; a drop-down list's text leaves its button alone;
#  - dwglis is chosen by Down and Return, and by a double click on an item;
#  - what is typed into a text field replaces its text, first and after Tab;
#  - with the pointer parked off them, a dialog and a message box take Return.
source "$(dirname "$0")/../support/xvfb_driver.sh"
end_shown() { touch done; finish; rm -f done; }
await_count() {  # PATTERN N: waits for the Nth line of out.txt matching the pattern
  for _ in $(seq 150); do [ "$(grep -c "$1" out.txt)" -ge "$2" ] && return 0; sleep 0.1; done
  fail "no $2 lines '$1'"
}

# 1. Texts that fit.
for mode in labels fixed; do
  start "$mode"
  await_count '^combo ' 2
  sleep 1
  import -window root "$mode.png"
  /usr/bin/python3 - "$mode.png" "$mode" out.txt <<'PY' || fail "$mode: a text is cut inside a letter, or covered"
import sys
from PIL import Image
px = Image.open(sys.argv[1]).convert("RGB").load()
whole = sys.argv[2] == "labels"
bad = 0
combos = []
for line in open(sys.argv[3]):
    f = line.split()
    if f and f[0] == "combo":
        combos.append(list(map(int, f[1:5])))
    if not f or f[0] != "text":
        continue
    x, t, r, b = map(int, f[1:5])
    cells = [0.0]
    for a in map(float, f[5:]):
        cells.append(cells[-1] + a)
    # Ink: darker than the grey of focus frames; the last column that has it.
    ink = [i for i in range(x, r) if any(max(px[i, j]) < 0x70 for j in range(t, b))]
    last = ink[-1] - x if ink else -1
    # The characters wholly within the room, and the last of them holding the
    # last ink (a pixel either way, for the glyphs' edges).
    fit = max(k for k in range(len(cells)) if cells[k] <= r - x)
    ends_in = fit > 0 and cells[fit - 1] - 1 <= last < cells[fit] + 1
    ok = ends_in and (fit == len(cells) - 1 if whole else fit < len(cells) - 1)
    print(line.strip()[:40], "ink to", last, "characters that fit", fit, "of", len(cells) - 1, ok)
    bad += not ok
# The button of the list showing its long item looks as that of the other.
(l1, t1, r1, b1), (l2, t2, r2, b2) = combos
same = all(px[r1 - 17 + i, t1 + j] == px[r2 - 17 + i, t2 + j] for i in range(17) for j in range(b1 - t1))
print("drop-down buttons alike", same)
sys.exit(1 if bad or not same else 0)
PY
  end_shown
done

# 2. dwglis: Down and Return, then a double click on the fourth item.
start list
await '^list '
sleep 0.5
xdotool key Down Return
await '^chosen '
grep -qx 'chosen 3 0' out.txt || fail "Down and Return gave $(grep '^chosen' out.txt), not item 3"
await_count '^list ' 2
sleep 0.5
read -r _ l t r _ h < <(grep '^list ' out.txt | tail -1)
xdotool mousemove $(( (l + r) / 2 )) $(( t + 1 + 3 * h + h / 2 )) click --repeat 2 --delay 100 1
await_count '^chosen ' 2
[ "$(grep '^chosen ' out.txt | tail -1)" = 'chosen 4 0' ] || fail "the double click gave $(grep '^chosen' out.txt | tail -1), not item 4"
finish

# 3. Typing replaces a field's text, in the first field and in the one Tab reaches.
start typing
await_count '^field ' 2
xdotool mousemove $(centre field)
sleep 0.5
xdotool type QQ
xdotool key Tab
xdotool type Z
sleep 0.5
touch done
await '^texts '
grep -qx 'texts QQ Z' out.txt || fail "typing gave $(grep '^texts' out.txt), not QQ and Z"
finish
rm -f done

# 4. The pointer parked in the desktop's corner, off the dialogs.
xdotool mousemove 0 0
start parked
await '^shown wgfin'
sleep 1
xdotool key Return
await '^ended wgfin'
await '^shown msgbox'
sleep 1
xdotool key Return
await '^ended msgbox'
finish
echo "texts fit, dwglis takes keys and a double click, typing replaces, dialogs take keys without the pointer"
