// shdmod, the switchboard of the drawing modes, and setfce, the side of a
// surface that later material and mesh-colour settings change.  Both only
// store, at every level.
#include <cstdint>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// The option lists of the objects, in the order of the object list.
constexpr const char *kObjects = "SURF+CONT+CURV+CELL+COLO+CULL+SYMB+ZSCA";
constexpr struct {
  const char *options;
  int count;
} kOptions[8] = {
    {"FLAT+SMOO", 2},
    {"CELL+POLY", 2},
    {"RECT+SYMB+PIXE+2D  +3D  ", 5},
    {"BOTH+UPPE+LOWE+NONE", 4},
    {"LOWE+MIDD+UPPE", 3},
    {"OFF +ON  +FRON", 3},
    {"2D  +3D  ", 2},
    {"ON  +OFF ", 2},
};

}  // namespace

void shdmod(const char *option, const char *object) {
  GlobalState *st = enter_query("shdmod");
  if (!st) return;
  const int obj = match_keyword(st, object, kObjects, 8);
  if (obj == 0) return;
  const int pos = match_keyword(st, option, kOptions[obj - 1].options, kOptions[obj - 1].count);
  if (pos == 0) return;
  const int v = pos - 1;
  switch (obj) {
    case 1: st->smooth_shading = v; break;
    case 2: st->contour_shading_method = v; break;
    case 3:
      // One list for two fields: RECT, SYMB, PIXE and then 2D, 3D.
      if (v < 3) st->curve_colour_mode = v;
      else st->tube_curves_3d = static_cast<uint8_t>(v - 3);
      break;
    case 4: st->contour_outer_bands = v; break;
    case 5: st->contour_band_colour = v; break;
    case 6: st->cull_mode = static_cast<uint8_t>(v); break;
    case 7: st->solid_symbols_3d = static_cast<uint8_t>(v); break;
    default: st->zscale_colours_off = static_cast<uint8_t>(v); break;
  }
}

void setfce(const char *side) {
  GlobalState *st = enter_query("setfce");
  if (!st) return;
  const int pos = match_keyword(st, side, "TOP +BOTT+BOTH", 3);
  if (pos > 0) st->material_face = static_cast<uint8_t>(pos - 1);
}
