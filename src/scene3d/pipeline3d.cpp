// The coordinate pipeline of the 3D axis system: user points to box points
// (log10 on logarithmic axes, then the linear map into the box), the object
// transformation, the projection to plot coordinates, the placement helpers
// of primitives, the output check of 3D drawing routines and the exported
// coordinate queries.
#include <cmath>

#include "axes/axes.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// The scaling of one axis: a and e are its start and end, as exponents of ten on a logarithmic
// axis, L is the box length along it, and log is 1 for a logarithmic axis. One formula can thus
// serve x, y and z.
struct AxisMap {
  double a, e, L;
  int log;
};

AxisMap axis_map(const GlobalState *st, int i) {
  switch (i) {
    case 0:
      return {st->box_x_start, st->box_x_end, st->box_length_x, st->axis_log[0]};
    case 1:
      return {st->box_y_start, st->box_y_end, st->box_length_y, st->axis_log[1]};
    default:
      return {st->box_z_start, st->box_z_end, st->box_length_z, st->axis_log[2]};
  }
}

// The box is centred on the origin, so a maps to -L/2 and e to L/2. With a = 0, e = 10 and L = 2,
// the value 7.5 becomes 7.5 * 2 / 10 - 1 = 0.5. The ends must differ, and a logarithmic axis needs
// v > 0.
double to_box(const AxisMap &m, double v) {
  const double w = m.log == 1 ? std::log10(v) : v;
  return (w - m.a) * m.L / (m.e - m.a) - m.L / 2.0;
}

// Measures y from the bottom of the page instead of the top when that origin is chosen, except
// while internal coordinates are in use.
double page_flip(const GlobalState *st, double y) {
  return st->page_origin_bottom == 1 && st->internal_coordinates != 1 ? st->page_height - y : y;
}

}  // namespace

void user_to_box_3d(GlobalState *st, double x, double y, double z, double *bx, double *by, double *bz) {
  *bx = to_box(axis_map(st, 0), x);
  *by = to_box(axis_map(st, 1), y);
  *bz = to_box(axis_map(st, 2), z);
}

// The matrix is three rows of four, the fourth column being the shift. Without an active matrix
// the point stays unchanged.
void apply_object_matrix(const GlobalState *st, double *x, double *y, double *z) {
  if (st->object_matrix_active != 1) return;
  const double *m = st->object_matrix;
  // All three inputs are copied first, because *x is overwritten before the rows for y and z use
  // it.
  const double p[3] = {*x, *y, *z};
  *x = m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3];
  *y = m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7];
  *z = m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11];
}

void user_to_box_transformed(GlobalState *st, double x, double y, double z, double *bx, double *by, double *bz) {
  user_to_box_3d(st, x, y, z, bx, by, bz);
  apply_object_matrix(st, bx, by, bz);
}

// Converts the arrays in place. This works because the coordinates are passed by value, so the
// outputs may point at the same elements.
void user_points_to_box_transformed(GlobalState *st, double *x, double *y, double *z, int n) {
  for (int i = 0; i < n; ++i) user_to_box_transformed(st, x[i], y[i], z[i], &x[i], &y[i], &z[i]);
}

void user_size_to_box(GlobalState *st, double dx, double dy, double dz, double *bx, double *by, double *bz) {
  // A component without a logarithm on a logarithmic axis gives NaN, which
  // the caller sees; its only caller transforms directions instead.
  double *out[3] = {bx, by, bz};
  const double in[3] = {dx, dy, dz};
  // A size is scaled without the axis start or the half box length: on a linear axis from 0 to 10
  // with box length 2, a size of 5 becomes 1.
  for (int i = 0; i < 3; ++i) {
    const AxisMap m = axis_map(st, i);
    const double v = m.log == 1 ? std::log10(in[i]) : in[i];
    *out[i] = v * m.L / (m.e - m.a);
  }
  apply_object_matrix(st, bx, by, bz);
}

// Maps a direction d attached to the user point p into the box. On a logarithmic axis the scale
// depends on where p lies, so p must be positive there. The result is not normalised.
void user_direction_to_box(GlobalState *st, const double p[3], const double d[3], double out[3]) {
  for (int i = 0; i < 3; ++i) {
    const AxisMap m = axis_map(st, i);
    // The derivative of the axis map at p: log10(v) grows by 1 / (v ln 10).
    const double slope = m.L / (m.e - m.a);
    // With a box slope of 1 and p = 10 on a logarithmic axis, a component of 1 becomes 1 / 23.03,
    // about 0.043.
    out[i] = d[i] * (m.log == 1 ? slope / (p[i] * 2.302585092994046) : slope);
  }
  if (st->object_matrix_active != 1) return;
  const double *a = st->object_matrix;
  const double v[3] = {out[0], out[1], out[2]};
  // Only the 3 by 3 part is applied, since the shift in the fourth column moves points but must
  // not change directions.
  for (int r = 0; r < 3; ++r) out[r] = a[4 * r] * v[0] + a[4 * r + 1] * v[1] + a[4 * r + 2] * v[2];
}

// Inverts user_to_box_3d only; a point that went through the object matrix is not turned back by
// it.
void box_to_user_3d(GlobalState *st, double bx, double by, double bz, double *x, double *y, double *z) {
  double *out[3] = {x, y, z};
  const double in[3] = {bx, by, bz};
  for (int i = 0; i < 3; ++i) {
    const AxisMap m = axis_map(st, i);
    // The inverse of to_box: with a = 0, e = 10 and L = 2, the box value 0.5 gives 0 + 1.5 * 10 /
    // 2 = 7.5.
    const double u = m.a + (in[i] + m.L / 2.0) * (m.e - m.a) / m.L;
    *out[i] = m.log == 1 ? std::pow(10.0, u) : u;
  }
}

// Gives the homogeneous coordinates without dividing by W; that step is left to the caller.
void apply_view_matrix(GlobalState *st, double x, double y, double z, double *X, double *Y, double *Z, double *W) {
  const double *m = st->view_matrix;
  *X = m[0] * x + m[1] * y + m[2] * z + m[3];
  *Y = m[4] * x + m[5] * y + m[6] * z + m[7];
  *Z = m[8] * x + m[9] * y + m[10] * z + m[11];
  *W = m[12] * x + m[13] * y + m[14] * z + m[15];
}

// Depth is not needed here, so the third matrix row is skipped. The division by W makes distant
// points draw together under a perspective matrix and requires W other than 0. Y changes sign
// because plot y runs down the page; page_flip is left to the callers.
void project_box_point(const GlobalState *st, double x, double y, double z, double *px, double *py) {
  const double *m = st->view_matrix;
  const double X = m[0] * x + m[1] * y + m[2] * z + m[3];
  const double Y = m[4] * x + m[5] * y + m[6] * z + m[7];
  const double W = m[12] * x + m[13] * y + m[14] * z + m[15];
  *px = st->projection_scale * X / W + st->projection_centre_x;
  *py = -st->projection_scale * Y / W + st->projection_centre_y;
}

// Leaves out the object matrix, unlike rel3pt, so the two differ for the same point while a matrix
// is active.
void user_to_plot_3d(GlobalState *st, double x, double y, double z, double *px, double *py) {
  double bx, by, bz;
  user_to_box_3d(st, x, y, z, &bx, &by, &bz);
  project_box_point(st, bx, by, bz, px, py);
  *py = page_flip(st, *py);
}

void transform_points_3x4(double *x, double *y, double *z, int n, const double m[12]) {
  for (int i = 0; i < n; ++i) {
    const double p[3] = {x[i], y[i], z[i]};
    x[i] = m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3];
    y[i] = m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7];
    z[i] = m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11];
  }
}

// Turns each vertex about the x, y and z axes through the primitive's own origin, then moves it to
// the centre and applies the object matrix last. The order matters: rotations do not commute, and
// shifting first would swing the primitive round the box origin.
void place_primitive_vertices(GlobalState *st, double *x, double *y, double *z, int n, double cx, double cy,
                              double cz) {
  const double *s = st->rotation_sin, *c = st->rotation_cos;
  for (int i = 0; i < n; ++i) {
    double px = x[i], py = y[i], pz = z[i];
    if (st->rotation_active[0]) {
      // Both new values are computed from the old pair before either is stored; the same holds for
      // the other two axes.
      const double ny = py * c[0] - pz * s[0], nz = py * s[0] + pz * c[0];
      py = ny;
      pz = nz;
    }
    if (st->rotation_active[1]) {
      const double nx = px * c[1] + pz * s[1], nz = -px * s[1] + pz * c[1];
      px = nx;
      pz = nz;
    }
    if (st->rotation_active[2]) {
      // A quarter turn (sine 1, cosine 0) takes the point (1, 0, 0) to (0, 1, 0).
      const double nx = px * c[2] - py * s[2], ny = px * s[2] + py * c[2];
      px = nx;
      py = ny;
    }
    x[i] = px + cx;
    y[i] = py + cy;
    z[i] = pz + cz;
    apply_object_matrix(st, &x[i], &y[i], &z[i]);
  }
}

// Builds the 3 by 4 matrix that turns the z axis into the direction from point 1 to point 2. The
// length must be that of the segment and not 0, so that dz / length is a valid cosine.
void segment_orientation_matrix(double x1, double y1, double z1, double x2, double y2, double z2, double length,
                                double m[12]) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  const double r = std::sqrt(dx * dx + dy * dy);
  double a = 0.0;
  // A segment parallel to z has no heading in the xy plane; the angle stays 0 and the division by
  // r is avoided.
  if (r > 1e-35) {
    a = std::acos(dx / r);
    // acos yields only 0 to pi, so the sign of dy picks the half plane: dx = 0 with dy = -1 must
    // give -pi/2.
    if (dy < 0) a = -a;
  }
  const double b = std::acos(dz / length);
  for (int i = 0; i < 12; ++i) m[i] = 0.0;
  m[0] = m[5] = m[10] = 1.0;
  const double cb = std::cos(b), sb = std::sin(b), ca = std::cos(a), sa = std::sin(a);
  // First the tilt by b about y, which takes the z axis to (sin b, 0, cos b); the next loop turns
  // that by a about z. Exchanging the loops would give another direction.
  for (int j = 0; j < 4; ++j) {
    const double r0 = m[j], r2 = m[8 + j];
    m[j] = r0 * cb + r2 * sb;
    m[8 + j] = -r0 * sb + r2 * cb;
  }
  for (int j = 0; j < 4; ++j) {
    const double r0 = m[j], r1 = m[4 + j];
    m[j] = r0 * ca - r1 * sa;
    m[4 + j] = r0 * sa + r1 * ca;
  }
  // Moves back by half the segment, so a shape reaching from 0 to length along z ends up centred
  // on the origin.
  m[3] += (x1 - x2) / 2.0;
  m[7] += (y1 - y2) / 2.0;
  m[11] += (z1 - z2) / 2.0;
}

// Finds the point of the line through points 1 and 2 that lies nearest to the line through points
// 3 and 4. Both are endless lines, so the result may lie outside the given points.
void closest_point_on_line(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                           double z3, double x4, double y4, double z4, double *x, double *y, double *z) {
  const double d1[3] = {x2 - x1, y2 - y1, z2 - z1}, d2[3] = {x4 - x3, y4 - y3, z4 - z3};
  const double w[3] = {x1 - x3, y1 - y3, z1 - z3};
  auto dot = [](const double *p, const double *q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
  const double a = dot(d1, d2), c = dot(d2, d2);
  const double den = dot(d1, d1) * c - a * a;
  // The denominator vanishes for parallel lines or coinciding points, where no single nearest
  // point exists; point 2 is returned instead.
  if (den < 1e-35) {
    *x = x2;
    *y = y2;
    *z = z2;
    return;
  }
  // For the x axis through (0, 0, 0) and (1, 0, 0) and a line through (3, 1, 0) and (3, 2, 0), a =
  // 0, c = 1 and den = 1, so s = 3 and the point is (3, 0, 0).
  const double s = (a * dot(d2, w) - c * dot(d1, w)) / den;
  *x = x1 + s * d1[0];
  *y = y1 + s * d1[1];
  *z = z1 + s * d1[2];
}

// Returns 1 only if the whole sphere fits, touching the walls included: with box length 2, centre
// 0.5 and radius 0.5 pass, radius 0.6 does not. An active object matrix gives 0 without a test, so
// 0 does not prove that the sphere sticks out.
int sphere_inside_box(GlobalState *st, double cx, double cy, double cz, double r) {
  if (st->object_matrix_active == 1) return 0;
  const double c[3] = {cx, cy, cz};
  const double L[3] = {st->box_length_x, st->box_length_y, st->box_length_z};
  for (int i = 0; i < 3; ++i)
    if (!(-L[i] / 2.0 <= c[i] - r && c[i] + r <= L[i] / 2.0)) return 0;
  return 1;
}

// Returns 0 if drawing may go on and 1 after a warning, so callers must stop on a nonzero result.
int check_3d_output(GlobalState *st, int need_zbuffer) {
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return 1;
  }
  if (st->smooth_shading == 1) {
    const int d = st->device_code;
    if ((d >= 101 && d <= 500) || d >= 701) {
      warn(st, 40);
      return 1;
    }
    // Only callers that ask for the z-buffer are held to this, and an open image mode is accepted
    // in its place.
    if (need_zbuffer == 1 && st->zbuffer_active == 0 && st->image_mode_open == 0) {
      warn_message(st, 115, "No initialization of z-buffer");
      return 1;
    }
  }
  // Pending line output is flushed before the caller draws, and only once all checks have passed.
  flush_polyline(st);
  return 0;
}

// ---- Exported coordinate queries ---------------------------------------------------

void abs3pt(double x, double y, double z, double *xp, double *yp) {
  // Without a state (no routine called yet) there is no view: 0, 0.
  GlobalState *st = current_global_state();
  double px = 0.0, py = 0.0;
  if (st) {
    // The arguments are already box coordinates, so neither axis scaling nor the object matrix is
    // applied.
    project_box_point(st, x, y, z, &px, &py);
    py = page_flip(st, py);
  }
  if (xp) *xp = px;
  if (yp) *yp = py;
}

void rel3pt(double x, double y, double z, double *xp, double *yp) {
  GlobalState *st = enter_routine(3, 3, "rel3pt");
  if (!st) return;
  double bx, by, bz, px, py;
  // Takes the full path: axis scaling, object matrix, projection and then the page flip for y.
  user_to_box_transformed(st, x, y, z, &bx, &by, &bz);
  project_box_point(st, bx, by, bz, &px, &py);
  if (xp) *xp = px;
  if (yp) *yp = page_flip(st, py);
}

void pos3pt(double x, double y, double z, double *xb, double *yb, double *zb) {
  GlobalState *st = enter_routine(3, 3, "pos3pt");
  if (!st) return;
  double bx, by, bz;
  // Stops before the projection, so the results are box coordinates with the object matrix
  // included.
  user_to_box_transformed(st, x, y, z, &bx, &by, &bz);
  if (xb) *xb = bx;
  if (yb) *yb = by;
  if (zb) *zb = bz;
}

namespace {

// Plot x (which 0) or y (which 1, page-flipped) of a box point; user
// points are converted first.
double query_plot(const char *name, double x, double y, double z, bool user, int which) {
  GlobalState *st = enter_routine(3, 3, name);
  if (!st) return 0.0;
  // Replaces the local x, y and z by box coordinates, so that one projection serves both kinds of
  // input.
  if (user) user_to_box_transformed(st, x, y, z, &x, &y, &z);
  double px, py;
  project_box_point(st, x, y, z, &px, &py);
  return which == 0 ? px : page_flip(st, py);
}

// Converts all three coordinates even for one result, because the object matrix can mix the axes;
// which must be 0, 1 or 2.
double query_box(const char *name, double x, double y, double z, int which) {
  GlobalState *st = enter_routine(3, 3, name);
  if (!st) return 0.0;
  double b[3];
  user_to_box_transformed(st, x, y, z, &b[0], &b[1], &b[2]);
  return b[which];
}

}  // namespace

// The abs pair takes box points, the rel pair user points, and both return plot coordinates. The
// pos functions take user points and return box coordinates. A refused call gives 0, which is also
// a possible coordinate.
double x3dabs(double x, double y, double z) { return query_plot("x3dabs", x, y, z, false, 0); }
double y3dabs(double x, double y, double z) { return query_plot("y3dabs", x, y, z, false, 1); }
double x3drel(double x, double y, double z) { return query_plot("x3drel", x, y, z, true, 0); }
double y3drel(double x, double y, double z) { return query_plot("y3drel", x, y, z, true, 1); }
double x3dpos(double x, double y, double z) { return query_box("x3dpos", x, y, z, 0); }
double y3dpos(double x, double y, double z) { return query_box("y3dpos", x, y, z, 1); }
double z3dpos(double x, double y, double z) { return query_box("z3dpos", x, y, z, 2); }
