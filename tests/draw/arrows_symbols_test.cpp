// Arrows of every form and position, the open head, wind barbs by the
// 50/10/5 rule, and the symbol routines: geometry on the own metafile and
// arrow heads rendered in PDF and SVG compared with their ink masks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw/figures.h"
#include "draw/figures_fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct P {
  double x, y;
};

bool has_segment(const std::vector<Seg> &segs, P a, P b, double tol = 1e-3) {
  for (const Seg &s : segs) {
    if (std::fabs(s.x1 - a.x) < tol && std::fabs(s.y1 - a.y) < tol && std::fabs(s.x2 - b.x) < tol &&
        std::fabs(s.y2 - b.y) < tol)
      return true;
  }
  return false;
}

// The arrow of a code from (x1, y) to (x2, y) as the Part draws it: shaft
// segments, head outline segments and filled head polygons.
struct ArrowShape {
  std::vector<std::pair<P, P>> strokes;
  std::vector<std::vector<P>> fills;
};

ArrowShape expected_arrow(int code, double x1, double x2, double y) {
  const int T = code / 1000, H = code / 100 % 10, F = code / 10 % 10, Pos = code % 10;
  const double L = 10 + 10 * H, W = (T + 0.5) / 4.5 * L, D = x2 - x1;
  ArrowShape a;
  auto at = [&](double t) { return P{x1 + t, y}; };
  if (F == 0 || F == 2 || F == 3) a.strokes.push_back({at(0), at(D)});
  if (F == 1 || F == 4 || F == 5) {
    const double back = F == 1 ? L : 2 * L / 3;
    a.strokes.push_back({at(Pos <= 1 ? 0 : Pos == 2 ? back : L), at(D - back)});
  }
  for (int head = 0; head < (Pos == 1 ? 1 : 2); ++head) {
    P tip, base, notch;
    if (head == 0) {
      tip = at(D), base = at(D - L), notch = at(D - 2 * L / 3);
    } else if (Pos == 2) {
      tip = at(0), base = at(L), notch = at(2 * L / 3);
    } else {
      tip = at(L), base = at(0), notch = at(L / 3);
    }
    const P s1{base.x, base.y - W}, s2{base.x, base.y + W};
    a.strokes.push_back({s1, tip});
    a.strokes.push_back({tip, s2});
    if (F == 4 || F == 5) {
      a.strokes.push_back({s2, notch});
      a.strokes.push_back({notch, s1});
    } else if (F != 2) {
      a.strokes.push_back({s2, s1});
    }
    if (F == 0) a.fills.push_back({s1, tip, s2});
    if (F == 4) a.fills.push_back({s1, tip, s2, notch});
  }
  return a;
}

double segment_distance(P p, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool inside(const std::vector<P> &poly, P p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

class ArrowsTest : public FigureTest {};

}  // namespace

TEST_F(ArrowsTest, NotchedHeadGeometry) {
  open();
  vector(100, 100, 300, 100, 1441);
  close();
  std::vector<Seg> segs = segments();
  const double W = 1.5 / 4.5 * 50;
  EXPECT_TRUE(has_segment(segs, {100, 100}, {800.0 / 3, 100}));
  EXPECT_TRUE(has_segment(segs, {250, 100 - W}, {300, 100}));
  EXPECT_TRUE(has_segment(segs, {300, 100}, {250, 100 + W}));
  EXPECT_TRUE(has_segment(segs, {250, 100 + W}, {800.0 / 3, 100}));
  EXPECT_TRUE(has_segment(segs, {800.0 / 3, 100}, {250, 100 - W}));
  // The rest is the solid fill: level lines inside the head.
  const std::vector<double> hx = {250, 300, 250, 800.0 / 3}, hy = {100 - W, 100, 100 + W, 100};
  int fill_lines = 0;
  for (const Seg &s : segs) {
    if (std::fabs(s.y1 - s.y2) > 1e-9 || std::fabs(s.y1 - 100) < 1e-9) continue;
    EXPECT_TRUE(inside_or_on(hx, hy, s.x1, s.y1, 0.05) && inside_or_on(hx, hy, s.x2, s.y2, 0.05));
    ++fill_lines;
  }
  EXPECT_GT(fill_lines, 10);
}

TEST_F(ArrowsTest, CodesModesAndShift) {
  // Codes without a head position draw the shaft only; -2 draws the shaft
  // and warns about its position digit; vector rejects it.
  open();
  vector(100, 100, 300, 100, 1100);
  vector(100, 200, 300, 200, 0);
  std::string out = capture_stdout([&] {
    vector(100, 300, 300, 300, -2);
    draw_arrow(st, 100, 400, 300, 400, -2, 0, 0);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in vector!\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Incorrect parameter in vector!   ( -2)"), std::string::npos) << out;
  close();
  std::vector<Seg> segs = segments();
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_TRUE(has_segment(segs, {100, 100}, {300, 100}));
  EXPECT_TRUE(has_segment(segs, {100, 200}, {300, 200}));
  EXPECT_TRUE(has_segment(segs, {100, 400}, {300, 400}));
  delglb();

  // An arrow up the page has a symmetric head; mode 1 halves the head of an
  // arrow of length 50; 1312 and 1313 have two heads.
  open();
  draw_arrow(st, 500, 500, 500, 100, 1201, 0, 0);
  draw_arrow(st, 100, 700, 150, 700, 1411, 1, 0);
  draw_arrow(st, 100, 800, 300, 800, 1312, 0, 0);
  draw_arrow(st, 100, 900, 300, 900, 1313, 0, 0);
  close();
  segs = segments();
  const double W2 = 1.5 / 4.5 * 30;
  EXPECT_TRUE(has_segment(segs, {500 - W2, 130}, {500, 100}));
  EXPECT_TRUE(has_segment(segs, {500, 100}, {500 + W2, 130}));
  EXPECT_TRUE(has_segment(segs, {125, 700 - 1.5 / 4.5 * 25}, {150, 700}));
  EXPECT_TRUE(has_segment(segs, {100, 800}, {140, 800 + 1.5 / 4.5 * 40}));  // second tip on the start
  EXPECT_TRUE(has_segment(segs, {140, 800}, {260, 800}));                   // shaft between the bases
  EXPECT_TRUE(has_segment(segs, {100, 900 - 1.5 / 4.5 * 40}, {140, 900}));  // base on the start
  delglb();

  // Under an origin shift both kinds of heads stay on their shafts.
  open();
  origin(100, 50);
  vector(100, 100, 300, 100, 1421);
  vector(100, 500, 500, 500, -1);
  close();
  segs = segments();
  EXPECT_TRUE(has_segment(segs, {200, 150}, {400, 150}));
  EXPECT_TRUE(has_segment(segs, {400, 150}, {350, 150 + 50 / 3.0}));
  const double w = 100 * std::tan(20 * kPi / 180);
  EXPECT_TRUE(has_segment(segs, {200, 550}, {600, 550}));
  EXPECT_TRUE(has_segment(segs, {500, 550 - w}, {600, 550}, 1e-2));
  EXPECT_TRUE(has_segment(segs, {600, 550}, {500, 550 + w}, 1e-2));
}

// One arrow of each form and position, rendered: every dark pixel lies on the
// expected outline or fill, and the expected lines and fills are dark.
TEST_F(ArrowsTest, RenderedHeadsMatchTheirShapes) {
  const int codes[] = {1401, 1411, 1421, 1431, 1441, 1451, 1412, 1453, 2301};
  for (const char *format : {"PDF", "SVG"}) {
    const std::string file = std::string("arrows.") + (format[0] == 'P' ? "pdf" : "svg");
    open(format, 1001, file.c_str());
    int row = 0;
    for (int code : codes) {
      const int y = 80 + 100 * row++;
      vector(150, y, 850, y, code);
    }
    Render r = close_and_render(this, st, file);
    ASSERT_TRUE(r.image.ok());
    const double k = r.px_per_unit;
    // Half the pen width in pixels: 0.709 points in PDF, one CSS pixel in SVG.
    const double half_line = format[0] == 'P' ? 0.709 / 2 / 72 * 254 : 0.5 * 254 / 96;
    row = 0;
    for (int code : codes) {
      const double y = 80 + 100 * row++;
      ArrowShape a = expected_arrow(code, 150, 850, y);
      int stray = 0, missing = 0, required = 0;
      for (int py = static_cast<int>(r.row(y - 45)); py <= r.row(y + 45); ++py) {
        for (int px = static_cast<int>(r.col(100)); px <= r.col(900); ++px) {
          const P p{(px + 0.5) / k, (py + 0.5 - r.row0) / k};  // plot units
          double d = 1e9;
          for (auto &s : a.strokes) d = std::min(d, segment_distance(p, s.first, s.second) * k);
          bool filled = false;
          for (auto &f : a.fills) filled = filled || inside(f, p);
          // Sharp joins may stick out beyond a tip by their miter length.
          double to_tip = 1e9;
          for (auto &s : a.strokes) to_tip = std::min(to_tip, std::hypot(p.x - s.second.x, p.y - s.second.y) * k);
          const bool ink = r.dark(px, py);
          if (ink && !filled && d > half_line + 1.5 && to_tip > 3.2 * half_line + 1.5) ++stray;
          if (d <= 0.5 || (filled && d > half_line + 1.5)) {
            ++required;
            if (!ink) ++missing;
          }
        }
      }
      EXPECT_EQ(stray, 0) << format << " code " << code;
      EXPECT_LT(missing, required / 50 + 1) << format << " code " << code << " of " << required;
    }
    std::remove(file.c_str());
    delglb();
  }
}

// Wind barbs by the 50/10/5 rule: pennants (filled triangles), full barbs and
// half barbs along a staff of length 200 pointing up the page.
TEST_F(ArrowsTest, WindBarbsByTheRule) {
  struct Case {
    double speed;
    int pennants, full, half;
  };
  const Case cases[] = {{65, 1, 1, 1}, {48, 1, 0, 0}, {47, 0, 4, 1}, {8, 0, 1, 0}, {2.6, 0, 0, 1}, {2.4, 0, 0, 0},
                        {115, 2, 1, 1}, {155, 3, 0, 1}};
  for (const Case &c : cases) {
    open();
    hsymbl(60);
    windbr(c.speed, 500, 700, 400, 0);
    close();
    const double S = 60;
    // A pennant is filled solid: its outline (a level edge, the hypotenuse
    // back and an upright edge of S / 3 on the staff) and level fill lines.
    int full = 0, half = 0, staff = 0, pennants = 0;
    P half_start{0, 0};
    for (const Seg &s : segments()) {
      const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
      if (std::fabs(dx) < 1e-6 && std::fabs(s.length() - 400) < 1e-3) {
        ++staff;
      } else if (std::fabs(dx) < 1e-6 && std::fabs(s.length() - S / 3) < 1e-3) {
        ++pennants;
      } else if (std::fabs(dy) < 1e-9 || (dx < 0 && dy > 0 && std::fabs(s.length() - std::hypot(S, S / 3)) < 1e-3)) {
        // fill lines and pennant hypotenuses
      } else if (std::fabs(s.length() - std::hypot(S, S / 3)) < 1e-3 && dx > 0 && dy < 0) {
        ++full;
      } else if ((std::fabs(s.length() - std::hypot(S / 2, S / 6)) < 1e-3 ||
                  std::fabs(s.length() - std::hypot(S / 2, S / 2)) < 1e-3) &&
                 dx > 0 && dy < 0) {
        // Half barbs; the lone one runs from half a symbol size in to the end.
        ++half;
        half_start = {s.x1, s.y1};
      } else {
        ADD_FAILURE() << "speed " << c.speed << ": unexpected segment " << s.x1 << "," << s.y1 << " " << s.x2 << ","
                      << s.y2;
      }
    }
    EXPECT_EQ(staff, 1) << c.speed;
    EXPECT_EQ(pennants, c.pennants) << c.speed;
    EXPECT_EQ(full, c.full) << c.speed;
    EXPECT_EQ(half, c.half) << c.speed;
    if (c.speed == 2.6) {
      EXPECT_NEAR(half_start.x, 500, 1e-3);
      EXPECT_NEAR(half_start.y, 700 - 400 + S / 2, 1e-3);  // half a symbol size in from the staff end
    }
    delglb();
  }
  // Calm: two circles and no staff; a negative length puts the barbs on the
  // other side; 90 degrees turns the staff to the right.
  open();
  hsymbl(60);
  windbr(0.4, 200, 200, 300, 0);
  windbr(20, 500, 800, -200, 0);
  windbr(10, 500, 300, 200, 90);
  close();
  double calm_extent = 0;
  bool left_barbs = false, staff_right = false;
  for (const Seg &s : segments()) {
    if (std::hypot(s.x1 - 200, s.y1 - 200) < 100) calm_extent = std::max(calm_extent, std::hypot(s.x1 - 200, s.y1 - 200));
    if (s.y1 < 800 && s.y1 > 550 && std::min(s.x1, s.x2) < 499) left_barbs = true;
    if (std::fabs(s.y1 - 300) < 1e-6 && std::fabs(s.y2 - 300) < 1e-6 && std::max(s.x1, s.x2) > 699) staff_right = true;
  }
  EXPECT_NEAR(calm_extent, 30, 2);
  EXPECT_TRUE(left_barbs);
  EXPECT_TRUE(staff_right);
}

TEST_F(ArrowsTest, SymbolRoutines) {
  open();
  std::string out = capture_stdout([] {
    symbol(24, 100, 100);
    hsymbl(0);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in symbol!   ( 24)"), std::string::npos) << out;
  EXPECT_NE(out.find("in hsymbl!   ( 0)"), std::string::npos) << out;
  EXPECT_EQ(st->symbol_size, 36);
  const double x[5] = {-1, 1, 1, -1, -1}, y[5] = {-1, -1, 1, 1, -1};
  mysymb(x, y, 5, 24, 0);
  out = capture_stdout([] {
    symbol(24, 500, 500);
    symbol(3, -5, 100);
  });
  EXPECT_NE(out.find("Warning 193: (-5/100) out of page in symbol!"), std::string::npos) << out;
  const double wide[2] = {1.5, 0}, zero[2] = {0, 0};
  out = capture_stdout([&] { mysymb(wide, zero, 2, 7, 1); });
  EXPECT_NE(out.find("Warning 108: values out of range in mysymb!"), std::string::npos) << out;
  EXPECT_EQ(st->user_symbol_points, 2);
  EXPECT_EQ(st->user_symbol_number, 7);
  out = capture_stdout([&] { mysymb(x, y, 0, 1, 0); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in mysymb!\n"), std::string::npos) << out;
  symrot(45);
  EXPECT_EQ(st->symbol_angle, 45);
  close();
  std::vector<Seg> segs = segments();
  // The user square of size 36 about (500, 500), and symbol 3 at x -5 (drawn,
  // clipped by the page).
  EXPECT_TRUE(has_segment(segs, {482, 518}, {518, 518}));
  bool at_left_edge = false;
  for (const Seg &s : segs) at_left_edge = at_left_edge || (s.y1 > 80 && s.y1 < 120 && std::min(s.x1, s.x2) < 14);
  EXPECT_TRUE(at_left_edge);
}
