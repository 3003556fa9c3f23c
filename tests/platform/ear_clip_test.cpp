// Ear clipping of filled outlines: the triangles cover exactly the even-odd
// interior (their areas add up to it, every triangle is counter-clockwise,
// and sample points are inside a triangle exactly when they are inside the
// outline), for shapes with holes, islands in holes, either orientation,
// repeated points and the glyphs of a real font.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ear_clip.h"
#include "platform/gdi.h"

namespace {

struct Shape {
  std::vector<double> xs, ys;
  std::vector<int> counts;
  void ring(std::initializer_list<std::pair<double, double>> pts) {
    for (auto &p : pts) xs.push_back(p.first), ys.push_back(p.second);
    counts.push_back(static_cast<int>(pts.size()));
  }
};

bool inside_even_odd(const Shape &s, double px, double py) {
  bool in = false;
  int start = 0;
  for (int n : s.counts) {
    for (int i = 0, j = n - 1; i < n; j = i++) {
      const double xi = s.xs[start + i], yi = s.ys[start + i], xj = s.xs[start + j], yj = s.ys[start + j];
      if ((yi > py) != (yj > py) && px < xj + (xi - xj) * (py - yj) / (yi - yj)) in = !in;
    }
    start += n;
  }
  return in;
}

double cross(const Shape &s, int a, int b, int c) {
  return (s.xs[b] - s.xs[a]) * (s.ys[c] - s.ys[a]) - (s.ys[b] - s.ys[a]) * (s.xs[c] - s.xs[a]);
}

bool in_some_triangle(const Shape &s, const std::vector<int> &t, double px, double py) {
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    auto side = [&](int a, int b) {
      return (s.xs[b] - s.xs[a]) * (py - s.ys[a]) - (s.ys[b] - s.ys[a]) * (px - s.xs[a]);
    };
    if (side(t[k], t[k + 1]) > 0 && side(t[k + 1], t[k + 2]) > 0 && side(t[k + 2], t[k]) > 0) return true;
  }
  return false;
}

// Checks the triangulation of a shape; the number of sample points that disagree.
int check(const Shape &s, double *area_error) {
  std::vector<int> t;
  ear_clip_contours(s.xs.data(), s.ys.data(), s.counts.data(), static_cast<int>(s.counts.size()), &t);
  EXPECT_EQ(t.size() % 3, 0u);
  double area = 0;
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    const double a = cross(s, t[k], t[k + 1], t[k + 2]) / 2;
    EXPECT_GT(a, 0.0);
    area += a;
  }
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (size_t i = 0; i < s.xs.size(); ++i)
    x0 = std::min(x0, s.xs[i]), x1 = std::max(x1, s.xs[i]), y0 = std::min(y0, s.ys[i]), y1 = std::max(y1, s.ys[i]);
  // The even-odd area by sampling on a fine grid, and the disagreements.
  constexpr int kGrid = 200;
  int wrong = 0, in = 0;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      // Off the grid of the vertices, so that no sample lies on an edge.
      const double px = x0 + (x1 - x0) * (i + 0.5123) / kGrid, py = y0 + (y1 - y0) * (j + 0.4871) / kGrid;
      const bool a = inside_even_odd(s, px, py);
      in += a;
      wrong += a != in_some_triangle(s, t, px, py);
    }
  const double sampled = in * (x1 - x0) * (y1 - y0) / (kGrid * kGrid);
  *area_error = sampled > 0 ? std::abs(area - sampled) / sampled : area;
  return wrong;
}

TEST(EarClip, TrianglesCoverTheEvenOddInteriorOfRingsHolesAndIslands) {
  std::vector<std::pair<std::string, Shape>> cases;
  Shape square_with_hole;  // outer clockwise, hole counter-clockwise, as in TrueType
  square_with_hole.ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
  square_with_hole.ring({{3, 3}, {7, 3}, {7, 7}, {3, 7}});
  cases.push_back({"square with a hole", square_with_hole});
  Shape two_holes_island;  // both orientations the same: nesting decides
  two_holes_island.ring({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
  two_holes_island.ring({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  two_holes_island.ring({{12, 2}, {18, 2}, {18, 8}, {12, 8}});
  two_holes_island.ring({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
  cases.push_back({"two holes, an island in one", two_holes_island});
  Shape comb;  // many reflex corners, repeated points
  comb.xs = {0, 0};
  comb.ys = {0, 0};
  for (int k = 0; k < 12; ++k) {
    comb.xs.insert(comb.xs.end(), {k * 4.0 + 1, k * 4.0 + 1, k * 4.0 + 3, k * 4.0 + 3});
    comb.ys.insert(comb.ys.end(), {2, 9, 9, 2});
  }
  comb.xs.insert(comb.xs.end(), {48, 48});
  comb.ys.insert(comb.ys.end(), {0, 0});
  comb.counts = {static_cast<int>(comb.xs.size())};
  cases.push_back({"comb", comb});
  Shape star;  // a self-touching outline is not asked for; a concave star is
  for (int k = 0; k < 10; ++k) {
    const double a = k * 3.14159265358979 / 5, r = k % 2 ? 3 : 10;
    star.xs.push_back(r * std::cos(a));
    star.ys.push_back(r * std::sin(a));
  }
  star.counts = {10};
  cases.push_back({"star", star});
  // Glyphs with holes and several rings from a real font.
  GdiHandle font = gdi_create_font(-200, 0, 0, 0, 400, 0, 0, "Arial");
  const bool outlines = gdi_font_file(font)[0] != '\0';
  for (const char *c : {"B", "8", "%", "@", "&", "g"}) {
    GdiGlyphOutline o;
    ASSERT_EQ(gdi_glyph_outline(font, static_cast<uint8_t>(*c), 1, &o), 1);
    if (o.counts.empty()) continue;  // the PostScript tables stand in: no outline
    Shape s{o.xs, o.ys, o.counts};
    cases.push_back({std::string("glyph ") + c, s});
  }
  gdi_delete_object(font);
  EXPECT_EQ(cases.size(), outlines ? 10u : 4u);
  for (auto &[name, shape] : cases) {
    double area_error = 0;
    EXPECT_EQ(check(shape, &area_error), 0) << name;
    EXPECT_LT(area_error, 0.01) << name;
  }
}

TEST(EarClip, DegenerateContoursGiveNoTriangles) {
  Shape s;
  s.ring({{0, 0}, {5, 5}, {10, 10}});  // collinear
  s.ring({{1, 1}, {1, 1}, {1, 1}});    // one point
  s.ring({{2, 2}, {3, 3}});            // too few
  std::vector<int> t;
  ear_clip_contours(s.xs.data(), s.ys.data(), s.counts.data(), 3, &t);
  EXPECT_TRUE(t.empty());
}

}  // namespace
