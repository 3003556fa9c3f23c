// The floating horizon used before the hidden-line surfaces have it: it
// passes segments through as it does with an empty horizon.
#include "draw/draw.h"
#include "scene3d/scene3d.h"

void floating_horizon_pen(GlobalState *st, double x, double y, int mode) {
  if (mode == 0) return;
  move_draw_device(st, x, y, mode == 2 ? 2u : 3u);
}
