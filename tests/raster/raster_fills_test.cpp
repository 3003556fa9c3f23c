// The raster's filled primitives pixel by pixel: rectangles, points,
// markers and flat triangles, and the vertex order of triangles.
#include <cstring>
#include <set>
#include <utility>

#include "raster/raster_render.h"
#include "screen/screen.h"

namespace {

class RasterFillsTest : public RasterDrawTest {};

}  // namespace

TEST_F(RasterFillsTest, RectanglesAreCutToTheClipWhenOnAndToTheRasterAlways) {
  ASSERT_NE(open(20, 10), nullptr);
  clip(5, 2, 9, 6, true);
  ras_fill_rect(st, 0, 0, 12, 8, 3);
  EXPECT_EQ(drawn_pixels().size(), 5u * 5);
  EXPECT_TRUE(drawn(5, 2) && drawn(9, 6) && !drawn(10, 6));
  EXPECT_EQ(r->colour_index, 1);  // the current colour is kept
  clear();
  r->clipping_on = 0;
  ras_fill_rect(st, 0, 0, 12, 8, 3);
  EXPECT_EQ(drawn_pixels().size(), 13u * 9);
  // Beyond the raster's edges only the raster's part is filled.
  clear();
  ras_fill_rect(st, -2147483647 - 1, -5, 2147483647, 2147483647, 3);
  EXPECT_EQ(drawn_pixels().size(), 20u * 10);
  clear();
  ras_fill_rect(st, 4, 4, 3, 9, 3);  // x0 > x1 draws nothing
  EXPECT_TRUE(drawn_pixels().empty());
}

TEST_F(RasterFillsTest, PointsKeepToTheClipWhateverTheFlag) {
  ASSERT_NE(open(10, 10, true), nullptr);
  clip(2, 2, 7, 7, false);
  ras_point(st, 1, 1, 0x01000000 | 0x0000FF);
  ras_point(st, 3, 3, 0x01000000 | 0x0000FF);
  ras_point(st, -1, 30, 0x01000000 | 0x0000FF);
  EXPECT_EQ(drawn_pixels(), (Pixels{{3, 3}}));
  EXPECT_EQ(at(3, 3)[0], 255);
  EXPECT_EQ(at(3, 3)[3], 255);
}

TEST_F(RasterFillsTest, MarkerShapes) {
  ASSERT_NE(open(40, 40), nullptr);
  // A size of 1 sets the centre pixel only.
  for (int n = 0; n < 24; ++n) {
    clear();
    ras_symbol(st, n, 20, 20, 1);
    EXPECT_EQ(drawn_pixels(), (Pixels{{20, 20}})) << "symbol " << n;
  }
  // The octagon's corners lie a quarter of the size from the centre lines.
  clear();
  ras_symbol(st, 1, 20, 20, 16);
  EXPECT_TRUE(drawn(16, 12) && drawn(24, 12) && drawn(28, 16) && drawn(28, 24) && drawn(12, 16));
  EXPECT_FALSE(drawn(15, 12) || drawn(25, 12) || drawn(12, 12));
  // Symbol 8 is a plus and a cross; 11 both triangles; 14 a square with a
  // triangle.
  clear();
  ras_symbol(st, 8, 20, 20, 10);
  EXPECT_TRUE(drawn(15, 20) && drawn(20, 15) && drawn(15, 15) && drawn(25, 15) && !drawn(15, 17));
  clear();
  ras_symbol(st, 11, 20, 20, 10);
  EXPECT_TRUE(drawn(20, 15) && drawn(20, 25) && drawn(15, 15) && drawn(15, 25));
  clear();
  ras_symbol(st, 14, 20, 20, 10);
  EXPECT_TRUE(drawn(15, 15) && drawn(25, 25) && drawn(20, 15));
  // The filled shapes hold their inside; their outlines alone do not.
  const int outline_of[6] = {0, 1, 2, 5, 6, 15};
  for (int n = 16; n <= 21; ++n) {
    clear();
    ras_symbol(st, n, 20, 20, 12);
    EXPECT_TRUE(drawn(20, 21)) << "symbol " << n;
    clear();
    ras_symbol(st, outline_of[n - 16], 20, 20, 12);
    EXPECT_FALSE(drawn(20, 21)) << "symbol " << outline_of[n - 16];
  }
  // Symbol 22 with pen width 3: a half circle on a base three rows thick.
  clear();
  r->device_line_width = 3;
  ras_symbol(st, 22, 20, 20, 10);
  EXPECT_TRUE(drawn(20, 19) && drawn(20, 20) && drawn(20, 21) && !drawn(20, 22));
  EXPECT_TRUE(drawn(20, 15) && !drawn(20, 25));
  // Symbol 23 is the upper half of a disc.
  clear();
  r->device_line_width = 1;
  ras_symbol(st, 23, 20, 20, 10);
  EXPECT_TRUE(drawn(20, 15) && drawn(20, 20) && !drawn(20, 21));
  // A number outside 0..23 draws nothing.
  clear();
  ras_symbol(st, 24, 20, 20, 10);
  ras_symbol(st, -1, 20, 20, 10);
  EXPECT_TRUE(drawn_pixels().empty());
}

TEST_F(RasterFillsTest, MarkersClipAndRestoreTheFlag) {
  ASSERT_NE(open(40, 40), nullptr);
  clip(0, 0, 19, 39, false);
  ras_symbol(st, 16, 20, 20, 10);
  EXPECT_EQ(r->clipping_on, 0);
  EXPECT_TRUE(drawn(19, 20) && !drawn(20, 20) && !drawn(25, 20));
  r->clipping_on = 1;
  ras_symbol(st, 0, 10, 10, 4);
  EXPECT_EQ(r->clipping_on, 1);
  // A marker far off the raster costs nothing and draws nothing.
  clear();
  ras_symbol(st, 21, 2147483647, -2147483647 - 1, 2147483647);
  ras_symbol(st, 8, -2147483647 - 1, 5, 2147483647);
  EXPECT_TRUE(drawn(0, 5));
}

TEST_F(RasterFillsTest, FlatTriangles) {
  ASSERT_NE(open(30, 30, true), nullptr);
  // All three corners on one row: the span between the outermost ones.
  int xs[3] = {12, 4, 20}, ys[3] = {7, 7, 7}, colour = 0x01000000 | 0x00FF80;  // red 128, green 255
  ras_fill_triangle(st, xs, ys, &colour);
  Pixels want;
  for (int x = 4; x <= 20; ++x) want.insert({x, 7});
  EXPECT_EQ(drawn_pixels(), want);
  // The triangle's colour stays the current colour.
  EXPECT_EQ(r->colour, static_cast<uint32_t>(colour));
  EXPECT_EQ(r->colour_rgb[1], 255);
  // A horizontal top edge starts both walkers on the top row.
  std::memset(r->current_raster, 0, static_cast<size_t>(r->row_bytes) * r->area_height);
  int tx[3] = {5, 25, 15}, ty[3] = {5, 5, 25};
  ras_fill_triangle(st, tx, ty, &colour);
  for (int x = 5; x <= 25; ++x) EXPECT_NE(at(x, 5)[1], 0) << x;
  EXPECT_NE(at(15, 25)[1], 0);
  EXPECT_EQ(at(14, 25)[1], 0);
  EXPECT_NE(at(10, 15)[1], 0);
  EXPECT_EQ(at(9, 15)[1], 0);
  // A triangle far off the raster costs nothing.
  int fx[3] = {-2000000000, 2000000000, 0}, fy[3] = {-2000000000, -2000000000, 2000000000};
  ras_fill_triangle(st, fx, fy, &colour);
  EXPECT_NE(at(0, 29)[1], 0);
}

TEST_F(RasterFillsTest, TriangleVertexOrder) {
  struct Case {
    int y[3];
    int order[3];
  } cases[] = {
      {{5, 1, 3}, {1, 2, 0}}, {{5, 1, 5}, {1, 0, 2}}, {{5, 1, 9}, {1, 0, 2}}, {{5, 5, 5}, {2, 1, 0}},
      {{5, 3, 3}, {2, 1, 0}}, {{1, 5, 3}, {0, 2, 1}}, {{1, 5, 5}, {0, 1, 2}}, {{1, 5, 1}, {2, 0, 1}},
  };
  for (const Case &c : cases) {
    int a, b, d;
    triangle_vertex_order(c.y, &a, &b, &d);
    EXPECT_EQ(a, c.order[0]) << c.y[0] << " " << c.y[1] << " " << c.y[2];
    EXPECT_EQ(b, c.order[1]) << c.y[0] << " " << c.y[1] << " " << c.y[2];
    EXPECT_EQ(d, c.order[2]) << c.y[0] << " " << c.y[1] << " " << c.y[2];
  }
  struct DoubleCase {
    double y[3];
    int order[3];
  } doubles[] = {
      {{1, 5, 1}, {2, 0, 1}}, {{1, 5, 5}, {0, 1, 2}}, {{1, 5, 3}, {0, 2, 1}},
      {{5, 5, 5}, {2, 1, 0}}, {{5, 1, 5}, {1, 0, 2}}, {{5, 1, 3}, {1, 2, 0}},
  };
  for (const DoubleCase &c : doubles) {
    int a, b, d;
    triangle_vertex_order_double(c.y, &a, &b, &d);
    EXPECT_EQ(a, c.order[0]) << c.y[0] << " " << c.y[1] << " " << c.y[2];
    EXPECT_EQ(b, c.order[1]) << c.y[0] << " " << c.y[1] << " " << c.y[2];
    EXPECT_EQ(d, c.order[2]) << c.y[0] << " " << c.y[1] << " " << c.y[2];
  }
  // Whatever the ties, the three indices are a permutation sorted by y.
  for (int i = 0; i < 27; ++i) {
    const int y[3] = {i % 3, i / 3 % 3, i / 9};
    int a, b, d;
    triangle_vertex_order(y, &a, &b, &d);
    EXPECT_EQ(a + b + d, 3);
    EXPECT_TRUE(y[a] <= y[b] && y[b] <= y[d]) << i;
  }
}
