// The line rasteriser pixel by pixel: thin and thickened lines, spans at the
// clip edges, antialiasing, wide lines with caps, discs and the scan-line
// fill, and lines reaching far outside the raster.
#include <cstring>
#include <set>
#include <utility>

#include "raster/raster_render.h"

namespace {

class RasterLinesTest : public RasterDrawTest {
 protected:
  void polyline(std::initializer_list<int> xy) {
    std::vector<int> xs, ys;
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
      xs.push_back(*it);
      ys.push_back(*(it + 1));
    }
    ras_draw_polyline(r, xs.data(), ys.data(), static_cast<int>(xs.size()));
  }
};

}  // namespace

TEST_F(RasterLinesTest, ThinLinesStartAtTheirFirstPoint) {
  ASSERT_NE(open(8, 4), nullptr);
  r->clipping_on = 0;
  polyline({0, 0, 4, 1});
  EXPECT_EQ(drawn_pixels(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}));
  clear();
  polyline({4, 1, 0, 0});
  EXPECT_EQ(drawn_pixels(), (Pixels{{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}));
  // The clipped form draws the same pixels.
  clear();
  clip(0, 0, 7, 3);
  polyline({0, 0, 4, 1});
  EXPECT_EQ(drawn_pixels(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}));
}

TEST_F(RasterLinesTest, DotsByPenWidthAndCap) {
  ASSERT_NE(open(20, 20), nullptr);
  struct Case {
    int width, cap;
    size_t count;
  } cases[] = {{1, 2, 1}, {5, 0, 1}, {4, 2, 16}, {5, 2, 25}, {5, 1, 17}};
  for (const Case &c : cases) {
    clear();
    r->device_line_width = c.width;
    r->device_line_cap = c.cap;
    polyline({10, 10});
    Pixels p = drawn_pixels();
    EXPECT_EQ(p.size(), c.count) << "width " << c.width << " cap " << c.cap;
    EXPECT_TRUE(p.count({10, 10}));
  }
  // The square cap of width 4 runs from x - 2 to x + 1.
  clear();
  r->device_line_width = 4;
  r->device_line_cap = 2;
  polyline({10, 10});
  EXPECT_TRUE(drawn(8, 8) && drawn(11, 11) && !drawn(12, 12) && !drawn(7, 7));
}

TEST_F(RasterLinesTest, ThickenedSpansAtTheClipEdges) {
  ASSERT_NE(open(20, 20), nullptr);
  clip(2, 5, 17, 14);
  r->device_line_width = 3;
  ras_hline_indexed(r, 0, 5, 19);
  EXPECT_EQ(drawn_pixels().size(), 2u * 16);
  EXPECT_TRUE(drawn(2, 5) && drawn(17, 6) && !drawn(1, 5) && !drawn(18, 5) && !drawn(5, 4) && !drawn(5, 7));
  clear();
  ras_hline_indexed(r, 3, 14, 8);
  EXPECT_EQ(drawn_pixels(), (Pixels{{3, 14}, {4, 14}, {5, 14}, {6, 14}, {7, 14}, {8, 14}}));
  // With clipping off the span itself is drawn as given (within the
  // raster); its extra rows still keep to the clip rows.
  clear();
  r->clipping_on = 0;
  ras_hline_indexed(r, -5, 4, 30);
  Pixels p = drawn_pixels();
  EXPECT_EQ(p.size(), 2u * 20);
  EXPECT_TRUE(p.count({0, 4}) && p.count({19, 5}) && !p.count({0, 3}));
}

TEST_F(RasterLinesTest, SteepClippedLineThickensByFormat) {
  for (bool tc : {true, false}) {
    ASSERT_NE(open(20, 20, tc), nullptr) << tc;
    clip(5, 0, 19, 19);
    r->device_line_width = 3;
    // A steep line whose centre runs left of the clip's first column: the
    // true-colour line thickens into that column, the indexed one does not.
    polyline({3, 1, 4, 17});
    bool edge = false;
    for (int y = 0; y < 20; ++y) edge = edge || drawn(5, y);
    EXPECT_EQ(edge, tc) << (tc ? "true colour" : "indexed");
    EXPECT_FALSE(drawn(4, 10));
    close_plot();
  }
}

TEST_F(RasterLinesTest, WideLineCaps) {
  ASSERT_NE(open(32, 24), nullptr);
  r->device_line_width = 4;
  struct Case {
    int cap, x0, x1;
  } cases[] = {{0, 10, 20}, {2, 8, 22}};
  for (const Case &c : cases) {
    clear();
    r->device_line_cap = c.cap;
    polyline({10, 10, 20, 10});
    Pixels p = drawn_pixels();
    Pixels want;
    for (int y = 9; y <= 12; ++y)
      for (int x = c.x0; x <= c.x1; ++x) want.insert({x, y});
    EXPECT_EQ(p, want) << "cap " << c.cap;
  }
  clear();
  r->device_line_cap = 1;
  polyline({10, 10, 20, 10});
  EXPECT_TRUE(drawn(8, 10) && drawn(22, 10) && !drawn(23, 10) && !drawn(7, 10));
}

TEST_F(RasterLinesTest, ClosedWideLineJoinsAtItsStartAndHasNoCaps) {
  ASSERT_NE(open(40, 40), nullptr);
  r->device_line_width = 6;
  r->device_line_cap = 2;
  // Closed with the bevel join: the start corner is cut, where a square cap
  // would have filled it.
  r->device_line_join = 2;
  polyline({10, 10, 30, 10, 30, 30, 10, 30, 10, 10});
  EXPECT_FALSE(drawn(7, 8));
  EXPECT_FALSE(drawn(32, 8));
  EXPECT_TRUE(drawn(32, 9) && drawn(31, 9));
  // The same path left open gets its square cap there.
  clear();
  polyline({10, 10, 30, 10, 30, 30, 10, 30, 10, 11});
  EXPECT_TRUE(drawn(7, 8));
  // The mitred start corner is filled like every other corner.
  clear();
  r->device_line_join = 0;
  polyline({10, 10, 30, 10, 30, 30, 10, 30, 10, 10});
  EXPECT_TRUE(drawn(7, 8) && drawn(8, 8) && drawn(32, 8) && drawn(32, 32) && drawn(7, 32));
}

TEST_F(RasterLinesTest, DiscAtTheClipTopKeepsItsLowerHalf) {
  ASSERT_NE(open(20, 20), nullptr);
  clip(0, 6, 19, 19);
  ras_fill_disc(r, 10, 6, 3, 0);
  EXPECT_TRUE(drawn(10, 6) && drawn(7, 6) && drawn(13, 6) && drawn(10, 9));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_FALSE(drawn(x, y));
  clear();
  ras_fill_disc(r, 10, 10, 3, 1);
  EXPECT_TRUE(drawn(10, 7) && drawn(10, 10) && !drawn(10, 11));
}

TEST_F(RasterLinesTest, ScanLineFillIsEvenOddWithAtMost99Crossings) {
  ASSERT_NE(open(60, 40), nullptr);
  // A square with a square hole traced the other way round.
  const double xs[10] = {5, 35, 35, 5, 5, 15, 15, 25, 25, 15}, ys[10] = {5, 5, 35, 35, 5, 15, 25, 25, 15, 15};
  int overflow = -1;
  ras_scanline_fill(r, xs, ys, 10, &overflow);
  EXPECT_EQ(overflow, 0);
  EXPECT_TRUE(drawn(8, 20) && drawn(32, 20) && !drawn(20, 20));
  // A comb with 60 teeth: 120 crossings on the rows through the teeth.
  clear();
  std::vector<double> cx, cy;
  for (int i = 0; i < 60; ++i) {
    cx.insert(cx.end(), {0.5 * i, 0.5 * i + 0.25});
    cy.insert(cy.end(), {30, 10});
  }
  cx.insert(cx.end(), {30, 0});
  cy.insert(cy.end(), {35, 35});
  ras_scanline_fill(r, cx.data(), cy.data(), static_cast<int>(cx.size()), &overflow);
  EXPECT_EQ(overflow, 1);
}

TEST_F(RasterLinesTest, AntialiasedLineBlendsTwoRows) {
  ASSERT_NE(open(8, 4, true), nullptr);
  ras_set_colour(st, 0x01FFFFFF);
  r->line_smoothing = 1;
  polyline({0, 0, 4, 1});
  EXPECT_EQ(at(0, 0)[0], 255);
  EXPECT_EQ(at(4, 1)[0], 255);
  const int rows[3][2] = {{191, 64}, {128, 128}, {64, 191}};
  for (int x = 1; x <= 3; ++x) {
    EXPECT_EQ(at(x, 0)[0], rows[x - 1][0]) << x;
    EXPECT_EQ(at(x, 1)[0], rows[x - 1][1]) << x;
    EXPECT_EQ(at(x, 1)[3], 255);
  }
}

// With clipping off the drawing layer is trusted to stay inside, but no
// caller can make the raster write outside its buffer: lines, wide lines,
// spans and discs reaching far beyond the raster draw their inside part.
TEST_F(RasterLinesTest, EverythingStaysInsideTheRaster) {
  for (bool tc : {false, true}) {
    ASSERT_NE(open(16, 12, tc), nullptr);
    for (int clipping : {0, 1}) {
      clip(-100, -100, 1000, 1000, clipping != 0);
      for (int w : {1, 2, 3, 4, 9}) {
        r->device_line_width = w;
        r->line_smoothing = w == 1;
        for (int cap : {0, 1, 2}) {
          r->device_line_cap = cap;
          polyline({-2000000000, 5, 2000000000, 6});
          polyline({5, -2000000000, 6, 2000000000});
          polyline({-1000000000, -1000000000, 1000000000, 999999999, 8, 3});
          polyline({-50, -40, 70, 60, -30, 90});
          polyline({2147483647, -2147483647 - 1});
        }
      }
      ras_fill_disc(r, 8, 6, 100000, 0);
      ras_hline_indexed(r, -2147483647 - 1, 3, 2147483647);
      ras_vline_rgba(r, 3, -2147483647 - 1, 2147483647);
    }
    EXPECT_TRUE(drawn(0, 0) && drawn(15, 11));
    close_plot();
  }
}
