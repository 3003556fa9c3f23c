// Clipping windows and segment clipping against rectangles and circles,
// observed in the own metafile.
#include <cmath>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

class ClipTest : public KelvorTest {
 protected:
  GlobalState *st_ = nullptr;
  void SetUp() override {
    KelvorTest::SetUp();
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    st_ = current_global_state();
  }
  std::vector<MetafileOp> finish() {
    capture_stdout([] { kelfin(); });
    Metafile m = read_gkskel(read_file("kelvor.met"), 1000, 1000);
    std::vector<MetafileOp> ops;
    for (const MetafileOp &op : m.ops)
      if (op.kind != 'C') ops.push_back(op);
    return ops;
  }
  void window(int x1, int y1, int x2, int y2) {
    st_->clip_window[0] = x1;
    st_->clip_window[1] = y1;
    st_->clip_window[2] = x2;
    st_->clip_window[3] = y2;
  }
};

TEST_F(ClipTest, RectangleCases) {
  window(0, 0, 100, 100);
  clip_segment(st_, -50, 50, 150, 50);  // crosses: a move to the entry, a draw to the exit
  move_draw_device(st_, 60, 60, 3);
  clip_segment(st_, 60, 60, 150, 60);   // starts inside: no move
  clip_segment(st_, -50, 10, -10, 90);  // both left: nothing
  clip_segment(st_, 50, -20, 50, 120);  // vertical through
  auto ops = finish();
  ASSERT_EQ(ops.size(), 6u);
  EXPECT_EQ(ops[0].kind, 'M');
  EXPECT_NEAR(ops[0].x, 0, 1e-6);
  EXPECT_NEAR(ops[0].y, 50, 1e-6);
  EXPECT_EQ(ops[1].kind, 'D');
  EXPECT_NEAR(ops[1].x, 100, 1e-6);
  EXPECT_EQ(ops[3].kind, 'D');
  EXPECT_NEAR(ops[3].x, 100, 1e-6);
  EXPECT_NEAR(ops[3].y, 60, 1e-6);
  EXPECT_EQ(ops[4].kind, 'M');
  EXPECT_NEAR(ops[4].y, 0, 1e-6);
  EXPECT_NEAR(ops[5].y, 100, 1e-6);
}

TEST_F(ClipTest, PointTolerance) {
  window(0, 0, 100, 100);
  EXPECT_EQ(point_outside_clip(st_, 100.0005, 50), 0);
  EXPECT_EQ(point_outside_clip(st_, 100.002, 50), 1);
  EXPECT_EQ(point_outside_clip(st_, NAN, 50), 1);
  finish();
}

// Segments with a missing or infinite coordinate draw nothing; the finite
// segments among them are drawn as they would be alone.
TEST_F(ClipTest, NanCoordinatesAreDroppedWithoutHanging) {
  window(0, 0, 100, 100);
  clip_segment(st_, NAN, 50, 150, 50);
  move_draw_device(st_, 10, 20, 3);
  clip_segment(st_, 10, 20, 90, 20);  // inside: drawn whole
  clip_segment(st_, -10, 50, 150, INFINITY);
  clip_segment(st_, -INFINITY, 50, INFINITY, 50);
  clip_segment(st_, -50, 80, 150, 80);  // crosses: drawn from edge to edge
  strtpt(10, 10);
  connpt(NAN, 20);
  connpt(30, 30);
  connpt(40, 40);
  auto ops = finish();
  struct Op {
    char kind;
    double x, y;
  };
  // After the missing point the line goes on with a move to (30, 30): it
  // never joins (10, 10) to (40, 40).
  const Op want[] = {{'M', 10, 20}, {'D', 90, 20}, {'M', 0, 80}, {'D', 100, 80},
                     {'M', 10, 10}, {'M', 30, 30}, {'D', 40, 40}};
  ASSERT_EQ(ops.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(ops[i].kind, want[i].kind) << i;
    EXPECT_NEAR(ops[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(ops[i].y, want[i].y, 1e-6) << i;
  }
  // The polyline ends at its last point; nothing drawn leaves the window.
  EXPECT_EQ(ops.back().kind, 'D');
  EXPECT_NEAR(ops.back().x, 40, 1e-6);
  EXPECT_NEAR(ops.back().y, 40, 1e-6);
  for (const MetafileOp &op : ops) {
    EXPECT_TRUE(op.x >= 0 && op.x <= 100 && op.y >= 0 && op.y <= 100) << op.kind << " " << op.x << " " << op.y;
  }
}

TEST_F(ClipTest, CircleCases) {
  st_->clip_shape = 1;
  st_->clip_circle_x = 500;
  st_->clip_circle_y = 500;
  st_->clip_circle_radius = 100;
  clip_segment(st_, 300, 500, 700, 500);  // chord from the first intersection to the second
  clip_segment(st_, 650, 650, 700, 700);  // both outside, missing: dropped
  move_draw_device(st_, 500, 500, 3);
  clip_segment(st_, 500, 500, 500, 800);  // inside to outside: ends on the circle
  auto ops = finish();
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].kind, 'M');
  EXPECT_NEAR(ops[0].x, 600, 1e-6);
  EXPECT_NEAR(ops[1].x, 400, 1e-6);
  EXPECT_EQ(ops[3].kind, 'D');
  EXPECT_NEAR(std::hypot(ops[3].x - 500, ops[3].y - 500), 100, 0.1);
}

TEST_F(ClipTest, ClpwinAndGetclp) {
  clpwin(100, 100, 500, 300);
  EXPECT_EQ(st_->clip_border, 1);
  int nx, ny, nw, nh;
  getclp(&nx, &ny, &nw, &nh);
  EXPECT_EQ(nx, 100);
  EXPECT_EQ(ny, 100);
  EXPECT_EQ(nw, 500);
  EXPECT_EQ(nh, 300);
  EXPECT_EQ(st_->clip_window[2], 599);
  EXPECT_EQ(st_->clip_window[3], 399);
  EXPECT_EQ(capture_stdout([] { clpwin(-1, 0, 10, 10); }), " <<<< Warning 2: Incorrect parameter in clpwin!   ( -1)\n");
  EXPECT_EQ(capture_stdout([] { clpwin(900, 0, 200, 10); }), " <<<< Warning 2: Incorrect parameter in clpwin!\n");
  EXPECT_EQ(st_->clip_window[2], 599);
  EXPECT_NE(capture_stdout([] { clpbor("AXIS"); }).find("Incorrect level in clpbor!   ( 1)"), std::string::npos);
  clpmod("CIRC");
  EXPECT_EQ(st_->clip_mode, 2);
  noclip();
  EXPECT_EQ(st_->clip_mode, 1);

  pagorg("BOTT");
  clpwin(0, 900, 100, 100);
  EXPECT_EQ(st_->clip_window[1], 100);
  EXPECT_EQ(st_->clip_window[3], 199);
  getclp(&nx, &ny, &nw, &nh);
  EXPECT_EQ(ny, 900);
  finish();
}

TEST_F(ClipTest, LinesOutsideTheWindowAreClippedInTheFile) {
  clpwin(0, 0, 501, 1001);
  line(0, 100, 1000, 100);
  auto ops = finish();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_NEAR(ops[1].x, 500, 1e-6);
}

TEST_F(ClipTest, DashedLineFollowsThePattern) {
  // Dashes of 10 and gaps of 10: 0..10, 20..30, 40..45, then 45..50 next.
  st_->dash_pattern[0] = 10;
  st_->dash_pattern[1] = 10;
  st_->dash_pattern_length = 2;
  dash_reset(st_);
  strtpt(0, 0);
  connpt(45, 0);
  connpt(60, 0);
  auto ops = finish();
  std::vector<std::pair<double, double>> dashes;
  for (size_t i = 0; i + 1 < ops.size(); ++i)
    if (ops[i].kind == 'M' && ops[i + 1].kind == 'D') dashes.push_back({ops[i].x, ops[i + 1].x});
  ASSERT_GE(dashes.size(), 3u);
  EXPECT_NEAR(dashes[0].first, 0, 1e-6);
  EXPECT_NEAR(dashes[0].second, 10, 1e-6);
  EXPECT_NEAR(dashes[1].first, 20, 1e-6);
  EXPECT_NEAR(dashes[1].second, 30, 1e-6);
  EXPECT_NEAR(dashes[2].first, 40, 1e-6);
  // The third dash runs on to 50 across the two calls, then a gap follows.
  bool found = false;
  for (size_t i = 1; i < ops.size(); ++i)
    if (ops[i].kind == 'D' && std::fabs(ops[i].x - 50) < 1e-6 && ops[i - 1].kind == 'D' &&
        std::fabs(ops[i - 1].x - 45) < 1e-6)
      found = true;
  EXPECT_TRUE(found);
  for (const MetafileOp &op : ops)
    if (op.kind == 'D') EXPECT_FALSE(op.x > 50 + 1e-6 && op.x < 60 - 1e-6);
}

TEST_F(ClipTest, LineGoesOnFromThePenAfterAColourChange) {
  // A colour change draws the pending polyline; the next connpt still draws
  // from the pen position, solid or dashed.
  strtpt(0, 0);
  connpt(100, 0);
  set_colour(st_, 5);
  connpt(200, 0);
  st_->dash_pattern[0] = 1000;
  st_->dash_pattern[1] = 10;
  st_->dash_pattern_length = 2;
  dash_reset(st_);
  strtpt(0, 500);
  connpt(100, 500);
  set_colour(st_, 6);
  connpt(200, 500);
  auto ops = finish();
  double drawn_solid = 0, drawn_dashed = 0;
  for (size_t i = 1; i < ops.size(); ++i) {
    if (ops[i].kind != 'D') continue;
    double len = std::fabs(ops[i].x - ops[i - 1].x);
    (ops[i].y == 0 ? drawn_solid : drawn_dashed) += len;
  }
  EXPECT_NEAR(drawn_solid, 200, 1e-6);
  EXPECT_NEAR(drawn_dashed, 200, 1e-6);
}
