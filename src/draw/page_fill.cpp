// pagfll: fills the whole page with one colour.
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

void pagfll(int colour) {
  GlobalState *st = enter_routine(1, 3, "pagfll");
  if (!st) return;
  if (check_range(st, colour, 0, -1)) return;
  const int current = st->current_colour;
  fill_rectangle(st, 0, 0, st->page_width, st->page_height, colour);
  set_colour(st, current);
}
