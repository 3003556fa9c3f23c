// Colour-coded points and matrices in a graf3 system: scattered points, rows
// and columns, and matrices with bilinearly interpolated colours, drawn as
// rectangles, device pixels or marker symbols, with the mesh of a matrix and
// the settings of the rectangle size.
#include <climits>
#include <cmath>
#include <cstddef>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "contour/contour.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

constexpr int kRect = 0, kSymb = 1, kPixe = 2;
constexpr int kExactCells = 2;
constexpr int kMeshOnly = 2;
// The most interpolated points of a matrix whose points lie closer than one
// plot unit.
constexpr double kMaxDensePoints = 1e7;

bool automatic_size(int mode) { return mode == 1 || mode >= 3; }

// Level 3 in a colour (not a 3D) axis system.
GlobalState *enter_colour_plot(const char *name) {
  GlobalState *st = enter_routine(3, 3, name);
  if (st && st->axis_system_kind == 3) {
    warn(st, 35);
    return nullptr;
  }
  return st;
}

int round_symbol_position(double v) { return trunc_to_int(v + 0.5); }

void draw_colour_point(GlobalState *st, double x, double y, double z, int w, int h) {
  if (check_point_in_scaling(st, x, y) != 0) return;
  const int c = z_to_colour(st, z);
  if (st->skip_background_points == 1 && c == st->colour_below_index) return;
  double px, py;
  user_to_plot_no_map(st, x, y, &px, &py);
  const int d = st->device_code;
  if (st->curve_colour_mode == kPixe && (d < kDevGkskel || is_raster(d))) {
    draw_point(st, px, py, c);
    return;
  }
  const double x1 = px - w / 2.0, y1 = py - h / 2.0;
  fill_rectangle(st, x1, y1, x1 + w, y1 + h, c);
}

void draw_colour_cell(GlobalState *st, double x1, double y1, double x2, double y2, double z) {
  if (is_missing_value(st, z)) {
    st->nan_point_count += 1;
    return;
  }
  const int c = z_to_colour(st, z);
  if (st->skip_background_points == 1 && c == st->colour_below_index) return;
  double px1, py1, px2, py2;
  user_to_plot_no_map(st, x1, y1, &px1, &py1);
  user_to_plot_no_map(st, x2, y2, &px2, &py2);
  if (px1 > px2) swap_doubles(&px1, &px2);
  if (py1 > py2) swap_doubles(&py1, &py2);
  fill_rectangle(st, px1, py1, px2, py2, c);
}

void draw_colour_symbol(GlobalState *st, double x, double y, double z) {
  set_colour(st, z_to_colour(st, z));
  double px, py;
  user_to_plot_no_map(st, x, y, &px, &py);
  draw_symbol(st, st->curve_symbol, round_symbol_position(px), round_symbol_position(py));
}

// The points (x[i], y[i], z[i]) of curve3; curvx3 and curvy3 pass a single
// coordinate with stride 0.
void colour_points(GlobalState *st, const double *x, std::ptrdiff_t sx, const double *y, std::ptrdiff_t sy,
                   const double *z, int n) {
  if (!x || !y || !z || n <= 0) return;
  const int saved_colour = st->current_colour;
  set_axis_clipping(st, 0);
  const int w = st->colour_point_width, h = st->colour_point_height;
  for (int i = 0; i < n; ++i) {
    const double u = x[i * sx], v = y[i * sy], c = z[i];
    if (st->curve_colour_mode == kSymb) {
      if (is_missing_value(st, u) || is_missing_value(st, v) || is_missing_value(st, c)) continue;
      draw_colour_symbol(st, u, v, c);
    } else {
      draw_colour_point(st, u, v, c, w, h);
    }
  }
  set_axis_clipping(st, 1);
  set_colour(st, saved_colour);
}

}  // namespace

void point_block_size(GlobalState *st, int *w, int *h, long long countx, long long county, int lengthx,
                      int lengthy) {
  auto size = [](long long count, int length) {
    const long long span = static_cast<long long>(length) - 1, gaps = count - 1;
    if (gaps < 1) return 1LL;
    long long s = span / gaps + (span % gaps != 0 ? 1 : 0);
    return s < 1 ? 1LL : s;
  };
  long long sw = size(countx, lengthx), sh = size(county, lengthy);
  if (st->device_code >= kDevConsole) ++sw, ++sh;
  *w = static_cast<int>(sw);
  *h = static_cast<int>(sh);
}

void autres(int nx, int ny) {
  GlobalState *st = enter_routine(1, 3, "autres");
  if (!st) return;
  if (nx == 0 && ny == 0) {
    st->colour_resolution_mode = kExactCells;
    return;
  }
  int mode = 1;
  if (nx < 0 && ny < 0) {
    mode = 3;
  } else if (nx < 0) {
    mode = 4;
  } else if (ny < 0) {
    mode = 5;
  }
  // The sign is removed; INT_MIN has no positive value and fails the check.
  const int cx = nx < 0 && nx != INT_MIN ? -nx : nx, cy = ny < 0 && ny != INT_MIN ? -ny : ny;
  const int bad_x = check_range(st, cx, 2, 10000);
  const int bad_y = check_range(st, cy, 2, 10000);
  if (bad_x || bad_y) return;
  st->colour_resolution_mode = mode;
  st->colour_point_counts[0] = cx;
  st->colour_point_counts[1] = cy;
  if (st->level >= 2)
    point_block_size(st, &st->colour_point_width, &st->colour_point_height, cx, cy, st->axis_length[0],
                     st->axis_length[1]);
}

void setres(int w, int h) {
  GlobalState *st = enter_query("setres");
  if (!st) return;
  if (w < 0)
    warn_detail_integer(st, 1, w);
  else
    st->colour_point_width = w;
  if (h < 0)
    warn_detail_integer(st, 1, h);
  else
    st->colour_point_height = h;
  st->colour_resolution_mode = 0;
}

void getres(int *w, int *h) {
  GlobalState *st = enter_routine(1, 3, "getres");
  if (!st) return;
  if (w) *w = st->colour_point_width;
  if (h) *h = st->colour_point_height;
}

void nobgd(void) {
  if (GlobalState *st = enter_query("nobgd")) st->skip_background_points = 1;
}

void curve3(const double *x, const double *y, const double *z, int n) {
  GlobalState *st = enter_colour_plot("curve3");
  if (st) colour_points(st, x, 1, y, 1, z, n);
}

void curvx3(const double *x, double y, const double *z, int n) {
  GlobalState *st = enter_colour_plot("curvx3");
  if (!st) return;
  // A missing single y leaves no point to draw in symbol mode.
  if (st->curve_colour_mode == kSymb && is_missing_value(st, y)) return;
  colour_points(st, x, 1, &y, 0, z, n);
}

void curvy3(double x, const double *y, const double *z, int n) {
  GlobalState *st = enter_colour_plot("curvy3");
  if (!st) return;
  if (st->curve_colour_mode == kSymb && is_missing_value(st, x)) return;
  colour_points(st, &x, 0, y, 1, z, n);
}

// ---- crvmat ----------------------------------------------------------------------

namespace {

struct MatrixPlot {
  GlobalState *st;
  const double *z;
  long long nx, ny;
  int ixpts, iypts;
  double xa, xe, ya, ye, dx, dy, sdx, sdy;
  int w, h;  // rectangle size of this call

  double at(long long i, long long j) const { return z[i * ny + j]; }
};

// a z0 + b z1, a term of weight 0 left out: a missing value (NaN) spoils
// only the points that depend on it, not those at its neighbours.
double blend(double a, double z0, double b, double z1) {
  double z = 0;
  if (a != 0) z += a * z0;
  if (b != 0) z += b * z1;
  return z;
}

// The bilinear value at (t, u) of a cell, in the same order of terms.
double bilinear(double t, double u, double z00, double z01, double z10, double z11) {
  double z = blend((1 - t) * (1 - u), z00, (1 - t) * u, z01);
  if (t * (1 - u) != 0) z += t * (1 - u) * z10;
  if (t * u != 0) z += t * u * z11;
  return z;
}

// The interpolated cells or points of the matrix.
void matrix_cells(const MatrixPlot &m) {
  GlobalState *st = m.st;
  const bool exact = st->colour_resolution_mode == kExactCells;
  for (long long i = 0; i + 1 < m.nx; ++i) {
    for (int k = 0; k < m.ixpts; ++k) {
      const double t = static_cast<double>(k) / m.ixpts;
      const double x = m.xa + i * m.dx + k * m.sdx;
      for (long long j = 0; j + 1 < m.ny; ++j) {
        const double z00 = m.at(i, j), z01 = m.at(i, j + 1), z10 = m.at(i + 1, j), z11 = m.at(i + 1, j + 1);
        for (int l = 0; l < m.iypts; ++l) {
          const double u = static_cast<double>(l) / m.iypts;
          const double y = m.ya + j * m.dy + l * m.sdy;
          const double z = bilinear(t, u, z00, z01, z10, z11);
          if (exact)
            draw_colour_cell(st, x, y, x + m.sdx, y + m.sdy, z);
          else
            draw_colour_point(st, x, y, z, m.w, m.h);
        }
      }
      if (!exact) draw_colour_point(st, x, m.ye, blend(1 - t, m.at(i, m.ny - 1), t, m.at(i + 1, m.ny - 1)), m.w, m.h);
    }
  }
  if (exact) return;
  for (long long j = 0; j + 1 < m.ny; ++j) {
    for (int l = 0; l < m.iypts; ++l) {
      const double u = static_cast<double>(l) / m.iypts;
      const double y = m.ya + j * m.dy + l * m.sdy;
      draw_colour_point(st, m.xe, y, blend(1 - u, m.at(m.nx - 1, j), u, m.at(m.nx - 1, j + 1)), m.w, m.h);
    }
  }
  draw_colour_point(st, m.xe, m.ye, m.at(m.nx - 1, m.ny - 1), m.w, m.h);
}

void matrix_symbols(const MatrixPlot &m) {
  for (long long i = 0; i < m.nx; ++i)
    for (long long j = 0; j < m.ny; ++j) draw_colour_symbol(m.st, m.xa + i * m.dx, m.ya + j * m.dy, m.at(i, j));
}

// One mesh line of constant x (along y) or constant y (along x), shifted by
// (-ox, +oy) and, when extended, carried on by the extension.
void mesh_line(const MatrixPlot &m, bool along_y, double fixed, double ox, double oy, bool extended) {
  GlobalState *st = m.st;
  const long long count = along_y ? m.ny : m.nx;
  for (long long k = 0; k < count; ++k) {
    double px, py;
    if (along_y)
      user_to_plot_no_map(st, fixed, m.ya + k * m.dy, &px, &py);
    else
      user_to_plot_no_map(st, m.xa + k * m.dx, fixed, &px, &py);
    if (k == 0)
      move_to(st, px - ox, py + oy);
    else
      dash_line_to(st, px - ox, py + oy);
    if (k == count - 1 && extended) {
      if (along_y)
        dash_line_to(st, px - ox, py + oy - m.h);
      else
        dash_line_to(st, px - ox + m.w, py + oy);
    }
  }
}

void matrix_mesh(const MatrixPlot &m) {
  GlobalState *st = m.st;
  const int saved_colour = st->current_colour;
  const bool coloured = st->mesh_colour_front != -1;
  if (coloured) set_colour(st, st->mesh_colour_front);
  const bool extended = st->curve_colour_mode == kRect && st->colour_resolution_mode != kExactCells;
  const int ox = extended ? m.w / 2 : 0, oy = extended ? m.h / 2 : 0;
  for (long long i = 0; i < m.nx; ++i) mesh_line(m, true, m.xa + i * m.dx, ox, oy, extended);
  if (ox != 0) mesh_line(m, true, m.xe, ox - m.w, oy, extended);
  for (long long j = 0; j < m.ny; ++j) mesh_line(m, false, m.ya + j * m.dy, ox, oy, extended);
  if (oy != 0) mesh_line(m, false, m.ye, ox, oy - m.h, extended);
  flush_polyline(st);
  if (coloured) set_colour(st, saved_colour);
}

}  // namespace

void crvmat(const double *zmat, int nx, int ny, int ixpts, int iypts) {
  GlobalState *st = enter_colour_plot("crvmat");
  if (!st) return;
  if (!(nx > 1 && ny > 1 && ixpts > 0 && iypts > 0) || !zmat) {
    warn(st, 2);
    return;
  }
  const double saved_range[4] = {st->scaling_range[0], st->scaling_range[1], st->scaling_range[2],
                                 st->scaling_range[3]};
  const int saved_log[2] = {st->axis_log[0], st->axis_log[1]};
  const int mode = st->colour_resolution_mode;
  const bool symbols = st->curve_colour_mode == kSymb;
  // Columns or rows evenly spaced along a logarithmic axis: the axis is
  // taken as linear in exponents for this call.
  for (int a = 0; a < 2; ++a) {
    const bool even = mode == 3 || mode == 4 + a;
    if (symbols || !even) continue;
    const double s = st->axis_scaling[a][0], e = st->axis_scaling[a][1];
    st->scaling_range[2 * a] = s < e ? s : e;
    st->scaling_range[2 * a + 1] = s < e ? e : s;
    st->axis_log[a] = 0;
  }

  MatrixPlot m{st, zmat, nx, ny, ixpts, iypts, 0, 0, 0, 0, 0, 0, 0, 0, st->colour_point_width,
               st->colour_point_height};
  double lim[2][2];
  for (int a = 0; a < 2; ++a) {
    for (int k = 0; k < 2; ++k) {
      const double v = st->axis_scaling[a][k];
      lim[a][k] = st->axis_log[a] == 1 ? std::pow(10.0, v) : v;
    }
  }
  if (st->surface_range_set == 1) {
    lim[0][0] = st->surface_x_min;
    lim[0][1] = st->surface_x_max;
    lim[1][0] = st->surface_y_min;
    lim[1][1] = st->surface_y_max;
  }
  if (automatic_size(mode)) {
    int lx = st->axis_length[0], ly = st->axis_length[1];
    if (st->surface_range_set == 1) {
      double x1, y1, x2, y2;
      user_to_plot_no_map(st, lim[0][0], lim[1][0], &x1, &y1);
      user_to_plot_no_map(st, lim[0][1], lim[1][1], &x2, &y2);
      lx = trunc_to_int(std::fabs(x2 - x1) + 1.5);
      ly = trunc_to_int(std::fabs(y2 - y1) + 1.5);
    }
    const long long cx = (st->colour_point_counts[0] - 1LL) * ixpts + 1;
    const long long cy = (st->colour_point_counts[1] - 1LL) * iypts + 1;
    point_block_size(st, &m.w, &m.h, cx, cy, lx, ly);
  }
  m.xa = lim[0][0];
  m.xe = lim[0][1];
  m.ya = lim[1][0];
  m.ye = lim[1][1];
  m.dx = (m.xe - m.xa) / (nx - 1);
  m.dy = (m.ye - m.ya) / (ny - 1);
  m.sdx = m.dx / ixpts;
  m.sdy = m.dy / iypts;

  const int mesh = st->surface_mesh_mode;
  if (!symbols && mesh != kMeshOnly) {
    // Subdivisions that put the interpolated points of a row or a column
    // closer than one plot unit, where they coincide on the plot, are
    // refused once the points number more than kMaxDensePoints: their work
    // would grow without bound and show nothing more.
    double x1, y1, x2, y2;
    user_to_plot_no_map(st, m.xa, m.ya, &x1, &y1);
    user_to_plot_no_map(st, m.xe, m.ye, &x2, &y2);
    const double columns = (nx - 1.0) * ixpts + 1, rows = (ny - 1.0) * iypts + 1;
    const bool dense = (ixpts > 1 && columns > std::fabs(x2 - x1) + 2) || (iypts > 1 && rows > std::fabs(y2 - y1) + 2);
    if (dense && columns * rows > kMaxDensePoints) {
      warn(st, 2);
      st->axis_log[0] = saved_log[0];
      st->axis_log[1] = saved_log[1];
      for (int k = 0; k < 4; ++k) st->scaling_range[k] = saved_range[k];
      return;
    }
  }

  const int saved_colour = st->current_colour;
  set_axis_clipping(st, 0);
  if (mesh != kMeshOnly) {
    if (symbols)
      matrix_symbols(m);
    else
      matrix_cells(m);
  }
  set_colour(st, saved_colour);
  if (mesh == 1 || mesh == 2 || mesh == 3) matrix_mesh(m);

  st->axis_log[0] = saved_log[0];
  st->axis_log[1] = saved_log[1];
  for (int k = 0; k < 4; ++k) st->scaling_range[k] = saved_range[k];
  set_axis_clipping(st, 1);
}
