// The vector logo: the emblem scaled into a square, turned and placed in a
// page corner or at a stored position, and its settings.
#include <cmath>

#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/logo.h"
#include "kernel/kernel.h"

namespace {

// Callback handed to hatch_polygon; each hatch segment goes into the polyline buffer, which
// hatch_points flushes at the end.
void draw_hatch_line(GlobalState *st, double xs[2], double ys[2]) { polyline_segment(st, xs, ys); }

// Fills the polygon of page points by horizontal hatch lines d apart.
void hatch_points(GlobalState *st, const double *x, const double *y, int n, double d) {
  constexpr int kCrossings = 100;
  // Sized for the longest polygon passed in, all 76 logo points, plus one entry; a larger n would
  // need larger work arrays.
  int links[kLogoPointCount + 1];
  int crossing_links[kCrossings + 1];
  double crossings[kCrossings];
  hatch_polygon(st, n, x, y, d, kLogoPointCount + 1, links, kCrossings, crossings, kCrossings + 1, crossing_links,
                draw_hatch_line);
  flush_polyline(st);
}

// The closed outline of page points (polygon_outline adds the origin shift,
// which the page points hold already).
void outline_points(GlobalState *st, const double *x, const double *y, int n) {
  double u[kLogoPointCount], v[kLogoPointCount];
  for (int i = 0; i < n; ++i) {
    u[i] = x[i] - st->origin_x;
    v[i] = y[i] - st->origin_y;
  }
  polygon_outline(st, u, v, n);
}

// Both colours are checked before either is stored, so one bad value keeps the old pair and leaves
// logo_colour_set as it was.
void store_logo_colours(const char *name, int colour1, int colour2, int low, int high) {
  GlobalState *st = enter_query(name);
  int bad = check_range(st, colour1, low, high);
  bad += check_range(st, colour2, low, high);
  if (bad) return;
  st->logo_colour_1 = colour1;
  st->logo_colour_2 = colour2;
  st->logo_colour_set = 1;
}

// Clearing logo_default_position makes qxvopl use this position and ignore its corner argument
// until logo_defaults sets the flag again.
void store_logo_position(const char *name, int x, int y) {
  GlobalState *st = enter_query(name);
  st->logo_x = x;
  st->logo_y = y;
  st->logo_default_position = 0;
}

}  // namespace

void qxvopl(int corner) {
  GlobalState *st = enter_routine(1, 3, "qxvopl");
  if (!st) return;
  int drawing, background;
  if (st->logo_colour_set == 1) {
    // The first colour set by the user is the background and the second draws the emblem.
    drawing = st->logo_colour_2;
    background = st->logo_colour_1;
  } else if (st->colour_table_kind == 0) {
    drawing = 1;
    background = 0;
  } else if (st->device_code == kDevPost && (st->colour_table_kind == 3 || st->colour_table_kind == 6)) {
    drawing = 255;
    background = 0;
  } else {
    drawing = st->curve_colours[2];
    background = st->curve_colours[3];
  }

  const int W = st->page_width, H = st->page_height, s = st->logo_size;
  double x, y;
  if (st->logo_default_position == 1) {
    // Page y runs downwards, so corners 1 to 4 go from lower left through lower right and upper
    // right to upper left. A logo of size 300 on a page 2970 wide gets x = 2671 in corner 2.
    switch (corner) {
      case 1: x = 0, y = H - s + 1; break;
      case 2: x = W - s + 1, y = H - s + 1; break;
      case 3: x = W - s + 1, y = 0; break;
      case 4: x = 0, y = 0; break;
      default: warn_detail_integer(st, 2, corner); return;
    }
  } else {
    // A stored position is relative to the origin, while px and py hold page coordinates, so the
    // origin is added here; outline_points takes it off again before polygon_outline.
    x = static_cast<double>(st->logo_x) + st->origin_x;
    y = static_cast<double>(st->logo_y) + st->origin_y;
  }
  const double d = (st->device_code == kDevWmf ? 0.4000000059604645 : 2.0) / st->unit_factor;

  const float k = static_cast<float>(s) / 52.0f;
  const float cx = static_cast<float>(x + s / 2.0), cy = static_cast<float>(y + s / 2.0);
  double px[kLogoPointCount], py[kLogoPointCount];
  for (int i = 0; i < kLogoPointCount; ++i) {
    // The grid is scaled by size / 52 and taken relative to the square's centre, so that the
    // rotation turns the logo in place; the centre is added back afterwards.
    px[i] = x + static_cast<double>(k) * kLogoPoints[i].x - cx;
    py[i] = y + static_cast<double>(k) * kLogoPoints[i].y - cy;
  }
  const double a = -st->logo_angle * st->deg_to_rad_factor;
  rotate_points(px, py, kLogoPointCount, std::sin(a), std::cos(a));
  for (int i = 0; i < kLogoPointCount; ++i) {
    px[i] += cx;
    py[i] += cy;
  }

  const int saved_colour = st->current_colour;
  // Background colour 0 means no backing: neither the hatching nor the frame square is drawn.
  if (background != 0) {
    set_colour(st, background);
    hatch_points(st, px, py, kLogoPointCount, d);
    outline_points(st, px, py, 4);
  }
  set_colour(st, drawing);
  // Offset 7 skips to point 8, where the filled shape starts, leaving 69 points.
  if (st->logo_filled == 1) hatch_points(st, px + 7, py + 7, kLogoPointCount - 7, d);
  // The strokes are drawn even after nofill, which leaves the emblem as outlines. Stroke indices
  // are 1-based, hence the - 1.
  for (const LogoStroke &stroke : kLogoStrokes)
    outline_points(st, px + stroke.first - 1, py + stroke.first - 1, stroke.count);
  set_colour(st, saved_colour);
}

void qxlclr(int colour1, int colour2) { store_logo_colours("qxlclr", colour1, colour2, 0, 255); }

// Differs from qxlclr only in its bounds, which come from the state instead of being fixed at 0 to
// 255.
void colqxl(int colour1, int colour2) {
  GlobalState *st = enter_query("colqxl");
  store_logo_colours("colqxl", colour1, colour2, st->colour_below_index, st->colour_above_index);
}

void qxlang(double angle) {
  GlobalState *st = enter_query("qxlang");
  st->logo_angle = angle;
}

void qxlcor(int x, int y) { store_logo_position("qxlcor", x, y); }

void qxlpos(int x, int y) { store_logo_position("qxlpos", x, y); }

void qxlsiz(int size) {
  GlobalState *st = enter_query("qxlsiz");
  if (check_range(st, size, 1, 10000)) return;
  st->logo_size = size;
}

void nofill() {
  GlobalState *st = enter_query("nofill");
  st->logo_filled = 0;
}

// The size goes through convert_to_page_units, so the page units must be settled before this is
// called.
void logo_defaults(GlobalState *st) {
  st->logo_default_position = 1;
  st->logo_filled = 1;
  st->logo_size = convert_to_page_units(st, 300);
  st->logo_colour_set = 0;
  st->logo_angle = 0.0;
}
