// Helpers of the surface tests: a 3D scene on a page drawn at 150 dpi or
// coarser (the raster formats and the PDF render alike), its pictures read
// back by Pillow, from PPM and by pdftoppm, and the faces of a PLY capture
// read back by meshio.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "raster/image_check.h"
#include "scene3d/scene3d.h"
#include "support/test_support.h"

struct PlyFace {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 3>> colours;
};

// The faces of a PLY file as meshio reads them; none when the file is
// missing (a capture without faces writes none).
inline std::vector<PlyFace> read_ply_faces(const std::string &file) {
  std::vector<PlyFace> faces;
  if (!file_exists(file)) return faces;
  const std::string cmd =
      std::string("/usr/bin/python3 ") + KELVOR_SOURCE_DIR + "/tests/scene3d/ply_faces.py '" + file + "' faces.txt";
  if (run_command(cmd) != 0) return faces;
  std::istringstream in(read_file("faces.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int n = 0;
    words >> n;
    PlyFace f;
    for (int k = 0; k < n; ++k) {
      std::array<double, 3> p;
      std::array<int, 3> c;
      words >> p[0] >> p[1] >> p[2] >> c[0] >> c[1] >> c[2];
      f.points.push_back(p);
      f.colours.push_back(c);
    }
    faces.push_back(f);
  }
  return faces;
}

// A picture as red, green and blue bytes, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool ok() const { return width > 0 && height > 0; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  const unsigned char *at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  // Pixels that differ from the background (the corner pixel) by more than 24 in a channel.
  bool ink(int x, int y) const {
    if (!inside(x, y)) return false;
    const unsigned char *p = at(x, y), *bg = at(0, 0);
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[c] - bg[c]) > 24) return true;
    return false;
  }
};

inline int channel_distance(const unsigned char *got, const int want[3]) {
  int worst = 0;
  for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[c]));
  return worst;
}

// The channels of a colour word (explicit RGB or table index) as bytes.
inline void colour_bytes(int colour, int rgb[3]) {
  if ((colour >> 24) == 1) {
    rgb[0] = colour & 0xff, rgb[1] = (colour >> 8) & 0xff, rgb[2] = (colour >> 16) & 0xff;
    return;
  }
  double r, g, b;
  getind(colour & 0xff, &r, &g, &b);
  rgb[0] = static_cast<int>(r * 255 + 0.5);
  rgb[1] = static_cast<int>(g * 255 + 0.5);
  rgb[2] = static_cast<int>(b * 255 + 0.5);
}

class SurfaceRenderTest : public PlotOutputTest {
 protected:
  static constexpr double kPixelsPerUnit = 150.0 / 254.0;  // plot units are 0.1 mm

  // A plot of 2970 x 2100 plot units, 150 dpi (or pixels_per_unit_) on the
  // raster formats, with a 3D system without axes from a to e on each axis,
  // true colour on the raster formats; before() runs before kelini, setup()
  // between kelini and graf3d.
  template <typename Before, typename Setup>
  void open_page(const char *format, const char *file, double a, double e, Before before, Setup setup) {
    run([&] {
      metafl(format);
      setfil(file);
      filmod("DELE");
      imgfmt("RGB");
      GlobalState *st = current_global_state();
      st->window_geometry_mode = 2;
      st->requested_window_width = static_cast<int>(std::lround(2970 * pixels_per_unit_));
      st->requested_window_height = static_cast<int>(std::lround(2100 * pixels_per_unit_));
      before();
      kelini();
      axspos(700, 1850);
      axslen(1500, 1500);
      nograf();
      setup();
      const double step = (e - a) / 4;
      graf3d(a, e, a, step, a, e, a, step, a, e, a, step);
    });
    st_ = current_global_state();
    scale_ = st_->plot_to_pixel_scale;
  }
  void open_page(const char *format, const char *file, double a = -1, double e = 1) {
    open_page(format, file, a, e, [] {}, [] {});
  }
  // The pixel of a user point on the page.
  void pixel(double x, double y, double z, double *u, double *v) const {
    double a, b;
    rel3pt(x, y, z, &a, &b);
    *u = (a + st_->origin_x) * pixels_per_unit_;
    *v = (b + st_->origin_y) * pixels_per_unit_;
  }
  // The faces that draw() hands over on the open page, captured as PLY and
  // read back by meshio; the plot is closed.
  std::vector<PlyFace> capture_faces(const std::function<void()> &draw) {
    run([&] {
      plyini("STAN");
      draw();
      plyfin("capture.ply", "test");
    });
    close();
    std::vector<PlyFace> faces = read_ply_faces("capture.ply");
    std::remove("capture.ply");
    return faces;
  }
  Picture read_png(const std::string &file) const {
    const DecodedImage d = pil_decode(file);
    Picture p;
    if (!d.ok()) return p;
    p.width = d.width;
    p.height = d.height;
    p.rgb = d.rgb();
    return p;
  }
  Picture read_ppm(const std::string &file) const {
    Picture p;
    read_netpbm(file, "P6", 3, &p.width, &p.height, &p.rgb);
    return p;
  }
  Picture read_pdf(const std::string &file) const {
    char cmd[512];
    std::snprintf(cmd, sizeof cmd, "pdftoppm -r %.4f -singlefile '%s' rendered", pixels_per_unit_ * 72.0 / scale_,
                  file.c_str());
    Picture p;
    if (run_command(cmd) != 0) return p;
    read_netpbm("rendered.ppm", "P6", 3, &p.width, &p.height, &p.rgb);
    return p;
  }

  GlobalState *st_ = nullptr;
  double scale_ = 0;
  // The resolution of the pictures; a test may choose a coarser one.
  double pixels_per_unit_ = kPixelsPerUnit;
};
