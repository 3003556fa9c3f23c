// Dashed lines and line styles: the walker across calls, the eight styles in
// page units, user patterns, dash colours and the parallel offset, checked on
// the lines of the own metafile and on PDF renders.
#include <cmath>
#include <vector>

#include "draw/draw.h"
#include "draw/fill_geometry.h"
#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class DashTest : public KelvorTest {
 protected:
  void open(const char *format = "GKSK", const char *file = "plot.out") {
    metafl(format);
    setfil(file);
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_EQ(st->level, 1);
  }
  void close() {
    capture_stdout([] { kelfin(); });
  }
  GlobalState *st = nullptr;
};

// The drawn intervals along x of segments on the line y, merged where they
// touch.
std::vector<std::pair<double, double>> intervals(const std::vector<Seg> &segs, double y) {
  std::vector<std::pair<double, double>> out;
  for (const Seg &s : segs) {
    if (std::fabs(s.y1 - y) > 1e-3 || std::fabs(s.y2 - y) > 1e-3) continue;
    double a = std::min(s.x1, s.x2), b = std::max(s.x1, s.x2);
    if (!out.empty() && std::fabs(out.back().second - a) < 1e-3)
      out.back().second = b;
    else
      out.push_back({a, b});
  }
  return out;
}

using Intervals = std::vector<std::pair<double, double>>;

void expect_intervals(const Intervals &got, const Intervals &want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 1e-3) << i;
    EXPECT_NEAR(got[i].second, want[i].second, 1e-3) << i;
  }
}

}  // namespace

TEST_F(DashTest, WalkerRunsOnAcrossCalls) {
  open();
  lintyp(2);
  EXPECT_EQ(gettyp(), 2);
  strtpt(0, 100);
  connpt(45, 100);
  // The walker is now 5 units into a dash of 10.
  EXPECT_EQ(st->dash_gap, 0);
  EXPECT_DOUBLE_EQ(st->dash_remaining, 5);
  connpt(60, 100);

  // An odd pattern alternates dash and gap across its wrap.
  const int odd[3] = {20, 10, 5};
  myline(odd, 3);
  strtpt(0, 200);
  connpt(140, 200);

  // A vertical line.
  lintyp(2);
  strtpt(500, 0);
  connpt(500, 45);
  close();
  std::vector<Seg> segs = gkskel_segments("plot.out");
  // A gap that ends exactly at the end of a line starts the next dash there.
  expect_intervals(intervals(segs, 100), {{0, 10}, {20, 30}, {40, 50}, {60, 60}});
  expect_intervals(intervals(segs, 200), {{0, 20}, {30, 35}, {55, 65}, {70, 90}, {100, 105}, {125, 135}, {140, 140}});
  std::vector<double> ys;
  for (const Seg &s : segs)
    if (std::fabs(s.x1 - 500) < 1e-3) ys.insert(ys.end(), {std::min(s.y1, s.y2), std::max(s.y1, s.y2)});
  ASSERT_EQ(ys.size(), 6u);
  EXPECT_NEAR(ys[0], 0, 1e-3);
  EXPECT_NEAR(ys[1], 10, 1e-3);
  EXPECT_NEAR(ys[4], 40, 1e-3);
  EXPECT_NEAR(ys[5], 45, 1e-3);
}

TEST_F(DashTest, StylesInPageUnits) {
  const int want[8][4] = {{1}, {1, 10}, {10, 10}, {30, 15, 10, 15}, {1, 15, 15, 15}, {20, 15}, {1, 20}, {30, 20}};
  const int count[8] = {1, 2, 2, 4, 4, 2, 2, 2};
  open();
  void (*routines[8])() = {solid, dot, dash, chndsh, chndot, dashm, dotl, dashl};
  for (int n = 0; n < 8; ++n) {
    routines[n]();
    EXPECT_EQ(gettyp(), n);
    ASSERT_EQ(st->dash_pattern_length, count[n]);
    for (int i = 0; i < count[n]; ++i) EXPECT_EQ(st->dash_pattern[i], want[n][i]) << n;
  }
  std::string out = capture_stdout([] { lintyp(8); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_EQ(gettyp(), 7);
  close();

  // In inches the lengths become trunc(l / 2.54 + 0.5) plot units, at least 1.
  units("INCH");
  open();
  lintyp(2);
  EXPECT_EQ(st->dash_pattern[0], 4);
  EXPECT_EQ(st->dash_pattern[1], 4);
  lintyp(1);
  EXPECT_EQ(st->dash_pattern[0], 1);
  EXPECT_EQ(st->dash_pattern[1], 4);
  close();

  // At level 0 the style routines warn twice, for themselves and for lintyp
  // inside, both under their own name, and change nothing.
  out = capture_stdout([] { dash(); });
  EXPECT_EQ(count_occurrences(out, "Warning 3: Incorrect level in dash!"), 2) << out;
  EXPECT_EQ(out.find("lintyp"), std::string::npos) << out;
  EXPECT_EQ(gettyp(), 0);
}

TEST_F(DashTest, PatternChecks) {
  open();
  const int eleven[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  lintyp(3);
  std::string out = capture_stdout([&] { myline(eleven, 11); });
  EXPECT_NE(out.find("11"), std::string::npos);
  const int zero[2] = {5, 0};
  out = capture_stdout([&] { myline(zero, 2); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_EQ(st->dash_pattern_length, 4);
  EXPECT_EQ(st->dash_pattern[0], 30);
  const int colours[2] = {1, -2};
  out = capture_stdout([&] { linclr(colours, 2); });
  EXPECT_NE(out.find("-2"), std::string::npos);
  EXPECT_EQ(st->dash_colour_count, 0);
  close();
}

TEST_F(DashTest, DashColours) {
  open();
  setclr(9);
  const int colours[3] = {1, 2, 3};
  linclr(colours, 3);
  lintyp(2);
  strtpt(0, 100);
  connpt(75, 100);  // dashes at 0, 20, 40 and 60; four gaps entered
  EXPECT_EQ(st->dash_colour_index, 2);
  // The solid style does not use the list.
  lintyp(0);
  strtpt(0, 300);
  connpt(100, 300);
  // A shorter list keeps the colour index inside it.
  const int five[5] = {11, 12, 13, 14, 15};
  linclr(five, 5);
  lintyp(2);
  strtpt(0, 500);
  connpt(75, 500);  // colours 11, 12, 13, 14: the index is now 5
  EXPECT_EQ(st->dash_colour_index, 5);
  const int two[2] = {21, 22};
  linclr(two, 2);
  EXPECT_GE(st->dash_colour_index, 1);
  EXPECT_LE(st->dash_colour_index, 2);
  strtpt(0, 700);
  connpt(35, 700);
  close();
  std::vector<int> dash_colours_100, colours_300, colours_700;
  for (const Seg &s : gkskel_segments("plot.out")) {
    if (std::fabs(s.y1 - 100) < 1e-3 && s.length() > 0.5) dash_colours_100.push_back(s.colour);
    if (std::fabs(s.y1 - 300) < 1e-3) colours_300.push_back(s.colour);
    if (std::fabs(s.y1 - 700) < 1e-3) colours_700.push_back(s.colour);
  }
  EXPECT_EQ(dash_colours_100, (std::vector<int>{1, 2, 3, 1}));
  ASSERT_FALSE(colours_300.empty());
  EXPECT_EQ(colours_300[0], colours_300.back());
  for (int c : colours_700) EXPECT_TRUE(c == 21 || c == 22) << c;
}

TEST_F(DashTest, ParallelOffset) {
  open();
  lintyp(2);
  st->parallel_line_offset = 5;
  strtpt(0, 100);
  connpt(100, 100);
  EXPECT_NEAR(st->pen_x, 100, 1e-9);
  EXPECT_NEAR(st->pen_y, 100, 1e-9);
  st->parallel_line_offset = 0;
  close();
  std::vector<Seg> segs = gkskel_segments("plot.out");
  ASSERT_FALSE(segs.empty());
  for (const Seg &s : segs) {
    EXPECT_NEAR(s.y1, 95, 1e-3);  // d units above the line (left of its direction)
    EXPECT_NEAR(s.y2, 95, 1e-3);
  }
  expect_intervals(intervals(segs, 95), {{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}, {100, 100}});
}

TEST_F(DashTest, EightStylesRenderInPdf) {
  open("PDF", "styles.pdf");
  setclr(intrgb(0, 0, 0));
  for (int n = 0; n < 8; ++n) {
    lintyp(n);
    strtpt(50, 100 + 100 * n);
    connpt(950, 100 + 100 * n);
  }
  close();
  std::string out;
  ASSERT_EQ(run_command("qpdf --check styles.pdf", &out), 0) << out;
  const int dpi = 508;  // two pixels per plot unit
  GreyImage image = render_pdf("styles.pdf", dpi);
  ASSERT_TRUE(image.ok());
  const int want[8][4] = {{1}, {1, 10}, {10, 10}, {30, 15, 10, 15}, {1, 15, 15, 15}, {20, 15}, {1, 20}, {30, 20}};
  const int count[8] = {1, 2, 2, 4, 4, 2, 2, 2};
  double cap = -1;  // how far a dash extends beyond its length (the cap), in pixels
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    // PDF y counts from the bottom of the media box.
    const int row = image.height - (1000 - (100 + 100 * n)) * 2;
    // Runs of dark and light pixels along the line.
    std::vector<std::pair<bool, int>> runs;
    for (int x = 0; x < image.width; ++x) {
      bool dark = image.at(x, row) < 128;
      if (!runs.empty() && runs.back().first == dark)
        ++runs.back().second;
      else
        runs.push_back({dark, 1});
    }
    if (n == 0) {
      // One solid run from 50 to 950.
      int longest = 0;
      for (auto &r : runs)
        if (r.first) longest = std::max(longest, r.second);
      EXPECT_NEAR(longest, 1800, 8);
      continue;
    }
    // Skip the margin, the first dash and the partial last one.
    ASSERT_GT(runs.size(), 8u);
    size_t first = 0;
    while (first < runs.size() && !runs[first].first) ++first;
    int element = 0;
    int checked = 0;
    for (size_t i = first; i + 2 < runs.size(); ++i, element = (element + 1) % count[n]) {
      if (i == first) continue;
      const bool dash = (element % 2) == 0;  // even counts of elements keep dashes on even places
      ASSERT_EQ(runs[i].first, dash) << "run " << i;
      const double length = want[n][element] * 2.0;
      const double extension = dash ? runs[i].second - length : length - runs[i].second;
      if (cap < 0) cap = extension;
      EXPECT_NEAR(extension, cap, 2.0) << "run " << i;
      ++checked;
    }
    EXPECT_GT(checked, 6);
  }
  EXPECT_GE(cap, 0);
}
