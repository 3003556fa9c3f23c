// A grid-line surface with a tall ridge in front of a lower plateau, written
// as PDF and rendered by pdftoppm: inside the projected cells of the ridge's
// front wall (where only hidden lines could put ink) the page stays blank,
// the front line is drawn whole, and without hidden lines the plateau shows
// through; and qplsur's whole plot.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"

namespace {

constexpr int kDpi = 100;
constexpr int kN = 21;

double ridge(double y) {
  if (y < 0.24) return 0.0;
  if (y < 0.46) return 1.0;
  return 0.3;
}

struct Pixel {
  double x, y;
};

struct Quad {
  Pixel p[4];
  // Inside and at least margin pixels from every edge (either orientation).
  bool holds(double x, double y, double margin) const {
    double sign = 0;
    for (int k = 0; k < 4; ++k) {
      const Pixel &a = p[k], &b = p[(k + 1) % 4];
      const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
      if (len < 1e-9) return false;
      const double d = (ex * (y - a.y) - ey * (x - a.x)) / len;
      if (sign == 0) sign = d < 0 ? -1 : 1;
      if (d * sign < margin) return false;
    }
    return true;
  }
};

class HiddenLinesRenderTest : public PlotOutputTest {
 protected:
  // Draws the surface into file and renders it into image_; ridge_cells_
  // gets the ridge's projected cells and front_ the front grid line, in
  // pixels of the image.
  void plot(const char *file, bool hide) {
    std::vector<double> z(kN * kN);
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) z[i * kN + j] = ridge(j / (kN - 1.0));
    run([&] {
      metafl("PDF");
      setfil(file);
      kelini();
      axis3d(2, 2, 1);
      nograf();
      graf3d(0, 1, 0, 0.2, 0, 1, 0, 0.2, 0, 1, 0, 0.2);
      if (!hide) nohide();
      surmat(z.data(), kN, kN, 1, 1);
    });
    GlobalState *st = current_global_state();
    auto px = [&](double x, double y, double zz) {
      double a, b;
      rel3pt(x, y, zz, &a, &b);
      return Pixel{a + st->origin_x, b + st->origin_y};
    };
    ridge_cells_.clear();
    front_.clear();
    const double d = 1.0 / (kN - 1);
    for (int i = 0; i + 1 < kN; ++i) {
      for (int j = 0; j + 1 < kN; ++j) {
        const double y0 = j * d, y1 = (j + 1) * d;
        // The cells of the ridge's front wall: nothing of the ridge lies
        // in front of them, so only hidden lines could ink their insides.
        if (!(ridge(y0) < 1.0 && ridge(y1) == 1.0)) continue;
        ridge_cells_.push_back(Quad{{px(i * d, y0, ridge(y0)), px((i + 1) * d, y0, ridge(y0)),
                                     px((i + 1) * d, y1, ridge(y1)), px(i * d, y1, ridge(y1))}});
      }
      front_.push_back(px(i * d, 0, 0));
    }
    front_.push_back(px(1, 0, 0));
    page_width_ = st->page_width;
    close();
    image_ = render_pdf(file, kDpi);
    // The cells and the front line from plot units into pixels of the page.
    const double k = static_cast<double>(image_.width) / page_width_;
    for (Quad &q : ridge_cells_)
      for (Pixel &p : q.p) p = Pixel{p.x * k, p.y * k};
    for (Pixel &p : front_) p = Pixel{p.x * k, p.y * k};
  }
  // Ink pixels (clearly darker than the page) inside the ridge's cells.
  int ink_in_ridge(const GreyImage &im) const {
    int n = 0;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        if (im.at(x, y) > 128) continue;
        for (const Quad &q : ridge_cells_)
          if (q.holds(x + 0.5, y + 0.5, 2.5)) {
            ++n;
            break;
          }
      }
    return n;
  }
  // Share of the front line's sample points with ink within 2 pixels.
  double front_coverage(const GreyImage &im) const {
    int n = 0, hit = 0;
    for (size_t k = 0; k + 1 < front_.size(); ++k)
      for (int s = 0; s < 10; ++s) {
        const double x = front_[k].x + s / 10.0 * (front_[k + 1].x - front_[k].x);
        const double y = front_[k].y + s / 10.0 * (front_[k + 1].y - front_[k].y);
        bool ink = false;
        for (int dy = -2; dy <= 2 && !ink; ++dy)
          for (int dx = -2; dx <= 2 && !ink; ++dx) {
            const int u = static_cast<int>(x) + dx, v = static_cast<int>(y) + dy;
            ink = u >= 0 && v >= 0 && u < im.width && v < im.height && im.at(u, v) < 128;
          }
        ++n;
        hit += ink;
      }
    return static_cast<double>(hit) / n;
  }
  GreyImage image_;
  int page_width_ = 0;
  std::vector<Quad> ridge_cells_;
  std::vector<Pixel> front_;
};

TEST_F(HiddenLinesRenderTest, NothingOfThePlateauShowsThroughTheRidge) {
  plot("hidden.pdf", true);
  ASSERT_TRUE(image_.ok());
  ASSERT_EQ(ridge_cells_.size(), 20u);
  EXPECT_EQ(ink_in_ridge(image_), 0);
  EXPECT_GE(front_coverage(image_), 0.99);
  plot("all.pdf", false);
  ASSERT_TRUE(image_.ok());
  EXPECT_GT(ink_in_ridge(image_), 200);  // the check sees lines behind the ridge
}

// qplsur makes the whole plot in one call: a complete PDF file with the
// surface drawn, at level 0 afterwards.
TEST_F(PlotOutputTest, QuickSurfacePlot) {
  std::vector<double> z(30 * 20);
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 20; ++j) z[i * 20 + j] = std::sin(i / 5.0) * std::cos(j / 4.0);
  run([&] {
    metafl("PDF");
    setfil("quick.pdf");
    qplsur(z.data(), 30, 20);
  });
  EXPECT_EQ(getlev(), 0);
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
  std::string check;
  EXPECT_EQ(run_command("qpdf --check quick.pdf", &check), 0) << check;
  const GreyImage im = render_pdf("quick.pdf", 50);
  ASSERT_TRUE(im.ok());
  long ink = 0;
  for (unsigned char v : im.pixels) ink += v < 128;
  EXPECT_GT(ink, 2000);
}

}  // namespace
