// Clipping of 3D segments and polygons against the axis box (region codes
// and Sutherland-Hodgman passes) or the view volume (parametric clipping of
// homogeneous segments), and the 3D pen that clips, projects and hands the
// visible parts to the pen of the drawing layer.
#include <cmath>

#include "axes/axes.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// A value exactly on a face counts as within (2), and clip_line_box_3d relies on this: an end it
// has set to plus or minus half is not cut again on that axis. With half = 5, -6 gives 1, 5 gives
// 2 and 5.1 gives 3.
int region(double v, double half) { return v < -half ? 1 : v > half ? 3 : 2; }

// A homogeneous point behind the eye (or on its plane) has no projection.
constexpr double kMinW = 1e-12;

// Divides by W, so W must be above kMinW. The minus sign turns the vertical axis over: with scale
// 100 and centre (500, 400), X = 2, Y = 1, W = 4 lands on (550, 375).
void project_homogeneous(const GlobalState *st, double X, double Y, double W, double *px, double *py) {
  *px = st->projection_scale * X / W + st->projection_centre_x;
  *py = -st->projection_scale * Y / W + st->projection_centre_y;
}

void move_projected(GlobalState *st, double x, double y, double z) {
  double px, py;
  project_box_point(st, x, y, z, &px, &py);
  move_to(st, px, py);
}

void draw_projected(GlobalState *st, double x, double y, double z) {
  double px, py;
  project_box_point(st, x, y, z, &px, &py);
  dash_line_to(st, px, py);
}

// The four matrix entries from index 12 give W as a linear function of the box coordinates; no
// other row is needed to tell front from behind.
bool in_front_of_eye(GlobalState *st, double x, double y, double z) {
  const double *m = st->view_matrix + 12;
  return m[0] * x + m[1] * y + m[2] * z + m[3] > kMinW;
}

// Cuts a box segment at the plane W = kMinW so that both ends lie in front
// of the eye; false when no part does.
bool clip_segment_at_eye(GlobalState *st, double x[2], double y[2], double z[2]) {
  const double *m = st->view_matrix + 12;
  const double w0 = m[0] * x[0] + m[1] * y[0] + m[2] * z[0] + m[3];
  const double w1 = m[0] * x[1] + m[1] * y[1] + m[2] * z[1] + m[3];
  if (w0 <= kMinW && w1 <= kMinW) return false;
  if (w0 > kMinW && w1 > kMinW) return true;
  // W changes linearly along the segment and the two ends lie on different sides here, so the
  // divisor is not zero. With w0 = -1 and w1 = 3 the cut is at about t = 0.25 and end 0 is
  // replaced.
  const double t = (kMinW - w0) / (w1 - w0);
  const int k = w0 <= kMinW ? 0 : 1;
  // Just inside the plane, so that the cut end keeps a positive W.
  const double tt = k == 0 ? t + 1e-9 * (1 - t) : t - 1e-9 * t;
  const double nx = x[0] + tt * (x[1] - x[0]), ny = y[0] + tt * (y[1] - y[0]), nz = z[0] + tt * (z[1] - z[0]);
  x[k] = nx;
  y[k] = ny;
  z[k] = nz;
  return true;
}

}  // namespace

// Returns the number of axes on which the point lies outside, so 0 means inside the box, which is
// centred on the origin. In a box with sides of 10, the point (6, 0, -7) gives the codes 3, 2, 1
// and the result 2.
int box_outcode_3d(const GlobalState *st, double x, double y, double z, int *cx, int *cy, int *cz) {
  *cx = region(x, st->box_length_x / 2.0);
  *cy = region(y, st->box_length_y / 2.0);
  *cz = region(z, st->box_length_z / 2.0);
  return (*cx != 2) + (*cy != 2) + (*cz != 2);
}

// Inside means -W <= X <= W, -W <= Y <= W and 0 <= Z <= W, limits included. clip_line_view_volume
// tests the same six expressions, so both must change together.
int outside_view_volume(double X, double Y, double Z, double W) {
  return W + X < 0 || W - X < 0 || W + Y < 0 || W - Y < 0 || Z < 0 || W - Z < 0 ? 1 : 0;
}

// Odd planes are lower limits and even planes upper ones, in pairs for x, y and z. A point on the
// plane is kept, and an unknown plane number keeps every point.
int inside_box_plane(double x, double y, double z, double c, int plane) {
  switch (plane) {
    case 1:
      return x >= c;
    case 2:
      return x <= c;
    case 3:
      return y >= c;
    case 4:
      return y <= c;
    case 5:
      return z >= c;
    case 6:
      return z <= c;
    default:
      return 1;
  }
}

namespace {

// The intersection of a segment with the plane where coordinate a equals c;
// b and d are the two other coordinates.
int clip_segment_plane(double a1, double b1, double d1, double a2, double b2, double d2, double c, double *b,
                       double *d) {
  // t is not limited to 0..1, so the result may lie on the extension of the segment; callers pass
  // ends on different sides when they need a point between them. For a1 = -8, a2 = 2 and c = -5, t
  // is 0.3.
  if (std::fabs(a1 - a2) >= 1e-35) {
    const double t = (c - a1) / (a2 - a1);
    *b = b1 + t * (b2 - b1);
    *d = d1 + t * (d2 - d1);
    return 0;
  }
  // The segment runs within the plane, so any of its points would do and the first end is taken.
  if (std::fabs(c - a1) < 1e-35) {
    *b = b1;
    *d = d1;
    return 0;
  }
  // Parallel to the plane and away from it: there is no intersection, and b and d keep the
  // caller's values.
  return 1;
}

}  // namespace

int clip_segment_plane_x(double x1, double y1, double z1, double x2, double y2, double z2, double c, double *y,
                         double *z) {
  return clip_segment_plane(x1, y1, z1, x2, y2, z2, c, y, z);
}

int clip_segment_plane_y(double x1, double y1, double z1, double x2, double y2, double z2, double c, double *x,
                         double *z) {
  return clip_segment_plane(y1, x1, z1, y2, x2, z2, c, x, z);
}

int clip_segment_plane_z(double x1, double y1, double z1, double x2, double y2, double z2, double c, double *x,
                         double *y) {
  return clip_segment_plane(z1, x1, y1, z2, x2, y2, c, x, y);
}

// Shortens the segment in place and returns 1 when a part is inside. With half lengths of 5, (-10,
// 0, 0) to (10, 10, 0) first becomes (-5, 2.5, 0) to (10, 10, 0); the far end then moves to (5,
// 7.5, 0) and on to (0, 5, 0), which the next pass accepts.
int clip_line_box_3d(const GlobalState *st, double x[2], double y[2], double z[2]) {
  const double hx = st->box_length_x / 2.0, hy = st->box_length_y / 2.0, hz = st->box_length_z / 2.0;
  // Each pass moves one end onto a box plane, so six passes end it; more
  // would mean a point that no plane can take (NaN coordinates).
  for (int pass = 0; pass < 8; ++pass) {
    int c1[3], c2[3];
    const int n1 = box_outcode_3d(st, x[0], y[0], z[0], &c1[0], &c1[1], &c1[2]);
    const int n2 = box_outcode_3d(st, x[1], y[1], z[1], &c2[0], &c2[1], &c2[2]);
    if (n1 == 0 && n2 == 0) return 1;
    // Both ends beyond the same face means that no point between them can reach the box.
    for (int i = 0; i < 3; ++i)
      if (c1[i] == c2[i] && c1[i] != 2) return 0;
    // The first end is brought inside before the second is touched.
    const int k = n1 != 0 ? 0 : 1;
    const int *c = k == 0 ? c1 : c2;
    double nx = x[k], ny = y[k], nz = z[k];
    int bad;
    // One axis is treated per pass. The coordinate on the plane is assigned, not computed, so
    // rounding cannot leave it just outside and the next pass sees code 2 for it.
    if (c[0] != 2) {
      nx = c[0] == 1 ? -hx : hx;
      bad = clip_segment_plane_x(x[0], y[0], z[0], x[1], y[1], z[1], nx, &ny, &nz);
    } else if (c[1] != 2) {
      ny = c[1] == 1 ? -hy : hy;
      bad = clip_segment_plane_y(x[0], y[0], z[0], x[1], y[1], z[1], ny, &nx, &nz);
    } else {
      nz = c[2] == 1 ? -hz : hz;
      bad = clip_segment_plane_z(x[0], y[0], z[0], x[1], y[1], z[1], nz, &nx, &ny);
    }
    if (bad) return 0;
    x[k] = nx;
    y[k] = ny;
    z[k] = nz;
  }
  return 0;
}

// Each of the six limits is a linear function along the segment that is negative outside, so the
// visible part is one parameter interval from t_in to t_out. Working before the division by W
// keeps this valid for segments that pass behind the eye. The arrays are changed only when the
// result is 1.
int clip_line_view_volume(double x[2], double y[2], double z[2], double w[2]) {
  double b0[6], b1[6];
  int code0 = 0, code1 = 0;
  const double *P[2][4] = {{&x[0], &y[0], &z[0], &w[0]}, {&x[1], &y[1], &z[1], &w[1]}};
  double *bs[2] = {b0, b1};
  int *codes[2] = {&code0, &code1};
  for (int e = 0; e < 2; ++e) {
    const double X = *P[e][0], Y = *P[e][1], Z = *P[e][2], W = *P[e][3];
    double *b = bs[e];
    b[0] = W + X;
    b[1] = W - X;
    b[2] = W + Y;
    b[3] = W - Y;
    b[4] = Z;
    b[5] = W - Z;
    for (int i = 0; i < 6; ++i)
      if (b[i] < 0) *codes[e] |= 1 << i;
  }
  // Both ends fail the same limit, so nothing is visible. Past this test no limit is negative at
  // both ends, which keeps the divisor below from being zero.
  if (code0 & code1) return 0;
  double t_in = 0.0, t_out = 1.0;
  for (int i = 0; i < 6; ++i) {
    if (!(b0[i] < 0 || b1[i] < 0)) continue;
    // The parameter where the limit crosses zero: b0 = -1 and b1 = 3 give 0.25. A negative start
    // means the segment enters there and may raise t_in; otherwise it leaves there and may lower
    // t_out.
    const double t = b0[i] / (b0[i] - b1[i]);
    if (b0[i] < 0)
      t_in = t > t_in ? t : t_in;
    else
      t_out = t < t_out ? t : t_out;
  }
  // A segment that only touches the volume at one point has t_in equal to t_out and counts as
  // invisible.
  if (!(t_out > t_in)) return 0;
  double *v[4] = {x, y, z, w};
  // Copies of both ends are needed because the second end is overwritten before the first is
  // computed from it.
  const double p0[4] = {x[0], y[0], z[0], w[0]}, p1[4] = {x[1], y[1], z[1], w[1]};
  for (int j = 0; j < 4; ++j) {
    // An end that needs no cut is left untouched, so it stays bit for bit the point that the pen
    // already stands on.
    if (t_out != 1.0) v[j][1] = p0[j] + t_out * (p1[j] - p0[j]);
    if (t_in != 0.0) v[j][0] = p0[j] + t_in * (p1[j] - p0[j]);
  }
  return 1;
}

// One pass against one plane; returns the new vertex count, or 0 when nothing is left or the
// output would exceed capacity. Output and input must be different arrays, since later steps still
// read earlier vertices. A triangle with one vertex outside comes back with four: two cuts and the
// two kept vertices.
int clip_polygon_plane_3d(GlobalState *st, const double *xi, const double *yi, const double *zi, const double *ri,
                          const double *gi, const double *bi, int n, double *xo, double *yo, double *zo, double *ro,
                          double *go, double *bo, int capacity, double c, int plane) {
  if (n <= 0) return 0;
  // Without a z-buffer or image mode the colour arrays are neither read nor written.
  const bool colours = st->zbuffer_active != 0 || st->image_mode_open != 0;
  int m = 0;
  auto append = [&](double x, double y, double z, double r, double g, double b) {
    if (m >= capacity) return false;
    xo[m] = x;
    yo[m] = y;
    zo[m] = z;
    if (colours) {
      ro[m] = r;
      go[m] = g;
      bo[m] = b;
    }
    ++m;
    return true;
  };
  for (int i = 0; i < n; ++i) {
    // The first vertex is paired with the last, so the closing edge is clipped without repeating a
    // vertex.
    const int p = i == 0 ? n - 1 : i - 1;
    const bool cur_in = inside_box_plane(xi[i], yi[i], zi[i], c, plane) != 0;
    const bool prev_in = inside_box_plane(xi[p], yi[p], zi[p], c, plane) != 0;
    if (cur_in != prev_in) {
      // The cut from the current vertex towards the previous one.
      double X = xi[i], Y = yi[i], Z = zi[i];
      if (plane <= 2) {
        X = c;
        clip_segment_plane_x(xi[i], yi[i], zi[i], xi[p], yi[p], zi[p], c, &Y, &Z);
      } else if (plane <= 4) {
        Y = c;
        clip_segment_plane_y(xi[i], yi[i], zi[i], xi[p], yi[p], zi[p], c, &X, &Z);
      } else {
        Z = c;
        clip_segment_plane_z(xi[i], yi[i], zi[i], xi[p], yi[p], zi[p], c, &X, &Y);
      }
      double r = 0, g = 0, b = 0;
      if (colours) {
        // The colour at the cut is weighted by its distance from the current vertex relative to
        // the edge length. A quarter of the way from 0.2 to 0.6 gives 0.3.
        const double dx = xi[p] - xi[i], dy = yi[p] - yi[i], dz = zi[p] - zi[i];
        const double ex = X - xi[i], ey = Y - yi[i], ez = Z - zi[i];
        const double full = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float t = full > 0 ? static_cast<float>(std::sqrt(ex * ex + ey * ey + ez * ez) / full) : 0.0f;
        r = ri[i] + t * (ri[p] - ri[i]);
        g = gi[i] + t * (gi[p] - gi[i]);
        b = bi[i] + t * (bi[p] - bi[i]);
      }
      // The cut lies between the previous and the current vertex, so it must be stored before the
      // current one to keep the order round the polygon.
      if (!append(X, Y, Z, r, g, b)) return 0;
    }
    if (cur_in && !append(xi[i], yi[i], zi[i], colours ? ri[i] : 0, colours ? gi[i] : 0, colours ? bi[i] : 0))
      return 0;
  }
  return m;
}

// Clips in place against all six faces. The caller's arrays need room for kClipPolygonCapacity
// vertices whatever n is, because the passes may add vertices and write back up to that limit.
int clip_polygon_box_3d(GlobalState *st, double *x, double *y, double *z, double *r, double *g, double *b, int n) {
  constexpr int kCap = kClipPolygonCapacity;
  double wx[kCap], wy[kCap], wz[kCap], wr[kCap], wg[kCap], wb[kCap];
  const double h[3] = {st->box_length_x / 2.0, st->box_length_y / 2.0, st->box_length_z / 2.0};
  // Each axis takes two passes, out to the work arrays and back, so the result ends in the
  // caller's arrays. Axis 1 uses planes 3 and 4.
  for (int axis = 0; axis < 3 && n > 0; ++axis) {
    n = clip_polygon_plane_3d(st, x, y, z, r, g, b, n, wx, wy, wz, wr, wg, wb, kCap, -h[axis], 2 * axis + 1);
    if (n > 0) n = clip_polygon_plane_3d(st, wx, wy, wz, wr, wg, wb, n, x, y, z, r, g, b, kCap, h[axis], 2 * axis + 2);
  }
  return n > 0 ? n : 0;
}

// ---- The 3D pen ----------------------------------------------------------------------

// A point that is not finite has no place: the pen lifts there (marked by
// kNoPlace as the last point's outcome), and the next point starts anew with
// a move, so that an infinity breaks a line as a NaN does instead of drawing
// to the box.
constexpr int kNoPlace = -1;

// What last_point_3d holds depends on the mode: homogeneous coordinates when clip_mode_3d is 1,
// otherwise box coordinates after the object matrix. The mode must therefore stay the same between
// a move and the draws that follow it.
void move_to_3d(GlobalState *st, double x, double y, double z) {
  if (!finite_values(x, y, z)) {
    st->last_point_outside = kNoPlace;
    return;
  }
  apply_object_matrix(st, &x, &y, &z);
  // No pen of the drawing layer moves here, so the point is marked as outside; a later clipped
  // draw then starts with its own move.
  if (st->zbuffer_active != 0 || st->image_mode_open != 0) {
    st->last_point_3d[0] = x;
    st->last_point_3d[1] = y;
    st->last_point_3d[2] = z;
    st->last_point_outside = 1;
    return;
  }
  double X, Y, Z, W;
  apply_view_matrix(st, x, y, z, &X, &Y, &Z, &W);
  if (st->clip_mode_3d == 1) {
    st->last_point_outside = outside_view_volume(X, Y, Z, W);
    st->last_point_3d[0] = X;
    st->last_point_3d[1] = Y;
    st->last_point_3d[2] = Z;
    st->last_point_3d[3] = W;
    // When the point is outside, the pen stays where it is, and draw_to_3d moves it to the place
    // where the next segment enters.
    if (st->last_point_outside == 0 && W > kMinW) {
      double px, py;
      project_homogeneous(st, X, Y, W, &px, &py);
      move_to(st, px, py);
    }
    return;
  }
  st->last_point_3d[0] = x;
  st->last_point_3d[1] = y;
  st->last_point_3d[2] = z;
  if (st->clip_mode_3d == 0) {
    int cx, cy, cz;
    st->last_point_outside = box_outcode_3d(st, x, y, z, &cx, &cy, &cz);
  } else {
    // Without clipping a point behind the eye counts as outside, so that
    // the next segment is cut at the eye's plane.
    st->last_point_outside = W > kMinW ? 0 : 1;
  }
  if (st->last_point_outside == 0 && W > kMinW) {
    double px, py;
    project_homogeneous(st, X, Y, W, &px, &py);
    move_to(st, px, py);
  }
}

void draw_to_3d(GlobalState *st, double x, double y, double z) {
  // This test comes before the object matrix is applied because move_to_3d applies it itself; the
  // other way round it would act twice.
  if (st->last_point_outside == kNoPlace || !finite_values(x, y, z)) {
    move_to_3d(st, x, y, z);
    return;
  }
  apply_object_matrix(st, &x, &y, &z);
  double *last = st->last_point_3d;
  if (st->zbuffer_active != 0 || st->image_mode_open != 0) {
    zbuf_draw_line_3d(st, last[0], last[1], last[2], x, y, z, st->current_colour);
    last[0] = x;
    last[1] = y;
    last[2] = z;
    return;
  }
  if (st->clip_mode_3d == 1) {
    double X, Y, Z, W;
    apply_view_matrix(st, x, y, z, &X, &Y, &Z, &W);
    const int code = outside_view_volume(X, Y, Z, W);
    // The view volume is convex, so two ends inside need no clipping.
    if (code == 0 && st->last_point_outside == 0) {
      double px, py;
      project_homogeneous(st, X, Y, W, &px, &py);
      dash_line_to(st, px, py);
    } else {
      // Clipping works on copies, since the unclipped end is still needed as the start of the next
      // segment.
      double sx[2] = {last[0], X}, sy[2] = {last[1], Y}, sz[2] = {last[2], Z}, sw[2] = {last[3], W};
      // The view volume (W >= |X|, Z >= 0) holds no point with W <= 0 but
      // the eye itself, which cannot be projected.
      if (clip_line_view_volume(sx, sy, sz, sw) && sw[0] > kMinW && sw[1] > kMinW) {
        double px, py;
        // If the last point was inside, the pen is already there; a move is needed only where the
        // line enters the volume.
        if (st->last_point_outside != 0) {
          project_homogeneous(st, sx[0], sy[0], sw[0], &px, &py);
          move_to(st, px, py);
        }
        project_homogeneous(st, sx[1], sy[1], sw[1], &px, &py);
        dash_line_to(st, px, py);
      }
    }
    last[0] = X;
    last[1] = Y;
    last[2] = Z;
    last[3] = W;
    st->last_point_outside = code;
    return;
  }
  int code = 0;
  if (st->clip_mode_3d == 0) {
    int cx, cy, cz;
    code = box_outcode_3d(st, x, y, z, &cx, &cy, &cz);
  } else if (!in_front_of_eye(st, x, y, z)) {
    code = 1;
  }
  // With both ends inside the box, or both in front of the eye when there is no clipping, the
  // segment is drawn whole.
  if (code == 0 && st->last_point_outside == 0) {
    draw_projected(st, x, y, z);
  } else {
    double sx[2] = {last[0], x}, sy[2] = {last[1], y}, sz[2] = {last[2], z};
    const bool visible =
        st->clip_mode_3d == 0 ? clip_line_box_3d(st, sx, sy, sz) != 0 : clip_segment_at_eye(st, sx, sy, sz);
    if (visible) {
      if (st->last_point_outside != 0) move_projected(st, sx[0], sy[0], sz[0]);
      draw_projected(st, sx[1], sy[1], sz[1]);
    }
  }
  // The true end is stored, not the cut one, so the next segment keeps its direction even if this
  // one was hidden.
  last[0] = x;
  last[1] = y;
  last[2] = z;
  st->last_point_outside = code;
}

// Compares user coordinates, and one axis over its limit is enough. With a limit of 2, a step from
// 1 to 4 breaks the line, while a step of exactly 2 does not.
int exceeds_gap_3d(GlobalState *st, double xa, double xb, double ya, double yb, double za, double zb) {
  const double d[3] = {xa - xb, ya - yb, za - zb};
  for (int i = 0; i < 3; ++i)
    if (st->gap_check_on[i] == 1 && std::fabs(d[i]) > st->gap_size[i]) return 1;
  return 0;
}

// A gap turns the draw into a move, so the curve goes on from the point after it. A single point
// only moves the pen.
void draw_polyline_3d(GlobalState *st, const double *x, const double *y, const double *z, int n) {
  if (n < 1) return;
  const int colour = st->current_colour;
  double bx, by, bz;
  user_to_box_3d(st, x[0], y[0], z[0], &bx, &by, &bz);
  move_to_3d(st, bx, by, bz);
  for (int i = 1; i < n; ++i) {
    user_to_box_3d(st, x[i], y[i], z[i], &bx, &by, &bz);
    if (exceeds_gap_3d(st, x[i], x[i - 1], y[i], y[i - 1], z[i], z[i - 1]))
      move_to_3d(st, bx, by, bz);
    else
      draw_to_3d(st, bx, by, bz);
  }
  // Puts the entry colour back if the calls above changed it.
  if (st->current_colour != colour) set_colour(st, colour);
}
