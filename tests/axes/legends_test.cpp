// Legends read back from the own metafile: the size from the spacings and
// the measured texts, the ten positions, the samples of line, symbol and
// pattern entries in their cells, vertical, horizontal and table layouts,
// multi-line texts, the title, the warnings about lines and selections, the
// options, and the shielded region.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "axes/curve_fixture.h"

namespace {

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

// The spacings of a legend with the default values, from the text height.
struct Spacings {
  int h, L, M, P, D, G, S, R, T, f;
  explicit Spacings(const GlobalState *st) {
    h = st->char_height;
    const double s = st->line_spacing;
    L = static_cast<int>(4.0 * h);
    M = static_cast<int>(0.5 * s * h);
    P = static_cast<int>(0.5 * h);
    D = h;
    G = static_cast<int>(2.0 * h);
    S = static_cast<int>(1.0 * h * s);
    R = static_cast<int>(s * h);
    T = static_cast<int>(1.5 * s * h);
    f = st->frame_thickness;
  }
};

class LegendTest : public CurveTest {
 protected:
  // A short line of the given curve kind in the lower left corner of the
  // system (x, y in 0.5 .. 2.5), away from the upper right legend.
  void record_curve(int increment) {
    run([&] {
      incmrk(increment);
      const double x[2] = {0.5, 2.5}, y[2] = {0.5, 2.5};
      curve(x, y, 2);
    });
  }
  // Ink of the upper right quarter: the legend at positions 3 and 7.
  Box legend_box() const {
    Box b;
    for (const Seg &s : segments())
      if (s.x1 > 900 && s.y1 < 1100) b.add(s.x1, s.y1), b.add(s.x2, s.y2);
    return b;
  }
  // A level segment from x1 to x2 at y.
  bool has_level_segment(double x1, double x2, double y) const {
    for (const Seg &s : segments())
      if (std::fabs(s.y1 - y) < 0.6 && std::fabs(s.y2 - y) < 0.6 && std::fabs(std::min(s.x1, s.x2) - x1) < 0.6 &&
          std::fabs(std::max(s.x1, s.x2) - x2) < 0.6)
        return true;
    return false;
  }
  // Ink within r of (x, y).
  bool ink_at(double x, double y, double r) const {
    for (const Seg &s : segments())
      if (std::hypot(s.x1 - x, s.y1 - y) <= r || std::hypot(s.x2 - x, s.y2 - y) <= r) return true;
    return false;
  }
  char buf_[80 * 80];
};

}  // namespace

// Three entries at position 7: the size from the spacings and the widest
// text, the upper right corner inside the system, one cell per entry with
// its line and symbol samples.
TEST_F(LegendTest, SizePlaceAndSamples) {
  open();
  system();
  char *b = buf_;
  run([&] {
    legini(b, 3, 20);
    leglin(b, "first", 1);
    leglin(b, "second line", 2);
    leglin(b, "third", 3);
  });
  record_curve(0);   // line
  record_curve(1);   // line and symbols
  record_curve(-1);  // symbols only
  const Spacings g(st);
  const int widest = std::max({nlmess("first"), nlmess("second line"), nlmess("third")});
  int W = widest + g.L + g.D + 2 * g.M;
  if (nlmess("Legende") > W) W = nlmess("Legende") + 2 * g.M;
  W += 2 * g.f;
  const int H = g.T + 2 * g.R + g.h + 2 * g.M + 2 * g.f;
  EXPECT_EQ(nxlegn(b), W);
  EXPECT_EQ(nylegn(b), H);
  EXPECT_EQ(st->legend_width, W);
  EXPECT_EQ(st->legend_height, H);
  run([&] { legend(b, 7); });
  EXPECT_EQ(count("Warning"), 0) << output_;
  EXPECT_EQ(st->internal_coordinates, 0);
  const int symbol_size = st->symbol_size;
  close();
  EXPECT_EQ(symbol_size, 36);  // restored after the samples

  const int x = 1500 - W - g.P + 2, y = 500 + g.P;
  const Box box = legend_box();
  EXPECT_NEAR(box.x0, x, 0.6);
  EXPECT_NEAR(box.y0, y, 0.6);
  EXPECT_NEAR(box.x1, x + W - 3, 0.6);
  EXPECT_NEAR(box.y1, y + H - 3, 0.6);
  const int xe = x + g.M + g.f, ye = y + g.M + g.f + g.T;
  EXPECT_TRUE(has_level_segment(xe, xe + g.L, ye + g.h / 2));
  EXPECT_TRUE(has_level_segment(xe, xe + g.L, ye + g.R + g.h / 2));
  EXPECT_FALSE(has_level_segment(xe, xe + g.L, ye + 2 * g.R + g.h / 2));
  EXPECT_TRUE(ink_at(xe + g.L / 2, ye + 2 * g.R + g.h / 2, 0.5 * g.h));  // the symbol of entry 3
}

// The title decides the width when it is wider; whether it is wider is
// measured again every time, so that a later longer entry moves the entries
// back to the inner margin.
TEST_F(LegendTest, TitleWiderThanTheEntries) {
  open();
  system();
  char *b = buf_;
  const char *title = "A title wider than one";
  run([&] {
    legini(b, 2, 60);
    legtit(title);
    leglin(b, "a", 1);
  });
  record_curve(0);
  record_curve(0);
  const Spacings g(st);
  const int t = nlmess(title);
  EXPECT_EQ(st->legend_title_wider, 1);
  EXPECT_EQ(st->legend_width, t + 2 * g.M + 2 * g.f);
  const char *wide = "an entry text that is longer still";
  run([&] { leglin(b, wide, 2); });
  const int W = nxlegn(b);
  EXPECT_EQ(st->legend_title_wider, 0);
  EXPECT_EQ(W, nlmess(wide) + g.L + g.D + 2 * g.M + 2 * g.f);
  run([&] { legend(b, 7); });
  close();
  const int x = 1500 - W - g.P + 2, y = 500 + g.P;
  const int xe = x + g.M + g.f, ye = y + g.M + g.f + g.T;
  EXPECT_TRUE(has_level_segment(xe, xe + g.L, ye + g.h / 2));

  // With one short entry the texts are centred under the title.
  delglb();
  open();
  system();
  run([&] {
    legini(b, 1, 60);
    legtit(title);
    leglin(b, "a", 1);
  });
  record_curve(0);
  run([&] { legend(b, 7); });
  const int W1 = t + 2 * g.M + 2 * g.f;
  const int x1 = 1500 - W1 - g.P + 2;
  const int xe1 = x1 + (W1 - static_cast<int>(5.0 * g.h + st->legend_entries_width)) / 2;
  EXPECT_EQ(st->legend_entries_width, nlmess("a") + g.L + g.D);
  close();
  EXPECT_TRUE(has_level_segment(xe1, xe1 + g.L, y + g.M + g.f + g.T + g.h / 2));
}

// Vertical, horizontal and table layouts; tables filled by columns or rows.
TEST_F(LegendTest, Layouts) {
  const char *texts[5] = {"a", "bbbbbbbb", "cc", "ddddd", "eeeeeeeeeeeeee"};
  struct Case {
    const char *type;
    int columns;
    const char *order;
    std::vector<std::vector<int>> columns_of;  // entries of each column
    int rows;
  };
  const Case cases[] = {
      {"VERT", 0, "", {{0, 1, 2, 3, 4}}, 5},
      {"HORI", 0, "", {{0}, {1}, {2}, {3}, {4}}, 1},
      {"TABL", 2, "VERT", {{0, 1, 2}, {3, 4}}, 3},
      {"TABL", 2, "HORI", {{0, 2, 4}, {1, 3}}, 3},
      {"TABL", 7, "HORI", {{0}, {1}, {2}, {3}, {4}, {}, {}}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.order);
    delglb();
    open();
    system();
    char *b = buf_;
    run([&] {
      legtyp(c.type);
      legini(b, 5, 20);
      legtit("");
      if (c.columns > 0) legtbl(c.columns, c.order);
      for (int k = 1; k <= 5; ++k) {
        leglin(b, texts[k - 1], k);
        legpat(0, 1, -1, -1, -1, k);
      }
    });
    EXPECT_EQ(count("Warning"), 0) << output_;
    const Spacings g(st);
    int W = (static_cast<int>(c.columns_of.size()) - 1) * g.G + static_cast<int>(c.columns_of.size()) * (g.L + g.D);
    for (const auto &col : c.columns_of) {
      int w = 0;
      for (int e : col) w = std::max(w, nlmess(texts[e]));
      W += w;
    }
    EXPECT_EQ(nxlegn(b), W + 2 * g.M + 2 * g.f);
    EXPECT_EQ(nylegn(b), (c.rows - 1) * g.R + g.h + 2 * g.M + 2 * g.f);
    close();
  }
  // legtyp is refused once legini was called.
  delglb();
  open();
  system();
  char *b = buf_;
  run([&] {
    legini(b, 2, 10);
    legtyp("HORI");
  });
  EXPECT_EQ(count("legtyp must be called before legini"), 1) << output_;
  EXPECT_EQ(st->legend_layout, 0);
  close();
}

// Texts split at the break character: the next entry starts R + S lower.
TEST_F(LegendTest, MultiLineTexts) {
  open();
  system();
  char *b = buf_;
  run([&] {
    mixleg();
    legini(b, 2, 20);
    leglin(b, "ab/cdefgh", 1);
    leglin(b, "ij", 2);
  });
  record_curve(0);
  record_curve(0);
  const Spacings g(st);
  const int W = std::max({nlmess("ab"), nlmess("cdefgh"), nlmess("ij")}) + g.L + g.D + 2 * g.M + 2 * g.f;
  const int H = g.T + g.R + g.S + g.h + 2 * g.M + 2 * g.f;
  EXPECT_EQ(nxlegn(b), std::max(W, nlmess("Legende") + 2 * g.M + 2 * g.f));
  EXPECT_EQ(nylegn(b), H);
  run([&] { legend(b, 7); });
  close();
  const int Wd = std::max(W, nlmess("Legende") + 2 * g.M + 2 * g.f);
  const int x = 1500 - Wd - g.P + 2, y = 500 + g.P;
  const int xe = x + g.M + g.f, ye = y + g.M + g.f + g.T;
  EXPECT_TRUE(has_level_segment(xe, xe + g.L, ye + g.R + g.S + g.h / 2));
  // The second text line of entry 1 lies one pitch S below the first.
  Box second;
  for (const Seg &s : segments())
    if (s.x1 > xe + g.L && s.y1 > ye + g.S - 0.5 * g.h && s.y1 < ye + g.S + 1.2 * g.h && s.x1 > 900) second.add(s.x1, s.y1);
  EXPECT_GT(second.x1 - second.x0, 0.8 * nlmess("cdefgh"));
}

// The warnings about legend lines, and the setters' checks.
TEST_F(LegendTest, WarningsAndOptions) {
  struct Case {
    const char *name;
    std::function<void(char *)> calls;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"no legini", [](char *b) { leglin(b, "x", 1); }, {"Warning 15: No call to legini before in leglin!"}},
      {"no legini size", [](char *b) { EXPECT_EQ(nxlegn(b), 0); }, {"Warning 15: No call to legini before in nxlegn!"}},
      {"too long",
       [](char *b) {
         legini(b, 2, 5);
         leglin(b, "toolong", 1);
       },
       {"Warning 16: Too long string for legend line in leglin!   (toolong)"}},
      {"line number",
       [](char *b) {
         legini(b, 2, 5);
         leglin(b, "x", 3);
       },
       {"Warning 2: Incorrect parameter in leglin!"}},
      {"more lines than curves",
       [](char *b) {
         legini(b, 4, 5);
         const double x[2] = {0.5, 1}, y[2] = {0.5, 1};
         for (int i = 0; i < 3; ++i) curve(x, y, 2);
         legend(b, 7);
       },
       {"Warning 42: More legend lines than calls to curve in legend!   ( 1)"}},
      {"legsel beyond the lines",
       [](char *b) {
         legini(b, 4, 5);
         const int sel[2] = {2, 5};
         legsel(sel, 2);
         legpat(0, 1, -1, -1, -1, 1);
         for (int k = 2; k <= 4; ++k) legpat(0, 1, -1, -1, -1, k);
         legend(b, 7);
       },
       {"Warning 149: Undefined legend line by legsel in legend!   ( 5)"}},
      {"legpat lines",
       [](char *b) {
         legini(b, 3, 5);
         legpat(-1, 1, 3, -1, -1, 2);
         legend(b, 7);
       },
       {"Warning 149: Undefined legend line in legend!   ( 1)", "Warning 149: Undefined legend line in legend!   ( 3)"}},
      {"legopt", [](char *b) {
         legini(b, 2, 5);
         legopt(1.0, 0.0, 1.0);
         legopt(0.0, 0.5, 1.0);
       },
       {"Warning 2: Incorrect parameter in legopt!"}},
      {"options before legini",
       [](char *) {
         legval(1.0, "PATT");
         legpos(1, 1);
         legtbl(2, "VERT");
         legtit("x");
         legpat(0, 1, 0, 0, 0, 1);
       },
       {"Warning 15: No call to legini before in legval!", "in legpos!", "in legtbl!", "in legtit!", "in legpat!"}},
      {"setter checks",
       [](char *b) {
         legini(b, 2, 5);
         legval(1.0, "XXXX");
         legtbl(0, "VERT");
         const int bad[2] = {1, 0};
         legsel(bad, 2);
         legsel(bad, 31);
         legpat(8, 0, 24, -2, 0, 81);
       },
       {"Warning 2: Incorrect parameter in legval!   (XXXX)", "in legtbl!", "in legsel!   ( 0)", "in legsel!   ( 31)",
        "in legpat!   ( 8)", "in legpat!   ( 0)", "in legpat!   ( 24)", "in legpat!   ( -2)", "in legpat!   ( 81)"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    delglb();
    open();
    system();
    output_.clear();
    char *b = buf_;
    run([&] { c.calls(b); });
    for (const std::string &m : c.messages) EXPECT_NE(output_.find(m), std::string::npos) << m << "\n" << output_;
    close();
  }
}

// Option values: absolute sample lengths, no samples, half samples for
// symbol-only entries, a selection of lines, entries given by hand.
TEST_F(LegendTest, OptionValues) {
  open();
  system();
  char *b = buf_;
  run([&] {
    legini(b, 3, 10);
    legtit("");
    for (int k = 1; k <= 3; ++k) leglin(b, "text", k);
  });
  for (int i = 0; i < 3; ++i) record_curve(0);
  const Spacings g(st);
  const int base = nxlegn(b);
  EXPECT_EQ(base, nlmess("text") + g.L + g.D + 2 * g.M + 2 * g.f);
  run([] { legval(-40.0, "PATT"); });
  EXPECT_EQ(nxlegn(b), base - g.L + 40);
  run([] { legopt(0.0, 0.5, 1.0); });
  EXPECT_EQ(nxlegn(b), base - g.L);
  EXPECT_EQ(st->legend_values[0], 0.0);
  // A selection: line 2 only; n = 0 shows nothing but the frame.
  const int sel[1] = {2};
  run([&] { legsel(sel, 1); });
  EXPECT_EQ(nylegn(b), g.h + 2 * g.M + 2 * g.f);
  run([&] { legsel(sel, 0); });
  EXPECT_EQ(nylegn(b), 2 * g.M + 2 * g.f);
  run([&] { legsel(sel, -1); });
  EXPECT_EQ(nylegn(b), 2 * g.R + g.h + 2 * g.M + 2 * g.f);
  close();

  // Entries of symbols only make the samples half as long.
  delglb();
  open();
  system();
  run([&] {
    legini(b, 2, 10);
    leglin(b, "text", 1);
    leglin(b, "text", 2);
  });
  record_curve(-1);
  record_curve(-1);
  const Spacings h(st);
  EXPECT_EQ(st->legend_entry_line_style[0], -1);
  (void)nxlegn(b);
  EXPECT_EQ(st->legend_entries_width, nlmess("text") + h.L / 2 + h.D);

  // legpat: entry 2 by hand; later curves no longer change the entries.
  run([&] { legpat(-1, 3, 5, 7, -1, 2); });
  EXPECT_EQ(st->legend_entry_symbol[1], 5);
  EXPECT_EQ(st->legend_entry_line_width[1], 3);
  EXPECT_EQ(st->legend_entry_thickness[1], 1);
  EXPECT_EQ(st->legend_entry_colour[1], 7);
  EXPECT_EQ(st->legend_entry_line_style[1], -1);
  run([&] { legpat(3, 1, -1, -1, -1, 1); });
  EXPECT_EQ(st->legend_entry_line_style[0], 3);
  EXPECT_EQ(st->legend_entry_dash[0][0], 4);
  EXPECT_EQ(st->legend_entry_colour[0], st->current_colour);
  EXPECT_EQ(st->line_style, 0);
  EXPECT_EQ(st->dash_pattern_length, 1);
  record_curve(0);
  EXPECT_EQ(st->legend_entry_symbol[1], 5);
  close();
}

// The ten positions: corners of the page, corners inside the system, the
// page edges centred on the system, all with an origin shift.
TEST_F(LegendTest, TenPositions) {
  for (int pos = 1; pos <= 10; ++pos) {
    SCOPED_TRACE(pos);
    delglb();
    open();
    run([] { origin(40, 100); });
    system();
    char *b = buf_;
    run([&] {
      legini(b, 2, 10);
      leglin(b, "one", 1);
      leglin(b, "two", 2);
      legpat(0, 1, -1, -1, -1, 1);
      legpat(-1, 1, 2, -1, -1, 2);
    });
    const Spacings g(st);
    const int W = nxlegn(b), H = nylegn(b);
    const int page_width = st->page_width, page_height = st->page_height;
    run([&] { legend(b, pos); });
    close();
    // Where the legend lands on the page (the origin shift added).
    const int left = g.P, right = page_width - W - g.P + 2, top = g.P, bottom = page_height - H - g.P + 2;
    const int ax = kAxisX + 40, ay = kAxisY + 100, aw = kAxisLength;
    const int xs[10] = {left, right, right, left, ax + g.P, ax + aw - 1 - W - g.P + 2, ax + aw - 1 - W - g.P + 2,
                        ax + g.P, left, right};
    const int centred = ay - aw / 2 - H / 2;
    const int ys[10] = {bottom, bottom, top, top, ay - H - g.P + 2, ay - H - g.P + 2, ay - aw + 1 + g.P,
                        ay - aw + 1 + g.P, centred, centred};
    Box box;
    for (const Seg &s : segments()) box.add(s.x1, s.y1), box.add(s.x2, s.y2);
    EXPECT_NEAR(box.x0, xs[pos - 1], 0.6);
    EXPECT_NEAR(box.y0, ys[pos - 1], 0.6);
    EXPECT_NEAR(box.x1, xs[pos - 1] + W - 3, 0.6);
    EXPECT_NEAR(box.y1, ys[pos - 1] + H - 3, 0.6);
  }
  // legpos fixes the corner and ignores the position number.
  delglb();
  open();
  system();
  char *b = buf_;
  run([&] {
    legini(b, 1, 10);
    leglin(b, "one", 1);
    legpat(0, 1, -1, -1, -1, 1);
    legpos(100, 200);
    legend(b, 99);
  });
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
  Box box;
  for (const Seg &s : segments()) box.add(s.x1, s.y1);
  EXPECT_NEAR(box.x0, 100, 0.6);
  EXPECT_NEAR(box.y0, 200, 0.6);
}

// With legends shielded, curves drawn after the first entry stop at the
// region it registered, and lines drawn after legend at its inner box.
TEST_F(LegendTest, ShieldedLegend) {
  open();
  system();
  char *b = buf_;
  run([&] {
    shield("LEGE", "ON");
    legini(b, 1, 10);
    leglin(b, "one", 1);
  });
  const Spacings g(st);
  const int W = st->legend_width, H = st->legend_height;
  const int rx = 1500 - W - g.P, ry = 500 + g.P;  // the region of the first entry
  run([&] {
    setclr(3);
    const double x[2] = {0, 10}, y[2] = {9.4, 9.4};  // across the region
    curve(x, y, 2);
    setclr(4);
    legend(b, 7);
    setclr(5);
    rline(0, 9.4, 10, 9.4);
  });
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
  const int x = 1500 - W - g.P + 2, y = 500 + g.P;
  ASSERT_GT(py(9.4), ry);
  ASSERT_LT(py(9.4), ry + H);
  int before = 0, after = 0;
  double reach_before = 0, reach_after = 0;
  for (const Seg &s : segments()) {
    if (std::fabs(s.y1 - py(9.4)) > 0.6 || std::fabs(s.y2 - py(9.4)) > 0.6) continue;
    const double mid = (s.x1 + s.x2) / 2;
    if (s.colour == 3) {
      ++before;
      EXPECT_FALSE(mid > rx && mid < rx + W) << mid;
      reach_before = std::max(reach_before, std::min(std::max(s.x1, s.x2), static_cast<double>(rx)));
    } else if (s.colour == 5) {
      ++after;
      EXPECT_FALSE(mid > x && mid < x + W - 2) << mid;
      reach_after = std::max(reach_after, std::min(std::max(s.x1, s.x2), static_cast<double>(x)));
    }
  }
  EXPECT_GE(before, 2);
  EXPECT_GE(after, 2);
  EXPECT_NEAR(reach_before, rx, 1.5);
  EXPECT_NEAR(reach_after, x, 1.5);
}

// Extreme option values and places leave every sum of the legend defined
// (the sanitizer build checks the arithmetic); nothing is drawn on the page
// from a place far outside it.
TEST_F(LegendTest, ExtremeValuesStayDefined) {
  open();
  system();
  char *b = buf_;
  run([&] {
    legtyp("TABL");
    legini(b, 3, 10);
    for (int k = 1; k <= 3; ++k) {
      leglin(b, "text", k);
      legpat(0, 1, 2, -1, -1, k);
    }
    legtbl(2147483647, "HORI");
    legval(1e30, "PATT");
    legval(-1e30, "DIST");
    legval(1e300, "HSPA");
    legval(-1e300, "LINE");
    legval(std::nan(""), "MARG");
    (void)nxlegn(b);
    (void)nylegn(b);
    legend(b, 2);
    legpos(2147483647, -2147483647);
    legend(b, 1);
    legtit("a title for the long legend");
    legend(b, 1);
  });
  close();
  for (const Seg &s : segments()) {
    EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1));
  }
}
