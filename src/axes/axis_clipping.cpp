// Clipping to the axis system: mode 0 saves the clipping window and narrows
// it to the axis window (or switches to the circle of the system), mode 1
// puts the saved window back.  Devices that clip themselves are told the new
// window: screens and rasters in pixels through the back-end control entry,
// WMF/EMF, PostScript and PDF through the drawing layer.  clpbor chooses the
// page or the axis system as the border of the clipping, noclip ends it.
#include "axes/axis_clipping.h"

#include <algorithm>

#include "draw/draw.h"
#include "kernel/device_codes.h"
#include "kernel/kernel.h"
#include "screen/screen.h"

void set_axis_clipping(GlobalState *st, int mode) {
  flush_polyline(st);
  if (st->clip_border == 2 || st->plane_active != 0) return;
  int *w = st->clip_window;
  if (st->clip_mode == 1) {
    if (mode == 0) std::copy(w, w + 4, st->saved_clip_window);
    return;
  }
  if (mode == 0) {
    std::copy(w, w + 4, st->saved_clip_window);
    const int proj = st->map_projection;
    if (st->clip_mode == 2 || st->axis_system_kind == 1 ||
        (proj >= 30 && proj <= 39 && st->map_nonrectangular == 1 && st->clip_mode == 0)) {
      st->clip_shape = 1;
    } else {
      st->clip_shape = 0;
      const int *a = st->axis_window;
      w[0] = std::max(w[0], a[0]);
      w[1] = std::max(w[1], a[1]);
      w[2] = std::min(w[2], a[2]);
      w[3] = std::min(w[3], a[3]);
    }
  } else {
    st->clip_shape = 0;
    std::copy(st->saved_clip_window, st->saved_clip_window + 4, w);
  }

  const int d = st->device_code;
  if (is_screen_window(d) || is_raster(d)) {
    // One pixel more on each side with the default grace margin, taken back
    // in pixels, so that the window ends on the pixels of the axis lines.
    const int e = mode == 0 && st->active_grace_margin == -1 ? 1 : 0;
    const double s = st->plot_to_pixel_scale;
    const double x1 = w[0] - e, y1 = w[1] - e, x2 = w[2] + e, y2 = w[3] + e;
    int X[4];
    if (st->page_rotation == 1) {
      const double W = st->page_width;
      X[0] = device_round(y1 * s);
      X[1] = device_round((W - x1) * s);
      X[2] = device_round(y2 * s);
      X[3] = device_round((W - x2) * s);
      // The page's x runs upwards on the turned device: the window's right
      // edge is the rectangle's top.
      std::swap(X[1], X[3]);
    } else {
      X[0] = device_round(x1 * s);
      X[1] = device_round(y1 * s);
      X[2] = device_round(x2 * s);
      X[3] = device_round(y2 * s);
    }
    X[0] += e;
    X[1] += e;
    X[2] -= e;
    X[3] -= e;
    for (int i = 0; i < 4; ++i) {
      const int opcode = 11 + i;
      set_screen_option(st, &opcode, &X[i]);
    }
    const int opcode = 33;
    set_screen_option(st, &opcode, &mode);
  } else if (is_metafile_context(d) || is_postscript_or_pdf(d)) {
    set_device_clip_window(st, w, mode);
  }
}

void clpbor(const char *copt) {
  GlobalState *st = enter_routine(2, 3, "clpbor");
  if (!st) return;
  int k = match_keyword(st, copt, "PAGE+AXIS", 2);
  if (k == 0) return;
  flush_polyline(st);
  if (k == 1) {
    st->clip_shape = 0;
    st->clip_window[0] = 0;
    st->clip_window[1] = 0;
    st->clip_window[2] = st->page_width;
    st->clip_window[3] = st->page_height;
    set_device_clip_window(st, st->clip_window, 1);
    st->clip_border = 0;
  } else {
    set_axis_clipping(st, 0);
    st->clip_border = 2;
  }
}

void noclip() {
  GlobalState *st = enter_query("noclip");
  if (st->clip_border == 2) {
    st->clip_border = 0;
    set_axis_clipping(st, 1);
    st->clip_mode = 1;
    set_axis_clipping(st, 0);
    st->clip_border = 2;
  } else {
    st->clip_mode = 1;
  }
}
