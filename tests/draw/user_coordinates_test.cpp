// The routines in user coordinates need an axis system (levels 2 and 3):
// outside one each warns and draws nothing.  Inside one (set up here in the
// state record: a linear system with 100 plot units per user unit and the
// user origin at plot (100, 900), or a polar system) they draw where the
// transforms put them.  The figure routines of this group are exported by
// the shared library.
#include <cmath>
#include <string>
#include <vector>

#include "draw/figures_fixture.h"

namespace {

class UserCoordinatesTest : public FigureTest {
 protected:
  // A linear axis system: plot (100 + 100 x, 900 - 100 y).
  void enter_linear_system() {
    st->level = 2;
    st->axis_system_kind = 0;
    for (int a = 0; a < 3; ++a) st->axis_log[a] = 0;
    st->axis_scaling[0][0] = 0;
    st->axis_scaling[1][0] = 0;
    st->axis_scale_factor[0] = 100;
    st->axis_scale_factor[1] = 100;
    st->plot_origin_x = 100;
    st->plot_origin_y = 900;
    // The axis window is the whole page, so that narrowing the clipping to it
    // cuts nothing.
    const int window[4] = {0, 0, 1000, 1000};
    for (int i = 0; i < 4; ++i) st->axis_window[i] = window[i];
  }
  void leave_system() { st->level = 1; }
  std::vector<Seg> draw(void (*fn)()) {
    open();
    enter_linear_system();
    fn();
    leave_system();
    close();
    std::vector<Seg> segs = segments();
    delglb();
    return segs;
  }
};

bool has_point(const std::vector<Seg> &segs, double x, double y, double tol = 1e-3) {
  for (const Seg &s : segs)
    if ((std::fabs(s.x1 - x) < tol && std::fabs(s.y1 - y) < tol) || (std::fabs(s.x2 - x) < tol && std::fabs(s.y2 - y) < tol))
      return true;
  return false;
}

struct Call {
  const char *name;
  void (*call)();
};

const double kXs[3] = {1, 2, 3}, kYs[3] = {1, 3, 1};

const Call kUserRoutines[] = {
    {"rlcirc", [] { rlcirc(1, 1, 1); }},
    {"rlell", [] { rlell(1, 1, 1, 2); }},
    {"rlarc", [] { rlarc(1, 1, 1, 2, 0, 90, 0); }},
    {"rlpie", [] { rlpie(1, 1, 1, 0, 90); }},
    {"rlrec", [] { rlrec(1, 1, 2, 2); }},
    {"rlrnd", [] { rlrnd(1, 1, 2, 2, 5); }},
    {"rlsec", [] { rlsec(1, 1, 0, 2, 0, 90, 3); }},
    {"rlvec", [] { rlvec(1, 1, 2, 2, 1441); }},
    {"rlwind", [] { rlwind(20, 1, 1, 200, 0); }},
    {"rlsymb", [] { rlsymb(3, 1, 1); }},
    {"rlstrt", [] { rlstrt(1, 1); }},
    {"rlconn", [] { rlconn(2, 2); }},
    {"rline", [] { rline(1, 1, 2, 2); }},
    {"rlarea", [] { rlarea(kXs, kYs, 3); }},
    {"rlpoin", [] { rlpoin(1, 1, 5, 5, 2); }},
};

}  // namespace

TEST_F(UserCoordinatesTest, OutsideAnAxisSystemNothingIsDrawn) {
  for (const Call &c : kUserRoutines) {
    std::string out = capture_stdout(c.call);
    EXPECT_NE(out.find(std::string("Warning 3: Incorrect level in ") + c.name + "!"), std::string::npos)
        << c.name << ": " << out;
  }
  open();
  for (const Call &c : kUserRoutines) {
    std::string out = capture_stdout(c.call);
    EXPECT_NE(out.find(std::string("Warning 3: Incorrect level in ") + c.name + "!"), std::string::npos)
        << c.name << ": " << out;
  }
  close();
  EXPECT_TRUE(segments().empty());
}

// The 48 routines of the figures, symbols, shielded regions and the logo are
// part of the shared library's interface.
TEST_F(UserCoordinatesTest, ExportedByTheSharedLibrary) {
  const char *names[] = {"shield", "shlcir", "shldel", "shlell", "shlind", "shlpie", "shlpol", "shlrct",
                         "shlrec", "shlres", "shlvis", "circle", "ellips", "arcell", "pie",    "rlcirc",
                         "rlell",  "rlarc",  "rlpie",  "circsp", "rectan", "rndrec", "sector", "rlrec",
                         "rlrnd",  "rlsec",  "vector", "rlvec",  "windbr", "rlwind", "symbol", "rlsymb",
                         "hsymbl", "symrot", "mysymb", "rlstrt", "rlconn", "rline",  "rlarea", "rlpoin",
                         "qxvopl", "qxlclr", "colqxl", "qxlang", "qxlcor", "qxlpos", "qxlsiz", "nofill"};
  std::string out;
  ASSERT_EQ(run_command(std::string("nm -D --defined-only '") + KELVOR_SHARED_LIBRARY + "'", &out), 0) << out;
  for (const char *name : names) EXPECT_NE(out.find(std::string(" T ") + name + "\n"), std::string::npos) << name;
}

TEST_F(UserCoordinatesTest, FiguresWhereTheTransformPutsThem) {
  // A circle of user radius 1 about (2, 3): radius 100 about (300, 600).
  std::vector<Seg> segs = draw([] { rlcirc(2, 3, 1); });
  ASSERT_EQ(segs.size(), 62u);
  for (const Seg &s : segs) EXPECT_NEAR(std::hypot(s.x1 - 300, s.y1 - 600), 100, 1e-3);
  // The ellipse's radii from the one point (xm + a, ym + b).
  segs = draw([] { rlell(5, 5, 2, 1); });
  for (const Seg &s : segs) {
    const double u = (s.x1 - 600) / 200, v = (s.y1 - 400) / 100;
    EXPECT_NEAR(u * u + v * v, 1, 1e-6);
  }
  // An arc from 0 to 90 degrees with radii 100 and 50; a quarter pie.
  segs = draw([] { rlarc(2, 3, 1, 0.5, 0, 90, 0); });
  EXPECT_TRUE(has_point(segs, 400, 600));
  EXPECT_TRUE(has_point(segs, 300, 550));
  segs = draw([] { rlpie(2, 3, 1, 0, 90); });
  EXPECT_TRUE(has_point(segs, 300, 600));
  EXPECT_TRUE(has_point(segs, 300, 500));
  // A rectangle of 2 x 1 user units below its corner (1, 8).
  segs = draw([] { rlrec(1, 8, 2, 1); });
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_TRUE(has_point(segs, 200, 100));
  EXPECT_TRUE(has_point(segs, 399, 199));
  segs = draw([] { rlrnd(1, 8, 4, 2, 9); });
  for (const Seg &s : segs) {
    EXPECT_GE(s.x1, 200 - 1e-3);
    EXPECT_LE(s.y1, 299 + 1e-3);
  }
  EXPECT_GT(segs.size(), 20u);
  // An annulus sector: fill lines within the quarter ring about (300, 600).
  segs = draw([] { rlsec(2, 3, 0.5, 1, 0, 90, 3); });
  ASSERT_FALSE(segs.empty());
  for (const Seg &s : segs) {
    const double r = std::hypot(s.x1 - 300, s.y1 - 600);
    EXPECT_LE(r, 100.01);
    EXPECT_GE(r, 49.5);
  }
}

TEST_F(UserCoordinatesTest, ArrowsBarbsSymbolsLinesAndAreas) {
  std::vector<Seg> segs = draw([] { rlvec(1, 1, 3, 1, 1441); });
  EXPECT_TRUE(has_point(segs, 400, 800));
  EXPECT_TRUE(has_point(segs, 350, 800 - 50 / 3.0));
  segs = draw([] {
    hsymbl(60);
    rlwind(20, 5, 5, 200, 0);
  });
  EXPECT_TRUE(has_point(segs, 600, 400));
  EXPECT_TRUE(has_point(segs, 600, 200));
  segs = draw([] {
    rlsymb(3, 2, 2);
    rlsymb(3, 999, 999);  // the plot position (999, 999)
  });
  EXPECT_TRUE(has_point(segs, 282, 700));
  EXPECT_TRUE(has_point(segs, 981, 999));
  segs = draw([] {
    rlstrt(1, 1);
    rlconn(2, 2);
    rline(1, 0, 4, 0);
  });
  EXPECT_TRUE(has_point(segs, 200, 800));
  EXPECT_TRUE(has_point(segs, 300, 700));
  EXPECT_TRUE(has_point(segs, 500, 900));
  segs = draw([] {
    dash();
    rlstrt(1, 1);
    rlconn(5, 1);
  });
  EXPECT_GT(segs.size(), 3u);  // dashed
  segs = draw([] {
    const double x[3] = {1, 2, 3}, y[3] = {1, 3, 1};
    rlarea(x, y, 3);
  });
  EXPECT_EQ(segs.size(), 3u);
  EXPECT_TRUE(has_point(segs, 300, 600));
  segs = draw([] {
    shdpat(16);
    const double x[3] = {2, 2, 2}, y[3] = {2, 2, 2};
    rlarea(x, y, 3);  // a single dot
    noarln();
    shdpat(0);
    rlarea(x, y, 3);  // nothing
  });
  EXPECT_EQ(segs.size(), 1u);
  open();
  enter_linear_system();
  setclr(5);
  rlpoin(5, 5, 6, 6, 2);
  EXPECT_EQ(getclr(), 5);
  leave_system();
  close();
  bool filled = false;
  for (const Seg &s : segments()) {
    if (s.colour != 2) continue;
    filled = true;
    EXPECT_GE(std::min(s.x1, s.x2), 597 - 1e-3);
    EXPECT_LE(std::max(s.x1, s.x2), 603 + 1e-3);
  }
  EXPECT_TRUE(filled);
}

// Converted plot positions are not mirrored again under the bottom page
// origin, and polar systems convert radii with the x factor.
TEST_F(UserCoordinatesTest, BottomOriginAndPolarRadii) {
  std::vector<Seg> top = draw([] {
    rlrec(1, 8, 2, 1);
    rlsymb(3, 2, 2);
    rlsec(2, 3, 0, 1, 0, 90, 3);
    rlvec(1, 1, 3, 1, 1441);
    rlcirc(2, 3, 1);
  });
  std::vector<Seg> bottom = draw([] {
    pagorg("BOTT");
    rlrec(1, 8, 2, 1);
    rlsymb(3, 2, 2);
    rlsec(2, 3, 0, 1, 0, 90, 3);
    rlvec(1, 1, 3, 1, 1441);
    rlcirc(2, 3, 1);
  });
  ASSERT_EQ(top.size(), bottom.size());
  for (size_t i = 0; i < top.size(); ++i) {
    EXPECT_NEAR(top[i].y1, bottom[i].y1, 1e-3) << i;
    EXPECT_NEAR(top[i].x2, bottom[i].x2, 1e-3) << i;
  }
  open();
  st->level = 2;
  st->axis_system_kind = 1;
  st->axis_scale_factor[0] = 50;
  st->axis_origin_x = 500;
  st->axis_origin_y = 500;
  // Polar systems clip against their circle: one round the whole page.
  st->clip_circle_x = 500;
  st->clip_circle_y = 500;
  st->clip_circle_radius = 1000;
  rlcirc(0, 0, 3);
  st->level = 1;
  close();
  for (const Seg &s : segments()) EXPECT_NEAR(std::hypot(s.x1 - 500, s.y1 - 500), 150, 1e-3);
  EXPECT_FALSE(segments().empty());
}
