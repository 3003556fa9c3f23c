// The solid primitives: spheres, cones, cylinders, pikes, tubes, disks,
// pyramids, boxes, Platonic solids and tori in the current 3D axis system.
// Each front routine checks its arguments, converts the centre and sizes to
// box units and runs the solid's passes through its mesh builder.
#include <cmath>

#include "kernel/kernel.h"
#include "objects3d/objects3d.h"
#include "scene3d/scene3d.h"

namespace {

// Entry, step counts and the output check shared by the front routines;
// null when the routine is refused.
GlobalState *enter_solid(const char *name, bool counts_ok, int mode = 1) {
  GlobalState *st = enter_routine(3, 3, name);
  if (!st) return nullptr;
  // The step counts are tested only after the routine has been entered, because the warning needs
  // the state, and before the output check.
  if (!counts_ok) {
    warn(st, 2);
    return nullptr;
  }
  if (check_3d_output(st, mode) != 0) return nullptr;
  return st;
}

}  // namespace

void sphe3d(double x, double y, double z, double r, int m, int n) {
  GlobalState *st = enter_solid("sphe3d", m >= 1 && n >= 1);
  if (!st) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  // The radius is scaled by the x axis alone, so the sphere has one radius in box units even when
  // the three axes are scaled differently.
  const double rb = size_to_box(st, r, 0);
  // The negated comparison also catches NaN, which fails every ordered test. Such a size, or one
  // below epsilon, draws nothing and gives no warning here.
  if (!(rb >= st->epsilon)) return;
  SolidScope scope(st, c, rb);
  // A closed solid: with automatic visibility only the outer pass runs. The scope stays alive
  // until both passes are done.
  draw_solid_passes(st, false, [&](int back) { sphere_mesh(st, c[0], c[1], c[2], rb, m, n, back); });
}

void cone3d(double x, double y, double z, double r, double h1, double h2, int m, int n) {
  GlobalState *st = enter_solid("cone3d", m >= 1 && n >= 1);
  if (!st) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  const double rb = size_to_box(st, r, 0), b1 = size_to_box(st, h1, 2), b2 = size_to_box(st, h2, 2);
  if (!(rb >= st->epsilon && b1 >= st->epsilon && b2 >= st->epsilon)) return;
  // The heights may come in either order: box heights 5 and 2 give hc = 2 and hf = 5.
  const double hc = std::fmin(b1, b2), hf = std::fmax(b1, b2);
  SolidScope scope(st, c, std::fmax(rb, hf));
  draw_solid_passes(st, true, [&](int back) { cone_mesh(st, c[0], c[1], c[2], rb, hc, hf, m, n, back); });
}

void cyli3d(double x, double y, double z, double r, double h, int m, int n) {
  GlobalState *st = enter_solid("cyli3d", m >= 1 && n >= 1);
  if (!st) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  const double rb = size_to_box(st, r, 0), hb = size_to_box(st, h, 2);
  if (!(rb >= st->epsilon && hb >= st->epsilon)) return;
  // The cylinder rises from the given point by hb, so the clip test is centred halfway up, not on
  // that point.
  const double mid[3] = {c[0], c[1], c[2] + hb / 2.0};
  // A generous half-size: rb = 3 and hb = 4 give 5, although the cylinder reaches only 3 sideways
  // and 2 up or down from its middle. Clipping may therefore stay on close to a box wall, but is
  // not switched off for a cylinder that sticks out.
  SolidScope scope(st, mid, std::sqrt(rb * rb + hb * hb));
  draw_solid_passes(st, true, [&](int back) {
    cylinder_mesh(st, c[0], c[1], c[2], c[0], c[1], c[2] + hb, rb, hb, m, n, back, 0);
  });
}

namespace {

// pike3d and tube3d: a shell between two user points.
void shell_between(const char *name, double x1, double y1, double z1, double x2, double y2, double z2, double r,
                   int m, int n, int tapered) {
  GlobalState *st = enter_solid(name, m >= 1 && n >= 1);
  if (!st) return;
  double a[3], b[3];
  user_to_box_3d(st, x1, y1, z1, &a[0], &a[1], &a[2]);
  user_to_box_3d(st, x2, y2, z2, &b[0], &b[1], &b[2]);
  const double rb = size_to_box(st, r, 0);
  // The length is measured after the conversion to box units, as the axes may be scaled
  // differently. It also serves to refuse two points that coincide.
  const double L = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                             (b[2] - a[2]) * (b[2] - a[2]));
  if (!(rb >= st->epsilon && L >= st->epsilon)) return;
  // Null centre and negative half-size: the clip mode is left unchanged for this solid.
  SolidScope scope(st, nullptr, -1.0);
  draw_solid_passes(st, true, [&](int back) {
    cylinder_mesh(st, a[0], a[1], a[2], b[0], b[1], b[2], rb, L, m, n, back, tapered);
  });
}

}  // namespace

void pike3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, int m, int n) {
  shell_between("pike3d", x1, y1, z1, x2, y2, z2, r, m, n, 1);
}

void tube3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, int m, int n) {
  shell_between("tube3d", x1, y1, z1, x2, y2, z2, r, m, n, 0);
}

void disk3d(double x, double y, double z, double r1, double r2, int m, int n) {
  // Equal radii are accepted, unlike in torus3d.
  GlobalState *st = enter_solid("disk3d", r1 <= r2 && m >= 1 && n >= 1);
  if (!st) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  const double b1 = size_to_box(st, r1, 0), b2 = size_to_box(st, r2, 0);
  // Only the outer radius has to reach epsilon; an inner radius of 0 is allowed.
  if (!(b2 >= st->epsilon)) return;
  SolidScope scope(st, nullptr, -1.0);
  draw_solid_passes(st, true, [&](int back) { disk_mesh(st, c[0], c[1], c[2], b1, b2, m, n, back); });
}

void pyra3d(double x, double y, double z, double a, double h1, double h2, int n) {
  GlobalState *st = enter_solid("pyra3d", n == 3 || n == 4);
  if (!st) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  const double ab = size_to_box(st, a, 0), b1 = size_to_box(st, h1, 2), b2 = size_to_box(st, h2, 2);
  const double hc = std::fmin(b1, b2), hf = std::fmax(b1, b2);
  // Only the larger height is tested, so hc may be 0 here, whereas cone3d needs both heights.
  if (!(ab >= st->epsilon && hf >= st->epsilon)) return;
  SolidScope scope(st, nullptr, -1.0);
  draw_solid_passes(st, true, [&](int back) { pyramid_mesh(st, c[0], c[1], c[2], ab, hc, hf, n, back); });
}

void quad3d(double x, double y, double z, double xl, double yl, double zl) {
  GlobalState *st = enter_solid("quad3d", true);
  if (!st) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  // Each edge is scaled by its own axis, so equal user lengths can give unequal box edges.
  const double dx = size_to_box(st, xl, 0), dy = size_to_box(st, yl, 1), dz = size_to_box(st, zl, 2);
  if (!(dx >= st->epsilon && dy >= st->epsilon && dz >= st->epsilon)) return;
  SolidScope scope(st, nullptr, -1.0);
  draw_solid_passes(st, false, [&](int back) { box_mesh(st, c[0], c[1], c[2], dx, dy, dz, back); });
}

void plat3d(double x, double y, double z, double a, const char *kind) {
  GlobalState *st = enter_solid("plat3d", true);
  if (!st) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  // One edge length, scaled by the x axis, serves all directions; the cube therefore has equal
  // edges in box units, unlike a quad3d with equal arguments.
  const double ab = size_to_box(st, a, 0);
  if (!(ab >= st->epsilon)) return;
  // The result is used as the position in the list, counted from 1; 0 ends the routine before any
  // scope is opened.
  const int k = match_keyword(st, kind, "CUBE+TETR+OCTA+DODE+ICOS", 5);
  if (k == 0) return;
  SolidScope scope(st, nullptr, -1.0);
  draw_solid_passes(st, false, [&](int back) {
    if (k == 1)
      box_mesh(st, c[0], c[1], c[2], ab, ab, ab, back);
    else
      platonic_faces(st, c[0], c[1], c[2], ab, k - 1, back);
  });
}

void torus3d(double x, double y, double z, double r1, double r2, double h, double a1, double a2, int m, int n) {
  // Entered directly instead of through enter_solid, because the angle range has a warning of its
  // own that must come before the output check.
  GlobalState *st = enter_routine(3, 3, "torus3d");
  if (!st) return;
  if (!(r1 < r2 && m >= 2 && n >= 2)) {
    warn(st, 2);
    return;
  }
  if (!(a2 - a1 >= st->epsilon)) {
    warn(st, 8);
    return;
  }
  // The torus shades flat without a z-buffer.
  if (check_3d_output(st, 0) != 0) return;
  double c[3];
  user_to_box_3d(st, x, y, z, &c[0], &c[1], &c[2]);
  const double b1 = size_to_box(st, r1, 0), b2 = size_to_box(st, r2, 0), hb = size_to_box(st, h, 2);
  if (!(b2 >= st->epsilon && hb >= st->epsilon)) return;
  // Angles 0 to 270 give an open ring, 90 to 450 a closed one. Epsilon lets a span that misses 360
  // by rounding count as closed.
  const bool open = a2 - a1 + st->epsilon < 360.0;
  const double t1 = a1 * st->deg_to_rad_factor;
  // A closed ring ends exactly one turn after a1: 0 to 720 is drawn as 0 to 360, so no part is
  // covered twice.
  const double t2 = open ? a2 * st->deg_to_rad_factor : (a1 + 360.0) * st->deg_to_rad_factor;
  SolidScope scope(st, nullptr, -1.0);
  // The inner pass under automatic visibility depends on the angles: only an open ring shows its
  // inside.
  draw_solid_passes(st, open, [&](int back) { torus_mesh(st, c[0], c[1], c[2], b1, b2, hb, t1, t2, m, n, back); });
}
