// Error bars, shaded curves, linfit and histog: the bars and caps read back
// from the own metafile, the polygon and pattern cycle of shaded curves, the
// regression line drawn with curve, the undefined regressions refused, and
// linfit and histog against numpy on random data.
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "axes/curve_fixture.h"

namespace {

bool has_segment(const std::vector<Seg> &segs, double x1, double y1, double x2, double y2, int times = 1) {
  auto at = [](double a, double b) { return std::fabs(a - b) <= 0.6; };
  int n = 0;
  for (const Seg &s : segs)
    if ((at(s.x1, x1) && at(s.y1, y1) && at(s.x2, x2) && at(s.y2, y2)) ||
        (at(s.x1, x2) && at(s.y1, y2) && at(s.x2, x1) && at(s.y2, y1)))
      ++n;
  return n >= times;
}

using StatisticsTest = CurveTest;

}  // namespace

// Vertical bars with caps of a third of the symbol size (36 / 3 = 12), the
// symbol in the marker colour; horizontal ones after bartyp("HORI"); zero
// errors draw the caps on top of each other.
TEST_F(StatisticsTest, ErrorBars) {
  open();
  system();
  const double x[2] = {2, 6}, y[2] = {5, 3}, lo[2] = {1, 0}, hi[2] = {2, 0};
  run([&] {
    marker(3);
    mrkclr(6);
    setclr(2);
    errbar(x, y, lo, hi, 2);
    bartyp("HORI");
    errbar(x, y, lo, hi, 1);
  });
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
  const std::vector<Seg> segs = segments();
  EXPECT_TRUE(has_segment(segs, px(2), py(4), px(2), py(7)));
  EXPECT_TRUE(has_segment(segs, px(2) - 12, py(4), px(2) + 12, py(4)));
  EXPECT_TRUE(has_segment(segs, px(2) - 12, py(7), px(2) + 12, py(7)));
  EXPECT_TRUE(has_segment(segs, px(6) - 12, py(3), px(6) + 12, py(3), 2));
  EXPECT_TRUE(has_segment(segs, px(1), py(5), px(4), py(5)));
  EXPECT_TRUE(has_segment(segs, px(1), py(5) - 12, px(1), py(5) + 12));
  EXPECT_TRUE(has_segment(segs, px(4), py(5) - 12, px(4), py(5) + 12));
  int symbol = 0, bar = 0;
  for (const Seg &s : segs) (s.colour == 6 ? symbol : bar) += 1;
  EXPECT_GT(symbol, 4);
  EXPECT_EQ(bar, 9);

  delglb();
  open();
  run([] {
    axsscl("LOG", "Y");
    graf(0, 10, 0, 2, 0, 3, 0, 1);
  });
  run([&] { errbar(x, y, lo, hi, 0); });
  const double bad[2] = {0, 1};
  run([&] { errbar(x, bad, lo, hi, 2); });
  EXPECT_EQ(count("Warning 2:"), 1) << output_;
  EXPECT_EQ(count("Warning 27:"), 1) << output_;
  close();
  EXPECT_TRUE(segments().empty());
}

// On a logarithmic axis an error bar whose lower end is zero or below runs
// down to the end of the axis, as far as the axis window lets it; nothing
// is drawn outside the axis system.
TEST_F(StatisticsTest, ErrorBarsOnALogAxisEndAtTheAxis) {
  open();
  run([] {
    axsscl("LOG", "Y");
    graf(0, 10, 0, 2, 0, 3, 0, 1);
  });
  const double x[2] = {2, 6}, y[2] = {10, 10}, lo[2] = {10, 20}, hi[2] = {90, 90};
  run([&] { errbar(x, y, lo, hi, 2); });
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
  const std::vector<Seg> segs = segments();
  const double top = kAxisY - 2 * (kAxisLength - 1) / 3.0;  // y = 100
  for (double at : {2.0, 6.0}) {
    SCOPED_TRACE(at);
    EXPECT_TRUE(has_segment(segs, px(at), kAxisY - 1, px(at), top));  // the window's last row
    EXPECT_TRUE(has_segment(segs, px(at) - 12, top, px(at) + 12, top));
  }
  for (const Seg &s : segs) {
    EXPECT_GE(std::min(s.y1, s.y2), kAxisY - kAxisLength);
    EXPECT_LE(std::max(s.y1, s.y2), kAxisY);
  }
}

// The polygon is the first curve followed by the second one backwards; the
// first shaded curve takes the pattern in force, the second cycle entry 2,
// and each keeps its pattern in its legend entry; endgrf starts again.
TEST_F(StatisticsTest, ShadedCurves) {
  open();
  system();
  const double xa[3] = {1, 2, 3}, ya[3] = {5, 6, 5}, xb[2] = {1, 3}, yb[2] = {2, 3};
  run([&] {
    shdpat(0);
    shdcrv(xa, ya, 3, xb, yb, 2);
  });
  EXPECT_EQ(st->shaded_curve_count, 1);
  EXPECT_EQ(st->shade_pattern, st->pattern_cycle[1]);
  run([&] {
    shdpat(16);
    shdcrv(xa, ya, 3, xb, yb, 2);
  });
  EXPECT_EQ(st->legend_entry_pattern[0], 0);
  EXPECT_EQ(st->legend_entry_pattern[1], 16);
  EXPECT_EQ(st->shade_pattern, st->pattern_cycle[2]);
  EXPECT_EQ(st->legend_stores_pattern, 1);
  run([] { endgrf(); });
  EXPECT_EQ(st->shaded_curve_count, 0);
  system();
  run([&] { shdcrv(xa, ya, 3, xb, yb, 2); });
  EXPECT_EQ(st->shaded_curve_count, 1);
  const double x0[1] = {0};
  run([&] { shdcrv(x0, x0, -1, x0, x0, 1); });
  EXPECT_EQ(count("Warning 2"), 1) << output_;
  EXPECT_EQ(st->shaded_curve_count, 2);
  close();
  const std::vector<Seg> segs = segments();
  EXPECT_TRUE(has_segment(segs, px(2), py(6), px(3), py(5)));
  EXPECT_TRUE(has_segment(segs, px(3), py(5), px(3), py(3)));
  EXPECT_TRUE(has_segment(segs, px(3), py(3), px(1), py(2)));
  EXPECT_TRUE(has_segment(segs, px(1), py(2), px(1), py(5)));
  // The outline of the first area and the hatch lines of the second.
  int level_lines = 0;
  for (const Seg &s : segs)
    if (std::fabs(s.y1 - s.y2) < 0.1 && s.x1 > px(1) - 0.6 && s.x2 < px(3) + 0.6) ++level_lines;
  EXPECT_GT(level_lines, 50);
}

// linfit: the regression of (1, 1), (2, 2), (3, 3) at level 1 with NONE;
// LINE and ALL need an axis system and leave the outputs unwritten outside
// one; an undefined slope (all x equal) is refused in the same way, constant
// y give the horizontal line; ALL draws the data as symbols and the line
// through its ends.
TEST_F(StatisticsTest, RegressionLine) {
  open();
  const double x[3] = {1, 2, 3}, y[3] = {1, 2, 3}, same[3] = {2, 2, 2};
  double a = 7, b = 7, r = 7;
  run([&] { linfit(x, y, 3, &a, &b, &r, "NONE"); });
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_DOUBLE_EQ(r, 1);
  a = b = r = 7;
  run([&] {
    linfit(x, y, 3, &a, &b, &r, "LINE");
    linfit(x, y, 3, &a, &b, &r, "FAST");
    linfit(x, y, 1, &a, &b, &r, "NONE");
    linfit(same, y, 3, &a, &b, &r, "NONE");
  });
  EXPECT_EQ(count("Warning 3"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in linfit"), 3) << output_;
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(r, 7);
  close();
  // Constant y: the horizontal line through their mean, drawn with the data.
  open();
  system();
  const double flat[3] = {4, 4, 4};
  run([&] {
    marker(4);
    linfit(x, flat, 3, &a, &b, &r, "ALL");
  });
  EXPECT_EQ(count("Warning"), 0) << output_;
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(r, 0);
  close();
  EXPECT_TRUE(has_segment(segments(), px(1), py(4), px(3), py(4)));
  EXPECT_GT(segments().size(), 1u);  // the symbols as well
  open();
  system();
  const double xs[4] = {1, 3, 5, 9}, ys[4] = {2, 3, 6, 8};
  run([&] {
    marker(4);
    incmrk(2);
    linfit(xs, ys, 4, &a, &b, &r, "ALL");
  });
  EXPECT_EQ(st->marker_increment, 2);
  EXPECT_EQ(st->legend_curve_count, 2);
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
  const std::vector<Seg> segs = segments();
  EXPECT_TRUE(has_segment(segs, px(1), py(a * 1 + b), px(9), py(a * 9 + b)));
  // Symbols at the four points, no line through them.
  EXPECT_FALSE(has_segment(segs, px(1), py(2), px(3), py(3)));
  for (int i = 0; i < 4; ++i) {
    bool near_point = false;
    for (const Seg &s : segs) near_point |= std::hypot(s.x1 - px(xs[i]), s.y1 - py(ys[i])) < 30;
    EXPECT_TRUE(near_point) << i;
  }
}

// histog: the distinct values in ascending order with their counts; n < 1
// is refused; values that are not numbers go last, one class each; data of
// many equal values take no quadratic time.
TEST_F(StatisticsTest, HistogramClasses) {
  const double x[5] = {3, 1, 3, 2, 3};
  double v[5] = {0}, c[5] = {0};
  int m = 0;
  output_ = capture_stdout([&] { histog(x, 5, v, c, &m); });
  EXPECT_EQ(m, 3);
  EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{1, 1, 3}));
  m = -1;
  output_ += capture_stdout([&] { histog(x, 0, v, c, &m); });
  EXPECT_EQ(m, -1);
  EXPECT_NE(output_.find("Incorrect parameter in histog!   ( 0)"), std::string::npos) << output_;

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double with_nan[5] = {2, nan, 1, nan, 2};
  capture_stdout([&] { histog(with_nan, 5, v, c, &m); });
  ASSERT_EQ(m, 4);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(c[1], 2);
  EXPECT_TRUE(std::isnan(v[2]) && std::isnan(v[3]));

  std::vector<double> equal(300000, 4.5), values(equal.size()), counts(equal.size());
  capture_stdout([&] { histog(equal.data(), 300000, values.data(), counts.data(), &m); });
  EXPECT_EQ(m, 1);
  EXPECT_EQ(counts[0], 300000);
}

// histog and linfit against numpy: exact classes and counts, slope,
// intercept and correlation within 1e-12 relative.
TEST_F(StatisticsTest, AgainstNumpy) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> small(0, 40);
  std::uniform_real_distribution<double> uniform(-50, 50);
  std::normal_distribution<double> noise(0, 4);
  std::vector<std::vector<double>> hist_sets(3), fit_x(3), fit_y(3);
  for (int i = 0; i < 5000; ++i) hist_sets[0].push_back(small(random));
  for (int i = 0; i < 3000; ++i) hist_sets[1].push_back(std::round(uniform(random) * 100) / 100);
  for (int i = 0; i < 2000; ++i) hist_sets[2].push_back(uniform(random) * 1e-3 + (i % 7 == 0 ? 1e6 : 0));
  const double slopes[3] = {3.7, -0.25, 1e-3};
  for (int k = 0; k < 3; ++k) {
    const int n = k == 2 ? 50 : 1500;
    for (int i = 0; i < n; ++i) {
      const double u = uniform(random) + (k == 1 ? 200 : 0);
      fit_x[k].push_back(u);
      fit_y[k].push_back(slopes[k] * u - 12 + noise(random));
    }
  }
  std::string input;
  auto put = [&input](const std::vector<double> &v) {
    char word[32];
    for (double d : v) {
      std::snprintf(word, sizeof word, " %.17g", d);
      input += word;
    }
  };
  for (const auto &h : hist_sets) {
    input += "histog";
    put(h);
    input += "\n";
  }
  for (int k = 0; k < 3; ++k) {
    input += "linfit";
    put(fit_x[k]);
    input += " |";
    put(fit_y[k]);
    input += "\n";
  }
  write_file("data.txt", input);
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/axes/statistics_reference.py data.txt ref.txt"),
            0);
  std::istringstream ref(read_file("ref.txt"));
  std::string line;
  for (const auto &h : hist_sets) {
    ASSERT_TRUE(std::getline(ref, line));
    std::istringstream words(line);
    std::vector<double> want_values, want_counts;
    std::string w;
    while (words >> w && w != "|") want_values.push_back(std::strtod(w.c_str(), nullptr));
    while (words >> w) want_counts.push_back(std::strtod(w.c_str(), nullptr));
    const int n = static_cast<int>(h.size());
    std::vector<double> values(n), counts(n);
    int m = 0;
    capture_stdout([&] { histog(h.data(), n, values.data(), counts.data(), &m); });
    ASSERT_EQ(static_cast<size_t>(m), want_values.size());
    values.resize(m);
    counts.resize(m);
    EXPECT_EQ(values, want_values);
    EXPECT_EQ(counts, want_counts);
  }
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(std::getline(ref, line));
    double want[3];
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &want[0], &want[1], &want[2]), 3);
    double got[3] = {0, 0, 0};
    capture_stdout([&] {
      linfit(fit_x[k].data(), fit_y[k].data(), static_cast<int>(fit_x[k].size()), &got[0], &got[1], &got[2], "NONE");
    });
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-12 * std::fabs(want[i])) << i;
  }
}
