// Segment output past shielded regions.  Regions are registered by the shield
// routines, which this build does not have yet, so the region count stays 0 and
// a segment that reaches here is drawn whole.
#include "draw/draw.h"

void shield_clip_segment(GlobalState *st, double x1, double y1, double x2, double y2) {
  (void)x1;
  (void)y1;
  move_draw_device(st, x2, y2, 2);
}
