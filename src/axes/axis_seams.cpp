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
