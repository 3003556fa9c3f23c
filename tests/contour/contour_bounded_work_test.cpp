// Colour plots whose work grows with what lies off the page: filled cells
// across many bands reaching far beyond the axis system and matrices with
// huge subdivisions.  Each finishes in a moment and draws what the same
// plot draws when everything drawn is seen.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "raster/image_check.h"
#include "support/test_support.h"

namespace {

constexpr double kLimit = 5.0;  // seconds, with room for the sanitizers

// A square PNG page with an axis system of 1001 x 1001 plot units, x and y
// from 0 to 1: one user unit is 1000 plot units.  Returns what the library printed.
std::string png_plot(const char *file, const std::function<void()> &draw) {
  return capture_stdout([&] {
    metafl("PNG");
    setfil(file);
    filmod("DELE");
    page(2001, 2001);
    kelini();
    axspos(400, 1600);
    axslen(1001, 1001);
    graf3(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
    draw();
    endgrf();
    kelfin();
  });
}

// The two PNG files hold the same picture.
void expect_same_picture(const char *a, const char *b) {
  const DecodedImage p = pil_decode(a), q = pil_decode(b);
  ASSERT_TRUE(p.ok() && q.ok());
  ASSERT_EQ(p.width, q.width);
  ASSERT_EQ(p.height, q.height);
  long differ = 0;
  for (size_t k = 0; k < p.rgba.size(); k += 4) differ += p.rgba[k] != q.rgba[k] || p.rgba[k + 1] != q.rgba[k + 1] ||
                                                          p.rgba[k + 2] != q.rgba[k + 2];
  EXPECT_EQ(differ, 0);
}

}  // namespace

using ContourBoundedWorkTest = KelvorTest;

// One cell of the plane z = 0.3 x + 0.7 y across four bands, from 0 to 100
// in both directions: 20000 x 20000 sub-cells, of which the 200 x 200 in
// the axis system are seen.  They are those of the cell from 0 to 1.
TEST_F(ContourBoundedWorkTest, SubCellsOfAHugeCellAreFilledWhereTheyAreSeen) {
  const double levels[3] = {0.2123, 0.4567, 0.6789};
  auto cell = [&](bool arrays, double e) {
    const double x[2] = {0, e}, z[4] = {0, 0.7 * e, 0.3 * e, e};
    const double xa[4] = {0, 0, e, e}, ya[4] = {0, e, 0, e};
    if (arrays)
      conshd2(xa, ya, z, 2, 2, levels, 3);
    else
      conshd(x, 2, x, 2, z, levels, 3);
  };
  for (bool arrays : {false, true}) {
    SCOPED_TRACE(arrays ? "conshd2" : "conshd");
    const double t = seconds([&] { png_plot("huge.png", [&] { cell(arrays, 100); }); });
    EXPECT_LT(t, kLimit);
    png_plot("seen.png", [&] { cell(arrays, 1); });
    expect_same_picture("huge.png", "seen.png");
  }
}

// crvmat with 1000 subdivisions per cell of a 10 x 10 matrix: 8.1e7 points,
// up to eight hundred on a plot unit, are refused with warning 2 and nothing
// is drawn; points as dense but few, or as many but a plot unit apart, are
// drawn as before.
TEST_F(ContourBoundedWorkTest, MatricesOfPointsCloserThanAPlotUnitWithoutEnd) {
  std::vector<double> z(100);
  for (size_t k = 0; k < z.size(); ++k) z[k] = static_cast<double>(k % 7) / 7;
  std::string out;
  const double t = seconds([&] { out = png_plot("refused.png", [&] { crvmat(z.data(), 10, 10, 1000, 1000); }); });
  EXPECT_LT(t, kLimit);
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in crvmat"), std::string::npos) << out;
  png_plot("empty.png", [] {});
  expect_same_picture("refused.png", "empty.png");
  const std::array<int, 2> drawn[2] = {{400, 1}, {100, 100}};
  for (const auto &sub : drawn) {
    SCOPED_TRACE(sub[0]);
    out = png_plot("drawn.png", [&] { crvmat(z.data(), 10, 10, sub[0], sub[1]); });
    EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
    EXPECT_NE(read_file("drawn.png"), read_file("empty.png"));
  }
}
