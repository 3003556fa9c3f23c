// Filled contours where the data or the page give out: every routine and
// method on a ramp with a missing or infinite value (one point, or a block)
// fills the same bands as without it, with the hole left empty, in PNG and
// PDF; maps centred on the Pacific and wide azimuthal maps keep their fills
// inside the outline and fill it all; and tiles of one colour show no seams
// in anti-aliased PDF renders.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "contour/colour_fixture.h"
#include "raster/image_check.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kN = 11;
const double kLevels[4] = {0.5, 1, 1.5, 1.9};
// Well separated table entries, one per level: band k takes entry k - 1.
const int kBandColours[4] = {40, 100, 160, 220};

// z = (x + y) / 10 on 11 x 11 points over the square 0 .. 10, as vectors,
// as arrays and as two triangles per cell; the bad value at one point or
// over a block of 3 x 3 points.
struct Ramp {
  std::vector<double> x, y, z, xa, ya;
  std::vector<int> i1, i2, i3;
  std::vector<bool> bad;  // per grid point
  Ramp(double value, int shape) {
    for (int i = 0; i < kN; ++i) x.push_back(i);
    y = x;
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) {
        const bool hit = (shape == 1 && i == 6 && j == 5) || (shape == 2 && i >= 5 && i < 8 && j >= 5 && j < 8);
        bad.push_back(hit);
        z.push_back(hit ? value : (x[i] + y[j]) / 10);
        xa.push_back(x[i]);
        ya.push_back(y[j]);
      }
    grid_triangles(kN, kN, &i1, &i2, &i3);
  }
};

struct Routine {
  const char *name;
  std::function<void(const Ramp &)> draw;
  bool triangles;
};

const Routine kRoutines[] = {
    {"conshd", [](const Ramp &r) { conshd(r.x.data(), kN, r.y.data(), kN, r.z.data(), kLevels, 4); }, false},
    {"conshd_polygons",
     [](const Ramp &r) {
       shdmod("POLY", "CONT");
       conshd(r.x.data(), kN, r.y.data(), kN, r.z.data(), kLevels, 4);
     },
     false},
    {"conshd2", [](const Ramp &r) { conshd2(r.xa.data(), r.ya.data(), r.z.data(), kN, kN, kLevels, 4); }, false},
    {"confll",
     [](const Ramp &r) {
       confll(r.xa.data(), r.ya.data(), r.z.data(), kN * kN, r.i1.data(), r.i2.data(), r.i3.data(),
              static_cast<int>(r.i1.size()), kLevels, 4);
     },
     true},
};

class FilledHoleTest : public ColourPlotTest, public ::testing::WithParamInterface<int> {
 protected:
  // The routine's bands of the ramp as PNG or PDF (rendered without
  // anti-aliasing at the PNG's resolution), with the upper outer band
  // filled and the lower one empty, as the polygon method fills them.
  ColourImage picture(const Routine &r, const Ramp &ramp, bool pdf) {
    open(pdf ? "PDF" : "PNG", pdf ? "plot.pdf" : "plot.png");
    if (pixel_ == 0) pixel_ = st_->plot_to_pixel_scale;
    const double scale = st_->plot_to_pixel_scale;
    system(0, 2, 0, 0.5);
    run([&] {
      shdmod("UPPE", "CELL");
      conclr(kBandColours, 4);
      for (int k = 0; k < 4; ++k) table_rgb(kBandColours[k], band_rgb_[k]);
      r.draw(ramp);
    });
    close();
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
    const ColourImage p = plot_picture(pdf ? "plot.pdf" : "plot.png", pdf, pixel_ * 72.0 / scale);
    EXPECT_TRUE(p.ok());
    return p;
  }
  int pixel_x(double u) const { return static_cast<int>(px(u) * pixel_); }
  int pixel_y(double v) const { return static_cast<int>(py(v) * pixel_); }
  double pixel_ = 0;
  int band_rgb_[4][3] = {};
};

// Clean, the bands are the exact level sets of the ramp (pixels 3 away from
// a level line and from the frame); with the bad values, every pixel away
// from the hole is as without them and the hole is empty.
TEST_P(FilledHoleTest, BandsAwayFromTheHoleAndAnEmptyHole) {
  const Routine &r = kRoutines[GetParam()];
  for (bool pdf : {false, true}) {
    SCOPED_TRACE(pdf ? "PDF" : "PNG");
    const ColourImage clean = picture(r, Ramp(0, 0), pdf);
    ASSERT_GT(clean.width, 500);
    const unsigned char *paper = clean.at(2, 2);
    // The pixel's user point and how far (in pixels) it lies from a level.
    long checked = 0, wrong = 0;
    for (int yp = pixel_y(10) + 3; yp <= pixel_y(0) - 3; ++yp)
      for (int xp = pixel_x(0) + 3; xp <= pixel_x(10) - 3; ++xp) {
        const double u = ((xp + 0.5) / pixel_ - kAxisX) * 10 / (kLength - 1);
        const double v = (kAxisY - (yp + 0.5) / pixel_) * 10 / (kLength - 1);
        const double z = (u + v) / 10;
        int band = 0;
        double gap = HUGE_VAL;
        for (double l : kLevels) {
          band += z > l;
          // Distance to the line u + v = 10 l, in pixels.
          gap = std::fmin(gap, std::fabs(u + v - 10 * l) / std::sqrt(2.0) * (kLength - 1) / 10 * pixel_);
        }
        if (gap < 3) continue;
        ++checked;
        const unsigned char *p = clean.at(xp, yp);
        const bool ok = band == 0 ? std::equal(p, p + 3, paper)
                                  : p[0] == band_rgb_[band - 1][0] && p[1] == band_rgb_[band - 1][1] &&
                                        p[2] == band_rgb_[band - 1][2];
        wrong += !ok;
      }
    EXPECT_GT(checked, 50000);
    EXPECT_EQ(wrong, 0);

    for (int shape : {1, 2}) {
      for (double bad : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(std::string(shape == 1 ? "point " : "block ") + std::to_string(bad));
        const Ramp ramp(bad, shape);
        const ColourImage holed = picture(r, ramp, pdf);
        ASSERT_EQ(holed.width, clean.width);
        ASSERT_EQ(holed.height, clean.height);
        // The cells (triangles) with a bad corner: their box, and points
        // inside each, which must show paper.
        double box[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        std::vector<std::array<double, 2>> inside;
        auto element = [&](const std::vector<std::array<int, 2>> &corners) {
          bool hit = false;
          double cu = 0, cv = 0;
          for (const auto &c : corners) {
            hit |= ramp.bad[c[0] * kN + c[1]];
            cu += c[0], cv += c[1];
          }
          if (!hit) return;
          cu /= corners.size(), cv /= corners.size();
          inside.push_back({cu, cv});
          for (const auto &c : corners) {
            inside.push_back({(cu + c[0]) / 2, (cv + c[1]) / 2});
            box[0] = std::fmin(box[0], c[0]), box[1] = std::fmin(box[1], c[1]);
            box[2] = std::fmax(box[2], c[0]), box[3] = std::fmax(box[3], c[1]);
          }
        };
        for (int i = 0; i + 1 < kN; ++i)
          for (int j = 0; j + 1 < kN; ++j) {
            if (r.triangles) {
              element({{i, j}, {i + 1, j}, {i + 1, j + 1}});
              element({{i, j}, {i + 1, j + 1}, {i, j + 1}});
            } else {
              element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}});
            }
          }
        const int x0 = pixel_x(box[0]) - 3, x1 = pixel_x(box[2]) + 3;
        const int y0 = pixel_y(box[3]) - 3, y1 = pixel_y(box[1]) + 3;
        long differ = 0;
        for (int yp = 0; yp < clean.height; ++yp)
          for (int xp = 0; xp < clean.width; ++xp)
            if ((xp < x0 || xp > x1 || yp < y0 || yp > y1) && !std::equal(clean.at(xp, yp), clean.at(xp, yp) + 3, holed.at(xp, yp)))
              ++differ;
        EXPECT_EQ(differ, 0);
        int filled = 0;
        for (const auto &q : inside) {
          const unsigned char *p = holed.at(pixel_x(q[0]), pixel_y(q[1]));
          filled += !std::equal(p, p + 3, paper);
        }
        EXPECT_EQ(filled, 0) << "of " << inside.size();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, FilledHoleTest, ::testing::Range(0, static_cast<int>(std::size(kRoutines))),
                         [](const ::testing::TestParamInfo<int> &info) { return kRoutines[info.param].name; });

// ---- Maps ----------------------------------------------------------------------------

// A global field on a grid of longitudes -180 .. 180 and latitudes -90 .. 90
// every 10 degrees, with every band filled, on a map centred on the Pacific
// (MOLL over 0 .. 360) and on a wide azimuthal map (LAMB of the whole
// sphere round (0, 0), whose visible cap is a hemisphere).  Each routine
// fills the whole outline (pixels 3 inside it) and leaves everything
// beyond it empty (pixels 3 outside).
TEST_F(KelvorTest, MapFillsKeepToTheOutlineAndFillItAll) {
  constexpr int nx = 37, ny = 19;
  std::vector<double> x, y, z, xa, ya;
  for (int i = 0; i < nx; ++i) x.push_back(-180 + 10.0 * i);
  for (int j = 0; j < ny; ++j) y.push_back(-90 + 10.0 * j);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      z.push_back(std::cos(y[j] * M_PI / 180) * (1 + 0.5 * std::sin(x[i] * M_PI / 180)));
      xa.push_back(x[i]);
      ya.push_back(y[j]);
    }
  std::vector<int> i1, i2, i3;
  grid_triangles(nx, ny, &i1, &i2, &i3);
  // Levels below and above the data: every point lies in a filled band, the
  // polygon method's included.
  const double levels[5] = {-1, 0.3, 0.6, 0.9, 1.2};
  const std::function<void()> routines[] = {
      [&] { conshd(x.data(), nx, y.data(), ny, z.data(), levels, 5); },
      [&] {
        shdmod("POLY", "CONT");
        conshd(x.data(), nx, y.data(), ny, z.data(), levels, 5);
      },
      [&] { conshd2(xa.data(), ya.data(), z.data(), nx, ny, levels, 5); },
      [&] {
        confll(xa.data(), ya.data(), z.data(), nx * ny, i1.data(), i2.data(), i3.data(), static_cast<int>(i1.size()),
               levels, 5);
      },
  };
  const char *names[] = {"conshd", "conshd polygons", "conshd2", "confll"};
  for (const char *projection : {"MOLL", "LAMB"}) {
    const bool moll = std::string(projection) == "MOLL";
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(projection) + " " + names[r]);
      // The outline: an ellipse of twice the height's width on MOLL, the
      // circle of the hemisphere on LAMB, found through the projection.
      double cx = 0, cy = 0, ax = 0, ay = 0, scale = 0;
      const std::string out = capture_stdout([&] {
        metafl("PNG");
        setfil("map.png");
        filmod("DELE");
        page(2401, 1601);
        kelini();
        projct(projection);
        if (moll) {
          axspos(200, 1400);
          axslen(2000, 1000);
          grafmp(0, 360, 0, 60, -90, 90, -90, 30);
        } else {
          mappol(0, 0);
          axspos(700, 1400);
          axslen(1000, 1000);
          grafmp(-180, 180, -180, 60, -90, 90, -90, 30);
        }
        scale = current_global_state()->plot_to_pixel_scale;
        cx = x2dpos(moll ? 180 : 0, 0);
        cy = y2dpos(moll ? 180 : 0, 0);
        ax = std::fabs(x2dpos(moll ? 360 : 90, 0) - cx);
        ay = std::fabs(y2dpos(moll ? 180 : 0, 90) - cy);
        routines[r]();
        endgrf();
        kelfin();
      });
      EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
      const DecodedImage png = pil_decode("map.png");
      ASSERT_TRUE(png.ok());
      long outside_ink = 0, inside_paper = 0, inside = 0;
      for (int yp = 0; yp < png.height; ++yp)
        for (int xp = 0; xp < png.width; ++xp) {
          // Distance from the outline in pixels, roughly: the ellipse's
          // radial function over its scale.
          const double u = ((xp + 0.5) / scale - cx) / ax, v = ((yp + 0.5) / scale - cy) / ay;
          const double e = (std::sqrt(u * u + v * v) - 1) * std::fmin(ax, ay) * scale;
          const unsigned char *p = png.at(xp, yp);
          const bool ink = p[0] != 0 || p[1] != 0 || p[2] != 0;
          if (e > 3) outside_ink += ink;
          if (e < -3) ++inside, inside_paper += !ink;
        }
      EXPECT_GT(inside, 50000);
      EXPECT_EQ(outside_ink, 0);
      EXPECT_EQ(inside_paper, 0);
    }
  }
}

// ---- Seams ----------------------------------------------------------------------------

// Tiles of one colour rendered with anti-aliasing (pdftoppm's default): the
// triangles of confll and crvtri and the quadrilaterals of crvqdr on a
// sheared lattice of 40 x 40 cells, all of one colour, show that colour at
// every pixel well inside the lattice, with no lighter seam between tiles.
TEST_F(KelvorTest, TilesOfOneColourShowNoSeams) {
  constexpr int m = 41;
  std::vector<double> x, y, z, qx, qy, qz;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) {
      // Sheared a little, so that the edges run across the pixels.
      x.push_back(10.0 * i / (m - 1) + 0.013 * j);
      y.push_back(10.0 * j / (m - 1) + 0.011 * i);
      z.push_back(0.5);
    }
  std::vector<int> i1, i2, i3;
  grid_triangles(m, m, &i1, &i2, &i3);
  for (int i = 0; i + 1 < m; ++i)
    for (int j = 0; j + 1 < m; ++j) {
      const int a = i * m + j, b = a + m;
      for (int c : {a, b, b + 1, a + 1}) qx.push_back(x[c]), qy.push_back(y[c]), qz.push_back(z[c]);
    }
  const double levels[2] = {0.25, 0.75};
  const int ntri = static_cast<int>(i1.size());
  const std::function<void()> routines[] = {
      [&] { confll(x.data(), y.data(), z.data(), m * m, i1.data(), i2.data(), i3.data(), ntri, levels, 2); },
      [&] { crvqdr(qx.data(), qy.data(), qz.data(), static_cast<int>(qx.size())); },
      [&] { crvtri(x.data(), y.data(), z.data(), m * m, i1.data(), i2.data(), i3.data(), ntri); },
  };
  const char *names[] = {"confll", "crvqdr", "crvtri"};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(names[r]);
    double scale = 0;
    const std::string out = capture_stdout([&] {
      metafl("PDF");
      setfil("tiles.pdf");
      filmod("DELE");
      page(2001, 1601);
      kelini();
      axspos(300, 1300);
      axslen(1001, 1001);
      graf3(0, 10, 0, 2, 0, 10, 0, 2, 0, 1, 0, 0.5);
      scale = current_global_state()->plot_to_pixel_scale;
      routines[r]();
      endgrf();
      kelfin();
    });
    EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
    EXPECT_EQ(run_command("qpdf --check tiles.pdf"), 0);
    constexpr int dpi = 100;
    const ColourImage page = render_pdf_colour("tiles.pdf", dpi);
    ASSERT_TRUE(page.ok());
    // The pixels inside the lattice for x and y from 0.6 to 9.8 (the axis
    // rectangle spans plot units 300 .. 1300 both ways, y downwards).
    auto pixel = [&](double plot) { return static_cast<int>(plot * scale * dpi / 72.0); };
    const int c0 = pixel(360), c1 = pixel(1280), r0 = pixel(1300 - 980), r1 = pixel(1300 - 60);
    const unsigned char *tile = page.at((c0 + c1) / 2, (r0 + r1) / 2);
    long off = 0, total = 0;
    for (int yp = r0; yp <= r1; ++yp)
      for (int xp = c0; xp <= c1; ++xp) {
        const unsigned char *p = page.at(xp, yp);
        ++total;
        off += std::abs(p[0] - tile[0]) > 2 || std::abs(p[1] - tile[1]) > 2 || std::abs(p[2] - tile[2]) > 2;
      }
    EXPECT_GT(total, 10000);
    EXPECT_EQ(off, 0) << int(tile[0]) << " " << int(tile[1]) << " " << int(tile[2]);
    // Not paper: the tiles are there.
    EXPECT_FALSE(tile[0] == 255 && tile[1] == 255 && tile[2] == 255);
  }
}

}  // namespace
