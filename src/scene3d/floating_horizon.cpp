// The floating horizon: hidden-line removal for lines drawn front to back.
// For every plot-unit column of the page it keeps how far down and how far
// up the lines drawn so far have reached; a point is visible only below the
// lowest or above the highest of them.  While hidden-line mode is on the
// drawing layer hands every segment here, and only the visible pieces go on
// to the shielded-region pen.  The horizon also switches between the colours
// of the two sides of a line surface.
#include <cstdlib>

#include "draw/draw.h"
#include "draw/shield.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// Whole plot units, held within the int range.
inline int round_plot_unit(double v) { return device_trunc(v + 0.5); }

// Makes room for columns 0..page_width of the current page: the block grows
// when a wider page comes and is kept otherwise.
bool ensure_horizon(GlobalState *st) {
  const int64_t columns = static_cast<int64_t>(st->page_width > 0 ? st->page_width : 0) + 1;
  if (st->horizon_state == 1 && st->horizon_columns >= columns) return true;
  void *block = std::calloc(static_cast<size_t>(2 * columns), sizeof(int32_t));
  if (!block) {
    warn(st, 53);
    return false;
  }
  std::free(st->horizon_max_y);
  st->horizon_max_y = static_cast<int32_t *>(block);
  st->horizon_min_y = st->horizon_max_y + columns;
  st->horizon_columns = columns;
  st->horizon_state = 1;
  return true;
}

void reset_horizon(GlobalState *st) {
  if (!ensure_horizon(st)) return;
  // Above the page bottom, so that any point on the page passes the upper
  // test of a fresh column, whatever the page height.
  const int32_t fresh_min = st->page_height + 1;
  for (int64_t c = 0; c < st->horizon_columns; ++c) {
    st->horizon_max_y[c] = -1;
    st->horizon_min_y[c] = fresh_min;
  }
}

inline void raise_column(GlobalState *st, int x, int y) {
  if (x < 0 || x >= st->horizon_columns) return;
  if (st->horizon_max_y[x] < y) st->horizon_max_y[x] = y;
  if (st->horizon_min_y[x] > y) st->horizon_min_y[x] = y;
}

void show_side(GlobalState *st, int side, int colour) {
  if (st->surface_colours_set != 1 || st->surface_side_drawn == side) return;
  set_colour(st, colour == -1 ? st->surface_current_colour : colour);
  st->surface_side_drawn = side;
}

// Visible below the lowest or above the highest line of the column; a column
// outside the arrays holds nothing and is tested as a fresh one.  Where both
// hold (a fresh column) the upper side wins, and only its colour is set.
bool point_visible(GlobalState *st, int x, int y) {
  const bool inside = x >= 0 && x < st->horizon_columns;
  const bool below = (!inside || st->horizon_max_y[x] < y) && st->surface_visibility != 1;
  const bool above = (!inside || st->horizon_min_y[x] > y) && st->surface_visibility != 2;
  if (above)
    show_side(st, 1, st->surface_top_colour);
  else if (below)
    show_side(st, 2, st->surface_bottom_colour);
  return above || below;
}

// The visibility along one walk and the pen moves and draws it sends.
struct VisibilityRun {
  GlobalState *st;
  bool visible = false;
  int last_x = 0, last_y = 0;

  void follow(int k, int x, int y) {
    const bool v = point_visible(st, x, y);
    if (k > 0 && v != visible) {
      if (visible)
        shield_vector(st, last_x, last_y, 2);
      else
        shield_vector(st, x, y, 3);
    }
    visible = v;
    last_x = x;
    last_y = y;
  }
};

void horizon_draw(GlobalState *st, int qx, int qy) {
  if (st->horizon_state != 1) return;
  int px = st->horizon_pen_x, py = st->horizon_pen_y;
  st->horizon_pen_x = qx;
  st->horizon_pen_y = qy;
  const int mode = st->horizon_mode;
  const int64_t dx = std::llabs(static_cast<int64_t>(qx) - px), dy = std::llabs(static_cast<int64_t>(qy) - py);
  const int sx = qx < px ? -1 : 1, sy = qy < py ? -1 : 1;
  VisibilityRun run{st};
  // Bresenham along the longer axis; a column is raised as the walk leaves
  // it, so along y only when x steps.
  const bool x_major = dx >= dy;
  const int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
  int64_t e = 2 * minor - major;
  for (int64_t k = 0; k <= major; ++k) {
    if (k > 0) {
      const bool side_step = e >= 0;
      e += side_step ? 2 * (minor - major) : 2 * minor;
      const int xstep = x_major || side_step ? sx : 0, ystep = !x_major || side_step ? sy : 0;
      if (xstep != 0 && mode != 0) raise_column(st, px, py);
      px += xstep;
      py += ystep;
    }
    if (mode != 2) run.follow(static_cast<int>(k > 0), px, py);
  }
  if (mode != 2) shield_vector(st, qx, qy, run.visible ? 2 : 3);
}

}  // namespace

void floating_horizon_pen(GlobalState *st, double x, double y, int mode) {
  if (mode == 0) {
    reset_horizon(st);
    return;
  }
  const int ix = round_plot_unit(x), iy = round_plot_unit(y);
  if (mode == 3) {
    st->horizon_pen_x = ix;
    st->horizon_pen_y = iy;
    // The device pen is at the segment's start: a shielded draw starts there.
    st->shield_last_x = x;
    st->shield_last_y = y;
    return;
  }
  horizon_draw(st, ix, iy);
}

void release_horizon(GlobalState *st) {
  std::free(st->horizon_max_y);
  st->horizon_max_y = st->horizon_min_y = nullptr;
  st->horizon_columns = 0;
  st->horizon_state = 0;
}

void hidlin(const char *copt) {
  GlobalState *st = enter_routine(1, 3, "hidlin");
  if (!st) return;
  flush_polyline(st);
  const int k = match_keyword(st, copt, "ON  +OFF ", 2);
  if (k == 1) {
    st->hidden_line_mode = 1;
    floating_horizon_pen(st, 0, 0, 0);
    st->horizon_mode = 1;
  } else if (k == 2) {
    st->hidden_line_mode = 0;
    st->horizon_mode = 0;
  }
}

void nohide() {
  GlobalState *st = enter_query("nohide");
  st->no_hidden_lines = 1;
}

void shlsur() {
  GlobalState *st = enter_query("shlsur");
  st->keep_horizon = 1;
}
