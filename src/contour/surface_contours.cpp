// Filled contours on a 3D surface (conshd3d): every grid cell is cut along
// its diagonal into two triangles, every triangle is cut at the levels it
// spans, and every piece goes to the 3D face output in its band colour, lit
// and culled like a surface, the lower and the upper side in two passes.
// With the mesh on, the contour lines show as the edges of the pieces that
// lie on a level.  A value on a level belongs to the band above it.
#include <cmath>
#include <cstdint>

#include "contour/contour.h"
#include "contour/filled_parts.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "scene3d/shaded_surface.h"

namespace {

struct SurfaceGrid {
  const double *x, *y, *z;
  int nx, ny;
};

// One pass over the cells of the grid.
class SurfaceBands {
 public:
  SurfaceBands(GlobalState *st, const double *levels, int nlev, int side)
      : st_(st), levels_(levels), nlev_(nlev), side_(side), e_(st->epsilon) {}

  void run(const SurfaceGrid &g) {
    double diffuse[3];
    for (int c = 0; c < 3; ++c) diffuse[c] = st_->material_diffuse[0][c];
    const bool lit = st_->lighting_on == 1;
    for (int i = 0; i + 1 < g.nx; ++i) {
      for (int j = 0; j + 1 < g.ny; ++j) {
        const int64_t ny = g.ny;
        const double p00[3] = {g.x[i], g.y[j], g.z[i * ny + j]};
        const double p10[3] = {g.x[i + 1], g.y[j], g.z[(i + 1) * ny + j]};
        const double p11[3] = {g.x[i + 1], g.y[j + 1], g.z[(i + 1) * ny + j + 1]};
        const double p01[3] = {g.x[i], g.y[j + 1], g.z[i * ny + j + 1]};
        // A missing or infinite value leaves its cells out: they have no
        // surface to cut.
        if (!std::isfinite(p00[2]) || !std::isfinite(p10[2]) || !std::isfinite(p11[2]) || !std::isfinite(p01[2]))
          continue;
        // The cell is cut along its diagonal from (i, j) to (i + 1, j + 1).
        const double first[3][3] = {{p00[0], p00[1], p00[2]}, {p10[0], p10[1], p10[2]}, {p11[0], p11[1], p11[2]}};
        const double second[3][3] = {{p11[0], p11[1], p11[2]}, {p01[0], p01[1], p01[2]}, {p00[0], p00[1], p00[2]}};
        if (st_->cull_mode != 0 || lit) {
          double bx[3], by[3], bz[3];
          for (int a = 0; a < 3; ++a) bx[a] = first[a][0], by[a] = first[a][1], bz[a] = first[a][2];
          user_points_to_box_transformed(st_, bx, by, bz, 3);
          if (st_->cull_mode != 0 && face_side(st_, bx, by, bz, side_) == st_->cull_mode) continue;
          if (lit)
            triangle_normal(bx[0], by[0], bz[0], bx[1], by[1], bz[1], bx[2], by[2], bz[2], &normal_[0], &normal_[1],
                            &normal_[2], side_);
        }
        list_.count = 2;
        list_.store(0, first);
        list_.store(1, second);
        // Cutting appends pieces, which are handled in the same loop.
        for (int k = 0; k < list_.count; ++k) cell_triangle(k);
      }
    }
    for (int c = 0; c < 3; ++c) st_->material_diffuse[0][c] = diffuse[c];
  }

 private:
  // The band of a value: the first level above z + e, nlev when none is.
  int band(double z) const {
    for (int l = 0; l < nlev_; ++l)
      if (levels_[l] > z + e_) return l;
    return nlev_;
  }
  bool near(double a, double b) const { return std::fabs(a - b) <= e_; }

  void cell_triangle(int k) {
    double t[3][3];
    list_.load(k, t);
    const int bands[3] = {band(t[0][2]), band(t[1][2]), band(t[2][2])};
    const bool uniform = bands[0] == bands[1] && bands[1] == bands[2];
    // Two more pieces may be appended; a list that cannot grow takes the
    // triangle whole, in the band of its first vertex.
    const bool cut = !uniform && list_.reserve(3);
    int lo = 0;
    if (cut) lo = bands[0] <= bands[1] && bands[0] <= bands[2] ? 0 : bands[1] <= bands[0] && bands[1] <= bands[2] ? 1 : 2;
    int a = (lo + 1) % 3, b = (lo + 2) % 3;
    if (cut && bands[b] == bands[lo]) {
      const int swap = a;
      a = b;
      b = swap;
    }
    const int cb = bands[lo];
    const double U = levels_[cb < nlev_ ? cb : nlev_ - 1];
    const double W = levels_[cb > 0 ? cb - 1 : 0];
    colour_ = level_colour(st_, levels_, nlev_, cb);
    st_->mesh_edge_only = -1;
    if (st_->lighting_on == 1) {
      double *d = st_->material_diffuse[0];
      colour_to_fractions(st_, colour_, &d[0], &d[1], &d[2]);
    }
    if (cut) {
      cut_triangle(t[lo], t[a], t[b], bands[a] > cb, U, W);
      return;
    }
    if (colour_ == -1) return;
    if (st_->surface_mesh_mode == 1) {
      if (near(t[0][2], W) && near(t[1][2], W))
        st_->mesh_edge_only = 1;
      else if (near(t[1][2], W) && near(t[2][2], W))
        st_->mesh_edge_only = 2;
      else if (near(t[2][2], W) && near(t[0][2], W))
        st_->mesh_edge_only = 3;
    }
    draw_piece(t[0], t[1], t[2]);
  }

  // The point where the segment from p to q crosses the level U.
  static void crossing(const double *p, const double *q, double U, double *out) {
    const double s = (U - p[2]) / (q[2] - p[2]);
    out[0] = p[0] + s * (q[0] - p[0]);
    out[1] = p[1] + s * (q[1] - p[1]);
    out[2] = U;
  }

  void append(const double *p, const double *q, const double *r) {
    const double t[3][3] = {{p[0], p[1], p[2]}, {q[0], q[1], q[2]}, {r[0], r[1], r[2]}};
    list_.store(list_.count++, t);
  }

  // Draws the part of the triangle in the band of lo (whose upper level is
  // U) and appends the rest, whose vertices lie on U or above it.
  void cut_triangle(const double *lo, const double *a, const double *b, bool a_above, double U, double W) {
    const bool a_on = near(a[2], U), b_on = near(b[2], U);
    double P[3], Q[3];
    if (a_above) {
      st_->mesh_edge_only = 2;
      if (a_on && b_on) {
        draw_piece(lo, a, b);
      } else if (b_on) {
        crossing(lo, a, U, P);
        draw_piece(lo, P, b);
        append(P, a, b);
      } else if (a_on) {
        crossing(lo, b, U, P);
        draw_piece(lo, a, P);
        append(a, b, P);
      } else {
        crossing(lo, a, U, P);
        crossing(lo, b, U, Q);
        draw_piece(lo, P, Q);
        append(P, a, b);
        append(b, Q, P);
      }
      return;
    }
    if (b_on) {
      draw_piece(lo, a, b);
      return;
    }
    crossing(a, b, U, P);
    crossing(lo, b, U, Q);
    st_->mesh_edge_only = st_->surface_mesh_mode == 1 && near(lo[2], W) && near(a[2], W) ? 1 : -1;
    draw_piece(lo, a, P);
    st_->mesh_edge_only = 2;
    draw_piece(lo, P, Q);
    append(P, b, Q);
  }

  // One piece in the band colour, to box coordinates and out.
  void draw_piece(const double *p, const double *q, const double *r) {
    if (colour_ == -1) return;
    const double *v[3] = {p, q, r};
    double x[kFaceCapacity], y[kFaceCapacity], z[kFaceCapacity];
    double red[kFaceCapacity], green[kFaceCapacity], blue[kFaceCapacity];
    for (int a = 0; a < 3; ++a) x[a] = v[a][0], y[a] = v[a][1], z[a] = v[a][2];
    user_points_to_box_transformed(st_, x, y, z, 3);
    int colour = colour_;
    if (st_->lighting_on == 1) {
      for (int a = 0; a < 3; ++a)
        light_colour(st_, x[a], y[a], z[a], normal_[0], normal_[1], normal_[2], &red[a], &green[a], &blue[a]);
      finish_lit_face(st_, red, green, blue, 3, &colour);
    } else if (st_->zbuffer_active != 0 || st_->image_mode_open != 0) {
      for (int a = 0; a < 3; ++a) colour_to_fractions(st_, colour, &red[a], &green[a], &blue[a]);
    }
    draw_polygon_3d(st_, x, y, z, red, green, blue, 3, colour);
  }

  GlobalState *st_;
  const double *levels_;
  int nlev_;
  int side_;
  double e_;
  double normal_[3] = {0, 0, 1};
  int colour_ = -1;
  TrianglePieces list_;
};

void surface_bands(GlobalState *st, const SurfaceGrid &g, const double *zlev, int nlev) {
  if (check_3d_output(st, 0) != 0) return;
  if (st->contour_colour_count > 0 && st->contour_colour_count < nlev)
    warn_message(st, 162, "More contour levels as defined colours");
  if (g.nx < 2 || g.ny < 2 || nlev < 1) {
    warn(st, 2);
    return;
  }
  if (!g.x || !g.y || !g.z || !zlev) return;
  FilledLevels lv{st};
  if (!lv.make(zlev, nlev, true)) return;
  const double *levels = lv.sorted;
  for (int k = 1; k < nlev; ++k) {
    if (levels[k] - levels[k - 1] < st->epsilon) {
      warn_message(st, 124, "Identical levels");
      lv.release();
      return;
    }
  }
  if (st->z_colour_scale_on == 1)
    set_z_scaling(st, st->z_colour_scale_start, st->z_colour_scale_end);
  else
    set_z_scaling(st, st->box_z_start, st->box_z_end);
  const int colour = st->current_colour, pattern = st->shade_pattern;
  select_shade_pattern(st, 16);
  const int mesh_front = st->mesh_colour_front;
  if (mesh_front == -1) st->mesh_colour_front = colour;
  const int method = st->contour_shading_method;
  st->contour_shading_method = 0;
  record_band_legend(st, levels, nlev);
  bool own_zbuffer = false, own_dsort = false;
  int error = 0;
  if (st->smooth_shading != 1) {
    if (st->zbuffer_active == 0 && st->image_mode_open == 0 && st->depth_sort_active == 0) {
      const int64_t points = static_cast<int64_t>(g.nx) * g.ny;
      const int vis = st->surface_visibility;
      dsort_control(st, 0, vis == 1 || vis == 2 ? points : 2 * points, &error);
      own_dsort = error == 0;
    }
  } else if (st->zbuffer_active == 0) {
    zbuf_control(st, 0, &error);
    own_zbuffer = error == 0;
  }
  if (error == 0) {
    run_surface_passes(st, [&](int side) { SurfaceBands(st, levels, nlev, side).run(g); });
    if (own_zbuffer) zbuf_control(st, 1, &error);
    if (own_dsort) dsort_control(st, 1, 0, &error);
  }
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
  set_colour(st, colour);
  lv.release();
  st->mesh_edge_only = 0;
  st->mesh_colour_front = mesh_front;
  st->contour_shading_method = method;
}

}  // namespace

void conshd3d(const double *xray, int nx, const double *yray, int ny, const double *zmat, const double *zlev,
              int nlev) {
  GlobalState *st = enter_routine(3, 3, "conshd3d");
  if (st) surface_bands(st, SurfaceGrid{xray, yray, zmat, nx, ny}, zlev, nlev);
}
