// bars: bar graphs in the current axis system, upright or lying, flat or
// with a 3D look, several calls standing side by side in groups, with value
// labels, per-face colours, outlines and automatic shielding; and the option
// routines of bars and financial bars.
#include <algorithm>
#include <cmath>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// One call of bars, for either painter.  The position axis is x for upright
// bars and y for lying ones; p, a, b are the caller's positions, starts and ends.
struct BarPainter {
  GlobalState *st;
  bool lying;        // HORI, 3DHO
  bool solid_3d;     // 3DVE, 3DHO
  double *p, *a, *b;
  int n;

  int pos_axis() const { return lying ? 1 : 0; }
  int value_axis() const { return lying ? 0 : 1; }
  // Plot point of position u and value v.
  void plot(double u, double v, double *xp, double *yp) const {
    if (lying)
      user_to_plot_no_map(st, v, u, xp, yp);
    else
      user_to_plot_no_map(st, u, v, xp, yp);
  }
  // Plot coordinate along the position axis.
  double along(double u, double v) const {
    double xp, yp;
    plot(u, v, &xp, &yp);
    return lying ? yp : xp;
  }
  // The label after the first one on the position axis, and the first: the
  // reference distance of a single bar.
  double label_step_distance() const {
    const double *s = st->axis_scaling[pos_axis()];
    double f = s[2], g = s[2] + s[3];
    if (st->axis_log[pos_axis()] == 1) {
      f = std::pow(10.0, f);
      g = std::pow(10.0, g);
    }
    return along(g, a[0]) - along(f, a[0]);
  }
  // Checks of the positions against their axis and of the values against theirs.
  int check_log(const double *values, int count) const {
    return lying ? check_log_positive_xy(st, values, p, count) : check_log_positive_xy(st, p, values, count);
  }
  void check_points(const double *values, int count) const {
    if (lying)
      check_points_in_scaling(st, values, p, count);
    else
      check_points_in_scaling(st, p, values, count);
  }
};

// a + b held within the int range (corners of bars of extreme widths).
int sat(long long a, long long b) {
  const long long v = a + b;
  return v > 2147483647LL ? 2147483647 : v < -2147483647LL - 1 ? -2147483647 - 1 : static_cast<int>(v);
}

// Width of one bar and the gap in a group of width W.
void bar_and_gap(const GlobalState *st, double W, double *w, double *gp) {
  const int M = st->bars_per_group;
  const double q = st->bar_group_gap;
  if (q > 0) {
    *w = W / (M + (M - 1) * q);
    *gp = q * *w;
  } else {
    *gp = std::fabs(q);
    *w = (W - (M - 1) * *gp) / M;
  }
}

// The four corners of a face as plot integers.
struct Quad {
  int x[4], y[4];
};

void fill_quad(const Quad &q) { areaf(q.x, q.y, 4); }

// Upper-left corner of a label box of code `code` (after the AUTO choice)
// for a bar with front face x0..x1 / Ya..Yb (upright) or Xa..Xb / y0..y1 (lying).
void label_box(bool lying, int code, double L, double h, int x0, int x1, int Ya, int Yb, int *bx, int *by) {
  int t = code / 10;
  const int u = code % 10;
  double E, A;
  if (!lying) {
    E = Yb, A = Ya;
    if (Ya < Yb) {
      E = Ya, A = Yb;
      t = 6 - t;
    }
  } else {
    E = Yb, A = Ya;  // Xb, Xa in the lying painter's naming
    if (Yb < Ya) {
      E = Ya, A = Yb;
      t = 6 - t;
    }
  }
  double across = 0, along = 0;
  if (!lying) {
    switch (u) {
      case 1: across = (x0 - L) - 1.25 * h; break;
      case 2: across = x0 + ((x1 - x0) - L) / 2 - 0.25 * h; break;
      default: across = x1 + 0.75 * h; break;
    }
    switch (t) {
      case 1: along = E - 2.25 * h; break;
      case 2: along = E + 1.25 * h; break;
      case 3: along = E + ((A - E) - h) / 2 - 0.25 * h; break;
      case 4: along = A - 2.75 * h; break;
      default: along = A + 0.75 * h; break;
    }
    *bx = round_to_int(across);
    *by = round_to_int(along);
  } else {
    switch (u) {
      case 1: across = (x0 - h) - 1.25 * h; break;
      case 2: across = x0 + ((x1 - x0) - h) / 2 - 0.25 * h; break;
      default: across = x1 + 0.75 * h; break;
    }
    switch (t) {
      case 1: along = E + 0.75 * h; break;
      case 2: along = (E - L) - 1.75 * h; break;
      case 3: along = E - ((E - A) + L) / 2 - 0.25 * h; break;
      case 4: along = A + 1.25 * h; break;
      default: along = (A - L) - 1.25 * h; break;
    }
    *by = round_to_int(across);
    *bx = round_to_int(along);
  }
}

void paint_bars(BarPainter &bp) {
  GlobalState *st = bp.st;
  // 1. The series and its place in the group.
  st->bar_series_count += 1;
  const int c = st->bar_series_count;
  st->legend_stores_pattern = 1;
  st->bar_group_index += 1;
  const int g = st->bar_group_index;
  const int series_colour = st->current_colour;
  auto end_group = [st]() {
    if (st->bar_group_index == st->bars_per_group) st->bar_group_index = 0;
  };

  // 2. Bars from the start of the value axis.
  if (st->bars_from_axis == 1) {
    double start = st->axis_scaling[bp.value_axis()][0];
    if (st->axis_log[bp.value_axis()] == 1) start = std::pow(10.0, start);
    for (int i = 0; i < bp.n; ++i) bp.a[i] = start;
  }
  // 3. Bars at the labels of the position axis, except those on its ends.
  int count = bp.n;
  if (st->bars_at_ticks == 1) {
    const double *s = st->axis_scaling[bp.pos_axis()];
    const double ae = s[0], e = s[1], f = s[2], d = s[3], eps = st->epsilon;
    long long k = trunc_to_int((e - f) / d + eps);
    const int skip = std::fabs(f - ae) < eps ? 1 : 0;
    if (std::fabs(f + k * d - e) < eps) k -= 1;
    const long long labels = k - skip + 1;
    if (labels != bp.n) warn(st, 28);
    count = labels > bp.n ? bp.n : labels < 0 ? 0 : static_cast<int>(labels);
    const bool log = st->axis_log[bp.pos_axis()] == 1;
    for (int i = 0; i < count; ++i) {
      const double v = f + (i + skip) * d;
      bp.p[i] = log ? std::pow(10.0, v) : v;
    }
  }
  // 4. Values on logarithmic axes.
  if (bp.check_log(bp.a, count) != 0 || bp.check_log(bp.b, count) != 0) {
    end_group();
    return;
  }
  // 5. The legend entry and the points outside the scaling.
  legend_record_curve(st, c);
  bp.check_points(bp.a, count);
  bp.check_points(bp.b, count);

  // 6. Widths of a group, of a bar and of the gaps.
  const double width = st->bar_width;
  const bool variable = width > 0 && st->bar_width_mode == 1;
  double W = 0, w = 0, gp = 0;
  if (width > 0 && !variable) {
    double dist = count >= 2 ? bp.along(bp.p[1], bp.a[0]) - bp.along(bp.p[0], bp.a[0]) : bp.label_step_distance();
    // A NaN among the first two positions measures nothing.
    if (std::isnan(dist)) dist = bp.label_step_distance();
    W = std::fabs(width * dist);
  } else if (width < 0) {
    W = std::fabs(width);
  }
  if (width != 0 && !variable) bar_and_gap(st, W, &w, &gp);

  // 7. The depth of 3D bars, and clipping to the axis system.
  const double angle = degrees_to_radians(st->bar_3d_angle);
  const bool fixed_depth = st->bar_3d_depth >= st->epsilon;
  double cd = 0, sd = 0;
  auto set_depth = [&](double bar_width) {
    const double depth = fixed_depth ? st->bar_3d_depth : bar_width;
    cd = std::cos(angle) * depth;
    sd = std::sin(angle) * depth;
  };
  if (bp.solid_3d) set_depth(w);
  set_axis_clipping(st, 0);

  const int change = st->bar_attribute_change;
  const double h = st->char_height;
  for (int i = 0; i < count; ++i) {
    // a. The cycles.
    const int k = i % 30;
    if (change == 1 || change == 3) set_colour(st, st->colour_cycle[k]);
    if (change == 2 || change == 3) select_shade_pattern(st, st->pattern_cycle[k]);
    // b. Variable widths: the nearer neighbour decides.
    if (variable) {
      double dist;
      if (count == 1)
        dist = bp.label_step_distance();
      else if (i == 0)
        dist = bp.along(bp.p[1], bp.a[0]) - bp.along(bp.p[0], bp.a[0]);
      else
        dist = bp.along(bp.p[i], bp.a[0]) - bp.along(bp.p[i - 1], bp.a[0]);
      if (std::isnan(dist)) dist = bp.label_step_distance();
      W = std::fabs(width * dist);
      if (i > 0 && i < count - 1)
        W = std::fmin(W, std::fabs(width * (bp.along(bp.p[i + 1], bp.a[0]) - bp.along(bp.p[i], bp.a[0]))));
      bar_and_gap(st, W, &w, &gp);
      if (bp.solid_3d) set_depth(w);
    }
    // c. The label value.  A bar with a NaN end or position has no place
    // on the page and is not drawn.
    const double start = bp.a[i], end = bp.b[i];
    if (std::isnan(start) || std::isnan(end) || std::isnan(bp.p[i])) continue;
    double v = 0;
    switch (st->bar_label_type) {
      case 1: v = end; break;
      case 2: v = start; break;
      case 3: v = end > start ? end : start; break;
      case 4: v = end < start ? end : start; break;
      case 5: v = end - start; break;
      case 6: v = bp.p[i]; break;
      default: break;
    }
    // d. The front face: across the bar (x0, x1) and along it (Ya, Yb).
    double xa, ya, xb, yb;
    bp.plot(bp.p[i], start, &xa, &ya);
    bp.plot(bp.p[i], end, &xb, &yb);
    const double centre = bp.lying ? ya : xa;
    const int x0 = round_to_int(centre - W / 2 + (g - 1) * (w + gp));
    const int x1 = sat(x0, round_to_int(w));
    const int Ya = round_to_int(bp.lying ? xa : ya), Yb = round_to_int(bp.lying ? xb : yb);
    const long long ci = trunc_to_int(cd), si = trunc_to_int(sd);
    Quad front, second, third;
    if (!bp.lying) {
      front = {{x0, x1, x1, x0}, {Ya, Ya, Yb, Yb}};
      second = {{x1, sat(x1, ci), sat(x1, ci), x1}, {Ya, sat(Ya, -si), sat(Yb, -si), Yb}};
      third = {{x0, sat(x0, ci), sat(x1, ci), x1}, {Yb, sat(Yb, -si), sat(Yb, -si), Yb}};
    } else {
      front = {{Ya, Ya, Yb, Yb}, {x0, x1, x1, x0}};
      second = {{Ya, sat(Ya, ci), sat(Yb, ci), Yb}, {x0, sat(x0, -si), sat(x0, -si), x0}};
      third = {{Yb, sat(Yb, ci), sat(Yb, ci), Yb}, {x1, sat(x1, -si), sat(x0, -si), x0}};
    }

    // e. The label box; one inside the bar is kept free of the fill.
    int digits = 0, bx = 0, by = 0;
    bool shielded = false;
    if (st->bar_label_type != 0) {
      digits = st->bar_label_digits == -2 ? label_digits_needed(v) : st->bar_label_digits;
      const double L = nlnumb(v, digits);
      const int lw = round_to_int(L + 0.5 * h), lh = round_to_int(h + 0.5 * h);
      int code = st->bar_label_position;
      if (code == 0) {
        const bool fits = !bp.lying ? lw < std::abs(x1 - x0) && lh < std::abs(Ya - Yb)
                                    : lh < std::abs(x1 - x0) && lw < std::abs(Ya - Yb);
        code = fits ? 22 : 12;
      }
      label_box(bp.lying, code, L, h, x0, x1, Ya, Yb, &bx, &by);
      if (bp.solid_3d) {
        long long mx = 0, my = 0;
        if (!bp.lying && code == 12) mx = trunc_to_int(cd / 2), my = si;
        if (!bp.lying && code == 23) mx = ci, my = si;
        if (bp.lying && code == 12) mx = ci, my = trunc_to_int(sd / 2);
        if (bp.lying && code == 21) mx = ci, my = si;
        bx = sat(bx, mx);
        by = sat(by, -my);
      }
      if (code == 22 || code == 32) {
        const int regions = st->shield_region_count;
        shlrec(bx, by, lw, lh);
        shielded = st->shield_region_count > regions;
      }
    }

    // f. The front face, without a fill when it has no extent.
    const int bar_colour = st->current_colour, bar_pattern = st->shade_pattern;
    if (Ya == Yb || x0 == x1) select_shade_pattern(st, 0);
    if (st->bar_colours[0] != -1) set_colour(st, st->bar_colours[0]);
    fill_quad(front);
    if (st->shade_pattern != bar_pattern) select_shade_pattern(st, bar_pattern);
    if (st->current_colour != bar_colour) set_colour(st, bar_colour);
    if (shielded) shlres(1);

    // g. The depth faces.
    if (bp.solid_3d) {
      const Quad *faces[2] = {&second, &third};
      for (int f = 0; f < 2; ++f) {
        const int own = st->bar_colours[f + 1];
        if (own != -1) set_colour(st, own);
        fill_quad(*faces[f]);
        if (own != -1) set_colour(st, bar_colour);
      }
    }

    // h. Outlines in the border colour (the foreground for 3D bars).
    if (bp.solid_3d || st->bar_border_colour != -1) {
      if (st->bar_border_colour != -1)
        set_colour(st, st->bar_border_colour);
      else
        color("fore");
      select_shade_pattern(st, 0);
      fill_quad(front);
      if (bp.solid_3d) {
        fill_quad(second);
        fill_quad(third);
      }
      set_colour(st, bar_colour);
      select_shade_pattern(st, bar_pattern);
    }

    // i. The label text.
    if (st->bar_label_type != 0) {
      if (st->bar_label_colour != -1) set_colour(st, st->bar_label_colour);
      draw_number(st, v, digits, round_to_int(bx + 0.25 * h), round_to_int(by + 0.25 * h));
      if (st->current_colour != bar_colour) set_colour(st, bar_colour);
    }

    // j. The bar as a shielded region of the bars.
    if (st->auto_shield[2] != 0) {
      st->shield_owner = 3;
      int left = front.x[0], top = front.y[0], right = front.x[0], bottom = front.y[0];
      for (int j = 1; j < 4; ++j) {
        left = std::min(left, front.x[j]);
        right = std::max(right, front.x[j]);
        top = std::min(top, front.y[j]);
        bottom = std::max(bottom, front.y[j]);
      }
      shlrec(left, top, sat(right - static_cast<long long>(left), 1), sat(bottom - static_cast<long long>(top), 1));
      if (bp.solid_3d) {
        shlpol(second.x, second.y, 4);
        shlpol(third.x, third.y, 4);
      }
      st->shield_owner = 0;
    }
  }

  // 9. Clipping back; the pattern of the next series and the series colour.
  set_axis_clipping(st, 1);
  select_shade_pattern(st, st->pattern_cycle[c % 30]);
  if (change == 1 || change == 3) set_colour(st, series_colour);
  end_group();
}

}  // namespace

// ---- Exported routines ----------------------------------------------------------

void bars(double *xray, double *y1ray, double *y2ray, int n) {
  GlobalState *st = enter_routine(2, 3, "bars");
  if (!st) return;
  KeepRoutineName keep(st);
  if (check_range(st, n, 1, 0)) return;
  if (!xray || !y1ray || !y2ray) {
    warn(st, 2);
    return;
  }
  const int direction = st->bar_direction;
  const bool lying = direction == 1 || direction == 3;
  BarPainter painter{st, lying, direction == 2 || direction == 3, xray, y1ray, y2ray, n};
  st->internal_coordinates = 1;
  paint_bars(painter);
  st->internal_coordinates = 0;
}

void bargrp(int ngrp, double gap) {
  GlobalState *st = enter_query("bargrp");
  if (check_range(st, ngrp, 1, 30)) return;
  st->bars_per_group = ngrp;
  st->bar_group_gap = gap;
}

void barpos(const char *copt) {
  GlobalState *st = enter_query("barpos");
  const int k = match_keyword(st, copt, "NONE+TICK+AXIS+BOTH", 4);
  if (k == 0) return;
  st->bars_at_ticks = k == 2 || k == 4 ? 1 : 0;
  st->bars_from_axis = k == 3 || k == 4 ? 1 : 0;
}

void barbor(int nclr) {
  GlobalState *st = enter_query("barbor");
  if (check_range(st, nclr, -1, -2) == 0) st->bar_border_colour = nclr;
}

void barclr(int nclr1, int nclr2, int nclr3) {
  GlobalState *st = enter_query("barclr");
  if (check_range(st, nclr1, -1, -2) || check_range(st, nclr2, -1, -2) || check_range(st, nclr3, -1, -2)) return;
  st->bar_colours[0] = nclr1;
  st->bar_colours[1] = nclr2;
  st->bar_colours[2] = nclr3;
}

void barmod(const char *cmode, const char *ckey) {
  GlobalState *st = enter_query("barmod");
  char key[5];
  keyword_key(ckey ? ckey : "", key);
  if (key[0] != 'W' || key[1] != 'I' || key[2] != 'D' || key[3] != 'T') {
    warn_detail_text(st, 2, ckey ? ckey : "");
    return;
  }
  const int k = match_keyword(st, cmode, "FIXE+VARI", 2);
  if (k > 0) st->bar_width_mode = k - 1;
}

void baropt(double xf, double xa) {
  GlobalState *st = enter_query("baropt");
  st->bar_3d_depth = xf;
  st->bar_3d_angle = xa;
}

void bartyp(const char *ctyp) {
  GlobalState *st = enter_query("bartyp");
  const int k = match_keyword(st, ctyp, "VERT+HORI+3DVE+3DHO+TICK+CAND", 6);
  if (k >= 1 && k <= 4) st->bar_direction = k - 1;
  if (k == 5 || k == 6) st->financial_bar_style = k - 5;
}

void chnbar(const char *copt) {
  GlobalState *st = enter_query("chnbar");
  const int k = match_keyword(st, copt, "NONE+COLO+PATT+BOTH", 4);
  if (k > 0) st->bar_attribute_change = k - 1;
}
