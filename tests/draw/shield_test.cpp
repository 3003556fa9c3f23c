// Shielded regions: the region table and its routines, the segment clipper
// against each kind of region, the mended limits, and a shielded text line
// rendered by Poppler.
#include <cmath>
#include <string>
#include <vector>

#include "draw/figures_fixture.h"
#include "draw/shield.h"

namespace {

class ShieldTest : public FigureTest {
 protected:
  std::vector<int> words() const {
    return std::vector<int>(st->shield_words, st->shield_words + st->shield_table_used);
  }
  // The pen path of the plot as text: "M x y" and "D x y", rounded.
  std::string path() {
    std::string s;
    for (const MetafileOp &op : ops()) {
      if (op.kind == 'C') continue;
      char b[64];
      std::snprintf(b, sizeof b, "%c%.0f,%.0f ", op.kind, op.x, op.y);
      s += b;
    }
    return s;
  }
};

}  // namespace

TEST_F(ShieldTest, RegionWordsOfEachKind) {
  open();
  shlrec(100, 100, 50, 20);
  EXPECT_EQ(shlind(), 1);
  EXPECT_EQ(words(), (std::vector<int>{100, 1, 100, 100, 149, 119}));
  shldel(0);
  shlrct(100, 100, 50, 20, 0.0005);  // a plain rectangle
  EXPECT_EQ(st->shield_words[0], 100);
  shldel(0);
  shlpie(500, 500, 100, 0, 360);
  EXPECT_EQ(words(), (std::vector<int>{500, 1, 500, 500, 100, 0, 6283}));
  shldel(0);
  shlpie(500, 500, 100, 0, 400);  // a circle
  EXPECT_EQ(words(), (std::vector<int>{300, 1, 500, 500, 100}));
  shldel(0);
  shlpie(500, 500, 100, 300, 60);
  EXPECT_EQ(words(), (std::vector<int>{500, 1, 500, 500, 100, 5236, 7330}));
  shldel(0);
  shlell(300, 400, 80, 40, 90);
  EXPECT_EQ(words(), (std::vector<int>{400, 1, 300, 400, 80, 40, 1571}));
  shldel(0);
  // Five points whose last repeats the first: four points, origin shift added.
  origin(10, 20);
  const int px[5] = {100, 200, 200, 100, 100}, py[5] = {100, 100, 200, 200, 100};
  shlpol(px, py, 5);
  EXPECT_EQ(words(), (std::vector<int>{600, 1, 4, 110, 120, 210, 120, 210, 220, 110, 220}));
  // Three identical points: warning 30 with 0.
  const int qx[3] = {5, 5, 5}, qy[3] = {7, 7, 7};
  std::string out = capture_stdout([&] { shlpol(qx, qy, 3); });
  EXPECT_NE(out.find("Warning 30: Incorrect number of points in shlpol!   ( 0)"), std::string::npos) << out;
  out = capture_stdout([] {
    shlrec(1, 1, 0, 5);
    shlcir(1, 1, 0);
    shldel(-4);
    shlres(0);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in shlrec!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("in shlcir!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("in shldel!   ( -4)"), std::string::npos) << out;
  EXPECT_NE(out.find("in shlres!   ( 0)"), std::string::npos) << out;
  EXPECT_EQ(shlind(), 1);
  close();
}

TEST_F(ShieldTest, TableCapacityAndFullTable) {
  open();
  // 199 circles use 995 words; one more circle fits exactly, the next gives 47.
  for (int i = 0; i < 199; ++i) shlcir(500, 500, 10);
  EXPECT_EQ(st->shield_table_used, 995);
  std::string out = capture_stdout([] { shlcir(500, 500, 10); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(st->shield_table_used, 1000);
  out = capture_stdout([] {
    shlcir(500, 500, 10);
    const int x[3] = {0, 10, 0}, y[3] = {0, 0, 10};
    shlpol(x, y, 3);
  });
  EXPECT_EQ(count_occurrences(out, "Warning 47: Blanking buffer overflow"), 2) << out;
  EXPECT_EQ(st->shield_table_used, 1000);
  EXPECT_EQ(st->shield_region_count, 200);
  // One polygon of 498 points fills the table; 499 points never fit.
  shldel(0);
  std::vector<int> xs, ys;
  for (int i = 0; i < 499; ++i) {
    xs.push_back(500 + static_cast<int>(300 * std::cos(i * 0.0126)));
    ys.push_back(500 + static_cast<int>(300 * std::sin(i * 0.0126)) + i % 2);
  }
  out = capture_stdout([&] { shlpol(xs.data(), ys.data(), 499); });
  EXPECT_NE(out.find("Warning 47"), std::string::npos);
  EXPECT_EQ(st->shield_region_count, 0);
  shlpol(xs.data(), ys.data(), 498);
  EXPECT_EQ(st->shield_table_used, 999);
  close();
}

TEST_F(ShieldTest, RemovalAndSuspension) {
  open();
  shlrec(0, 0, 10, 10);
  shlrec(20, 0, 10, 10);
  shlrec(40, 0, 10, 10);
  shldel(2);
  EXPECT_EQ(st->shield_region_count, 2);
  shlres(1);  // the newest user region: identifier 3
  ASSERT_EQ(st->shield_region_count, 1);
  EXPECT_EQ(st->shield_words[1], 1);

  // Symbol regions between user regions: suspended and put back together.
  shield("SYMB", "ON");
  symbol(3, 500, 500);
  shlrec(60, 0, 10, 10);
  symbol(3, 600, 600);
  EXPECT_EQ(st->shield_region_count, 4);
  shield("SYMB", "NOVI");
  EXPECT_EQ(words()[6], 121);
  EXPECT_EQ(words()[12], 100);
  EXPECT_EQ(words()[18], 121);
  shield("SYMB", "VIS");
  EXPECT_EQ(words()[6], 120);
  shlvis(0, "OFF");
  EXPECT_EQ(words()[0] % 10 + words()[6] % 10 + words()[12] % 10 + words()[18] % 10, 4);
  shlvis(1, "ON");
  EXPECT_EQ(words()[0], 100);
  // Legend regions go with RESE; user regions stay.
  st->shield_owner = 5;
  shlrec(0, 0, 5, 5);
  st->shield_owner = 0;
  st->auto_shield[4] = 1;
  shield("LEGE", "RESE");
  EXPECT_EQ(st->auto_shield[4], 0);
  EXPECT_EQ(st->shield_region_count, 4);
  shield("SYMB", "DELE");
  EXPECT_EQ(st->shield_region_count, 2);
  std::string out = capture_stdout([] { shield("TEXT", "ON"); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos);
  close();
}

// Segments against one region of each kind, as the pen path that reaches
// the device.
TEST_F(ShieldTest, SegmentsCutAgainstEachKind) {
  struct Case {
    const char *name;
    void (*region)();
    int x1, y1, x2, y2;
    const char *expected;
  };
  const Case cases[] = {
      {"rectangle", [] { shlrec(400, 50, 201, 101); }, 0, 100, 1000, 100, "M0,100 D400,100 M600,100 D1000,100 "},
      {"reversed", [] { shlrec(400, 50, 201, 101); }, 1000, 100, 0, 100, "M1000,100 D600,100 M400,100 D0,100 "},
      {"along the edge", [] { shlrec(400, 50, 201, 101); }, 0, 50, 1000, 50, "M0,50 D400,50 M600,50 D1000,50 "},
      {"inside a circle", [] { shlcir(500, 500, 200); }, 450, 480, 560, 530, "M450,480 M560,530 "},
      {"through a circle", [] { shlcir(500, 500, 100); }, 0, 500, 1000, 500, "M0,500 D400,500 M600,500 D1000,500 "},
      {"rotated rectangle", [] { shlrct(400, 400, 200, 100, 90); }, 450, 0, 450, 1000,
       "M450,0 D450,201 M450,400 D450,1000 "},
      {"ellipse", [] { shlell(500, 500, 200, 50, 90); }, 0, 500, 1000, 500, "M0,500 D450,500 M550,500 D1000,500 "},
      {"quarter pie", [] { shlpie(500, 500, 100, 0, 90); }, 0, 450, 1000, 450, "M0,450 D500,450 M587,450 D1000,450 "},
      {"pie, other quarters", [] { shlpie(500, 500, 100, 0, 90); }, 0, 550, 1000, 550, "M0,550 D500,550 D1000,550 "},
      {"concave polygon",
       [] {
         const int x[6] = {200, 800, 800, 400, 400, 200}, y[6] = {200, 200, 400, 400, 800, 800};
         shlpol(x, y, 6);
       },
       0, 600, 1000, 600, "M0,600 D200,600 M400,600 D800,600 D1000,600 "},
      {"polygon notch", [] {
         const int x[6] = {200, 800, 800, 400, 400, 200}, y[6] = {200, 200, 400, 400, 800, 800};
         shlpol(x, y, 6);
       },
       0, 300, 1000, 300, "M0,300 D200,300 M400,300 M800,300 D1000,300 "},
  };
  for (const Case &c : cases) {
    open();
    c.region();
    line(c.x1, c.y1, c.x2, c.y2);
    close();
    EXPECT_EQ(path(), c.expected) << c.name;
    delglb();
  }
}

TEST_F(ShieldTest, ZeroLengthSuspendedAndShieldVector) {
  open();
  shlrec(400, 50, 201, 101);
  shield_clip_segment(st, 500, 100, 500, 100);  // inside: a move
  shield_clip_segment(st, 100, 100, 100, 100);  // outside: a draw
  const int id = shlind();
  shlvis(id, "OFF");
  line(0, 100, 1000, 100);
  shlvis(id, "ON");
  line(0, 120, 1000, 120);
  shldel(0);
  shield_vector(st, 10, 10, 3);
  shield_vector(st, 20, 10, 2);
  close();
  EXPECT_EQ(path(), "M500,100 D100,100 M0,100 D1000,100 M0,120 D400,120 M600,120 D1000,120 M10,10 D20,10 ");
}

// A user region's frame: nested circles outwards or inwards, none for
// automatic regions.
TEST_F(ShieldTest, FramesOfUserRegions) {
  for (int t : {3, -3}) {
    open();
    st->frame_thickness = t;
    shlcir(500, 500, 100);
    st->shield_owner = 1;
    shlcir(200, 200, 50);
    st->shield_owner = 0;
    close();
    std::vector<double> radii;
    for (const Seg &s : segments()) {
      double r = std::round(std::hypot(s.x1 - 500, s.y1 - 500));
      if (radii.empty() || std::fabs(radii.back() - r) > 0.5) radii.push_back(r);
      EXPECT_GT(std::hypot(s.x1 - 200, s.y1 - 200), 60) << "frame round an automatic region";
    }
    if (t > 0)
      EXPECT_EQ(radii, (std::vector<double>{100, 101, 102}));
    else
      EXPECT_EQ(radii, (std::vector<double>{100, 99, 98}));
    delglb();
  }
}

// Mended: a segment that is not finite, or that overflows to one, ends the
// clipper instead of looping; values beyond 16 bits are held, not wrapped.
TEST_F(ShieldTest, NonFiniteSegmentsAndLargeValues) {
  open();
  shlrec(400, 50, 201, 101);
  shlrct(100, 600, 100, 100, 30);
  const double nan = std::nan("");
  shield_clip_segment(st, nan, 100, 500, 100);
  shield_clip_segment(st, 0, 100, INFINITY, 100);
  close();
  EXPECT_EQ(path(), "M500,100 ");
  // Coordinates whose differences overflow: the clip loops are bounded.
  open();
  shlrec(400, 50, 201, 101);
  shlrct(100, 600, 100, 100, 30);
  shield_clip_segment(st, -1e308, 90, 1e308, 110);
  shield_clip_segment(st, -1e308, 640, 1e308, 660);
  shield_clip_segment(st, -1e308, -1e308, 1e308, 1e308);
  close();
  open();
  // Without holding, 65000..66999 would wrap to -536..1463 and hide the line.
  shlrec(65000, 90, 2000, 20);
  EXPECT_EQ(st->shield_words[2], 32767);
  EXPECT_EQ(st->shield_words[4], 32767);
  line(0, 100, 1000, 100);
  close();
  EXPECT_EQ(path(), "M0,100 D1000,100 ");
}

// Mended: more split points than the list holds warn as specified and stay
// within the list.
TEST_F(ShieldTest, TooManySplitPoints) {
  open();
  std::vector<int> xs, ys;
  for (int i = 0; i < 400; ++i) {
    xs.push_back(100 + 2 * i);
    ys.push_back(i % 2 ? 300 : 700);
  }
  shlpol(xs.data(), ys.data(), 400);
  std::string out = capture_stdout([&] {
    line(0, 500, 1000, 500);
    flush_polyline(st);
  });
  EXPECT_NE(out.find("Warning 26: Too many intersections in line!"), std::string::npos) << out;
  close();
}

// Mended: automatic text and symbol regions lie where the text and the
// symbol are, also under the bottom page origin.
TEST_F(ShieldTest, AutomaticRegionsUnderBottomOrigin) {
  std::vector<int> top, bottom;
  for (int bott = 0; bott <= 1; ++bott) {
    open();
    if (bott) pagorg("BOTT");
    shield("MESS", "ON");
    shield("SYMB", "ON");
    const int y = bott ? st->page_height - 400 : 400;
    messag("ABC", 100, y);
    angle(30);
    messag("ABC", 100, y);
    symbol(3, 600, y);
    (bott ? bottom : top) = words();
    close();
    delglb();
  }
  ASSERT_EQ(top.size(), 19u);
  EXPECT_EQ(top, bottom);
  EXPECT_EQ(top[0], 110);
  EXPECT_NEAR(top[3], 400, 20);  // the upper left corner of the text box
  EXPECT_EQ(top[6], 210);
  EXPECT_EQ(top[13], 120);      // the symbol's square round (600, 400)
  EXPECT_EQ(top[15] + top[17], 1200);
  EXPECT_EQ(top[16] + top[18], 800);
}

// A curve across a shielded text line leaves no ink in the text's box; after
// shldel a curve crosses it again.
TEST_F(ShieldTest, RenderedTextShield) {
  open("PDF", 1001, "shield.pdf");
  shield("MESS", "ON");
  height(60);
  setrgb(1, 1, 1);  // the text itself leaves no ink: only the curves do
  messag("SHIELDED", 300, 400);
  setrgb(0, 0, 0);
  const int id = shlind();
  ASSERT_EQ(st->shield_words[0], 110);
  const int x1 = st->shield_words[2], y1 = st->shield_words[3], x2 = st->shield_words[4], y2 = st->shield_words[5];
  const double xs[3] = {100, 500, 900}, ys1[3] = {y1 + 15.0, y1 + 25.0, y1 + 15.0};
  const double ys2[3] = {y2 - 15.0, y2 - 25.0, y2 - 15.0};
  strtpt(xs[0], ys1[0]);
  connpt(xs[1], ys1[1]);
  connpt(xs[2], ys1[2]);
  shldel(id);
  strtpt(xs[0], ys2[0]);
  connpt(xs[1], ys2[1]);
  connpt(xs[2], ys2[2]);
  Render r = close_and_render(this, st, "shield.pdf");
  ASSERT_TRUE(r.image.ok());
  int inside_first = 0, inside_second = 0, outside_first = 0;
  for (int px = 0; px < r.image.width; ++px) {
    for (int py = 0; py < r.image.height; ++py) {
      if (!r.dark(px, py)) continue;
      const bool in_box = px > r.col(x1) + 2 && px < r.col(x2) - 2 && py > r.row(y1) + 2 && py < r.row(y2) - 2;
      const bool first = py < r.row((y1 + y2) / 2.0);
      if (in_box) (first ? inside_first : inside_second)++;
      else if (first && px < r.col(x1) - 3) outside_first++;
    }
  }
  EXPECT_EQ(inside_first, 0);
  EXPECT_GT(inside_second, 100);
  EXPECT_GT(outside_first, 100);
}
