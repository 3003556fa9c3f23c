// Stand-ins for the data checks of the curve routines, which other
// subsystems call before the curves exist.  Their callers run only inside an
// axis system (levels 2 and 3); each is a weak symbol that the real
// definition replaces.
#include "axes/axes.h"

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
