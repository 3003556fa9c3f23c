// Shaded surfaces of triangles over scattered points (surtri) and of a
// parametric function sampled on a grid of parameter values (surfcp), on
// the scheme of the grid surfaces: the same set-up and passes, culling, mesh
// modes and face colours.  A face with a corner that is not finite is left
// out, as the grid surfaces leave out the faces round such a value.
#include <cmath>
#include <cstdint>

#include "contour/contour.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "scene3d/shaded_surface.h"

namespace {

// The colour scale of both: the zscale range, else the z axis of the system.
void set_surface_z_scaling(GlobalState *st) {
  if (st->z_colour_scale_on == 1)
    set_z_scaling(st, st->z_colour_scale_start, st->z_colour_scale_end);
  else
    set_z_scaling(st, st->box_z_start, st->box_z_end);
}

struct Triangles {
  const double *x, *y, *z;
  int n;
  const int *i1, *i2, *i3;
  int ntri;
};

void shaded_triangle_cells(GlobalState *st, const Triangles &t, int back, bool *warned) {
  SurfacePass pass(st, 3, back);
  SurfaceFace f;
  f.n = 3;
  for (int k = 0; k < t.ntri; ++k) {
    const int index[3] = {t.i1[k], t.i2[k], t.i3[k]};
    int bad = -1;
    for (int a = 2; a >= 0; --a)
      if (index[a] < 1 || index[a] > t.n) bad = a;
    if (bad >= 0) {
      // Once per call: both passes meet the same triangles.
      if (!*warned) warn_detail_integer(st, 2, index[bad]);
      *warned = true;
      continue;
    }
    for (int a = 0; a < 3; ++a) {
      const int p = index[a] - 1;
      user_to_box_transformed(st, t.x[p], t.y[p], t.z[p], &f.x[a], &f.y[a], &f.z[a]);
      f.c[a] = t.z[p];
    }
    if (!f.finite() || pass.handled_without_fill(f)) continue;
    if (!pass.lit()) {
      pass.draw_unlit(f);
      continue;
    }
    double nx, ny, nz;
    triangle_normal(f.x[0], f.y[0], f.z[0], f.x[1], f.y[1], f.z[1], f.x[2], f.y[2], f.z[2], &nx, &ny, &nz, back);
    for (int a = 0; a < 3; ++a) pass.light_corner(f, a, nx, ny, nz);
    pass.draw_lit(f);
  }
}

typedef double (*SurfaceFunction)(double t, double u, int component);

// One parameter walk: the k-th value is first + k * step (step > 0), so the
// end test sees no rounding carried along the walk.
struct Walk {
  double first, last, step;
  double at(int64_t k) const { return first + static_cast<double>(k) * step; }
};

// The walk of a parameter from its two bounds and step, upwards from the
// smaller bound by the size of the step; false for a step of 0 or a value
// that is not a number the walk could end on.
bool make_walk(double a, double b, double step, Walk *w) {
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(step) || step == 0.0) return false;
  *w = b > a ? Walk{a, b, std::fabs(step)} : Walk{b, a, std::fabs(step)};
  return true;
}

struct Parametric {
  SurfaceFunction f;
  Walk t, u;
  double ht, hu;  // the steps of the central differences
};

// The unit box normal of the surface at (t, u), from the user tangents by
// central differences taken to box directions, so that unequal box scales,
// logarithmic axes and the object matrix turn it as they turn the surface.
void parametric_normal(GlobalState *st, const Parametric &s, double t, double u, const double p[3], double N[3]) {
  double Pt[3], Pu[3];
  for (int c = 0; c < 3; ++c) {
    Pt[c] = (s.f(t + s.ht, u, c + 1) - s.f(t - s.ht, u, c + 1)) / (2 * s.ht);
    Pu[c] = (s.f(t, u + s.hu, c + 1) - s.f(t, u - s.hu, c + 1)) / (2 * s.hu);
  }
  double Bt[3], Bu[3];
  user_direction_to_box(st, p, Pt, Bt);
  user_direction_to_box(st, p, Pu, Bu);
  N[0] = Bt[1] * Bu[2] - Bt[2] * Bu[1];
  N[1] = Bt[2] * Bu[0] - Bt[0] * Bu[2];
  N[2] = Bt[0] * Bu[1] - Bt[1] * Bu[0];
  const double L = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
  if (L > 1e-30)
    for (int c = 0; c < 3; ++c) N[c] /= L;
}

// *bad is set when a face is left out for a value of f that is not finite.
void param_surface_cells(GlobalState *st, const Parametric &s, int back, bool *bad) {
  SurfacePass pass(st, 4, back);
  SurfaceFace f;
  f.n = 4;
  for (int64_t a = 0;; ++a) {
    const double t = s.t.at(a), t1 = s.t.at(a + 1);
    if (!(t <= s.t.last - s.t.step / 2)) break;
    for (int64_t b = 0;; ++b) {
      const double u = s.u.at(b), u1 = s.u.at(b + 1);
      if (!(u < s.u.last - s.u.step / 2)) break;
      const double tk[4] = {t, t1, t1, t}, uk[4] = {u, u, u1, u1};
      double user[4][3];
      for (int k = 0; k < 4; ++k) {
        for (int c = 0; c < 3; ++c) user[k][c] = s.f(tk[k], uk[k], c + 1);
        f.x[k] = user[k][0];
        f.y[k] = user[k][1];
        f.z[k] = user[k][2];
        f.c[k] = user[k][2];
      }
      user_points_to_box_transformed(st, f.x, f.y, f.z, 4);
      if (!f.finite()) {
        *bad = true;
        continue;
      }
      if (pass.handled_without_fill(f)) continue;
      if (!pass.lit()) {
        pass.draw_unlit(f);
        continue;
      }
      double N[4][3];
      bool normals = true;
      for (int k = 0; k < 4; ++k) {
        parametric_normal(st, s, tk[k], uk[k], user[k], N[k]);
        for (double c : N[k]) normals &= std::isfinite(c);
      }
      // A corner beside a value that is not finite has no normal either.
      if (!normals) {
        *bad = true;
        continue;
      }
      for (int k = 0; k < 4; ++k) {
        if (back == 1)
          for (double &c : N[k]) c = -c;
        pass.light_corner(f, k, N[k][0], N[k][1], N[k][2]);
      }
      pass.draw_lit(f);
    }
  }
}

// Faces of one pass of a walk pair: trunc((last - first) / step + 1.5) per
// parameter; a count beyond any list stays a number that can be doubled.
int64_t walk_cells(const Walk &t, const Walk &u) {
  const double nt = std::trunc((t.last - t.first) / t.step + 1.5);
  const double nu = std::trunc((u.last - u.first) / u.step + 1.5);
  const double cells = nt * nu;
  return cells < 4e18 ? static_cast<int64_t>(cells) : INT64_MAX / 2;
}

}  // namespace

void surtri(const double *x, const double *y, const double *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri) {
  GlobalState *st = enter_routine(3, 3, "surtri");
  if (!st || check_3d_output(st, 0) != 0) return;
  set_surface_z_scaling(st);
  const Triangles t{x, y, z, n, i1, i2, i3, x && y && z && i1 && i2 && i3 ? ntri : 0};
  SurfaceCall call;
  if (!begin_surface_call(st, t.ntri > 0 ? t.ntri : 0, &call)) return;
  bool warned = false;
  run_surface_passes(st, [&](int back) { shaded_triangle_cells(st, t, back, &warned); });
  end_surface_call(call);
}

void surfcp(double (*f)(double t, double u, int component), double tmin, double tmax, double tstep, double umin,
            double umax, double ustep) {
  GlobalState *st = enter_routine(3, 3, "surfcp");
  if (!st || !f) return;
  Parametric s{f, {}, {}, tstep / 100, ustep / 100};
  if (!make_walk(tmin, tmax, tstep, &s.t) || !make_walk(umin, umax, ustep, &s.u)) {
    warn(st, 2);
    return;
  }
  if (check_3d_output(st, 0) != 0) return;
  set_surface_z_scaling(st);
  SurfaceCall call;
  if (!begin_surface_call(st, walk_cells(s.t, s.u), &call)) return;
  bool bad = false;
  run_surface_passes(st, [&](int back) { param_surface_cells(st, s, back, &bad); });
  end_surface_call(call);
  if (bad) warn(st, 2);
}
