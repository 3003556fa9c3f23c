// Transforms applied to points as they enter the polyline buffer: first the
// projection onto the 3D plane of grfini, then the plot transformation, a 2x3
// affine matrix built by trfrot, trfscl and trfshf.
#include <atomic>
#include <cmath>

#include "draw/draw.h"
#include "draw/transform.h"
#include "kernel/kernel.h"

namespace {

std::atomic<BoxPointProjection> box_point_projection{nullptr};

}  // namespace

void set_box_point_projection(BoxPointProjection projection) {
  box_point_projection.store(projection, std::memory_order_relaxed);
}

void init_plot_transform(GlobalState *st) {
  if (st->plot_transform_on != 0) return;
  double *m = st->plot_transform;
  m[0] = 1;
  m[1] = 0;
  m[2] = 0;
  m[3] = 0;
  m[4] = 1;
  m[5] = 0;
  st->plot_transform_on = 1;
}

void apply_plot_transform(GlobalState *st, double *x, double *y) {
  const double *m = st->plot_transform;
  const double x0 = *x, y0 = *y;
  *x = m[0] * x0 + m[1] * y0 + m[2];
  *y = m[3] * x0 + m[4] * y0 + m[5];
}

void project_plane_point(GlobalState *st, double *x, double *y) {
  // Position inside the plane's 2D axis system, 0..1 over each axis, v upwards.
  const double u = (*x - st->axis_position_x - st->origin_x) / (st->axis_length[0] - 1);
  const double v = (st->axis_position_y + st->origin_y - *y) / (st->axis_length[1] - 1);
  double p[3];
  for (int i = 0; i < 3; ++i) p[i] = st->plane_origin[i] + u * st->plane_edge_u[i] + v * st->plane_edge_v[i];
  box_point_projection.load(std::memory_order_relaxed)(st, p[0], p[1], p[2], x, y);
  *x += st->origin_x;
  *y += st->origin_y;
}

void transform_stored_point(GlobalState *st, double *x, double *y) {
  if (st->plane_active == 1) project_plane_point(st, x, y);
  if (st->plot_transform_on == 1) apply_plot_transform(st, x, y);
}

// ---- Exported routines ----------------------------------------------------

void trfres() {
  GlobalState *st = enter_query("trfres");
  st->plot_transform_on = 0;
}

namespace {

// Takes a new matrix only when every entry is finite; otherwise warning 2
// and the transformation stays as it was (NaN or infinite factors, or
// factors whose product overflows, would leave no point on the page).
void set_transform(GlobalState *st, const double m[6]) {
  for (int i = 0; i < 6; ++i) {
    if (!std::isfinite(m[i])) {
      warn(st, 2);
      return;
    }
  }
  init_plot_transform(st);
  for (int i = 0; i < 6; ++i) st->plot_transform[i] = m[i];
}

// The current matrix, the identity when none is in effect.
void current_transform(const GlobalState *st, double m[6]) {
  static const double kIdentity[6] = {1, 0, 0, 0, 1, 0};
  const double *from = st->plot_transform_on == 1 ? st->plot_transform : kIdentity;
  for (int i = 0; i < 6; ++i) m[i] = from[i];
}

}  // namespace

void trfshf(int nx, int ny) {
  GlobalState *st = enter_query("trfshf");
  double m[6];
  current_transform(st, m);
  m[2] += nx;
  m[5] += ny;
  set_transform(st, m);
}

void trfscl(double xscl, double yscl) {
  GlobalState *st = enter_query("trfscl");
  double m[6];
  current_transform(st, m);
  for (int i = 0; i < 3; ++i) {
    m[i] *= xscl;
    m[3 + i] *= yscl;
  }
  set_transform(st, m);
}

void trfrot(double xang, int nx, int ny) {
  GlobalState *st = enter_query("trfrot");
  ny = apply_page_origin_y(st, ny);
  const double r = 0.0174533 * xang;
  const double s = std::sin(r), c = std::cos(r);
  double m[6];
  current_transform(st, m);
  const double cx = static_cast<double>(st->origin_x) + nx;
  const double cy = static_cast<double>(st->origin_y) + ny;
  m[2] -= cx;
  m[5] -= cy;
  double row0[3], row1[3];
  for (int i = 0; i < 3; ++i) {
    row0[i] = c * m[i] + s * m[3 + i];
    row1[i] = c * m[3 + i] - s * m[i];
  }
  for (int i = 0; i < 3; ++i) {
    m[i] = row0[i];
    m[3 + i] = row1[i];
  }
  m[2] += cx;
  m[5] += cy;
  set_transform(st, m);
}
