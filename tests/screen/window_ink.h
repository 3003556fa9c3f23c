// The ink of a graphics window's backing bitmap, for the window tests.
#pragma once

#include <cstdint>
#include <vector>

#include "draw/draw.h"
#include "platform/gdi.h"
#include "raster/raster_render.h"
#include "screen/screen.h"

// The ink of the current window's backing bitmap (non-black pixels).
inline InkMask backing_ink(GlobalState *st) {
  flush_polyline(st);
  flush_pending_vectors(st, 1);
  WindowManager *wm = st->output_record->window_manager;
  int w = 0, h = 0;
  gdi_bitmap_size(wm->current_bitmap, &w, &h);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  gdi_read_bitmap(wm->current_bitmap, 0, 0, w, h, px.data());
  InkMask m;
  m.width = w;
  m.height = h;
  m.ink.resize(px.size());
  for (size_t i = 0; i < px.size(); ++i) m.ink[i] = (px[i] & 0xFFFFFF) != 0;
  return m;
}
