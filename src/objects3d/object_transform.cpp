// The object transformation: the rotation of primitives about their own
// centres (rot3d) and the object matrix that moves everything drawn in a 3D
// axis system (tr3rot, tr3scl, tr3shf, tr3axs, reset by tr3res).  Each tr3
// step is composed on the left of the matrix, so it acts after the steps
// set before it.
#include <cmath>

#include "kernel/kernel.h"
#include "objects3d/objects3d.h"

namespace {

// Degrees to radians for these routines: the double constant, not the
// single-precision pi of the rest of the library.
constexpr double kDegree = 3.1415927 / 180.0;
constexpr double kSmallestAngle = 0.001;

// Replaces rows a and b of the matrix (all four columns) by
// (ca row a + cb row b) and (da row a + db row b).
void mix_rows(double *m, int a, int b, double ca, double cb, double da, double db) {
  for (int k = 0; k < 4; ++k) {
    const double ra = m[4 * a + k], rb = m[4 * b + k];
    m[4 * a + k] = ca * ra + cb * rb;
    m[4 * b + k] = da * ra + db * rb;
  }
}

}  // namespace

void objects_3d_defaults(GlobalState *st) {
  for (uint8_t &r : st->rotation_active) r = 0;
  st->object_matrix_active = 0;
  st->tube_thickness_3d = 0.03999999910593033;
  st->tube_sides = 0;
  st->symbol_size_3d = 0.07999999821186066;
  st->symbol_size_mode_3d = 0;
}

void object_matrix_identity(GlobalState *st) {
  if (st->object_matrix_active == 1) return;
  for (double &v : st->object_matrix) v = 0.0;
  st->object_matrix[0] = st->object_matrix[5] = st->object_matrix[10] = 1.0;
  st->object_matrix_active = 1;
}

// ---- Exported routines -------------------------------------------------------------

void rot3d(double xa, double ya, double za) {
  GlobalState *st = enter_query("rot3d");
  if (!st) return;
  const double a[3] = {xa, ya, za};
  for (int i = 0; i < 3; ++i) {
    st->rotation_angles[i] = a[i];
    st->rotation_active[i] = std::fabs(a[i]) > kSmallestAngle ? 1 : 0;
    if (st->rotation_active[i]) {
      st->rotation_sin[i] = std::sin(a[i] * kDegree);
      st->rotation_cos[i] = std::cos(a[i] * kDegree);
    }
  }
}

void tr3res(void) {
  // Reported under the name of the scaling routine, as callers have seen it.
  GlobalState *st = enter_routine(3, 3, "tr3scl");
  if (!st) return;
  st->object_matrix_active = 0;
}

void tr3rot(double xa, double ya, double za) {
  GlobalState *st = enter_routine(3, 3, "tr3rot");
  if (!st) return;
  object_matrix_identity(st);
  double *m = st->object_matrix;
  if (std::fabs(xa) > kSmallestAngle) {
    const double c = std::cos(xa * kDegree), s = std::sin(xa * kDegree);
    mix_rows(m, 1, 2, c, -s, s, c);
  }
  if (std::fabs(ya) > kSmallestAngle) {
    const double c = std::cos(ya * kDegree), s = std::sin(ya * kDegree);
    mix_rows(m, 0, 2, c, s, -s, c);
  }
  if (std::fabs(za) > kSmallestAngle) {
    const double c = std::cos(za * kDegree), s = std::sin(za * kDegree);
    mix_rows(m, 0, 1, c, -s, s, c);
  }
}

void tr3scl(double xs, double ys, double zs) {
  GlobalState *st = enter_routine(3, 3, "tr3scl");
  if (!st) return;
  object_matrix_identity(st);
  const double f[3] = {xs, ys, zs};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) st->object_matrix[4 * r + k] *= f[r];
}

void tr3shf(double xs, double ys, double zs) {
  GlobalState *st = enter_routine(3, 3, "tr3shf");
  if (!st) return;
  object_matrix_identity(st);
  // No absolute value: a reversed axis shifts the other way.
  st->object_matrix[3] += xs * st->box_length_x / (st->box_x_end - st->box_x_start);
  st->object_matrix[7] += ys * st->box_length_y / (st->box_y_end - st->box_y_start);
  st->object_matrix[11] += zs * st->box_length_z / (st->box_z_end - st->box_z_start);
}

void tr3axs(double x, double y, double z, double angle) {
  GlobalState *st = enter_routine(3, 3, "tr3axs");
  if (!st) return;
  const double len = std::sqrt(x * x + y * y + z * z);
  if (!(len >= st->epsilon)) {
    warn(st, 2);
    return;
  }
  const double ux = x / len, uy = y / len, uz = z / len;
  object_matrix_identity(st);
  if (std::fabs(angle) < kSmallestAngle) return;
  const double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree), t = 1.0 - c;
  const double R[9] = {c + t * ux * ux,      t * ux * uy - s * uz, t * ux * uz + s * uy,
                       t * ux * uy + s * uz, c + t * uy * uy,      t * uy * uz - s * ux,
                       t * ux * uz - s * uy, t * uy * uz + s * ux, c + t * uz * uz};
  double old[12];
  for (int i = 0; i < 12; ++i) old[i] = st->object_matrix[i];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k)
      st->object_matrix[4 * r + k] = R[3 * r] * old[k] + R[3 * r + 1] * old[4 + k] + R[3 * r + 2] * old[8 + k];
}
