// Stand-ins for drawing-layer routines that the text code calls and that are
// not built yet: polygon fill, frames, hatching, point rotation, shading
// patterns, shielded rectangles and the SVG and IPE text writers.  Each is a
// weak symbol that does the least its callers need, so the real definition
// replaces it at link time; this file goes when all of them have landed.
#include "text/draw_services.h"

#define KELVOR_PENDING __attribute__((weak))

KELVOR_PENDING void fill_polygon(GlobalState *, double *, double *, int) {}

KELVOR_PENDING void draw_rectangle_frame(GlobalState *, int, int, int, int, int, double) {}

KELVOR_PENDING int hatch_polygon(GlobalState *, int, const double *, const double *, double, int, int *, int,
                                 double *, int, int *, HatchSegmentCallback) {
  return 0;
}

KELVOR_PENDING void rotate_points(double *x, double *y, int n, double s, double c) {
  for (int i = 0; i < n; ++i) {
    double xi = x[i], yi = y[i];
    x[i] = c * xi - s * yi;
    y[i] = s * xi + c * yi;
  }
}

KELVOR_PENDING void select_shade_pattern(GlobalState *st, int n) { st->shade_pattern = n; }

KELVOR_PENDING void shlrct(int, int, int, int, double) {}

KELVOR_PENDING void svg_text(GlobalState *, int, double, double, double) {}

KELVOR_PENDING void ipe_text(GlobalState *, int, double, double, double) {}
