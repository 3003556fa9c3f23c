// The floating horizon seen in the own metafile: what it hides and raises,
// its modes, the visible sides and their colours; the switches hidlin,
// nohide and shlsur; and the grid-line surfaces: their line counts, walks,
// bars, argument checks and what they leave behind.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_fixture.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

namespace {

class HorizonTest : public KelvorTest {
 protected:
  void open(int width = 1001, int height = 1001) {
    page(width, height);
    capture_stdout([] { kelini(); });
    st_ = current_global_state();
    width_ = width;
    height_ = height;
  }
  // Pen moves, draws and (with colours) colour changes after the start of
  // the plot, in plot units.
  std::vector<MetafileOp> finish(bool colours = false) {
    capture_stdout([] { kelfin(); });
    Metafile m = read_gkskel(read_file("kelvor.met"), std::max(width_, height_) - 1, height_ - 1);
    std::remove("kelvor.met");
    std::vector<MetafileOp> ops;
    // Colours: only the two side colours of the tests (2 and 3).
    for (const MetafileOp &op : m.ops)
      if (op.kind != 'C' || (colours && (op.colour == 2 || op.colour == 3))) ops.push_back(op);
    return ops;
  }
  GlobalState *st_ = nullptr;
  int width_ = 1001, height_ = 1001;
};

std::string ops_text(const std::vector<MetafileOp> &ops) {
  std::string s;
  for (const MetafileOp &op : ops) {
    s += op.kind;
    if (op.kind == 'C')
      s += std::to_string(op.colour);
    else
      s += std::to_string(std::lround(op.x)) + "," + std::to_string(std::lround(op.y));
    s += " ";
  }
  return s;
}

TEST_F(HorizonTest, LinesBehindAreCutAndTheEndColumnIsNotRaised) {
  open();
  hidlin("ON");
  line(100, 500, 500, 500);
  line(0, 400, 600, 400);  // above everything: whole
  // Between the two over the columns of the first line; the first line's
  // end column 500 was not raised by it, so the line shows again there.
  line(0, 450, 600, 450);
  line(200, 400, 300, 400);  // exactly along an earlier line: hidden
  EXPECT_EQ(ops_text(finish()),
            "M100,500 D500,500 M0,400 D600,400 M0,450 D99,450 M500,450 D600,450 M200,400 M300,400 ");
}

TEST_F(HorizonTest, ModesPointsAndSteepSegments) {
  open();
  hidlin("ON");
  // Lines wait in the polyline buffer: each is sent before the mode changes.
  auto draw = [&](int x1, int y1, int x2, int y2) {
    line(x1, y1, x2, y2);
    flush_polyline(st_);
  };
  st_->horizon_mode = 2;  // raises, draws nothing
  draw(100, 500, 300, 500);
  st_->horizon_mode = 0;  // draws what is visible, raises nothing
  draw(100, 500, 300, 500);
  draw(100, 400, 300, 400);
  draw(100, 400, 300, 400);
  st_->horizon_mode = 1;
  line(700, 700, 700, 700);  // a point on a fresh column: one draw to itself
  // A steep segment raises the column it leaves with the y where it leaves
  // it, not with all of its y range: a later line across at y 300 passes.
  line(800, 100, 801, 400);
  line(790, 300, 810, 300);
  EXPECT_EQ(ops_text(finish()),
            "M100,500 M100,500 M300,500 D300,500 M100,400 D300,400 M100,400 D300,400 M700,700 D700,700 M800,100 D801,400 "
            "M790,300 D810,300 ");
}

TEST_F(HorizonTest, VisibleSidesAndTheirColours) {
  struct Case {
    const char *visibility;
    const char *want;
  };
  // Lines at 500, then below (600) and above (400) it over the columns that
  // the first one raised.
  const Case cases[] = {
      {"AUTO", "M100,500 C2 D300,500 M100,600 C3 D299,600 M100,400 C2 D299,400 "},
      {"TOP", "M100,500 C2 D300,500 M100,600 M299,600 M100,400 D299,400 "},
      {"BOTT", "M100,500 C3 D300,500 M100,600 D299,600 M100,400 M299,400 "},
  };
  for (const Case &c : cases) {
    open();
    survis(c.visibility);
    surclr(2, 3);
    st_->surface_side_drawn = 0;
    hidlin("ON");
    line(100, 500, 300, 500);
    line(100, 600, 299, 600);
    line(100, 400, 299, 400);
    EXPECT_EQ(ops_text(finish(true)), c.want) << c.visibility;
  }
}

TEST_F(HorizonTest, TallPagesAndReallocation) {
  // A fresh column is above any point of the page, also below 10000 plot
  // units on a taller page: the first line is drawn in the upper colour.
  open(1001, 12001);
  surclr(2, 3);
  st_->surface_side_drawn = 0;
  hidlin("ON");
  line(100, 11000, 300, 11000);
  EXPECT_EQ(ops_text(finish(true)), "M100,11000 C2 D300,11000 ");
  // A wider page in the next plot gets columns for its whole width.
  open(4001, 1001);
  hidlin("ON");
  line(3000, 500, 4000, 500);
  line(3000, 600, 4000, 600);
  EXPECT_GE(st_->horizon_columns, 4001);
  EXPECT_EQ(finish().size(), 4u);
  // Columns beyond the page (a clipping window wider than it) are left
  // alone; those on the page are raised as usual.
  open();
  st_->clip_window[2] = 2000;
  hidlin("ON");
  line(900, 500, 1500, 500);
  line(900, 400, 1500, 400);
  flush_polyline(st_);
  EXPECT_EQ(st_->horizon_max_y[950], 500);
  EXPECT_EQ(st_->horizon_min_y[1000], 400);
  finish();
}

TEST_F(HorizonTest, Switches) {
  const std::string level = capture_stdout([] { hidlin("ON"); });
  EXPECT_NE(level.find("Warning 3"), std::string::npos) << level;
  open();
  hidlin("ON");
  EXPECT_NE(capture_stdout([] { hidlin("HALF"); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->hidden_line_mode, 1);
  EXPECT_EQ(st_->horizon_mode, 1);
  hidlin("OFF");
  EXPECT_EQ(st_->hidden_line_mode, 0);
  EXPECT_EQ(st_->horizon_mode, 0);
  nohide();
  shlsur();
  EXPECT_EQ(st_->no_hidden_lines, 1);
  EXPECT_EQ(st_->keep_horizon, 1);
  finish();
  capture_stdout([] { kelini(); });
  EXPECT_EQ(current_global_state()->no_hidden_lines, 0);
  EXPECT_EQ(current_global_state()->keep_horizon, 0);
  capture_stdout([] { kelfin(); });
}

// ---- Grid-line surfaces -------------------------------------------------------

class LineSurfaceTest : public SceneTest {
 protected:
  void open() { open_scene("GKSK", "surface.met"); }
  std::vector<MetafileOp> finish() {
    close();
    const Metafile m = read_gkskel(read_file("surface.met"), 2969, 2099);
    std::remove("surface.met");  // the next plot writes the same name
    std::vector<MetafileOp> ops;
    for (const MetafileOp &op : m.ops)
      if (op.kind != 'C') ops.push_back(op);
    return ops;
  }
  static int moves(const std::vector<MetafileOp> &ops) {
    int n = 0;
    for (const MetafileOp &op : ops) n += op.kind == 'M';
    return n;
  }
};

double wave(double x, double y) { return 0.5 + 0.3 * std::sin(6 * x) * std::cos(5 * y); }

std::vector<double> wave_matrix(int nx, int ny) {
  std::vector<double> z(static_cast<size_t>(nx) * ny);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) z[i * ny + j] = wave(i / (nx - 1.0), j / (ny - 1.0));
  return z;
}

TEST_F(LineSurfaceTest, LineCountsWithoutHiding) {
  // Every line starts with one pen move when nothing is hidden.
  struct Case {
    const char *what;
    int want;
    void (*draw)();
  };
  static const std::vector<double> z10 = wave_matrix(10, 10), z4 = wave_matrix(4, 4);
  static const double x3[3] = {0, 0.5, 1}, y4[4] = {0, 0.3, 0.6, 1};
  static const std::vector<double> z34 = wave_matrix(3, 4);
  const Case cases[] = {
      {"surmat -2 of 10: lines 1 3 5 7 9", 5, [] { surmat(z10.data(), 10, 10, -2, 0); }},
      {"surmat 3 per interval of 4: 9 + the last", 10, [] { surmat(z4.data(), 4, 4, 3, 0); }},
      {"surmat both families", 10 + 4, [] { surmat(z4.data(), 4, 4, 3, 1); }},
      {"surfce XISO: a line per y", 4, [] { suropt("XISO"), surfce(x3, 3, y4, 4, z34.data()); }},
      {"surfce YISO: a line per x", 3, [] { suropt("YISO"), surfce(x3, 3, y4, 4, z34.data()); }},
      // A range that is a whole multiple of the step keeps its last line.
      {"surfun 0..1 by 0.1", 11, [] { surfun(wave, 0, 0.1, 2, 0.1); }},
      {"surfun 0..1 by 0.3: the last line inside", 4, [] { surfun(wave, 3, 0.3, 0, 0.3); }},
      // 0.1 + 0.1 + 0.1 and 3 x 0.1 both pass 0.3 by a rounding error.
      {"surfun 0..0.3 by 0.1", 4, [] { sursze(0, 0.3, 0, 0.3), surfun(wave, 1, 0.1, 0, 0.1); }},
      {"surfun both families", 8, [] { surfun(wave, 1, 0.3, 1, 0.3); }},
      {"surfun 0 0: nothing", 0, [] { surfun(wave, 0, 0.3, 0, 0.3); }},
  };
  for (const Case &c : cases) {
    output_.clear();
    open();
    nohide();
    run(c.draw);
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << c.what << output_;
    EXPECT_EQ(moves(finish()), c.want) << c.what;
    EXPECT_EQ(getlev(), 0);
  }
}

TEST_F(LineSurfaceTest, HiddenLinesCutTheNetAndTheFrontLinesStayWhole) {
  // surfce with the default eye (4, -5, 4): x is walked from its last value
  // and y from its first; the first line drawn, the front line along x at
  // y = 0, is whole.
  const std::vector<double> z = wave_matrix(12, 12);
  std::vector<double> x(12), y(12);
  for (int i = 0; i < 12; ++i) x[i] = y[i] = i / 11.0;
  open();
  run([&] { surfce(x.data(), 12, y.data(), 12, z.data()); });
  double px, py;
  rel3pt(1, 0, z[11 * 12], &px, &py);
  const std::vector<MetafileOp> hidden = finish();
  ASSERT_GE(hidden.size(), 12u);
  EXPECT_NEAR(hidden[0].x, px, 1.0);
  EXPECT_EQ(hidden[0].kind, 'M');
  int first_draws = 0;
  while (hidden[1 + first_draws].kind == 'D') ++first_draws;
  EXPECT_EQ(first_draws, 11);
  open();
  run([&] {
    nohide();
    surfce(x.data(), 12, y.data(), 12, z.data());
  });
  const std::vector<MetafileOp> all = finish();
  EXPECT_LT(moves(all), moves(hidden));  // the net cut where it passes behind
}

TEST_F(LineSurfaceTest, BarsAreOutlinedOncePerValueAboveTheBase) {
  const double x[2] = {0.25, 0.75}, y[2] = {0.25, 0.75};
  const double z[4] = {-1, 0.6, -1, -1};  // one value not below the z range
  open();
  run([&] {
    polcrv("BARS");
    surfce(x, 2, y, 2, z);
  });
  // The outline (top, three edges, two base edges) and the last base edge,
  // drawn; then the same two polylines raise the horizon, sending nothing
  // but the pen moves at their starts.
  const std::vector<MetafileOp> ops = finish();
  ASSERT_GE(ops.size(), 4u);
  EXPECT_EQ(moves(ops), 4);
  EXPECT_EQ(ops[ops.size() - 1].kind, 'M');
  EXPECT_EQ(ops[ops.size() - 2].kind, 'M');
  EXPECT_EQ(ops.size(), 4u + 9u);
}

TEST_F(LineSurfaceTest, NetsFinerThanThePageAreRefusedAtOnce) {
  // More lines, or points along a line, than the page has plot units are
  // refused with warning 2 before anything is drawn; the data's own grid
  // lines are never refused.
  static const std::vector<double> z10 = wave_matrix(10, 10);
  struct Case {
    const char *warning;
    void (*draw)();
  } cases[] = {
      {"Warning 2: Incorrect parameter in surmat!   ( 1000)", [] { surmat(z10.data(), 10, 10, 1000, 1000); }},
      {"Warning 2: Incorrect parameter in surmat!   ( 400)", [] { surmat(z10.data(), 10, 10, 1, 400); }},
      {"Warning 2: Incorrect parameter in surfun!", [] { surfun(wave, 1, 1e-300, 1, 0.1); }},
      {"Warning 2: Incorrect parameter in surfun!", [] { surfun(wave, 1, 0.1, 1, 1e-4); }},
      {"Warning 2: Incorrect parameter in surfun!", [] { surfun(wave, 100000, 0.1, 0, 0.1); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.warning);
    output_.clear();
    open();
    const double t = seconds([&] { run(c.draw); });
    EXPECT_LT(t, 5.0);
    EXPECT_NE(output_.find(c.warning), std::string::npos) << output_;
    EXPECT_TRUE(finish().empty());
  }
  // 300 lines per interval of a 10 x 10 matrix: 2700 lines, drawn.
  output_.clear();
  open();
  run([] { nohide(), surmat(z10.data(), 10, 10, 300, 0); });
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
  EXPECT_EQ(moves(finish()), 2701);
}

TEST_F(LineSurfaceTest, ChecksAndWhatTheSurfacesLeave) {
  const std::vector<double> z = wave_matrix(4, 4);
  open();
  struct Case {
    const char *warning;
    void (*call)(const double *);
  };
  const Case cases[] = {
      {"Warning 2", [](const double *m) { surmat(m, 1, 4, 1, 1); }},
      {"Warning 2", [](const double *) { surfun(wave, 1, 0, 1, 0.1); }},
      {"Warning 2", [](const double *) { surfun(wave, -1, 0.1, 1, 0.1); }},
      {"Warning 2", [](const double *m) { surfce(m, 1, m, 4, m); }},
  };
  for (const Case &c : cases) EXPECT_NE(capture_stdout([&] { c.call(z.data()); }).find(c.warning), std::string::npos);
  // The colour comes back after surclr switched it; hidden-line mode ends
  // with the surface, or stays on in mode 0 after shlsur.
  run([] { color("RED"); });
  const int red = st_->current_colour;
  run([&] {
    surclr(2, 3);
    surmat(z.data(), 4, 4, 1, 1);
  });
  EXPECT_EQ(st_->current_colour, red);
  EXPECT_EQ(st_->hidden_line_mode, 0);
  run([&] {
    hidlin("ON");
    shlsur();
    surmat(z.data(), 4, 4, 1, 1);
  });
  EXPECT_EQ(st_->hidden_line_mode, 1);
  EXPECT_EQ(st_->horizon_mode, 0);
  close();
  // Outside a 3D axis system and outside level 3.
  run([] {
    metafl("GKSK");
    kelini();
    graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
  });
  EXPECT_NE(capture_stdout([&] { surmat(z.data(), 4, 4, 1, 1); }).find("Warning 35"), std::string::npos);
  close();
  EXPECT_NE(capture_stdout([&] { surmat(z.data(), 4, 4, 1, 1); }).find("Warning 3"), std::string::npos);
}

TEST_F(LineSurfaceTest, ALineAfterShlsurIsHiddenBehindTheSurface) {
  // A tall wall at y = 0.5 over x = 0.5 .. 0.7 and a 3D line along the back
  // edge at half the height: after shlsur only its ends beside the wall are
  // drawn.
  std::vector<double> z(11 * 11, 0.0);
  for (int i = 5; i <= 7; ++i) z[i * 11 + 5] = 1.0;
  for (bool keep : {false, true}) {
    open();
    run([&] {
      if (keep) shlsur();
      surmat(z.data(), 11, 11, 1, 1);
      color("GREEN");  // marks where the line starts in the file
    });
    double bx, by, bz;
    user_to_box_3d(st_, 0.0, 1.0, 0.5, &bx, &by, &bz);
    move_to_3d(st_, bx, by, bz);
    user_to_box_3d(st_, 1.0, 1.0, 0.5, &bx, &by, &bz);
    draw_to_3d(st_, bx, by, bz);
    close();
    const Metafile m = read_gkskel(read_file("surface.met"), 2969, 2099);
    std::remove("surface.met");
    int line_moves = 0, line_draws = 0;
    for (auto it = m.ops.rbegin(); it != m.ops.rend() && it->kind != 'C'; ++it) {
      line_moves += it->kind == 'M';
      line_draws += it->kind == 'D';
    }
    EXPECT_EQ(line_moves, keep ? 2 : 1);
    EXPECT_EQ(line_draws, keep ? 2 : 1);
  }
}

}  // namespace
