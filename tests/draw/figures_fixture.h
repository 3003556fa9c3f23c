// Fixture of the figure, arrow, symbol, shield and logo tests: a square page
// in the own metafile, read back as pen moves and draws in plot units, and
// renders of PDF and SVG pages with the scale from plot units to pixels.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "draw/fill_geometry.h"
#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

class FigureTest : public KelvorTest {
 protected:
  // A square page of `size` plot units (0.1 mm); user regions get no frame
  // unless a test asks for one.
  void open(const char *format = "GKSK", int size = 1001, const char *file = "plot.out") {
    std::remove(file);  // a second plot of a test writes the same file again
    metafl(format);
    setfil(file);
    page(size, size);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(st->level, 1);
    st->frame_thickness = 0;
    size_ = size;
    file_ = file;
  }
  void close() {
    capture_stdout([] { kelfin(); });
  }
  // The moves, draws and colours of the closed plot.
  std::vector<MetafileOp> ops() { return read_gkskel(read_file(file_), size_ - 1, size_ - 1).ops; }
  std::vector<Seg> segments() { return gkskel_segments(file_, size_ - 1); }

  GlobalState *st = nullptr;
  int size_ = 1001;
  std::string file_;
};

// A rendered page and the map from plot units to its pixels.
struct Render {
  GreyImage image;
  double px_per_unit = 1;  // pixels per plot unit
  double row0 = 0;         // pixel row of plot y 0
  double col(double x) const { return x * px_per_unit; }
  double row(double y) const { return row0 + y * px_per_unit; }
  bool dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < image.width && y < image.height && image.at(x, y) < 128;
  }
};

// Closes the open PDF or SVG plot of the fixture and renders it at 254 dpi.
inline Render close_and_render(FigureTest *t, GlobalState *st, const std::string &file) {
  Render r;
  const bool svg = st->device_code == kDevSvg;
  const double scale = st->plot_to_pixel_scale;
  const double page_h = st->page_height;
  double media_height = 0;
  if (!svg) media_height = st->pdf_state->media_height;
  capture_stdout([] { kelfin(); });
  std::string out;
  if (svg) {
    EXPECT_EQ(run_command("rsvg-convert -f pdf -o svg.pdf '" + file + "'", &out), 0) << out;
    r.image = render_pdf("svg.pdf", 254);
    // One SVG unit is a CSS pixel, 1/96 inch.
    r.px_per_unit = scale * 254 / 96.0;
    r.row0 = 0;
  } else {
    EXPECT_EQ(run_command("qpdf --check '" + file + "'", &out), 0) << out;
    r.image = render_pdf(file, 254);
    r.px_per_unit = scale * 254 / 72.0;
    r.row0 = (media_height - page_h * scale) * 254 / 72.0;
  }
  (void)t;
  return r;
}
