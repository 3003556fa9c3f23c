// The one switch of transparency groups that the group routines, the figure
// routines and kelfin call: nested groups only count, the outermost hands
// the begin and the end to the back-end record.
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

void transparency_group(GlobalState *st, int mode) {
  if (mode == 1 && st->transparency_depth > 0) {
    ++st->transparency_depth;
    return;
  }
  if (mode == 2 && st->transparency_depth != 1) {
    if (st->transparency_depth > 1) --st->transparency_depth;
    return;
  }
  if (mode != 1 && mode != 2) return;
  flush_polyline(st);
  const int m = mode + (st->zbuffer_active ? 2 : 0);
  int status = 0;
  screen_entries().transparency_mode(st, &m, &status);
  if (status != 0) {
    warn(st, 53);
    return;
  }
  if (mode == 1) {
    st->transparency_depth = 1;
    st->transparency_saved_device = st->device_code;
    if (is_screen_window(st->device_code) && m == 1) st->device_code = kDevTiff;
  } else {
    st->transparency_depth = 0;
    st->device_code = st->transparency_saved_device;
  }
}
