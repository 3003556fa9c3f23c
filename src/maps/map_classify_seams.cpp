// Stand-ins for the polygon classifiers of the map systems, which images on
// maps use, until the maps exist: no projection has a hidden cap or a
// non-rectangular window yet, so every polygon counts as visible.  Weak
// symbols, replaced by the real classifiers.
#include "maps/maps.h"

__attribute__((weak)) int classify_polygon_cap(GlobalState *, const double *, const double *, int) { return 0; }
__attribute__((weak)) int classify_polygon_window(const double *, const double *, int, double, double, double,
                                                  double) {
  return 0;
}
