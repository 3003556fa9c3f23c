// Colour plots whose work grows with what lies off the page: filled cells
// across many bands reaching far beyond the axis system (in linear, polar,
// Smith, map and plane systems, and the needles of curvilinear grids) and
// matrices with huge subdivisions.  Each finishes in a moment and draws what the same
// plot draws when everything drawn is seen.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "raster/image_check.h"
#include "support/test_support.h"

namespace {

constexpr double kLimit = 5.0;  // seconds, with room for the sanitizers

// A square PNG page with an axis system of 1001 x 1001 plot units, by
// default x and y from 0 to 1: one user unit is 1000 plot units.  open makes
// another system there, and close ends what it opened before the system
// ends.  Returns what the library printed.
std::string png_plot(const char *file, const std::function<void()> &draw, const std::function<void()> &open = nullptr,
                     const std::function<void()> &close = nullptr) {
  return capture_stdout([&] {
    metafl("PNG");
    setfil(file);
    filmod("DELE");
    page(2001, 2001);
    kelini();
    axspos(400, 1600);
    axslen(1001, 1001);
    if (open)
      open();
    else
      graf3(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
    draw();
    if (close) close();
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

// A 3 x 3 grid with x (the radius on polar systems) at 0.1, 0.5 and 300
// and y at 0, 1 and 2, across the five levels: the cells out to 300 reach
// hundreds of times past the page.  In every system whose plot coordinates
// do not each follow one user coordinate (polar systems in an axis of
// radius 1, Smith charts, maps, the planes of grfini), conshd and conshd2
// finish in a moment and draw.
TEST_F(ContourBoundedWorkTest, CellsFarPastThePageInEveryAxisSystem) {
  const double x[3] = {0.1, 0.5, 300}, y[3] = {0, 1, 2};
  double z[9], xa[9], ya[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) z[3 * i + j] = x[i] + y[j], xa[3 * i + j] = x[i], ya[3 * i + j] = y[j];
  const double levels[5] = {0.3, 0.6, 0.9, 1.2, 1.5};
  struct System {
    const char *name;
    std::function<void()> open, close;
  };
  const double rays[2] = {0.5, 1};
  const System systems[] = {
      {"polar", [] { grafp(1, 0, 0.5, 0, 30); }, nullptr},
      {"Smith", [&] { grafr(rays, 2, rays, 2); }, nullptr},
      {"Mollweide", [] {
         projct("MOLL");
         grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
       }, nullptr},
      {"plane", [] {
         graf3d(-3, 3, -3, 1, -3, 3, -3, 1, -3, 3, -3, 1);
         grfini(-1, -1, -1, 1, -1, -1, 1, 1, -1);
         graf(0, 1, 0, 0.5, 0, 1, 0, 0.5);
       }, [] {
         endgrf();
         grffin();
       }},
  };
  for (const System &system : systems) {
    for (bool arrays : {false, true}) {
      SCOPED_TRACE(std::string(system.name) + (arrays ? " conshd2" : " conshd"));
      auto plot = [&](const char *file, bool fill) {
        return png_plot(
            file,
            [&] {
              if (fill && arrays) conshd2(xa, ya, z, 3, 3, levels, 5);
              if (fill && !arrays) conshd(x, 3, y, 3, z, levels, 5);
            },
            system.open, system.close);
      };
      std::string out;
      const double t = seconds([&] { out = plot("far.png", true); });
      EXPECT_LT(t, kLimit);
      EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
      plot("axes.png", false);
      EXPECT_NE(read_file("far.png"), read_file("axes.png"));
    }
  }
}

// conshd2 on a 10 x 10 grid whose points (5, 5) and (9, 9) lie at x = y =
// 1000 and at 10^6: the cells round them are long needles whose sub-cells,
// counted by their far ends, are narrower than a thousandth of a plot unit
// where they are seen.  Those that lie side by side within a sub-cell's
// width are filled as one, and the call finishes in a moment.
TEST_F(ContourBoundedWorkTest, NeedleCellsOfCurvilinearGrids) {
  constexpr int n = 10;
  std::vector<double> levels;
  for (int k = 0; k < 8; ++k) levels.push_back(-3 + 0.8 * k);
  for (double far : {1000.0, 1e6}) {
    SCOPED_TRACE(far);
    std::vector<double> x(n * n), y(n * n), z(n * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        x[i * n + j] = i / 9.0, y[i * n + j] = j / 9.0;
        z[i * n + j] = 3 * std::sin(i * 0.7) * std::cos(j * 0.5);
      }
    for (int k : {5 * n + 5, 9 * n + 9}) x[k] = y[k] = far;
    std::string out;
    const double t = seconds([&] {
      out = png_plot("needle.png", [&] { conshd2(x.data(), y.data(), z.data(), n, n, levels.data(), 8); });
    });
    EXPECT_LT(t, kLimit);
    EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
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
