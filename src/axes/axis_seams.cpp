// Stand-ins for the axis-system services that other subsystems call before
// the axis systems exist.  Their callers run only inside an axis system
// (levels 2 and 3), which cannot be reached yet; each is a weak symbol that
// the real definition replaces.
#include "axes/axes.h"

__attribute__((weak)) void user_to_plot(GlobalState *st, double x, double y, double *px, double *py) {
  (void)st;
  *px = x;
  *py = y;
}

__attribute__((weak)) void user_to_plot_no_map(GlobalState *st, double x, double y, double *px, double *py) {
  (void)st;
  *px = x;
  *py = y;
}

__attribute__((weak)) int user_length_to_plot(GlobalState *st, double r) {
  (void)st;
  (void)r;
  return 0;
}

__attribute__((weak)) void check_points_in_scaling(GlobalState *st, const double *x, const double *y, int n) {
  (void)st;
  (void)x;
  (void)y;
  (void)n;
}

__attribute__((weak)) int check_log_positive_xy(GlobalState *st, const double *x, const double *y, int n) {
  (void)st;
  (void)x;
  (void)y;
  (void)n;
  return 0;
}
