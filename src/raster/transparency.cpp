// Transparency groups: tprval, tprini, tprfin and tprmod.  Everything drawn
// while a group is open goes into the alpha raster with the opacity of
// tprval; the end of the outermost group composites it onto the picture in
// one pass.
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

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
  set_backend_option(st, 19, st->alpha_value);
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
    set_backend_option(st, 21, st->transparency_background);
  }
}
