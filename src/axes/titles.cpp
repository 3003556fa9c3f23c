// Titles: up to four lines above or below the axis system, centred or
// justified over the axis rectangle at fixed rows, optionally underlined.
#include <cstring>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// Room that a colour bar standing on top of a colour axis system takes above
// the upper x axis: the titles move up by it.
int colour_bar_title_space(GlobalState *st, int h) {
  // Zero unless the titles stand above the axis system and the bar is in position 4; title()
  // subtracts the result only for titles above.
  if (st->colour_axis_system != 1 || st->colour_bar_enabled != 1 || st->colour_bar_position != 4 ||
      st->title_position != 0)
    return 0;
  // Summed outward from the axis: the space axis parts already take, the gap and shift of the bar,
  // its width, then its labels and name if present.
  int p = axis_outer_space(st, 2) + st->colour_bar_spacing + st->colour_bar_shift_y + st->colour_bar_width;
  if (st->label_type[2] == 1) {
    const double *z = st->axis_scaling[2];
    p += st->label_distance[2] + (st->label_orientation[2] == 0 ? h : max_label_width(st, z[1], z[2], z[3], 3));
  }
  if (trmlen(st->axis_names[2]) > 0) p += st->name_distance[2] + st->name_height;
  return p;
}

}  // namespace

void titlin(const char *cstr, int n) {
  GlobalState *st = enter_query("titlin");
  // A negative number underlines the line; its size is taken in 64 bits,
  // which INT_MIN needs.
  const long long size = n < 0 ? -static_cast<long long>(n) : n;
  if (size > 4) {
    warn_detail_integer(st, 2, size > 2147483647 ? n : static_cast<int>(size));
    return;
  }
  const int line = static_cast<int>(size);
  if (check_range(st, line, 1, 4)) return;
  copy_string(st->title_lines[line - 1], cstr ? cstr : "", 132);
  st->title_underline[line - 1] = n < 0 ? '1' : '0';
}

void title(void) {
  GlobalState *st = enter_routine(2, 3, "title");
  if (!st) return;
  KeepRoutineName keep(st);
  const int kept_height = st->char_height;
  // height() changes the current character height, so h is read again afterwards, and the old
  // height is put back at the end.
  if (st->title_height != 0) height(st->title_height);
  const int h = st->char_height;
  const int nx = st->axis_length[0], ny = st->axis_length[1];
  const int P = colour_bar_title_space(st, h);
  const double spacing = st->line_spacing;

  for (int i = 1; i <= 4; ++i) {
    const char *text = st->title_lines[i - 1];
    // An empty line is skipped but keeps its row, since rows follow from i alone.
    if (text[0] == '\0') continue;
    const int w = measure_label(st, text);
    if (w == 0) continue;
    int x = st->axis_position_x;
    if (st->title_justification == 0)
      x += (nx - w) / 2;
    else if (st->title_justification == 2)
      x += nx - w;
    double y;
    if (st->title_position == 0)
      y = st->axis_position_y - P - ny - st->title_shift - (4 - i) * spacing * h - 3.0 * h;
    else
      y = st->axis_position_y - st->title_shift + (i - 1) * spacing * h + 4.0 * h;
    const int yi = trunc_to_int(y);
    draw_text_at_height_angle(st, text, x, yi, 0, h);
    if (st->title_underline[i - 1] == '1') {
      const int yu = trunc_to_int(yi + 1.2 * h);
      draw_segment(st, x - h / 2, yu, x + w + h / 2, yu);
    }
  }
  if (st->title_height != 0) height(kept_height);
}

void titjus(const char *copt) {
  GlobalState *st = enter_query("titjus");
  const int k = match_keyword(st, copt, "CENT+LEFT+RIGH", 3);
  // The 1-based match becomes 0 centred, 1 left, 2 right, as title() tests it; without a match the
  // setting stays.
  if (k > 0) st->title_justification = k - 1;
}

void lfttit(void) {
  GlobalState *st = enter_query("lfttit");
  st->title_justification = 1;
}

void titpos(const char *copt) {
  GlobalState *st = enter_query("titpos");
  const int k = match_keyword(st, copt, "ABOV+BELO", 2);
  if (k > 0) st->title_position = k - 1;
}

void htitle(int nh) {
  GlobalState *st = enter_query("htitle");
  if (check_range(st, nh, 1, 10000) == 0) st->title_height = nh;
}

void vkytit(int nshift) {
  GlobalState *st = enter_query("vkytit");
  // Subtracted from y in both title positions, so a positive shift moves titles up.
  st->title_shift = nshift;
}

void getvk(int *nytit, int *nxbar, int *nybar) {
  GlobalState *st = enter_routine(1, 3, "getvk");
  if (!st) return;
  if (nytit) *nytit = st->title_shift;
  if (nxbar) *nxbar = st->colour_bar_shift_x;
  if (nybar) *nybar = st->colour_bar_shift_y;
}

int getcen(void) {
  GlobalState *st = enter_routine(1, 3, "getcen");
  // A failed level check also gives 0, the value for centred titles.
  return st ? st->title_justification : 0;
}
