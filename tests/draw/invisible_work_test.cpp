// Work that only grows with what cannot be seen: dashed lines and hatched
// areas reaching far beyond the page, very dense shading and frames thicker
// than the page.  Each must finish at once and draw what a full walk would.
#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/gkskel_reader.h"
#include "support/test_support.h"

namespace {

// The drawn parts of the line at height y of a GKSKEL plot on a 2001 x 2001
// page, as merged x intervals.
std::vector<std::pair<double, double>> covered(const std::string &file, double y) {
  Metafile m = read_gkskel(read_file(file), 2000, 2000);
  std::vector<std::pair<double, double>> runs;
  double px = 0, py = 0;
  for (const MetafileOp &op : m.ops) {
    if (op.kind == 'D' && std::abs(py - y) < 0.5 && std::abs(op.y - y) < 0.5)
      runs.push_back({std::min(px, op.x), std::max(px, op.x)});
    if (op.kind == 'M' || op.kind == 'D') {
      px = op.x;
      py = op.y;
    }
  }
  std::sort(runs.begin(), runs.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto &r : runs) {
    if (!merged.empty() && r.first <= merged.back().second + 0.01)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  }
  return merged;
}

void plot(const char *file, void (*draw)()) {
  metafl("GKSK");
  setfil(file);
  page(2001, 2001);
  capture_stdout([draw] {
    kelini();
    draw();
    kelfin();
  });
}

}  // namespace

class InvisibleWorkTest : public KelvorTest {};

TEST_F(InvisibleWorkTest, DashedLinesFromFarAwayKeepTheirDashes) {
  // Whole periods of the dash pattern (10 + 10) lie outside the page: the
  // dashes on the page are those of the same lines started at its edge, on
  // the way in, and on the way back after 400 200 units off the page.
  plot("far.met", [] {
    dash();
    strtpt(-400000, 500);
    connpt(2000, 500);
    strtpt(0, 700);
    connpt(202000, 700);
    connpt(202000, 900);
    connpt(0, 900);
  });
  plot("near.met", [] {
    dash();
    strtpt(0, 500);
    connpt(2000, 500);
    strtpt(0, 700);
    connpt(2000, 700);
    strtpt(2000, 900);
    connpt(0, 900);
  });
  for (double y : {500.0, 700.0, 900.0}) {
    std::vector<std::pair<double, double>> far = covered("far.met", y), near = covered("near.met", y);
    ASSERT_GT(near.size(), 40u) << y;
    ASSERT_EQ(far.size(), near.size()) << y;
    for (size_t i = 0; i < far.size(); ++i) {
      EXPECT_NEAR(far[i].first, near[i].first, 0.01) << y << " " << i;
      EXPECT_NEAR(far[i].second, near[i].second, 0.01) << y << " " << i;
    }
  }
  // 10^17 units of dots: nothing of it is on the page, and it returns at once.
  double t = seconds([] {
    plot("huge.met", [] {
      dot();
      strtpt(1e17, 100);
      connpt(-1e17, 1e17);
      connpt(1e17, 300);
    });
  });
  EXPECT_LT(t, 5.0);
}

TEST_F(InvisibleWorkTest, AreasReachingFarOutAreHatchedOnThePageOnly) {
  double t = seconds([] {
    // Solid: the triangle is filled by hatch lines on a device without polygons.
    plot("triangle.met", [] {
      const double x[3] = {100, 1e15, 200}, y[3] = {100, 200, 1000};
      trifll(x, y);
    });
  });
  EXPECT_LT(t, 5.0);
  Metafile m = read_gkskel(read_file("triangle.met"), 2000, 2000);
  int draws = 0;
  for (const MetafileOp &op : m.ops) draws += op.kind == 'D';
  // About one hatch line per plot unit from y = 100 to 1000, and the outline.
  EXPECT_GT(draws, 800);
  EXPECT_LT(draws, 20000);

  // Very dense shading is held at a spacing of 0.01 plot units.
  t = seconds([] {
    plot("dense.met", [] {
      shdfac(1e-12);
      shdpat(5);
      const int x[4] = {100, 200, 200, 100}, y[4] = {100, 100, 200, 200};
      areaf(x, y, 4);
    });
  });
  EXPECT_LT(t, 20.0);
}

TEST_F(InvisibleWorkTest, FramesThickerThanThePageEndAtItsBorder) {
  double t = seconds([] {
    plot("frames.met", [] {
      frmess(INT_MAX);
      messag("framed", 900, 900);
      frmess(INT_MIN);
      messag("framed inside", 900, 1200);
    });
  });
  EXPECT_LT(t, 5.0);
  Metafile m = read_gkskel(read_file("frames.met"), 2000, 2000);
  EXPECT_TRUE(m.ended);
  // The outer frame covers the page to its edges.
  double x0 = 1e9, x1 = -1e9;
  for (const MetafileOp &op : m.ops) {
    if (op.kind != 'D') continue;
    x0 = std::min(x0, op.x);
    x1 = std::max(x1, op.x);
  }
  EXPECT_LT(x0, 1);
  EXPECT_GT(x1, 1999);
}
