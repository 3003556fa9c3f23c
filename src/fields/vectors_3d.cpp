// Fields of arrows in 3D axis systems (field3d, vecf3d, vecmat3d, vectr3):
// the 3D arrow with its line or solid cone head, the buffer of solid
// arrows, the automatic 3D scale and the colour by length.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "fields/fields.h"
#include "kernel/kernel.h"
#include "objects3d/objects3d.h"
#include "raster/raster.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"

namespace {

// The solid head: a tapered shell of 10 x 5 faces from the base B to the
// tip P2, in both passes by the visibility setting.
void solid_head(GlobalState *st, const double *p1, const double *p2, int head_mode) {
  // Both the angle and the length setting must be set for a head. The length setting is tested
  // even for head mode 2, which doesn't use it for the size.
  if (!(st->arrow_head_angle != 0 && st->arrow_head_length > st->epsilon)) return;
  const double L = std::sqrt((p2[0] - p1[0]) * (p2[0] - p1[0]) + (p2[1] - p1[1]) * (p2[1] - p1[1]) +
                             (p2[2] - p1[2]) * (p2[2] - p1[2]));
  // The head length is a share of the arrow length L, or the fixed symbol size in head mode 2,
  // times the size factor. With L = 10, a length setting of 0.2 and a size of 1, hl is 2; an angle
  // of 10 degrees then gives a base radius r of about 0.35.
  const double hl = (head_mode == 2 ? st->symbol_size_3d : L * st->arrow_head_length) * st->arrow_size;
  const double r = hl * std::tan(st->arrow_head_angle * st->deg_to_rad_factor);
  // Written as negated comparisons so that NaN is turned away too. L is the divisor just below, so
  // an arrow of no length must leave here.
  if (!(r >= st->epsilon) || !(L >= st->epsilon)) return;
  double b[3];
  // Walks back from the tip towards P1 by hl: from (0,0,0) to (10,0,0) with hl = 2 the base lies
  // at x = 8. Where hl exceeds L the base falls behind P1.
  for (int c = 0; c < 3; ++c) b[c] = p2[c] + hl * (p1[c] - p2[c]) / L;
  const int colour = st->current_colour, pattern = st->shade_pattern;
  // A fixed vector colour applies to the head alone, as the shaft is already drawn. With -2 the
  // colour set per arrow by the caller stays.
  if (st->vector_colour >= 0) set_colour(st, st->vector_colour);
  bool pattern_changed = false;
  if (st->zbuffer_active == 0 && st->image_mode_open == 0) {
    select_shade_pattern(st, 16);
    pattern_changed = true;
  }
  // The group encloses both passes, so it must be opened before the first and closed after the
  // last.
  const bool group = st->transparency_auto == 1 && st->alpha_value != 255;
  if (group) transparency_group(st, 1);
  const int v = st->surface_visibility;
  // Visibility 1 skips the first pass and 2 skips the second; any other value runs both. The first
  // pass draws with front and back material exchanged, and the second swap puts them back before
  // the next pass or the return.
  if (v != 1) {
    swap_front_back_material(st);
    cylinder_mesh(st, b[0], b[1], b[2], p2[0], p2[1], p2[2], r, hl, 10, 5, 1, 1);
    swap_front_back_material(st);
  }
  if (v != 2) cylinder_mesh(st, b[0], b[1], b[2], p2[0], p2[1], p2[2], r, hl, 10, 5, 0, 1);
  if (group) transparency_group(st, 2);
  if (pattern_changed && st->shade_pattern != pattern) select_shade_pattern(st, pattern);
  if (st->current_colour != colour) set_colour(st, colour);
}

// The shaft as a plain 3D line. The colour is set again only if drawing left another one behind.
void line_3d(GlobalState *st, const double *p1, const double *p2, int colour) {
  move_to_3d(st, p1[0], p1[1], p1[2]);
  draw_to_3d(st, p2[0], p2[1], p2[2]);
  if (st->current_colour != colour) set_colour(st, colour);
}

// Code -2 gives a shaft line with a solid head; every other code is projected and handed to the 2D
// arrow routine. The object matrix must already be applied to both points.
void arrow_3d_body(GlobalState *st, double *p1, double *p2, int code, int head_mode) {
  const int colour = st->current_colour;
  if (code != -2) {
    int shaft_drawn = 0;
    if (st->clip_mode_3d != 2) {
      int cx, cy, cz;
      const int out1 = box_outcode_3d(st, p1[0], p1[1], p1[2], &cx, &cy, &cz);
      const int out2 = box_outcode_3d(st, p2[0], p2[1], p2[2], &cx, &cy, &cz);
      // With an end outside the box, the shaft is drawn here as a 3D line instead of by
      // draw_arrow. A tip outside ends the arrow without a head; a tip inside goes on with
      // shaft_drawn set, so that the shaft isn't drawn twice.
      if (out1 != 0 || out2 != 0) {
        if (head_mode != 2) line_3d(st, p1, p2, colour);
        if (out2 != 0) return;
        shaft_drawn = 1;
      }
    }
    double X1, Y1, X2, Y2;
    project_box_point(st, p1[0], p1[1], p1[2], &X1, &Y1);
    project_box_point(st, p2[0], p2[1], p2[2], &X2, &Y2);
    draw_arrow(st, X1, Y1, X2, Y2, code, head_mode, shaft_drawn);
    return;
  }
  // At a length setting of 1 the head takes up the whole arrow at size factor 1, so the shaft is
  // left out. Head mode 2 has no shaft either.
  if (1 - st->arrow_head_length > st->epsilon && head_mode != 2) line_3d(st, p1, p2, colour);
  solid_head(st, p1, p2, head_mode);
}

GlobalState *enter_vectors_3d(const char *name, int ivec) {
  // Level 3 only. The arrow code is tested before the axis system, so a call wrong in both reports
  // just the code. A null return means the caller must leave without drawing.
  GlobalState *st = enter_routine(3, 3, name);
  if (!st) return nullptr;
  if (ivec < -2 || ivec > 9999) {
    warn(st, 2);
    return nullptr;
  }
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return nullptr;
  }
  return st;
}

// The automatic factor: the closest spacing of the points inside the 3D
// user ranges over their longest vector; 1 when either is missing.
// point(i, p, &length) gives point i and its vector's length.
template <typename Point>
double automatic_scale_3d(GlobalState *st, int n, Point point) {
  std::vector<double> xs, ys, zs;
  double vmax = 0;
  bool any = false;
  try {
    for (int i = 0; i < n; ++i) {
      double p[3], len;
      point(i, p, &len);
      // The range test is negated as a whole, so a point with a NaN coordinate is skipped as well.
      // Only points kept here count for the spacing and for the longest vector.
      if (!(p[0] >= st->box_x_user_min && p[0] <= st->box_x_user_max && p[1] >= st->box_y_user_min &&
            p[1] <= st->box_y_user_max && p[2] >= st->box_z_user_min && p[2] <= st->box_z_user_max))
        continue;
      xs.push_back(p[0]);
      ys.push_back(p[1]);
      zs.push_back(p[2]);
      if (!any || len > vmax) vmax = len;
      any = true;
    }
  } catch (const std::bad_alloc &) {
    return 1.0;
  }
  const double d2 =
      closest_squared_distance(xs.data(), ys.data(), zs.data(), static_cast<int>(xs.size()), st->epsilon);
  // d2 is negative when no two points lie further apart than epsilon allows, as with fewer than
  // two points inside. Otherwise the longest arrow just spans the closest spacing: points 2 apart
  // with a longest vector of 4 give 0.5.
  if (!(vmax > st->epsilon) || d2 < 0) return 1.0;
  return std::sqrt(d2) / vmax;
}

// Draws n arrows in the frame the three field routines share;
// arrow(k, p1, p2, &length) gives arrow k in user coordinates and the
// length that colours it (drawing false: for the colour scale only); false
// skips it.  The solid-arrow buffer is begun here, after the scale.
template <typename Arrow>
void draw_arrow_field_3d(GlobalState *st, int n, int ivec, Arrow arrow) {
  int opened = 0;
  // Leaving here needs no clean-up, since the colour and the z scaling are still untouched.
  if (ivec == -2 && solid_arrows_begin(st, &opened) != 0) return;
  const bool by_length = st->vector_colour == -2;
  const int colour = st->current_colour;
  if (by_length) {
    // A colour scale set by the user wins over the range of the lengths.
    if (st->z_colour_scale_on == 1) {
      set_z_scaling(st, st->z_colour_scale_start, st->z_colour_scale_end);
    } else {
      double lo = HUGE_VAL, hi = -HUGE_VAL;
      for (int k = 0; k < n; ++k) {
        double p1[3], p2[3], len;
        // Passing false keeps this scan from running the checks of field3d, which would otherwise
        // report each arrow twice. Lengths that are not finite would spoil the range.
        if (!arrow(k, p1, p2, &len, false) || !std::isfinite(len)) continue;
        lo = std::min(lo, len);
        hi = std::max(hi, len);
      }
      // Fails when no length was finite; the z scaling then stays as it was.
      if (lo <= hi) set_z_scaling(st, lo, hi);
    }
  }
  for (int k = 0; k < n; ++k) {
    double p1[3], p2[3], len;
    if (!arrow(k, p1, p2, &len, true)) continue;
    // Arrows of values that are no finite number are left out.
    bool finite = true;
    for (int c = 0; c < 3; ++c) finite = finite && std::isfinite(p1[c]) && std::isfinite(p2[c]);
    if (!finite) continue;
    double b1[3], b2[3];
    // arrow_3d works in box coordinates, so user values are converted first.
    user_to_box_3d(st, p1[0], p1[1], p1[2], &b1[0], &b1[1], &b1[2]);
    user_to_box_3d(st, p2[0], p2[1], p2[2], &b2[0], &b2[1], &b2[2]);
    if (by_length) set_colour(st, z_to_colour(st, len));
    arrow_3d(st, b1[0], b1[1], b1[2], b2[0], b2[1], b2[2], ivec, 1);
  }
  // Runs for every arrow code; opened is still 0 unless solid_arrows_begin set it.
  solid_arrows_end(st, opened);
  if (by_length && st->current_colour != colour) set_colour(st, colour);
}

double length_3d(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

// A nonzero return tells the caller to give up the drawing. The value left in opened must be
// passed on to solid_arrows_end.
int solid_arrows_begin(GlobalState *st, int *opened) {
  // The buffer of 3D curves; the arrows choose their fill pattern per head.
  const int pattern = st->shade_pattern;
  const int stop = open_curve_buffer(st, opened);
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
  return stop;
}

void solid_arrows_end(GlobalState *st, int opened) { close_curve_buffer(st, opened); }

void arrow_3d(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2, int code,
              int head_mode) {
  double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  // The primitives below would apply the object matrix again: it is applied
  // here once and switched off for the call, and back on whatever returns.
  const uint8_t matrix_active = st->object_matrix_active;
  if (matrix_active == 1) {
    apply_object_matrix(st, &p1[0], &p1[1], &p1[2]);
    apply_object_matrix(st, &p2[0], &p2[1], &p2[2]);
    st->object_matrix_active = 0;
  }
  arrow_3d_body(st, p1, p2, code, head_mode);
  st->object_matrix_active = matrix_active;
}

// ---- Exported routines -------------------------------------------------------------

void field3d(const double *x1, const double *y1, const double *z1, const double *x2, const double *y2,
             const double *z2, int n, int ivec) {
  GlobalState *st = enter_vectors_3d("field3d", ivec);
  if (!st) return;
  if (n < 1) {
    warn_detail_integer(st, 2, n);
    return;
  }
  if (missing_arrays(st, {x1, y1, z1, x2, y2, z2})) return;
  draw_arrow_field_3d(st, n, ivec, [&](int k, double *a, double *b, double *len, bool drawing) {
    a[0] = x1[k], a[1] = y1[k], a[2] = z1[k];
    b[0] = x2[k], b[1] = y2[k], b[2] = z2[k];
    *len = length_3d(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    // The colour scan needs the length alone and stops here.
    if (!drawing) return true;
    const double xs[2] = {a[0], b[0]}, ys[2] = {a[1], b[1]}, zs[2] = {a[2], b[2]};
    // A coordinate that a logarithmic axis cannot take drops this arrow only, while vecf3d and
    // vecmat3d give up the whole field. The scaling check that follows doesn't drop the arrow.
    if (check_log_positive_3d(st, xs, ys, zs, 2) != 0) return false;
    check_points_in_scaling_3d(st, xs, ys, zs, 2);
    return true;
  });
}

void vecf3d(const double *xv, const double *yv, const double *zv, const double *xp, const double *yp,
            const double *zp, int n, int ivec) {
  GlobalState *st = enter_vectors_3d("vecf3d", ivec);
  if (!st) return;
  if (n < 1) {
    warn_detail_integer(st, 2, n);
    return;
  }
  if (missing_arrays(st, {xv, yv, zv, xp, yp, zp})) return;
  if (check_log_positive_3d(st, xp, yp, zp, n) != 0) return;
  check_points_in_scaling_3d(st, xp, yp, zp, n);
  double f = st->vector_scale;
  // A vector scale of 0 asks for the automatic factor. It stretches the drawn arrows only; colours
  // go by the unscaled length.
  if (!(f > st->epsilon)) f = automatic_scale_3d(st, n, [&](int i, double *p, double *len) {
      p[0] = xp[i], p[1] = yp[i], p[2] = zp[i];
      *len = length_3d(xv[i], yv[i], zv[i]);
    });
  draw_arrow_field_3d(st, n, ivec, [&](int k, double *a, double *b, double *len, bool) {
    a[0] = xp[k], a[1] = yp[k], a[2] = zp[k];
    b[0] = a[0] + f * xv[k], b[1] = a[1] + f * yv[k], b[2] = a[2] + f * zv[k];
    *len = length_3d(xv[k], yv[k], zv[k]);
    return true;
  });
}

void vecmat3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz, const double *xp,
              const double *yp, const double *zp, int ivec) {
  GlobalState *st = enter_vectors_3d("vecmat3d", ivec);
  if (!st) return;
  if (nx < 1 || ny < 1 || nz < 1) {
    warn_detail_integer(st, 2, nx < 1 ? nx : (ny < 1 ? ny : nz));
    return;
  }
  if (missing_arrays(st, {xv, yv, zv, xp, yp, zp})) return;
  // All three run, so that every axis is reported.
  const int bad_x = check_log_positive(st, xp, nx, 1), bad_y = check_log_positive(st, yp, ny, 2),
            bad_z = check_log_positive(st, zp, nz, 3);
  if (bad_x || bad_y || bad_z) return;
  // Counted in 64 bits because the index k is an int: 2000 x 2000 x 1000 nodes are 4e9, too many,
  // and are refused.
  const long long total = static_cast<long long>(nx) * ny * nz;
  if (total > 0x7fffffff) {
    warn(st, 53);
    return;
  }
  const int n = static_cast<int>(total);
  const long long plane = static_cast<long long>(ny) * nz;
  // Splits k into the three grid indices, z running fastest and x slowest. With ny = 3 and nz = 4
  // a plane has 12 nodes, so k = 23 gives i = 1, j = (23 - 12) / 4 = 2 and l = 3.
  auto node = [&](int k, double *p) {
    const long long i = k / plane, j = (k - i * plane) / nz, l = k % nz;
    p[0] = xp[i], p[1] = yp[j], p[2] = zp[l];
  };
  double f = st->vector_scale;
  if (!(f > st->epsilon)) f = automatic_scale_3d(st, n, [&](int k, double *p, double *len) {
      node(k, p);
      *len = length_3d(xv[k], yv[k], zv[k]);
    });
  draw_arrow_field_3d(st, n, ivec, [&](int k, double *a, double *b, double *len, bool) {
    node(k, a);
    b[0] = a[0] + f * xv[k], b[1] = a[1] + f * yv[k], b[2] = a[2] + f * zv[k];
    *len = length_3d(xv[k], yv[k], zv[k]);
    return true;
  });
}

void vectr3(double x1, double y1, double z1, double x2, double y2, double z2, int ivec) {
  GlobalState *st = enter_routine(3, 3, "vectr3");
  if (!st) return;
  if (ivec < -2 || ivec > 9999) {
    warn(st, 2);
    return;
  }
  // The points go on as box coordinates, without the conversion from user values that the field
  // routines make. No colouring by length takes place.
  arrow_3d(st, x1, y1, z1, x2, y2, z2, ivec, 0);
}
