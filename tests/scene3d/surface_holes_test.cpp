// Shaded surfaces with values that are not finite: a NaN or an infinity in
// z (or in the colour matrix of surshc) makes a hole of the faces round
// it.  Nothing is drawn outside the 3D box, and away from the hole the
// picture is the one of the same grid without the bad value.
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
      long differing = 0, stray = 0, hole = 0;
      for (int v = 0; v < want.height; ++v)
        for (int u = 0; u < want.width; ++u) {
          const bool near = u >= reach[0] && u <= reach[2] && v >= reach[1] && v <= reach[3];
          const unsigned char *a = got.at(u, v), *b = want.at(u, v);
          const bool same = std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
          if (!near && !same) ++differing;
          if (got.ink(u, v) && !want.ink(u, v)) ++stray;
          if (near && want.ink(u, v) && !got.ink(u, v)) ++hole;
        }
      EXPECT_EQ(differing, 0);
      EXPECT_EQ(stray, 0);  // nothing beyond the surface, no polygon to a corner
      EXPECT_GT(hole, 0);   // the faces round the bad value are left out
    }
  }
}
