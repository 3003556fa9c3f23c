// Contours of triangulated data: tripts on a triangulated paraboloid (closed
// lines on the level within the interpolation error), the cases of a
// triangle cut at the level, the buffer limits, vertex numbers outside the
// data, and contri drawing segments one by one or joined into lines.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"

namespace {

struct Mesh {
  std::vector<double> x, y, z;
  std::vector<int> i1, i2, i3;
  int n() const { return static_cast<int>(x.size()); }
  int ntri() const { return static_cast<int>(i1.size()); }
};

struct Lines {
  std::vector<double> x, y;
  std::vector<int> counts;
  int nlins = 0;
  std::string output;
};

Lines lines_of(const Mesh &m, double level, int maxpts = 100000, int maxray = 1000, int ntri = -1) {
  Lines r;
  r.x.assign(maxpts > 0 ? maxpts : 1, 0.0);
  r.y = r.x;
  r.counts.assign(maxray > 0 ? maxray : 1, 0);
  r.output = capture_stdout([&] {
    tripts(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(),
           ntri < -1 ? ntri : (ntri == -1 ? m.ntri() : ntri), level, r.x.data(), r.y.data(), maxpts,
           r.counts.data(), maxray, &r.nlins);
  });
  return r;
}

// A paraboloid sampled at random points and triangulated.
Mesh paraboloid(int n) {
  Mesh m;
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k < n; ++k) {
    m.x.push_back(u(rng));
    m.y.push_back(u(rng));
    m.z.push_back(m.x.back() * m.x.back() + m.y.back() * m.y.back());
  }
  std::vector<double> x = m.x, y = m.y;
  x.resize(n + 3);
  y.resize(n + 3);
  std::vector<int> a(2 * n + 1), b(2 * n + 1), c(2 * n + 1);
  const int ntri = triang(x.data(), y.data(), n, a.data(), b.data(), c.data(), 2 * n + 1);
  m.i1.assign(a.begin(), a.begin() + ntri);
  m.i2.assign(b.begin(), b.begin() + ntri);
  m.i3.assign(c.begin(), c.begin() + ntri);
  return m;
}

using TriangleContourTest = KelvorTest;

TEST_F(TriangleContourTest, ParaboloidLinesCloseOnTheLevel) {
  const Mesh m = paraboloid(1500);
  const double level = 0.36;
  const Lines r = lines_of(m, level);
  EXPECT_EQ(r.output, "");
  ASSERT_EQ(r.nlins, 1);
  const int n = r.counts[0];
  ASSERT_GT(n, 30);
  EXPECT_NEAR(r.x[0], r.x[n - 1], 1e-12);
  EXPECT_NEAR(r.y[0], r.y[n - 1], 1e-12);
  // Linear interpolation on triangle edges of about 0.1: the error of a
  // quadratic with f'' = 2 stays below h^2.
  double longest = 0;
  for (int k = 0; k < m.ntri(); ++k) {
    const int v[3] = {m.i1[k] - 1, m.i2[k] - 1, m.i3[k] - 1};
    for (int e = 0; e < 3; ++e) {
      const double rr = std::hypot(m.x[v[e]], m.y[v[e]]);
      if (rr > 0.45 && rr < 0.75)
        longest = std::max(longest, std::hypot(m.x[v[e]] - m.x[v[(e + 1) % 3]], m.y[v[e]] - m.y[v[(e + 1) % 3]]));
    }
  }
  for (int k = 0; k < n; ++k)
    EXPECT_LE(std::fabs(r.x[k] * r.x[k] + r.y[k] * r.y[k] - level), longest * longest) << k;
  // Levels outside the data give no line and no warning.
  const Lines none = lines_of(m, 5.0);
  EXPECT_EQ(none.nlins, 0);
  EXPECT_EQ(none.output, "");
}

TEST_F(TriangleContourTest, TrianglesCutAtTheLevel) {
  // Two triangles sharing the edge 1-2: (1, 2, 3) and (2, 1, 4).
  Mesh m;
  m.x = {0, 1, 0.5, 0.5};
  m.y = {0, 0, 1, -1};
  m.i1 = {1, 2};
  m.i2 = {2, 1};
  m.i3 = {3, 4};
  struct Case {
    const char *name;
    std::vector<double> z;
    int nlins;
    int points;  // of the first line
  };
  const Case cases[] = {
      // The shared edge lies on the level: drawn once.
      {"edge on the level", {0, 0, 1, 1}, 1, 2},
      // One vertex on the level, the others on one side: nothing.
      {"touching corner", {0, 1, 1, 1}, 0, 0},
      // A saddle through a vertex: vertex 1 on the level, 2 above, 3 below.
      {"through a vertex", {0, 1, -1, 1}, 1, 2},
      // A line through both triangles, crossing the shared edge.
      {"across both", {-1, 1, -1, -1}, 1, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    m.z = c.z;
    const Lines r = lines_of(m, 0.0);
    EXPECT_EQ(r.nlins, c.nlins);
    if (c.nlins > 0) EXPECT_EQ(r.counts[0], c.points);
  }
  // The through-a-vertex segment starts at the vertex or ends there.
  m.z = {0, 1, -1, 1};
  const Lines v = lines_of(m, 0.0);
  ASSERT_EQ(v.nlins, 1);
  EXPECT_TRUE((v.x[0] == 0 && v.y[0] == 0) || (v.x[1] == 0 && v.y[1] == 0));
}

TEST_F(TriangleContourTest, LimitsAndVertexNumbersOutsideTheData) {
  const Mesh m = paraboloid(400);
  const Lines all = lines_of(m, 0.25);
  ASSERT_EQ(all.nlins, 1);
  const int n = all.counts[0];
  const Lines few = lines_of(m, 0.25, 10);
  EXPECT_EQ(few.counts[0], n);  // the whole line's count
  EXPECT_EQ(std::vector<double>(few.x.begin(), few.x.begin() + 10),
            std::vector<double>(all.x.begin(), all.x.begin() + 10));
  size_t at = few.output.find("Warning 116: Overflow - Too many contour points in tripts!");
  ASSERT_NE(at, std::string::npos) << few.output;
  EXPECT_EQ(few.output.find("Warning 116", at + 1), std::string::npos);
  // Two lines, one slot: warning 117 once.
  const Lines ring = lines_of(m, 0.25, 100000, 0);
  EXPECT_NE(ring.output.find("Warning 117"), std::string::npos);
  EXPECT_EQ(ring.nlins, 0);

  // Vertex numbers outside 1..n: those triangles are skipped, with one
  // warning per call; a negative count of triangles is none.
  Mesh bad = m;
  for (int k = 0; k < bad.ntri(); k += 50) bad.i2[k] = k % 100 == 0 ? 0 : bad.n() + 7;
  const Lines skipped = lines_of(bad, 0.25);
  size_t w = skipped.output.find("Warning 2: Incorrect parameter in tripts!");
  ASSERT_NE(w, std::string::npos) << skipped.output;
  EXPECT_EQ(skipped.output.find("Warning 2:", w + 1), std::string::npos);
  EXPECT_GE(skipped.nlins, 1);
  const Lines negative = lines_of(m, 0.25, 100000, 1000, -5);
  EXPECT_EQ(negative.nlins, 0);
  EXPECT_EQ(negative.output, "");
}

class ContriDrawTest : public ChartTest {};

// Without labels, passes or dashes each segment is drawn alone; a thick
// line (two passes) joins them into lines.
TEST_F(ContriDrawTest, SegmentsAloneOrJoinedIntoLines) {
  const Mesh m = paraboloid(600);
  auto moves = [&](bool thick, bool bad_numbers) {
    open("GKSK", "contri.met");
    Mesh d = m;
    if (bad_numbers) d.i3[3] = -4;
    run([&] {
      axspos(300, 1700);
      axslen(1400, 1400);
      graf(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5);
      if (thick) thkcrv(2);
      contri(d.x.data(), d.y.data(), d.z.data(), d.n(), d.i1.data(), d.i2.data(), d.i3.data(), d.ntri(), 0.3);
    });
    close();
    const Metafile mf = read_gkskel(read_file(file_), kPage, kPage);
    int count = 0;
    for (const MetafileOp &op : mf.ops) count += op.kind == 'M';
    return count;
  };
  const int axes_only = [&] {
    open("GKSK", "axes.met");
    run([] {
      axspos(300, 1700);
      axslen(1400, 1400);
      graf(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5);
    });
    close();
    int count = 0;
    for (const MetafileOp &op : read_gkskel(read_file(file_), kPage, kPage).ops) count += op.kind == 'M';
    return count;
  }();
  const Lines r = lines_of(m, 0.3);
  ASSERT_EQ(r.nlins, 1);
  const int segments = r.counts[0] - 1;
  EXPECT_EQ(moves(false, false) - axes_only, segments);
  EXPECT_FALSE(warned()) << output_;
  // Each pass starts its line with a move (flushes of the polyline buffer
  // and the start of a shifted pass add a few).
  const int thick = moves(true, false) - axes_only;
  EXPECT_GE(thick, 2);
  EXPECT_LE(thick, 2 * (segments / 99 + 2));
  output_.clear();
  moves(false, true);
  EXPECT_EQ(count("Warning 2: Incorrect parameter in contri!"), 1) << output_;
}

}  // namespace
