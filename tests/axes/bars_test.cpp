// Bar graphs and financial bars read back from the own metafile: widths of
// groups in FIXE and VARI mode, bars at the label ticks and from the axis,
// lying and 3D bars, bars without extent, the pattern cycle and the legend
// entries of the series, shielding, the option routines and the refusals;
// ticks and candlesticks of fbars.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "axes/curve_fixture.h"

namespace {

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

Box box_of(const Piece &p) {
  Box b;
  for (size_t i = 0; i < p.x.size(); ++i) {
    b.x0 = std::min(b.x0, p.x[i]), b.x1 = std::max(b.x1, p.x[i]);
    b.y0 = std::min(b.y0, p.y[i]), b.y1 = std::max(b.y1, p.y[i]);
  }
  return b;
}

bool same_box(const Box &b, double x0, double y0, double x1, double y1, double tol = 0.6) {
  return std::fabs(b.x0 - x0) <= tol && std::fabs(b.x1 - x1) <= tol && std::fabs(b.y0 - y0) <= tol &&
         std::fabs(b.y1 - y1) <= tol;
}

bool has_box(const std::vector<Piece> &pieces, double x0, double y0, double x1, double y1) {
  for (const Piece &p : pieces)
    if (same_box(box_of(p), x0, y0, x1, y1)) return true;
  return false;
}

bool has_vertex(const std::vector<Piece> &pieces, double x, double y) {
  for (const Piece &p : pieces)
    for (size_t i = 0; i < p.x.size(); ++i)
      if (std::fabs(p.x[i] - x) <= 0.6 && std::fabs(p.y[i] - y) <= 0.6) return true;
  return false;
}

// A segment between the two points, in either direction.
bool has_segment(const std::vector<Seg> &segs, double x1, double y1, double x2, double y2) {
  auto at = [](double a, double b) { return std::fabs(a - b) <= 0.6; };
  for (const Seg &s : segs)
    if ((at(s.x1, x1) && at(s.y1, y1) && at(s.x2, x2) && at(s.y2, y2)) ||
        (at(s.x1, x2) && at(s.y1, y2) && at(s.x2, x1) && at(s.y2, y1)))
      return true;
  return false;
}

// Level segments (fill lines) lying inside the box, edges included.
int segments_inside(const std::vector<Seg> &segs, double x0, double y0, double x1, double y1) {
  int n = 0;
  for (const Seg &s : segs)
    if (std::fabs(s.y1 - s.y2) < 0.1 && std::min(s.x1, s.x2) > x0 - 0.6 && std::max(s.x1, s.x2) < x1 + 0.6 &&
        s.y1 > y0 && s.y1 < y1)
      ++n;
  return n;
}

using BarTest = CurveTest;

}  // namespace

// The width of a group, of its bars and of the gaps, in FIXE and VARI mode,
// from the positions or, for one bar, from the label step; one user unit is
// 100 plot units and the bars start at y = 1 (plot 1400).
TEST_F(BarTest, WidthsOfGroupsAndBars) {
  struct Bar {
    double x0, x1, top;
  };
  struct Case {
    const char *name;
    std::function<void()> options;
    std::vector<double> positions;
    int series;
    std::vector<Bar> bars;  // series after series
  };
  const std::vector<Case> cases = {
      {"FIXE", [] {}, {1, 2, 3}, 1, {{563, 638, 3}, {663, 738, 5}, {763, 838, 2}}},
      {"group with a relative gap", [] { bargrp(2, 0.2); }, {1, 2, 3}, 2,
       {{563, 597, 3}, {663, 697, 5}, {763, 797, 2}, {603, 637, 3}, {703, 737, 5}, {803, 837, 2}}},
      {"group with an absolute gap", [] { bargrp(2, -10); barwth(-100); }, {1, 2, 3}, 2,
       {{550, 595, 3}, {650, 695, 5}, {750, 795, 2}, {605, 650, 3}, {705, 750, 5}, {805, 850, 2}}},
      {"VARI: the nearer neighbour decides", [] { barmod("VARI", "WIDTH"); }, {1, 2, 4}, 1,
       {{563, 638, 3}, {663, 738, 5}, {825, 975, 2}}},
      {"one bar: a label step", [] {}, {3}, 1, {{725, 875, 3}}},
      {"one bar in VARI mode", [] { barmod("VARI", "WIDTH"); }, {3}, 1, {{725, 875, 3}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    delglb();
    open();
    run(c.options);
    run([] { patcyc(2, 0); });  // the second series outlined only, as the first
    system();
    const int n = static_cast<int>(c.positions.size());
    for (int s = 0; s < c.series; ++s) {
      std::vector<double> x = c.positions, y1(n, 1.0), y2;
      for (int i = 0; i < n; ++i) y2.push_back(c.bars[i].top);
      run([&] { bars(x.data(), y1.data(), y2.data(), n); });
    }
    EXPECT_EQ(count("Warning"), 0) << output_;
    EXPECT_EQ(st->bar_group_index, 0);
    close();
    const std::vector<Piece> p = pieces();
    EXPECT_EQ(p.size(), c.bars.size());
    for (const Bar &b : c.bars) EXPECT_TRUE(has_box(p, b.x0, py(b.top), b.x1, py(1))) << b.x0 << " " << b.x1;
  }
}

// barpos: TICK puts the bars at the inner labels of the position axis and
// writes the positions back; AXIS starts them at the axis start, on a
// logarithmic axis at 10 to the start exponent.
TEST_F(BarTest, BarsAtTheTicksAndFromTheAxis) {
  open();
  system();
  run([] {
    barpos("TICK");
    patcyc(2, 0);
  });
  double x[5] = {9, 9, 9, 9, 9}, y1[5] = {1, 1, 1, 1, 1}, y2[5] = {2, 3, 4, 5, 6};
  run([&] { bars(x, y1, y2, 5); });
  EXPECT_EQ(count("Warning 28"), 1) << output_;
  EXPECT_EQ(std::vector<double>(x, x + 4), (std::vector<double>{2, 4, 6, 8}));
  EXPECT_EQ(x[4], 9);
  run([&] { bars(x, y1, y2, 4); });
  EXPECT_EQ(count("Warning 28"), 1) << output_;
  close();
  std::vector<Piece> p = pieces();
  EXPECT_EQ(p.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    const double c = px(2.0 * (i + 1));
    EXPECT_TRUE(has_box(p, std::round(c - 75), py(y2[i]), std::round(c - 75) + 150, py(1))) << i;
  }

  // AXIS on a logarithmic y axis from 10^0 to 10^3: every bar starts at 1.
  delglb();
  open();
  run([] {
    axsscl("LOG", "Y");
    barpos("AXIS");
    graf(0, 10, 0, 2, 0, 3, 0, 1);
  });
  double s[2] = {5, 20}, e[2] = {100, 10}, at[2] = {3, 6};
  run([&] { bars(at, s, e, 2); });
  EXPECT_EQ(s[0], 1.0);
  EXPECT_EQ(s[1], 1.0);
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
  p = pieces();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(box_of(p[0]).y1, 1500, 1.1);  // on the lower edge of the clipping window
  EXPECT_NEAR(box_of(p[0]).y0, std::round(1500 - 1000 * 2.0 / 3), 0.6);
  EXPECT_NEAR(box_of(p[1]).y0, std::round(1500 - 1000 * 1.0 / 3), 0.6);
}

// Lying bars take the positions along y and their width from the y
// distances; 3D bars add the side and end faces, outlined again in the
// foreground colour.
TEST_F(BarTest, LyingAndThreeDimensionalBars) {
  open();
  run([] { bartyp("HORI"); });
  system();
  double y[3] = {1, 2, 3}, x1[3] = {1, 1, 1}, x2[3] = {4, 6, 2};
  run([&] { bars(y, x1, x2, 3); });
  close();
  std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(has_box(p, px(1), std::round(py(y[i]) - 37.5), px(x2[i]), std::round(py(y[i]) - 37.5) + 75)) << i;

  // 3DVE with depth 40 at 45 degrees: the faces recede by trunc(28.28) = 28.
  for (const char *type : {"3DVE", "3DHO"}) {
    SCOPED_TRACE(type);
    delglb();
    open();
    run([&] {
      bartyp(type);
      baropt(40, 45);
    });
    system();
    double at[1] = {5}, from[1] = {1}, to[1] = {4};
    run([&] { bars(at, from, to, 1); });
    EXPECT_EQ(count("Warning"), 0) << output_;
    close();
    p = pieces();
    // The corners of the front, second and third face (a label step of 2
    // units gives the width 150).
    const int a = 925, b = 1075;
    if (type[2] == 'V') {
      EXPECT_TRUE(has_box(p, a, py(4), b, py(1)));
      for (const auto &v : {std::pair<double, double>{b + 28, py(1) - 28}, {b + 28, py(4) - 28}, {a + 28, py(4) - 28}})
        EXPECT_TRUE(has_vertex(p, v.first, v.second)) << v.first << " " << v.second;
    } else {
      for (const auto &v : {std::pair<double, double>{px(1), a}, {px(4), b}, {px(1) + 28, a - 28}, {px(4) + 28, a - 28},
                            {px(4) + 28, b - 28}})
        EXPECT_TRUE(has_vertex(p, v.first, v.second)) << v.first << " " << v.second;
    }
  }
}

// A bar without height, and every bar of width 0, is an outline only: a solid
// pattern hatches the other bars but not them.
TEST_F(BarTest, BarsWithoutExtentAreNotFilled) {
  open();
  system();
  run([] { shdpat(16); });
  double x[2] = {3, 7}, y1[2] = {1, 5}, y2[2] = {5, 5};
  run([&] { bars(x, y1, y2, 2); });
  close();
  const std::vector<Seg> segs = segments();
  // Positions 4 units apart: bars 300 wide.
  EXPECT_GT(segments_inside(segs, 650, py(5), 950, py(1)), 100);  // hatched
  int at_flat = 0;
  for (const Seg &s : segs)
    if (std::min(s.x1, s.x2) >= 1050 - 0.6 && std::max(s.x1, s.x2) <= 1350 + 0.6) ++at_flat;
  EXPECT_LE(at_flat, 4);
  EXPECT_TRUE(has_segment(segs, 1050, py(5), 1350, py(5)));

  delglb();
  open();
  system();
  run([] {
    shdpat(16);
    barwth(0);
  });
  run([&] { bars(x, y1, y2, 2); });
  close();
  EXPECT_TRUE(has_segment(segments(), 800, py(1), 800, py(5)));
  for (const Seg &s : segments()) EXPECT_LT(std::fabs(s.x1 - s.x2), 0.6);
}

// The first series fills with the pattern in force, series s with pattern
// cycle entry (s - 1) mod 30; each series records its pattern in its legend
// entry; COLO colours bar i with cycle entry i and gives the colour back.
TEST_F(BarTest, PatternCycleAndLegendEntries) {
  open();
  system();
  run([] {
    shdpat(16);
    setclr(7);
  });
  double x[1] = {5}, y1[1] = {0}, y2[1] = {1};
  for (int s = 1; s <= 31; ++s) {
    run([&] { bars(x, y1, y2, 1); });
    EXPECT_EQ(st->shade_pattern, st->pattern_cycle[s % 30]) << s;
  }
  EXPECT_EQ(st->bar_series_count, 31);
  EXPECT_EQ(st->legend_entry_pattern[0], 16);
  for (int s = 2; s <= 31; ++s) EXPECT_EQ(st->legend_entry_pattern[s - 1], st->pattern_cycle[(s - 1) % 30]) << s;
  EXPECT_EQ(st->legend_stores_pattern, 1);
  EXPECT_EQ(st->current_colour, 7);
  run([] { endgrf(); });
  EXPECT_EQ(st->bar_series_count, 0);

  system();
  run([] { chnbar("COLO"); });
  double xs[3] = {1, 2, 3}, s3[3] = {0, 0, 0}, e3[3] = {1, 2, 3};
  run([&] { bars(xs, s3, e3, 3); });
  EXPECT_EQ(st->current_colour, 7);
  close();
  // The three bars in three colours of their own, none of them the series colour.
  std::vector<int> colours;
  for (const Seg &s : segments())
    if (s.x1 < 900 && (colours.empty() || colours.back() != s.colour)) colours.push_back(s.colour);
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_NE(colours[0], colours[1]);
  EXPECT_NE(colours[1], colours[2]);
  EXPECT_NE(colours[0], colours[2]);
  for (int c : colours) EXPECT_NE(c, 7);
}

// Automatic shielding registers every bar (3D bars with their two depth
// faces), and a later line across the bars is cut there.
TEST_F(BarTest, ShieldedBars) {
  open();
  system();
  run([] { shield("BARS", "ON"); });
  double x[2] = {3, 7}, y1[2] = {0, 0}, y2[2] = {5, 5};
  run([&] { bars(x, y1, y2, 2); });
  EXPECT_EQ(st->shield_region_count, 2);
  run([] {
    setclr(5);
    rline(0, 2, 10, 2);
    setclr(2);
    bartyp("3DVE");
  });
  run([&] { bars(x, y1, y2, 2); });
  EXPECT_EQ(st->shield_region_count, 8);
  close();
  double inside = 0, total = 0;
  for (const Seg &s : segments()) {
    if (s.colour != 5) continue;
    total += s.length();
    const double mid = (s.x1 + s.x2) / 2;
    if ((mid > 651 && mid < 949) || (mid > 1051 && mid < 1349)) inside += s.length();
  }
  EXPECT_NEAR(total, 1000 - 2 * 300, 4);
  EXPECT_EQ(inside, 0);
}

// Option routines: accepted values and the warnings that leave a setting
// unchanged; n < 1 counts nothing, a value below 1 on a log axis counts the
// series and its place in the group but draws nothing.
TEST_F(BarTest, OptionsAndRefusals) {
  open();
  run([] {
    barclr(1, -2, 3);
    barmod("VARI", "SIZE");
    bargrp(31, 0.5);
    bartyp("CAND");
    barbor(-5);
  });
  EXPECT_NE(output_.find("Incorrect parameter in barclr!   ( -2)"), std::string::npos) << output_;
  EXPECT_NE(output_.find("(SIZE)"), std::string::npos) << output_;
  EXPECT_EQ(count("Warning 2:"), 4) << output_;
  EXPECT_EQ(st->bar_colours[0], -1);
  EXPECT_EQ(st->bar_colours[2], -1);
  EXPECT_EQ(st->bar_width_mode, 0);
  EXPECT_EQ(st->bars_per_group, 1);
  EXPECT_EQ(st->bar_border_colour, -1);
  EXPECT_EQ(st->bar_direction, 0);
  EXPECT_EQ(st->financial_bar_style, 1);
  run([] {
    barclr(1, 2, 3);
    barmod("VARI", "width");
    bargrp(3, 0.5);
    bartyp("3DHO");
    bartyp("TICK");
    barpos("BOTH");
    baropt(-1, 30);
    barbor(4);
    chnbar("BOTH");
  });
  EXPECT_EQ(st->bar_colours[1], 2);
  EXPECT_EQ(st->bar_width_mode, 1);
  EXPECT_EQ(st->bars_per_group, 3);
  EXPECT_EQ(st->bar_group_gap, 0.5);
  EXPECT_EQ(st->bar_direction, 3);
  EXPECT_EQ(st->financial_bar_style, 0);
  EXPECT_EQ(st->bars_at_ticks + st->bars_from_axis, 2);
  EXPECT_EQ(st->bar_3d_angle, 30);
  EXPECT_EQ(st->bar_border_colour, 4);
  EXPECT_EQ(st->bar_attribute_change, 3);
  close();
  // The gap outlives the plot; the other settings do not.
  open();
  EXPECT_EQ(st->bar_group_gap, 0.5);
  EXPECT_EQ(st->bars_per_group, 1);

  output_.clear();
  run([] {
    axsscl("LOG", "Y");
    bargrp(2, 0);
    graf(0, 10, 0, 2, 0, 3, 0, 1);
  });
  double x[1] = {5}, y1[1] = {0}, y2[1] = {10};
  run([&] { bars(x, y1, y2, 0); });
  EXPECT_EQ(st->bar_series_count, 0);
  EXPECT_NE(output_.find("Incorrect parameter in bars!   ( 0)"), std::string::npos) << output_;
  run([&] { bars(x, y1, y2, 1); });
  EXPECT_EQ(count("Warning 27"), 1) << output_;
  EXPECT_EQ(st->bar_series_count, 1);
  EXPECT_EQ(st->bar_group_index, 1);
  run([&] { bars(x, y1, y2, 1); });
  EXPECT_EQ(st->bar_group_index, 0);
  run([&] { endgrf(); bars(x, y1, y2, 1); });
  EXPECT_EQ(count("Warning 3"), 1) << output_;
  close();
  EXPECT_TRUE(pieces().empty());
}

// Financial bars: TICK draws the high-low line and the open and close ticks
// of half the width; CAND draws wicks and a body that is hollow for a rise
// (and for an unchanged value) and filled for a fall.
TEST_F(BarTest, FinancialBars) {
  open();
  system();
  run([] {
    bartyp("TICK");
    barwth(-40);
  });
  double x[2] = {3, 7}, open_[2] = {4, 6}, high[2] = {8, 9}, low[2] = {2, 3}, last[2] = {6, 4};
  run([&] { fbars(x, open_, high, low, last, 2); });
  close();
  std::vector<Seg> segs = segments();
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(has_segment(segs, px(x[i]), py(low[i]), px(x[i]), py(high[i]))) << i;
    EXPECT_TRUE(has_segment(segs, px(x[i]), py(open_[i]), px(x[i]) - 20, py(open_[i]))) << i;
    EXPECT_TRUE(has_segment(segs, px(x[i]), py(last[i]), px(x[i]) + 20, py(last[i]))) << i;
  }

  // One candle per case: width 0.75 label steps (150) with one bar.
  struct Case {
    double o, h, l, c;
    bool filled;
  };
  for (const Case k : {Case{4, 8, 2, 6, false}, Case{6, 8, 2, 4, true}, Case{5, 8, 2, 5, false}}) {
    SCOPED_TRACE(k.o);
    delglb();
    open();
    system();
    double cx[1] = {5}, o[1] = {k.o}, h[1] = {k.h}, l[1] = {k.l}, c[1] = {k.c};
    run([&] { fbars(cx, o, h, l, c, 1); });
    close();
    segs = segments();
    const double lo = std::min(k.o, k.c), hi = std::max(k.o, k.c);
    EXPECT_TRUE(has_segment(segs, 1000, py(k.l), 1000, py(lo)));
    EXPECT_TRUE(has_segment(segs, 1000, py(hi), 1000, py(k.h)));
    EXPECT_TRUE(has_segment(segs, 925, py(k.o), 1075, py(k.o)));
    const int hatch = segments_inside(segs, 925, py(hi) + 1, 1075, py(lo) - 1);
    if (k.filled)
      EXPECT_GT(hatch, 50);
    else
      EXPECT_EQ(hatch, 0);
  }

  // Width 0: no ticks and bodies of no width; the group settings of bars
  // play no part.
  delglb();
  open();
  system();
  run([] {
    barwth(0);
    bargrp(3, 0.5);
    barmod("VARI", "WIDTH");
  });
  run([&] { fbars(x, open_, high, low, last, 2); });
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
  for (const Seg &s : segments()) EXPECT_TRUE(std::fabs(s.x1 - 800) < 0.6 || std::fabs(s.x1 - 1200) < 0.6);
}
