// The data checks of the curve routines: points outside the axis scaling,
// missing values, non-positive values on logarithmic axes, and the gap test
// that breaks a curve between two points.
#include <cmath>
#include <cstdio>

#include "axes/axes.h"
#include "kernel/kernel.h"

namespace {

// The unnumbered line of a point outside the scaling: not counted as a
// warning, shown even while warnings are off.
void report_outside(GlobalState *st, double x, double y) {
  st->points_outside_scaling += 1;
  char text[96];
  std::snprintf(text, sizeof text, "(%12.4e /%12.4e) out of axis scaling", x, y);
  warn_message(st, -1, text);
}

}  // namespace

void check_points_in_scaling(GlobalState *st, const double *x, const double *y, int n) {
  if (!x || !y) return;
  if (st->nan_handling == 1) {
    for (int i = 0; i < n; ++i)
      if (std::isnan(x[i]) || std::isnan(y[i])) st->nan_point_count += 1;
  }
  if (st->check_points == 0 || st->message_unit == 0 || st->axis_system_kind == 1) return;
  const double *r = st->scaling_range;
  const bool smith = st->axis_system_kind == 4;
  for (int i = 0; i < n; ++i) {
    const double u = x[i], v = y[i];
    if (is_missing_value(st, u) || is_missing_value(st, v)) continue;
    // Comparisons with NaN are false: such values are never reported.
    const bool outside = smith ? u < 0 : (u < r[0] || u > r[1] || v < r[2] || v > r[3]);
    if (outside) report_outside(st, u, v);
  }
}

int check_point_in_scaling(GlobalState *st, double x, double y) {
  if (is_missing_value(st, x)) {
    st->nan_point_count += 1;
    return 1;
  }
  if (is_missing_value(st, y)) {
    st->nan_point_count += 1;
    return 2;
  }
  const double *r = st->scaling_range;
  int result = 0;
  if (x < r[0] || x > r[1])
    result = 1;
  else if (y < r[2] || y > r[3])
    result = 2;
  if (result != 0 && st->check_points == 1 && st->message_unit != 0) report_outside(st, x, y);
  return result;
}

int check_log_positive(GlobalState *st, const double *values, int n, int axis) {
  if (axis < 1 || axis > 3 || st->axis_log[axis - 1] != 1 || st->log_substitute_on == 1) return 0;
  if (!values) return 0;
  for (int i = 0; i < n; ++i) {
    if (values[i] <= 0) {  // NaN counts as positive
      warn(st, 27);
      return 1;
    }
  }
  return 0;
}

int check_log_positive_xy(GlobalState *st, const double *x, const double *y, int n) {
  // Both run, so that both axes are reported.
  const int bad_x = check_log_positive(st, x, n, 1);
  const int bad_y = check_log_positive(st, y, n, 2);
  return bad_x + bad_y;
}

int gap_exceeded(GlobalState *st, double x1, double x2, double y1, double y2) {
  if (st->gap_check_on[0] == 1 && std::fabs(x1 - x2) > st->gap_size[0]) return 1;
  if (st->gap_check_on[1] == 1 && std::fabs(y1 - y2) > st->gap_size[1]) return 1;
  return 0;
}
