// Arrows (a shaft and heads packed into a four-digit arrow code, or the open
// head of the vector settings) and meteorological wind barbs.
#include <climits>
#include <cmath>

#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// Computes the corner points of arrow heads, flags and barbs and passes them to the move, dash,
// polyline and fill primitives. vector checks its code, shifts the y values by the page origin and
// calls draw_arrow, which splits the code into digits or hands code -1 to open_head. windbr works
// apart from these, in a local frame that it rotates into place. Colour, shade pattern and symbol
// size are shared state, so draw_arrow and windbr put back what they change.
constexpr double kTolerance = 0.0010000000474974513;

// The open two-stroke head of code -1.
void open_head(GlobalState *st, double x1, double y1, double x2, double y2, double dx, double dy, int mode,
               int no_shaft) {
  if (mode != 2 && no_shaft != 1) {
    move_to(st, x1, y1);
    dash_line_to(st, x2, y2);
  }
  // The shaft is already drawn, so a zero angle or length leaves a plain line. The vector colour
  // set below reaches just the head, and draw_arrow restores the old one.
  if (st->arrow_head_angle == 0 || !(st->arrow_head_length > st->epsilon)) return;
  if (st->vector_colour >= 0) set_colour(st, st->vector_colour);
  const double len = std::sqrt(dx * dx + dy * dy);
  // Outside mode 2 the head length is a fraction of the arrow: length 200, fraction 0.25 and
  // arrow_size 1 give h = 50. len cannot be zero, as draw_arrow has already returned for such
  // arrows.
  double h = mode == 2 ? st->symbol_size : len * st->arrow_head_length;
  h *= st->arrow_size;
  const double bx = x2 + h * (x1 - x2) / len, by = y2 + h * (y1 - y2) / len;
  const double phi = safe_atan2(dy, dx);
  const double w = h * std::tan(st->arrow_head_angle * st->deg_to_rad_factor);
  const double nx = std::sin(phi), ny = std::cos(phi);
  const double ox = st->origin_x, oy = st->origin_y;
  polyline_start(st, bx - w * nx + ox, by - w * ny + oy);
  polyline_append(st, x2 + ox, y2 + oy);
  polyline_append(st, bx + w * nx + ox, by + w * ny + oy);
}

}  // namespace

void draw_arrow(GlobalState *st, double x1, double y1, double x2, double y2, int code, int mode, int no_shaft) {
  const int saved_colour = st->current_colour;
  const double dx = x2 - x1, dy = y1 - y2;
  if (!(std::fabs(dx) >= kTolerance || std::fabs(dy) >= kTolerance)) return;
  if (code == -1) {
    open_head(st, x1, y1, x2, y2, dx, dy, mode, no_shaft);
    if (st->current_colour != saved_colour) set_colour(st, saved_colour);
    return;
  }
  const int T = code / 1000, H = (code / 100) % 10, F = (code / 10) % 10, P = code % 10;
  // Styles 0, 2 and 3 get the full shaft here. Styles 1, 4 and 5 need a shortened one, which has
  // to wait until the head length is known.
  if ((P == 0 || F == 0 || F == 2 || F == 3) && mode != 2 && no_shaft == 0) {
    move_to(st, x1, y1);
    dash_line_to(st, x2, y2);
  }
  auto restore_colour = [&]() {
    if (st->current_colour != saved_colour) set_colour(st, saved_colour);
  };
  if (P == 0) return restore_colour();
  if (F < 0 || F > 5 || P < 0 || P > 3) {
    warn_detail_integer(st, 2, F < 0 || F > 5 ? F : P);
    return restore_colour();
  }
  const double k = mode == 1 ? std::sqrt(dx * dx + dy * dy) * 0.01 : 1.0;
  // L is the head length and W half its width. Code 2301 with arrow_size 1 and k = 1 has H = 3 and
  // T = 2, so L = 40 and W = 2.5 / 4.5 * 40, about 22.2. In mode 1 k is a hundredth of the arrow's
  // length, so the head grows with it.
  const double L = (10 + 10 * H) * st->arrow_size * k;
  const double W = (T + 0.5) / 4.5 * L;

  double phi;
  if (std::fabs(dx) > kTolerance) {
    // atan covers just the right half plane, so arrows pointing left are turned by pi. As dy is y1
    // - y2, at() subtracts the sine term.
    phi = std::atan(dy / dx);
    if (x1 > x2) {
      if (std::fabs(dy) < kTolerance)
        phi = st->pi;
      else if (y1 > y2)
        phi += st->pi;
      else
        phi -= st->pi;
    }
  } else {
    phi = y2 > y1 ? -st->pi / 2 : st->pi / 2;
  }
  const double s = std::sin(phi), c = std::cos(phi);
  auto at = [&](double t, double *px, double *py) {
    *px = x1 + c * t;
    *py = y1 - s * t;
  };
  const double D = std::fabs(dy) > kTolerance ? std::fabs(dy / s) : std::fabs(dx);
  const bool notched = F == 4 || F == 5;

  if ((F == 1 || notched) && no_shaft == 0) {
    // The shaft ends at the back edge of an outlined head, or at its notch two thirds of L behind
    // the tip, so no line runs through the outline.
    const double back = notched ? 2 * L / 3 : L;
    double px, py;
    if (P <= 1)
      at(0, &px, &py);
    else
      at(P == 2 ? back : L, &px, &py);
    move_to(st, px, py);
    at(D - back, &px, &py);
    dash_line_to(st, px, py);
  }

  if (st->vector_colour >= 0) set_colour(st, st->vector_colour);
  const double ox = st->origin_x, oy = st->origin_y;
  const int heads = P == 1 ? 1 : 2;
  for (int head = 0; head < heads; ++head) {
    double tx, ty, bx, by, qx, qy;
    if (head == 0) {
      tx = x2;
      ty = y2;
      at(D - L, &bx, &by);
      at(D - 2 * L / 3, &qx, &qy);
    } else if (P == 2) {
      tx = x1;
      ty = y1;
      at(L, &bx, &by);
      at(2 * L / 3, &qx, &qy);
    } else {
      // For P = 3 the second head lies at the start but points forward: its tip is L along the
      // arrow and its base is at x1, y1.
      at(L, &tx, &ty);
      bx = x1;
      by = y1;
      at(L / 3, &qx, &qy);
    }
    const double s1x = bx - W * s, s1y = by - W * c, s2x = bx + W * s, s2y = by + W * c;
    polyline_start(st, s1x + ox, s1y + oy);
    polyline_append(st, tx + ox, ty + oy);
    polyline_append(st, s2x + ox, s2y + oy);
    // Style 2 stays an open stroke of three points; the others return to the first corner, by way
    // of the notch if there is one.
    if (F != 2) {
      if (notched) polyline_append(st, qx + ox, qy + oy);
      polyline_append(st, s1x + ox, s1y + oy);
    }
    if (F == 0 || F == 4) {
      const int pattern = st->shade_pattern;
      select_shade_pattern(st, 16);
      double px[4] = {s1x, tx, s2x, qx}, py[4] = {s1y, ty, s2y, qy};
      fill_polygon(st, px, py, F == 4 ? 4 : 3);
      if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
    }
  }
  restore_colour();
}

// ---- Exported routines -------------------------------------------------------------

void vector(int nx1, int ny1, int nx2, int ny2, int ivec) {
  GlobalState *st = enter_routine(1, 3, "vector");
  if (!st) return;
  if (ivec < -1 || ivec > 9999) {
    warn(st, 2);
    return;
  }
  draw_arrow(st, nx1, apply_page_origin_y(st, ny1), nx2, apply_page_origin_y(st, ny2), ivec, 0, 0);
}

void windbr(double speed, int nx, int ny, int nw, double angle) {
  GlobalState *st = enter_routine(1, 3, "windbr");
  if (!st) return;
  // Speeds that are no number, or whose barbs could not be counted, draw
  // nothing.
  if (!(std::fabs(speed) < 1e9)) {
    warn(st, 2);
    return;
  }
  const int saved_colour = st->current_colour, saved_pattern = st->shade_pattern;
  const int y0 = apply_page_origin_y(st, ny);
  const int S = st->symbol_size, d = S / 3;
  double e = 1;
  // A negative length puts flags and barbs on the other side of the staff. INT_MIN has no positive
  // counterpart in int, hence the special case.
  if (nw < 0) {
    nw = nw == INT_MIN ? INT_MAX : -nw;
    e = -1;
  }
  if (static_cast<int>(speed + 0.5) <= 0) {
    select_shade_pattern(st, 0);
    draw_symbol(st, 15, nx, y0);
    st->symbol_size = S - S / 5;
    draw_symbol(st, 15, nx, y0);
    st->symbol_size = S;
    select_shade_pattern(st, saved_pattern);
    return;
  }
  const double a = angle * 3.1415927 / 180;
  const double sa = std::sin(a), ca = std::cos(a);
  // Adding 2.5 rounds the speed to the nearest 5 before it is split into 50s, 10s and 5s. Speed 65
  // gives one flag, one barb and one half barb; 48 gives one flag and r = -2, which yields nothing
  // more. nh is 0 or 1.
  const int nf = static_cast<int>(speed + 2.5) / 50;
  double r = speed - 50.0 * nf;
  const int nb = static_cast<int>(r + 2.5) / 10;
  r = speed - 50.0 * nf - 10.0 * nb;
  const int nh = static_cast<int>(r + 2.5) / 5;

  // Local frame: station at (0, 0), staff end at (0, -nw).
  auto place = [&](double u, double v, double *px, double *py) {
    *px = u * ca - v * sa + nx;
    *py = u * sa + v * ca + y0;
  };
  auto line = [&](double u1, double v1, double u2, double v2) {
    double px, py;
    place(u1, v1, &px, &py);
    move_to(st, px, py);
    place(u2, v2, &px, &py);
    dash_line_to(st, px, py);
  };
  const double staff = -static_cast<double>(nw);
  line(0, 0, 0, staff);
  select_shade_pattern(st, 16);
  double p = 0;
  for (int i = 0; i < nf; ++i) {
    double xs[3], ys[3];
    place(0, staff + p, &xs[0], &ys[0]);
    place(e * S, staff + p, &xs[1], &ys[1]);
    place(0, staff + p + d, &xs[2], &ys[2]);
    fill_polygon(st, xs, ys, 3);
    // p runs from the staff end towards the station. With S = 36 a flag covers 12 units and the
    // next starts at 18.
    p += d / 2 + S / 3.0;
  }
  if (nf > 0) p += d / 2;
  for (int i = 0; i < nb; ++i) {
    line(0, staff + p, e * S, staff + p - S / 3.0);
    p += d;
  }
  // A lone half barb is set in from the staff end by S / 2, so that it cannot be taken for a full
  // barb.
  if (nf == 0 && nb == 0 && nh == 1) {
    line(0, staff + S / 2.0, e * S / 2.0, staff);
  } else {
    for (int i = 0; i < nh; ++i) {
      line(0, staff + p, e * S / 2.0, staff + p - S / 6.0);
      p += d;
    }
  }
  select_shade_pattern(st, saved_pattern);
  if (st->current_colour != saved_colour) set_colour(st, saved_colour);
}
