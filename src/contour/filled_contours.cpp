// Filled contours: the bands between contour levels of a grid (conshd,
// conshd2) by the cell method (the polygon method is in filled_polygons.cpp),
// the band colours of conclr, the bands of triangulated data (confll), and
// what the fills of maps share: copies by whole turns of longitude and the
// clipping to the map's outline.  Cells and triangles with a missing or
// infinite value or coordinate are left empty.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "axes/axes.h"
#include "axes/axis_clipping.h"
#include "contour/contour.h"
#include "contour/filled_parts.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "draw/transform.h"
#include "kernel/device_codes.h"
#include "kernel/kernel.h"
#include "maps/map_shading.h"
#include "maps/maps.h"

int find_level_interval(double z, const double *levels, int n) {
  if (z <= levels[0]) return 0;
  if (z > levels[n - 1]) return n;
  for (int k = 1; k < n; ++k)
    if (levels[k - 1] < z && z <= levels[k]) return k;
  return 0;  // NaN
}

namespace {

// The explicit colour of sorted level position p (1-based), or -1 when the
// caller's position of that level has no colour in the table.
int table_colour(GlobalState *st, int p) {
  const int count = st->contour_colour_count;
  if (count <= 0 || p > count) return -1;
  const int m = st->contour_level_numbers ? static_cast<int>(st->contour_level_numbers[p - 1] + 0.5) : p;
  if (m < 1 || m > count) return -1;
  return st->contour_colours[m - 1];
}

int table_or_scale(GlobalState *st, int p, double z) {
  const int c = table_colour(st, p);
  return c >= 0 ? c : z_to_colour(st, z);
}

}  // namespace

int level_colour(GlobalState *st, const double *levels, int n, int k) {
  const int polygon = st->contour_shading_method == 1;
  if (!polygon) {
    const int outer = st->contour_outer_bands;
    if (k == n && (outer == 2 || outer == 3)) return -1;
    if (k == 0 && (outer == 1 || outer == 3)) return -1;
  }
  const int mode = polygon ? 0 : st->contour_band_colour;
  if (mode == 2) {
    if (k == n) return st->colour_above_index;
    return table_or_scale(st, k + 1, levels[k]);
  }
  if (k == 0) return st->colour_below_index;
  if (mode == 1) {
    if (k == n) return table_or_scale(st, n, levels[n - 1]);
    return table_or_scale(st, k, (levels[k - 1] + levels[k]) / 2.0);
  }
  return table_or_scale(st, k, levels[k - 1]);
}

void record_band_legend(GlobalState *st, const double *levels, int n) {
  st->legend_stores_pattern = 1;
  for (int k = 1; k <= n; ++k) {
    const int c = level_colour(st, levels, n, k);
    if (c == -1) continue;
    set_colour(st, c);
    legend_record_curve(st, k);
  }
}

void fill_user_polygon(GlobalState *st, const double *x, const double *y, int n) {
  if (n < 1) return;
  double own[16];
  std::vector<double> more;
  double *xs = own, *ys = own + 8;
  if (n > 8) {
    try {
      more.resize(2 * static_cast<size_t>(n));
    } catch (const std::bad_alloc &) {
      warn(st, 53);
      return;
    }
    xs = more.data(), ys = more.data() + n;
  }
  for (int i = 0; i < n; ++i) xs[i] = x[i], ys[i] = y[i];
  if (st->plane_active != 1) {
    fill_polygon(st, xs, ys, n);
  } else {
    // The plane projects the points itself; fill_polygon then takes them as
    // already projected.
    st->plane_active = 2;
    for (int i = 0; i < n; ++i) {
      xs[i] += st->origin_x;
      ys[i] += st->origin_y;
      project_plane_point(st, &xs[i], &ys[i]);
      xs[i] -= st->origin_x;
      ys[i] -= st->origin_y;
    }
    fill_polygon(st, xs, ys, n);
    st->plane_active = 1;
  }
  if (st->device_code >= kDevPost && st->device_code <= 600) polygon_outline(st, x, y, n);
}

// ---- Fills on maps ------------------------------------------------------------

int map_outline(const GlobalState *st) {
  if (st->axis_system_kind != 2) return kNoOutline;
  const int code = st->map_projection;
  if (code < 10) return kTurnsOnly;
  if (code < 20) return kRangeOutline;
  if (code >= 30 && code < 40) return kCapOutline;
  return kNoOutline;
}

int map_turns(const GlobalState *st, double lo, double hi, double shifts[kMaxTurns]) {
  const double xa = std::fmin(st->axis_scaling[0][0], st->axis_scaling[0][1]);
  const double xe = std::fmax(st->axis_scaling[0][0], st->axis_scaling[0][1]);
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) {
    shifts[0] = 0;
    return 1;
  }
  // The turns k with lo + 360 k < xe and hi + 360 k > xa.
  const double k0 = std::floor((xa - hi) / 360.0) + 1, k1 = std::ceil((xe - lo) / 360.0) - 1;
  int count = 0;
  for (double k = k0; k <= k1 && count < kMaxTurns; ++k) shifts[count++] = 360.0 * k;
  return count;
}

int map_piece_fate(GlobalState *st, int outline, const double *ux, const double *uy, int n) {
  if (outline == kCapOutline) {
    const int r = classify_polygon_cap(st, ux, uy, n);
    return r == 0 ? 0 : r == 1 ? 1 : 2;
  }
  if (outline != kRangeOutline) return 0;
  const int r = classify_polygon_window(ux, uy, n, st->axis_scaling[0][0], st->axis_scaling[0][1],
                                        st->axis_scaling[1][0], st->axis_scaling[1][1]);
  return r == 0 ? 0 : r == 1 ? 1 : 2;
}

void fill_map_piece(GlobalState *st, const double *ux, const double *uy, int n) {
  const int outline = st->contour_map_clip;
  const int fate = map_piece_fate(st, outline, ux, uy, n);
  if (fate == 1) return;
  try {
    std::vector<double> xs(ux, ux + n), ys(uy, uy + n);
    if (fate == 2) {
      const int gone = outline == kCapOutline ? map_clip_polygon_to_cap(st, xs, ys) : map_clip_polygon(st, xs, ys, true);
      if (gone) return;
    }
    project_polygon(st, xs, ys);
    fill_user_polygon(st, xs.data(), ys.data(), static_cast<int>(xs.size()));
  } catch (const std::bad_alloc &) {
    warn(st, 53);
  }
}

void fill_contour_cell(GlobalState *st, double x1, double y1, double x2, double y2, int colour) {
  if (st->contour_map_clip != kNoOutline) {
    const double ux[4] = {x1, x2, x2, x1}, uy[4] = {y1, y1, y2, y2};
    set_colour(st, colour);
    fill_map_piece(st, ux, uy, 4);
    return;
  }
  double px[4], py[4];
  user_to_plot(st, x1, y1, &px[0], &py[0]);
  user_to_plot(st, x2, y2, &px[2], &py[2]);
  if (st->map_projection < 10 && st->plane_active == 0) {
    fill_rectangle(st, std::fmin(px[0], px[2]), std::fmin(py[0], py[2]), std::fmax(px[0], px[2]),
                   std::fmax(py[0], py[2]), colour);
    return;
  }
  user_to_plot(st, x2, y1, &px[1], &py[1]);
  user_to_plot(st, x1, y2, &px[3], &py[3]);
  set_colour(st, colour);
  fill_user_polygon(st, px, py, 4);
}

namespace {

// Fills a quadrilateral of four user points in the current colour.
void fill_user_quad(GlobalState *st, const double *ux, const double *uy) {
  if (st->contour_map_clip != kNoOutline) {
    fill_map_piece(st, ux, uy, 4);
    return;
  }
  double px[4], py[4];
  for (int k = 0; k < 4; ++k) user_to_plot(st, ux[k], uy[k], &px[k], &py[k]);
  fill_user_polygon(st, px, py, 4);
}

// Draws a cell or triangle of n (at most 4) user points on a map: draw(xs)
// for each copy that whole turns of longitude bring onto the map, with
// contour_map_clip naming the outline while the copy reaches past it; copies
// wholly beyond it are left out.  Off maps, draw(x) once.
template <typename Draw>
void draw_map_copies(GlobalState *st, int outline, const double *x, const double *y, int n, Draw draw) {
  if (outline == kNoOutline) {
    draw(x);
    return;
  }
  double shifts[kMaxTurns] = {0};
  int turns = 1;
  if (outline != kCapOutline) {
    double lo = x[0], hi = x[0];
    for (int k = 1; k < n; ++k) lo = std::fmin(lo, x[k]), hi = std::fmax(hi, x[k]);
    turns = map_turns(st, lo, hi, shifts);
  }
  for (int t = 0; t < turns; ++t) {
    double xs[4];
    for (int k = 0; k < n; ++k) xs[k] = x[k] + shifts[t];
    const int fate = map_piece_fate(st, outline, xs, y, n);
    if (fate == 1) continue;
    st->contour_map_clip = fate == 2 ? outline : kNoOutline;
    draw(xs);
    st->contour_map_clip = kNoOutline;
  }
}

}  // namespace

// ---- Two-band cells --------------------------------------------------------------

namespace {

// Points of a two-band cell: the corners A..D, the edge crossings AB, BC,
// CD, DA and the spoke crossings AM, BM, CM, DM.
enum { A, B, C, D, AB, BC, CD, DA, AM, BM, CM, DM };

// The pieces of the two bands (the one without the centre first), by centre
// low/high, C high/low, D high/low; each piece 3 or 4 points, -1 ends it.
struct TwoBandRow {
  signed char first[4][4], second[4][4];
};
constexpr signed char E = -1;
const TwoBandRow kTwoBandRows[8] = {
    // M low, C high, D high
    {{{B, AB, BM, E}, {DM, DA, D, E}, {B, BM, CM, C}, {CM, DM, D, C}},
     {{A, AB, BM, E}, {A, BM, CM, E}, {A, CM, DM, E}, {A, DM, DA, E}}},
    // M low, C high, D low
    {{{B, AB, BM, E}, {CM, CD, C, E}, {B, BM, CM, C}, {E}}, {{A, AB, BM, E}, {A, BM, CM, E}, {A, CM, CD, E}, {A, CD, D, E}}},
    // M low, C low, D high
    {{{B, AB, BM, BC}, {CD, DM, DA, D}, {E}, {E}}, {{A, AB, DA, E}, {C, CD, BC, E}, {BM, BC, CD, DM}, {AB, BM, DM, DA}}},
    // M low, C low, D low
    {{{B, AB, BM, BC}, {E}, {E}, {E}}, {{BM, BC, C, D}, {A, AB, BM, D}, {E}, {E}}},
    // M high, C high, D high
    {{{A, AB, AM, DA}, {E}, {E}, {E}}, {{AM, DA, D, C}, {B, AB, AM, C}, {E}, {E}}},
    // M high, C low, D high
    {{{A, AB, AM, DA}, {C, CD, CM, BC}, {E}, {E}}, {{B, AB, BC, E}, {AM, AB, BC, CM}, {D, DA, CD, E}, {AM, DA, CD, CM}}},
    // M high, C low, D low
    {{{A, AB, AM, E}, {CM, BC, C, E}, {A, AM, DM, D}, {DM, CM, C, D}},
     {{B, AB, AM, E}, {B, AM, DM, E}, {B, DM, CM, E}, {B, CM, BC, E}}},
    // M high, C high, D low
    {{{A, AB, AM, E}, {DM, CD, D, E}, {A, AM, DM, D}, {E}}, {{B, AB, AM, E}, {DM, CD, C, E}, {C, B, AM, DM}, {E}}},
};

// The point where z reaches the level on the segment from a to b, in user
// coordinates.
void crossing_point(double xa, double ya, double za, double xb, double yb, double zb, double level, double *x,
                    double *y) {
  const double t = zb == za ? 1.0 : (zb - level) / (zb - za);
  *x = xb - t * (xb - xa);
  *y = yb - t * (yb - ya);
}

struct TwoBandCell {
  GlobalState *st;
  double x[5], y[5], z[5];  // A, B, C, D and the centre M
  double level;
  double ux[12], uy[12], px[12], py[12];
  bool known[12] = {};

  void point(int id) {
    if (known[id]) return;
    known[id] = true;
    static const signed char ends[12][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 1}, {1, 2},
                                            {2, 3}, {3, 0}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};
    const int a = ends[id][0], b = ends[id][1];
    if (id < AB)
      ux[id] = x[a], uy[id] = y[a];
    else
      crossing_point(x[a], y[a], z[a], x[b], y[b], z[b], level, &ux[id], &uy[id]);
    user_to_plot(st, ux[id], uy[id], &px[id], &py[id]);
  }

  void fill_pieces(const signed char (*pieces)[4], int colour) {
    set_colour(st, colour);
    for (int p = 0; p < 4 && pieces[p][0] != E; ++p) {
      double qx[4], qy[4], vx[4], vy[4];
      int n = 0;
      for (; n < 4 && pieces[p][n] != E; ++n) {
        const int id = pieces[p][n];
        point(id);
        qx[n] = px[id], qy[n] = py[id];
        vx[n] = ux[id], vy[n] = uy[id];
      }
      if (st->contour_map_clip != kNoOutline)
        fill_map_piece(st, vx, vy, n);
      else
        fill_user_polygon(st, qx, qy, n);
    }
  }
};

void fill_two_band_cell(GlobalState *st, const double *x, const double *y, const double *z, int start, int band_low,
                        int band_high, const double *levels, int n, double level, int centre_low) {
  TwoBandCell cell{st, {}, {}, {}, level, {}, {}, {}, {}};
  for (int k = 0; k < 4; ++k) {
    const int c = (start + k) % 4;
    cell.x[k] = x[c], cell.y[k] = y[c], cell.z[k] = z[c];
  }
  cell.x[4] = (x[0] + x[1] + x[2] + x[3]) / 4.0;
  cell.y[4] = (y[0] + y[1] + y[2] + y[3]) / 4.0;
  cell.z[4] = (z[0] + z[1] + z[2] + z[3]) / 4.0;
  const bool c_low = cell.z[2] <= level, d_low = cell.z[3] <= level;
  const TwoBandRow &row = kTwoBandRows[(centre_low ? 0 : 4) + (centre_low ? (c_low ? 2 : 0) + (d_low ? 1 : 0)
                                                                          : (c_low ? (d_low ? 2 : 1) : (d_low ? 3 : 0)))];
  const int first_band = centre_low ? band_high : band_low, second_band = centre_low ? band_low : band_high;
  const int c1 = level_colour(st, levels, n, first_band);
  if (c1 != -1) cell.fill_pieces(row.first, c1);
  const int c2 = level_colour(st, levels, n, second_band);
  if (c2 != -1) cell.fill_pieces(row.second, c2);
}

void shade_two_band_cell(GlobalState *st, const double *x, const double *y, const double *z, const int *band,
                         const double *levels, int n) {
  const double zm = (z[0] + z[1] + z[2] + z[3]) / 4.0;
  int s = 0;
  while (s < 4 && !(band[s] < band[(s + 1) % 4])) ++s;
  if (s == 4) return;
  const double level = levels[band[s]];
  fill_two_band_cell(st, x, y, z, s, band[s], band[(s + 1) % 4], levels, n, level, zm > level ? 0 : 1);
}

// ---- Sub-cells -----------------------------------------------------------------------

int subcell_count(double extent) {
  const double t = std::fabs(std::trunc(extent));
  const int m = t < 5e8 ? static_cast<int>(t) / 5 : 100000000;
  return m < 1 ? 1 : m;
}

// Where what can be seen of a cell is not known (Smith charts, maps, the
// planes of grfini), the most sub-cells each way: as many as three page
// sizes hold, more than a cell that lies on the page can have.  A cell with
// more reaches far beyond the page, and its sub-cells grow.
int subcell_cap(const GlobalState *st) {
  return subcell_count(3.0 * std::max(st->page_width, st->page_height)) + 1;
}

// The plot box (without the origin shift) outside which no fill can be
// seen, or false when that is not known: then every sub-cell is filled.  It
// is known in the linear and logarithmic axis systems, where each plot
// coordinate grows or falls with its user coordinate alone.
bool visible_fill_box(GlobalState *st, double box[4]) {
  const int kind = st->axis_system_kind;
  const bool separable = kind != 1 && kind != 4 && (st->map_projection == 0 || kind == 0);
  if (!separable || !visible_plot_box(st, std::fabs(static_cast<double>(st->line_width)) + 10.0, box)) return false;
  box[0] -= st->origin_x, box[2] -= st->origin_x;
  box[1] -= st->origin_y, box[3] -= st->origin_y;
  return true;
}

// The sub-cells k of 0 .. m-1, between the plot positions at(k) and
// at(k + 1) (monotonic in k), that reach the range lo .. hi: first .. last,
// empty when last < first.
template <typename At>
void visible_span(int m, At at, double lo, double hi, int *first, int *last) {
  const bool rising = at(m) >= at(0);
  // Sub-cells before the range (after it, when falling) and those up to its end.
  auto before = [&](int k) { return rising ? at(k + 1) < lo : at(k + 1) > hi; };
  auto within = [&](int k) { return rising ? at(k) <= hi : at(k) >= lo; };
  // The first k from a on for which holds(k) is false (it holds up to some k, then no more).
  auto end_of = [m](int a, auto holds) {
    int b = m;
    while (a < b) {
      const int c = a + (b - a) / 2;
      if (holds(c))
        a = c + 1;
      else
        b = c;
    }
    return a;
  };
  *first = end_of(0, before);
  *last = end_of(*first, within) - 1;
}

// The radius (in user units) beyond which nothing of a polar system lies in
// the clipping window, or false when it is not known.  Fills are clipped to
// the window's rectangle, not to the circle that lines are clipped to.
bool polar_visible_radius(GlobalState *st, double *radius) {
  const double scale = std::fabs(st->axis_scale_factor[0]);
  if (st->axis_system_kind != 1 || st->plane_active != 0 || st->plot_transform_on != 0 || !(scale > 0)) return false;
  const double margin = std::fabs(static_cast<double>(st->line_width)) + 10.0;
  const double cx = st->axis_origin_x + st->origin_x, cy = st->axis_origin_y + st->origin_y;
  double far = 0;
  for (int k = 0; k < 4; ++k) {
    const double wx = st->clip_window[k % 2 == 0 ? 0 : 2], wy = st->clip_window[k < 2 ? 1 : 3];
    far = std::fmax(far, std::hypot(wx - cx, wy - cy) + margin);
  }
  *radius = far / scale;
  return std::isfinite(*radius);
}

// Narrows the range a0 .. a2 (in either direction) to lo .. hi; false when
// nothing of it is left.
bool narrow_range(double *a0, double *a2, double lo, double hi) {
  const bool rising = *a0 <= *a2;
  *a0 = rising ? std::fmax(*a0, lo) : std::fmin(*a0, hi);
  *a2 = rising ? std::fmin(*a2, hi) : std::fmax(*a2, lo);
  return rising ? *a0 < *a2 : *a0 > *a2;
}

void shade_cell_by_subcells(GlobalState *st, const double *x, const double *y, const double *z, const double *levels,
                            int n) {
  // The part of the cell that can be seen, subdivided as a cell of that size:
  // on a polar system the radii up to the farthest corner of the window, on
  // a map the part within its range.
  double x0 = x[0], x2 = x[2], y0 = y[0], y2 = y[2];
  double radius;
  if (polar_visible_radius(st, &radius) && std::fmax(std::fabs(x0), std::fabs(x2)) > radius &&
      !narrow_range(&x0, &x2, -radius, radius))
    return;
  const int clip = st->contour_map_clip;
  if (clip == kRangeOutline) {
    const double xa = std::fmin(st->axis_scaling[0][0], st->axis_scaling[0][1]);
    const double xe = std::fmax(st->axis_scaling[0][0], st->axis_scaling[0][1]);
    const double ya = std::fmin(st->axis_scaling[1][0], st->axis_scaling[1][1]);
    const double ye = std::fmax(st->axis_scaling[1][0], st->axis_scaling[1][1]);
    if (!narrow_range(&x0, &x2, xa, xe) || !narrow_range(&y0, &y2, ya, ye)) return;
    st->contour_map_clip = kNoOutline;
  }
  double p0x, p0y, p2x, p2y;
  user_to_plot(st, x0, y0, &p0x, &p0y);
  user_to_plot(st, x2, y2, &p2x, &p2y);
  double box[4];
  const bool bounded = visible_fill_box(st, box);
  int mx = subcell_count(p2x - p0x), my = subcell_count(p2y - p0y);
  if (!bounded) mx = std::min(mx, subcell_cap(st)), my = std::min(my, subcell_cap(st));
  const double dx = (x2 - x0) / mx, dy = (y2 - y0) / my;
  // Only the sub-cells that can be seen are visited.
  int a0 = 0, a1 = mx - 1, b0 = 0, b1 = my - 1;
  if (bounded) {
    auto plot_x = [&](int k) {
      double px, py;
      user_to_plot(st, x0 + k * dx, y0, &px, &py);
      return px;
    };
    auto plot_y = [&](int k) {
      double px, py;
      user_to_plot(st, x0, y0 + k * dy, &px, &py);
      return py;
    };
    visible_span(mx, plot_x, box[0], box[2], &a0, &a1);
    visible_span(my, plot_y, box[1], box[3], &b0, &b1);
  }
  const bool whole_x = x0 == x[0] && x2 == x[2], whole_y = y0 == y[0] && y2 == y[2];
  for (int a = a0; a <= a1; ++a) {
    const double xa = x0 + a * dx, u = whole_x ? (a + 0.5) / mx : (xa + dx / 2 - x[0]) / (x[2] - x[0]);
    for (int b = b0; b <= b1; ++b) {
      const double yb = y0 + b * dy, v = whole_y ? (b + 0.5) / my : (yb + dy / 2 - y[0]) / (y[2] - y[0]);
      const double zs = (1 - u) * (1 - v) * z[0] + u * (1 - v) * z[1] + u * v * z[2] + (1 - u) * v * z[3];
      const int c = level_colour(st, levels, n, find_level_interval(zs, levels, n));
      if (c != -1) fill_contour_cell(st, xa, yb, xa + dx, yb + dy, c);
    }
  }
  st->contour_map_clip = clip;
}

// Neighbouring sub-cells that together span no more than this (plot units)
// along a grid direction are filled as one there: no finer than the
// sub-cells of a cell that lies on the page.
constexpr double kFinestFill = 5.0;

void shade_cell2_by_subcells(GlobalState *st, const double *x, const double *y, const double *z,
                             const double *levels, int n) {
  double px[4], py[4];
  for (int k = 0; k < 4; ++k) user_to_plot(st, x[k], y[k], &px[k], &py[k]);
  double box[4];
  const bool bounded = visible_fill_box(st, box);
  int mu = subcell_count(std::fmax(std::fabs(std::trunc(px[1] - px[0])), std::fabs(std::trunc(px[3] - px[2]))));
  int mv = subcell_count(std::fmax(std::fabs(std::trunc(py[3] - py[0])), std::fabs(std::trunc(py[2] - py[1]))));
  if (!bounded) mu = std::min(mu, subcell_cap(st)), mv = std::min(mv, subcell_cap(st));
  const double ru = 1.0 / mu, rv = 1.0 / mv;
  auto at = [&](const double *c, double s, double t) {
    const double bottom = c[0] + s * (c[1] - c[0]), top = c[3] + s * (c[2] - c[3]);
    return bottom + t * (top - bottom);
  };
  // The block of columns a0 .. a1-1 and rows b0 .. b1-1 as one quadrilateral,
  // its value the mean of its corners'.
  auto fill = [&](int a0, int a1, int b0, int b1) {
    const double s0 = a0 * ru, s1 = a1 * ru;
    const double t0 = b0 * rv, t1 = b1 * rv;
    const double ss[4] = {s0, s1, s1, s0}, ts[4] = {t0, t0, t1, t1};
    double ux[4], uy[4], zs = 0.0;
    for (int k = 0; k < 4; ++k) {
      ux[k] = at(x, ss[k], ts[k]), uy[k] = at(y, ss[k], ts[k]);
      zs += at(z, ss[k], ts[k]);
    }
    const int c = level_colour(st, levels, n, find_level_interval(zs / 4.0, levels, n));
    if (c == -1) return;
    set_colour(st, c);
    fill_user_quad(st, ux, uy);
  };
  if (!bounded) {
    for (int a = 0; a < mu; ++a)
      for (int b = 0; b < mv; ++b) fill(a, a + 1, b, b + 1);
    return;
  }
  // The plot corners of a block.  Each plot coordinate follows its user
  // coordinate, which is bilinear over the block, so the block lies within
  // the box of its corners.
  struct Block {
    int a0, a1, b0, b1;
  };
  auto corners = [&](const Block &k, double *cx, double *cy) {
    const double ss[4] = {k.a0 * ru, k.a1 * ru, k.a1 * ru, k.a0 * ru}, ts[4] = {k.b0 * rv, k.b0 * rv, k.b1 * rv, k.b1 * rv};
    for (int c = 0; c < 4; ++c) user_to_plot(st, at(x, ss[c], ts[c]), at(y, ss[c], ts[c]), &cx[c], &cy[c]);
  };
  // The blocks that can be seen, halved down to single sub-cells or to runs
  // of sub-cells too narrow to tell apart; filled afterwards column by
  // column, as the sub-cells are without the bound.
  std::vector<Block> blocks;
  try {
    std::vector<Block> pending{Block{0, mu, 0, mv}};
    while (!pending.empty()) {
      const Block k = pending.back();
      pending.pop_back();
      double cx[4], cy[4];
      corners(k, cx, cy);
      const double x0 = std::fmin(std::fmin(cx[0], cx[1]), std::fmin(cx[2], cx[3]));
      const double x1 = std::fmax(std::fmax(cx[0], cx[1]), std::fmax(cx[2], cx[3]));
      const double y0 = std::fmin(std::fmin(cy[0], cy[1]), std::fmin(cy[2], cy[3]));
      const double y1 = std::fmax(std::fmax(cy[0], cy[1]), std::fmax(cy[2], cy[3]));
      if (x1 < box[0] || x0 > box[2] || y1 < box[1] || y0 > box[3]) continue;
      // The block's extent along each grid direction: the longer of its two
      // sides (in between, the extent lies between theirs).
      auto side = [&](int p, int q) { return std::hypot(cx[q] - cx[p], cy[q] - cy[p]); };
      const double along_a = std::fmax(side(0, 1), side(3, 2)), along_b = std::fmax(side(0, 3), side(1, 2));
      const int na = k.a1 - k.a0, nb = k.b1 - k.b0;
      const bool split_a = na > 1 && along_a > kFinestFill, split_b = nb > 1 && along_b > kFinestFill;
      if (!split_a && !split_b) {
        blocks.push_back(k);
        continue;
      }
      // Inside the box, with no sub-cell narrower than the finest fill (a
      // sub-cell's side is at least the block's shorter side over the count):
      // every sub-cell is filled.
      const bool inside = x0 >= box[0] && x1 <= box[2] && y0 >= box[1] && y1 <= box[3];
      const double finest = std::fmin(std::fmin(side(0, 1), side(3, 2)) / na, std::fmin(side(0, 3), side(1, 2)) / nb);
      if (inside && finest > kFinestFill) {
        for (int a = k.a0; a < k.a1; ++a)
          for (int b = k.b0; b < k.b1; ++b) blocks.push_back(Block{a, a + 1, b, b + 1});
        continue;
      }
      // Halved along the direction in which it is longer on the page.
      if (split_a && (!split_b || along_a >= along_b)) {
        const int mid = k.a0 + na / 2;
        pending.push_back(Block{k.a0, mid, k.b0, k.b1});
        pending.push_back(Block{mid, k.a1, k.b0, k.b1});
      } else {
        const int mid = k.b0 + nb / 2;
        pending.push_back(Block{k.a0, k.a1, k.b0, mid});
        pending.push_back(Block{k.a0, k.a1, mid, k.b1});
      }
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const Block &p, const Block &q) { return p.a0 != q.a0 ? p.a0 < q.a0 : p.b0 < q.b0; });
  } catch (const std::bad_alloc &) {
    warn(st, 53);
    return;
  }
  for (const Block &k : blocks) fill(k.a0, k.a1, k.b0, k.b1);
}

// One grid cell by the cell method: filled whole in one band, cut along the
// level between two neighbouring bands, or filled as sub-cells.
void shade_cell(GlobalState *st, bool arrays, const double *x, const double *y, const double *z, const int *band,
                const double *levels, int nlev) {
  int lo = band[0], hi = band[0];
  for (int k = 1; k < 4; ++k) lo = band[k] < lo ? band[k] : lo, hi = band[k] > hi ? band[k] : hi;
  if (lo == hi) {
    const int c = level_colour(st, levels, nlev, lo);
    if (c == -1) return;
    if (!arrays) {
      fill_contour_cell(st, x[0], y[0], x[2], y[2], c);
    } else {
      set_colour(st, c);
      fill_user_quad(st, x, y);
    }
  } else if (hi == lo + 1) {
    shade_two_band_cell(st, x, y, z, band, levels, nlev);
  } else if (!arrays) {
    shade_cell_by_subcells(st, x, y, z, levels, nlev);
  } else {
    shade_cell2_by_subcells(st, x, y, z, levels, nlev);
  }
}

// ---- The call frame shared by conshd, conshd2 and confll ----------------------------

struct FillFrame {
  GlobalState *st;
  int colour, pattern;
};

// The colour scale, pattern, legend entries and clipping of a call.
FillFrame begin_fill(GlobalState *st, const double *zlev, const double *levels, int nlev) {
  if (st->z_colour_scale_on == 1) {
    set_z_scaling(st, st->z_colour_scale_start, st->z_colour_scale_end);
  } else {
    double lo = zlev[0], hi = zlev[0];
    for (int k = 1; k < nlev; ++k) lo = std::fmin(lo, zlev[k]), hi = std::fmax(hi, zlev[k]);
    set_z_scaling(st, lo, hi);
  }
  FillFrame frame{st, st->current_colour, st->shade_pattern};
  st->internal_coordinates = 1;
  select_shade_pattern(st, 16);
  record_band_legend(st, levels, nlev);
  set_axis_clipping(st, 0);
  return frame;
}

void end_fill(const FillFrame &frame) {
  GlobalState *st = frame.st;
  set_axis_clipping(st, 1);
  select_shade_pattern(st, frame.pattern);
  set_colour(st, frame.colour);
  st->internal_coordinates = 0;
}

// The checks before anything is allocated: level count and colour count.
bool levels_usable(GlobalState *st, const double *zlev, int nlev) {
  if (nlev < 1 || !zlev) {
    warn_detail_integer(st, 2, nlev);
    return false;
  }
  if (st->contour_colour_count > 0 && st->contour_colour_count < nlev)
    warn_message(st, 162, "More contour levels as defined colours");
  return true;
}

// conshd and conshd2: one grid, vectors or arrays of coordinates.
void filled_grid_contours(GlobalState *st, const ContourGrid &grid, const double *zlev, int nlev) {
  if (!levels_usable(st, zlev, nlev)) return;
  const int64_t points = static_cast<int64_t>(grid.nx) * grid.ny;
  if (grid.nx < 0 || grid.ny < 0) {
    warn_detail_integer(st, 2, grid.nx < grid.ny ? grid.nx : grid.ny);
    return;
  }
  if (grid.arrays && points > INT32_MAX) {
    warn(st, 53);
    return;
  }
  if (!grid.x || !grid.y || !grid.z) return;
  const int nxv = grid.arrays ? static_cast<int>(points) : grid.nx;
  const int nyv = grid.arrays ? static_cast<int>(points) : grid.ny;
  if (check_log_positive(st, grid.x, nxv, 1) || check_log_positive(st, grid.y, nyv, 2)) return;
  const bool polygon = st->contour_shading_method == 1;
  FilledLevels lv{st};
  if (!lv.make(zlev, nlev, !polygon)) return;
  const double *levels = polygon ? zlev : lv.sorted;
  const FillFrame frame = begin_fill(st, zlev, levels, nlev);
  const int ny = grid.ny;
  if (!polygon) {
    const int outline = map_outline(st);
    for (int i = 0; i + 1 < grid.nx; ++i) {
      for (int j = 0; j + 1 < ny; ++j) {
        const int64_t at[4] = {static_cast<int64_t>(i) * ny + j, static_cast<int64_t>(i + 1) * ny + j,
                               static_cast<int64_t>(i + 1) * ny + j + 1, static_cast<int64_t>(i) * ny + j + 1};
        double x[4], y[4], z[4];
        int band[4];
        bool hole = false;
        for (int k = 0; k < 4; ++k) {
          x[k] = grid.arrays ? grid.x[at[k]] : grid.x[k == 0 || k == 3 ? i : i + 1];
          y[k] = grid.arrays ? grid.y[at[k]] : grid.y[k < 2 ? j : j + 1];
          z[k] = grid.z[at[k]];
          band[k] = find_level_interval(z[k], levels, nlev);
          hole |= !std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(z[k]);
        }
        // A cell with a missing or infinite value or coordinate is a hole.
        if (hole) continue;
        draw_map_copies(st, outline, x, y, 4,
                        [&](const double *xs) { shade_cell(st, grid.arrays, xs, y, z, band, levels, nlev); });
      }
    }
  } else {
    fill_level_regions(st, grid, zlev, nlev);
  }
  lv.release();
  end_fill(frame);
}

// ---- Triangles ------------------------------------------------------------------------

void crossing(const double *a, const double *b, double level, double *out) {
  const double t = (a[2] - level) / (a[2] - b[2]);
  out[0] = a[0] - t * (a[0] - b[0]);
  out[1] = a[1] - t * (a[1] - b[1]);
  out[2] = level;
}

// Cuts piece k (0-based) at the level, appending up to two pieces.
void split_triangle_at_level(TrianglePieces &list, int k, double level, double eps) {
  double t[3][3];
  list.load(k, t);
  int side[3], below = 0, above = 0;
  for (int a = 0; a < 3; ++a) {
    side[a] = level - t[a][2] > eps ? -1 : (t[a][2] - level > eps ? 1 : 0);
    below += side[a] < 0, above += side[a] > 0;
  }
  if (below == 0 || above == 0) return;
  if (below + above == 3) {
    const int lone_side = below == 1 ? -1 : 1;
    int a = 0;
    while (side[a] != lone_side) ++a;
    const int b = a == 0 ? 1 : 0, c = a == 2 ? 1 : 2;
    if (!list.reserve(2)) return;
    double p[3], q[3];
    crossing(t[a], t[b], level, p);
    crossing(t[a], t[c], level, q);
    const double first[3][3] = {{t[a][0], t[a][1], t[a][2]}, {p[0], p[1], p[2]}, {q[0], q[1], q[2]}};
    const double second[3][3] = {{p[0], p[1], p[2]}, {t[b][0], t[b][1], t[b][2]}, {t[c][0], t[c][1], t[c][2]}};
    const double third[3][3] = {{p[0], p[1], p[2]}, {q[0], q[1], q[2]}, {t[c][0], t[c][1], t[c][2]}};
    list.store(k, first);
    list.store(list.count, second);
    list.store(list.count + 1, third);
    list.count += 2;
    return;
  }
  int a = 0, b = 0, c = 0;
  for (int i = 0; i < 3; ++i) (side[i] == 0 ? a : side[i] > 0 ? b : c) = i;
  if (!list.reserve(1)) return;
  double p[3];
  crossing(t[b], t[c], level, p);
  const double first[3][3] = {{t[a][0], t[a][1], t[a][2]}, {t[c][0], t[c][1], t[c][2]}, {p[0], p[1], p[2]}};
  const double second[3][3] = {{t[a][0], t[a][1], t[a][2]}, {t[b][0], t[b][1], t[b][2]}, {p[0], p[1], p[2]}};
  list.store(k, first);
  list.store(list.count, second);
  list.count += 1;
}

void fill_user_triangle(GlobalState *st, const double *x, const double *y, int colour) {
  if (st->contour_map_clip != kNoOutline) {
    set_colour(st, colour);
    fill_map_piece(st, x, y, 3);
    return;
  }
  double xp[3], yp[3];
  for (int a = 0; a < 3; ++a) user_to_plot(st, x[a], y[a], &xp[a], &yp[a]);
  if (st->map_projection < 10 && st->plane_active == 0) {
    fill_device_triangle(st, xp, yp, colour);
  } else {
    set_colour(st, colour);
    fill_user_polygon(st, xp, yp, 3);
  }
}

void fill_triangle_bands(GlobalState *st, TrianglePieces &list, const double *x, const double *y, const double *z,
                         const double *levels, int nlev) {
  const double first[3][3] = {{x[0], y[0], z[0]}, {x[1], y[1], z[1]}, {x[2], y[2], z[2]}};
  list.count = 1;
  list.store(0, first);
  for (int l = 0; l < nlev; ++l) {
    const int m = list.count;
    for (int k = 0; k < m; ++k) split_triangle_at_level(list, k, levels[l], st->epsilon);
  }
  for (int k = 0; k < list.count; ++k) {
    const double *px = list.v[0] + 3 * k, *py = list.v[1] + 3 * k, *pz = list.v[2] + 3 * k;
    const int c = level_colour(st, levels, nlev, find_level_interval((pz[0] + pz[1] + pz[2]) / 3.0, levels, nlev));
    if (c != -1) fill_user_triangle(st, px, py, c);
  }
}

}  // namespace

void conshd(const double *xray, int nx, const double *yray, int ny, const double *zmat, const double *zlev,
            int nlev) {
  GlobalState *st = enter_routine(2, 3, "conshd");
  if (st) filled_grid_contours(st, ContourGrid{xray, yray, zmat, nx, ny, false}, zlev, nlev);
}

void conshd2(const double *xmat, const double *ymat, const double *zmat, int nx, int ny, const double *zlev,
             int nlev) {
  GlobalState *st = enter_routine(2, 3, "conshd2");
  if (st) filled_grid_contours(st, ContourGrid{xmat, ymat, zmat, nx, ny, true}, zlev, nlev);
}

void conclr(const int *nray, int n) {
  GlobalState *st = enter_query("conclr");
  if (!st) return;
  if (n < 0 || n > 256 || (n > 0 && !nray)) {
    warn(st, 2);
    return;
  }
  for (int i = 0; i < n; ++i) st->contour_colours[i] = nray[i] & 0xff;
  st->contour_colour_count = n;
}

void confll(const double *xray, const double *yray, const double *zray, int n, const int *i1ray, const int *i2ray,
            const int *i3ray, int ntri, const double *zlev, int nlev) {
  GlobalState *st = enter_routine(2, 3, "confll");
  if (!st || !levels_usable(st, zlev, nlev)) return;
  FilledLevels lv{st};
  if (!lv.make(zlev, nlev, true)) return;
  const int saved_method = st->contour_shading_method;
  st->contour_shading_method = 0;
  const FillFrame frame = begin_fill(st, zlev, lv.sorted, nlev);
  const bool usable = xray && yray && zray && i1ray && i2ray && i3ray;
  const int outline = map_outline(st);
  begin_tile_fill(st);
  TrianglePieces *list = nullptr;
  bool warned = false;
  for (int t = 0; usable && t < ntri; ++t) {
    const int index[3] = {i1ray[t], i2ray[t], i3ray[t]};
    int bad = -1;
    for (int a = 2; a >= 0; --a)
      if (index[a] < 1 || index[a] > n) bad = a;
    if (bad >= 0) {
      if (!warned) warn_detail_integer(st, 2, index[bad]);
      warned = true;
      continue;
    }
    double x[3], y[3], z[3];
    int band[3];
    bool hole = false;
    for (int a = 0; a < 3; ++a) {
      x[a] = xray[index[a] - 1], y[a] = yray[index[a] - 1], z[a] = zray[index[a] - 1];
      band[a] = find_level_interval(z[a], lv.sorted, nlev);
      hole |= !std::isfinite(x[a]) || !std::isfinite(y[a]) || !std::isfinite(z[a]);
    }
    // As for grid cells: a triangle with a missing or infinite value is a hole.
    if (hole) continue;
    const bool one_band = band[0] == band[1] && band[1] == band[2];
    if (!one_band && !list) {
      list = new (std::nothrow) TrianglePieces;
      if (!list) {
        warn(st, 53);
        break;
      }
    }
    draw_map_copies(st, outline, x, y, 3, [&](const double *xs) {
      if (one_band) {
        const int c = level_colour(st, lv.sorted, nlev, band[0]);
        if (c != -1) fill_user_triangle(st, xs, y, c);
      } else {
        fill_triangle_bands(st, *list, xs, y, z, lv.sorted, nlev);
      }
    });
  }
  delete list;
  end_tile_fill(st);
  lv.release();
  st->contour_shading_method = saved_method;
  end_fill(frame);
}
