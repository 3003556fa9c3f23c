// Axis-system clipping.  It first draws the pending polyline; narrowing the
// window needs an axis system, and no axis system can be opened before the axis
// routines exist, so the window is left as it is.
#include "axes/axis_clipping.h"
#include "draw/draw.h"

void set_axis_clipping(GlobalState *st, int mode) {
  (void)mode;
  flush_polyline(st);
}
