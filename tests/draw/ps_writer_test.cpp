// PostScript and EPS output: header, prolog, polyline writer and trailer,
// interpreted and rendered by Ghostscript.
#include <algorithm>
#include <cstdio>
#include <regex>

#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// Drives the plot calls to produce PostScript files and checks each result as text, through
// Ghostscript, or both. A test usually calls open_square, which picks the format, starts the plot
// and leaves the library's state in st, then draws, and ends with finish, which closes the plot
// and returns the file's text. Plot calls run inside capture_stdout, and the checks mostly follow
// once the file is complete. The fixture's helpers then interpret the file, measure its bounding
// box or map plot coordinates to pixels. Loops that make several plots call delglb after each, so
// that the next one starts from a fresh state.
class PsTest : public KelvorTest {
 protected:
  // A square page of 1000 x 1000 plot units: two device units of 0.05 mm
  // per plot unit, so that 254 dpi renders one pixel per plot unit.
  void open_square(const char *format) {
    // The format and the page size are set before kelini starts the plot, and st is read only
    // after it. The size 1001 gives coordinates 0 to 1000.
    metafl(format);
    page(1001, 1001);
    kelini();
    st = current_global_state();
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(st->level, 1);
  }
  std::string finish(const char *file = "kelvor.ps") {
    // kelfin has to come first, because the trailer is written at the end of the plot. Formats
    // other than PS need their own file name passed in.
    kelfin();
    return read_file(file);
  }
  bool gs_ok(const std::string &file) {
    std::string out;
    // The nullpage device interprets the whole job without producing an image. With -q a good job
    // prints nothing, so any output counts as a failure even if the exit code is 0.
    int rc = run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + file + "'", &out);
    if (rc != 0 || !out.empty()) ADD_FAILURE() << out;
    return rc == 0 && out.empty();
  }
  // The drawing's bounding box as Ghostscript measures it.
  bool gs_bbox(const std::string &file, int box[4]) {
    std::string out;
    if (run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + file + "'", &out) != 0) return false;
    // The bbox device prints its result on stderr, so run_command has to return that too. sscanf
    // matches from the first character, which means that a message ahead of the box makes this
    // return false. Each %%%% stands for two percent signs.
    return std::sscanf(out.c_str(), "%%%%BoundingBox: %d %d %d %d", &box[0], &box[1], &box[2], &box[3]) == 4;
  }
  // The text must hold a %%BoundingBox comment. The blank in the format accepts several spaces,
  // such as the two written after the colon.
  static bool declared_bbox(const std::string &text, int box[4]) {
    return std::sscanf(text.c_str() + text.find("%%BoundingBox:"), "%%%%BoundingBox: %d %d %d %d", &box[0], &box[1],
                       &box[2], &box[3]) == 4;
  }
  // Row and column of a plot point on the A4 sheet rendered at 254 dpi: the
  // origin is translated by 150 x 200 units of 0.05 mm (75 x 100 pixels).
  static double row_of(const GreyImage &image, double y) { return image.height - (100 + (1000 - y)); }
  // 150 units of 0.05 mm are 7.5 mm, or 75 pixels at 10 pixels per mm, so plot x 250 falls on
  // column 325.
  static double col_of(double x) { return 75 + x; }
  GlobalState *st = nullptr;
};

// The date differs from run to run. A date line in another layout is left as it is and makes the
// header comparison fail.
std::string mask_date(const std::string &s) {
  return std::regex_replace(s, std::regex("%%CreationDate: [0-9.]+ , [0-9:]+\n"), "%%CreationDate: DATE\n");
}

}  // namespace

TEST_F(PsTest, HeaderOfAPortraitPage) {
  std::string text;
  capture_stdout([&] {
    open_square("PS");
    text = finish();
  });
  ASSERT_TRUE(gs_ok("kelvor.ps"));
  std::string masked = mask_date(text);
  // The box follows from the origin and the page of 2000 device units: 150 x 0.14173 = 21.26 and
  // 200 x 0.14173 = 28.35, plus 283.46 for the page, give 304.72 and 311.81, written as 21 28 305
  // 312.
  EXPECT_EQ(masked.substr(0, masked.find("/cm ")),
            "%!PS-Adobe-2.0\n%%BoundingBox:  21 28 305 312\n%%Creator: KELVOR  11.5 P\n%%CreationDate: DATE\n"
            "%%Pages: (atend)\n%%EndComments\n%%BeginProlog\n");
  // The factor turns 0.05 mm into points: 0.05 / 25.4 x 72 = 0.1417322835. The procedure u takes y
  // first because it is on top of the stack.
  EXPECT_NE(text.find("/cm {0.1417322835 mul} def /rgb {255 div} def /lc 1 string def\n"
                      "/u  { /y exch cm def /x exch cm def newpath  x y moveto } def\n"),
            std::string::npos);
  const std::string last_prolog_line = " 8#271 /exclamdown 8#272 /questiondown ] def\n";
  size_t prolog_end = text.find(last_prolog_line);
  ASSERT_NE(prolog_end, std::string::npos);
  const std::string setup =
      "%%EndProlog\n%%Page: 1 1\ninitgraphics\n  150 cm   200 cm translate   1.000000  1.000000 scale\n"
      "erasepage\n2 setlinecap 2 setlinejoin\n";
  // The setup has to follow the last prolog line directly, with nothing in between.
  EXPECT_EQ(text.substr(prolog_end + last_prolog_line.size(), setup.size()), setup);
  // The defaults of kelini follow (among them the width), then the trailer.
  EXPECT_NE(text.find("5.00 cm setlinewidth ", prolog_end), std::string::npos);
  const std::string trailer = "gsave showpage grestore \n%%Trailer\n%%Pages: 1\n%%EOF\n";
  EXPECT_EQ(text.substr(text.size() - trailer.size()), trailer);
  // The procedure set has 83 lines, the last one found above.
  size_t begin = text.find("%%BeginProlog\n") + 14;
  // Counting stops where the last line begins, so 82 line ends stand for 83 lines.
  EXPECT_EQ(std::count(text.begin() + static_cast<long>(begin), text.begin() + static_cast<long>(prolog_end), '\n'), 82);
}

// The structuring comments of the trailer stand on lines of their own.
TEST_F(PsTest, TrailerCommentsOnTheirOwnLines) {
  std::string text;
  capture_stdout([&] {
    open_square("PS");
    for (int i = 0; i < 30; ++i) line(100 + i, 100, 900, 900 - i);
    // The trailer takes its page count from the state, so setting the counter is enough to get 3
    // there without writing three pages.
    st->page_number = 3;
    text = finish();
  });
  ASSERT_TRUE(gs_ok("kelvor.ps"));
  size_t t = text.find("%%Trailer");
  ASSERT_NE(t, std::string::npos);
  EXPECT_EQ(text[t - 1], '\n');
  EXPECT_EQ(text.substr(t), "%%Trailer\n%%Pages: 3\n%%EOF\n");
  // The first %%EOF is also the last six characters, line end included, so it occurs once and
  // nothing follows it.
  EXPECT_EQ(text.find("%%EOF"), text.size() - 6);
}

// Pen code 3 moves, 2 draws and 9 flushes the pending points. In the expected text u starts a
// path, d adds a point and p ends the stroke.
TEST_F(PsTest, PolylineWriter) {
  struct Case {
    const char *name;
    void (*draw)(GlobalState *);
    const char *expected;
  };
  const Case cases[] = {
      {"dot",
       [](GlobalState *s) {
         // A draw back to the point of the move would have no length, so it is written as a stroke
         // of 4 units centred on the point: x 98 to 102.
         ps_polyline(s, 100, 100, 3);
         ps_polyline(s, 100, 100, 2);
         ps_polyline(s, 0, 0, 3);
       },
       // The last move is written as a lone point at the end.
       "98 100 u 102 100 d p 0 0 u p "},
      {"repeated point dropped, rounding",
       [](GlobalState *s) {
         ps_polyline(s, 0, 0, 3);
         // 10.4 and 9.6 both round to 10, and 0.3 rounds to 0, so the second draw repeats the
         // first and is dropped.
         ps_polyline(s, 10.4, 0, 2);
         ps_polyline(s, 9.6, 0.3, 2);
         ps_polyline(s, 20, 0, 2);
         ps_polyline(s, 0, 0, 3);
       },
       "0 0 u 10 0 d 20 0 d p 0 0 u p "},
      {"move after move",
       [](GlobalState *s) {
         // The first move has no draw after it and is written as a lone point before the second
         // move opens a new path.
         ps_polyline(s, 5, 6, 3);
         ps_polyline(s, 7, 8, 3);
         ps_polyline(s, 9, 9, 2);
       },
       "5 6 u p 7 8 u 9 9 d p "},
      {"a draw after a flush continues from the last point",
       [](GlobalState *s) {
         ps_polyline(s, 1, 2, 3);
         ps_polyline(s, 3, 4, 2);
         // The flush ends the stroke but keeps 3 4 as the current point. Its own coordinates do
         // not appear in the output.
         ps_polyline(s, 0, 0, 9);
         ps_polyline(s, 5, 6, 2);
       },
       "1 2 u 3 4 d p 3 4 u 5 6 d p "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    long mark = 0;
    capture_stdout([&] {
      open_square("PS");
      // The mark is taken after kelini, which keeps the header and the default settings out of the
      // comparison.
      mark = output_mark(st);
      c.draw(st);
      text = finish();
    });
    EXPECT_EQ(text_since(text, mark, true), std::string(c.expected) + "gsave showpage grestore %%Trailer%%Pages: 1%%EOF");
    ASSERT_TRUE(gs_ok("kelvor.ps"));
    // Without the removal and the reset, the next case could meet this one's file or state.
    std::remove("kelvor.ps");
    delglb();
  }
}

// A move and 150 draws: a stroke of 100 points and one of 52 that starts at
// the last point of the first.
TEST_F(PsTest, LongPolylineIsWrittenInRunsOfHundredPoints) {
  std::string text;
  long mark = 0;
  capture_stdout([&] {
    open_square("PS");
    mark = output_mark(st);
    ps_polyline(st, 0, 0, 3);
    for (int i = 1; i <= 150; ++i) ps_polyline(st, 10 * i, 0, 2);
    text = finish();
  });
  std::string b = text_since(text, mark, true);
  size_t second = b.find("p ");
  ASSERT_NE(second, std::string::npos);
  std::string first_run = b.substr(0, second), second_run = b.substr(second + 2, b.find("p ", second + 2) - second - 2);
  EXPECT_EQ(count_occurrences(first_run, " u "), 1);
  // The move to 0 and the draws to 10 through 990 make 100 points. The second run repeats 990 as
  // its move and adds the draws to 1000 through 1500, which are 51.
  EXPECT_EQ(count_occurrences(first_run, " d "), 99);
  EXPECT_EQ(second_run.substr(0, 9), "990 0 u 1");
  EXPECT_EQ(count_occurrences(second_run, " d "), 51);
  // No line of the file is longer than 80 characters.
  size_t start = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos; start = nl + 1, nl = text.find('\n', start))
    EXPECT_LE(nl - start, 80u);
}

TEST_F(PsTest, LinesRenderWhereTheyWereDrawn) {
  for (const char *format : {"PS", "EPS"}) {
    SCOPED_TRACE(format);
    std::string file = std::string("kelvor.") + (format[0] == 'E' ? "eps" : "ps");
    capture_stdout([&] {
      open_square(format);
      line(100, 300, 900, 300);
      line(700, 100, 700, 900);
      finish(file.c_str());
    });
    ASSERT_TRUE(gs_ok(file));
    GreyImage image = render_ps(file, 254);
    ASSERT_TRUE(image.ok());
    // Each line is probed away from the crossing at (700, 300): the horizontal one at x 250, the
    // vertical one at y 500.
    auto run = dark_run_in_column(image, static_cast<int>(col_of(250)), static_cast<int>(row_of(image, 300)));
    ASSERT_GE(run.first, 0);
    // Pixel n covers n to n + 1, hence the added 1: a run from 799 to 800 has its centre at 800.
    EXPECT_NEAR((run.first + run.second + 1) / 2.0, row_of(image, 300), 1.0);
    EXPECT_LE(run.second - run.first + 1, 4);  // 5 units of 0.05 mm = 2.5 pixels
    run = dark_run_in_row(image, static_cast<int>(row_of(image, 500)), static_cast<int>(col_of(700)));
    EXPECT_NEAR((run.first + run.second + 1) / 2.0, col_of(700), 1.0);
    delglb();
  }
}

TEST_F(PsTest, ThickLineWithRoundCapsAndJoins) {
  capture_stdout([&] {
    open_square("PS");
    linwid(40);
    lncap("ROUN");
    lnjoin("ROUN");
    strtpt(200, 400);
    connpt(800, 400);
    connpt(800, 900);
    finish();
  });
  ASSERT_TRUE(gs_ok("kelvor.ps"));
  GreyImage image = render_ps("kelvor.ps", 254);
  ASSERT_TRUE(image.ok());
  auto run = dark_run_in_column(image, static_cast<int>(col_of(500)), static_cast<int>(row_of(image, 400)));
  EXPECT_NEAR(run.second - run.first + 1, 40, 2);
  auto across = dark_run_in_row(image, static_cast<int>(row_of(image, 700)), static_cast<int>(col_of(800)));
  EXPECT_NEAR(across.second - across.first + 1, 40, 2);
  // The cap has a radius of 20 units, so a point 15 units before the start is inked, which a butt
  // cap would leave white.
  EXPECT_LT(image.at(static_cast<int>(col_of(185)), static_cast<int>(row_of(image, 400))), 128);
  // This point is 16 units from the line's start in both directions, or 22.6 in all, beyond the
  // radius of 20. A square cap would cover it.
  EXPECT_GT(image.at(static_cast<int>(col_of(184)), static_cast<int>(row_of(image, 384))), 128);
  // The same distance at the outer side of the corner (800, 400) tells a round join from a mitered
  // one.
  EXPECT_GT(image.at(static_cast<int>(col_of(816)), static_cast<int>(row_of(image, 384))), 128);
}

TEST_F(PsTest, EpsHasNoPagesCommentsAndDrawsInsideItsBox) {
  std::string text;
  capture_stdout([&] {
    open_square("EPS");
    line(10, 10, 990, 10);
    line(990, 10, 990, 990);
    line(10, 990, 990, 10);
    text = finish("kelvor.eps");
  });
  ASSERT_TRUE(gs_ok("kelvor.eps"));
  EXPECT_EQ(text.substr(0, 24), "%!PS-Adobe-3.0 EPSF-3.0\n");
  EXPECT_EQ(text.find("%%Pages"), std::string::npos);
  // An EPS file is placed inside another page, where initgraphics and erasepage would disturb what
  // surrounds it.
  EXPECT_EQ(text.find("initgraphics"), std::string::npos);
  EXPECT_EQ(text.find("%%Trailer"), std::string::npos);
  EXPECT_EQ(text.find("erasepage"), std::string::npos);
  EXPECT_NE(text.find("  150 cm   200 cm translate   1.000000  1.000000 scale\n%%EndProlog\n%%Page: 1 1\n"
                      "2 setlinecap 2 setlinejoin\n"),
            std::string::npos);
  int declared[4], drawn[4];
  ASSERT_TRUE(declared_bbox(text, declared));
  ASSERT_TRUE(gs_bbox("kelvor.eps", drawn));
  EXPECT_GE(drawn[0], declared[0]);
  EXPECT_GE(drawn[1], declared[1]);
  EXPECT_LE(drawn[2], declared[2]);
  EXPECT_LE(drawn[3], declared[3]);
  // The drawing spans nearly the whole box.
  EXPECT_LE(drawn[0] - declared[0], 2);
  // Plot x 990 lies at 21.26 + 1980 x 0.1417 = 301.9 points, about 281 from the left edge of a box
  // 284 wide.
  EXPECT_GE(drawn[2] - declared[0], (declared[2] - declared[0]) - 4);
}

// hworig values are plot units, used alike in the bounding box and the
// translation, so the drawing stays inside the declared box.
TEST_F(PsTest, HardwareOriginAndScaleKeepTheBox) {
  std::string text;
  capture_stdout([&] {
    // Origin and scale are set before open_square starts the plot. The 300 plot units become 600
    // device units in the translation.
    hworig(300, 100);
    hwscal(0.5);
    open_square("EPS");
    line(10, 10, 990, 10);
    line(990, 10, 990, 990);
    line(10, 990, 10, 10);
    text = finish("kelvor.eps");
  });
  EXPECT_NE(text.find("  600 cm   200 cm translate   0.500000  0.500000 scale\n"), std::string::npos) << text;
  int declared[4], drawn[4];
  ASSERT_TRUE(declared_bbox(text, declared));
  EXPECT_EQ(declared[0], 85);  // 600 x 0.1417
  EXPECT_EQ(declared[1], 28);
  ASSERT_TRUE(gs_bbox("kelvor.eps", drawn));
  EXPECT_GE(drawn[0], declared[0]);
  EXPECT_GE(drawn[1], declared[1]);
  EXPECT_LE(drawn[2], declared[2]);
  EXPECT_LE(drawn[3], declared[3]);
  EXPECT_LE(drawn[0] - declared[0], 2);
  // Plot y runs downwards, so the line at y 10 is the one close to the top of the box.
  EXPECT_LE(declared[3] - drawn[3], 2);
}

TEST_F(PsTest, LandscapePageTurnedOntoThePortraitSheet) {
  std::string text;
  capture_stdout([&] {
    // Without a page call the default landscape page applies.
    metafl("EPS");
    kelini();
    line(100, 100, 2869, 100);
    text = finish("kelvor.eps");
  });
  ASSERT_TRUE(gs_ok("kelvor.eps"));
  EXPECT_NE(text.find("%%Creator: KELVOR  11.5 L\n"), std::string::npos);
  int declared[4], drawn[4];
  ASSERT_TRUE(declared_bbox(text, declared));
  // The box's width comes from the page height.
  EXPECT_NEAR(static_cast<double>(declared[2] - declared[0]) / (declared[3] - declared[1]), 2099.0 / 2969.0, 0.01);
  // The line is 2769 plot units or 5538 device units long, which makes 784.9 points. Across the
  // sheet only its thickness remains.
  ASSERT_TRUE(gs_bbox("kelvor.eps", drawn));
  // The line along the page's x runs up the sheet.
  EXPECT_GT(drawn[3] - drawn[1], 700);
  EXPECT_LT(drawn[2] - drawn[0], 5);
}

TEST_F(PsTest, BackgroundOfPsclAndPs) {
  std::string text;
  capture_stdout([&] {
    open_square("PSCL");
    text = finish("kelvor.psc");
  });
  // The full-page fill comes before any drawing. No line is drawn here, so the dark centre checked
  // below comes from the fill.
  EXPECT_NE(text.find("scale\n0 2000 2000 0 0 0 0 e \n2 setlinecap"), std::string::npos);
  ASSERT_TRUE(gs_ok("kelvor.psc"));
  GreyImage image = render_ps("kelvor.psc", 254);
  ASSERT_TRUE(image.ok());
  EXPECT_LT(image.at(static_cast<int>(col_of(500)), static_cast<int>(row_of(image, 500))), 64);
}

TEST_F(PsTest, PsmetaLineForTheNextPlotOnly) {
  std::string first, second, out;
  out = capture_stdout([&] {
    psmeta("%%Title: test", "INFO");
    psmeta("%%Title: ignored", "TITL");
    open_square("PS");
    first = finish();
    // The second plot uses the same name, so the first file must be gone before it is read back.
    std::remove("kelvor.ps");
    kelini();
    second = finish();
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in psmeta!   (TITL)"), std::string::npos) << out;
  EXPECT_NE(mask_date(first).find("%%CreationDate: DATE\n%%Title: test\n%%Pages: (atend)\n"), std::string::npos);
  EXPECT_EQ(second.find("%%Title"), std::string::npos);
  EXPECT_TRUE(gs_ok("kelvor.ps"));
}

// The miter limit is a ratio of at least 1: lnmlt(1.0) at width 1 must not
// stop the job with a rangecheck.
TEST_F(PsTest, MiterLimitIsARatio) {
  std::string text;
  long mark = 0;
  capture_stdout([&] {
    open_square("PS");
    mark = output_mark(st);
    lnjoin("SHAR");
    lnmlt(1.0);
    strtpt(100, 100);
    connpt(500, 200);
    connpt(100, 300);
    text = finish();
  });
  // PostScript raises a rangecheck for a miter limit below 1, which makes 1.000 the lowest value
  // that passes. The 0 before setlinejoin selects mitered corners.
  EXPECT_NE(text_since(text, mark, true).find("0 setlinejoin 2.000 setmiterlimit 1.000 setmiterlimit "), std::string::npos) << text;
  EXPECT_TRUE(gs_ok("kelvor.ps"));
}

TEST_F(PsTest, FailedWriteIsReported) {
  std::string out = capture_stdout([&] {
    open_square("PS");
    // The open stream is closed before it is replaced by a device on which writes fail for lack of
    // space.
    std::fclose(st->plot_file);
    st->plot_file = std::fopen("/dev/full", "w");
    ASSERT_NE(st->plot_file, nullptr);
    for (int i = 0; i < 500; ++i) line(100, 100 + i, 900, 100 + i);
    // Buffered output may fail only when it is flushed, so the report is expected from kelfin. It
    // names the plot file, not the device put in its place.
    kelfin();
  });
  EXPECT_NE(out.find("Warning 36: File error in kelfin!   (kelvor.ps)"), std::string::npos) << out;
}
