// The scan-line polygon fill: the even-odd rule over several polygons, the
// scan range, vertices on a scan line, the crossing capacity, and the map
// mode that fills the axis rectangle outside the polygons.
#include <cmath>

#include "axes/axes.h"
#include "draw/areas.h"
#include "maps/map_shading.h"
#include "maps/maps.h"
#include "text/text_fixture.h"

namespace {

struct Fill {
  std::vector<double> xs, ys;
  std::vector<int> counts;
  void add(std::initializer_list<Point> points) {
    for (const Point &p : points) {
      xs.push_back(p.first);
      ys.push_back(p.second);
    }
    counts.push_back(static_cast<int>(points.size()));
  }
  void run(GlobalState *st, int mode, int capacity = 20) {
    std::vector<int> sizes, links;
    for (int n : counts) sizes.push_back(n + 20);
    links.resize(xs.size() + 20 * counts.size() + 1);
    std::vector<double> crossings(capacity + 1);
    std::vector<int> crossing_links(capacity + 5);
    fill_polygons_scanline(st, mode, xs.data(), ys.data(), counts.data(), static_cast<int>(counts.size()), 1.0,
                           links.data(), sizes.data(), capacity, crossings.data(), capacity + 5,
                           crossing_links.data(), map_pseudocylindrical(st) ? map_row_ends : nullptr);
  }
};

// The stretches drawn on the scan line at y, as (left, right) pairs.
std::vector<Point> stretches(const std::vector<Polyline> &lines, double y) {
  std::vector<Point> s;
  for (const Polyline &l : lines)
    if (l.size() == 2 && std::fabs(l[0].second - y) < 1e-3 && std::fabs(l[1].second - y) < 1e-3)
      s.push_back({std::min(l[0].first, l[1].first), std::max(l[0].first, l[1].first)});
  std::sort(s.begin(), s.end());
  return s;
}

}  // namespace

TEST_F(TextTest, ScanLinesOfASquareAndTheEvenOddRule) {
  open_plot();
  Fill square;
  square.add({{10, 10}, {30, 10}, {30, 20}, {10, 20}});
  square.run(st_, 0);
  EXPECT_EQ(st_->hatching_active, 0);
  Fill nested;  // the inner square stays empty
  nested.add({{100, 110}, {160, 110}, {160, 170}, {100, 170}});
  nested.add({{120, 130}, {140, 130}, {140, 150}, {120, 150}});
  nested.run(st_, 0);
  Fill overlapping;  // so does the overlap of two squares
  overlapping.add({{200, 210}, {240, 210}, {240, 250}, {200, 250}});
  overlapping.add({{220, 230}, {260, 230}, {260, 270}, {220, 270}});
  overlapping.run(st_, 0);
  std::vector<Polyline> lines = close_plot();
  // Lines from 9.5 to 20.5: the first and the last cross nothing.
  EXPECT_TRUE(stretches(lines, 9.5).empty());
  for (int k = 0; k < 10; ++k) EXPECT_EQ(stretches(lines, 10.5 + k), (std::vector<Point>{{10, 30}})) << k;
  EXPECT_TRUE(stretches(lines, 20.5).empty());
  EXPECT_EQ(lines.size(), 10u + (60u + 20u) + (60u + 20u));
  // Each stretch runs from the larger to the smaller x.
  for (const Polyline &l : lines) EXPECT_GE(l[0].first, l[1].first);
  EXPECT_EQ(stretches(lines, 120.5), (std::vector<Point>{{100, 160}}));
  EXPECT_EQ(stretches(lines, 140.5), (std::vector<Point>{{100, 120}, {140, 160}}));
  EXPECT_EQ(stretches(lines, 220.5), (std::vector<Point>{{200, 240}}));
  EXPECT_EQ(stretches(lines, 240.5), (std::vector<Point>{{200, 220}, {240, 260}}));
}

TEST_F(TextTest, VerticesOnAScanLine) {
  open_plot();
  Fill notch;  // a notch whose tip lies on the line 12.5, a left side that bends there
  notch.add({{100, 10}, {120, 10}, {120, 20}, {110, 12.5}, {100, 20}, {98, 12.5}});
  notch.run(st_, 0);
  std::vector<Polyline> lines = close_plot();
  // The turning tip gives two equal crossings, which are removed; the bend
  // passes on and gives one.
  EXPECT_EQ(stretches(lines, 12.5), (std::vector<Point>{{98, 120}}));
  std::vector<Point> below = stretches(lines, 16.5);
  ASSERT_EQ(below.size(), 2u);
  EXPECT_NEAR(below[0].first, 98 + 2 * 4 / 7.5, 1e-3);
  EXPECT_NEAR(below[0].second, 110 - 4 / 7.5 * 10, 1e-3);
}

TEST_F(TextTest, TooManyCrossingsStopTheFill) {
  open_plot();
  Fill two;
  two.add({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
  two.add({{30, 10}, {40, 10}, {40, 20}, {30, 20}});
  std::string out = messages([&] { two.run(st_, 0, 2); });
  EXPECT_NE(out.find("Warning 26: Too many intersections"), std::string::npos) << out;
  EXPECT_NE(out.find("( 3)"), std::string::npos) << out;
  EXPECT_EQ(st_->hatching_active, 0);
  EXPECT_TRUE(close_plot().empty());
}

TEST_F(TextTest, MapModeFillsTheAxisRectangleOutsideThePolygons) {
  open_plot();
  st_->axis_position_x = 100;
  st_->axis_position_y = 300;
  st_->axis_length[0] = 200;
  st_->axis_length[1] = 100;
  Fill none;
  none.run(st_, 1);
  Fill square;
  square.add({{150, 210}, {200, 210}, {200, 260}, {150, 260}});
  square.run(st_, 1);
  std::vector<Polyline> lines = close_plot();
  // From 199.5 to 300.5: 102 lines over the whole width.
  int full = 0;
  for (const Polyline &l : lines)
    if (l.size() == 2 && std::fabs(l[0].first - 100) < 1e-3 && std::fabs(l[1].first - 300) < 1e-3) ++full;
  EXPECT_EQ(full, 102 + 102 - 50);
  // Lines through the square leave it out: left end to 150, 200 to the right end.
  std::vector<Polyline> pieces;
  for (const Polyline &l : lines)
    if (std::fabs(l[0].second - 230.5) < 1e-3) pieces.push_back(l);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1][0], (Point{100, 230.5}));
  EXPECT_EQ(pieces[1][1], (Point{150, 230.5}));
  EXPECT_EQ(pieces[2][0], (Point{200, 230.5}));
  EXPECT_EQ(pieces[2][1], (Point{300, 230.5}));
}

// On a pseudo-cylindrical map each line of the map mode runs from the curved
// left border to the curved right border, and the lines shrink towards the
// poles, where both borders meet.
TEST_F(TextTest, MapModeEndsLinesAtThePseudocylindricalBorder) {
  open_plot();
  axspos(100, 700);
  axslen(800, 400);
  frame(0);
  projct("AITO");
  grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
  ASSERT_EQ(getlev(), 2);
  st_->internal_coordinates = 1;
  Fill none;
  none.run(st_, 1);
  st_->internal_coordinates = 0;
  double pole_x, south_y, north_y;
  pos2pt(0, -90, &pole_x, &south_y);
  pos2pt(0, 90, &pole_x, &north_y);
  endgrf();
  std::vector<Polyline> lines = close_plot();
  // The plot y of the left border at latitude lat, and the latitude at
  // which the border reaches y.
  auto border = [&](double y) {
    double lo = -90, hi = 90;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      double x, yp;
      user_to_plot(st_, -180, mid, &x, &yp);
      (yp > y ? lo : hi) = mid;
    }
    double x, yp;
    user_to_plot(st_, -180, lo, &x, &yp);
    return x;
  };
  int checked = 0, polar = 0;
  for (const Polyline &l : lines) {
    if (l.size() != 2 || l[0].second != l[1].second) continue;
    const double y = l[0].second;
    if (y > south_y - 2 || y < north_y + 2) {
      EXPECT_LT(std::fabs(l[1].first - l[0].first), 200) << y;
      ++polar;
    } else if (y > north_y + 60 && y < south_y - 60) {
      EXPECT_NEAR(l[0].first, border(y), 1.0) << y;
      EXPECT_NEAR(l[1].first, 2 * pole_x - border(y), 1.0) << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 250);
  EXPECT_GT(polar, 1);
}
