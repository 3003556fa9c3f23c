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

// A PNG map without axes, gridmp(n, n) over it.
void grid_png(const char *file, const GridMap &m, int n) {
  capture_stdout([&] {
    metafl("PNG");
    setfil(file);
    filmod("DELE");
    page(2001, 2001);
    kelini();
    axspos(250, 1750);
    axslen(1500, 1500);
    projct(m.projection);
    frame(0);
    setgrf("NONE", "NONE", "NONE", "NONE");
    grafmp(m.xa, m.xe, m.xa, m.xstep, m.ya, m.ye, m.ya, m.ystep);
    gridmp(n, n);
    endgrf();
    kelfin();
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

// A label step of 1e-9 degrees (10^11 labels on an axis of 1500 plot units)
// is refused with warning 2 by grafmp, xaxmap and yaxmap within the time
// limit; one label per plot unit is still drawn.
TEST_F(KelvorTest, MapLabelStepsFinerThanAPlotUnitAreRefused) {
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
