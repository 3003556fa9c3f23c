// Surfaces with values that are not finite.  A NaN or an infinity in z (or
// in the colour matrix of surshc), in the points of surtri, the function of
// surfcp or the volume of suriso makes a hole of the faces round it:
// nothing is drawn outside the 3D box, and away from the hole the picture
// is the one of the same data without the bad value.  In the grid-line
// surfaces and curv3d an infinity breaks the lines as a NaN does.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scene3d/surface_render.h"

namespace {

constexpr int kN = 13;
constexpr int kBadI = 6, kBadJ = 4;  // an inner point with a middle value

struct Case {
  const char *format;
  const char *shading;  // shdmod SURF
  bool lit;
  bool colours;         // surshc
  bool bad_in_colours;  // the bad value in zc, else in z
};

// How a picture with a bad value differs from the clean one: pixels that
// differ outside the reach box round the bad point, ink where the clean one
// has none, and clean ink missing within the reach.
struct Holes {
  long differing = 0, stray = 0, hole = 0;
};

Holes holes(const Picture &got, const Picture &want, const int reach[4]) {
  Holes h;
  for (int v = 0; v < want.height; ++v)
    for (int u = 0; u < want.width; ++u) {
      const bool near = u >= reach[0] && u <= reach[2] && v >= reach[1] && v <= reach[3];
      const unsigned char *a = got.at(u, v), *b = want.at(u, v);
      const bool same = std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
      if (!near && !same) ++h.differing;
      if (got.ink(u, v) && !want.ink(u, v)) ++h.stray;
      if (near && want.ink(u, v) && !got.ink(u, v)) ++h.hole;
    }
  return h;
}

class SurfaceHolesTest : public SurfaceRenderTest {
 protected:
  // The plot of the dome with `bad` at (kBadI, kBadJ) (0: none); reach
  // gives the pixel box of the grid points within 2 of the bad point.
  Picture draw(const Case &c, double bad, const std::string &file, int reach[4]) {
    std::vector<double> x(kN), y(kN), z(kN * kN), zc(kN * kN);
    for (int i = 0; i < kN; ++i) x[i] = y[i] = -1 + 2.0 * i / (kN - 1);
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) {
        z[i * kN + j] = 0.6 - 0.5 * (x[i] * x[i] + y[j] * y[j]);
        zc[i * kN + j] = x[i] + 2 * y[j];
      }
    const std::vector<double> clean = z;
    if (bad != 0) (c.bad_in_colours ? zc : z)[kBadI * kN + kBadJ] = bad;
    open_page(c.format, file.c_str(), -1, 1, [] {}, [&] {
      view3d(2.5, -3.5, 4, "ABS");
      shdmod(c.shading, "SURF");
      if (c.lit) light("ON");
    });
    run([&] {
      if (c.colours)
        surshc(x.data(), kN, y.data(), kN, z.data(), zc.data());
      else
        surshd(x.data(), kN, y.data(), kN, z.data());
    });
    reach[0] = reach[1] = 1 << 30;
    reach[2] = reach[3] = -(1 << 30);
    for (int i = kBadI - 2; i <= kBadI + 2; ++i)
      for (int j = kBadJ - 2; j <= kBadJ + 2; ++j) {
        double u, v;
        pixel(x[i], y[j], clean[i * kN + j], &u, &v);
        reach[0] = std::min(reach[0], static_cast<int>(u) - 3);
        reach[1] = std::min(reach[1], static_cast<int>(v) - 3);
        reach[2] = std::max(reach[2], static_cast<int>(u) + 4);
        reach[3] = std::max(reach[3], static_cast<int>(v) + 4);
      }
    close();
    if (std::string(c.format) == "PDF") {
      EXPECT_EQ(run_command("qpdf --check '" + file + "' > /dev/null"), 0);
      return read_pdf(file);
    }
    return read_png(file);
  }
};

}  // namespace

TEST_F(SurfaceHolesTest, NonFiniteValuesLeaveAHoleAndTheRestAsWithoutThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double bads[3] = {std::nan(""), inf, -inf};
  const Case cases[] = {
      {"PDF", "FLAT", false, false, false}, {"PDF", "FLAT", false, true, false}, {"PDF", "FLAT", false, true, true},
      {"PDF", "FLAT", true, false, false},  {"PNG", "FLAT", false, false, false}, {"PNG", "SMOO", false, false, false},
      {"PNG", "SMOO", true, false, false},  {"PNG", "SMOO", false, true, true},   {"PNG", "SMOO", true, true, false},
  };
  for (const Case &c : cases) {
    int reach[4];
    const std::string ext = std::string(".") + (std::string(c.format) == "PDF" ? "pdf" : "png");
    const Picture want = draw(c, 0, "clean" + ext, reach);
    ASSERT_TRUE(want.ok());
    for (double bad : bads) {
      SCOPED_TRACE(std::string(c.format) + " " + c.shading + (c.lit ? " lit" : "") + (c.colours ? " surshc" : "") +
                   (c.bad_in_colours ? " zc " : " z ") + std::to_string(bad));
      output_.clear();
      const Picture got = draw(c, bad, "holed" + ext, reach);
      ASSERT_TRUE(got.ok());
      ASSERT_EQ(got.width, want.width);
      ASSERT_EQ(got.height, want.height);
      EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
      const Holes h = holes(got, want, reach);
      EXPECT_EQ(h.differing, 0);
      EXPECT_EQ(h.stray, 0);  // nothing beyond the surface, no polygon to a corner
      EXPECT_GT(h.hole, 0);   // the faces round the bad value are left out
    }
  }
}

// The dome as triangles (surtri), as a parametric surface (surfcp) and as
// the iso-surface w = z - dome(x, y) = 0 (suriso), with one value that is
// not finite: the faces round it are left out, nothing reaches the page
// corner or crosses the box, and away from it the picture is the clean one.
namespace {

double dome(double x, double y) { return 0.6 - 0.5 * (x * x + y * y); }
double grid_value(int i) { return -1 + 2.0 * i / (kN - 1); }

// The bad value of the parametric surface at the bad grid point.
double g_bad = 0;
double parametric_dome(double t, double u, int component) {
  if (component == 1) return t;
  if (component == 2) return u;
  const bool at_bad = std::fabs(t - grid_value(kBadI)) < 1e-9 && std::fabs(u - grid_value(kBadJ)) < 1e-9;
  return g_bad != 0 && at_bad ? g_bad : dome(t, u);
}

struct Surface {
  const char *name;
  void (*draw)(double bad);
  const char *warning;  // with a bad value, else none
};

void triangles(double bad) {
  std::vector<double> x, y, z;
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j) {
      x.push_back(grid_value(i));
      y.push_back(grid_value(j));
      z.push_back(i == kBadI && j == kBadJ && bad != 0 ? bad : dome(x.back(), y.back()));
    }
  std::vector<int> i1, i2, i3;
  for (int i = 0; i + 1 < kN; ++i)
    for (int j = 0; j + 1 < kN; ++j) {
      const int p = i * kN + j + 1;  // 1-based
      i1.insert(i1.end(), {p, p});
      i2.insert(i2.end(), {p + kN, p + kN + 1});
      i3.insert(i3.end(), {p + kN + 1, p + 1});
    }
  surtri(x.data(), y.data(), z.data(), kN * kN, i1.data(), i2.data(), i3.data(), static_cast<int>(i1.size()));
}

void parametric(double bad) {
  g_bad = bad;
  surfcp(parametric_dome, -1, 1, 2.0 / (kN - 1), -1, 1, 2.0 / (kN - 1));
  g_bad = 0;
}

// z runs over -1 .. 1 in 12 steps: the bad point (kBadI, kBadJ, 10) lies
// just above the dome, in the corners of the cells that hold it there.
void iso(double bad) {
  std::vector<double> a(kN), w;
  for (int i = 0; i < kN; ++i) a[i] = grid_value(i);
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j)
      for (int k = 0; k < kN; ++k)
        w.push_back(i == kBadI && j == kBadJ && k == 10 && bad != 0 ? bad : a[k] - dome(a[i], a[j]));
  suriso(a.data(), kN, a.data(), kN, a.data(), kN, w.data(), 0.0);
}

}  // namespace

TEST_F(SurfaceHolesTest, TriangleParametricAndIsoSurfacesLeaveAHole) {
  pixels_per_unit_ = 0.25;  // 63.5 dpi: cells of some 30 pixels
  const double inf = std::numeric_limits<double>::infinity();
  const Surface surfaces[] = {
      {"surtri", triangles, nullptr},
      {"surfcp", parametric, "Warning 2: Incorrect parameter in surfcp!"},
      {"suriso", iso, nullptr},
  };
  struct Look {
    const char *format, *shading;
    bool lit;
  };
  const Look looks[] = {{"PDF", "FLAT", false}, {"PPM", "SMOO", true}};
  for (const Surface &s : surfaces)
    for (const Look &look : looks) {
      const bool pdf = std::string(look.format) == "PDF";
      const std::string file = pdf ? "surface.pdf" : "surface.ppm";
      int reach[4] = {1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
      auto draw = [&](double bad) {
        output_.clear();
        open_page(look.format, file.c_str(), -1, 1, [] {}, [&] {
          view3d(2.5, -3.5, 4, "ABS");
          shdmod(look.shading, "SURF");
          if (look.lit) light("ON");
        });
        run([&] { s.draw(bad); });
        for (int i = kBadI - 2; i <= kBadI + 2; ++i)
          for (int j = kBadJ - 2; j <= kBadJ + 2; ++j) {
            double u, v;
            pixel(grid_value(i), grid_value(j), dome(grid_value(i), grid_value(j)), &u, &v);
            reach[0] = std::min(reach[0], static_cast<int>(u) - 3);
            reach[1] = std::min(reach[1], static_cast<int>(v) - 3);
            reach[2] = std::max(reach[2], static_cast<int>(u) + 4);
            reach[3] = std::max(reach[3], static_cast<int>(v) + 4);
          }
        close();
        if (pdf) EXPECT_EQ(run_command("qpdf --check '" + file + "' > /dev/null"), 0);
        return pdf ? read_pdf(file) : read_ppm(file);
      };
      const Picture want = draw(0);
      ASSERT_TRUE(want.ok());
      for (double bad : {std::nan(""), inf, -inf}) {
        SCOPED_TRACE(std::string(s.name) + " " + look.format + " " + std::to_string(bad));
        const Picture got = draw(bad);
        ASSERT_TRUE(got.ok());
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        if (s.warning)
          EXPECT_NE(output_.find(s.warning), std::string::npos) << output_;
        else
          EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
        const Holes h = holes(got, want, reach);
        EXPECT_EQ(h.differing, 0);
        EXPECT_EQ(h.stray, 0);  // no polygon to the page corner or across the box
        EXPECT_GT(h.hole, 0);
      }
    }
}

// The grid-line surfaces and curv3d (lines, symbols, solid symbols, a tube)
// with one value that is not finite: an infinity breaks the lines as a NaN
// does (the same picture), where it drew to the box; and a NaN leaves a gap
// in the clean picture.
namespace {

double g_line_bad = 0;
double line_dome(double x, double y) {
  const bool at_bad = std::fabs(x - grid_value(kBadI)) < 1e-9 && std::fabs(y - grid_value(kBadJ)) < 1e-9;
  return g_line_bad != 0 && at_bad ? g_line_bad : dome(x, y);
}

struct LineCase {
  const char *name;
  void (*draw)(double bad);
  bool adds_ink;  // hidden lines show through a gap, tube ends are cut square
};

std::vector<double> dome_matrix(double bad) {
  std::vector<double> z(kN * kN);
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j) z[i * kN + j] = dome(grid_value(i), grid_value(j));
  if (bad != 0) z[kBadI * kN + kBadJ] = bad;
  return z;
}

// A helix round the dome; the middle point bad.
void helix(double bad) {
  std::vector<double> x, y, z;
  for (int i = 0; i < 41; ++i) {
    const double t = i * 0.3;
    x.push_back(0.7 * std::cos(t));
    y.push_back(0.7 * std::sin(t));
    z.push_back(i == 20 && bad != 0 ? bad : -0.8 + 0.04 * i);
  }
  curv3d(x.data(), y.data(), z.data(), 41);
}

const LineCase kLineCases[] = {
    {"surfce",
     [](double bad) {
       std::vector<double> x(kN);
       for (int i = 0; i < kN; ++i) x[i] = grid_value(i);
       surfce(x.data(), kN, x.data(), kN, dome_matrix(bad).data());
     },
     true},
    {"surmat", [](double bad) { surmat(dome_matrix(bad).data(), kN, kN, 2, 2); }, true},
    {"surfun",
     [](double bad) {
       g_line_bad = bad;
       surfun(line_dome, 2, 2.0 / (kN - 1), 2, 2.0 / (kN - 1));
       g_line_bad = 0;
     },
     true},
    {"curv3d", [](double bad) { helix(bad); }, false},
    {"curv3d with symbols",
     [](double bad) {
       incmrk(1);
       marker(3);
       helix(bad);
     },
     false},
    {"curv3d solid symbols",
     [](double bad) {
       shdmod("3D", "SYMB");
       incmrk(-1);
       marker(3);
       helix(bad);
     },
     false},
    // The ends of the tube beside the gap are cut square, not mitred.
    {"curv3d tube",
     [](double bad) {
       shdmod("3D", "CURV");
       thkc3d(0.05);
       helix(bad);
     },
     true},
};

}  // namespace

TEST_F(SurfaceHolesTest, InfinityBreaksTheLinesOfSurfacesAndCurvesAsNan) {
  pixels_per_unit_ = 0.25;
  const double inf = std::numeric_limits<double>::infinity();
  for (const LineCase &c : kLineCases)
    for (const char *format : {"PPM", "PDF"}) {
      const bool pdf = std::string(format) == "PDF";
      const std::string file = pdf ? "lines.pdf" : "lines.ppm";
      auto draw = [&](double bad) {
        output_.clear();
        open_page(format, file.c_str(), -1, 1, [] {}, [] { view3d(2.5, -3.5, 4, "ABS"); });
        run([&] { c.draw(bad); });
        close();
        EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
        return pdf ? read_pdf(file) : read_ppm(file);
      };
      SCOPED_TRACE(std::string(c.name) + " " + format);
      const Picture clean = draw(0), gap = draw(std::nan(""));
      ASSERT_TRUE(clean.ok() && gap.ok());
      ASSERT_EQ(gap.rgb.size(), clean.rgb.size());
      long missing = 0, stray = 0;
      for (int v = 0; v < clean.height; ++v)
        for (int u = 0; u < clean.width; ++u) {
          missing += clean.ink(u, v) && !gap.ink(u, v);
          stray += gap.ink(u, v) && !clean.ink(u, v);
        }
      EXPECT_GT(missing, 0);
      if (!c.adds_ink) EXPECT_EQ(stray, 0);
      for (double bad : {inf, -inf}) {
        SCOPED_TRACE(bad);
        const Picture got = draw(bad);
        ASSERT_EQ(got.rgb.size(), gap.rgb.size());
        long differing = 0;
        for (size_t k = 0; k < got.rgb.size(); ++k) differing += got.rgb[k] != gap.rgb[k];
        EXPECT_EQ(differing, 0);
      }
    }
}
