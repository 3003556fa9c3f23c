// 3D services used before the 3D scenes exist: ending a z-buffer or a PLY
// capture only clears its switch (none can be started yet), ending a depth
// sort also releases its list, and the floating horizon passes segments
// through as it does with an empty horizon.
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

void zbuf_control(GlobalState *st, int mode, int *error) {
  *error = 0;
  if (mode == 1) st->zbuffer_active = 0;
}

void dsort_control(GlobalState *st, int mode, int, int *error) {
  *error = 0;
  if (mode != 1) return;
  st->depth_sort_active = 0;
  int free_mode = 1, capacity = 0;
  dsort_list_control(st, &free_mode, &capacity, error);
}

void ply_write(GlobalState *st, const char *, const char *, int *mode, int *error) {
  *error = 0;
  if (*mode == 1) st->ply_output_on = 0;
}

void floating_horizon_pen(GlobalState *st, double x, double y, int mode) {
  if (mode == 0) return;
  move_draw_device(st, x, y, mode == 2 ? 2u : 3u);
}

void colour_to_fractions(GlobalState *st, int colour, double *red, double *green, double *blue) {
  int r, g, b;
  colour_word_components(st, colour, &r, &g, &b);
  *red = r / 255.0;
  *green = g / 255.0;
  *blue = b / 255.0;
}
