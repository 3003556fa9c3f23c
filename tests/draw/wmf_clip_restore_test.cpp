// WMF and EMF plots across clipping windows, polygons too large for a WMF
// record, and the placeable header's temporary file: through the public
// interface, the files opened by wmf2svg and by a replay of their records.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/metafile_check.h"
#include "support/test_support.h"

namespace {

// The pen a player uses for each EMF line: the records replayed with the
// saved states of SaveDC and RestoreDC.
struct EmfPen {
  uint32_t colour = 0;
  int32_t width = 0;
  bool operator==(const EmfPen &o) const { return colour == o.colour && width == o.width; }
};

std::vector<EmfPen> emf_line_pens(const EmfCheck &e) {
  std::map<uint32_t, EmfPen> pens;
  EmfPen current;  // the stock black pen
  std::vector<EmfPen> saved, lines;
  for (const EmfRecordView &r : e.records) {
    switch (r.type) {
      case 38:  // CREATEPEN
        pens[r.u(8)] = EmfPen{r.u(24), r.s(16)};
        break;
      case 95:  // EXTCREATEPEN
        pens[r.u(8)] = EmfPen{r.u(40), r.s(32)};
        break;
      case 37: {  // SELECTOBJECT
        uint32_t ih = r.u(8);
        if (ih & 0x80000000u) {
          if ((ih & 0xFFu) == 7) current = EmfPen{};  // BLACK_PEN
        } else if (pens.count(ih)) {
          current = pens[ih];
        }
        break;
      }
      case 40:  // DELETEOBJECT
        pens.erase(r.u(8));
        break;
      case 33:  // SAVEDC
        saved.push_back(current);
        break;
      case 34:  // RESTOREDC, relative to the latest state
        for (int32_t n = r.s(8); n < 0 && !saved.empty(); ++n) {
          current = saved.back();
          saved.pop_back();
        }
        break;
      case 54:  // LINETO
        lines.push_back(current);
        break;
      default:
        break;
    }
  }
  return lines;
}

// A red line 4 mm wide drawn after a second clipping window, then rounds
// of windows, colours and short lines.
void clipped_plot(const char *format, int rounds) {
  metafl(format);
  setfil(std::string("clip.").append(format[0] == 'W' ? "wmf" : "emf").c_str());
  capture_stdout([rounds] {
    kelini();
    hwmode("ON", "LINE");
    clpwin(100, 100, 2000, 1500);
    color("RED");
    linwid(40);
    clpwin(50, 50, 2500, 1800);
    line(200, 500, 2200, 500);
    if (rounds == 0) {
      // Text in a Windows font, set up inside one window, written in the next.
      height(60);
      winfnt("Liberation Serif");
      clpwin(60, 60, 2500, 1800);
      messag("Text", 300, 800);
    }
    for (int i = 0; i < rounds; ++i) {
      clpwin(10 + i % 50, 10, 2000, 1500);
      setclr(i % 250);
      line(100, 100 + i % 1000, 300, 100 + i % 1000);
    }
    kelfin();
  });
}

}  // namespace

class WmfClipTest : public KelvorTest {};

TEST_F(WmfClipTest, PenSurvivesTheNextClippingWindow) {
  clipped_plot("WMF", 0);
  ASSERT_TRUE(check_wmf(read_file("clip.wmf")).ok);
  std::string log;
  ASSERT_EQ(run_command("wmf2svg -o clip.svg clip.wmf", &log), 0) << log;
  std::smatch m;
  const std::string svg = read_file("clip.svg");
  ASSERT_TRUE(std::regex_search(svg, m,
                                std::regex("<line x1=\"([-0-9.]+)\" y1=\"[-0-9.]+\" x2=\"([-0-9.]+)\"[^>]*"
                                           "stroke-width:([0-9.]+);[^>]*stroke:([a-z]+)")))
      << svg;
  EXPECT_EQ(m[4].str(), "red");
  // 4 mm wide on a line of 200 mm (a 1-pixel pen would give 0.002).
  const double ratio = std::stod(m[3].str()) / (std::stod(m[2].str()) - std::stod(m[1].str()));
  EXPECT_GT(ratio, 0.015);
  EXPECT_LT(ratio, 0.03);
  // The text keeps its colour and font.
  std::smatch t;
  ASSERT_TRUE(std::regex_search(svg, t, std::regex("<text [^>]*font-family:([A-Za-z ]+);[^>]*fill:([a-z]+)"))) << svg;
  EXPECT_EQ(t[2].str(), "red");
  EXPECT_EQ(t[1].str(), "Times");  // libwmf's name for a serif face

  clipped_plot("EMF", 0);
  EmfCheck e = check_emf(read_file("clip.emf"));
  ASSERT_TRUE(e.ok) << e.error;
  std::vector<EmfPen> pens = emf_line_pens(e);
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens[0].colour, 0x0000FFu);  // red as COLORREF
  EXPECT_GT(pens[0].width, 10);
}

TEST_F(WmfClipTest, ObjectTablesStaySmallOverManyWindows) {
  clipped_plot("WMF", 70000);
  WmfCheck w = check_wmf(read_file("clip.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_LE(w.objects, 8);
  std::string log;
  EXPECT_EQ(run_command("wmf2svg -o clip.svg clip.wmf", &log), 0) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;

  clipped_plot("EMF", 60000);
  EmfCheck e = check_emf(read_file("clip.emf"));
  ASSERT_TRUE(e.ok) << e.error;
  EXPECT_LE(e.handles, 8u);
  // Every line after a window is drawn with the colour chosen for it.
  std::vector<EmfPen> pens = emf_line_pens(e);
  ASSERT_EQ(pens.size(), 60001u);
  EXPECT_EQ(pens[0].colour, 0x0000FFu);
  EXPECT_EQ(pens[1].colour, pens[251].colour);  // setclr(0) both times
  EXPECT_NE(pens[1].colour, pens[101].colour);  // setclr(100)
  EXPECT_EQ(pens[60000].colour, pens[60000 - 250].colour);
}

TEST_F(WmfClipTest, PolygonBeyondTheWmfCountIsHatched) {
  // A solid circle of 40 000 vertices: more than a WMF polygon record counts.
  for (int n : {30000, 40000}) {
    std::vector<int> x(n), y(n);
    for (int i = 0; i < n; ++i) {
      x[i] = static_cast<int>(1000 + 500 * std::cos(2 * M_PI * i / n));
      y[i] = static_cast<int>(1000 + 500 * std::sin(2 * M_PI * i / n));
    }
    metafl("WMF");
    setfil("polygon.wmf");
    filmod("DELE");
    capture_stdout([&] {
      kelini();
      shdpat(16);
      noarln();
      areaf(x.data(), y.data(), n);
      kelfin();
    });
    WmfCheck w = check_wmf(read_file("polygon.wmf"));
    ASSERT_TRUE(w.ok) << w.error;
    if (n <= 32767) {
      EXPECT_EQ(w.with(0x0324).size(), 1u) << n;  // one POLYGON record
    } else {
      EXPECT_EQ(w.with(0x0324).size(), 0u);
      // Hatch lines over the whole circle, about one per plot unit.
      EXPECT_GT(w.with(0x0213).size(), 900u);
      std::string log;
      EXPECT_EQ(run_command("wmf2svg -o polygon.svg polygon.wmf", &log), 0) << log;
      const std::string svg = read_file("polygon.svg");
      EXPECT_GT(std::count(svg.begin(), svg.end(), '\n'), 900);
    }
  }
}

TEST_F(WmfClipTest, PlaceableHeaderLeavesOtherFilesAlone) {
  write_file("results.tmp", "the user's own data\n");
  ASSERT_EQ(symlink("target.wmf", "link.wmf"), 0);
  for (const char *name : {"results.wmf", "link.wmf"}) {
    metafl("WMF");
    wmfmod("PLAC", "FORM");
    setfil(name);
    capture_stdout([] {
      kelini();
      line(100, 100, 2000, 1500);
      kelfin();
    });
  }
  EXPECT_EQ(read_file("results.tmp"), "the user's own data\n");
  WmfCheck w = check_wmf(read_file("results.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_TRUE(w.placeable);
  // Through the link the file it names gets the header; the link stays.
  struct stat sb;
  ASSERT_EQ(lstat("link.wmf", &sb), 0);
  EXPECT_TRUE(S_ISLNK(sb.st_mode));
  EXPECT_TRUE(check_wmf(read_file("target.wmf")).placeable);
  // The plot keeps the permissions a new file gets; no temporary file is left.
  ASSERT_EQ(stat("results.wmf", &sb), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(sb.st_mode & 0777, 0666 & ~mask);
  std::string listing;
  run_command("ls", &listing);
  EXPECT_EQ(listing, "link.wmf\nresults.tmp\nresults.wmf\ntarget.wmf\n");
}

TEST_F(WmfClipTest, SpecialFilesAreNeverReplacedOrRemoved) {
  // A character device of our own (the null device's numbers), so that no
  // system file is at stake.
  if (mknod("device", S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no right to make a device node";
  metafl("WMF");
  wmfmod("PLAC", "FORM");
  setfil("device");
  std::string out = capture_stdout([] {
    kelini();
    line(100, 100, 2000, 1500);
    kelfin();
  });
  struct stat sb;
  ASSERT_EQ(stat("device", &sb), 0);
  EXPECT_TRUE(S_ISCHR(sb.st_mode));
  EXPECT_NE(out.find("Warning 36: File error in kelfin!   (device)"), std::string::npos) << out;
  symfil("NONE", "DELE");
  ASSERT_EQ(stat("device", &sb), 0);
  EXPECT_TRUE(S_ISCHR(sb.st_mode));
}
