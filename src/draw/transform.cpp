// Transforms applied to points as they enter the polyline buffer.  The plot
// transformation and the plane projection are switched on by routines that are
// not part of this build yet, so both switches stay 0 and points pass unchanged.
#include "draw/draw.h"

void transform_stored_point(GlobalState *st, double *x, double *y) {
  (void)st;
  (void)x;
  (void)y;
}
