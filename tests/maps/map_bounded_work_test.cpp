// Map grids and map axes with arguments that ask for millions of lines or
// labels: gridmp thins lines that meet on the page and finishes in a moment
// with the picture of a dense grid, a label step finer than one label per
// plot unit is refused with warning 2.
#include <functional>
#include <string>

#include "raster/image_check.h"
#include "support/test_support.h"

namespace {

constexpr double kLimit = 5.0;  // seconds, with room for the sanitizers

struct GridMap {
  const char *projection;
  double xa, xe, xstep, ya, ye, ystep;
};

// A square PNG page with an axis rectangle of 700 x 700 plot units, on
// which draw() opens and fills a map system.
void map_png(const char *file, const std::function<void()> &draw) {
  capture_stdout([&] {
    metafl("PNG");
    setfil(file);
    filmod("DELE");
    page(2001, 2001);
    kelini();
    axspos(250, 1000);
    axslen(700, 700);
    draw();
    if (getlev() >= 2) endgrf();
    kelfin();
  });
}

// A map without axes, gridmp(n, n) over it.
void grid_png(const char *file, const GridMap &m, int n) {
  map_png(file, [&] {
    projct(m.projection);
    frame(0);
    setgrf("NONE", "NONE", "NONE", "NONE");
    grafmp(m.xa, m.xe, m.xa, m.xstep, m.ya, m.ye, m.ya, m.ystep);
    gridmp(n, n);
  });
}

}  // namespace

// gridmp(10^7, 10^7) draws, within the time limit, what gridmp(600, 600)
// draws: lines so close that they cover the map, parallels and meridians
// alike, on a rectangular, a pseudo-cylindrical, a conic and an azimuthal
// map.
TEST_F(KelvorTest, MapGridsOfMillionsOfLines) {
  const GridMap maps[] = {
      {"MERC", -180, 180, 60, -80, 80, 20},
      {"AITO", -180, 180, 60, -90, 90, 30},
      {"CONF", -20, 100, 20, 20, 70, 10},
      {"STER", -180, 180, 60, -90, 90, 30},
  };
  for (const GridMap &m : maps) {
    SCOPED_TRACE(m.projection);
    const double t = seconds([&] { grid_png("huge.png", m, 10000000); });
    EXPECT_LT(t, kLimit);
    grid_png("dense.png", m, 600);
    const DecodedImage a = pil_decode("huge.png"), b = pil_decode("dense.png");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(stray_pixels(a, b), 0);
    EXPECT_EQ(stray_pixels(b, a), 0);
  }
}

// A label step of 1e-9 degrees (10^11 labels) is refused with warning 2 by
// grafmp, xaxmap and yaxmap within the time limit.
TEST_F(KelvorTest, MapLabelStepsFinerThanThePageAreRefused) {
  for (const char *projection : {"MERC", "AITO", "CONF"}) {
    SCOPED_TRACE(projection);
    std::string out;
    const double t = seconds([&] {
      out = capture_stdout([&] {
        metafl("PDF");
        setfil("labels.pdf");
        filmod("DELE");
        page(2001, 2001);
        kelini();
        axspos(250, 1750);
        axslen(1500, 1500);
        projct(projection);
        maplab("BOTH", "LATI");
        grafmp(-20, 100, -20, 20, 20, 70, 20, 1e-9);
        EXPECT_EQ(getlev(), 1);
        grafmp(-20, 100, -20, 1e-9, 20, 70, 20, 10);
        EXPECT_EQ(getlev(), 1);
        grafmp(-20, 100, -20, 20, 20, 70, 20, 10);
        EXPECT_EQ(getlev(), 2);
        xaxmap(-20, 100, -20, 1e-9, "", 0, 1750);
        yaxmap(20, 70, 20, 1e-9, "", 0, 250);
        endgrf();
        kelfin();
      });
    });
    EXPECT_LT(t, kLimit);
    size_t warnings = 0;
    for (size_t at = out.find("Warning 2:"); at != std::string::npos; at = out.find("Warning 2:", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 4u) << out;
  }
}

// A thousand ticks per label on a conic map (10^6 ticks on each axis, each
// found by a walk along its meridian) draw in time the same as twenty per
// label, which already meet on every plot unit.
TEST_F(KelvorTest, MapTicksThatMeetOnOnePlotUnitAreDrawnOnce) {
  auto axes_png = [](const char *file, int ticks_per_label, double step) {
    map_png(file, [&] {
      projct("CONF");
      labels("NONE", "XY");
      ticks(ticks_per_label, "XY");
      grafmp(-20, 100, -20, step, 20, 70, 20, step);
    });
  };
  const double t = seconds([&] { axes_png("huge.png", 1000, 0.1); });
  EXPECT_LT(t, kLimit);
  axes_png("moderate.png", 20, 0.1);
  const DecodedImage a = pil_decode("huge.png"), b = pil_decode("moderate.png");
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(stray_pixels(a, b), 0);
  EXPECT_EQ(stray_pixels(b, a), 0);
}
