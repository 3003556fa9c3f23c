// The 3D axis system of graf3d: the box scaling, the view point and focus in
// box coordinates, the view matrix, the planes of grfini and grffin, and the
// view setters, which take effect at the next graf3d.
#include <cmath>
#include <cstdio>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/draw.h"
#include "draw/transform.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// The angle factor of the view setters: the single-precision pi.
constexpr double kPi = 3.1415927;

// The user range of one axis: the limits on a linear axis, the powers of ten
// (or the setscl data range) on a logarithmic one, smaller value first.
void user_range(const GlobalState *st, int i, double a, double e, double *lo, double *hi) {
  *lo = a;
  *hi = e;
  // On a logarithmic axis the limits are exponents: 0 and 3 give the user range 1 to 1000.
  if (st->axis_log[i] == 1) {
    if (st->auto_scale_on[i] == 1) {
      *lo = st->auto_scale_min[i];
      *hi = st->auto_scale_max[i];
    } else {
      *lo = std::pow(10.0, a);
      *hi = std::pow(10.0, e);
    }
  }
  // An axis may run downwards. Ordering the pair lets check_points_in_scaling_3d test against a
  // minimum and a maximum.
  if (*lo > *hi) swap_doubles(lo, hi);
}

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// Keeps two forms of the scaling: the limits as passed, with their direction, and the ordered
// range in user values that points are checked against.
void set_box_scaling_3d(GlobalState *st, double xa, double xe, double ya, double ye, double za, double ze) {
  st->box_x_start = xa;
  st->box_x_end = xe;
  st->box_y_start = ya;
  st->box_y_end = ye;
  st->box_z_start = za;
  st->box_z_end = ze;
  user_range(st, 0, xa, xe, &st->box_x_user_min, &st->box_x_user_max);
  user_range(st, 1, ya, ye, &st->box_y_user_min, &st->box_y_user_max);
  user_range(st, 2, za, ze, &st->box_z_user_min, &st->box_z_user_max);
}

// Converts a position in place to box coordinates, whose origin is the centre of the box. Mode 2
// reads axis values and mode 3 two angles in degrees with a radius; other modes leave the position
// as it is.
void convert_view_position(const GlobalState *st, int mode, const double lim[6], double *x, double *y, double *z) {
  if (mode == 2) {
    // On the scale of the axis limits: no logarithm on logarithmic axes.
    const double L[3] = {st->box_length_x, st->box_length_y, st->box_length_z};
    double *v[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      // With limits 0 and 10 and a box length of 2, the value 7.5 becomes 7.5 * 2 / 10 - 1 = 0.5.
      const double a = lim[2 * i], e = lim[2 * i + 1];
      *v[i] = (*v[i] - a) * L[i] / (e - a) - L[i] / 2.0;
    }
  } else if (mode == 3) {
    // All three inputs are read before the outputs overwrite them. The first angle turns from the
    // y axis towards the x axis: angles 90 and 0 with radius 5 give (5, 0, 0).
    const double d = st->deg_to_rad_factor;
    const double az = *x * d, el = *y * d, r = *z;
    const double t = r * std::cos(el);
    *z = r * std::sin(el);
    *x = t * std::sin(az);
    *y = t * std::cos(az);
  }
}

// Resolves focus, eye and lights into box coordinates for the limits of this axis system. It has
// to run before build_view_matrix, which reads the focus and eye it stores.
void set_view_3d(GlobalState *st, double xa, double xe, double ya, double ye, double za, double ze) {
  const double lim[6] = {xa, xe, ya, ye, za, ze};
  const double hx = st->box_length_x / 2.0, hy = st->box_length_y / 2.0, hz = st->box_length_z / 2.0;

  // The focus is worked out anew from focus_point on each call, so a focus in axis values follows
  // new limits. Mode 0 is the centre of the box.
  for (int i = 0; i < 3; ++i) st->focus_box[i] = st->focus_mode == 0 ? 0.0 : st->focus_point[i];
  if (st->focus_mode == 2) convert_view_position(st, 2, lim, &st->focus_box[0], &st->focus_box[1], &st->focus_box[2]);

  double *e = st->view_point;
  if (st->view_point_mode == 2 || st->view_point_mode == 3) {
    convert_view_position(st, st->view_point_mode, lim, &e[0], &e[1], &e[2]);
    // The eye was converted in place; marking it absolute keeps the next graf3d from converting it
    // again.
    st->view_point_mode = 1;
  }
  bool use_default = st->view_point_mode == 0;
  // An eye inside the box or on its surface is refused with a warning, and the default is used
  // instead.
  if (!use_default && std::fabs(e[0]) <= hx && std::fabs(e[1]) <= hy && std::fabs(e[2]) <= hz) {
    warn(st, 33);
    use_default = true;
  }
  if (use_default) {
    // Box lengths of 2, 2 and 2 give the eye (4, -5, 4). In mode 0 the default is worked out again
    // on each call, so it follows changed box lengths.
    e[0] = 2.0 * st->box_length_x;
    e[1] = -2.5 * st->box_length_y;
    e[2] = 2.0 * st->box_length_z;
  }

  for (int k = 0; k < 8; ++k) {
    // A position held back for this light replaces the current one together with its mode, and is
    // taken up once.
    if (st->light_later_mode[k] != 0) {
      st->light_x[k] = st->light_later_position[k][0];
      st->light_y[k] = st->light_later_position[k][1];
      st->light_z[k] = st->light_later_position[k][2];
      st->light_position_mode[k] = st->light_later_mode[k];
      st->light_later_mode[k] = 0;
    }
    const int mode = st->light_position_mode[k];
    if (mode != 2 && mode != 3) continue;
    convert_view_position(st, mode, lim, &st->light_x[k], &st->light_y[k], &st->light_z[k]);
    // As with the eye, the light now holds box coordinates and must not be converted a second
    // time.
    st->light_position_mode[k] = 1;
  }
}

// Fills m row by row: sideways, upwards, depth and divisor. The angles are in radians, and a
// negative back distance means no back plane.
void build_view_matrix(const double eye[3], const double focus[3], double up_angle, double half_angle, double front,
                       double back, double ortho_scale, int projection_mode, double m[16]) {
  const double D[3] = {eye[0] - focus[0], eye[1] - focus[1], eye[2] - focus[2]};
  const double r = std::sqrt(D[0] * D[0] + D[1] * D[1]);
  double u[3], v[3], w[3];
  // Below this horizontal distance the divisions by r would fail or lose their direction.
  if (r < 1e-6) {
    // The eye straight above or below the focus: x to the right, y upwards.
    u[0] = 1, u[1] = 0, u[2] = 0;
    v[0] = 0, v[1] = 1, v[2] = 0;
    w[0] = 0, w[1] = 0, w[2] = -1;
  } else {
    // u points to the right, v upwards and w from the eye to the focus. An eye at (0, -5, 0)
    // looking at the origin gives u = (1, 0, 0), v = (0, 0, 1) and w = (0, 1, 0).
    const double R = std::sqrt(r * r + D[2] * D[2]);
    const double ca = D[0] / r, sa = D[1] / r, cb = r / R, sb = D[2] / R;
    u[0] = -sa, u[1] = ca, u[2] = 0;
    v[0] = -ca * sb, v[1] = -sa * sb, v[2] = cb;
    w[0] = -ca * cb, w[1] = -sa * cb, w[2] = -sb;
  }
  const double c = std::cos(up_angle), s = std::sin(up_angle);
  double u2[3], v2[3];
  for (int i = 0; i < 3; ++i) {
    // Turns the right and up directions about the line of sight; w is unaffected.
    u2[i] = c * u[i] - s * v[i];
    v2[i] = s * u[i] + c * v[i];
  }
  const double *rows[3] = {u2, v2, w};
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) m[4 * k + i] = rows[k][i];
    // The fourth column moves the eye to the origin, so row 2 yields the distance in front of the
    // eye.
    m[4 * k + 3] = -dot3(eye, rows[k]);
  }
  double *row2 = m + 8, *row3 = m + 12;
  if (projection_mode == 0) {
    const double t = std::tan(half_angle), h = t * front;
    // The divisor becomes depth times the tangent of the half angle, so a point on the edge of the
    // view divides to 1 or -1. It must be copied before row2 is rescaled below.
    for (int i = 0; i < 4; ++i) row3[i] = row2[i] * (h / front);
    double k, z0;
    if (back < 0) {
      k = h / front;
      z0 = -h;
    } else {
      // After the division, depth runs from 0 at the front plane to 1 at the back plane. With
      // front 1, back 2 and tangent t, k is 2t and z0 is -2t: depth 2 gives 2t over a divisor of
      // 2t. Without a back plane the depth tends to 1 far away.
      k = h / (front * (1.0 - front / back));
      z0 = -h / (1.0 - front / back);
    }
    for (int i = 0; i < 4; ++i) row2[i] *= k;
    row2[3] += z0;
  } else {
    row3[0] = row3[1] = row3[2] = 0.0;
    // A constant divisor, so size does not depend on distance; a larger ortho_scale enlarges the
    // picture.
    row3[3] = 2.0 / ortho_scale;
    // Without a back plane the depth unit is twice the distance of the eye from the box centre:
    // with the focus there, the centre gets depth 0.5.
    const double k = back < 0 ? 1.0 / (2.0 * std::sqrt(dot3(eye, eye))) : 1.0 / back;
    for (int i = 0; i < 4; ++i) row2[i] *= k;
  }
}

void check_points_in_scaling_3d(GlobalState *st, const double *x, const double *y, const double *z, int n) {
  if (!x || !y || !z) return;
  auto missing = [&](int i) {
    return is_missing_value(st, x[i]) || is_missing_value(st, y[i]) || is_missing_value(st, z[i]);
  };
  // Missing values are counted in a loop of their own, since this must happen even when the range
  // check below is switched off.
  if (st->nan_handling == 1) {
    for (int i = 0; i < n; ++i)
      if (missing(i)) st->nan_point_count += 1;
  }
  if (st->check_points == 0 || st->message_unit == 0) return;
  for (int i = 0; i < n; ++i) {
    if (missing(i)) continue;
    // Points exactly on a limit count as inside.
    const bool outside = x[i] < st->box_x_user_min || x[i] > st->box_x_user_max || y[i] < st->box_y_user_min ||
                         y[i] > st->box_y_user_max || z[i] < st->box_z_user_min || z[i] > st->box_z_user_max;
    if (!outside) continue;
    st->points_outside_scaling += 1;
    char text[128];
    std::snprintf(text, sizeof text, "(%12.4e /%12.4e /%12.4e) out of axis scaling", x[i], y[i], z[i]);
    warn_message(st, -1, text);
  }
}

// Returns the number of the first axis that fails, 1 to 3, or 0; later axes are then not checked.
int check_log_positive_3d(GlobalState *st, const double *x, const double *y, const double *z, int n) {
  if (check_log_positive(st, x, n, 1)) return 1;
  if (check_log_positive(st, y, n, 2)) return 2;
  if (check_log_positive(st, z, n, 3)) return 3;
  return 0;
}

void open_box_plane(GlobalState *st, const double p1[3], const double p2[3], const double p3[3]) {
  // Pending lines go out before the projection and plane state change under them.
  flush_polyline(st);
  // Back to level 1, the level at which a new axis system may be set up inside the plane.
  st->level = 1;
  st->plane_active = 1;
  // The drawing layer maps the plane's points to the page through the box
  // projection.
  set_box_point_projection(project_box_point);
  for (int i = 0; i < 3; ++i) {
    st->plane_origin[i] = p1[i];
    // The edges run from the first corner to the second and from the second to the third. Corners
    // (-1, -1, -1), (1, -1, -1) and (1, 1, -1) give u = (2, 0, 0) and v = (0, 2, 0).
    st->plane_edge_u[i] = p2[i] - p1[i];
    st->plane_edge_v[i] = p3[i] - p2[i];
  }
}

void close_box_plane(GlobalState *st) {
  flush_polyline(st);
  st->plane_active = 0;
  // Kind and level return to the values graf3d sets, so 3D drawing can go on.
  st->axis_system_kind = 3;
  st->level = 3;
}

// ---- Exported routines -------------------------------------------------------------

void graf3d(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg, double ystep,
            double za, double ze, double zorg, double zstep) {
  GlobalState *st = enter_routine(1, 1, "graf3d");
  if (!st) return;
  KeepRoutineName keep(st);
  auto_scale_axis(st, &xa, &xe, &xorg, &xstep, 1);
  auto_scale_axis(st, &ya, &ye, &yorg, &ystep, 2);
  auto_scale_axis(st, &za, &ze, &zorg, &zstep, 3);
  // Only the scaling is judged: the positions passed lie on the page.
  const int px = 1 - st->origin_x, py = 1 - st->origin_y;
  const int bad_x = check_axis_params(st, xa, xe, xorg, xstep, 2, px, py);
  const int bad_y = check_axis_params(st, ya, ye, yorg, ystep, 2, px, py);
  const int bad_z = check_axis_params(st, za, ze, zorg, zstep, 2, px, py);
  // The three axes are checked before leaving, so each gets its warnings, and none of the box
  // state below is stored if one fails.
  if (bad_x || bad_y || bad_z) return;

  st->box_x_label_origin = xorg;
  st->box_x_step = xstep;
  st->box_y_label_origin = yorg;
  st->box_y_step = ystep;
  st->box_z_label_origin = zorg;
  st->box_z_step = zstep;
  st->level = 3;
  st->axis_system_kind = 3;

  const int nx = st->axis_length[0], ny = st->axis_length[1];
  // The axis position is the lower left corner and page y grows downwards. Position (100, 1100)
  // with lengths 1000 and 800 gives the centre (600, 700) and a scale of 400, half the shorter
  // side.
  st->projection_centre_x = st->axis_position_x + nx / 2.0;
  st->projection_centre_y = st->axis_position_y - ny / 2.0;
  st->projection_scale = (nx < ny ? nx : ny) / 2.0;
  set_box_scaling_3d(st, xa, xe, ya, ye, za, ze);

  if (st->center_state == 1) {
    const int suppressed = st->axes_suppressed;
    st->axes_suppressed = 2;
    center_axis_system(st);
    st->center_state = 2;
    st->axes_suppressed = suppressed;
  }
  set_view_3d(st, xa, xe, ya, ye, za, ze);
  build_view_matrix(st->view_point, st->focus_box, st->view_up_angle, st->view_half_angle, st->clip_front,
                    st->clip_back, st->ortho_scale, st->projection_mode, st->view_matrix);
  set_axis_window(st, nx, ny);
  // With the axes suppressed, scaling, view matrix and window are still in place for later
  // drawing.
  if (st->axes_suppressed != 0) return;

  const double s[12] = {xa, xe, xorg, xstep, ya, ye, yorg, ystep, za, ze, zorg, zstep};
  if (st->label_style_3d != 0) {
    draw_3d_axes_projected(st, s);
    return;
  }
  const int kept_height = st->char_height, kept_name = st->name_height;
  // Text drawn in the box planes is enlarged by half, 36 becoming 54; the caller's heights are put
  // back below.
  height(trunc_to_int(1.5 * kept_height));
  hname(trunc_to_int(1.5 * kept_name));
  draw_3d_axes_in_planes(st, s);
  height(kept_height);
  hname(kept_name);
}

void grfini(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3) {
  GlobalState *st = enter_routine(3, 3, "grfini");
  if (!st) return;
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return;
  }
  const double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2}, p3[3] = {x3, y3, z3};
  open_box_plane(st, p1, p2, p3);
}

void grffin(void) {
  GlobalState *st = enter_routine(1, 3, "grffin");
  if (!st) return;
  if (st->plane_active != 1) {
    warn(st, 34);
    return;
  }
  close_box_plane(st);
}

void axis3d(double x, double y, double z) {
  GlobalState *st = enter_query("axis3d");
  // Written as a negated test so that NaN is refused too.
  if (!(x > 0 && y > 0 && z > 0)) {
    warn(st, 2);
    return;
  }
  st->box_length_x = x;
  st->box_length_y = y;
  st->box_length_z = z;
}

void ax3len(int nx, int ny, int nz) {
  GlobalState *st = enter_routine(1, 1, "ax3len");
  if (!st) return;
  KeepRoutineName keep(st);
  const int most = st->page_width > st->page_height ? st->page_width : st->page_height;
  // Checked before axslen, so a bad third length leaves the first two unchanged.
  if (nz < 2 || nz > most) {
    warn_detail_integer(st, 2, nz);
    return;
  }
  axslen(nx, ny);
  st->axis_length[2] = nz;
}

namespace {

// A point of view3d or vfoc3d with its mode, the position of the keyword.
void store_view_setting(GlobalState *st, const char *keyword, const char *list, int n, double x, double y, double z,
                        double point[3], int *mode) {
  // The keyword's position is the mode itself: USER is 2 and ANGL 3, as convert_view_position
  // expects, leaving 0 for the default. An unknown keyword changes nothing.
  const int k = match_keyword(st, keyword, list, n);
  if (k == 0) return;
  point[0] = x;
  point[1] = y;
  point[2] = z;
  *mode = k;
}

}  // namespace

void view3d(double x, double y, double z, const char *cvw) {
  GlobalState *st = enter_query("view3d");
  store_view_setting(st, cvw, "ABS +USER+ANGL", 3, x, y, z, st->view_point, &st->view_point_mode);
}

void vfoc3d(double x, double y, double z, const char *cfoc) {
  GlobalState *st = enter_query("vfoc3d");
  store_view_setting(st, cfoc, "ABS +USER", 2, x, y, z, st->focus_point, &st->focus_mode);
}

void vup3d(double a) {
  GlobalState *st = enter_query("vup3d");
  st->view_up_angle = a * kPi / 180.0;
}

void vang3d(double a) {
  GlobalState *st = enter_query("vang3d");
  if (!(a > 0 && a < 180)) {
    warn(st, 2);
    return;
  }
  // Dividing by 360 halves the angle as well: 28 degrees are stored as 14 degrees in radians. The
  // limit of 180 keeps the tangent finite.
  st->view_half_angle = a * kPi / 360.0;
}

void vclp3d(double xfront, double xback) {
  GlobalState *st = enter_query("vclp3d");
  // The front distance is stored first, because the back distance is compared with it below.
  if (!(xfront > 0))
    warn(st, 2);
  else
    st->clip_front = xfront;
  if (!(xback > 0)) {
    // The mark for no back plane, which build_view_matrix recognises by its sign.
    st->clip_back = -1.0;
  } else if (st->clip_front < xback) {
    // A back plane on or before the front plane leaves no depth range (the
    // depth scaling would divide by zero): it is refused.
    st->clip_back = xback;
  } else {
    warn(st, 2);
  }
}

void vscl3d(double s) {
  GlobalState *st = enter_routine(1, 3, "vscl3d");
  if (!st) return;
  // The scale is a divisor in the view matrix, so zero is refused.
  if (!(s > 0)) {
    warn(st, 2);
    return;
  }
  st->ortho_scale = s;
}

void proj3d(const char *cproj) {
  GlobalState *st = enter_routine(1, 1, "proj3d");
  if (!st) return;
  const int k = match_keyword(st, cproj, "PERS+ORTH", 2);
  if (k > 0) st->projection_mode = static_cast<uint8_t>(k - 1);
}

void clip3d(const char *cmode) {
  GlobalState *st = enter_query("clip3d");
  const int k = match_keyword(st, cmode, "WORL+EYE +NONE", 3);
  if (k > 0) st->clip_mode_3d = k - 1;
}
