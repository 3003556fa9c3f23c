// The surface options (colours of the two sides, mesh, iso lines, range,
// visible side, mesh colours) and the small face routines that every face
// builder uses: the side a face turns to the eye, the unit normal of a
// triangle and a colour word as red, green and blue fractions.
#include <cmath>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

// Crosses two edges of the first three corners and compares the result with the line of sight: 1
// when the normal points away from the eye, else 2, which includes edge-on and degenerate faces. A
// non-zero reverse flips the normal. With the eye at (0, 0, 10) and projection_mode 0, the corners
// (0,0,0), (1,0,0), (0,1,0) give normal (0,0,1) and sight (0,0.5,-10), so the product is -10 and
// the side 2; reversed it is 1.
int face_side(GlobalState *st, const double x[3], const double y[3], const double z[3], int reverse) {
  double a[3], b[3];
  const double p0[3] = {x[0], y[0], z[0]}, p1[3] = {x[1], y[1], z[1]}, p2[3] = {x[2], y[2], z[2]};
  for (int i = 0; i < 3; ++i) {
    a[i] = reverse == 0 ? p1[i] - p0[i] : p1[i] - p2[i];
    b[i] = reverse == 0 ? p2[i] - p1[i] : p0[i] - p1[i];
  }
  const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  double v[3];
  for (int i = 0; i < 3; ++i)
    v[i] = st->projection_mode == 0 ? (p0[i] + p2[i]) / 2.0 - st->view_point[i] : st->focus_box[i] - st->view_point[i];
  return n[0] * v[0] + n[1] * v[1] + n[2] * v[2] > 0 ? 1 : 2;
}

// Uses the same edges and reverse rule as face_side, so both agree on the normal's direction. The
// corners (0,0,0), (2,0,0), (2,2,0) give (0,0,4), scaled to (0,0,1), or (0,0,-1) when reversed.
void triangle_normal(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                     double z2, double *nx, double *ny, double *nz, int reverse) {
  double ax, ay, az, bx, by, bz;
  if (reverse == 0) {
    ax = x1 - x0, ay = y1 - y0, az = z1 - z0;
    bx = x2 - x1, by = y2 - y1, bz = z2 - z1;
  } else {
    ax = x1 - x2, ay = y1 - y2, az = z1 - z2;
    bx = x0 - x1, by = y0 - y1, bz = z0 - z1;
  }
  double n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
  const double L = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A triangle with no area keeps its near-zero normal instead of being divided by zero.
  if (L > 1e-35)
    for (double &c : n) c /= L;
  *nx = n[0];
  *ny = n[1];
  *nz = n[2];
}

// ---- Exported routines -------------------------------------------------------------

void surclr(int ictop, int icbot) {
  GlobalState *st = enter_query("surclr");
  // Both colours are checked before either is stored, so a bad one leaves the old pair whole; if
  // both are bad, ictop is reported.
  if (ictop < -1 || icbot < -1) {
    warn_detail_integer(st, 2, ictop < -1 ? ictop : icbot);
    return;
  }
  st->surface_top_colour = ictop;
  st->surface_bottom_colour = icbot;
  st->surface_colours_set = 1;
}

void surmsh(const char *copt) {
  GlobalState *st = enter_query("surmsh");
  const int k = match_keyword(st, copt, "OFF +ON  +ONLY+LINE+POIN", 5);
  if (k > 0) st->surface_mesh_mode = k - 1;
}

void suropt(const char *copt) {
  GlobalState *st = enter_query("suropt");
  const int k = match_keyword(st, copt, "BOTH+XISO+YISO", 3);
  if (k > 0) st->surface_iso_lines = k - 1;
}

void sursze(double xa, double xe, double ya, double ye) {
  GlobalState *st = enter_query("sursze");
  // Only an empty range is refused; descending limits are stored as given.
  if (xa == xe || ya == ye) {
    warn(st, 10);
    return;
  }
  st->surface_x_min = xa;
  st->surface_x_max = xe;
  st->surface_y_min = ya;
  st->surface_y_max = ye;
  st->surface_range_set = 1;
}

void survis(const char *copt) {
  GlobalState *st = enter_query("survis");
  const int k = match_keyword(st, copt, "AUTO+TOP +BOTT+BOTH", 4);
  // Stores 0 to 3 in list order; run_surface_passes skips the lower pass for 1 and the upper for
  // 2, so AUTO and BOTH each draw two passes.
  if (k > 0) st->surface_visibility = k - 1;
}

void mshclr(int ic) {
  GlobalState *st = enter_query("mshclr");
  if (ic < -1) {
    warn_detail_integer(st, 2, ic);
    return;
  }
  // The setfce choice is 0 for top, 1 for bottom and 2 for both, so 2 passes both tests. A front
  // value of -1 means the current colour at drawing time.
  if (st->material_face != 1) st->mesh_colour_front = ic;
  if (st->material_face != 0) st->mesh_colour_back = ic;
}
