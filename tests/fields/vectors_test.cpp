// Fields of arrows: the closest-pair search of the automatic scale against
// the quadratic one, vecmat arrows in SVG (xmllint, rsvg-convert) as long as
// the closest spacing of the nodes, colour by length, and the refusals.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "fields/field_fixture.h"
#include "fields/fields.h"

namespace {

// z empty: points in the plane.
double brute_force(const std::vector<double> &x, const std::vector<double> &y, const std::vector<double> &z,
                   double eps) {
  double best = -1;
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = i + 1; j < x.size(); ++j) {
      const double dz = z.empty() ? 0.0 : z[i] - z[j];
      const double d = (x[i] - x[j]) * (x[i] - x[j]) + (y[i] - y[j]) * (y[i] - y[j]) + dz * dz;
      if (d > eps && (best < 0 || d < best)) best = d;
    }
  return best;
}

TEST(ClosestPairTest, SameResultAsTheQuadraticSearch) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  struct Set {
    const char *what;
    std::vector<double> x, y, z;
  };
  std::vector<Set> sets;
  Set random{"random", {}, {}, {}}, column{"one column", {}, {}, {}}, repeats{"repeats", {}, {}, {}},
      tiny{"tiny gaps", {}, {}, {}}, space{"random in 3D", {}, {}, {}}, stack{"one (x, y), z apart", {}, {}, {}};
  for (int k = 0; k < 700; ++k) {
    random.x.push_back(u(rng));
    random.y.push_back(u(rng));
    space.x.push_back(u(rng));
    space.y.push_back(u(rng));
    space.z.push_back(u(rng));
    stack.x.push_back(0.5);  // equal in the plane, distinct in space
    stack.y.push_back(0.5);
    stack.z.push_back(k * k * 1e-4);
    column.x.push_back(0.25);
    column.y.push_back(u(rng));
    const int cell = k % 50;  // every point seven times over
    repeats.x.push_back(cell * 0.1);
    repeats.y.push_back(std::floor(cell / 7.0));
    tiny.x.push_back(k * 1e-19);  // squared gaps at eps and below
    tiny.y.push_back(k % 3 ? 0.0 : 1e-3);
  }
  sets = {random, column, repeats, tiny, space, stack,
          {"all equal", std::vector<double>(40, 2.0), std::vector<double>(40, 3.0), {}}, {"one", {1.0}, {1.0}, {}},
          {"none", {}, {}, {}}};
  for (const Set &s : sets)
    for (double eps : {1e-35, 1e-36}) {
      const double *z = s.z.empty() ? nullptr : s.z.data();
      EXPECT_EQ(closest_squared_distance(s.x.data(), s.y.data(), z, static_cast<int>(s.x.size()), eps),
                brute_force(s.x, s.y, s.z, eps))
          << s.what << " " << eps;
    }
}

struct SvgLine {
  double x1, y1, x2, y2;
  std::string stroke;
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// The <line> elements of an SVG file with the stroke of their group.
std::vector<SvgLine> svg_lines(const std::string &text) {
  std::vector<SvgLine> lines;
  const std::regex token(R"re(<g fill="none" stroke="(#[0-9a-f]{6})"|<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)")re");
  std::string stroke;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
    const std::smatch &m = *it;
    if (m[1].matched)
      stroke = m[1];
    else
      lines.push_back({std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), stroke});
  }
  return lines;
}

std::string hex_of(int index) {
  double r, g, b;
  getind(index, &r, &g, &b);
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(r * 255 + 0.5), static_cast<int>(g * 255 + 0.5),
                static_cast<int>(b * 255 + 0.5));
  return buf;
}

using VectorPlotTest = FieldPlotTest;

TEST_F(VectorPlotTest, LongestArrowIsAsLongAsTheClosestSpacing) {
  open_system("SVG", "vectors.svg");
  // Nodes 0.2 apart in x, 0.15 in y; a node outside the scaling with a
  // huge vector and a closer neighbour takes no part in the scale.
  std::vector<double> xp = {-0.8, -0.6, -0.4, -0.2, 0.0, 0.2, 0.4}, yp = {-0.6, -0.45, -0.3, -0.15, 0.0, 1.5};
  const int nx = 7, ny = 6;
  std::vector<double> xv(nx * ny), yv(nx * ny);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      xv[i * ny + j] = 1 + xp[i] * yp[j];
      yv[i * ny + j] = xp[i] - yp[j] * yp[j];
    }
  xv[nx * ny - 1] = 1e6;
  double vmax = 0;
  for (int k = 0; k < nx * ny; ++k)
    if (k % ny != ny - 1) vmax = std::max(vmax, std::hypot(xv[k], yv[k]));
  color("RED");
  run([&] { vecmat(xv.data(), yv.data(), nx, ny, xp.data(), yp.data(), -1); });
  color("FORE");
  close();
  std::string out;
  EXPECT_EQ(run_command("xmllint --valid --nonet --noout vectors.svg && rsvg-convert -f png -o vectors.png vectors.svg", &out), 0) << out;
  std::vector<SvgLine> shafts;
  for (const SvgLine &l : svg_lines(read_file("vectors.svg")))
    if (l.stroke == "#ff0000") shafts.push_back(l);
  // The arrows of the nodes inside the axis window (the row at y = 1.5 is
  // clipped away).
  ASSERT_EQ(shafts.size(), static_cast<size_t>(nx * (ny - 1)));
  double spacing = HUGE_VAL, longest = 0;
  for (size_t a = 0; a < shafts.size(); ++a) {
    longest = std::max(longest, shafts[a].length());
    for (size_t b = a + 1; b < shafts.size(); ++b) {
      const double d = std::hypot(shafts[a].x1 - shafts[b].x1, shafts[a].y1 - shafts[b].y1);
      if (d > 1e-6) spacing = std::min(spacing, d);
    }
  }
  EXPECT_NEAR(longest / spacing, 1.0, 2e-3);
  // The spacing seen is the y spacing of the nodes.
  const double svg_units = spacing / 0.15;
  EXPECT_NEAR(shafts[0].length() / svg_units, std::hypot(xv[0], yv[0]) * 0.15 / vmax, 2e-3);
}

TEST_F(VectorPlotTest, ColourByLengthAndRefusals) {
  open_system("SVG", "colours.svg");
  // A vortex 25 times as fast: lengths from 0 to 28.3, well beyond 0..1.
  const GridField g = grid_field(9, -0.8, 0.8, [](double x, double y, double *u, double *v) {
    *u = -25 * y;
    *v = 25 * x;
  });
  vecclr(-2);
  run([&] { vecmat(g.xv.data(), g.yv.data(), g.nx, g.ny, g.xp.data(), g.yp.data(), 1501); });
  // The scale of the call runs from the shortest arrow (0, colour 1) to the
  // longest (colour 254) over the default colours 1 to 254.
  const double longest = 25 * std::hypot(0.8, 0.8);
  auto scale_colour = [&](double len) { return std::min(254, 1 + static_cast<int>(len * (254 / longest))); };
  std::map<double, std::string> expected;
  for (size_t k = 0; k < g.xv.size(); ++k) {
    const double len = std::hypot(g.xv[k], g.yv[k]);
    expected[std::round(len * 1e6)] = hex_of(scale_colour(len));
  }
  const std::string longest_colour = hex_of(254);
  EXPECT_GE(expected.size(), 8u);
  const int before = current_global_state()->current_colour;
  // Refused calls draw nothing.
  const double one[] = {0.1}, far[] = {0.5};
  run([&] {
    vecmat(g.xv.data(), g.yv.data(), g.nx, g.ny, g.xp.data(), g.yp.data(), -2);
    vecfld(g.xv.data(), g.yv.data(), g.xp.data(), g.yp.data(), 0, 1501);
    field(one, one, far, far, 0, 1501);
  });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in vecmat!\n"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in vecfld!   ( 0)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in field!\n"), 1) << output_;
  EXPECT_EQ(current_global_state()->current_colour, before);
  close();
  std::map<std::string, int> strokes;
  for (const SvgLine &l : svg_lines(read_file("colours.svg"))) strokes[l.stroke]++;
  EXPECT_GT(strokes.count(longest_colour), 0u);
  int coloured = 0;
  for (const auto &e : expected) coloured += strokes.count(e.second) > 0;
  EXPECT_GE(coloured, static_cast<int>(expected.size()) - 1);  // the zero vector draws nothing
}

TEST_F(VectorPlotTest, FieldSkipsArrowsThatFailTheLogTest) {
  open("GKSK", "field.gks");
  axspos(kAxisX, kAxisY);
  axslen(kLength, kLength);
  run([] {
    axsscl("LOG", "X");
    graf(-1, 1, -1, 1, 0, 1, 0, 0.5);
  });
  const double x1[] = {1.0, -1.0, 2.0}, y1[] = {0.2, 0.2, 0.5}, x2[] = {5.0, 5.0, 8.0}, y2[] = {0.4, 0.4, 0.9};
  run([&] { field(x1, y1, x2, y2, 3, 1501); });
  EXPECT_EQ(count("Warning 27: Non positive values for log scaling in field!"), 1) << output_;
  close();
  // The two other arrows are drawn, shaft and filled head each.
  EXPECT_GE(segments().size(), 4u);

  open("GKSK", "field3d.gks");
  run([] { graf3d(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); });
  run([&] { field(x1, y1, x2, y2, 3, 1501); });
  EXPECT_EQ(count("Warning 35: Confusion of graf3d and graf3 in field!"), 1) << output_;
}

}  // namespace
