// Clipping to the axis system on raster output, on upright and turned
// pages: a curve inside the axis system is drawn as the same line drawn
// without clipping, and what lies outside is cut at the axis window.
#include <string>

#include "raster/image_check.h"
#include "support/test_support.h"

namespace {

// A page of 3001 x 2001 with an axis system whose plot units are whole:
// user (x, y) lies at plot (500 + 100 x, 1500 - 100 y).
void draw(const char *mode, const char *file, bool curve_call, double end = 9) {
  const int to = static_cast<int>(500 + 100 * end);
  metafl("PNG");
  setfil(file);
  filmod("DELE");
  page(3001, 2001);
  pagmod(mode);
  kelini();
  nograf();
  axspos(500, 1500);
  axslen(1001, 1001);
  graf(0, 10, 0, 2, 0, 10, 0, 2);
  color("white");
  if (curve_call) {
    const double x[2] = {1, end}, y[2] = {1, end};
    curve(x, y, 2);
  } else {
    line(600, 1400, to, 2000 - to);
  }
  endgrf();
  kelfin();
}

}  // namespace

TEST_F(KelvorTest, AxisClippingOnRastersFollowsTheDevice) {
  for (const char *mode : {"LAND", "PORT", "MOVI", "NONE"}) {
    SCOPED_TRACE(mode);
    capture_stdout([&] {
      draw(mode, "curve.png", true);
      draw(mode, "line.png", false);
      draw(mode, "cut.png", true, 12);  // runs out of the axis system
      draw(mode, "corner.png", false, 9.99);  // to the last plot unit inside
      draw(mode, "empty.png", true, 1.0 + 1e-9);
    });
    const std::string line = read_file("line.png");
    EXPECT_FALSE(line == read_file("empty.png"));
    EXPECT_TRUE(read_file("curve.png") == line);
    // Cut at the corner (10, 10) of the axis system: the line to the
    // corner, each pixel within one of the other's.
    const DecodedImage cut = pil_decode("cut.png"), corner = pil_decode("corner.png");
    ASSERT_TRUE(cut.ok() && corner.ok() && cut.width == corner.width && cut.height == corner.height);
    EXPECT_EQ(stray_pixels(cut, corner), 0);
    EXPECT_EQ(stray_pixels(corner, cut), 0);
  }
}
