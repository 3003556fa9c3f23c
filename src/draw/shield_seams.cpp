// Shielded regions before the shield routines exist.  No region can be
// registered, so the region count stays 0: the fallback of shlrct registers
// nothing, and a segment that reaches the shield clipper is drawn whole.  Both
// are weak, so the real routines replace them when they are built.
#include "draw/draw.h"
#include "draw/shield.h"

extern "C" __attribute__((weak)) void shlrct(int, int, int, int, double) {}
extern "C" __attribute__((weak)) void shlrec(int, int, int, int) {}

__attribute__((weak)) void shield_clip_segment(GlobalState *st, double x1, double y1, double x2, double y2) {
  (void)x1;
  (void)y1;
  move_draw_device(st, x2, y2, 2);
}
