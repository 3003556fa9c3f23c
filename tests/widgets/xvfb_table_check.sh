#!/usr/bin/env bash
# Runs under Xvfb (the CTest wraps it in xvfb-run): scrolled widgets driven
# with xdotool as a user drives them, their thumbs found on the screen; the
# second argument chooses the case.
# "table": a table of 256 x 256 cells of the standard width is scrolled by
# dragging both thumbs and by the wheel, clicked and typed into; Tab moves
# into the cell after, partly out of view, which then shows whole; its
# columns show their numbers uncut; the screen shows the table window's own
# pixels, its bars included.
# "pair": a list of 30 items and a table of 20 rows each show a bar, the
# wheel scrolls each, and a drag of each thumb to its foot brings the last
# item and row into view, the screen showing their own pixels; a click then
# chooses the list's last item.
mode=${2:-table}
source "$(dirname "$0")/../support/xvfb_driver.sh"

# "x y" of the middle of each bar's thumb on the screen (bars given as
# "x y width height" after one another), found by its colour: whatever is
# not the trough between the arrows (17 pixels at each end).
thumbs() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
px = Image.open("root.png").convert("RGB").load()
bars = list(map(int, sys.argv[1:]))
for x, y, w, h in zip(bars[0::4], bars[1::4], bars[2::4], bars[3::4]):
    vertical = h > w
    n = h if vertical else w
    along = [px[x + w // 2, y + i] if vertical else px[x + i, y + h // 2] for i in range(n)]
    inside = [i for i in range(17, n - 17) if along[i] != (220, 220, 220)]
    if not inside or (220, 220, 220) not in along:
        sys.exit("no thumb in the bar at %d %d %d %d" % (x, y, w, h))
    mid = (inside[0] + inside[-1]) // 2
    print(x + w // 2, y + mid) if vertical else print(x + mid, y + h // 2)
PY
}
# Drags from the point by dx, dy.
drag() {
  xdotool mousemove --sync "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove --sync "$(($1 + $3 / 2))" "$(($2 + $4 / 2))"
  sleep 0.05
  xdotool mousemove --sync "$(($1 + $3))" "$(($2 + $4))"
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}
# The crops of the screen at x y against windows' own pixels ("x y file"
# after one another).
same() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
root = Image.open("root.png").convert("RGB")
args, bad = sys.argv[1:], 0
for x, y, name in zip(args[0::3], args[1::3], args[2::3]):
    x, y, own = int(x), int(y), Image.open(name).convert("RGB")
    shot = root.crop((x, y, x + own.width, y + own.height))
    differ = sum(1 for a, b in zip(shot.getdata(), own.getdata()) if a != b)
    print("%s: %d of %d pixels differ" % (name, differ, own.width * own.height))
    bad += differ != 0
sys.exit(1 if bad else 0)
PY
}

table_case() {
  start table
  await '^ready'
  read -r _ x y w h _ display < <(grep '^window ' out.txt)
  [ "$display" = 1 ] || fail "no display in the program"
  read -r _ vx vy vw vh < <(grep '^window_vbar ' out.txt)
  read -r _ hx hy hw hh < <(grep '^window_hbar ' out.txt)
  read -r _ column_width text_width < <(grep '^columns ' out.txt)
  [ $((text_width + 6)) -le "$column_width" ] || fail "columns of $column_width pixels cut five digits ($text_width)"
  sleep 0.5
  import -window root root.png
  thumbs "$vx" "$vy" "$vw" "$vh" "$hx" "$hy" "$hw" "$hh" > thumbs.txt || fail "no thumbs"
  { read -r tx ty; read -r sx sy; } < thumbs.txt
  drag "$tx" "$ty" 0 60
  drag "$sx" "$sy" 30 0
  xdotool mousemove --sync "$((x + w / 2))" "$((y + h / 2))" click 5 click 5
  sleep 0.3
  touch where
  await '^located'
  read -r _ down across < <(grep '^scrolled ' out.txt | head -1)
  [ "$down" -gt 0 ] && [ "$across" -gt 0 ] || fail "the thumbs and the wheel did not scroll ($down $across)"
  read -r _ px py row column < <(grep '^target ' out.txt)
  grep -q '^next_hidden 1' out.txt || fail "the cell after the target is whole in view already"
  xdotool mousemove --sync "$px" "$py" click 1
  sleep 0.3
  xdotool key End type Ann
  xdotool key Tab type Bob
  sleep 0.3
  touch dump
  await '^dumped'
  sleep 0.3
  import -window root root.png
  touch done
  finish
  expect() {
    got=$(grep "^cell $1 $2 " out.txt | head -1)
    [ "$got" = "cell $1 $2 $3" ] || fail "got '$got', expected 'cell $1 $2 $3'"
  }
  expect "$row" "$column" "$(((row - 1) * 256 + column - 1))Ann"
  expect "$row" "$((column + 1))" Bob
  read -r _ el et er eb _ cw ch < <(grep '^edit ' out.txt)
  [ "$el" -ge 0 ] && [ "$er" -le "$cw" ] && [ "$et" -ge 0 ] && [ "$eb" -le "$ch" ] ||
    fail "the cell Tab reached is not whole in view ($el $et $er $eb in $cw x $ch)"
  same "$x" "$y" table.ppm || fail "the screen does not show the table"
  # Every cell wholly in view in the row above the target shows its number
  # with room on both sides: the ink of its digits keeps off the edges of the
  # cell's inside, where a cut text would run to.
  /usr/bin/python3 - "$x" "$y" $(grep '^cells ' out.txt | cut -d' ' -f2-) <<'PY' || fail "a column cuts its number"
import sys
from PIL import Image
x, y, top, bottom, *edges = map(int, sys.argv[1:])
px = Image.open("root.png").convert("RGB").load()
bad = 0
# Inside the edit's frame (the cell's first and last pixels but one) and the grid line after it.
for left, right in zip(edges[0::2], edges[1::2]):
    ink = [i for i in range(left + 1, right - 1) for j in range(top + 1, bottom - 1) if max(px[x + i, y + j]) < 100]
    if not ink or min(ink) <= left + 1 or max(ink) >= right - 2:
        print("cell %d..%d: ink %s" % (left, right, (min(ink), max(ink)) if ink else None)); bad += 1
print("%d cells, %d cut" % (len(edges) // 2, bad))
sys.exit(1 if bad or len(edges) < 4 else 0)
PY
  echo "the thumbs, the wheel and Tab scrolled the table as a user does; its columns are readable"
}

pair_case() {
  start pair
  await '^ready'
  read -r _ lx ly lw lh _ < <(grep '^list ' out.txt)
  read -r _ lvx lvy lvw lvh < <(grep '^list_vbar ' out.txt) || fail "the list of 30 items has no bar"
  read -r _ tx0 ty0 tw th _ < <(grep '^table ' out.txt)
  read -r _ tvx tvy tvw tvh < <(grep '^table_vbar ' out.txt) || fail "the table of 20 rows has no bar"
  read -r _ R item < <(grep '^rowheight ' out.txt)
  rows=$(((lh - 2) / item))
  sleep 0.5
  import -window root root.png
  thumbs "$lvx" "$lvy" "$lvw" "$lvh" "$tvx" "$tvy" "$tvw" "$tvh" > /dev/null || fail "no thumb on a bar"
  xdotool mousemove --sync "$((lx + lw / 2))" "$((ly + lh / 2))" click 5 click 5
  xdotool mousemove --sync "$((tx0 + tw / 2))" "$((ty0 + th / 2))" click 5
  sleep 0.3
  touch dump1
  await '^dumped1'
  sleep 0.3
  import -window root root.png
  grep -q '^list_top 6$' out.txt || fail "two notches did not scroll the list by six items"
  grep -q "^table_offset $((3 * R)) " out.txt || fail "a notch did not scroll the table by three rows"
  same "$lx" "$ly" list1.ppm "$tx0" "$ty0" table1.ppm || fail "the screen does not show the scrolled list and table"
  thumbs "$lvx" "$lvy" "$lvw" "$lvh" "$tvx" "$tvy" "$tvw" "$tvh" > thumbs.txt || fail "no thumb on a bar"
  { read -r ax ay; read -r bx by; } < thumbs.txt
  drag "$ax" "$ay" 0 "$lh"
  drag "$bx" "$by" 0 "$th"
  # The list's last whole row, now its last item, clicked.
  xdotool mousemove --sync "$((lx + 20))" "$((ly + 1 + (rows - 1) * item + item / 2))" click 1
  sleep 0.3
  touch dump2
  await '^dumped2'
  sleep 0.3
  import -window root root.png
  touch done
  finish
  read -r _ top < <(grep '^list_top ' out.txt | tail -1)
  read -r _ offset _ last < <(grep '^table_offset ' out.txt | tail -1)
  [ "$offset" = "$last" ] || fail "the drag left the table at $offset, its last row shows at $last"
  grep -q '^chosen 30$' out.txt || fail "the list's last item was not reached: $(grep '^chosen' out.txt | tail -1)"
  [ "$top" = $((30 - rows)) ] || fail "the drag left the list at $top, its last item shows at $((30 - rows))"
  same "$lx" "$ly" list2.ppm "$tx0" "$ty0" table2.ppm || fail "the screen does not show the list and table at their ends"
  echo "the wheel and the thumbs brought the list's and the table's last items into view"
}

"${mode}_case"
