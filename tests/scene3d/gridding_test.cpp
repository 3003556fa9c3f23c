// getmat and mdfmat: scattered points onto a grid, checked cell by cell
// against an independent inverse-distance evaluation in numpy, on the range
// of 2D, 3D and logarithmic axis systems, and their argument checks.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class GriddingTest : public PlotOutputTest {
 protected:
  void open_2d() {
    run([] {
      metafl("GKSK");
      kelini();
      graf(0, 10, 0, 2, 0, 6, 0, 2);
    });
  }
};

struct Points {
  std::vector<double> x, y, z;
  void add(double a, double b, double c) {
    x.push_back(a);
    y.push_back(b);
    z.push_back(c);
  }
};

// Writes the arguments and the result for gridding_reference.py and runs it.
bool matches_reference(const Points &p, int nx, int ny, double xa, double xe, double ya, double ye, int rx, int ry,
                       double weight, double zval, std::string *out) {
  const int n = static_cast<int>(p.x.size());
  std::vector<double> zmat(nx * ny), wmat(nx * ny);
  std::vector<int> imat(nx * ny);
  getmat(p.x.data(), p.y.data(), p.z.data(), n, zmat.data(), nx, ny, zval, imat.data(), wmat.data());
  std::vector<double> v = {double(n), double(nx), double(ny), xa, xe, ya, ye, double(rx), double(ry), weight, zval};
  v.insert(v.end(), p.x.begin(), p.x.end());
  v.insert(v.end(), p.y.begin(), p.y.end());
  v.insert(v.end(), p.z.begin(), p.z.end());
  v.insert(v.end(), zmat.begin(), zmat.end());
  v.insert(v.end(), imat.begin(), imat.end());
  FILE *f = std::fopen("getmat.bin", "wb");
  std::fwrite(v.data(), sizeof(double), v.size(), f);
  std::fclose(f);
  return run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/scene3d/gridding_reference.py getmat.bin", out) ==
         0;
}

TEST_F(GriddingTest, MatchesAnIndependentInverseDistanceEvaluation) {
  open_2d();
  std::mt19937 rng(119);
  std::uniform_real_distribution<double> ux(-1, 11), uy(-1, 7);
  Points p;
  for (int k = 0; k < 300; ++k) p.add(ux(rng), uy(rng), std::sin(ux(rng)));
  // Exact hits (the later of two on one grid point stands), points at
  // distances 1 and 2 from grid points, and points far outside the grid.
  p.add(2.5, 3.0, 7.0);
  p.add(2.5, 3.0, 9.0);
  p.add(6.0, 1.0, 4.0);
  p.add(5.0, 2.0, -3.0);
  p.add(40.0, 3.0, 1.0);
  std::string out;
  int reached = 0, hits = 0, empty = 0;
  EXPECT_TRUE(matches_reference(p, 41, 25, 0, 10, 0, 6, 2, 2, 2.0, -99.0, &out)) << out;
  ASSERT_EQ(std::sscanf(out.c_str(), "ok %d %d %d", &reached, &hits, &empty), 3) << out;
  EXPECT_EQ(hits, 3);
  // A wider window and another exponent; a fine grid leaves cells that no
  // point reaches at zval.
  run([] { mdfmat(3, 1, 1.5); });
  EXPECT_TRUE(matches_reference(p, 161, 97, 0, 10, 0, 6, 3, 1, 1.5, -99.0, &out)) << out;
  ASSERT_EQ(std::sscanf(out.c_str(), "ok %d %d %d", &reached, &hits, &empty), 3) << out;
  EXPECT_GT(empty, 1000);
}

TEST_F(GriddingTest, RangesOfTheAxisSystems) {
  // The grid of a 3D system spans its box; sursze replaces it; on a
  // logarithmic x axis with exponents 0 and 2 the grid runs from 1 to 100.
  struct Case {
    const char *what;
    void (*open)();
    double x_last;
  };
  const Case cases[] = {
      {"3D box", [] { graf3d(0, 4, 0, 1, 0, 4, 0, 1, 0, 1, 0, 1); }, 4.0},
      {"sursze", [] { graf3d(0, 4, 0, 1, 0, 4, 0, 1, 0, 1, 0, 1), sursze(0, 2, 0, 4); }, 2.0},
      {"log x", [] { axsscl("LOG", "X"), graf(0, 2, 0, 1, 0, 4, 0, 1); }, 100.0},
  };
  for (const Case &c : cases) {
    run([&] {
      metafl("GKSK");
      kelini();
      nograf();
      c.open();
    });
    // One point on the last grid column, one on the first.
    const double x[2] = {c.x_last, c.x_last == 100.0 ? 1.0 : 0.0}, y[2] = {4, 0}, z[2] = {5, 6};
    std::vector<double> zmat(5 * 5), wmat(5 * 5);
    std::vector<int> imat(5 * 5);
    getmat(x, y, z, 2, zmat.data(), 5, 5, 0, imat.data(), wmat.data());
    EXPECT_EQ(imat[4 * 5 + 4], -1) << c.what;
    EXPECT_EQ(zmat[4 * 5 + 4], 5.0) << c.what;
    EXPECT_EQ(imat[0], -1) << c.what;
    close();
  }
}

// A point whose value is not finite takes no part: the grid is the one of
// the other points, where one NaN used to spoil every grid point it reached.
TEST_F(GriddingTest, PointsWithoutAFiniteValueTakeNoPart) {
  open_2d();
  std::mt19937 rng(61);
  std::uniform_real_distribution<double> ux(0, 10), uy(0, 6);
  Points good;
  for (int k = 0; k < 40; ++k) good.add(ux(rng), uy(rng), std::cos(ux(rng)));
  const int cells = 21 * 13;
  auto grid = [&](const Points &p, std::vector<double> *zmat, std::vector<int> *imat, std::vector<double> *wmat) {
    zmat->assign(cells, 0), imat->assign(cells, 0), wmat->assign(cells, 0);
    run([&] {
      getmat(p.x.data(), p.y.data(), p.z.data(), static_cast<int>(p.x.size()), zmat->data(), 21, 13, -9,
             imat->data(), wmat->data());
    });
  };
  std::vector<double> zmat, wmat, zmat_bad, wmat_bad;
  std::vector<int> imat, imat_bad;
  grid(good, &zmat, &imat, &wmat);
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(bad);
    Points p = good;
    p.add(5.1, 3.1, bad);  // between grid points
    p.add(5.0, 3.0, bad);  // on one
    grid(p, &zmat_bad, &imat_bad, &wmat_bad);
    EXPECT_EQ(zmat_bad, zmat);
    EXPECT_EQ(imat_bad, imat);
    EXPECT_EQ(wmat_bad, wmat);
  }
  for (double z : zmat) EXPECT_TRUE(std::isfinite(z));
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
}

// Weights beyond the range of doubles are refused with warning 2: in mdfmat
// an exponent whose weights overflow whatever the units, in getmat one whose
// weights overflow or vanish over the window of its grid.
TEST_F(GriddingTest, WeightsBeyondTheRangeOfDoublesAreRefused) {
  open_2d();
  GlobalState *st = current_global_state();
  for (double weight : {1e300, 400.0, HUGE_VAL, std::nan("")}) {
    output_.clear();
    run([&] { mdfmat(3, 3, weight); });
    EXPECT_NE(output_.find("Warning 2: Incorrect parameter in mdfmat!"), std::string::npos) << weight;
    EXPECT_EQ(st->getmat_range_x, 2);
    EXPECT_EQ(st->getmat_weight_exponent, 2.0);
  }
  // 300 is taken; on the grid of 41 x 25 points over 0 .. 10 x 0 .. 6 (steps
  // of 1/4) a point a tenth of a step away would weigh 40^300.
  run([] { mdfmat(2, 2, 300); });
  EXPECT_EQ(st->getmat_weight_exponent, 300.0);
  const double x[2] = {1.1, 7}, y[2] = {1, 4}, z[2] = {1, 2};
  std::vector<double> zmat(41 * 25, 7.0), wmat(41 * 25);
  std::vector<int> imat(41 * 25);
  output_.clear();
  run([&] { getmat(x, y, z, 2, zmat.data(), 41, 25, 0, imat.data(), wmat.data()); });
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in getmat!"), std::string::npos) << output_;
  EXPECT_EQ(zmat[0], 7.0);  // untouched
  // An exponent that fits the grid grids finitely; so does the default with
  // a point so near a grid point that its weight overflows (it counts as
  // lying on it).
  for (double weight : {40.0, 2.0}) {
    SCOPED_TRACE(weight);
    run([&] { mdfmat(2, 2, weight); });
    const double xn[2] = {1.1, 1e-160}, yn[2] = {1, 0};
    output_.clear();
    run([&] { getmat(xn, yn, z, 2, zmat.data(), 41, 25, 0, imat.data(), wmat.data()); });
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
    for (double v : zmat) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(zmat[0], 2.0);  // the grid point (0, 0)
  }
}

TEST_F(GriddingTest, Checks) {
  const double x[1] = {1}, y[1] = {1}, z[1] = {1};
  double zmat[4] = {7, 7, 7, 7}, wmat[4];
  int imat[4];
  EXPECT_NE(capture_stdout([&] { getmat(x, y, z, 1, zmat, 2, 2, 0, imat, wmat); }).find("Warning 3"),
            std::string::npos);
  open_2d();
  EXPECT_NE(capture_stdout([&] { getmat(x, y, z, 0, zmat, 2, 2, 0, imat, wmat); }).find("Warning 2"),
            std::string::npos);
  EXPECT_NE(capture_stdout([&] { getmat(x, y, z, 1, zmat, 1, 2, 0, imat, wmat); }).find("Warning 2"),
            std::string::npos);
  EXPECT_EQ(zmat[0], 7.0);  // untouched
  GlobalState *st = current_global_state();
  for (auto bad : {+[] { mdfmat(0, 2, 2); }, +[] { mdfmat(2, 0, 2); }, +[] { mdfmat(2, 2, 0); }})
    EXPECT_NE(capture_stdout(bad).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st->getmat_range_x, 2);
  EXPECT_EQ(st->getmat_weight_exponent, 2.0);
}

}  // namespace
