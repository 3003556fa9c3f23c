// The vector logo: placement in a corner or at a stored position, colours,
// the quarter turn, the fill switch and the settings' checks, read back from
// the own metafile.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw/figures_fixture.h"
#include "draw/logo.h"

namespace {

class LogoTest : public FigureTest {
 protected:
  struct Extent {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300, sx = 0, sy = 0;
    int n = 0;
    void add(double x, double y) {
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      sx += x, sy += y, ++n;
    }
  };
  Extent extent(int colour = -1) {
    Extent e;
    for (const Seg &s : segments()) {
      if (colour >= 0 && s.colour != colour) continue;
      e.add(s.x1, s.y1);
      e.add(s.x2, s.y2);
    }
    return e;
  }
};

}  // namespace

TEST_F(LogoTest, TheEmblemHasItsStructure) {
  const LogoPoint frame[4] = {{0, 0}, {52, 0}, {52, 52}, {0, 52}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(kLogoPoints[i].x, frame[i].x);
    EXPECT_EQ(kLogoPoints[i].y, frame[i].y);
  }
  int covered = 0;
  for (const LogoStroke &s : kLogoStrokes) {
    EXPECT_GE(s.first, 8);
    EXPECT_LE(s.first + s.count - 1, kLogoPointCount);
    covered += s.count;
  }
  EXPECT_EQ(covered, 68);  // every point of the shape but its closing one
  for (const LogoPoint &p : kLogoPoints) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 52);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 52);
  }
}

TEST_F(LogoTest, CornersAndStoredPosition) {
  // Corner 4 is the page's upper left corner whatever the origin shift; the
  // background square spans the size.
  open();
  origin(100, 50);
  qxlsiz(260);
  qxvopl(4);
  close();
  Extent e = extent();
  EXPECT_NEAR(e.x1, 0, 1e-3);
  EXPECT_NEAR(e.y1, 0, 1e-3);
  EXPECT_NEAR(e.x2, 260, 1e-3);
  EXPECT_NEAR(e.y2, 260, 1e-3);
  delglb();
  // Corner 3 is the upper right corner; after qxlpos the corner argument is
  // not used and the origin shift is added.
  open();
  qxlsiz(260);
  qxvopl(3);
  close();
  e = extent();
  EXPECT_NEAR(e.x1, 1000 - 260 + 1, 1e-3);
  EXPECT_NEAR(e.y1, 0, 1e-3);
  delglb();
  for (int corner : {1, 3}) {
    open();
    origin(10, 20);
    qxlsiz(260);
    qxlpos(300, 200);
    qxvopl(corner);
    close();
    e = extent();
    EXPECT_NEAR(e.x1, 310, 1e-3) << corner;
    EXPECT_NEAR(e.y1, 220, 1e-3) << corner;
    delglb();
  }
  open();
  std::string out = capture_stdout([] {
    qxvopl(7);
    qxlsiz(0);
    qxlclr(256, 1);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in qxvopl!   ( 7)"), std::string::npos) << out;
  EXPECT_NE(out.find("in qxlsiz!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("in qxlclr!   ( 256)"), std::string::npos) << out;
  EXPECT_EQ(st->logo_colour_set, 0);
  close();
  EXPECT_TRUE(segments().empty());
}

TEST_F(LogoTest, ColoursTurnAndFill) {
  // The small colour table: no background, the emblem in colour 1, inside
  // the frame square.
  open();
  setvlt("SMAL");
  qxlsiz(520);
  qxlpos(200, 200);
  qxvopl(1);
  close();
  Extent e = extent();
  EXPECT_EQ(extent(1).n, e.n);
  EXPECT_GT(e.x1, 200 + 1);
  EXPECT_LT(e.x2, 720 - 1);
  delglb();

  // A quarter turn counter-clockwise about the square's centre (460, 460):
  // the strokes' mean point (x, y) goes to (460 + (y - 460), 460 - (x - 460)).
  Extent turned[2];
  for (int a = 0; a < 2; ++a) {
    open();
    setvlt("SMAL");
    nofill();
    qxlsiz(520);
    qxlpos(200, 200);
    qxlang(a * 90.0);
    qxvopl(1);
    close();
    turned[a] = extent();
    delglb();
  }
  const double x0 = turned[0].sx / turned[0].n - 460, y0 = turned[0].sy / turned[0].n - 460;
  EXPECT_NEAR(turned[1].sx / turned[1].n - 460, y0, 0.05);
  EXPECT_NEAR(turned[1].sy / turned[1].n - 460, -x0, 0.05);
  EXPECT_GT(std::hypot(x0, y0), 1);

  // With a background colour set, nofill keeps the frame and the strokes.
  for (int filled = 0; filled <= 1; ++filled) {
    open();
    qxlclr(3, 5);
    if (!filled) nofill();
    qxlsiz(520);
    qxlpos(200, 200);
    qxvopl(1);
    close();
    int level_lines = 0;
    for (const Seg &s : segments()) {
      if (s.colour == 5 && std::fabs(s.y1 - s.y2) < 1e-9) ++level_lines;
      EXPECT_TRUE(s.colour == 3 || s.colour == 5);
    }
    e = extent(3);
    EXPECT_NEAR(e.x1, 200, 1e-3);
    EXPECT_NEAR(e.x2, 720, 1e-3);
    EXPECT_GT(extent(5).n, 60);
    if (filled)
      EXPECT_GT(level_lines, 100);
    else
      EXPECT_LT(level_lines, 10);
    delglb();
  }
}
