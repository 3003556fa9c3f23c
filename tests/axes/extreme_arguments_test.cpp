// Plot settings at the ends of the int range: axis lengths, the grace
// margin, label and name distances, title lines, inverse transforms, frames
// around pies, image boxes and TIFF origins.  A routine that checks its
// arguments refuses what it cannot use with warning 2; elsewhere the sums
// are held within the int range, so that the plot is drawn and its file
// read (the sanitizers of the CI build find any overflow on the way).
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "support/test_support.h"

namespace {

struct Case {
  const char *name;
  std::function<void()> set_up;  // before graf
  std::function<void()> draw;    // inside the axis system
  const char *warning;           // what the calls must print, or nullptr
};

// A PDF page with a small axis system, a curve, names and a title.
std::string plot_pdf(const Case &c) {
  return capture_stdout([&] {
    metafl("PDF");
    setfil("extreme.pdf");
    filmod("DELE");
    page(2001, 2001);
    kelini();
    name("x axis", "X");
    name("y axis", "Y");
    titlin("title", 1);
    c.set_up();
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    const double x[3] = {1, 5, 9}, y[3] = {2, 8, 4};
    curve(x, y, 3);
    title();
    c.draw();
    endgrf();
    kelfin();
  });
}

}  // namespace

TEST_F(KelvorTest, PlotSettingsAtTheEndsOfTheIntRange) {
  const Case cases[] = {
      {"axslen", [] { axslen(INT_MAX, INT_MAX); }, [] {}, "Warning 2:"},
      {"axslen 2^30", [] { axslen(1 << 30, 1 << 30); }, [] {}, nullptr},
      {"grace max", [] { grace(INT_MAX); }, [] {}, nullptr},
      {"grace min", [] { grace(INT_MIN); }, [] {}, nullptr},
      {"labdis max", [] { labdis(INT_MAX, "XY"); }, [] {}, nullptr},
      {"labdis min", [] { labdis(INT_MIN, "XY"); }, [] {}, nullptr},
      {"namdis min", [] { namdis(INT_MIN, "XY"); }, [] {}, nullptr},
      {"namdis max", [] { namdis(INT_MAX, "XY"); }, [] {}, nullptr},
      {"titlin", [] { titlin("title", INT_MIN); }, [] {}, "Warning 2:"},
      {"xinvrs yinvrs", [] {},
       [] {
         EXPECT_TRUE(std::isfinite(xinvrs(INT_MIN)));
         EXPECT_TRUE(std::isfinite(yinvrs(INT_MIN)));
         EXPECT_TRUE(std::isfinite(xinvrs(INT_MAX)));
         EXPECT_TRUE(std::isfinite(yinvrs(INT_MAX)));
       },
       nullptr},
      {"imgbox", [] { imgbox(INT_MAX, INT_MAX, INT_MAX, INT_MAX); },
       [] {
         imgini();
         imgfin();
       },
       "Warning 2:"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = plot_pdf(c);
    if (c.warning) EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    std::string check;
    EXPECT_EQ(run_command("qpdf --check extreme.pdf", &check), 0) << check;
  }
}

// A frame of the int range around the labels of a pie chart.
TEST_F(KelvorTest, PieFramesOfTheIntRange) {
  for (int f : {INT_MIN, INT_MAX}) {
    SCOPED_TRACE(f);
    capture_stdout([f] {
      metafl("PDF");
      setfil("pie.pdf");
      filmod("DELE");
      page(2001, 2001);
      kelini();
      frame(f);
      const double values[3] = {1, 2, 3};
      labels("data", "pie");
      piegrf(" ", 0, values, 3);
      endgrf();
      kelfin();
    });
    std::string check;
    EXPECT_EQ(run_command("qpdf --check pie.pdf", &check), 0) << check;
  }
}

// A TIFF drawn with its origin at the end of the int range lies off the
// page and is not drawn.
TEST_F(KelvorTest, TiffOriginAtTheEndOfTheIntRange) {
  capture_stdout([] {
    metafl("TIFF");
    setfil("picture.tif");
    filmod("DELE");
    page(200, 200);
    kelini();
    rectan(10, 10, 100, 100);
    kelfin();
    metafl("PDF");
    setfil("tiff.pdf");
    filmod("DELE");
    page(2001, 2001);
    kelini();
    tiforg(INT_MAX, INT_MAX);
    wtiff("picture.tif");
    kelfin();
  });
  std::string check;
  EXPECT_EQ(run_command("qpdf --check tiff.pdf", &check), 0) << check;
}
