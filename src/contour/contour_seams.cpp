// Stand-in for the scaling check of the colour plots before they exist.  It
// is called only inside an axis system, which cannot be reached yet; the
// weak symbol gives way to the real definition.
#include "contour/contour.h"

__attribute__((weak)) int check_point_in_scaling(GlobalState *st, double x, double y) {
  (void)st;
  (void)x;
  (void)y;
  return 0;
}
