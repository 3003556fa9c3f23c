// Helpers of the raster tests: plots on the virtual raster at one pixel per
// plot unit, the raster's pixels through the internal pixel reader, and the
// same drawing in PDF rendered by pdftoppm, compared by ink mask.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "draw/draw.h"
#include "draw/output_record.h"
#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "support/test_support.h"

// A page of w x h pixels: plot units 0..w-1 map one to one onto pixels.
inline GlobalState *open_virtual_raster(int w, int h, bool true_colour = true, const char *format = "VIRT") {
  metafl(format);
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = w;
  st->requested_window_height = h;
  st->raster_colour_format = true_colour ? 1 : 0;
  page(w, h);
  sclmod("FULL");
  capture_stdout([] { kelini(); });
  return st->level == 1 ? st : nullptr;
}

inline void close_plot() {
  capture_stdout([] { kelfin(); });
}

// Tests of the raster: a plot left open by a test is closed before the
// state is freed.
class RasterTest : public KelvorTest {
 protected:
  void TearDown() override {
    if (getlev() != 0) close_plot();
    KelvorTest::TearDown();
  }
};

// A raster drawing in index 1 (or true colour), inspected byte by byte: the
// fixture of the rasteriser tests.
class RasterDrawTest : public RasterTest {
 protected:
  using Pixels = std::set<std::pair<int, int>>;
  OutputRecord *open(int w, int h, bool true_colour = false) {
    st = open_virtual_raster(w, h, true_colour);
    if (!st) return nullptr;
    r = st->output_record;
    ras_set_colour(st, 1);
    return r;
  }
  void clear() { std::memset(r->current_raster, 0, static_cast<size_t>(r->row_bytes) * r->area_height); }
  const uint8_t *at(int x, int y) const {
    return r->current_raster + static_cast<size_t>(y) * r->row_bytes +
           static_cast<size_t>(x) * (r->four_bytes_per_pixel ? 4 : 1);
  }
  bool drawn(int x, int y) const { return at(x, y)[0] != 0; }
  Pixels drawn_pixels() const {
    Pixels p;
    for (int y = 0; y < r->area_height; ++y)
      for (int x = 0; x < r->area_width; ++x)
        if (drawn(x, y)) p.insert({x, y});
    return p;
  }
  void clip(int x0, int y0, int x1, int y1, bool on = true) {
    r->clip_x1 = x0;
    r->clip_y1 = y0;
    r->clip_x2 = x1;
    r->clip_y2 = y1;
    r->clipping_on = on;
  }
  GlobalState *st = nullptr;
  OutputRecord *r = nullptr;
};

// The raster's pixels as red, green, blue triples (mode 1) or indices (mode 0).
inline std::vector<unsigned char> raster_pixels(GlobalState *st, int mode = 1) {
  flush_polyline(st);
  OutputRecord *r = st->output_record;
  int x = 0, y = 0, w = r->area_width, h = r->area_height;
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * (mode == 0 ? 1 : 3));
  ras_read_pixels(st, px.data(), &x, &y, &w, &h, &mode);
  return px;
}

struct InkMask {
  int width = 0, height = 0;
  std::vector<unsigned char> ink;
  bool at(int x, int y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
  int count() const {
    int n = 0;
    for (unsigned char v : ink) n += v != 0;
    return n;
  }
};

// Ink of the raster: every pixel that is not the black background.
inline InkMask raster_ink(GlobalState *st) {
  std::vector<unsigned char> px = raster_pixels(st);
  InkMask m;
  m.width = st->output_record->area_width;
  m.height = st->output_record->area_height;
  m.ink.resize(static_cast<size_t>(m.width) * m.height);
  for (size_t i = 0; i < m.ink.size(); ++i) m.ink[i] = (px[3 * i] | px[3 * i + 1] | px[3 * i + 2]) != 0;
  return m;
}

// The same page as a PDF on a white page (one plot unit = 0.1 mm; a portrait
// page, which the PDF writer does not turn), rendered at twice the raster's
// resolution and brought onto the raster's pixel grid: raster pixel i covers
// the plot interval [i - 0.5, i + 0.5), or, with the half-pixel shift of
// (sx, sy) = (-1, -1), [i - 1, i).  A pixel is ink when more than half of it is.
inline InkMask pdf_ink(const GreyImage &g, int w, int h, int sx, int sy, bool ties = false) {
  const double s = 72.0 / 254;  // points per plot unit
  const int page_points_h = static_cast<int>((h - 1) * s + 1.0);
  InkMask m;
  if (!g.ok()) return m;
  m.width = w;
  m.height = h;
  m.ink.assign(static_cast<size_t>(w) * h, 0);
  // Image row of plot y at twice the resolution: 2 y + oy.
  const double oy = (page_points_h - (h - 1) * s) * 2 * 254 / 72.0;
  const int dy = static_cast<int>(std::floor(oy - 1 + 0.5)) + sy;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sum = 0, n = 0;
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const int gx = 2 * x - 1 + sx + i, gy = 2 * y + dy + j;
          if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.height) continue;
          sum += g.at(gx, gy);
          ++n;
        }
      }
      m.ink[static_cast<size_t>(y) * w + x] = n > 0 && (ties ? 2 * sum <= 255 * n : 2 * sum < 255 * n);
    }
  }
  return m;
}

inline double ink_iou(const InkMask &a, const InkMask &b) {
  if (a.width != b.width || a.height != b.height) return 0;
  int both = 0, either = 0;
  for (size_t i = 0; i < a.ink.size(); ++i) {
    both += a.ink[i] && b.ink[i];
    either += a.ink[i] || b.ink[i];
  }
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

// Draws scene on the virtual raster and on a PDF page of the same size; the
// scene is told which of the two it draws (true: the raster).  The raster
// puts the rows of an even-width line from the pixel of its centre on (its
// scan-line rule counts a row whose centre lies on the lower edge), half a
// pixel below and right of where an exact renderer puts them, and its spans
// hold both rounded ends; so the PDF mask is taken also half a pixel up and
// left, with pixels of exactly half coverage counted as ink or not, and the
// best of these registrations counts.
inline double raster_pdf_iou(int w, int h, const std::function<void(GlobalState *, bool)> &scene,
                             InkMask *raster_out = nullptr, InkMask *pdf_out = nullptr) {
  GlobalState *st = open_virtual_raster(w, h);
  if (!st) return -1;
  scene(st, true);
  InkMask a = raster_ink(st);
  close_plot();
  metafl("PDF");
  setfil("scene.pdf");
  filmod("DELE");
  page(w, h);
  sclmod("DOWN");
  capture_stdout([] { kelini(); });
  st = current_global_state();
  scene(st, false);
  close_plot();
  GreyImage g = render_pdf("scene.pdf", 2 * 254);
  double best = 0;
  for (int k = 0; k < 8; ++k) {
    InkMask b = pdf_ink(g, w, h, -(k & 1), -((k >> 1) & 1), k >= 4);
    const double iou = ink_iou(a, b);
    if (iou > best) {
      best = iou;
      if (pdf_out) *pdf_out = b;
    }
  }
  if (raster_out) *raster_out = a;
  return best;
}

// Line widths in plot units (here pixels) on both devices: the PDF writer's
// narrowest linwid is 2.5 units, so the thin PDF widths go through penwid.
inline void set_width(bool raster, int w) {
  if (raster || w > 2)
    linwid(w);
  else
    penwid(0.4 * w);
}
