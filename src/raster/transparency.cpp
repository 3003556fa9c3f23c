// Transparency groups: tprval, tprini, tprfin, tprmod and the one switch
// that they, the figure routines and kelfin call.  Everything drawn while a
// group is open goes into the alpha raster with the opacity of tprval; the
// end of the outermost group composites it onto the picture in one pass.
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "screen/screen.h"

namespace {

// Groups need a pixel device in true colour; false after the warning.
bool raster_rgb_output(GlobalState *st) {
  const int d = st->device_code;
  if ((d >= kDevConsole && d < kDevTiff) || d > kDevRasterLast) {
    warn_message(st, 169, "Output format must be a raster format");
    return false;
  }
  if (st->colour_depth < 24) {
    warn_message(st, 170, "Output format must be in RGB mode");
    return false;
  }
  return true;
}

bool outside_image_mode(GlobalState *st) {
  if (st->image_mode_open && !st->zbuffer_active) {
    warn_message(st, 172, "Routine cannot be used between IMGINI and IMGFIN");
    return false;
  }
  return true;
}

void send_option(GlobalState *st, int opcode, int value) { set_screen_option(st, &opcode, &value); }

}  // namespace

void tprval(double x) {
  GlobalState *st = enter_query("tprval");
  if (!st || !raster_rgb_output(st)) return;
  const double v = x * 255 + 0.5;
  if (!(v > -1 && v < 256.0)) {
    warn(st, 2);
    return;
  }
  st->alpha_value = static_cast<int>(v);
  send_option(st, 19, st->alpha_value);
}

void tprini() {
  GlobalState *st = enter_query("tprini");
  if (!st || !raster_rgb_output(st)) return;
  if (st->transparency_depth >= 1) {
    warn_message(st, 171, "Transparency is already in use");
    return;
  }
  if (!outside_image_mode(st)) return;
  transparency_group(st, 1);
}

void tprfin() {
  GlobalState *st = enter_query("tprfin");
  if (!st) return;
  if (st->transparency_depth == 0) {
    warn_message(st, 174, "Transparency is not in use");
    return;
  }
  if (!outside_image_mode(st)) return;
  transparency_group(st, 2);
}

void tprmod(const char *value, const char *option) {
  GlobalState *st = enter_query("tprmod");
  if (!st) return;
  const int o = match_keyword(st, option, "FIGU+BACK", 2);
  if (o == 1) {
    const int i = match_keyword(st, value, "NOAU+AUTO", 2);
    if (i > 0) st->transparency_auto = i - 1;
  } else if (o == 2) {
    const int i = match_keyword(st, value, "OPAQ+NOOP", 2);
    if (i > 0) st->transparency_background = i - 1;
    send_option(st, 21, st->transparency_background);
  }
}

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
  scr_transparency_mode(st, &m, &status);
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
