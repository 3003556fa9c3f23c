// Shaded surfaces of a function on a rectangular grid (surshd, and surshc
// with a second matrix of colour values), and the set-up, passes and face
// colouring that they share with the triangulated and parametric surfaces.
// A grid pass converts each grid point to box coordinates once; smooth lit
// faces take the lit colour of each grid point, averaged over the faces
// round it, from rows computed once per pass.  A grid point whose z (or
// colour) value is not finite is a hole: the faces round it are left out.
#include <cmath>
#include <cstdlib>

#include "contour/contour.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "scene3d/shaded_surface.h"

bool begin_surface_call(GlobalState *st, int64_t faces_per_pass, SurfaceCall *call) {
  *call = SurfaceCall{st, st->shade_pattern, false, false};
  int error = 0;
  if (st->smooth_shading == 1) {
    if (st->zbuffer_active == 0) {
      zbuf_control(st, 0, &error);
      if (error != 0) return false;
      call->own_zbuffer = true;
    }
  } else if (st->zbuffer_active == 0 && st->image_mode_open == 0 && st->surface_mesh_mode < 3) {
    if (st->depth_sort_active == 0) {
      const bool two_passes = st->surface_visibility == 0 || st->surface_visibility == 3;
      dsort_control(st, 0, faces_per_pass * (two_passes ? 2 : 1), &error);
      if (error != 0) return false;
      call->own_dsort = true;
    }
    select_shade_pattern(st, 16);
  }
  return true;
}

void end_surface_call(const SurfaceCall &call) {
  GlobalState *st = call.st;
  int error = 0;
  if (call.own_zbuffer) zbuf_control(st, 1, &error);
  if (call.own_dsort) dsort_control(st, 1, 0, &error);
  if (st->shade_pattern != call.pattern) select_shade_pattern(st, call.pattern);
}

SurfacePass::SurfacePass(GlobalState *st, int corners, int back) : st_(st), back_(back), corners_(corners) {
  colour_ = st->current_colour;
  mesh_front_ = st->mesh_colour_front;
  if (st->mesh_colour_front == -1) st->mesh_colour_front = st->current_colour;
  for (int &c : point_colours_) c = st->mesh_colour_front;
  for (int i = 0; i < 3; ++i) diffuse_[i] = st->material_diffuse[0][i];
  const int mesh = st->surface_mesh_mode;
  lit_ = st->lighting_on == 1 && mesh != 2;
  if (mesh == 2 || (st->lighting_on != 1 && mesh <= 1)) set_face_colour(st, &face_colour_, fr_, fg_, fb_, corners);
}

SurfacePass::~SurfacePass() {
  for (int i = 0; i < 3; ++i) st_->material_diffuse[0][i] = diffuse_[i];
  st_->mesh_colour_front = mesh_front_;
  set_colour(st_, colour_);
}

bool SurfacePass::handled_without_fill(SurfaceFace &f) const {
  if (st_->cull_mode != 0 && face_side(st_, f.x, f.y, f.z, back_) == st_->cull_mode) return true;
  if (st_->surface_mesh_mode == 3) {
    draw_polygon_edges_3d(st_, f.x, f.y, f.z, f.n, st_->mesh_colour_front);
    return true;
  }
  if (st_->surface_mesh_mode == 4) {
    draw_points_3d(st_, f.x, f.y, f.z, point_colours_, f.n);
    return true;
  }
  return false;
}

void SurfacePass::draw_unlit(SurfaceFace &f) const {
  f.colour = face_colour_;
  if (st_->surface_mesh_mode == 2 || !z_colours()) {
    for (int k = 0; k < f.n; ++k) {
      f.r[k] = fr_[k];
      f.g[k] = fg_[k];
      f.b[k] = fb_[k];
    }
  } else if (st_->smooth_shading == 1) {
    for (int k = 0; k < f.n; ++k) colour_to_fractions(st_, z_to_colour(st_, f.c[k]), &f.r[k], &f.g[k], &f.b[k]);
  } else {
    double sum = 0.0;
    for (int k = 0; k < f.n; ++k) sum += f.c[k];
    f.colour = z_to_colour(st_, sum / f.n);
    if (st_->zbuffer_active != 0 || st_->image_mode_open != 0) {
      colour_to_fractions(st_, f.colour, &f.r[0], &f.g[0], &f.b[0]);
      for (int k = 1; k < f.n; ++k) {
        f.r[k] = f.r[0];
        f.g[k] = f.g[0];
        f.b[k] = f.b[0];
      }
    }
  }
  draw_polygon_3d(st_, f.x, f.y, f.z, f.r, f.g, f.b, f.n, f.colour);
}

void SurfacePass::set_corner_material(double c) const {
  double *d = st_->material_diffuse[0];
  colour_to_fractions(st_, z_to_colour(st_, c), &d[0], &d[1], &d[2]);
}

void SurfacePass::light_corner(SurfaceFace &f, int k, double nx, double ny, double nz) const {
  if (z_colours()) set_corner_material(f.c[k]);
  light_colour(st_, f.x[k], f.y[k], f.z[k], nx, ny, nz, &f.r[k], &f.g[k], &f.b[k]);
}

void SurfacePass::draw_lit(SurfaceFace &f) const {
  f.colour = face_colour_;
  finish_lit_face(st_, f.r, f.g, f.b, f.n, &f.colour);
  draw_polygon_3d(st_, f.x, f.y, f.z, f.r, f.g, f.b, f.n, f.colour);
}

namespace {

struct Grid {
  const double *x, *y, *z;
  const double *zc;  // the colour values of surshc, else null
  int n, m;
  int64_t at(int i, int j) const { return static_cast<int64_t>(i) * m + j; }
  double value(int i, int j) const { return (zc ? zc : z)[at(i, j)]; }
  bool finite(int i, int j) const {
    const int64_t k = at(i, j);
    return std::isfinite(z[k]) && (!zc || std::isfinite(zc[k]));
  }
};

// A few rows of three doubles per grid point (or per face), in a ring: row r
// lives in slot r mod the ring size and is filled once when first asked for.
class RowRing {
 public:
  RowRing(int rows, int64_t width) : rows_(rows), size_(3 * width) {
    data_ = static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(size_ * rows)));
    for (int &t : tags_) t = -1;
  }
  ~RowRing() { std::free(data_); }
  RowRing(const RowRing &) = delete;
  RowRing &operator=(const RowRing &) = delete;
  bool ok() const { return data_ != nullptr; }
  // The storage of row r; fill tells whether it has still to be computed.
  double *row(int r, bool *fill) {
    const int s = r % rows_;
    *fill = tags_[s] != r;
    tags_[s] = r;
    return data_ + s * size_;
  }

 private:
  int rows_;
  int64_t size_;
  int tags_[3];
  double *data_;
};

// The per-grid-point work of one pass: box points, and for smooth lit faces
// the face normals and the averaged lit colour of every grid point.  A face
// row i reads the points of rows i and i + 1; the lit colours of row i + 1
// need the normals of face rows i and i + 1, and so the points of row i + 2.
class GridCache {
 public:
  GridCache(GlobalState *st, const Grid &g, const SurfacePass &pass, bool smooth_lit)
      : st_(st), g_(g), pass_(pass), points_(3, g.m), normals_(2, smooth_lit ? g.m : 1), lit_(2, smooth_lit ? g.m : 1) {}
  bool ok() const { return points_.ok() && normals_.ok() && lit_.ok(); }

  const double *point(int i, int j) {
    bool fill;
    double *row = points_.row(i, &fill);
    if (fill)
      for (int J = 0; J < g_.m; ++J)
        user_to_box_transformed(st_, g_.x[i], g_.y[J], g_.z[g_.at(i, J)], &row[3 * J], &row[3 * J + 1],
                                &row[3 * J + 2]);
    return row + 3 * j;
  }

  // The lit colour of grid point (I, J): the mean of the lit colours with
  // the normals of the faces round it, in the order (I-1, J), (I-1, J-1),
  // (I, J-1), (I, J).
  const double *lit(int I, int J) {
    bool fill;
    double *row = lit_.row(I, &fill);
    if (!fill) return row + 3 * J;
    const int n = g_.n, m = g_.m;
    const double *above = I > 0 ? normals(I - 1) : nullptr;
    const double *below = I < n - 1 ? normals(I) : nullptr;
    // The triangle (corners 0, 1, 2) of face (i, j) has a normal when its
    // three points are finite.
    auto has_normal = [&](int i, int j) {
      return g_.finite(i, j) && g_.finite(i + 1, j) && g_.finite(i + 1, j + 1);
    };
    for (int j = 0; j < m; ++j) {
      if (!g_.finite(I, j)) {
        for (int a = 0; a < 3; ++a) row[3 * j + a] = 0;
        continue;
      }
      if (pass_.z_colours()) pass_.set_corner_material(g_.value(I, j));
      const double *p = point(I, j);
      const double *around[4] = {above && j < m - 1 && has_normal(I - 1, j) ? above + 3 * j : nullptr,
                                 above && j > 0 && has_normal(I - 1, j - 1) ? above + 3 * (j - 1) : nullptr,
                                 below && j > 0 && has_normal(I, j - 1) ? below + 3 * (j - 1) : nullptr,
                                 below && j < m - 1 && has_normal(I, j) ? below + 3 * j : nullptr};
      double sum[3] = {0, 0, 0};
      int count = 0;
      for (const double *N : around) {
        if (!N) continue;
        double c[3];
        light_colour(st_, p[0], p[1], p[2], N[0], N[1], N[2], &c[0], &c[1], &c[2]);
        for (int a = 0; a < 3; ++a) sum[a] += c[a];
        ++count;
      }
      for (int a = 0; a < 3; ++a) row[3 * j + a] = sum[a] / count;
    }
    return row + 3 * J;
  }

 private:
  // The normals of the faces of face row i (corners 0, 1, 2 of each).
  const double *normals(int i) {
    bool fill;
    double *row = normals_.row(i, &fill);
    if (!fill) return row;
    for (int j = 0; j + 1 < g_.m; ++j) {
      const double *p0 = point(i, j), *p1 = point(i + 1, j), *p2 = point(i + 1, j + 1);
      triangle_normal(p0[0], p0[1], p0[2], p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], &row[3 * j], &row[3 * j + 1],
                      &row[3 * j + 2], pass_.back());
    }
    return row;
  }

  GlobalState *st_;
  const Grid &g_;
  const SurfacePass &pass_;
  RowRing points_, normals_, lit_;
};

void shaded_surface_cells(GlobalState *st, const Grid &g, int back) {
  SurfacePass pass(st, 4, back);
  const bool smooth_lit = pass.lit() && st->smooth_shading == 1;
  GridCache cache(st, g, pass, smooth_lit);
  if (!cache.ok()) {
    warn(st, 53);
    return;
  }
  static const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
  SurfaceFace f;
  f.n = 4;
  for (int i = 0; i + 1 < g.n; ++i) {
    for (int j = 0; j + 1 < g.m; ++j) {
      if (!g.finite(i, j) || !g.finite(i + 1, j) || !g.finite(i + 1, j + 1) || !g.finite(i, j + 1)) continue;
      for (int k = 0; k < 4; ++k) {
        const double *p = cache.point(i + di[k], j + dj[k]);
        f.x[k] = p[0];
        f.y[k] = p[1];
        f.z[k] = p[2];
        f.c[k] = g.value(i + di[k], j + dj[k]);
      }
      if (pass.handled_without_fill(f)) continue;
      if (!pass.lit()) {
        pass.draw_unlit(f);
        continue;
      }
      if (smooth_lit) {
        for (int k = 0; k < 4; ++k) {
          const double *c = cache.lit(i + di[k], j + dj[k]);
          f.r[k] = c[0];
          f.g[k] = c[1];
          f.b[k] = c[2];
        }
      } else {
        double nx, ny, nz;
        triangle_normal(f.x[0], f.y[0], f.z[0], f.x[1], f.y[1], f.z[1], f.x[2], f.y[2], f.z[2], &nx, &ny, &nz, back);
        for (int k = 0; k < 4; ++k) pass.light_corner(f, k, nx, ny, nz);
      }
      pass.draw_lit(f);
    }
  }
}

void shaded_surface(GlobalState *st, const Grid &g) {
  if (g.n < 2 || g.m < 2) {
    warn(st, 2);
    return;
  }
  if (!g.x || !g.y || !g.z) return;
  if (check_3d_output(st, 0) != 0) return;
  if (st->z_colour_scale_on == 1) {
    set_z_scaling(st, st->z_colour_scale_start, st->z_colour_scale_end);
  } else if (!g.zc) {
    set_z_scaling(st, st->box_z_start, st->box_z_end);
  } else {
    // The range of the finite colour values: the holes take no colour.
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    const int64_t count = static_cast<int64_t>(g.n) * g.m;
    for (int64_t k = 0; k < count; ++k) {
      if (!std::isfinite(g.zc[k])) continue;
      if (g.zc[k] < lo) lo = g.zc[k];
      if (g.zc[k] > hi) hi = g.zc[k];
    }
    if (lo > hi) return;  // nothing but holes
    set_z_scaling(st, lo, hi);
  }
  SurfaceCall call;
  if (!begin_surface_call(st, static_cast<int64_t>(g.n) * g.m, &call)) return;
  run_surface_passes(st, [&](int back) { shaded_surface_cells(st, g, back); });
  end_surface_call(call);
}

}  // namespace

void surshd(const double *x, int n, const double *y, int m, const double *z) {
  GlobalState *st = enter_routine(3, 3, "surshd");
  if (st) shaded_surface(st, Grid{x, y, z, nullptr, n, m});
}

void surshc(const double *x, int n, const double *y, int m, const double *z, const double *zc) {
  GlobalState *st = enter_routine(3, 3, "surshc");
  if (st && zc) shaded_surface(st, Grid{x, y, z, zc, n, m});
}
