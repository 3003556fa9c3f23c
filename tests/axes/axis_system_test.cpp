// graf and endgrf: the parameter checks, crossed systems, the axis window,
// clipping, centring and the background; the sides with their setgrf parts,
// ticks and tick options, logarithmic and date ticks, read back from the
// own metafile; label selections and names from the PDF text.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "axes/axes.h"
#include "axes/axis_render.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

namespace {

// page(2001, 2001) gives a page of 2000 plot units, of which the metafile
// keeps 4 decimals: 0.2 plot units.
constexpr int kPage = 2000;
constexpr int kX = 400, kY = 1500, kW = 1200, kH = 1000;

struct Segment {
  double x1, y1, x2, y2;
  bool vertical() const { return std::fabs(x1 - x2) < 0.01; }
  bool horizontal() const { return std::fabs(y1 - y2) < 0.01; }
  double top() const { return std::min(y1, y2); }
  double bottom() const { return std::max(y1, y2); }
  double left() const { return std::min(x1, x2); }
  double right() const { return std::max(x1, x2); }
};

class GrafTest : public KelvorTest {
 protected:
  void open(const char *format = "GKSK", bool plain_pdf = false) {
    metafl(format);
    if (plain_pdf) pdfmod("OFF", "COMP");
    setfil(std::string(format) == "PDF" ? "graf.pdf" : "graf.met");
    filmod("DELE");
    page(kPage + 1, kPage + 1);
    output_ = capture_stdout([] { kelini(); });
    st_ = current_global_state();
    ASSERT_EQ(st_->level, 1);
    axspos(kX, kY);
    axslen(kW, kH);
  }
  void TearDown() override {
    if (GlobalState *st = current_global_state())
      if (st->level > 0) capture_stdout([] { kelfin(); });
    KelvorTest::TearDown();
  }
  // Runs fn, keeping what it printed.
  void run(const std::function<void()> &fn) { output_ += capture_stdout(fn); }
  // Closes the plot and returns the drawn segments in plot units.
  std::vector<Segment> segments() {
    run([] { kelfin(); });
    Metafile m = read_gkskel(read_file("graf.met"), kPage, kPage);
    std::vector<Segment> out;
    double px = 0, py = 0;
    for (const MetafileOp &op : m.ops) {
      if (op.kind == 'D') out.push_back({px, py, op.x, op.y});
      if (op.kind == 'M' || op.kind == 'D') {
        px = op.x;
        py = op.y;
      }
    }
    return out;
  }
  // Ticks below the lower axis (y 1500 downwards) by length.
  static int count_if(const std::vector<Segment> &s, const std::function<bool(const Segment &)> &f) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), f));
  }
  GlobalState *st_ = nullptr;
  std::string output_;
};

double x_at(double v, double a, double e) { return kX + (v - a) * (kW - 1) / (e - a); }

bool near(double a, double b, double tol = 0.6) { return std::fabs(a - b) <= tol; }

// Vertical ticks hanging from the lower axis and standing on the upper one,
// horizontal ticks left of the left axis and right of the right one.
bool lower_tick(const Segment &s, double length) {
  return s.vertical() && near(s.top(), kY) && near(s.bottom(), kY + length);
}
bool upper_tick(const Segment &s, double length) {
  const double top = kY - kH + 1;
  return s.vertical() && near(s.bottom(), top) && near(s.top(), top - length);
}
bool left_tick(const Segment &s, double length) {
  return s.horizontal() && near(s.right(), kX) && near(s.left(), kX - length);
}
bool right_tick(const Segment &s, double length) {
  const double right = kX + kW - 1;
  return s.horizontal() && near(s.left(), right) && near(s.right(), right + length);
}

}  // namespace

TEST_F(GrafTest, DefaultSystemDrawsFourSidesAndTheFrame) {
  open();
  labels("NONE", "XY");
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  EXPECT_EQ(getlev(), 2);
  run([] { endgrf(); });
  EXPECT_EQ(getlev(), 1);
  const std::vector<Segment> s = segments();
  // Major ticks at the labels, one minor tick between two.
  EXPECT_EQ(count_if(s, [](const Segment &t) { return lower_tick(t, 24); }), 6);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return lower_tick(t, 16); }), 5);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return upper_tick(t, 24); }), 6);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return upper_tick(t, 16); }), 5);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return left_tick(t, 24); }), 6);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return left_tick(t, 16); }), 5);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return right_tick(t, 24); }), 6);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return right_tick(t, 16); }), 5);
  // The minor tick at x = 1 lies half way between the labels 0 and 2.
  EXPECT_EQ(count_if(s, [](const Segment &t) { return lower_tick(t, 16) && near(t.x1, x_at(1, 0, 10), 1); }), 1);
  // Four axis lines and the frame over them; nothing beyond the ticks.
  EXPECT_GE(count_if(s, [](const Segment &t) { return t.horizontal() && near(t.y1, kY) && t.right() - t.left() > 1000; }), 2);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return t.bottom() > kY + 25 || t.left() < kX - 25; }), 0);
  // Consecutive ticks are drawn in alternating directions.
  std::vector<Segment> lower;
  for (const Segment &t : s)
    if (lower_tick(t, 24) || lower_tick(t, 16)) lower.push_back(t);
  ASSERT_GE(lower.size(), 2u);
  EXPECT_NE(lower[0].y1 < lower[0].y2, lower[1].y1 < lower[1].y2);
}

TEST_F(GrafTest, ParameterChecks) {
  struct Case {
    const char *name;
    std::function<void()> setup;
    double p[8];
    std::vector<std::string> warnings;
    int level;
  };
  const Case cases[] = {
      {"equal ends", [] {}, {1, 1, 1, 1, 0, 5, 0, 1}, {"Warning 10: Begin and end of scaling are equal in graf!"}, 1},
      {"both axes", [] {}, {1, 1, 1, 1, 2, 2, 2, 2}, {"Warning 10", "Warning 10"}, 1},
      {"zero step", [] {}, {0, 10, 0, 0, 0, 5, 0, 1}, {"Warning 9: Step equal zero in graf!"}, 1},
      {"start label", [] {}, {0, 10, 12, 2, 0, 5, 0, 1}, {"Warning 12: Startlabel out of scaling in graf!"}, 2},
      {"step sign", [] {}, {0, 10, 0, -2, 0, 5, 0, 1}, {"Warning 50: Incorrect sign for step in graf!"}, 2},
      {"descending", [] {}, {10, 0, 10, -2, 0, 5, 0, 1}, {}, 2},
      {"infinite end", [] {}, {0, HUGE_VAL, 0, 2, 0, 5, 0, 1}, {"Warning 2: Incorrect parameter in graf!"}, 1},
      {"missing first label", [] {}, {0, 10, 0, 2, 0, 5, NAN, 1}, {"Warning 2: Incorrect parameter in graf!"}, 1},
      {"crossed log", [] {
         axstyp("CROS");
         scale("LOG", "X");
       },
       {0, 1, 0, 1, -5, 5, -5, 1}, {"Warning 150: Crossed axis systems must have linear scaling in graf!"}, 1},
      {"crossed origin", [] { axstyp("CROS"); }, {1, 10, 1, 1, 1, 10, 1, 1},
       {"Warning 151: No origin found for crossed axis system in graf!"}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open();
    c.setup();
    std::string out = capture_stdout([&] { graf(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]); });
    size_t at = 0;
    for (const std::string &w : c.warnings) {
      at = out.find(w, at);
      ASSERT_NE(at, std::string::npos) << out;
      ++at;
    }
    if (c.warnings.empty()) EXPECT_EQ(out, "");
    EXPECT_EQ(std::count(out.begin(), out.end(), '!'), static_cast<long>(c.warnings.size())) << out;
    EXPECT_EQ(getlev(), c.level);
    if (c.level == 1) {
      // Nothing was drawn, and routines of an axis system are refused.
      EXPECT_NE(capture_stdout([] { title(); }).find("Warning 3: Incorrect level in title!"), std::string::npos);
      EXPECT_TRUE(segments().empty());
    } else {
      run([] { kelfin(); });
    }
    delglb();
  }
}

TEST_F(GrafTest, CrossedSystemMovesToTheGivenOrigin) {
  open();
  axstyp("CROS");
  axslen(1001, 1001);
  axsorg(1000, 1000);
  run([] { graf(-5, 5, -5, 1, -5, 5, -5, 1); });
  ASSERT_EQ(getlev(), 2);
  int x = 0, y = 0;
  getpos(&x, &y);
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 1500);
  // Without axsorg the origin is found from the rectangle.
  endgrf();
  st_->axis_origin_given = 0;
  axspos(300, 1400);
  run([] { graf(-2, 8, -2, 2, -4, 6, -4, 2); });
  EXPECT_EQ(st_->axis_origin_x, 300 + 200);
  EXPECT_EQ(st_->axis_origin_y, 1400 - 400);
  // Only the two axes through the origin: the x axis line at its y.
  endgrf();
  const std::vector<Segment> s = segments();
  EXPECT_GE(count_if(s, [](const Segment &t) { return t.horizontal() && near(t.y1, 1000) && t.right() - t.left() > 900; }), 1);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return t.horizontal() && near(t.y1, 1400) && t.right() - t.left() > 900; }), 0);
}

TEST_F(GrafTest, CrossedSystemSkipsTheLabelAtTheOrigin) {
  open("PDF");
  psfont("Helvetica");
  axstyp("CROS");
  digits(-1, "XY");
  run([] { graf(-4, 4, -4, 2, -4, 4, -4, 2); });
  run([] { kelfin(); });
  std::vector<std::string> texts;
  for (const PdfWord &w : pdf_words("graf.pdf")) texts.push_back(w.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "2"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "-4"), 2);
}

TEST_F(GrafTest, AxisWindowAndClipping) {
  open();
  axspos(300, 1800);
  axslen(1000, 800);
  run([] { graf(0, 1, 0, 1, 0, 1, 0, 1); });
  const int window[4] = {301, 1002, 1298, 1799};
  EXPECT_TRUE(std::equal(window, window + 4, st_->axis_window));
  EXPECT_EQ(st_->axis_window_right, 1299);
  EXPECT_EQ(st_->axis_window_top, 1001);
  EXPECT_DOUBLE_EQ(st_->clip_circle_x, 800);
  EXPECT_DOUBLE_EQ(st_->clip_circle_y, 1400);
  EXPECT_DOUBLE_EQ(st_->clip_circle_radius, 399);

  const int page_window[4] = {0, 0, kPage, kPage};
  ASSERT_TRUE(std::equal(page_window, page_window + 4, st_->clip_window));
  set_axis_clipping(st_, 0);
  EXPECT_TRUE(std::equal(window, window + 4, st_->clip_window));
  st_->clip_window[2] = 17;  // a routine in between changes the window
  set_axis_clipping(st_, 1);
  EXPECT_TRUE(std::equal(page_window, page_window + 4, st_->clip_window));

  // With clipping off neither call changes the window.
  clpmod("NONE");
  set_axis_clipping(st_, 0);
  EXPECT_TRUE(std::equal(page_window, page_window + 4, st_->clip_window));
  set_axis_clipping(st_, 1);
  EXPECT_TRUE(std::equal(page_window, page_window + 4, st_->clip_window));
  clpmod("AUTO");

  // A circle is clipped against in polar systems, even with RECT.
  clpmod("RECT");
  st_->axis_system_kind = 1;
  set_axis_clipping(st_, 0);
  EXPECT_EQ(st_->clip_shape, 1);
  EXPECT_TRUE(std::equal(page_window, page_window + 4, st_->clip_window));
  set_axis_clipping(st_, 1);
  EXPECT_EQ(st_->clip_shape, 0);
  st_->axis_system_kind = 0;
  clpmod("AUTO");

  // Pixel devices get the window in pixels through the back-end control
  // entry: one pixel more on each side for the default grace margin, taken
  // back in pixels.
  const int device = st_->device_code;
  const double scale = st_->plot_to_pixel_scale;
  st_->device_code = kDevVirt;
  st_->plot_to_pixel_scale = 0.5;
  set_axis_clipping(st_, 0);
  OutputRecord *record = st_->output_record;
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->clip_x1, 151);
  EXPECT_EQ(record->clip_y1, 502);
  EXPECT_EQ(record->clip_x2, 649);
  EXPECT_EQ(record->clip_y2, 899);
  EXPECT_EQ(record->clipping_on, 1);
  set_axis_clipping(st_, 1);
  EXPECT_EQ(record->clip_x1, 0);
  EXPECT_EQ(record->clip_x2, 1000);
  EXPECT_EQ(record->clipping_on, 0);
  st_->device_code = device;
  st_->plot_to_pixel_scale = scale;
}

TEST_F(GrafTest, CentringOnThePage) {
  open();
  center();
  setgrf("NONE", "NONE", "NONE", "NONE");
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  EXPECT_EQ(st_->origin_x, (kPage - kW) / 2 - kX);
  EXPECT_EQ(st_->origin_y, (kPage + kH) / 2 - kY);
  EXPECT_EQ(getaxc(), 2);
  // A second system of the plot is not centred again.
  endgrf();
  center();
  axspos(100, 1900);
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  EXPECT_EQ(st_->origin_x, (kPage - kW) / 2 - kX);
  run([] { kelfin(); });

  // A title line above makes room above the system: 3 line spacings and 3
  // character heights of 36, less one.
  delglb();
  open();
  center();
  setgrf("NONE", "NONE", "NONE", "NONE");
  titlin("Title", 1);
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  const int t = static_cast<int>(3 * 1.5 * 36 + 3 * 36 - 1.0);
  EXPECT_EQ(st_->origin_y, (kPage + kH + t) / 2 - kY);
}

TEST_F(GrafTest, SuppressedAxesKeepTheScaling) {
  open();
  nograf();
  axsbgd(3);
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  EXPECT_EQ(getlev(), 2);
  double a, e, org, step;
  getgrf(&a, &e, &org, &step, "Y");
  EXPECT_EQ(e, 5);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(st_->axis_window[0], kX + 1);
  EXPECT_TRUE(segments().empty());  // not even the background
}

TEST_F(GrafTest, BackgroundFillsTheRectangleAndRestoresTheColour) {
  open();
  labels("NONE", "XY");
  color("RED");
  const int red = st_->current_colour;
  axsbgd(5);
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  EXPECT_EQ(st_->current_colour, red);
  run([] { kelfin(); });
  Metafile m = read_gkskel(read_file("graf.met"), kPage, kPage);
  // The rectangle is filled with lines in colour 5, inside the axis rectangle.
  int colour = -1, fill_lines = 0;
  double px = 0, py = 0;
  for (const MetafileOp &op : m.ops) {
    if (op.kind == 'C') colour = op.colour;
    if (op.kind == 'D' && colour == 5) {
      ++fill_lines;
      EXPECT_TRUE(op.x >= kX - 0.5 && op.x <= kX + kW - 0.5 && op.y >= kY - kH + 1 - 0.5 && op.y <= kY + 0.5);
      EXPECT_TRUE(px >= kX - 0.5 && px <= kX + kW - 0.5 && py >= kY - kH + 0.5 && py <= kY + 0.5);
    }
    px = op.x;
    py = op.y;
  }
  EXPECT_GT(fill_lines, 100);
}

TEST_F(GrafTest, SidePartsOfSetgrf) {
  open();
  name("X name", "XY");
  setgrf("TICK", "NONE", "LINE", "LABE");  // lower, left, upper, right
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  // The settings are the axis's own again after the sides.
  EXPECT_EQ(st_->label_type[0], 1);
  EXPECT_EQ(st_->tick_count[1], 2);
  EXPECT_EQ(st_->axis_line_on[1], 1);
  EXPECT_STREQ(st_->axis_names[0], "X name");
  const std::vector<Segment> s = segments();
  const double right = kX + kW - 1;
  EXPECT_EQ(count_if(s, [](const Segment &t) { return lower_tick(t, 24); }), 6);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return t.bottom() > kY + 25; }), 0);  // no labels, no name
  EXPECT_EQ(count_if(s, [](const Segment &t) { return t.left() < kX - 1; }), 0);     // nothing on the left
  EXPECT_EQ(count_if(s, [&](const Segment &t) { return t.top() < kY - kH - 1 && t.left() < right; }), 0);  // line only on top
  EXPECT_EQ(count_if(s, [](const Segment &t) { return right_tick(t, 24); }), 6);
  // Labels on the right, but no name: the strokes end within the label width.
  EXPECT_GT(count_if(s, [&](const Segment &t) { return t.left() > right + 40; }), 10);
  EXPECT_EQ(count_if(s, [&](const Segment &t) { return t.right() > right + 24 + 24 + 120; }), 0);
}

TEST_F(GrafTest, TickCountsAndPositions) {
  struct Case {
    const char *name;
    std::function<void()> setup;
    int major_lower, minor_lower;
    double major_top, major_bottom;  // y extent of the major ticks of the lower axis
  };
  const Case cases[] = {
      {"ticks(1)", [] { ticks(1, "XY"); }, 6, 0, kY, kY + 24},
      {"ticks(0)", [] { ticks(0, "XY"); }, 0, 0, 0, 0},
      {"ticks(4)", [] { ticks(4, "XY"); }, 6, 15, kY, kY + 24},
      {"REVE", [] { ticpos("REVE", "XY"); }, 6, 5, kY - 24, kY},
      {"CENT", [] { ticpos("CENT", "XY"); }, 6, 5, kY - 12, kY + 12},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open();
    labels("NONE", "XY");
    c.setup();
    run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
    const std::vector<Segment> s = segments();
    auto lower = [&](const Segment &t, double length) {
      return t.vertical() && near(t.bottom() - t.top(), length) && t.top() >= kY - 25 && t.bottom() <= kY + 25 &&
             t.x1 > kX - 1 && t.x1 < kX + kW;
    };
    EXPECT_EQ(count_if(s, [&](const Segment &t) { return lower(t, 24); }), c.major_lower);
    EXPECT_EQ(count_if(s, [&](const Segment &t) { return lower(t, 16); }), c.minor_lower);
    for (const Segment &t : s)
      if (lower(t, 24)) {
        EXPECT_NEAR(t.top(), c.major_top, 0.6);
        EXPECT_NEAR(t.bottom(), c.major_bottom, 0.6);
      }
    delglb();
  }
}

TEST_F(GrafTest, CentredTicksMoveTheLabelsOut) {
  // The highest label stroke under the axis, with ticks on the label side
  // and centred on the line: half a major tick less distance.
  double tops[2];
  for (int k = 0; k < 2; ++k) {
    open();
    if (k == 1) ticpos("CENT", "X");
    run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
    double top = 1e9;
    for (const Segment &t : segments())
      if (t.top() > kY + 26) top = std::min(top, t.top());
    tops[k] = top;
    delglb();
  }
  EXPECT_NEAR(tops[0] - tops[1], 12, 0.6);
}

TEST_F(GrafTest, LogarithmicMinorTicks) {
  struct Case {
    const char *name;
    bool full;
    double e, step;
    int majors, minors;  // on the lower axis
  };
  // Labels every decade: 2..9 times each power of ten; every second decade:
  // only FULL gives them (with a major tick at every decade), AUTO a plain
  // minor tick between two labels.
  const Case cases[] = {{"every decade", false, 3, 1, 4, 24},
                        {"two decades, AUTO", false, 4, 2, 3, 2},
                        {"two decades, FULL", true, 4, 2, 5, 32}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open();
    labels("NONE", "XY");
    scale("LOG", "X");
    if (c.full) logtic("FULL");
    run([&] { graf(0, c.e, 0, c.step, 0, 5, 0, 1); });
    const std::vector<Segment> s = segments();
    EXPECT_EQ(count_if(s, [](const Segment &t) { return lower_tick(t, 24); }), c.majors);
    EXPECT_EQ(count_if(s, [](const Segment &t) { return lower_tick(t, 16); }), c.minors);
    if (c.minors == 24) {
      // The minor tick of 2 in the first decade.
      const double x2 = kX + std::round(std::log10(2.0) * (kW - 1) / c.e);
      EXPECT_EQ(count_if(s, [&](const Segment &t) { return lower_tick(t, 16) && near(t.x1, x2); }), 1);
    }
    delglb();
  }
}

TEST_F(GrafTest, DateTicksEveryDayOnAVerticalAxis) {
  open();
  basdat(1, 1, 2020);
  labels("NONE", "X");
  labels("DATE", "Y");
  labmod("STEP", "MONT", "Y");
  ticmod("DAYS", "Y");
  // Days 0..182: labels on the first of each month from January to July.
  run([] { graf(0, 10, 0, 2, 0, 182, 0, 1); });
  const std::vector<Segment> s = segments();
  EXPECT_EQ(count_if(s, [](const Segment &t) { return left_tick(t, 24); }), 7);
  EXPECT_EQ(count_if(s, [](const Segment &t) { return left_tick(t, 16); }), 183);
  // The first of March (day 60) carries a major tick.
  const double y60 = kY - 60 * (kH - 1) / 182.0;
  EXPECT_EQ(count_if(s, [&](const Segment &t) { return left_tick(t, 24) && near(t.y1, y60, 1); }), 1);
}

// Label selections and positions, read back from the PDF text.
TEST_F(GrafTest, EndLabelsAndCentredLabels) {
  struct Case {
    const char *name;
    std::function<void()> setup;
    std::vector<std::string> texts;
    std::vector<double> at;  // user x of each label
  };
  const Case cases[] = {
      {"ENDS", [] { axends("ENDS", "X"); }, {"0", "10"}, {0, 10}},
      {"NOEN", [] { axends("NOEN", "X"); }, {"2", "4", "6", "8"}, {2, 4, 6, 8}},
      {"CENT", [] { labpos("CENT", "X"); }, {"0", "2", "4", "6", "8"}, {1, 3, 5, 7, 9}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open("PDF");
    psfont("Helvetica");
    digits(-1, "X");
    labels("NONE", "Y");
    c.setup();
    const double scale = st_->plot_to_pixel_scale, h = st_->char_height * scale;
    run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
    run([] { kelfin(); });
    std::vector<PdfWord> words = pdf_words("graf.pdf");
    ASSERT_EQ(words.size(), c.texts.size());
    std::sort(words.begin(), words.end(), [](const PdfWord &p, const PdfWord &q) { return p.x0 < q.x0; });
    for (size_t k = 0; k < words.size(); ++k) {
      EXPECT_EQ(words[k].text, c.texts[k]);
      EXPECT_NEAR(words[k].cx(), x_at(c.at[k], 0, 10) * scale, 0.5 * h);
    }
    delglb();
  }
  // ENDS with a single label draws it once.
  open("PDF");
  psfont("Helvetica");
  labels("NONE", "Y");
  axends("ENDS", "X");
  run([] { graf(0, 1, 0, 2, 0, 5, 0, 1); });
  run([] { kelfin(); });
  EXPECT_EQ(pdf_words("graf.pdf").size(), 1u);
}

TEST_F(GrafTest, RightAxisNameTurnsBy270UnlessReversed) {
  for (int reversed = 0; reversed < 2; ++reversed) {
    SCOPED_TRACE(reversed);
    open("PDF", true);
    psfont("Helvetica");
    name("Q", "Y");
    setgrf("NAME", "NAME", "NAME", "NAME");
    if (reversed) rvynam();
    run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
    run([] { kelfin(); });
    // The name's character is written twice, left and right; each with its
    // text matrix before it.
    const std::string pdf = read_file("graf.pdf");
    const size_t left = pdf.find("(Q) Tj"), right = pdf.find("(Q) Tj", left + 1);
    ASSERT_NE(right, std::string::npos);
    const std::string before_left = pdf.substr(pdf.rfind('\n', left - 2), left - pdf.rfind('\n', left - 2));
    const std::string before_right = pdf.substr(pdf.rfind('\n', right - 2), right - pdf.rfind('\n', right - 2));
    EXPECT_NE(before_left.find("0 1 -1 0 "), std::string::npos) << before_left;
    if (reversed)
      EXPECT_NE(before_right.find("0 1 -1 0 "), std::string::npos) << before_right;
    else
      EXPECT_NE(before_right.find("0.00 -1.00 1.00 0.00 "), std::string::npos) << before_right;
    delglb();
  }
}

TEST_F(GrafTest, EndgrfEndsTheCountersAtAnyLevel) {
  open();
  st_->legend_curve_count = 4;
  st_->curve_legend_index = 3;
  st_->attribute_cycle_index = 7;
  st_->curves_since_change = 2;
  std::string out = capture_stdout([] { endgrf(); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(getlev(), 1);
  EXPECT_EQ(st_->legend_curve_count, 0);
  EXPECT_EQ(st_->curve_legend_index, 1);
  EXPECT_EQ(st_->attribute_cycle_index, 1);
  EXPECT_EQ(st_->curves_since_change, 1);
  run([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  st_->colour_axis_system = 1;
  endgrf();
  EXPECT_EQ(st_->colour_axis_system, 0);
  // The scaling stays readable.
  EXPECT_EQ(st_->axis_scaling[0][1], 10);
}

// Polar systems get a round background of half the x length around their
// centre.
TEST_F(GrafTest, PolarBackgroundIsACircle) {
  open();
  st_->axis_system_kind = 1;
  st_->axis_origin_x = 1000;
  st_->axis_origin_y = 1000;
  st_->axis_length[0] = 601;
  st_->axis_background_colour = 5;
  const int colour = st_->current_colour, pattern = st_->shade_pattern;
  fill_axis_background(st_);
  EXPECT_EQ(st_->current_colour, colour);
  EXPECT_EQ(st_->shade_pattern, pattern);
  run([] { kelfin(); });
  Metafile m = read_gkskel(read_file("graf.met"), kPage, kPage);
  int drawn = -1;
  double farthest = 0;
  for (const MetafileOp &op : m.ops) {
    if (op.kind == 'C') drawn = op.colour;
    if (op.kind == 'D' && drawn == 5) farthest = std::max(farthest, std::hypot(op.x - 1000, op.y - 1000));
  }
  EXPECT_NEAR(farthest, 300, 2);
}
