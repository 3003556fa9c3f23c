// Pie charts read back from the own metafile and through the user routine:
// the routine's arguments in both calling conventions and what its changes
// do, the angles of flat and 3D segments, empty and nearly full segments,
// the 3D shape, the cycles and legend entries, shielding, the option
// routines and the refusals.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "axes/curve_fixture.h"
#include "draw/output_record.h"
#include "plot/plot.h"

namespace {

// One call of the pie routine.
struct Call {
  int segment;
  double value, percentage;
  int radius, offset;
  double direction;
  int dx, dy, draw, label;
};

std::vector<Call> g_calls;
int g_hide = 0;  // segment whose face the routine hides

void by_value(int iseg, double xdat, double xper, int *nrad, int *noff, double *angle, int *nvx, int *nvy, int *idrw,
              int *iann) {
  g_calls.push_back({iseg, xdat, xper, *nrad, *noff, *angle, *nvx, *nvy, *idrw, *iann});
  if (iseg == g_hide) *idrw = 0;
}

void by_reference(int *iseg, double *xdat, double *xper, int *nrad, int *noff, double *angle, int *nvx, int *nvy,
                  int *idrw, int *iann) {
  by_value(*iseg, *xdat, *xper, nrad, noff, angle, nvx, nvy, idrw, iann);
}

using PieRoutineType = void (*)(int, double, double, int *, int *, double *, int *, int *, int *, int *);

// The pie of the fixture: axis rectangle 1001 x 1001 at (500, 1500), so the
// centre is (1000, 1000) and the radius 500.
class PieTest : public CurveTest {
 protected:
  void SetUp() override {
    CurveTest::SetUp();
    g_calls.clear();
    g_hide = 0;
  }
  // Extent of the segments drawn in a colour index (-1: all).
  struct Extent {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    int count = 0;
  };
  Extent extent(int colour = -1) const {
    Extent e;
    for (const Seg &s : segments()) {
      if (colour != -1 && s.colour != colour) continue;
      e.x0 = std::min({e.x0, s.x1, s.x2}), e.x1 = std::max({e.x1, s.x1, s.x2});
      e.y0 = std::min({e.y0, s.y1, s.y2}), e.y1 = std::max({e.y1, s.y1, s.y2});
      ++e.count;
    }
    return e;
  }
  // Segment faces in colours 2, 3, 4 ... of their own, solid, without labels.
  void colour_segments(int n) {
    run([n] {
      std::vector<int> top(n), side(n);
      for (int i = 0; i < n; ++i) top[i] = 2 + i, side[i] = 2 + i;
      pieclr(top.data(), side.data(), n);
      chnpie("NONE");
      shdpat(16);
      labels("NONE", "PIE");
    });
  }
};

}  // namespace

// The routine is called once per segment with its number, value,
// percentage, the base radius, the offset (8 % of the radius for a negative
// value), the middle angle, no label shifts and both flags set; by value
// during a plot, all by address after the convention switch.
TEST_F(PieTest, UserRoutineInBothConventions) {
  const double values[4] = {1, -2, 3, 4};
  // Segment 1 is centred on 0 degrees: 342..378, then 18..90, 90..198, 198..342.
  const double middle[4] = {360, 54, 144, 270};
  for (int convention = 0; convention < 2; ++convention) {
    SCOPED_TRACE(convention);
    delglb();
    g_calls.clear();
    open();
    if (convention == 0) {
      run([] { piecbk(by_value); });
    } else {
      run([] {
        qqlang(0);
        piecbk(reinterpret_cast<PieRoutineType>(reinterpret_cast<void (*)()>(by_reference)));
      });
      EXPECT_EQ(st->output_record->callbacks_by_reference, 1);
    }
    run([&] { piegrf(nullptr, 0, values, 4); });
    EXPECT_EQ(getlev(), 2);
    ASSERT_EQ(g_calls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const Call &c = g_calls[i];
      EXPECT_EQ(c.segment, i + 1);
      EXPECT_EQ(c.value, std::fabs(values[i]));
      EXPECT_DOUBLE_EQ(c.percentage, std::fabs(values[i]) * 10);
      EXPECT_EQ(c.radius, 500);
      EXPECT_EQ(c.offset, values[i] < 0 ? 40 : 0);
      EXPECT_NEAR(c.direction, middle[i], 1e-9);
      EXPECT_EQ(c.dx, 0);
      EXPECT_EQ(c.dy, 0);
      EXPECT_EQ(c.draw, 1);
      EXPECT_EQ(c.label, 1);
    }
    close();
  }

  // 3D: the segments in the order of their middle, each called once;
  // pieexp offsets every one.
  delglb();
  g_calls.clear();
  open();
  run([&] {
    pietyp("3D");
    pieexp();
    piecbk(by_value);
    piegrf(nullptr, 0, values, 4);
  });
  ASSERT_EQ(g_calls.size(), 4u);
  std::vector<int> order;
  for (const Call &c : g_calls) {
    order.push_back(c.segment);
    EXPECT_EQ(c.offset, 40);
  }
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  // Without piecbk after the next kelini the routine is not called.
  close();
  g_calls.clear();
  open();
  run([&] { piegrf(nullptr, 0, values, 4); });
  EXPECT_TRUE(g_calls.empty());
}

// A draw flag cleared by the routine hides that segment's face and outline
// only; the other segments and the legend entries stay.
TEST_F(PieTest, HiddenSegment) {
  open();
  colour_segments(3);
  g_hide = 2;
  const double values[3] = {1, 1, 2};
  run([&] {
    piecbk(by_value);
    piegrf(nullptr, 0, values, 3);
  });
  EXPECT_EQ(st->legend_curve_count, 3);
  close();
  EXPECT_EQ(extent(3).count, 0);
  EXPECT_GT(extent(2).count, 100);
  EXPECT_GT(extent(4).count, 100);
}

// Flat segments: one value fills the circle, two equal ones split it at 90
// and 270 degrees; an empty first segment stays empty under a rotation, and
// a nearly full one is drawn.
TEST_F(PieTest, FlatSegmentAngles) {
  open();
  colour_segments(2);
  const double two[2] = {1, 1};
  run([&] { piegrf(nullptr, 0, two, 2); });
  close();
  // Segment 1 spans 270..450: the right half; segment 2 the left half.
  Extent a = extent(2), b = extent(3);
  EXPECT_NEAR(a.x0, 1000, 1.5);
  EXPECT_NEAR(a.x1, 1500, 1.5);
  EXPECT_NEAR(b.x0, 500, 1.5);
  EXPECT_NEAR(b.x1, 1000, 1.5);
  EXPECT_NEAR(a.y1 - a.y0, 1000, 1.5);

  delglb();
  open();
  colour_segments(1);
  const double one[1] = {5};
  run([&] { piegrf(nullptr, 0, one, 1); });
  close();
  a = extent(2);
  EXPECT_NEAR(a.x1 - a.x0, 1000, 1.5);
  EXPECT_NEAR(a.y1 - a.y0, 1000, 1.5);

  // An empty first segment with a rotation would span 370..370 (brought to
  // 10 degrees): nothing; a first segment of 359.96 degrees crosses 0 and
  // is drawn; a first segment that a rotation of half its sweep starts at
  // 360 degrees is drawn as well (the test of an empty first segment at 360
  // degrees serves 3D pies only): the upper half, 360..540.
  struct Case {
    std::vector<double> values;
    double rotation;
    double width, height;  // of the first segment; 0: not drawn
  };
  for (const Case &c : {Case{{0, 1, 1}, 10, 0, 0}, Case{{9999, 1}, 0, 1000, 1000}, Case{{9999, 1}, 30, 1000, 1000},
                        Case{{1, 1}, 90, 1000, 500}}) {
    SCOPED_TRACE(c.values[0] + c.rotation);
    delglb();
    open();
    colour_segments(static_cast<int>(c.values.size()));
    run([&] {
      pierot(c.rotation);
      piegrf(nullptr, 0, c.values.data(), static_cast<int>(c.values.size()));
    });
    EXPECT_EQ(count("Warning"), 0) << output_;
    close();
    a = extent(2);
    if (c.width > 0) {
      EXPECT_NEAR(a.x1 - a.x0, c.width, 1.5);
      EXPECT_NEAR(a.y1 - a.y0, c.height, 1.5);
      if (c.height < 1000) EXPECT_NEAR(a.y1, 1000, 1.5);
    } else {
      EXPECT_EQ(a.count, 0);
      EXPECT_GT(extent(3).count, 100);
    }
  }
}

// 3D pies: y semi-axis trunc((sqrt(a / 90) + a / 500) r) = 398 and depth 100
// with the defaults, the rotation ignored; the nearly full first segment is
// drawn, the empty one is not.
TEST_F(PieTest, ThreeDimensionalShape) {
  for (double rotation : {0.0, 77.0}) {
    delglb();
    open();
    colour_segments(3);
    const double values[3] = {1, 2, 3};
    run([&] {
      pietyp("3D");
      pierot(rotation);
      piegrf(nullptr, 0, values, 3);
    });
    close();
    const Extent e = extent();
    EXPECT_NEAR(e.x0, 500, 1.5);
    EXPECT_NEAR(e.x1, 1500, 1.5);
    EXPECT_NEAR(e.y0, 1000 - 398, 1.5);
    EXPECT_NEAR(e.y1, 1000 + 398 + 100, 1.5);
    // Segment 3 (half of the area) lies in front, centred on 270 degrees.
    EXPECT_NEAR(extent(4).y1, 1498, 1.5);
  }

  for (const std::vector<double> &values : {std::vector<double>{9999, 1}, std::vector<double>{0, 1, 1}}) {
    delglb();
    open();
    colour_segments(static_cast<int>(values.size()));
    run([&] {
      pietyp("3D");
      piegrf(nullptr, 0, values.data(), static_cast<int>(values.size()));
    });
    EXPECT_EQ(count("Warning"), 0) << output_;
    close();
    if (values[0] > 0) {
      EXPECT_NEAR(extent(2).x1 - extent(2).x0, 1000, 1.5);
    } else {
      EXPECT_EQ(extent(2).count, 0);
    }
  }
}

// Segment 31 takes cycle entry 1 again for its colour and its legend entry;
// every segment is a shielded pie region with automatic shielding; colour
// and pattern are those of before the chart.
TEST_F(PieTest, CyclesLegendAndShielding) {
  open();
  std::vector<double> values(31, 1.0);
  run([&] {
    setclr(9);
    shdpat(5);
    chnpie("BOTH");
    clrcyc(1, 6);
    shield("PIE", "ON");
    labels("NONE", "PIE");
    piegrf(nullptr, 0, values.data(), 31);
  });
  EXPECT_EQ(st->legend_curve_count, 30);
  EXPECT_EQ(st->legend_entry_colour[0], 6);
  EXPECT_EQ(st->legend_entry_pattern[0], st->pattern_cycle[0]);
  EXPECT_EQ(st->legend_entry_pattern[1], st->pattern_cycle[1]);
  EXPECT_EQ(st->shield_region_count, 31);
  EXPECT_EQ(st->current_colour, 9);
  EXPECT_EQ(st->shade_pattern, 5);
  EXPECT_EQ(st->legend_stores_pattern, 1);
  close();
}

// Option routines: each value is tested on its own and a failing one leaves
// its setting; piecbk needs an open plot; piegrf refuses without values.
TEST_F(PieTest, OptionsAndRefusals) {
  output_ = capture_stdout([] { piecbk(by_value); });
  EXPECT_NE(output_.find("Warning 3"), std::string::npos) << output_;
  st = current_global_state();
  EXPECT_EQ(st->pie_callback_on, 0);
  EXPECT_TRUE(!st->output_record || !st->output_record->pie_callback);
  delglb();

  open();
  const int good[3] = {2, 3, 4}, walls[3] = {5, -5, 7};
  run([&] {
    pieopt(0.3, 100);
    pieval(-5, "GAP");
    pieval(0, "DIST");
    pievec(12000, "STRA");
    pieclr(good, walls, 3);
    pielab("abcdefghijklmnopqrstuvwxyz0123", "LEFT");
    pielab("after", "RIGH");
    piebor(-2);
    pietyp("4D");
  });
  EXPECT_NEAR(st->pie_3d_thickness, 0.3, 1e-15);
  EXPECT_EQ(st->pie_3d_angle, 45.0);
  EXPECT_EQ(st->pie_gap, -5.0);
  EXPECT_EQ(st->pie_distance[0], 1.0);
  EXPECT_EQ(st->pie_vector_mode, 1);
  EXPECT_EQ(st->pie_vector_arrow, 2301);
  EXPECT_NE(output_.find("12000"), std::string::npos) << output_;
  EXPECT_NE(output_.find("( -5)"), std::string::npos) << output_;
  EXPECT_EQ(st->pie_colour_count, 0);
  EXPECT_EQ(st->pie_top_colours[0], 2);
  EXPECT_EQ(st->pie_side_colours[2], 7);
  EXPECT_EQ(st->pie_top_colours[1], -1);
  EXPECT_STREQ(st->pie_label_left, "abcdefghijklmnopqrst");
  EXPECT_STREQ(st->pie_label_right, "after");
  EXPECT_EQ(st->pie_border_colour, -1);
  EXPECT_EQ(count("Warning 2"), 6) << output_;
  run([&] {
    pieclr(good, good, 3);
    pieopt(0.5, 30);
    pieval(2, "DIST");
    pievec(1200, "NONE");
    pietyp("3D");
    chnpie("COLO");
    pieexp();
    pierot(15);
  });
  EXPECT_EQ(st->pie_colour_count, 3);
  EXPECT_EQ(st->pie_top_colours[3], -1);
  EXPECT_EQ(st->pie_3d_angle, 30.0);
  EXPECT_EQ(st->pie_distance[1], 2.0);
  EXPECT_EQ(st->pie_vector_arrow, 1200);
  EXPECT_EQ(st->pie_3d, 1);
  EXPECT_EQ(st->pie_attribute_change, 1);
  EXPECT_EQ(st->pie_explode, 1);
  EXPECT_EQ(st->pie_rotation, 15.0);
  run([] {
    const int none[1] = {0};
    pieclr(none, none, 0);
  });
  EXPECT_EQ(st->pie_colour_count, 0);

  output_.clear();
  const double zeros[2] = {0, 0}, some[2] = {1, 2};
  run([&] {
    piegrf(nullptr, 0, some, 0);
    piegrf(nullptr, 0, zeros, 2);
  });
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in piegrf!   ( 0)"), std::string::npos) << output_;
  EXPECT_NE(output_.find("Warning 29"), std::string::npos) << output_;
  EXPECT_EQ(getlev(), 1);
  run([&] { piegrf(nullptr, 0, some, 2); });
  EXPECT_EQ(getlev(), 2);
  run([&] { piegrf(nullptr, 0, some, 2); });
  EXPECT_EQ(count("Warning 3"), 1) << output_;
  close();
  // kelini restores the options.
  open();
  EXPECT_EQ(st->pie_3d, 0);
  EXPECT_EQ(st->pie_explode, 0);
  EXPECT_EQ(st->pie_top_colours[0], -1);
}

// Values that are not numbers or do not fit draw what they can without
// undefined arithmetic (the sanitizer build checks it), in both forms.
TEST_F(PieTest, ExtremeValuesStayDefined) {
  const double inf = HUGE_VAL, nan = std::nan("");
  const std::vector<std::vector<double>> data = {{nan, 1}, {inf, 1}, {1e308, 1e308}, {1e-300, 1}, {-1, -1, -1}};
  for (int form = 0; form < 2; ++form) {
    for (const std::vector<double> &v : data) {
      delglb();
      open();
      run([&] {
        if (form == 1) pietyp("3D");
        pierot(1e300);
        piegrf(nullptr, 0, v.data(), static_cast<int>(v.size()));
      });
      close();
    }
  }
  // A routine that returns extreme radii, offsets and shifts.
  delglb();
  open();
  run([] {
    piecbk([](int, double, double, int *r, int *o, double *a, int *x, int *y, int *, int *) {
      *r = 2147483647;
      *o = -2147483647;
      *a = 1e300;
      *x = 2147483647;
      *y = -2147483647;
    });
    labpos("EXTE", "PIE");
    const double v[3] = {1, 2, 3};
    piegrf(nullptr, 0, v, 3);
  });
  close();
  SUCCEED();
}
