// Surfaces z = f(x, y) drawn as nets of grid lines with the hidden parts
// removed by the floating horizon: surfce over given x and y values (also as
// 3D bars), surfun of a caller's function and surmat of a matrix over the
// axis range.  The horizon needs lines front to back, so each routine walks
// the grid from the end nearer the eye.
#include <cmath>
#include <cstdint>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// A walk over 0-based grid indices: first, first + step, ... up to last.
struct Walk {
  int first, last, step;
};

// True at the walk's last index.
inline bool walk_done(const Walk &w, int i) { return i == w.last; }

inline int64_t cell(int i, int j, int ny) { return static_cast<int64_t>(i) * ny + j; }

void point_3d(GlobalState *st, double x, double y, double z, bool draw) {
  double bx, by, bz;
  user_to_box_3d(st, x, y, z, &bx, &by, &bz);
  if (draw)
    draw_to_3d(st, bx, by, bz);
  else
    move_to_3d(st, bx, by, bz);
}

bool enter_line_surface(GlobalState **out, const char *name) {
  GlobalState *st = enter_routine(3, 3, name);
  if (!st) return false;
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return false;
  }
  *out = st;
  return true;
}

// The x and y ranges of surfun and surmat: the sursze range or the axis
// scaling, as user values on logarithmic axes.
void surface_range(const GlobalState *st, double *xa, double *xe, double *ya, double *ye) {
  if (st->surface_range_set == 1) {
    *xa = st->surface_x_min, *xe = st->surface_x_max;
    *ya = st->surface_y_min, *ye = st->surface_y_max;
  } else {
    *xa = st->box_x_start, *xe = st->box_x_end;
    *ya = st->box_y_start, *ye = st->box_y_end;
  }
  if (st->axis_log[0] == 1) *xa = std::pow(10.0, *xa), *xe = std::pow(10.0, *xe);
  if (st->axis_log[1] == 1) *ya = std::pow(10.0, *ya), *ye = std::pow(10.0, *ye);
}

void begin_line_surface(GlobalState *st) {
  flush_polyline(st);
  st->surface_side_drawn = 0;
  st->surface_current_colour = st->current_colour;
  if (st->no_hidden_lines == 0) st->hidden_line_mode = 1;
  st->horizon_mode = 1;
}

void end_line_surface(GlobalState *st) {
  flush_polyline(st);
  st->horizon_mode = 0;
  if (st->keep_horizon == 0) st->hidden_line_mode = 0;
  if (st->current_colour != st->surface_current_colour) set_colour(st, st->surface_current_colour);
}

inline void reset_horizon(GlobalState *st) { floating_horizon_pen(st, 0, 0, 0); }

void set_horizon_mode(GlobalState *st, int mode) {
  flush_polyline(st);
  st->horizon_mode = mode;
}

// ---- surfce ----------------------------------------------------------------

// The walk over n values starting at the end nearer the eye.
Walk walk_towards_eye(const double *v, int n, double start, double end, double eye) {
  const double r = (v[0] - v[n - 1]) / (start - end);
  if ((eye < 0 && r > 0) || (eye > 0 && r < 0)) return {0, n - 1, 1};
  return {n - 1, 0, -1};
}

void bar_outline(GlobalState *st, const double (*p)[3]) {
  static const int order[] = {0, 1, 2, 3, 0, 4, 5, 6, 2};
  for (int k = 0; k < 9; ++k) point_3d(st, p[order[k]][0], p[order[k]][1], p[order[k]][2], k > 0);
  point_3d(st, p[5][0], p[5][1], p[5][2], false);
  point_3d(st, p[3][0], p[3][1], p[3][2], true);
}

void surfce_bars(GlobalState *st, const double *x, const double *y, const double *z, int ny, Walk wx, Walk wy) {
  const double hx = wx.step * st->bar_width * (x[1] - x[0]) / 2.0;
  const double hy = wy.step * st->bar_width * (y[1] - y[0]) / 2.0;
  const double zb = st->axis_log[2] == 1 ? std::pow(10.0, st->box_z_start) : st->box_z_start;
  for (int i = wx.first;; i += wx.step) {
    for (int j = wy.first;; j += wy.step) {
      const double zv = z[cell(i, j, ny)];
      if (!(zv < st->box_z_user_min)) {
        const double x1 = x[i] - hx, x2 = x[i] + hx, y1 = y[j] - hy, y2 = y[j] + hy;
        const double p[7][3] = {{x2, y1, zv}, {x2, y2, zv}, {x1, y2, zv}, {x1, y1, zv},
                                {x2, y1, zb}, {x1, y1, zb}, {x1, y2, zb}};
        // Drawn against what lies in front, then raised into the horizon,
        // so that a bar hides what is behind it but not its own edges.
        set_horizon_mode(st, 0);
        bar_outline(st, p);
        set_horizon_mode(st, 2);
        bar_outline(st, p);
      }
      if (walk_done(wy, j)) break;
    }
    if (walk_done(wx, i)) break;
  }
}

void surfce_lines(GlobalState *st, const double *x, const double *y, const double *z, int ny, Walk wx, Walk wy) {
  auto at = [&](int i, int j, bool draw) { point_3d(st, x[i], y[j], z[cell(i, j, ny)], draw); };
  const int kind = st->surface_iso_lines;
  if (kind == 1) {
    for (int j = wy.first;; j += wy.step) {
      at(wx.first, j, false);
      for (int i = wx.first; !walk_done(wx, i);) at(i += wx.step, j, true);
      if (walk_done(wy, j)) break;
    }
    return;
  }
  if (kind == 2) {
    for (int i = wx.first;; i += wx.step) {
      at(i, wy.first, false);
      for (int j = wy.first; !walk_done(wy, j);) at(i, j += wy.step, true);
      if (walk_done(wx, i)) break;
    }
    return;
  }
  // The two front lines, then the two far edges of every cell, row by row.
  at(wx.first, wy.first, false);
  for (int i = wx.first; !walk_done(wx, i);) at(i += wx.step, wy.first, true);
  at(wx.first, wy.first, false);
  for (int j = wy.first; !walk_done(wy, j);) at(wx.first, j += wy.step, true);
  for (int j0 = wy.first; !walk_done(wy, j0); j0 += wy.step) {
    const int j = j0 + wy.step;
    for (int i0 = wx.first; !walk_done(wx, i0); i0 += wx.step) {
      const int i = i0 + wx.step;
      at(i, j0, false);
      at(i, j, true);
      at(i0, j, true);
    }
  }
}

// ---- surfun ----------------------------------------------------------------

// A walk of doubles: v_k = first + k step while it has not passed last.  The
// end test allows a billionth of a step, so that a range that is a whole
// multiple of the step keeps its last line despite rounding.
struct ValueWalk {
  double first, last, step;
  int sign;
  bool within(double v) const { return sign * (v - last) <= 1e-9 * std::fabs(step); }
  double at(int64_t k) const {
    const double v = first + static_cast<double>(k) * step;
    return sign * (v - last) > 0 ? last : v;
  }
};

ValueWalk value_walk(double a, double e, double del, double eye) {
  const double d = e < a ? -del : del;
  ValueWalk w = eye >= 0 ? ValueWalk{e, a, -d, 0} : ValueWalk{a, e, d, 0};
  w.sign = w.step < 0 ? -1 : 1;
  return w;
}

using SurfaceFunction = double (*)(double, double);

// A line of constant x (along_y) or constant y sampled every step / parts.
void function_line(GlobalState *st, SurfaceFunction f, double fixed, const ValueWalk &w, int parts, bool along_y) {
  const ValueWalk sub{w.first, w.last, w.step / parts, w.sign};
  for (int64_t k = 0;; ++k) {
    const double v = sub.at(k);
    if (k > 0 && !sub.within(sub.first + static_cast<double>(k) * sub.step)) break;
    if (along_y)
      point_3d(st, fixed, v, f(fixed, v), k > 0);
    else
      point_3d(st, v, fixed, f(v, fixed), k > 0);
  }
}

// ---- surmat ----------------------------------------------------------------

struct MatrixGrid {
  const double *z;
  int ny;
  double xa, dx, ya, dy;
  double x(int i) const { return xa + i * dx; }
  double y(int j) const { return ya + j * dy; }
  double v(int i, int j) const { return z[cell(i, j, ny)]; }
};

// The walk from the eye's side, with |p| > 1 negative p keeping every
// |p|-th grid line counted from the first; lines per interval in *count.
Walk matrix_walk(int n, double eye, int p, int *count) {
  Walk w = eye >= 0 ? Walk{n - 1, 0, -1} : Walk{0, n - 1, 1};
  *count = p;
  if (p < 0) {
    *count = 1;
    w.step *= -p;
    const int q = (w.last - w.first) / w.step;
    if (w.step > 0)
      w.last = w.first + q * w.step;
    else
      w.first = w.last - q * w.step;
  }
  return w;
}

// The lines of one family alone: parallel to y (lines of constant x) when
// along_y, else parallel to x; count lines per interval of the other walk.
void matrix_family(GlobalState *st, const MatrixGrid &g, Walk across, Walk along, int count, bool along_y) {
  auto point = [&](int a, double t, int b, bool draw) {
    const int a2 = a + across.step;
    double zv, pa;
    if (along_y) {
      zv = t == 0 ? g.v(a, b) : (1 - t) * g.v(a, b) + t * g.v(a2, b);
      pa = g.x(a) + t * (g.x(a2) - g.x(a));
      point_3d(st, pa, g.y(b), zv, draw);
    } else {
      zv = t == 0 ? g.v(b, a) : (1 - t) * g.v(b, a) + t * g.v(b, a2);
      pa = g.y(a) + t * (g.y(a2) - g.y(a));
      point_3d(st, g.x(b), pa, zv, draw);
    }
  };
  reset_horizon(st);
  for (int a = across.first; !walk_done(across, a); a += across.step) {
    for (int s = 0; s < count; ++s) {
      const double t = static_cast<double>(s) / count;
      point(a, t, along.first, false);
      for (int b = along.first; !walk_done(along, b);) point(a, t, b += along.step, true);
    }
  }
  point(across.last, 0, along.first, false);
  for (int b = along.first; !walk_done(along, b);) point(across.last, 0, b += along.step, true);
}

// Both families under the horizon: each line of constant x, then the pieces
// of the lines of constant y between it and the next line behind it.
void matrix_net(GlobalState *st, const MatrixGrid &g, Walk wx, Walk wy, int cx, int cy) {
  auto bilinear = [&](int i, int j, double t, double w) {
    const int i2 = i + wx.step, j2 = j + wy.step;
    return (1 - t) * (1 - w) * g.v(i, j) + (1 - t) * w * g.v(i, j2) + t * (1 - w) * g.v(i2, j) +
           t * w * g.v(i2, j2);
  };
  auto sub_y = [&](int j, int r) { return g.y(j) + static_cast<double>(r) / cy * (g.y(j + wy.step) - g.y(j)); };
  reset_horizon(st);
  for (int i = wx.first; !walk_done(wx, i); i += wx.step) {
    const int i2 = i + wx.step;
    const double span = g.x(i2) - g.x(i);
    for (int s = 1; s <= cx; ++s) {
      const double t = static_cast<double>(s - 1) / cx, tn = static_cast<double>(s) / cx;
      const double xs = g.x(i) + t * span, xn = s == cx ? g.x(i2) : g.x(i) + tn * span;
      point_3d(st, xs, g.y(wy.first), (1 - t) * g.v(i, wy.first) + t * g.v(i2, wy.first), false);
      for (int j = wy.first; !walk_done(wy, j); j += wy.step)
        for (int r = 1; r <= cy; ++r) {
          const double w = static_cast<double>(r) / cy;
          point_3d(st, xs, r == cy ? g.y(j + wy.step) : sub_y(j, r), bilinear(i, j, t, w), true);
        }
      for (int j = wy.first; !walk_done(wy, j); j += wy.step)
        for (int r = 0; r < cy; ++r) {
          const double w = static_cast<double>(r) / cy, y = sub_y(j, r);
          point_3d(st, xs, y, bilinear(i, j, t, w), false);
          point_3d(st, xn, y, bilinear(i, j, tn, w), true);
        }
      const int jl = wy.last;
      point_3d(st, xs, g.y(jl), (1 - t) * g.v(i, jl) + t * g.v(i2, jl), false);
      point_3d(st, xn, g.y(jl), (1 - tn) * g.v(i, jl) + tn * g.v(i2, jl), true);
    }
  }
  const int il = wx.last;
  point_3d(st, g.x(il), g.y(wy.first), g.v(il, wy.first), false);
  for (int j = wy.first; !walk_done(wy, j); j += wy.step)
    for (int r = 1; r <= cy; ++r) {
      const double w = static_cast<double>(r) / cy;
      const int j2 = j + wy.step;
      point_3d(st, g.x(il), r == cy ? g.y(j2) : sub_y(j, r), (1 - w) * g.v(il, j) + w * g.v(il, j2), true);
    }
}

}  // namespace

void surfce(const double *x, int n, const double *y, int m, const double *z) {
  GlobalState *st;
  if (!enter_line_surface(&st, "surfce")) return;
  if (n < 2 || m < 2 || !x || !y || !z) {
    warn_detail_integer(st, 2, n < 2 ? n : m);
    return;
  }
  begin_line_surface(st);
  const Walk wx = walk_towards_eye(x, n, st->box_x_start, st->box_x_end, st->view_point[0]);
  const Walk wy = walk_towards_eye(y, m, st->box_y_start, st->box_y_end, st->view_point[1]);
  reset_horizon(st);
  if (st->curve_interpolation == 2) {
    surfce_bars(st, x, y, z, m, wx, wy);
  } else {
    st->horizon_mode = 1;
    surfce_lines(st, x, y, z, m, wx, wy);
  }
  end_line_surface(st);
}

void surfun(double (*f)(double x, double y), int ixp, double xdel, int iyp, double ydel) {
  GlobalState *st;
  if (!enter_line_surface(&st, "surfun")) return;
  if (!(xdel > 0) || !(ydel > 0) || ixp < 0 || iyp < 0 || !f) {
    warn(st, 2);
    return;
  }
  if (ixp == 0 && iyp == 0) return;
  double xa, xe, ya, ye;
  surface_range(st, &xa, &xe, &ya, &ye);
  // Lines of constant x every xdel and points along x every xdel / ixp
  // (likewise y): more than the page can show apart are refused.
  if (denser_than_page(st, std::fabs(xe - xa) / xdel * (ixp > 1 ? ixp : 1)) ||
      denser_than_page(st, std::fabs(ye - ya) / ydel * (iyp > 1 ? iyp : 1))) {
    warn(st, 2);
    return;
  }
  begin_line_surface(st);
  const ValueWalk wx = value_walk(xa, xe, xdel, st->view_point[0]);
  const ValueWalk wy = value_walk(ya, ye, ydel, st->view_point[1]);
  st->axis_scaling[0][0] = wx.first, st->axis_scaling[0][1] = wx.last;
  st->axis_scaling[1][0] = wy.first, st->axis_scaling[1][1] = wy.last;
  if (iyp == 0 || ixp == 0 || st->hidden_line_mode == 0) {
    if (iyp > 0) {
      reset_horizon(st);
      for (int64_t k = 0; wx.within(wx.first + static_cast<double>(k) * wx.step); ++k)
        function_line(st, f, wx.at(k), wy, iyp, true);
    }
    if (ixp > 0) {
      reset_horizon(st);
      for (int64_t k = 0; wy.within(wy.first + static_cast<double>(k) * wy.step); ++k)
        function_line(st, f, wy.at(k), wx, ixp, false);
    }
  } else {
    reset_horizon(st);
    for (int64_t k = 0; wx.within(wx.first + static_cast<double>(k) * wx.step); ++k) {
      const double xv = wx.at(k);
      function_line(st, f, xv, wy, iyp, true);
      if (!wx.within(wx.first + static_cast<double>(k + 1) * wx.step)) continue;
      const double xnext = wx.at(k + 1);
      for (int64_t l = 0; wy.within(wy.first + static_cast<double>(l) * wy.step); ++l) {
        const double yv = wy.at(l);
        point_3d(st, xv, yv, f(xv, yv), false);
        for (int s = 1; s <= ixp; ++s) {
          const double xs = s == ixp ? xnext : xv + (xnext - xv) * s / ixp;
          point_3d(st, xs, yv, f(xs, yv), true);
        }
      }
    }
  }
  end_line_surface(st);
}

void surmat(const double *zmat, int nx, int ny, int ixp, int iyp) {
  GlobalState *st;
  if (!enter_line_surface(&st, "surmat")) return;
  if (nx < 2 || ny < 2 || !zmat) {
    warn_detail_integer(st, 2, nx < 2 ? nx : ny);
    return;
  }
  if (ixp == 0 && iyp == 0) return;
  // Lines added between the grid lines beyond what the page can show apart
  // are refused.
  const double intervals[2] = {nx - 1.0, ny - 1.0};
  const int parts[2] = {ixp, iyp};
  for (int a = 0; a < 2; ++a)
    if (parts[a] > 1 && denser_than_page(st, intervals[a] * parts[a])) {
      warn_detail_integer(st, 2, parts[a]);
      return;
    }
  double xa, xe, ya, ye;
  surface_range(st, &xa, &xe, &ya, &ye);
  begin_line_surface(st);
  const MatrixGrid g{zmat, ny, xa, (xe - xa) / (nx - 1), ya, (ye - ya) / (ny - 1)};
  int cx, cy;
  const Walk wx = matrix_walk(nx, st->view_point[0], ixp, &cx);
  const Walk wy = matrix_walk(ny, st->view_point[1], iyp, &cy);
  if (cx == 0 || cy == 0 || st->hidden_line_mode == 0) {
    if (cx > 0) matrix_family(st, g, wx, wy, cx, true);
    if (cy > 0) matrix_family(st, g, wy, wx, cy, false);
  } else {
    matrix_net(st, g, wx, wy, cx, cy);
  }
  end_line_surface(st);
}
