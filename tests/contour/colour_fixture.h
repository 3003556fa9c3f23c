// Helpers of the colour-plot tests: a plot on a square page with a graf3
// system at a known place, and the plot-to-pixel mapping of its PDF and
// raster renders.
#pragma once

#include <string>
#include <vector>

#include "contour/contour.h"
#include "kernel/kernel.h"
#include "plot/plot.h"
#include "raster/image_check.h"
#include "support/test_support.h"

class ColourPlotTest : public PlotOutputTest {
 protected:
  static constexpr int kPage = 2000;
  // The axis rectangle: lower-left corner (kAxisX, kAxisY), kLength units
  // each way, the z axis (the bar) as long.
  static constexpr int kAxisX = 300, kAxisY = 1500, kLength = 1001;

  void open(const char *format = "GKSK", const char *file = "plot.out") {
    metafl(format);
    setfil(file);
    filmod("DELE");
    page(kPage + 1, kPage + 1);
    run([] { kelini(); });
    st_ = current_global_state();
    ASSERT_EQ(st_->level, 1);
    axspos(kAxisX, kAxisY);
    axslen(kLength, kLength);
    st_->axis_length[2] = kLength;
  }
  // x and y from 0 to 10, z from 0 to 10 unless given.
  void system(double za = 0, double ze = 10, double zor = 0, double zstep = 2) {
    run([&] { graf3(0, 10, 0, 2, 0, 10, 0, 2, za, ze, zor, zstep); });
  }
  // The plot position of a user point of the system.
  double px(double x) const { return kAxisX + (kLength - 1) * x / 10.0; }
  double py(double y) const { return kAxisY - (kLength - 1) * y / 10.0; }
  // The colour-table entry of an index as bytes.
  static void table_rgb(int index, int rgb[3]) {
    double r, g, b;
    getind(index, &r, &g, &b);
    rgb[0] = static_cast<int>(r * 255 + 0.5);
    rgb[1] = static_cast<int>(g * 255 + 0.5);
    rgb[2] = static_cast<int>(b * 255 + 0.5);
  }

  // PNG at one pixel per plot unit, true colour, with the system (z as
  // given).
  void open_png(const char *file, double za = 0, double ze = 10, double zor = 0, double zstep = 2) {
    imgfmt("RGB");
    metafl("PNG");
    GlobalState *st = current_global_state();
    st->window_geometry_mode = 2;
    st->requested_window_width = kPage + 1;
    st->requested_window_height = kPage + 1;
    open("PNG", file);
    system(za, ze, zor, zstep);
    scale_ = st_->plot_to_pixel_scale;
  }
  // The pixel of a user point of the system in a PNG of open_png.
  const unsigned char *at(const DecodedImage &im, double x, double y) const {
    const int u = static_cast<int>((px(x) + st_->origin_x) * scale_);
    const int v = static_cast<int>((py(y) + st_->origin_y) * scale_);
    return im.at(u, v);
  }

  GlobalState *st_ = nullptr;
  double scale_ = 0;
};

// Two triangles per cell of a grid of nx x ny points numbered i * ny + j + 1
// (the layout of the grid routines' values): (a, b, b + 1) and (a, b + 1,
// a + 1) for a = (i, j) and b = (i + 1, j).
inline void grid_triangles(int nx, int ny, std::vector<int> *i1, std::vector<int> *i2, std::vector<int> *i3) {
  for (int i = 0; i + 1 < nx; ++i)
    for (int j = 0; j + 1 < ny; ++j) {
      const int a = i * ny + j + 1, b = a + ny;
      i1->insert(i1->end(), {a, a});
      i2->insert(i2->end(), {b, b + 1});
      i3->insert(i3->end(), {b + 1, a + 1});
    }
}
