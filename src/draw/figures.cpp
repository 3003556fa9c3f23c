// Round figures (circles, ellipses, arcs, pie sectors), rectangles, rounded
// rectangles and annulus sectors in plot coordinates.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// Added to an end angle that does not exceed the start angle. It lies just above the 6.28 limit by
// which draw_arc_figure recognises a full turn, so equal angles give a closed figure.
constexpr double kTurn = 6.283185005187988;  // single-precision 6.283185

// Sum of two ints held within the int range.
int add_held(int a, int b) {
  // The sum is formed in 64 bits, so it cannot overflow before it is compared: 2147483647 + 1
  // comes back as 2147483647.
  const long long v = static_cast<long long>(a) + b;
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// Rounded to the nearest integer, held within the int range.
int round_held(double v) {
  // NaN would pass both comparisons below, so it is taken out first. The limits of 2e9 lie inside
  // the int range, which keeps the value given to round_nearest representable.
  if (v != v) return 0;
  if (v > 2e9) return 2000000000;
  if (v < -2e9) return -2000000000;
  return round_nearest(v);
}

}  // namespace

// Begin and end test the same two state fields independently. Neither field may change between the
// two calls, or a group is opened without being closed.
void figure_transparency_begin(GlobalState *st) {
  if (st->transparency_auto == 1 && st->alpha_value != 255) transparency_group(st, 1);
}

void figure_transparency_end(GlobalState *st) {
  if (st->transparency_auto == 1 && st->alpha_value != 255) transparency_group(st, 2);
}

int draw_arc_figure(GlobalState *st, int xm, int ym, int r1, int r2, double alpha, double beta, double theta,
                    int style_flag, int sector_flag) {
  // The radii are checked before any state is changed, so this exit needs no restore.
  if (check_range(st, r1, 1, 0) || check_range(st, r2, 1, 0)) return 0;
  double a = normalise_angle(alpha * st->deg_to_rad_factor);
  double b = normalise_angle(beta * st->deg_to_rad_factor);
  // Angles that are not numbers give no figure (and no endless step loop).
  if (!std::isfinite(a) || !std::isfinite(b)) {
    warn(st, 2);
    return 0;
  }
  // An arc across the zero direction gets its end moved on by a turn: 350 to 10 degrees runs as
  // 350 to 370, a sweep of 20 degrees.
  if (a >= b) b += kTurn;
  const double d = b - a;

  const int saved_colour = st->current_colour;
  const int saved_dash = st->dash_pattern_length;
  if (style_flag == 0) st->dash_pattern_length = 1;
  // Every return from here on has to run this, otherwise the solid pattern of style_flag 0 would
  // stay in force for later lines.
  auto restore = [&]() {
    if (style_flag == 0) st->dash_pattern_length = saved_dash;
    if (st->current_colour != saved_colour) set_colour(st, saved_colour);
  };

  // The step count is the arc length at the larger radius divided by circle_spacing. Radius 100, a
  // full turn and spacing 10 give 62.8, so 62 steps. The limit is applied before the conversion to
  // int. An arc shorter than one spacing gives 0 and draws nothing, while 1 to 4 steps are raised
  // to 5.
  const double segments = (r1 > r2 ? r1 : r2) * d / st->circle_spacing;
  int n = segments >= 1000 ? 1000 : segments > 0 ? static_cast<int>(segments) : 0;
  if (n == 0) {
    restore();
    return 0;
  }
  if (n < 5) n = 5;
  const double h = d / n;

  // One block holds both arrays, x in the first 2n doubles and y in the second 2n, so freeing x
  // releases both.
  const int capacity = 2 * n;
  double *x = static_cast<double *>(std::malloc(4 * static_cast<size_t>(n) * sizeof(double)));
  if (!x) {
    warn(st, 53);
    restore();
    return 0;
  }
  double *y = x + capacity;
  // For circles and full turns t is the ellipse parameter. For a partial ellipse it must be the
  // true direction from the centre, so the radius in that direction is computed instead. With r1
  // 200, r2 100 and t at 45 degrees, the parametric form gives (141.4, -70.7), which lies at only
  // 26.6 degrees; the polar form gives (89.4, -89.4).
  const bool parametric = r1 == r2 || d > 6.28;
  int m = 0;
  auto add_point = [&](double t) {
    if (parametric) {
      x[m] = r1 * std::cos(t);
      y[m] = -r2 * std::sin(t);
    } else {
      const double c = std::cos(t), s = std::sin(t);
      const double rho = std::sqrt(1 / (c * c / (static_cast<double>(r1) * r1) + s * s / (static_cast<double>(r2) * r2)));
      x[m] = rho * c;
      y[m] = -rho * s;
    }
    ++m;
  };
  // The loop leaves room for the end point and the two closing points.  A
  // last step that lands on the end (up to rounding) is replaced by the
  // exact end, so that no segment of zero length arises.
  double last = a;
  for (double t = a; t <= b && m < capacity - 3; t += h) {
    add_point(t);
    last = t;
  }
  if (b - last < h * 1e-6) --m;
  add_point(b);
  // A fill needs a closed region, so an open arc is also closed through the centre when shading is
  // on, even without sector_flag. The centre is still (0, 0) at this point.
  if (d < 6.28 && (sector_flag == 1 || st->shade_kind != 0)) {
    x[m] = 0;
    y[m] = 0;
    ++m;
    x[m] = x[0];
    y[m] = y[0];
    ++m;
  }
  // The turn has to come before the shift to (xm, ym), while the points still lie around (0, 0).
  if (std::fabs(theta) > 0.001) {
    const double t0 = theta * st->deg_to_rad_factor;
    rotate_points(x, y, m, -std::sin(t0), std::cos(t0));
  }
  for (int i = 0; i < m; ++i) {
    x[i] += xm;
    y[i] += ym;
  }
  const int outlined = st->area_outline == 1;
  if (outlined && !outline_within_blended_fill(st)) {
    move_to(st, x[0], y[0]);
    for (int i = 1; i < m; ++i) dash_line_to(st, x[i], y[i]);
  }
  if (st->shade_kind != 0) fill_polygon(st, x, y, m);
  restore();
  std::free(x);
  return outlined;
}

void draw_rounded_rectangle(GlobalState *st, int nx, int ny, int nw, int nh, int iopt) {
  KeepRoutineName keep(st);
  // The results are added up rather than joined with a short-circuit operator, so all three
  // arguments are checked even when the first is bad.
  int bad = check_range(st, nw, 1, 32000);
  bad += check_range(st, nh, 1, 32000);
  bad += check_range(st, iopt, 0, 9);
  if (bad) return;
  if (iopt == 0) {
    rectan(nx, ny, nw, nh);
    return;
  }
  // The radius is iopt ninths of half the shorter side. A 900 by 600 rectangle with iopt 3 gets
  // min(150, 100) = 100; iopt 9 rounds the shorter side completely.
  const double r = std::fmin(0.5 * nw * iopt / 9, 0.5 * nh * iopt / 9);
  // Steps per corner are the quarter arc length over circle_spacing: radius 100 and spacing 10
  // give 15. Corners too small for 4 steps are drawn square.
  const double quarter = r * st->pi * 0.5 / st->circle_spacing;
  const int n = quarter > 400 ? 400 : static_cast<int>(quarter);
  if (n < 4) {
    rectan(nx, ny, nw, nh);
    return;
  }
  // Each corner adds at most n + 2 points. With the start and closing points that makes 4n + 10,
  // so the spare 40 are enough.
  const int capacity = 4 * n + 40;
  double *x = static_cast<double *>(std::malloc(2 * static_cast<size_t>(capacity) * sizeof(double)));
  if (!x) {
    warn(st, 53);
    return;
  }
  double *y = x + capacity;
  // Mirroring may exchange the upper and lower edge, so both are converted first and then sorted.
  // The corner code can rely on top being the smaller y.
  const double y1 = apply_page_origin_y(st, static_cast<double>(ny));
  const double y2 = apply_page_origin_y(st, static_cast<double>(ny) + nh - 1);
  const double top = std::fmin(y1, y2), bottom = std::fmax(y1, y2);
  const double left = nx, right = static_cast<double>(nx) + nw - 1;
  const double centres[4][2] = {{left + r, top + r}, {right - r, top + r}, {right - r, bottom - r}, {left + r, bottom - r}};
  int m = 0;
  x[m] = left;
  y[m] = top + r;
  ++m;
  const double step = st->pi / 2 / n;
  for (int j = 1; j <= 4; ++j) {
    // The corners run clockwise from the upper left: 180 to 90 degrees, 90 to 0, 0 to -90 and -90
    // to -180. The straight sides arise by themselves between the last point of one corner and the
    // first of the next.
    const double from = st->pi * (1 - (j - 1) / 2.0), to = st->pi * (1 - j / 2.0);
    const double cx = centres[j - 1][0], cy = centres[j - 1][1];
    double last = from;
    for (double t = from; t >= to && m < capacity - 2; t -= step) {
      x[m] = cx + r * std::cos(t);
      y[m] = cy - r * std::sin(t);
      ++m;
      last = t;
    }
    if (last - to < step * 1e-6) --m;
    x[m] = cx + r * std::cos(to);
    y[m] = cy - r * std::sin(to);
    ++m;
  }
  x[m] = x[0];
  y[m] = y[0];
  ++m;
  // Outline and fill lie in one group, so they are blended together.
  figure_transparency_begin(st);
  if (st->area_outline == 1 && !outline_within_blended_fill(st)) polygon_outline(st, x, y, m);
  if (st->shade_kind != 0) fill_polygon(st, x, y, m);
  figure_transparency_end(st);
  std::free(x);
}

// ---- Exported routines ----------------------------------------------------------

namespace {

void arc_routine(const char *name, int nx, int ny, int r1, int r2, double alpha, double beta, double theta,
                 int sector_flag) {
  GlobalState *st = enter_routine(1, 3, name);
  if (!st) return;
  // Only y is mirrored here; draw_arc_figure expects the centre in that form.
  const int y = apply_page_origin_y(st, ny);
  figure_transparency_begin(st);
  draw_arc_figure(st, nx, y, r1, r2, alpha, beta, theta, 1, sector_flag);
  figure_transparency_end(st);
}

}  // namespace

void circle(int nx, int ny, int nr) { arc_routine("circle", nx, ny, nr, nr, 0, 360, 0, 0); }

void ellips(int nx, int ny, int na, int nb) { arc_routine("ellips", nx, ny, na, nb, 0, 360, 0, 0); }

void arcell(int nx, int ny, int na, int nb, double alpha, double beta, double theta) {
  arc_routine("arcell", nx, ny, na, nb, alpha, beta, theta, 0);
}

void pie(int nx, int ny, int nr, double alpha, double beta) { arc_routine("pie", nx, ny, nr, nr, alpha, beta, 0, 1); }

void circsp(int nspc) {
  GlobalState *st = enter_query("circsp");
  // A rejected value leaves the old spacing in place. The lower limit of 1 matters because the
  // step counts of the arcs and rounded corners divide by this field.
  if (check_range(st, nspc, 1, 10000)) return;
  st->circle_spacing = nspc;
}

void rectan(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_routine(1, 3, "rectan");
  if (!st) return;
  KeepRoutineName keep(st);
  if (nw == 0 || nh == 0) {
    warn(st, 2);
    return;
  }
  // The far corner is inclusive: nx 100 and nw 50 give 149. The held sums keep extreme arguments
  // from wrapping round.
  const int x2 = add_held(add_held(nx, nw), -1), y2 = add_held(add_held(ny, nh), -1);
  const int xs[4] = {nx, x2, x2, nx};
  const int ys[4] = {ny, ny, y2, y2};
  areaf(xs, ys, 4);
}

void rndrec(int nx, int ny, int nw, int nh, int iopt) {
  GlobalState *st = enter_routine(1, 3, "rndrec");
  if (!st) return;
  draw_rounded_rectangle(st, nx, ny, nw, nh, iopt);
}

void sector(int nx, int ny, int nr1, int nr2, double alpha, double beta, int ncol) {
  GlobalState *st = enter_routine(1, 3, "sector");
  if (!st) return;
  if (nr2 < 1 || nr1 < 0) {
    if (nr2 < 1) warn_detail_integer(st, 51, nr2);
    if (nr1 < 0) warn_detail_integer(st, 1, nr1);
    return;
  }
  // Written as a negated comparison so that NaN angles are rejected as well.
  if (!(beta - alpha >= st->epsilon)) {
    warn(st, 8);
    return;
  }
  if (nr2 < nr1) {
    warn(st, 7);
    return;
  }
  const int y = apply_page_origin_y(st, ny);
  const double cx = static_cast<double>(nx) + st->origin_x, cy = static_cast<double>(y) + st->origin_y;
  const int d = st->device_code;

  if (is_postscript_or_pdf(d) && d != kDevPdf) {
    const double s = st->plot_to_pixel_scale;
    int red, green, blue;
    colour_word_components(st, ncol, &red, &green, &blue);
    char text[81] = "";
    // The operands are centre, inner and outer radius, the two angles and the colour. In the first
    // case y is flipped against the page height. In the other the page is turned, so x and y
    // change places and both angles grow by 90 degrees.
    if (st->page_width <= st->page_height || st->page_rotation == 2) {
      append_integer(text, round_held(cx * s), 80);
      append_integer(text, round_held((st->page_height - cy) * s), 80);
      append_integer(text, round_held(nr1 * s), 80);
      append_integer(text, round_held(nr2 * s), 80);
      append_number(text, alpha, 2, 80);
      append_number(text, beta, 2, 80);
    } else {
      append_integer(text, round_held(cy * s), 80);
      append_integer(text, round_held(cx * s), 80);
      append_integer(text, round_held(nr1 * s), 80);
      append_integer(text, round_held(nr2 * s), 80);
      append_number(text, alpha + 90, 2, 80);
      append_number(text, beta + 90, 2, 80);
    }
    append_integer(text, red, 80);
    append_integer(text, green, 80);
    append_integer(text, blue, 80);
    append_string(text, " sec ", 80);
    int n = 0;
    while (text[n] != '\0') ++n;
    write_words(st, text, n);
    return;
  }

  // Points are one degree apart and the sweep is held to 360 degrees, so two arcs need about 722
  // points and fit.
  constexpr int kPoints = 800;
  double *x = static_cast<double *>(std::malloc(2 * kPoints * sizeof(double)));
  if (!x) {
    warn(st, 53);
    return;
  }
  double *yy = x + kPoints;
  const double step = st->deg_to_rad_factor;
  const double a = alpha * step;
  const double b = (beta - alpha > 360 ? alpha + 360 : beta) * step;
  int m = 0;
  // cx and cy contain the origin shift, which the PostScript branch needs. It is taken off again
  // because fill_polygon receives points without it, as in draw_arc_figure.
  auto add = [&](double px, double py) {
    if (m >= kPoints) return;
    x[m] = px - st->origin_x;
    yy[m] = py - st->origin_y;
    ++m;
  };
  // As for the arcs, a last step on the end is replaced by the exact end.
  double last = a;
  for (double t = a; t <= b && m < kPoints; t += step) {
    add(cx + nr2 * std::cos(t), cy - nr2 * std::sin(t));
    last = t;
  }
  if (b - last < step * 1e-6 && m > 0) --m;
  add(cx + nr2 * std::cos(b), cy - nr2 * std::sin(b));
  // The inner arc is walked backwards from b to a, so the boundary goes round the ring without
  // crossing itself. With inner radius 0 the centre point alone closes the sector.
  if (nr1 > 0) {
    const int outer = m;
    last = b;
    for (double t = b; t >= a && m < kPoints; t -= step) {
      add(cx + nr1 * std::cos(t), cy - nr1 * std::sin(t));
      last = t;
    }
    // The test against outer keeps the last point of the outer arc from being removed.
    if (last - a < step * 1e-6 && m > outer) --m;
    add(cx + nr1 * std::cos(a), cy - nr1 * std::sin(a));
  } else {
    add(cx, cy);
  }
  // The fill uses its own pattern and colour, so the caller's settings are saved here and put back
  // afterwards.
  const int saved_colour = st->current_colour, saved_pattern = st->shade_pattern;
  select_shade_pattern(st, 16);
  set_colour(st, ncol);
  fill_polygon(st, x, yy, m);
  set_colour(st, saved_colour);
  select_shade_pattern(st, saved_pattern);
  std::free(x);
}
