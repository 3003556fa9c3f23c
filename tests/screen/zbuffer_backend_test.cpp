// The depth buffer of the back-end record, its depth-tested lines and the
// shaded triangles, on the in-memory raster.
#include <cmath>
#include <cstring>
#include <limits>

#include "raster/raster_render.h"
#include "screen/zbuffer.h"

namespace {

class ZBufferBackendTest : public RasterDrawTest {
 protected:
  void SetUp() override {
    RasterDrawTest::SetUp();
    ASSERT_NE(open(40, 30, true), nullptr);
    clear();
    clip(0, 0, 39, 29);
  }
  int control(int op) {
    int status = -1;
    scr_zbuffer_control(st, &op, &device_, &status);
    return status;
  }
  void line(double x0, double y0, double x1, double y1, double z0, double z1, int colour) {
    const double x[2] = {x0, x1}, y[2] = {y0, y1}, z[2] = {z0, z1};
    scr_zbuffer_line(st, x, y, &colour, z, &device_);
  }
  void triangle(const double x[3], const double y[3], const double z[3], double r, double g, double b) {
    const double R[3] = {r, r, r}, G[3] = {g, g, g}, B[3] = {b, b, b};
    zbuffer_shaded_triangle(st, x, y, z, R, G, B, &device_);
  }
  bool lit(int x, int y) const { return (at(x, y)[0] | at(x, y)[1] | at(x, y)[2]) != 0; }
  float depth(int x, int y) const { return r->zbuffer[y * r->zbuffer_width + x]; }
  int device_ = kDevVirt;
};

constexpr int kRed = 0x010000FF, kGreen = 0x0100FF00;

TEST_F(ZBufferBackendTest, ControlStatusesAndWhatEachOperationKeeps) {
  EXPECT_EQ(control(1), 2);  // end without begin
  EXPECT_EQ(control(2), 2);
  EXPECT_EQ(control(3), 2);
  EXPECT_EQ(control(0), 0);
  ASSERT_NE(r->zbuffer, nullptr);
  EXPECT_EQ(depth(0, 0), 2.0f);
  EXPECT_EQ(depth(39, 29), 2.0f);
  line(5, 5, 5, 5, 0.25, 0.25, kRed);
  EXPECT_EQ(control(0), 2);  // a second begin keeps the depths
  EXPECT_EQ(depth(5, 5), 0.25f);
  EXPECT_EQ(control(3), 0);  // erase: pixels gone, depths kept
  EXPECT_FALSE(drawn(5, 5));
  EXPECT_EQ(depth(5, 5), 0.25f);
  line(6, 6, 6, 6, 0.5, 0.5, kRed);
  EXPECT_EQ(control(2), 0);  // reset: depths cleared, pixels kept
  EXPECT_EQ(depth(6, 6), 2.0f);
  EXPECT_TRUE(drawn(6, 6));
  EXPECT_EQ(control(1), 0);
  EXPECT_EQ(r->zbuffer, nullptr);
  EXPECT_EQ(control(7), 0);
}

TEST_F(ZBufferBackendTest, EraseOfWhiteTrueColourRasterIsWhiteWithAlphaZero) {
  r->white_background = 1;
  ASSERT_EQ(control(0), 0);
  line(3, 3, 20, 3, 0.1, 0.1, kRed);
  ASSERT_EQ(control(3), 0);
  for (int x : {0, 3, 10, 39}) {
    const uint8_t *p = at(x, 3);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 0);
  }
}

TEST_F(ZBufferBackendTest, LineStepsAndDepthTest) {
  ASSERT_EQ(control(0), 0);
  // End points on one pixel: that pixel, with the first depth.
  line(10.2, 10.3, 9.6, 9.9, 0.3, 0.9, kRed);
  EXPECT_EQ(drawn_pixels(), (Pixels{{10, 10}}));
  EXPECT_EQ(depth(10, 10), 0.3f);
  clear();
  // An exact diagonal: one pixel on every row, both end rows included.
  line(2, 2, 7, 7, 0.5, 0.5, kRed);
  EXPECT_EQ(drawn_pixels(), (Pixels{{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
  clear();
  // A point at exactly the stored depth passes, one beyond the tolerance not.
  line(2, 2, 7, 7, 0.5 + 0.0009, 0.5 + 0.0009, kRed);
  EXPECT_EQ(drawn_pixels().size(), 6u);
  clear();
  line(2, 2, 7, 7, 0.5009 + 0.0011, 0.5009 + 0.0011, kRed);
  EXPECT_TRUE(drawn_pixels().empty());
  // A depth that is not a number never passes and is never stored.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  line(20, 20, 20, 20, nan, nan, kGreen);
  EXPECT_FALSE(drawn(20, 20));
  EXPECT_EQ(depth(20, 20), 2.0f);
}

TEST_F(ZBufferBackendTest, ClipRectangleBoundsAreInclusive) {
  ASSERT_EQ(control(0), 0);
  clip(5, 5, 15, 15);
  line(0, 10, 30, 10, 0.2, 0.2, kRed);
  Pixels p = drawn_pixels();
  EXPECT_EQ(p.size(), 11u);
  EXPECT_TRUE(p.count({5, 10}) && p.count({15, 10}));
  EXPECT_EQ(depth(4, 10), 2.0f);
  EXPECT_EQ(depth(16, 10), 2.0f);
  // A line far outside the raster costs no walk over its length.
  clear();
  line(-1e9, 12, 1e9, 12, 0.2, 0.2, kRed);
  EXPECT_EQ(drawn_pixels().size(), 11u);
}

TEST_F(ZBufferBackendTest, NearerTriangleWinsInEitherOrder) {
  const double x[3] = {2, 35, 2}, y[3] = {2, 15, 28};
  const double near[3] = {0.2, 0.2, 0.2}, far[3] = {0.6, 0.6, 0.6};
  for (bool near_first : {true, false}) {
    clear();
    ASSERT_EQ(control(0), 0);
    if (near_first) {
      triangle(x, y, near, 1, 0, 0);
      triangle(x, y, far, 0, 1, 0);
    } else {
      triangle(x, y, far, 0, 1, 0);
      triangle(x, y, near, 1, 0, 0);
    }
    int red = 0, green = 0;
    for (int yy = 0; yy < 30; ++yy)
      for (int xx = 0; xx < 40; ++xx) {
        red += at(xx, yy)[0] == 255;
        green += at(xx, yy)[1] == 255;
      }
    EXPECT_GT(red, 300) << near_first;
    EXPECT_EQ(green, 0) << near_first;
    ASSERT_EQ(control(1), 0);
  }
}

TEST_F(ZBufferBackendTest, GouraudCentroidIsTheMeanOfTheCorners) {
  // Integer corners whose centroid (16, 12) is a pixel.
  const double x[3] = {3, 36, 9}, y[3] = {2, 8, 26}, z[3] = {0.5, 0.5, 0.5};
  const double R[3] = {1, 0, 0}, G[3] = {0, 1, 0}, B[3] = {0, 0, 1};
  zbuffer_shaded_triangle(st, x, y, z, R, G, B, &device_);
  const uint8_t *p = at(16, 12);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], 85, 3) << c;
  // The corners keep their own colours.
  EXPECT_GT(at(4, 3)[0], 200);
  EXPECT_GT(at(34, 9)[1], 200);
}

TEST_F(ZBufferBackendTest, OneRowTriangleDrawsTheRowBetweenItsEnds) {
  const double x[3] = {20, 4, 12}, y[3] = {8.2, 8.0, 7.9}, z[3] = {0.5, 0.5, 0.5};
  triangle(x, y, z, 1, 1, 1);
  Pixels p = drawn_pixels();
  EXPECT_EQ(p.size(), 17u);
  EXPECT_TRUE(p.count({4, 8}) && p.count({20, 8}));
}

TEST_F(ZBufferBackendTest, ColourIndexTrianglesAndTheSeamlessQuadrilateral) {
  // One colour-table index per corner: a constant index fills in that index.
  const int x[3] = {2, 30, 2}, y[3] = {2, 2, 20}, c[3] = {7, 7, 7};
  shaded_triangle(st, x, y, c, &device_);
  EXPECT_EQ(at(5, 5)[0], r->red[7]);
  EXPECT_EQ(at(5, 5)[1], r->green[7]);
  clear();
  // The two triangles of a quadrilateral cover it without a seam, each pixel
  // with the index of its bilinear position.
  const int qx[4] = {2, 37, 37, 2}, qy[4] = {2, 2, 27, 27}, qc[4] = {10, 40, 100, 70};
  shaded_quad_triangle(st, qx, qy, qc, 1, &device_);
  shaded_quad_triangle(st, qx, qy, qc, 2, &device_);
  for (int yy = 2; yy <= 27; ++yy)
    for (int xx = 2; xx <= 37; ++xx) ASSERT_TRUE(lit(xx, yy)) << xx << "," << yy;
  EXPECT_EQ(quad_bilinear_colour(2, 2, qx, qy, qc), 10);
  EXPECT_EQ(quad_bilinear_colour(37, 27, qx, qy, qc), 100);
  const int mid = quad_bilinear_colour(19, 14, qx, qy, qc);
  EXPECT_NEAR(mid, (10 + 40 + 100 + 70) / 4, 3);
  const uint8_t *p = at(19, 14);
  EXPECT_EQ(p[0], r->red[mid]);
  EXPECT_EQ(quad_bilinear_colour(0, 0, qx, qy, qc), -1);
  EXPECT_EQ(quad_bilinear_colour(39, 14, qx, qy, qc), -1);
}

TEST(ZBufferSwap, BlackAndWhiteTradePlacesOthersStay) {
  uint8_t w[3] = {255, 255, 255}, k[3] = {0, 0, 0}, o[3] = {255, 0, 0};
  swap_black_white(w);
  swap_black_white(k);
  swap_black_white(o);
  EXPECT_EQ(w[0] + w[1] + w[2], 0);
  EXPECT_EQ(k[0] + k[1] + k[2], 765);
  EXPECT_EQ(o[0], 255);
  EXPECT_EQ(o[1], 0);
}

}  // namespace
