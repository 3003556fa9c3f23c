// Complete plot files of the first formats: the own metafile GKSKEL, HPGL and
// Java applet text, read back or opened by their real consumers.
#include <cstdio>
#include <regex>

#include "draw/backends/gkskel_hpgl_java.h"
#include "draw/colour.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

// Writes small plots between kelini and kelfin and checks the finished files as exact text, as
// parsed pen and colour operations, or by running hp2xx and javac on them. kelini opens the file
// and raises the level from 0 to 1, and kelfin finishes the file and returns to level 0, so
// drawing calls belong between the two. Tests that need more than the file reach into the shared
// GlobalState to feed polylines, set attributes or compare counters. Without a metafl call the
// output is the metafile kelvor.met. The later tests cover refused calls, failed writes, handing
// the file to a print driver and pixel queries.
class PlotFileTest : public KelvorTest {
 protected:
  // A square page of 1000 x 1000 plot units.
  void square_page() { page(1001, 1001); }
};

// Coordinates are written as fractions of the page with y turned upwards, so plot point (0, 1000)
// becomes 0 0 and (1000, 0) becomes 1 1. The pen code follows its point: 3 moves, 2 draws, and 9
// ends the file. A line holds eight fields, which is why the last 2 and the 9 wrap.
TEST_F(PlotFileTest, GkskelRecordsOfADiagonal) {
  square_page();
  capture_stdout([] {
    kelini();
    line(0, 1000, 1000, 0);
    kelfin();
  });
  // The colour table loaded at kelini makes its foreground (index 255 of the
  // rainbow table) the current colour, whose record comes first.
  EXPECT_EQ(read_file("kelvor.met"),
            "      10.0      10.0\n"
            "99.000000099.000000086.0000000 0.0000000 0.0000000 3.0000000 1.0000000 1.0000000\n"
            " 2.0000000 9.0000000\n");
}

TEST_F(PlotFileTest, GkskelPenCodesOnlyOnChangeAndColourRecords) {
  square_page();
  capture_stdout([] {
    kelini();
    GlobalState *st = current_global_state();
    strtpt(0, 0);
    for (int i = 1; i <= 5; ++i) connpt(100 * i, 0);
    strtpt(0, 500);
    connpt(250, 500);
    set_colour(st, 200);
    set_colour(st, 0);
    set_colour(st, 89);
    set_colour(st, 90);
    kelfin();
  });
  std::string text = read_file("kelvor.met");
  Metafile m = read_gkskel(text, 1000, 1000);
  ASSERT_TRUE(m.well_formed);
  ASSERT_TRUE(m.ended);
  // One polyline of a move and five draws: codes 3 and 2 once each, then the
  // second polyline starts with its move code again.
  auto count = [&](const std::string &field) {
    // Counting text is reliable here because coordinates stay between 0 and 1 and can never look
    // like a pen code. The leading blank in the search keeps a field such as 32.0000000 from
    // matching.
    int n = 0;
    for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(" 3.0000000"), 2);
  EXPECT_EQ(count(" 2.0000000"), 2);
  // Leave out the colour records to look at the pen moves and draws.
  std::vector<MetafileOp> pens;
  // Colour records may stand between pen operations and would shift the fixed indices used below.
  // Without them the order is M D D D D D M D, so index 5 is the fifth draw, at x = 500.
  for (const MetafileOp &op : m.ops)
    if (op.kind != 'C') pens.push_back(op);
  m.ops.swap(pens);
  ASSERT_GE(m.ops.size(), 8u);
  EXPECT_EQ(m.ops[0].kind, 'M');
  EXPECT_EQ(m.ops[5].kind, 'D');
  EXPECT_DOUBLE_EQ(m.ops[5].x, 500);
  EXPECT_EQ(m.ops[6].kind, 'M');
  EXPECT_DOUBLE_EQ(m.ops[6].y, 500);
  EXPECT_EQ(m.ops[7].kind, 'D');
  std::vector<int> colours;
  for (const MetafileOp &op : read_gkskel(read_file("kelvor.met"), 1000, 1000).ops)
    if (op.kind == 'C') colours.push_back(op.colour);
  EXPECT_EQ(colours, (std::vector<int>{255, 200, 0, 89, 90}));
  // Index 200: two continuation fields and 31; index 0 is written as 256.
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  // Each 99 stands for 89 and the closing field holds the rest plus 9: 200 = 89 + 89 + 22 gives 99
  // 99 31, and 256 gives 99 99 87. Index 89 still fits in one field as 98, while 90 needs 99 10.
  // The newlines had to go first, since a line break can fall inside such a group.
  EXPECT_NE(text.find("99.000000099.000000031.0000000"), std::string::npos);
  EXPECT_NE(text.find("99.000000099.000000087.0000000"), std::string::npos);
  EXPECT_NE(text.find("98.0000000"), std::string::npos);
  EXPECT_NE(text.find("99.000000010.0000000"), std::string::npos);
}

TEST_F(PlotFileTest, GkskelHeaderInCentimetres) {
  capture_stdout([] {
    kelini();
    kelfin();
  });
  // The page size is given in plot units divided by 100, so 2970 x 2100 reads 29.7 and 21.0. With
  // nothing drawn, the end code follows the colour record directly.
  EXPECT_EQ(read_file("kelvor.met"), "      29.7      21.0\n99.000000099.000000086.0000000 9.0000000\n");
  setpag("da4p");
  capture_stdout([] {
    kelini();
    kelfin();
  });
  // The first plot still exists, so the second one gets a counted name instead of overwriting it.
  // The 21 characters are two fields of ten and the newline.
  EXPECT_EQ(read_file("kelvor_1.met").substr(0, 21), "      21.0      29.7\n");
}

// Every new piece has to start again at the last point of the piece before. The 251 points then
// give 3 moves and still 250 draws; pieces that shared no point would lose two segments and give
// 248.
TEST_F(PlotFileTest, LongPolylineIsDrawnInPieces) {
  square_page();
  capture_stdout([] {
    kelini();
    GlobalState *st = current_global_state();
    move_to(st, 0, 0);
    for (int i = 1; i <= 250; ++i) polyline_append(st, i, (i % 2) * 10.0);
    flush_polyline(st);
    EXPECT_EQ(st->vector_count, 250);
    kelfin();
  });
  Metafile m = read_gkskel(read_file("kelvor.met"), 1000, 1000);
  int moves = 0, draws = 0;
  // The conditional picks which counter to change, and the comparison adds 1 for a pen operation
  // or 0 for a colour record.
  for (const MetafileOp &op : m.ops) (op.kind == 'M' ? moves : draws) += op.kind != 'C';
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(draws, 250);
}

TEST_F(PlotFileTest, RepeatedPointsAndMoves) {
  square_page();
  capture_stdout([] { kelini(); });
  GlobalState *st = current_global_state();
  move_to(st, 10, 10);
  polyline_append(st, 10, 10);
  polyline_append(st, 20, 20);
  EXPECT_EQ(st->polyline_count, 2);  // the zero-length first segment is dropped
  move_to(st, 0, 0);
  polyline_append(st, 5, 5);
  polyline_append(st, 6, 6);
  polyline_append(st, 6, 6);
  EXPECT_EQ(st->polyline_count, 3);
  xdraw(7, 7);
  xdraw(7, 7);
  EXPECT_EQ(st->polyline_count, 5);  // xdraw makes no repeat test
  // The count is taken while the five points are still buffered. The next move_to flushes them as
  // four segments, which is the whole difference expected below.
  int before = st->vector_count;
  move_to(st, 1, 1);
  move_to(st, 2, 2);
  flush_polyline(st);
  EXPECT_EQ(st->vector_count, before + 4);  // the two single-point moves draw nothing
  capture_stdout([] { kelfin(); });
}

TEST_F(PlotFileTest, ThickLineOutlinePasses) {
  square_page();
  capture_stdout([] { kelini(); });
  GlobalState *st = current_global_state();
  st->line_width = 10;
  st->line_cap = 0;
  move_to(st, 100, 500);
  polyline_append(st, 900, 500);
  // polyline_append only buffers the segment; the passes are drawn and counted in flush_polyline,
  // so the counter is read just before it.
  int before = st->vector_count;
  flush_polyline(st);
  // The centre line and three closed outlines at 1.5, 3.0 and 5.0 units.
  EXPECT_EQ(st->vector_count - before, 1 + 3 * 4);
  capture_stdout([] { kelfin(); });
  Metafile m = read_gkskel(read_file("kelvor.met"), 1000, 1000);
  // Each pass starts at the left end of the line, so its first move shows how far it lies from the
  // centre line. The outermost offset of 5 is half the line width of 10, and x stays at 100
  // because this cap adds no length.
  std::vector<double> offsets;
  for (const MetafileOp &op : m.ops)
    if (op.kind == 'M' && op.x == 100) offsets.push_back(op.y - 500);
  EXPECT_EQ(offsets.size(), 4u);
  EXPECT_NEAR(offsets[1], -1.5, 1e-6);
  EXPECT_NEAR(offsets[2], -3.0, 1e-6);
  EXPECT_NEAR(offsets[3], -5.0, 1e-6);
}

TEST_F(PlotFileTest, HpglKeywordsAreReadByHp2xx) {
  for (const char *kw : {"HPGL", "HPA4", "HPA3", "HPA2", "HPA1"}) {
    metafl(kw);
    setfil("plot.hpg");
    // All five formats write the same file name, so the earlier file must be replaced; a counted
    // name would leave the checks reading the first plot again.
    filmod("DELE");
    capture_stdout([] {
      kelini();
      line(0, 0, 2969, 2099);
      line(100, 1000, 2800, 1000);
      kelfin();
    });
    std::string text = read_file("plot.hpg");
    EXPECT_EQ(text.substr(0, 6), " SP1;\n") << kw;
    EXPECT_NE(text.find("PU0,0;"), std::string::npos) << kw;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start, 80u);
    std::string out;
    ASSERT_EQ(run_command("hp2xx -q -m pbm -f plot.pbm plot.hpg", &out), 0) << kw << out;
    // The check below skips the two header lines of the bitmap and accepts any non-zero byte after
    // them. The search string needs its explicit length of 1, because a plain "\0" literal would
    // make an empty string.
    std::string pbm = read_file("plot.pbm");
    // The rendered image is not blank.
    EXPECT_NE(pbm.find_first_not_of(std::string("\0", 1), pbm.find('\n', pbm.find('\n') + 1) + 1), std::string::npos);
  }
  // Device units: 4 plotter units per plot unit for HPGL, y upwards.
  std::string hpgl = read_file("plot.hpg");
  // The loop ended with HPA1, so the format is set again. On the 2970 x 2100 page, x = 100 becomes
  // 400 and y = 1000 becomes (2099 - 1000) * 4 = 4396.
  metafl("HPGL");
  setfil("one.hpg");
  capture_stdout([] {
    kelini();
    line(100, 1000, 2800, 1000);
    kelfin();
  });
  EXPECT_NE(read_file("one.hpg").find("PU400,4396;PD11200,4396;"), std::string::npos);
}

TEST_F(PlotFileTest, HpglArisHeaderAndPortraitAxes) {
  metafl("HPGL");
  hpgmod("ARIS", "PLOTTER");
  capture_stdout([] {
    kelini();
    kelfin();
  });
  EXPECT_EQ(read_file("kelvor.hpg"), "IN;SP1;LT;PU;\n SP1;\nSP255;PU0,0;\n");
  EXPECT_NE(capture_stdout([] { hpgmod("STAN", "PLAT"); }).find("(PLAT)"), std::string::npos);
  // HPA4 with a portrait page exchanges the axes.
  metafl("HPA4");
  setpag("DA4P");
  capture_stdout([] {
    kelini();
    line(0, 0, 100, 0);
    kelfin();
  });
  std::string text = read_file("kelvor_1.hpg");
  GlobalState *st = current_global_state();
  // Device x is taken from 2969 - y and device y from 2099 - x, both times the scale. A line along
  // the plot's x axis therefore keeps device x and runs down in device y, from 2099 to 1999.
  double s = st->plot_to_pixel_scale;
  char expected[64];
  std::snprintf(expected, sizeof expected, "PU%d,%d;PD%d,%d;", int(s * 2969 + 0.5), int(s * 2099 + 0.5),
                int(s * 2969 + 0.5), int(s * 1999 + 0.5));
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST_F(PlotFileTest, JavaAppletCompiles) {
  metafl("JAVA");
  capture_stdout([] {
    kelini();
    GlobalState *st = current_global_state();
    // The entry is replaced before it is selected. Its bytes FF, 80 and 00 are red, green and
    // blue, which gives the 255,128,0 expected in the applet.
    st->colour_table[3] = 0x00FF8000;
    set_colour(st, 3);
    line(0, 0, 2969, 2099);
    erase();
    kelfin();
  });
  std::string text = read_file("kelvor.java");
  EXPECT_NE(text.find("public class kelvor extends Applet {\n"), std::string::npos);
  EXPECT_NE(text.find("  g.setColor (new Color (255,128,0));\n"), std::string::npos);
  // erase clears the full 853 x 603 pixels, while the page's far corner is drawn at the last
  // pixel, 852,602.
  EXPECT_NE(text.find("  g.clearRect (0,0,853,603);\n"), std::string::npos);
  EXPECT_NE(text.find("  g.drawLine (0,0,852,602);\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), "  }\n}\n");
  std::string out;
  EXPECT_EQ(run_command("javac -nowarn -Xlint:-removal -d classes kelvor.java", &out), 0) << out;

  char cls[64];
  // The name must be a valid Java identifier: both kinds of path separator are cut off, the text
  // ends at the first dot rather than the last, a hyphen becomes an underscore, and a leading
  // digit gets an underscore in front.
  java_class_name("c:\\plots\\curve.java", cls, 62);
  EXPECT_STREQ(cls, "curve");
  java_class_name("out/my-plot.v2.java", cls, 62);
  EXPECT_STREQ(cls, "my_plot");
  java_class_name("2d.java", cls, 62);
  EXPECT_STREQ(cls, "_2d");
}

TEST_F(PlotFileTest, KeliniFailuresLeaveLevelZero) {
  // The existing file gives BREA something to refuse, and its unchanged content shows that kelini
  // did not truncate it.
  write_file("kelvor.met", "old");
  filmod("BREA");
  std::string out = capture_stdout([] { kelini(); });
  EXPECT_EQ(out, " <<<< Warning 169: Plotfile does exist in kelini!\n");
  EXPECT_EQ(getlev(), 0);
  EXPECT_EQ(read_file("kelvor.met"), "old");
  EXPECT_NE(capture_stdout([] { line(0, 0, 1, 1); }).find("Incorrect level in line"), std::string::npos);

  filmod("COUN");
  setfil("no/such/dir/plot.met");
  EXPECT_EQ(capture_stdout([] { kelini(); }), " <<<< Warning 36: File error in kelini!\n");
  EXPECT_EQ(getlev(), 0);

  EXPECT_NE(capture_stdout([] { kelini(); kelini(); }), "");
}

TEST_F(PlotFileTest, SecondKeliniIsRefused) {
  capture_stdout([] { kelini(); });
  // The number in parentheses is the level at the time of the call: 1 while a plot is open, 0
  // after kelfin.
  EXPECT_EQ(capture_stdout([] { kelini(); }), " <<<< Warning 3: Incorrect level in kelini!   ( 1)\n");
  capture_stdout([] { kelfin(); });
  EXPECT_EQ(capture_stdout([] { kelfin(); }), " <<<< Warning 3: Incorrect level in kelfin!   ( 0)\n");
}

TEST_F(PlotFileTest, WriteErrorIsReportedAtKelfin) {
  capture_stdout([] { kelini(); });
  GlobalState *st = current_global_state();
  // Writes to /dev/full fail for lack of space although opening it succeeds. Many writes are
  // attempted, yet the summary must count a single warning, and kelfin must still close the stream
  // and clear the pointer.
  std::fclose(st->plot_file);
  st->plot_file = std::fopen("/dev/full", "w");
  ASSERT_NE(st->plot_file, nullptr);
  for (int i = 0; i < 2000; ++i) line(0, 0, i, 1000);
  std::string out = capture_stdout([] { kelfin(); });
  EXPECT_NE(out.find(" <<<< Warning 36: File error in kelfin!   (kelvor.met)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Warnings: 1 "), std::string::npos);
  EXPECT_EQ(st->plot_file, nullptr);
}

// The steps build on each other: no file yet, a finished file that survives a failed driver start
// and an unknown keyword, then its deletion, a second deletion, and a call while a plot is open.
TEST_F(PlotFileTest, SymfilDeletesOrStartsADriver) {
  EXPECT_EQ(capture_stdout([] { symfil("NONE", "DELE"); }),
            " <<<< Warning 20: No metafile in symfil!\n");
  capture_stdout([] {
    kelini();
    kelfin();
  });
  ASSERT_TRUE(file_exists("kelvor.met"));
  // A driver that does not exist: warned, the file stays and is still offered.
  std::string out = capture_stdout([] { symfil("LASER", "DELE"); });
  EXPECT_EQ(out, " <<<< Warning 211: Print driver cannot be started in symfil!   (keldrv)\n");
  EXPECT_TRUE(file_exists("kelvor.met"));
  EXPECT_NE(capture_stdout([] { symfil("NONE", "XXXX"); }).find("(XXXX)"), std::string::npos);
  EXPECT_TRUE(file_exists("kelvor.met"));
  symfil("NONE", "DELE");
  EXPECT_FALSE(file_exists("kelvor.met"));
  EXPECT_EQ(capture_stdout([] { symfil("NONE", "DELE"); }),
            " <<<< Warning 22: The metafile is deleted before in symfil!\n");
  capture_stdout([] { kelini(); });
  EXPECT_EQ(capture_stdout([] { symfil("NONE", "DELE"); }), " <<<< Warning 3: Incorrect level in symfil!   ( 1)\n");
}

TEST_F(PlotFileTest, SymfilRunsTheDriverWithItsArguments) {
  // A fake driver on PATH records its arguments; the plot file name holds a
  // quote and a semicolon, which a shell would have interpreted.
  ASSERT_EQ(system("mkdir -p bin && printf '#!/bin/sh\\nfor a in \"$@\"; do echo \"[$a]\"; done > args.txt\\n' > bin/keldrv && chmod +x bin/keldrv"), 0);
  // The test's own bin directory comes first, so the fake keldrv is found before any installed
  // one.
  std::string path = dir_ + "/bin:" + getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  setfil("odd'name;x.met");
  capture_stdout([] {
    kelini();
    kelfin();
  });
  current_global_state()->colour_table_kind = 3;
  capture_stdout([] { symfil("laser", "KEEP"); });
  // The brackets show where each argument begins and ends. The device name arrives in capitals and
  // cut to four letters, and table kind 3 arrives as grey. The file is read at once, so symfil
  // must wait for the driver to finish.
  EXPECT_EQ(read_file("args.txt"), "[odd'name;x.met]\n[LASE]\n[KEEP]\n[grey]\n[-Q]\n[-BS]\n");
}

TEST_F(PlotFileTest, LargeJavaAppletStillCompiles) {
  // More statements than one Java method may hold: the body continues in
  // further methods and the class compiles.
  metafl("JAVA");
  capture_stdout([] {
    kelini();
    // The 2500 lines all differ and are enough to spill into two further methods. Each full method
    // must call the next one before it closes, or the rest of the plot would never be painted.
    for (int i = 0; i < 2500; ++i) line(i % 2900, 0, 2900 - i % 2900, 2000);
    kelfin();
  });
  std::string text = read_file("kelvor.java");
  EXPECT_NE(text.find("  paint1(g);\n  }\nprivate void paint1(Graphics g) {\n"), std::string::npos);
  EXPECT_NE(text.find("private void paint2(Graphics g) {\n"), std::string::npos);
  std::string out;
  EXPECT_EQ(run_command("javac -nowarn -Xlint:-removal -d classes kelvor.java", &out), 0) << out;
}

TEST_F(PlotFileTest, PixelQueries) {
  metafl("PDF");
  capture_stdout([] { kelini(); });
  EXPECT_EQ(capture_stdout([] { EXPECT_EQ(nxpixl(100, 200), 0); }),
            " <<<< Warning 161: Bad output device in nxpixl!\n");
  capture_stdout([] { kelfin(); });
  metafl("EMF");
  capture_stdout([] { kelini(); });
  double s = current_global_state()->plot_to_pixel_scale;
  // Pixels are scaled and rounded to the nearest integer; nxpixl uses only x and nypixl only y.
  EXPECT_EQ(nxpixl(1000, 500), int(s * 1000 + 0.5));
  EXPECT_EQ(nypixl(1000, 500), int(s * 500 + 0.5));
  capture_stdout([] { kelfin(); });
}

TEST(ColourTableNames, ShortNamesForTheDrivers) {
  // Four letters and the terminating zero are the longest name.
  char name[5];
  const char *expected[9] = {"smal", "rain", "sp" "ec", "grey", "rrai", "rspe", "rgre", "vga", "temp"};
  for (int kind = 0; kind < 9; ++kind) {
    colour_table_short_name(kind, name);
    EXPECT_STREQ(name, expected[kind]) << kind;
  }
  // An unknown kind falls back to the name of kind 1.
  colour_table_short_name(42, name);
  EXPECT_STREQ(name, "rain");
}
