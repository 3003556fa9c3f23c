// 3D services used before the 3D scenes have them: ending a z-buffer or a PLY
// capture only clears its switch (none can be started yet), ending a depth
// sort also releases its list, and a z-buffered 3D line (drawn while image
// mode is open) is drawn without a depth test.
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

void zbuf_control(GlobalState *st, int mode, int *error) {
  *error = 0;
  if (mode == 1) st->zbuffer_active = 0;
}

void dsort_control(GlobalState *st, int mode, int64_t, int *error) {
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

void zbuf_draw_line_3d(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2, int) {
  double px, py;
  project_box_point(st, x1, y1, z1, &px, &py);
  move_to(st, px, py);
  project_box_point(st, x2, y2, z2, &px, &py);
  dash_line_to(st, px, py);
}
