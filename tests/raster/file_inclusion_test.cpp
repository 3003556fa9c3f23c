// File kinds, the inclusion options and incfil with the own metafile and
// binary CGM: each replay is drawn into a GKSKEL plot of a square page and
// read back, so every stroke's place can be checked in plot units.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "raster/file_inclusion.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"
#include "support/byte_strings.h"

namespace {

// A metafile of the library's layout: the header and fields of ten
// characters, eight to a line.
std::string metafile(double w_cm, double h_cm, const std::vector<double> &fields, const char *line_end = "\n") {
  char text[64];
  std::snprintf(text, sizeof text, "%10.1f%10.1f", w_cm, h_cm);
  std::string s = std::string(text) + line_end;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::snprintf(text, sizeof text, "%10.7f", fields[i]);
    s += text;
    if (i % 8 == 7 || i + 1 == fields.size()) s += line_end;
  }
  return s;
}

// CGM element header, short or long form.
std::string cgm_head(int cls, int id, int length) { return be16((cls << 12) | (id << 5) | length); }
std::string cgm_element(int cls, int id, const std::string &params) {
  std::string e = params.size() < 31 ? cgm_head(cls, id, int(params.size()))
                                     : cgm_head(cls, id, 31) + be16(int(params.size()));
  e += params;
  if (params.size() % 2) e.push_back('\0');
  return e;
}
std::string cgm_points(std::initializer_list<int> coordinates) {
  std::string s;
  for (int c : coordinates) s += be16(c & 0xffff);
  return s;
}
const std::string kBeginMetafile = cgm_element(0, 1, bytes({4}) + "test");
const std::string kEndMetafile = cgm_element(0, 2, "");

}  // namespace

class FileInclusionTest : public KelvorTest {
 protected:
  void TearDown() override {
    if (getlev() != 0) capture_stdout([] { kelfin(); });
    KelvorTest::TearDown();
  }
  // A GKSKEL plot of a square page of 1000 x 1000 plot units, without
  // frames round included files unless asked for.
  void open_gkskel(const char *name = "replay.met", int frame_thickness = 0) {
    metafl("GKSK");
    setfil(name);
    filmod("DELE");
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    frame(frame_thickness);
  }
  // Closes the plot and reads its strokes back; without the colour record of
  // the plot's own start unless keep_start.
  std::vector<MetafileOp> close_and_read(const char *name = "replay.met", bool keep_start = false) {
    capture_stdout([] { kelfin(); });
    Metafile m = read_gkskel(read_file(name), 1000, 1000);
    EXPECT_TRUE(m.ended);
    std::vector<MetafileOp> ops = m.ops;
    if (!keep_start && !ops.empty() && ops[0].kind == 'C') ops.erase(ops.begin());
    return ops;
  }
};

TEST_F(FileInclusionTest, KindsAndSizesFromTheFirstBytes) {
  const std::string tiff_ifd = le16(3) + le16(256) + le16(3) + le32(1) + le16(3) + le16(0) +
                               le16(257) + le16(4) + le32(1) + le32(4) + le16(277) + le16(3) + le32(1) +
                               le16(1) + le16(0);
  const std::string tiff5_ifd = le16(5) + le16(256) + le16(3) + le32(1) + le32(8) + le16(257) + le16(3) + le32(1) +
                                le32(6) + le16(259) + le16(3) + le32(1) + le32(1) + le16(262) + le16(3) + le32(1) +
                                le32(1) + le16(277) + le16(3) + le32(1) + le32(5);
  std::string bitmap = "!Bitmap KELVOR VIRT   640   480";
  bitmap.resize(80, ' ');
  struct Case {
    const char *name;
    std::string content;
    int filtyp, filsiz, w, h;
  } cases[] = {
      {"empty", "", 0, 0, 0, 0},
      {"one byte", "x", 6, 0, 0, 0},
      {"a word", "hello\n", 6, 0, 0, 0},
      {"cgm", kBeginMetafile + kEndMetafile, 7, 0, 0, 0},
      {"bmp top-down", "BM" + le32(70) + le32(0) + le32(54) + le32(40) + le32(5) + le32(uint32_t(-3)), 1, 1, 5, -3},
      {"gif", "GIF89a" + le16(320) + le16(200) + bytes({0, 0, 0}), 2, 2, 320, 200},
      {"wmf", bytes({1, 0, 9, 0, 0, 3, 0, 0}), 8, 0, 0, 0},
      {"hpgl", " SP1;\nPU0,0;\n", 9, 0, 0, 0},
      {"postscript", "%!PS-Adobe-3.0\n", 10, 0, 0, 0},
      {"png", bytes({137, 'P', 'N', 'G', 13, 10, 26, 10}) + be32(13) + "IHDR" + be32(7) + be32(9), 4, 4, 7, 9},
      {"tiff little-endian", "II" + le16(42) + le32(8) + tiff_ifd, 3, 3, 3, 4},
      {"tiff big-endian", "MM" + be16(42) + be32(8) + be16(1) + be16(256) + be16(4) + be32(1) + be32(640), 3, 3,
       640, 0},
      {"tiff of five samples", "II" + le16(42) + le32(8) + tiff5_ifd, 3, 3, 8, 6},
      // The directory offset points past the file, or its entries are cut.
      {"tiff bad offset", "II" + le16(42) + le32(1000000) + tiff_ifd, 3, 3, 0, 0},
      {"tiff cut entries", "II" + le16(42) + le32(8) + le16(1000) + tiff_ifd.substr(2), 3, 3, 0, 0},
      {"bitmap", bitmap, 5, 5, 640, 480},
      {"pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", 11, 0, 0, 0},
      {"placeable wmf", bytes({0xD7, 0xCD, 0xC6, 0x9A}), 12, 0, 0, 0},
  };
  for (const Case &c : cases) {
    write_file("f.bin", c.content);
    int w = -7, h = -7;
    EXPECT_EQ(filtyp("f.bin"), c.filtyp) << c.name;
    EXPECT_EQ(filsiz("f.bin", &w, &h), c.filsiz) << c.name;
    EXPECT_EQ(w, c.filsiz > 0 ? c.w : 0) << c.name;
    EXPECT_EQ(h, c.filsiz > 0 ? c.h : 0) << c.name;
  }
  write_file("f.bin", "II" + le16(42) + le32(8) + tiff5_ifd);
  int w, h;
  EXPECT_EQ(detect_file_type(current_global_state(), "f.bin", &w, &h), kFileTiff5);
  int nw = 5, nh = 5;
  std::string out = capture_stdout([&] {
    EXPECT_EQ(filtyp("missing.bin"), -1);
    EXPECT_EQ(filsiz("missing.bin", &nw, &nh), -1);
  });
  EXPECT_EQ(nw, 0);
  EXPECT_EQ(nh, 0);
  EXPECT_EQ(out, " <<<< Warning 36: File error in filtyp!\n <<<< Warning 36: File error in filsiz!\n");
}

TEST_F(FileInclusionTest, OptionChecks) {
  metafl("GKSK");
  page(1001, 1001);
  capture_stdout([] { kelini(); });
  GlobalState *st = current_global_state();
  std::string out = capture_stdout([] {
    filbox(-5, 10, 100, 100);
    filbox(0, 0, 0, 50);
    filbox(900, 0, 200, 50);
    filwin(3, -1, 10, 10);
    filwin(0, 0, 10, 0);
    filclr("SOME");
  });
  EXPECT_EQ(out,
            " <<<< Warning 1: Negative parameter in filbox!   ( -5)\n"
            " <<<< Warning 2: Incorrect parameter in filbox!   ( 0)\n"
            " <<<< Warning 2: Incorrect parameter in filbox!\n"
            " <<<< Warning 1: Negative parameter in filwin!   ( -1)\n"
            " <<<< Warning 2: Incorrect parameter in filwin!   ( 0)\n"
            " <<<< Warning 2: Incorrect parameter in filclr!   (SOME)\n");
  EXPECT_EQ(st->file_box_set, 0);
  EXPECT_EQ(st->file_window_set, 0);
  // With the origin at the bottom filbox measures y upwards; filwin does not.
  pagorg("BOTT");
  filbox(10, 300, 100, 200);
  filwin(1, 2, 3, 4);
  filclr("NONE");
  EXPECT_EQ(st->file_box_set, 1);
  EXPECT_EQ(std::vector<int>(st->file_box, st->file_box + 4), (std::vector<int>{10, 700, 100, 200}));
  EXPECT_EQ(std::vector<int>(st->file_window, st->file_window + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(st->file_colour_mode, 1);
  reset("FILB");
  reset("FILC");
  EXPECT_EQ(st->file_box_set, 0);
  EXPECT_EQ(st->file_colour_mode, 0);
}

TEST_F(FileInclusionTest, IncfilRefusals) {
  std::string out = capture_stdout([] { incfil("x"); });
  EXPECT_EQ(out, " <<<< Warning 3: Incorrect level in incfil!   ( 0)\n");
  write_file("a.pdf", "%PDF-1.4\n");
  write_file("a.png", bytes({137, 'P', 'N', 'G', 13, 10, 26, 10}) + be32(13) + "IHDR" + be32(7) + be32(9));
  write_file("word.txt", "hello\n");
  write_file("open.met", metafile(10, 10, {0.1, 0.1, 3, 0.2, 0.2, 2}));
  metafl("SVG");
  page(1001, 1001);
  capture_stdout([] { kelini(); });
  out = capture_stdout([] {
    incfil("missing.met");
    incfil("a.pdf");
    incfil("a.png");
    incfil("word.txt");
    incfil("open.met");
  });
  // A file that only stands for a metafile because it matches no other kind
  // has no page size to scale: nothing is drawn, and it is a metafile without
  // its end code.
  EXPECT_EQ(out,
            " <<<< Warning 36: File error in incfil!\n"
            " <<<< Warning 56: Incorrect file format in incfil!\n"
            " <<<< Warning 40: File format and output device are incompatible in incfil!\n"
            " <<<< Warning 122: The GKSKEL file is not complete! in incfil!\n"
            " <<<< Warning 122: The GKSKEL file is not complete! in incfil!\n");
}

// The edge cases of the player: a pen code after a point applies to it,
// colour escapes add up, colours can be ignored, the aspect ratio is kept
// with the picture anchored at the top of the box, lines may end in CR LF.
TEST_F(FileInclusionTest, MetafileReplayIntoABox) {
  // A page of 20 x 10 cm: 2000 x 1000 plot units, coordinates in 2000s.
  write_file("in.met", metafile(20, 10,
                                {0.1, 0.25, 3, 0.6, 0.25, 2, 0.6, 0.05, 99, 99, 87, 0.6, 0.45, 3, 0.7, 0.45, 2,
                                 9, 0.9, 0.9, 2},
                                "\r\n"));
  open_gkskel("replay.met", 1);
  filbox(100, 100, 400, 600);
  capture_stdout([] { incfil("in.met"); });
  std::vector<MetafileOp> ops = close_and_read();
  // s = min(400 / 2000, 600 / 1000) = 0.2; the picture is 400 x 200 at the
  // top of the box: x = 100 + 400 u, y = 100 + 200 - 400 v.  The frame of
  // thickness 1 follows round the box.
  ASSERT_EQ(ops.size(), 12u);
  const double frame_corners[][2] = {{100, 100}, {499, 100}, {499, 699}, {100, 699}, {100, 100}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ops[7 + i].kind, i == 0 ? 'M' : 'D');
    EXPECT_NEAR(ops[7 + i].x, frame_corners[i][0], 1e-3);
    EXPECT_NEAR(ops[7 + i].y, frame_corners[i][1], 1e-3);
  }
  ops.resize(7);
  const MetafileOp want[] = {{'M', 140, 200, 0}, {'D', 340, 200, 0}, {'D', 340, 280, 0}, {'C', 0, 0, 0},
                             {'M', 340, 120, 0}, {'D', 380, 120, 0}, {'C', 0, 0, 255}};
  for (size_t i = 0; i < ops.size(); ++i) {
    EXPECT_EQ(ops[i].kind, want[i].kind) << i;
    EXPECT_NEAR(ops[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(ops[i].y, want[i].y, 1e-3) << i;
    EXPECT_EQ(ops[i].colour, want[i].colour) << i;
  }
  // With filclr("NONE") the colour fields change nothing.
  open_gkskel();
  filclr("NONE");
  capture_stdout([] { incfil("in.met"); });
  ops = close_and_read();
  for (const MetafileOp &op : ops) EXPECT_NE(op.kind, 'C');
  EXPECT_EQ(ops.size(), 5u);
}

TEST_F(FileInclusionTest, MetafileOfTheLibraryReplaysItsPicture) {
  open_gkskel("original.met");
  capture_stdout([] {
    line(0, 0, 1000, 0);
    line(1000, 0, 1000, 1000);
    line(100, 900, 800, 200);
    setclr(40);
    line(300, 300, 300, 700);
  });
  const std::vector<MetafileOp> original = close_and_read("original.met", true);
  open_gkskel();
  filbox(0, 0, 1000, 1000);
  capture_stdout([] { incfil("original.met"); });
  const std::vector<MetafileOp> replayed = close_and_read();
  // A box of the page's size: every stroke lands where it was drawn.
  ASSERT_GE(replayed.size(), original.size());
  for (size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(replayed[i].kind, original[i].kind) << i;
    EXPECT_NEAR(replayed[i].x, original[i].x, 1e-3) << i;
    EXPECT_NEAR(replayed[i].y, original[i].y, 1e-3) << i;
    EXPECT_EQ(replayed[i].colour, original[i].colour) << i;
  }
}

TEST_F(FileInclusionTest, CgmOfTheLibraryReplaysIntoABox) {
  metafl("CGM");
  setfil("in.cgm");
  page(1001, 1001);
  capture_stdout([] {
    kelini();
    line(0, 0, 1000, 0);
    line(1000, 0, 1000, 1000);
    line(0, 1000, 0, 0);
    setrgb(1, 0, 0);
    line(200, 300, 700, 800);
    kelfin();
  });
  open_gkskel();
  filbox(100, 200, 500, 500);
  capture_stdout([] { incfil("in.cgm"); });
  std::vector<MetafileOp> ops = close_and_read();
  // The drawn extent is the page: 1001 units of the file into 500.
  auto place = [](double v, double at) { return at + v * 500.0 / 1001; };
  std::vector<MetafileOp> lines;
  for (const MetafileOp &op : ops)
    if (op.kind != 'C') lines.push_back(op);
  ASSERT_GE(lines.size(), 8u);
  const double want[][2] = {{0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}, {200, 300}, {700, 800}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(lines[i].x, place(want[i][0], 100), 1.0) << i;
    EXPECT_NEAR(lines[i].y, place(want[i][1], 200), 1.0) << i;
  }
  EXPECT_EQ(lines[6].kind, 'M');
  EXPECT_EQ(lines[7].kind, 'D');
}

// A CGM encoded by hand: elements the player skips, the long form, a
// polyline in two partitions split inside a point, a LINE COLOUR of one
// byte and one of none, and the indexed coordinate values (c + 32767) / 2.
TEST_F(FileInclusionTest, HandEncodedCgm) {
  std::string description(40, 'd');
  std::string partitioned = cgm_head(4, 1, 31) + be16(0x8000 | 6) + cgm_points({-32767, -32767, 32767}) +
                            be16(10) + cgm_points({32767, 32767, -32767, 32767, 0});
  std::string file = kBeginMetafile + cgm_element(1, 1, be16(1)) +
                     cgm_element(1, 2, bytes({40}) + description) +              // long form, skipped
                     cgm_element(0, 3, bytes({1}) + "p") + cgm_element(0, 4, "") +  // BEGIN PICTURE (BODY)
                     cgm_element(4, 4, cgm_points({100, 100}) + be16(1) + bytes({3}) + "abc") +  // TEXT
                     cgm_element(5, 4, bytes({3})) + partitioned +
                     cgm_element(5, 4, "") +  // no parameter: read as nothing
                     cgm_element(4, 1, cgm_points({0, 0, 16383, 0})) + cgm_element(0, 5, "") + kEndMetafile;
  write_file("hand.cgm", file);
  open_gkskel();
  filbox(0, 0, 1000, 1000);
  capture_stdout([] { incfil("hand.cgm"); });
  std::vector<MetafileOp> ops = close_and_read();
  // Extent 32768 in both directions into the box of 1000 x 1000 units.
  const double s = 1000.0 / 32768;
  auto X = [&](int c) { return (c + 32767) / 2.0 * s; };
  auto Y = [&](int c) { return 32768 * s - (c + 32767) / 2.0 * s; };
  ASSERT_EQ(ops.size(), 8u);
  EXPECT_EQ(ops[0].kind, 'C');
  EXPECT_EQ(ops[0].colour, 3);
  const int points[][3] = {{'M', -32767, -32767}, {'D', 32767, 32767}, {'D', 32767, -32767},
                           {'D', 32767, 0},       {'M', 0, 0},         {'D', 16383, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ops[1 + i].kind, points[i][0]) << i;
    EXPECT_NEAR(ops[1 + i].x, X(points[i][1]), 1e-3) << i;
    EXPECT_NEAR(ops[1 + i].y, Y(points[i][2]), 1e-3) << i;
  }
  EXPECT_EQ(ops[7].kind, 'C');  // the colour before the call again
}

TEST_F(FileInclusionTest, DamagedCgmStopsTheReplayAndReturns) {
  const std::string body = kBeginMetafile + cgm_element(4, 1, cgm_points({0, 0, 1000, 1000, 2000, 0}));
  struct Case {
    const char *name;
    std::string file;
    const char *warning;
  } cases[] = {
      {"cut inside a polyline", body.substr(0, body.size() - 3), " <<<< Warning 194: Unexpected end of CGM file in incfil!\n"},
      {"no END METAFILE", body, " <<<< Warning 194: Unexpected end of CGM file in incfil!\n"},
      {"long form without its length", kBeginMetafile + cgm_head(4, 1, 31),
       " <<<< Warning 194: Unexpected end of CGM file in incfil!\n"},
      // Every coordinate value 0 or less: no extent to scale.
      {"no positive coordinate", kBeginMetafile + cgm_element(4, 1, cgm_points({-32767, -32767, -32768, -32767})) +
                                     kEndMetafile,
       " <<<< Warning 56: Incorrect file format in incfil!\n"},
  };
  for (const Case &c : cases) {
    write_file("bad.cgm", c.file);
    open_gkskel();
    const std::string out = capture_stdout([] { incfil("bad.cgm"); });
    EXPECT_EQ(out, c.warning) << c.name;
    const std::vector<MetafileOp> ops = close_and_read();
    EXPECT_TRUE(ops.empty()) << c.name;
  }
}
