// Circles, ellipses, arcs, pie sectors, rectangles, rounded rectangles and
// annulus sectors: their polygons on the own metafile, the PostScript sector
// operator, and renders of PDF and SVG pages measured in pixels.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw/figures.h"
#include "draw/figures_fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class FiguresTest : public FigureTest {
 protected:
  struct Box {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    void add(double x, double y) {
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  };
  // The drawn points of the plot in order: the start of the first draw and
  // the end of every draw.
  std::vector<std::pair<double, double>> drawn_points() {
    std::vector<std::pair<double, double>> pts;
    double px = 0, py = 0;
    for (const MetafileOp &op : ops()) {
      if (op.kind == 'C') continue;
      if (op.kind == 'D') {
        if (pts.empty()) pts.push_back({px, py});
        pts.push_back({op.x, op.y});
      }
      px = op.x;
      py = op.y;
    }
    return pts;
  }
  Box box_of(const std::vector<Seg> &segs) {
    Box b;
    for (const Seg &s : segs) {
      b.add(s.x1, s.y1);
      b.add(s.x2, s.y2);
    }
    return b;
  }
};

bool near(std::pair<double, double> p, double x, double y, double tol = 0.01) {
  return std::fabs(p.first - x) < tol && std::fabs(p.second - y) < tol;
}

}  // namespace

TEST_F(FiguresTest, SegmentCountsOfCircles) {
  struct Case {
    int radius;
    size_t segments;
  };
  for (const Case &c : {Case{1, 0}, Case{2, 5}, Case{100, 62}, Case{1592, 1000}, Case{2400, 1000}}) {
    open("GKSK", 5001);
    circle(2500, 2500, c.radius);
    close();
    std::vector<Seg> segs = segments();
    EXPECT_EQ(segs.size(), c.segments) << "radius " << c.radius;
    for (const Seg &s : segs) EXPECT_NEAR(std::hypot(s.x1 - 2500, s.y1 - 2500), c.radius, 1e-3);
    delglb();
  }
  open();
  std::string out = capture_stdout([] { circle(100, 100, 0); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in circle!   ( 0)"), std::string::npos) << out;
  close();
}

TEST_F(FiguresTest, ArcsAndPies) {
  // A quarter pie: the arc from the positive x direction up the page, the
  // centre, the first point again.
  open();
  pie(500, 500, 100, 0, 90);
  close();
  auto pts = drawn_points();
  ASSERT_GE(pts.size(), 4u);
  EXPECT_TRUE(near(pts.front(), 600, 500));
  EXPECT_TRUE(near(pts[pts.size() - 3], 500, 400));
  EXPECT_TRUE(near(pts[pts.size() - 2], 500, 500));
  EXPECT_TRUE(near(pts.back(), 600, 500));
  for (size_t i = 0; i + 2 < pts.size(); ++i) EXPECT_LE(pts[i].second, 500.001);
  delglb();

  // 270 to 90 sweeps half a turn through 0.
  open();
  pie(500, 500, 100, 270, 90);
  close();
  pts = drawn_points();
  EXPECT_TRUE(near(pts.front(), 500, 600));
  EXPECT_TRUE(near(pts[pts.size() - 3], 500, 400));
  for (size_t i = 0; i + 2 < pts.size(); ++i) EXPECT_GE(pts[i].first, 499.999);
  delglb();

  // Equal angles: the full ellipse, not closed through the centre.
  open();
  arcell(500, 500, 200, 100, 30, 30, 0);
  close();
  pts = drawn_points();
  EXPECT_TRUE(near(pts.front(), pts.back().first, pts.back().second));
  for (auto &p : pts) EXPECT_GT(std::hypot(p.first - 500, p.second - 500), 99);
  delglb();

  // An elliptical arc starts on the ray at its angle (polar form).
  open();
  arcell(500, 500, 200, 100, 45, 135, 0);
  close();
  pts = drawn_points();
  const double rho = 1 / std::sqrt(0.5 / 40000 + 0.5 / 10000);
  EXPECT_TRUE(near(pts.front(), 500 + rho / std::sqrt(2), 500 - rho / std::sqrt(2), 1e-3));
  delglb();

  // Open while no pattern is active; closed and filled while one is.
  open();
  arcell(500, 500, 100, 100, 0, 90, 0);
  close();
  pts = drawn_points();
  EXPECT_TRUE(near(pts.back(), 500, 400));
  delglb();
  open();
  shdpat(16);
  arcell(500, 500, 100, 100, 0, 90, 0);
  close();
  std::vector<Seg> segs = segments();
  int hatch = 0;
  for (const Seg &s : segs)
    if (std::fabs(s.y1 - s.y2) < 1e-6 && s.y1 > 401 && s.y1 < 499) ++hatch;
  EXPECT_GT(hatch, 30);
  delglb();

  // Rotation below 0.001 degrees leaves the figure as it is.
  std::vector<std::pair<double, double>> reference;
  for (double theta : {0.0, 0.001, 30.0}) {
    open();
    arcell(500, 500, 200, 100, 0, 360, theta);
    close();
    pts = drawn_points();
    if (theta == 0.0) reference = pts;
    if (theta == 0.001) EXPECT_EQ(pts, reference);
    if (theta == 30.0) EXPECT_TRUE(near(pts.front(), 500 + 200 * std::cos(kPi / 6), 500 - 200 * std::sin(kPi / 6), 1e-3));
    delglb();
  }

  // No outline and no pattern: nothing.
  open();
  noarln();
  circle(500, 500, 100);
  pie(500, 500, 100, 0, 90);
  close();
  EXPECT_TRUE(segments().empty());
}

// Shield frames are drawn solid, and the dashed style is back afterwards,
// also when the frame was too small to draw.
TEST_F(FiguresTest, SolidFramesUnderDashedStyle) {
  open();
  dash();
  const int pattern_length = st->dash_pattern_length;
  ASSERT_GT(pattern_length, 1);
  st->frame_thickness = 1;
  shlcir(500, 500, 100);
  EXPECT_EQ(st->dash_pattern_length, pattern_length);
  shlcir(100, 100, 1);
  EXPECT_EQ(st->dash_pattern_length, pattern_length);
  close();
  std::vector<Seg> segs = segments();
  EXPECT_EQ(segs.size(), 62u);
  for (const Seg &s : segs) EXPECT_NEAR(s.length(), 2 * 100 * std::sin(2 * kPi / 62 / 2), 1e-3);
}

TEST_F(FiguresTest, RectanglesAndRoundedRectangles) {
  open();
  rectan(100, 100, 50, 20);
  close();
  auto pts = drawn_points();
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_TRUE(near(pts[0], 100, 100));
  EXPECT_TRUE(near(pts[1], 149, 100));
  EXPECT_TRUE(near(pts[2], 149, 119));
  EXPECT_TRUE(near(pts[3], 100, 119));
  const auto rect = pts;
  delglb();
  // iopt 0, and a rounding too small for four segments, are rectan.
  for (int iopt : {0, 1}) {
    open();
    rndrec(100, 100, 50, 20, iopt);
    close();
    EXPECT_EQ(drawn_points(), rect) << iopt;
    delglb();
  }
  // iopt 9 on 200 x 100: the short sides become half circles of radius 50.
  open();
  rndrec(100, 100, 200, 100, 9);
  close();
  pts = drawn_points();
  for (auto &p : pts) {
    if (p.first < 150)
      EXPECT_NEAR(std::hypot(p.first - 150, p.second - 149.5), 50, 0.6);
    else if (p.first > 249)
      EXPECT_NEAR(std::hypot(p.first - 249, p.second - 149.5), 50, 0.6);
  }
  delglb();
  // Under the bottom page origin rounded and plain rectangles cover one area.
  Box boxes[2];
  for (int iopt : {0, 3}) {
    open();
    pagorg("BOTT");
    rndrec(100, 700, 300, 200, iopt);
    close();
    boxes[iopt ? 1 : 0] = box_of(segments());
    delglb();
  }
  EXPECT_NEAR(boxes[0].y1, boxes[1].y1, 1e-3);
  EXPECT_NEAR(boxes[0].y2, boxes[1].y2, 1e-3);
  EXPECT_NEAR(boxes[0].x2, boxes[1].x2, 1e-3);
  open();
  std::string out = capture_stdout([] {
    rectan(1, 1, 0, 5);
    rndrec(1, 1, 0, 5, 10);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in rectan!\n"), std::string::npos) << out;
  EXPECT_NE(out.find("in rndrec!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("in rndrec!   ( 10)"), std::string::npos) << out;
  close();
}

TEST_F(FiguresTest, SectorsFilledAndChecked) {
  // A quarter disc and a quarter ring, filled in colour 3 with hatch lines
  // that stay inside them.
  for (int inner : {0, 50}) {
    open();
    sector(500, 500, inner, 100, 0, 90, 3);
    close();
    int lines = 0;
    for (const Seg &s : segments()) {
      EXPECT_EQ(s.colour, 3);
      for (double t : {0.0, 1.0}) {
        const double x = s.x1 + t * (s.x2 - s.x1), y = s.y1 + t * (s.y2 - s.y1);
        const double r = std::hypot(x - 500, y - 500);
        EXPECT_LE(r, 100.01);
        EXPECT_GE(r, inner - 0.5);
        EXPECT_GE(x, 499.99);
        EXPECT_LE(y, 500.01);
      }
      ++lines;
    }
    EXPECT_GT(lines, 40);
    delglb();
  }
  // 400 degrees: a full ring.
  open();
  sector(500, 500, 50, 100, 0, 400, 3);
  close();
  Box b = box_of(segments());
  EXPECT_NEAR(b.x1, 400, 0.5);
  EXPECT_NEAR(b.y2, 600, 0.5);
  delglb();
  open();
  std::string out = capture_stdout([] {
    sector(500, 500, 0, 100, 45, 45, 3);
    sector(500, 500, 100, 50, 0, 90, 3);
    sector(500, 500, -1, 0, 0, 90, 3);
  });
  EXPECT_NE(out.find("Warning 8: Start angle greater/equal end angle in sector!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 7: First radius greater than second radius"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 51: Non positive parameter in sector!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 1: Negative parameter in sector!   ( -1)"), std::string::npos) << out;
  close();
  EXPECT_TRUE(segments().empty());
}

// On PostScript one operand line for the prolog's "sec".
TEST_F(FiguresTest, PostScriptSectorOperator) {
  metafl("PSCL");
  setfil("sector.ps");
  page(2101, 2971);
  capture_stdout([] { kelini(); });
  st = current_global_state();
  ASSERT_EQ(st->page_height, 2970);
  setind(1, 1, 0, 0);
  const double s = st->plot_to_pixel_scale;
  std::fflush(st->plot_file);
  const long mark = output_mark(st);
  sector(100, 200, 10, 50, 0, 45, 1);
  capture_stdout([] { kelfin(); });
  const std::string text = text_since(read_file("sector.ps"), mark, true);
  char expected[128];
  std::snprintf(expected, sizeof expected, "%d %d %d %d 0.00 45.00 255 0 0 sec ", static_cast<int>(100 * s + 0.5),
                static_cast<int>(2770 * s + 0.5), static_cast<int>(10 * s + 0.5), static_cast<int>(50 * s + 0.5));
  EXPECT_NE(text.find(expected), std::string::npos) << text.substr(0, 200);
  std::string out;
  EXPECT_EQ(run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage sector.ps", &out), 0) << out;
}

// The figures where and as large as drawn, in PDF and in SVG rendered at
// 254 dpi.
TEST_F(FiguresTest, RenderedFiguresInPdfAndSvg) {
  for (const char *format : {"PDF", "SVG"}) {
    const std::string file = std::string("figures.") + (format[0] == 'P' ? "pdf" : "svg");
    open(format, 1001, file.c_str());
    circle(250, 250, 150);
    arcell(750, 250, 150, 150, 30, 120, 0);
    rndrec(100, 550, 400, 300, 6);  // corner radius 100
    Render r = close_and_render(this, st, file);
    ASSERT_TRUE(r.image.ok()) << format;
    const double k = r.px_per_unit;

    // Ink of a ring about (cx, cy) in plot units: the mean distance of its
    // pixels from the centre, in plot units, and the angles it covers.
    auto ring = [&](double cx, double cy, double R, double *mean, std::vector<int> *bins) {
      double sum = 0;
      int n = 0;
      bins->assign(72, 0);
      const double pcx = r.col(cx), pcy = r.row(cy);
      for (int py = static_cast<int>(pcy - 1.5 * R * k); py <= pcy + 1.5 * R * k; ++py)
        for (int px = static_cast<int>(pcx - 1.5 * R * k); px <= pcx + 1.5 * R * k; ++px) {
          if (!r.dark(px, py)) continue;
          const double dx = px + 0.5 - pcx, dy = py + 0.5 - pcy, d = std::hypot(dx, dy);
          if (d < 0.5 * R * k || d > 1.5 * R * k) continue;
          sum += d;
          ++n;
          double a = std::atan2(-dy, dx) * 180 / kPi;
          if (a < 0) a += 360;
          (*bins)[static_cast<int>(a / 5) % 72]++;
        }
      *mean = n ? sum / n / k : 0;
    };
    double mean;
    std::vector<int> bins;
    ring(250, 250, 150, &mean, &bins);
    EXPECT_NEAR(mean * k, 150 * k, 1.0) << format << ": circle ink radius";
    EXPECT_EQ(std::count(bins.begin(), bins.end(), 0), 0) << format;
    ring(750, 250, 150, &mean, &bins);
    EXPECT_NEAR(mean * k, 150 * k, 1.0) << format << ": arc ink radius";
    for (int b = 0; b < 72; ++b) {
      const double a = b * 5;
      if (a >= 30 && a + 5 <= 120) EXPECT_GT(bins[b], 0) << format << " arc at " << a;
      if (a + 5 <= 25 || a >= 125) EXPECT_EQ(bins[b], 0) << format << " arc at " << a;
    }
    // The rounded corners are quarter circles of radius 100 about the corner
    // centres; the sides between them are straight.
    const double left = 100, right = 499, top = 550, bottom = 849, R = 100;
    const double centres[4][2] = {{left + R, top + R}, {right - R, top + R}, {right - R, bottom - R}, {left + R, bottom - R}};
    for (int c = 0; c < 4; ++c) {
      const double sx = c == 0 || c == 3 ? -1 : 1, sy = c < 2 ? -1 : 1;
      double sum = 0, worst = 0;
      int n = 0;
      for (int py = static_cast<int>(r.row(top) - 5); py <= r.row(bottom) + 5; ++py)
        for (int px = static_cast<int>(r.col(left) - 5); px <= r.col(right) + 5; ++px) {
          if (!r.dark(px, py)) continue;
          const double dx = (px + 0.5) / k - centres[c][0], dy = (py + 0.5 - r.row0) / k - centres[c][1];
          if (dx * sx < 5 || dy * sy < 5) continue;  // outside the corner's quadrant
          const double d = std::hypot(dx, dy);
          sum += d;
          worst = std::max(worst, std::fabs(d - R) * k);
          ++n;
        }
      ASSERT_GT(n, 50) << format << " corner " << c;
      EXPECT_NEAR(sum / n * k, R * k, 1.0) << format << " corner " << c;
      EXPECT_LT(worst, 2.5) << format << " corner " << c;
    }
    std::remove(file.c_str());
    delglb();
  }
}

// Mended: angles far outside a turn are brought into it at once (the
// stepping of the angle helper would take for ever), and angles or speeds
// that are not numbers warn instead of stepping without end.
TEST_F(FiguresTest, HugeAndMissingAngles) {
  open();
  arcell(500, 500, 100, 100, 1e30, 1e30 + 1e20, 0);
  std::string out = capture_stdout([] {
    arcell(500, 500, 100, 100, std::nan(""), 90, 0);
    windbr(std::nan(""), 500, 500, 200, 0);
    shlpie(500, 500, 100, 1e300, 10);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in arcell!\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in windbr!\n"), std::string::npos) << out;
  EXPECT_EQ(st->shield_region_count, 1);
  EXPECT_GE(st->shield_words[5], 0);
  EXPECT_LE(st->shield_words[5], 6284);
  close();
  EXPECT_FALSE(segments().empty());
}
