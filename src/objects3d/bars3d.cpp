// 3D bar graphs (bars3d) with their legend entries, and the solid symbols
// of symb3d and the 3D curves with their size settings.
#include <cmath>

#include "axes/axes.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "objects3d/objects3d.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"

void solid_symbol_3d(GlobalState *st, int symbol, double x, double y, double z) {
  if (symbol == -1) return;
  const int k = ((symbol % 6) + 6) % 6;
  double s = st->symbol_size_3d;
  if (k == 1 || k == 5) s *= 1.25;
  if (k == 3) s *= 0.5;
  if (k == 4) s *= 0.800000011920929;
  const double c[3] = {x, y, z};
  SolidScope scope(st, c, s / 2.0);
  draw_solid_passes(st, false, [&](int back) {
    if (k == 0) {
      double d[3] = {s, s, s};
      if (st->symbol_size_mode_3d == 1) {
        for (int a = 0; a < 3; ++a) d[a] = st->symbol_cell_size[a];
      } else if (st->symbol_size_mode_3d == 2) {
        const double L[3] = {st->box_length_x, st->box_length_y, st->box_length_z};
        for (int a = 0; a < 3; ++a) d[a] = L[a] / (st->symbol_cells[a] - 1);
      }
      box_mesh(st, x, y, z, d[0], d[1], d[2], back);
    } else if (k == 5) {
      sphere_mesh(st, x, y, z, s / 2.0, 10, 5, back);
    } else {
      platonic_faces(st, x, y, z, s, k, back);
    }
  });
}

namespace {

// The corners of a bar along one axis: half width h on each side of the
// centre c, taken on the logarithm on a logarithmic axis.
void bar_span(double c, double h, bool log_axis, bool flip, double lo, double hi, double *a, double *b) {
  const double m = log_axis ? std::log10(c) : c;
  double p = m - h, q = m + h;
  if (flip) {
    const double t = p;
    p = q;
    q = t;
  }
  if (log_axis) {
    p = std::pow(10.0, p);
    q = std::pow(10.0, q);
  }
  *a = std::fmin(std::fmax(p, lo), hi);
  *b = std::fmin(std::fmax(q, lo), hi);
}

}  // namespace

// ---- Exported routines -------------------------------------------------------------

void bars3d(const double *x, const double *y, const double *z1, const double *z2, const double *xw,
            const double *yw, const int *ic, int n) {
  GlobalState *st = enter_routine(3, 3, "bars3d");
  if (!st) return;
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return;
  }
  if (n < 1 || !x || !y || !z1 || !z2 || !xw || !yw || !ic) {
    warn(st, 2);
    return;
  }
  if (check_log_positive(st, x, n, 1) || check_log_positive(st, y, n, 2) || check_log_positive(st, z1, n, 3) ||
      check_log_positive(st, z2, n, 3))
    return;
  check_points_in_scaling_3d(st, x, y, z1, n);
  check_points_in_scaling_3d(st, x, y, z2, n);

  const int colour = st->current_colour, pattern = st->shade_pattern, mesh_mode = st->surface_mesh_mode;
  const int mesh_colour = st->mesh_colour_front;
  st->surface_mesh_mode = 1;
  int error = 0;
  dsort_control(st, 0, 3 * static_cast<int64_t>(n), &error);
  if (error != 0) {
    st->surface_mesh_mode = mesh_mode;
    return;
  }
  select_shade_pattern(st, 16);
  st->legend_stores_pattern = 1;

  // A legend entry for the first bar of each colour.
  int entries = 0;
  for (int i = 0; i < n; ++i) {
    bool first = true;
    for (int k = 0; k < i && first; ++k) first = ic[k] != ic[i];
    if (!first) continue;
    set_colour(st, ic[i] == -1 ? colour : ic[i]);
    legend_record_curve(st, ++entries);
  }
  set_colour(st, colour);

  // The outlines: the border colour, else the foreground colour; the faces
  // are outlined in it when the depth-sorted list is drawn, or at once under
  // a z-buffer.
  const int border = st->bar_border_colour != -1 ? st->bar_border_colour : st->foreground_index;
  if (mesh_colour == -1) st->mesh_colour_front = border;

  // The two sides and the lid that face the viewpoint: the quadrant of the
  // eye decides which corner comes first.
  const double ex = st->view_point[0], ey = st->view_point[1];
  const bool flip_x = ex < 0, flip_y = ey >= 0;
  const bool down_x = st->box_x_start > st->box_x_end, down_y = st->box_y_start > st->box_y_end;
  const bool lid_top = st->view_point[2] >= 0;
  for (int i = 0; i < n; ++i) {
    // A bar whose centre lies outside the axis system is left out; the
    // bars after it are still drawn.
    if (!(x[i] >= st->box_x_user_min && x[i] <= st->box_x_user_max && y[i] >= st->box_y_user_min &&
          y[i] <= st->box_y_user_max))
      continue;
    const double za = std::fmin(std::fmax(z1[i], st->box_z_user_min), st->box_z_user_max);
    const double zb = std::fmin(std::fmax(z2[i], st->box_z_user_min), st->box_z_user_max);
    const double hx = std::fabs(xw[i]) * (down_x ? -1 : 1) / 2, hy = std::fabs(yw[i]) * (down_y ? -1 : 1) / 2;
    double xa, xb, ya, yb;
    bar_span(x[i], hx, st->axis_log[0] == 1, flip_x, st->box_x_user_min, st->box_x_user_max, &xa, &xb);
    bar_span(y[i], hy, st->axis_log[1] == 1, flip_y, st->box_y_user_min, st->box_y_user_max, &ya, &yb);
    const int c = ic[i] == -1 ? colour : ic[i];
    double fr, fg, fb;
    colour_to_fractions(st, c, &fr, &fg, &fb);
    const double zt = lid_top ? zb : za;
    const double faces[3][4][3] = {{{xa, ya, za}, {xb, ya, za}, {xb, ya, zb}, {xa, ya, zb}},
                                   {{xb, ya, za}, {xb, yb, za}, {xb, yb, zb}, {xb, ya, zb}},
                                   {{xa, ya, zt}, {xb, ya, zt}, {xb, yb, zt}, {xa, yb, zt}}};
    for (const auto &f : faces) {
      double X[kFaceCapacity], Y[kFaceCapacity], Z[kFaceCapacity];
      double R[kFaceCapacity], G[kFaceCapacity], B[kFaceCapacity];
      for (int k = 0; k < 4; ++k) {
        user_to_box_transformed(st, f[k][0], f[k][1], f[k][2], &X[k], &Y[k], &Z[k]);
        R[k] = fr;
        G[k] = fg;
        B[k] = fb;
      }
      draw_polygon_3d(st, X, Y, Z, R, G, B, 4, c);
    }
  }

  set_colour(st, border);
  dsort_control(st, 1, 0, &error);
  st->mesh_colour_front = mesh_colour;
  st->surface_mesh_mode = mesh_mode;
  set_colour(st, colour);
  select_shade_pattern(st, pattern);
}

void symb3d(int symbol, double x, double y, double z) {
  GlobalState *st = enter_routine(3, 3, "sym3d");
  if (!st) return;
  if (check_3d_output(st, 1) != 0) return;
  if (check_range(st, symbol, 0, 5)) return;
  double bx, by, bz;
  user_to_box_3d(st, x, y, z, &bx, &by, &bz);
  solid_symbol_3d(st, symbol, bx, by, bz);
}

void hsym3d(double size) {
  GlobalState *st = enter_query("hsym3d");
  if (!st) return;
  if (!(size > 0)) {
    warn(st, 2);
    return;
  }
  st->symbol_size_3d = size;
  st->symbol_size_mode_3d = 0;
}

void setres3d(double xl, double yl, double zl) {
  GlobalState *st = enter_query("setres3d");
  if (!st) return;
  const double v[3] = {xl, yl, zl};
  for (int a = 0; a < 3; ++a) {
    if (v[a] >= st->epsilon)
      st->symbol_cell_size[a] = v[a];
    else
      warn(st, 2);
  }
  st->symbol_size_mode_3d = 1;
}

void autres3d(int nx, int ny, int nz) {
  GlobalState *st = enter_routine(1, 3, "autres3d");
  if (!st) return;
  const int bad_x = check_range(st, nx, 2, 10000);
  const int bad_y = check_range(st, ny, 2, 10000);
  const int bad_z = check_range(st, nz, 2, 10000);
  if (bad_x || bad_y || bad_z) return;
  st->symbol_cells[0] = nx;
  st->symbol_cells[1] = ny;
  st->symbol_cells[2] = nz;
  st->symbol_size_mode_3d = 2;
}
