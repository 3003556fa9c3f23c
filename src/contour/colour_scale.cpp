// The colour axis system graf3 and the colour scale that turns z into an
// index of the colour table, with the caller's settings of the scale and
// the queries on it.
#include <cmath>

#include "axes/axes.h"
#include "contour/contour.h"
#include "kernel/kernel.h"

void set_z_scaling(GlobalState *st, double za, double ze) {
  st->axis_scaling[2][0] = za;
  st->axis_scaling[2][1] = ze;
  double lo = za, hi = ze;
  if (st->axis_log[2] == 1) {
    if (st->auto_scale_on[2] == 1) {
      lo = st->auto_scale_min[2];
      hi = st->auto_scale_max[2];
    } else {
      lo = std::pow(10.0, za);
      hi = std::pow(10.0, ze);
    }
  }
  if (za > ze) swap_doubles(&lo, &hi);
  st->z_scaling_range[0] = lo;
  st->z_scaling_range[1] = hi;
  const double n = st->colour_scale_last - st->colour_scale_first + 1;
  st->z_colour_factor = std::fabs(ze - za) < st->epsilon ? 0.0 : n / (ze - za);
}

void set_z_label_range(GlobalState *st, double zor, double zstep) {
  st->axis_scaling[2][2] = zor;
  st->axis_scaling[2][3] = zstep;
}

int z_to_colour(GlobalState *st, double z) {
  const int below = st->colour_below_index, above = st->colour_above_index;
  // NaN compares false everywhere and has no integer: the below colour.
  if (std::isnan(z)) return below;
  const double za = st->axis_scaling[2][0], ze = st->axis_scaling[2][1];
  if (z < st->z_scaling_range[0]) return ze > za ? below : above;
  if (z > st->z_scaling_range[1]) return ze > za ? above : below;
  const int first = st->colour_scale_first, last = st->colour_scale_last;
  const int lo = first < last ? first : last, hi = first < last ? last : first;
  const double v = st->axis_log[2] == 1 ? std::log10(z) : z;
  const double c = first + (v - za) * st->z_colour_factor;
  // colran may have changed the range since the factor was fixed: the index
  // stays inside the range, and a value beyond int never reaches the
  // conversion.
  if (!(c > lo - 2.0)) return lo;
  if (!(c < hi + 2.0)) return hi;
  int k = static_cast<int>(c);
  if (k == first - 1) k = first;
  else if (k == last + 1) k = last;
  return k < lo ? lo : (k > hi ? hi : k);
}

void graf3(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg, double ystep,
           double za, double ze, double zorg, double zstep) {
  GlobalState *st = enter_routine(1, 1, "graf3");
  if (!st) return;
  KeepRoutineName keep(st);
  const int mode = st->colour_resolution_mode;
  if (mode == 1 || mode >= 3)
    point_block_size(st, &st->colour_point_width, &st->colour_point_height, st->colour_point_counts[0],
                     st->colour_point_counts[1], st->axis_length[0], st->axis_length[1]);
  auto_scale_axis(st, &za, &ze, &zorg, &zstep, 3);
  if (check_axis_params(st, za, ze, zorg, zstep, 2, 1 - st->origin_x, 1 - st->origin_y) != 0) return;
  set_z_scaling(st, za, ze);
  set_z_label_range(st, zorg, zstep);
  st->colour_axis_system = 1;
  graf(xa, xe, xorg, xstep, ya, ye, yorg, ystep);
  if (st->level == 1) {
    // No axis system: nothing is left for the centring and the titles to
    // make room for.
    st->colour_axis_system = 0;
    return;
  }
  if (st->colour_bar_enabled == 1 && st->axes_suppressed == 0) place_colour_bar(st);
  st->level = 3;
}

void colran(int first, int last) {
  GlobalState *st = enter_query("colran");
  if (!st) return;
  const int bad_first = check_range(st, first, 0, 255);
  const int bad_last = check_range(st, last, 0, 255);
  if (bad_first || bad_last) return;
  st->colour_scale_first = first;
  st->colour_scale_last = last;
}

void zscale(double zmin, double zmax) {
  GlobalState *st = enter_query("zscale");
  if (!st) return;
  if (zmin == zmax) {
    warn(st, 2);
    return;
  }
  st->z_colour_scale_start = zmin;
  st->z_colour_scale_end = zmax;
  st->z_colour_scale_on = 1;
}

void colray(const double *zray, int *nray, int n) {
  GlobalState *st = enter_routine(3, 3, "colray");
  if (!st || !zray || !nray) return;
  for (int i = 0; i < n; ++i) nray[i] = z_to_colour(st, zray[i]);
}

int nzposn(double z) {
  GlobalState *st = enter_routine(3, 3, "nzposn");
  if (!st) return 0;
  return z_to_colour(st, z);
}

void getran(int *first, int *last) {
  GlobalState *st = enter_routine(1, 3, "getran");
  if (!st) return;
  if (first) *first = st->colour_scale_first;
  if (last) *last = st->colour_scale_last;
}
