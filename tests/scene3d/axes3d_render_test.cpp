// The 3D axis system drawn to PDF and PNG and read back by real consumers
// (pdftoppm, Pillow): the box edges, the grids and the axes lie on the
// projected box lines computed from the view, in both axis styles, and the
// two formats agree.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "axes/axis_render.h"
#include "kernel/kernel.h"
#include "raster/image_check.h"
#include "scene3d/scene3d.h"

namespace {

constexpr double kDpi = 150.0;
constexpr double kPixelsPerUnit = kDpi / 254.0;  // plot units are 0.1 mm

struct Segment {
  double x0, y0, x1, y1;  // pixels
};

// Ink: pixels that differ clearly from the background (the corner pixel).
struct InkImage {
  int width = 0, height = 0;
  std::vector<unsigned char> ink;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
  bool near(double x, double y, int r) const {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (at(cx + dx, cy + dy)) return true;
    return false;
  }
};

InkImage ink_of(const GreyImage &g) {
  InkImage im{g.width, g.height, std::vector<unsigned char>(static_cast<size_t>(g.width) * g.height)};
  const int bg = g.at(0, 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) im.ink[y * g.width + x] = std::abs(g.at(x, y) - bg) > 100;
  return im;
}

InkImage ink_of(const DecodedImage &d) {
  GreyImage g;
  g.width = d.width;
  g.height = d.height;
  g.pixels.resize(static_cast<size_t>(d.width) * d.height);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      const unsigned char *p = d.at(x, y);
      g.pixels[y * d.width + x] = static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3);
    }
  return ink_of(g);
}

// Share of the sample points of the segments with ink within r pixels.
double covered(const InkImage &im, const std::vector<Segment> &lines, int r) {
  long n = 0, hit = 0;
  for (const Segment &s : lines) {
    const double len = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    const int steps = std::max(1, static_cast<int>(len));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      ++n;
      hit += im.near(s.x0 + t * (s.x1 - s.x0), s.y0 + t * (s.y1 - s.y0), r);
    }
  }
  return n ? static_cast<double>(hit) / n : 0.0;
}

// Share of the ink within r pixels of one of the segments.
double on_lines(const InkImage &im, const std::vector<Segment> &lines, int r) {
  long ink = 0, near = 0;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      if (!im.at(x, y)) continue;
      ++ink;
      for (const Segment &s : lines) {
        const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((x - s.x0) * dx + (y - s.y0) * dy) / l2 : 0;
        t = std::max(0.0, std::min(1.0, t));
        if (std::hypot(s.x0 + t * dx - x, s.y0 + t * dy - y) <= r) {
          ++near;
          break;
        }
      }
    }
  return ink ? static_cast<double>(near) / ink : 0.0;
}

// Share of a's ink with ink of b within r pixels.
double agreement(const InkImage &a, const InkImage &b, int r) {
  long ink = 0, hit = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y)) {
        ++ink;
        hit += b.near(x, y, r);
      }
  return ink ? static_cast<double>(hit) / ink : 0.0;
}

enum class Style { kNone, kStandard, kHorizontal };

class Axes3DRenderTest : public PlotOutputTest {
 protected:
  // Draws the system, box3d and grid3d; lines_ gets the projected box
  // edges and grid lines in pixels.
  void plot(const char *format, const char *file, Style style) {
    run([&] {
      metafl(format);
      setfil(file);
      GlobalState *st = current_global_state();
      // 150 dpi on the raster: the page of 2970 x 2100 plot units.
      st->window_geometry_mode = 2;
      st->requested_window_width = static_cast<int>(std::lround(2970 * kPixelsPerUnit));
      st->requested_window_height = static_cast<int>(std::lround(2100 * kPixelsPerUnit));
      kelini();
      axspos(700, 1850);
      axslen(1500, 1500);
      name("X-axis", "X");
      name("Y-axis", "Y");
      name("Z-axis", "Z");
      if (style == Style::kNone) nograf();
      if (style == Style::kHorizontal) labl3d("HORI");
      graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
      box3d();
      grid3d(1, 1, "ALL");
    });
    GlobalState *st = current_global_state();
    scale_ = st->plot_to_pixel_scale;
    auto px = [&](double x, double y, double z, double *u, double *v) {
      double a, b;
      abs3pt(x, y, z, &a, &b);
      *u = (a + st->origin_x) * kPixelsPerUnit;
      *v = (b + st->origin_y) * kPixelsPerUnit;
    };
    lines_.clear();
    auto add = [&](double x0, double y0, double z0, double x1, double y1, double z1) {
      Segment s;
      px(x0, y0, z0, &s.x0, &s.y0);
      px(x1, y1, z1, &s.x1, &s.y1);
      lines_.push_back(s);
    };
    for (int a = 0; a < 3; ++a)
      for (int i = 0; i < 4; ++i) {
        double p[3], q[3];
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        p[a] = -1, q[a] = 1;
        p[b] = q[b] = i & 1 ? 1 : -1;
        p[c] = q[c] = i & 2 ? 1 : -1;
        add(p[0], p[1], p[2], q[0], q[1], q[2]);
      }
    // Grid lines at every label (0, 2, ..., 10 is -1, -0.6, ..., 1): the
    // bottom face and, for the eye (4, -5, 4), the faces x = -1 and y = +1.
    for (int k = 0; k <= 5; ++k) {
      const double t = -1 + 0.4 * k;
      add(t, -1, -1, t, 1, -1);
      add(-1, t, -1, 1, t, -1);
      add(-1, t, -1, -1, t, 1);
      add(-1, -1, t, -1, 1, t);
      add(t, 1, -1, t, 1, 1);
      add(-1, 1, t, 1, 1, t);
    }
    close();
  }
  InkImage read_pdf(const char *file) { return ink_of(render_pdf_at(file, scale_, kPixelsPerUnit)); }
  InkImage read_png(const char *file) {
    EXPECT_NEAR(scale_, kPixelsPerUnit, 1e-3);
    return ink_of(pil_decode(file));
  }
  double scale_ = 0;
  std::vector<Segment> lines_;
};

TEST_F(Axes3DRenderTest, BoxAndGridsLieOnTheProjectedLines) {
  plot("PDF", "grid.pdf", Style::kNone);
  ASSERT_EQ(run_command("qpdf --check grid.pdf"), 0);
  const InkImage pdf = read_pdf("grid.pdf");
  ASSERT_GT(pdf.width, 0);
  EXPECT_GE(covered(pdf, lines_, 2), 0.9);
  EXPECT_GE(on_lines(pdf, lines_, 2), 0.9);
  plot("PNG", "grid.png", Style::kNone);
  const InkImage png = read_png("grid.png");
  ASSERT_GT(png.width, 0);
  EXPECT_GE(covered(png, lines_, 2), 0.9);
  EXPECT_GE(on_lines(png, lines_, 2), 0.9);
  EXPECT_GE(agreement(pdf, png, 2), 0.9);
  EXPECT_GE(agreement(png, pdf, 2), 0.9);
}

TEST_F(Axes3DRenderTest, BothAxisStylesDrawOnTheBoxEdgesInPdfAndPng) {
  for (Style style : {Style::kStandard, Style::kHorizontal}) {
    SCOPED_TRACE(style == Style::kStandard ? "STAN" : "HORI");
    plot("PDF", "axes.pdf", style);
    ASSERT_EQ(run_command("qpdf --check axes.pdf"), 0);
    const InkImage pdf = read_pdf("axes.pdf");
    plot("PNG", "axes.png", style);
    const InkImage png = read_png("axes.png");
    ASSERT_GT(pdf.width, 0);
    ASSERT_GT(png.width, 0);
    EXPECT_GE(covered(pdf, lines_, 2), 0.9);
    EXPECT_GE(covered(png, lines_, 2), 0.9);
    // The labels and names add ink off the lines, in both files alike.
    EXPECT_LT(on_lines(pdf, lines_, 2), 0.9);
    EXPECT_GE(agreement(pdf, png, 2), 0.9);
    EXPECT_GE(agreement(png, pdf, 2), 0.9);
  }
}

}  // namespace
