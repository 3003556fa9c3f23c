// Curve attributes: the setters and their checks, the cycles that data
// series step through, and the legend entries they record.
#include <functional>
#include <string>

#include "axes/axis_fixture.h"

namespace {

class CurveAttributeTest : public AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    open_plot();
  }
  // One data series as the curve routines draw it.
  void series() {
    CurveCycleSaved saved;
    curve_cycle_begin(st_, &saved);
    positions_.push_back(st_->attribute_cycle_index);
    colours_.push_back(st_->current_colour);
    styles_.push_back(st_->line_style);
    curve_cycle_end(st_, &saved);
  }
  std::vector<int> positions_, colours_, styles_;
};

int count(const std::string &text, const std::string &piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(CurveAttributeTest, SettersCheckTheirValues) {
  struct Case {
    const char *name;
    std::function<void()> call;
    int warnings;
    std::function<bool(const GlobalState *)> stored;
  };
  const Case cases[] = {
      {"clrcyc", [] { clrcyc(3, 7); }, 0, [](const GlobalState *s) { return s->colour_cycle[2] == 7; }},
      {"clrcyc both bad", [] { clrcyc(0, -5); }, 2, [](const GlobalState *s) { return s->colour_cycle[0] != -5; }},
      {"lincyc both bad", [] { lincyc(0, 9); }, 1, [](const GlobalState *s) { return s->line_style_cycle[0] == 0; }},
      {"lincyc style", [] { lincyc(2, 8); }, 1, [](const GlobalState *s) { return s->line_style_cycle[1] == 1; }},
      {"lincyc", [] { lincyc(30, 5); }, 0, [](const GlobalState *s) { return s->line_style_cycle[29] == 5; }},
      {"patcyc pattern", [] { patcyc(1, 180001); }, 1, [](const GlobalState *s) { return s->pattern_cycle[0] == 0; }},
      {"patcyc index", [] { patcyc(31, 5); }, 1, [](const GlobalState *s) { return s->pattern_cycle[29] != 5; }},
      {"patcyc", [] { patcyc(2, 180000); }, 0, [](const GlobalState *s) { return s->pattern_cycle[1] == 180000; }},
      {"inccrv", [] { inccrv(0); }, 1, [](const GlobalState *s) { return s->curve_change_interval == 1; }},
      {"thkcrv", [] { thkcrv(10001); }, 1, [](const GlobalState *s) { return s->curve_thickness == 1; }},
      {"marker range", [] { marker(24); }, 1, [](const GlobalState *s) { return s->curve_symbol == 0; }},
      {"marker none", [] { marker(-1); }, 0, [](const GlobalState *s) { return s->curve_symbol == -1; }},
      {"marker user symbol", [] {
         GlobalState *s = current_global_state();
         s->user_symbol_points = 4;
         s->user_symbol_number = 99;
         marker(99);
         s->user_symbol_points = 0;
       },
       0, [](const GlobalState *s) { return s->curve_symbol == 99; }},
      {"chncrv", [] { chncrv("BOTH"); }, 0, [](const GlobalState *s) { return s->curve_attribute_change == 3; }},
      {"chncrv bad", [] { chncrv("XXXX"); }, 1, [](const GlobalState *s) { return s->curve_attribute_change == 0; }},
      {"polcrv", [] { polcrv("SPLINE"); }, 0, [](const GlobalState *s) { return s->curve_interpolation == 3; }},
      {"nancrv", [] { nancrv("ON"); }, 0, [](const GlobalState *s) { return s->nan_handling == 1; }},
      {"incmrk, mrkclr", [] {
         incmrk(-3);
         mrkclr(4);
       },
       0, [](const GlobalState *s) { return s->marker_increment == -3 && s->marker_colour == 4; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = messages(c.call);
    EXPECT_EQ(count(out, "Warning 2: Incorrect parameter"), c.warnings) << out;
    EXPECT_TRUE(c.stored(st_));
    capture_stdout([] { reset("ALL"); });
  }
  // patcyc's pattern check names no value; the index check does.
  EXPECT_NE(messages([] { patcyc(1, -1); }).find("in patcyc!\n"), std::string::npos);
  EXPECT_NE(messages([] { patcyc(0, 1); }).find("in patcyc!   ( 0)"), std::string::npos);
  int symbol = -9, size = -9;
  marker(7);
  getsym(&symbol, &size);
  EXPECT_EQ(symbol, 7);
  EXPECT_EQ(size, st_->symbol_size);
}

TEST_F(CurveAttributeTest, LevelsOfTheQueriesAndNancrv) {
  close_plot();
  std::string out = messages([] {
    nancrv("ON");
    int s = 0, n = 0;
    getsym(&s, &n);
    thkcrv(5);  // a query-entry setter stores at level 0
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in nancrv!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 3: Incorrect level in getsym!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 3: Incorrect level in thkcrv!"), std::string::npos) << out;
  EXPECT_EQ(st_->nan_handling, 0);
  EXPECT_EQ(st_->curve_thickness, 5);
  // chnatt and resatt work on the thread's state only when there is one.
  delglb();
  chnatt();
  resatt();
  EXPECT_EQ(current_global_state(), nullptr);
}

TEST_F(CurveAttributeTest, GapSizes) {
  gapsiz(0.5, "xz");
  EXPECT_EQ(st_->gap_check_on[0], 1);
  EXPECT_EQ(st_->gap_check_on[1], 0);
  EXPECT_EQ(st_->gap_check_on[2], 1);
  EXPECT_EQ(st_->gap_size[2], 0.5);
  gapsiz(0, "res");
  for (int on : st_->gap_check_on) EXPECT_EQ(on, 0);
  EXPECT_EQ(st_->gap_size[0], 0.5);
  gapcrv(2.5);
  EXPECT_EQ(st_->gap_check_on[0], 1);
  EXPECT_EQ(st_->gap_size[0], 2.5);
  EXPECT_EQ(st_->gap_check_on[1], 0);
}

TEST_F(CurveAttributeTest, ChnattAdvancesOnceAfterACurve) {
  st_->curves_since_change = 2;  // a curve was drawn
  chnatt();
  chnatt();
  EXPECT_EQ(st_->attribute_cycle_index, 2);
  EXPECT_EQ(st_->curve_legend_index, 2);
  EXPECT_EQ(st_->legend_record_pending, 1);
  // The 30th change goes back to position 1.
  st_->attribute_cycle_index = 30;
  st_->curves_since_change = 0;
  chnatt();
  EXPECT_EQ(st_->attribute_cycle_index, 1);
}

TEST_F(CurveAttributeTest, SymbolsCycleWithMarkerIncrement) {
  incmrk(1);
  marker(5);
  std::vector<int> symbols;
  for (int k = 0; k < 20; ++k) {
    symbols.push_back(st_->curve_symbol);
    series();
  }
  EXPECT_EQ(symbols[0], 5);
  EXPECT_EQ(symbols[1], 6);
  EXPECT_EQ(symbols[17], 22);
  EXPECT_EQ(symbols[18], 1);
  EXPECT_EQ(st_->legend_entry_symbol[0], 5);
  EXPECT_EQ(st_->legend_entry_symbol[18], 1);
}

TEST_F(CurveAttributeTest, SeriesStepThroughTheCycles) {
  chncrv("BOTH");
  clrcyc(1, 11);
  clrcyc(2, 12);
  clrcyc(3, 13);
  lincyc(1, 4);
  lincyc(2, 5);
  lincyc(3, 6);
  color("RED");
  const int colour = st_->current_colour;
  for (int k = 0; k < 3; ++k) series();
  EXPECT_EQ(positions_, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(colours_, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(styles_, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(st_->legend_curve_count, 3);
  EXPECT_EQ(st_->legend_entry_colour[1], 12);
  EXPECT_EQ(st_->legend_entry_line_style[2], 6);
  // Colour, line style and dashes are the caller's again.
  EXPECT_EQ(st_->current_colour, colour);
  EXPECT_EQ(st_->line_style, 0);
  EXPECT_EQ(st_->dash_pattern_length, 1);

  // The next axis system starts afresh.
  linear_system(0, 1, 100, 0, 1, 100, 300, 1500);
  endgrf();
  series();
  EXPECT_EQ(positions_.back(), 1);
  EXPECT_EQ(st_->legend_curve_count, 1);

  // With an interval of 2, two curves share a position and an entry.
  positions_.clear();
  linear_system(0, 1, 100, 0, 1, 100, 300, 1500);
  endgrf();
  inccrv(2);
  for (int k = 0; k < 4; ++k) series();
  EXPECT_EQ(positions_, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(st_->legend_curve_count, 2);

  // With the interval 1, a chnatt between two curves changes nothing.
  positions_.clear();
  inccrv(1);
  linear_system(0, 1, 100, 0, 1, 100, 300, 1500);
  endgrf();
  series();
  chnatt();
  series();
  EXPECT_EQ(positions_, (std::vector<int>{1, 2}));
}

TEST_F(CurveAttributeTest, LegendEntryContents) {
  incmrk(-1);
  marker(3);
  lintyp(2);
  st_->legend_stores_pattern = 1;
  legend_record_curve(st_, 2);
  EXPECT_EQ(st_->legend_entry_line_style[1], -1);
  EXPECT_EQ(st_->legend_entry_symbol[1], 3);
  EXPECT_EQ(st_->legend_entry_pattern[1], st_->shade_pattern);

  incmrk(0);
  st_->legend_stores_pattern = 0;
  legend_record_curve(st_, 3);
  EXPECT_EQ(st_->legend_entry_line_style[2], 2);
  EXPECT_EQ(st_->legend_entry_symbol[2], -1);
  EXPECT_EQ(st_->legend_entry_pattern[2], -1);
  EXPECT_EQ(st_->legend_entry_dash[2][0], st_->dash_pattern_length);
  EXPECT_EQ(st_->legend_entry_dash[2][1], st_->dash_pattern[0]);
  EXPECT_EQ(st_->legend_entry_thickness[2], 1);

  // Numbers above 80 are counted but not stored.
  legend_record_curve(st_, 81);
  EXPECT_EQ(st_->legend_curve_count, 81);
  // Entries given by legpat are not overwritten.
  st_->legend_entries_from_legpat = 1;
  st_->legend_entry_symbol[3] = 42;
  incmrk(1);
  legend_record_curve(st_, 4);
  EXPECT_EQ(st_->legend_entry_symbol[3], 42);
}

// With automatic shielding of legends, the first entry registers the
// legend's area as a shielded region of the legend owner: refused while the
// legend has no size yet, the entry recorded all the same.
TEST_F(CurveAttributeTest, FirstEntryShieldsTheLegend) {
  st_->auto_shield[4] = 1;
  marker(4);
  incmrk(1);
  // The entry is recorded by curve, which the warning names.
  std::string out = messages([&] {
    enter_routine(2, 3, "curve");
    legend_record_curve(st_, 1);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in curve!   ( 0)"), std::string::npos) << out;
  EXPECT_EQ(st_->legend_entry_symbol[0], 4);
  EXPECT_EQ(st_->shield_region_count, 0);

  st_->legend_width = 300;
  st_->legend_height = 200;
  out = messages([&] {
    legend_record_curve(st_, 2);  // only the first entry shields
    legend_record_curve(st_, 1);
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(st_->shield_region_count, 1);
  EXPECT_EQ(st_->shield_owner, 0);
}
