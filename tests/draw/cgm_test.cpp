// Binary CGM output: a structural reader walks the elements of every file the
// tests write (classes, ids, lengths, padding, the nesting of metafile,
// pictures and bodies, 80-byte records) and decodes the polylines.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "draw/backends/cgm_writer.h"
#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

struct CgmElement {
  int cls, id;
  std::string params;  // parameter bytes without padding
  size_t offset;       // of the header word in the file
};

struct CgmPicture {
  std::string name;
  std::vector<std::vector<std::pair<int, int>>> polylines;
  std::vector<std::vector<int>> line_colours;  // r, g, b
  std::vector<int> background;
  std::vector<int> extent;
  bool scaling_mode = false;
  std::vector<std::string> body_order;  // "P" polyline, "C" line colour
};

struct CgmFile {
  std::vector<CgmElement> elements;
  std::vector<CgmPicture> pictures;
  std::string metafile_name, description;
  int version = 0;
  std::string error;  // empty when the file is structurally sound
};

int word_at(const std::string &s, size_t i) {
  return (static_cast<unsigned char>(s[i]) << 8) | static_cast<unsigned char>(s[i + 1]);
}

int16_t signed_word_at(const std::string &s, size_t i) { return static_cast<int16_t>(word_at(s, i)); }

// A string parameter: count byte and characters; the count must match the
// element's length (count + 1).
bool read_string(const std::string &p, std::string *out) {
  if (p.empty()) return false;
  size_t n = static_cast<unsigned char>(p[0]);
  if (n == 255 || p.size() != n + 1) return false;
  *out = p.substr(1);
  return true;
}

CgmFile read_cgm(const std::string &data) {
  CgmFile f;
  if (data.size() % 80 != 0) {
    f.error = "length " + std::to_string(data.size()) + " is not a multiple of 80";
    return f;
  }
  size_t i = 0;
  int state = 0;  // 0 before metafile, 1 in metafile, 2 in picture header, 3 in body, 4 ended
  while (i < data.size() && state != 4) {
    if (i + 2 > data.size()) {
      f.error = "truncated header";
      return f;
    }
    CgmElement e;
    e.offset = i;
    int h = word_at(data, i);
    i += 2;
    e.cls = h >> 12;
    e.id = (h >> 5) & 0x7f;
    size_t len = h & 0x1f;
    if (len == 31) {
      if (i + 2 > data.size()) {
        f.error = "truncated long form";
        return f;
      }
      int lw = word_at(data, i);
      i += 2;
      if (lw & 0x8000) {
        f.error = "partitioned parameters";
        return f;
      }
      len = lw & 0x7fff;
    }
    if (i + len > data.size()) {
      f.error = "parameters run past the end";
      return f;
    }
    e.params = data.substr(i, len);
    i += len + (len % 2);
    f.elements.push_back(e);
    const std::string &p = e.params;
    auto fail = [&](const std::string &why) {
      f.error = why + " at offset " + std::to_string(e.offset);
    };
    if (e.cls == 0 && e.id == 1) {  // BEGIN METAFILE
      if (state != 0) return fail("nested BEGIN METAFILE"), f;
      if (!read_string(p, &f.metafile_name)) return fail("bad metafile name"), f;
      state = 1;
    } else if (e.cls == 0 && e.id == 2) {  // END METAFILE
      if (state != 1) return fail("END METAFILE inside a picture"), f;
      state = 4;
    } else if (e.cls == 0 && e.id == 3) {  // BEGIN PICTURE
      if (state != 1) return fail("BEGIN PICTURE outside the metafile"), f;
      f.pictures.emplace_back();
      if (!read_string(p, &f.pictures.back().name)) return fail("bad picture name"), f;
      state = 2;
    } else if (e.cls == 0 && e.id == 4) {  // BEGIN PICTURE BODY
      if (state != 2) return fail("body without picture"), f;
      state = 3;
    } else if (e.cls == 0 && e.id == 5) {  // END PICTURE
      if (state != 3) return fail("END PICTURE without body"), f;
      state = 1;
    } else if (e.cls == 1) {  // metafile descriptor
      if (state != 1 || !f.pictures.empty()) return fail("descriptor element out of place"), f;
      if (e.id == 1) {
        if (p.size() != 2) return fail("bad version"), f;
        f.version = word_at(p, 0);
      } else if (e.id == 2) {
        if (!read_string(p, &f.description)) return fail("bad description"), f;
      } else if (e.id == 11) {
        if (p.size() != 6 || word_at(p, 0) != 1) return fail("bad element list"), f;
      } else {
        return fail("unexpected descriptor element"), f;
      }
    } else if (e.cls == 2) {  // picture descriptor
      if (state != 2) return fail("picture descriptor outside the picture header"), f;
      CgmPicture &pic = f.pictures.back();
      if (e.id == 1) {
        if (p.size() != 6) return fail("bad scaling mode"), f;
        pic.scaling_mode = true;
      } else if (e.id == 2) {
        if (p.size() != 2 || word_at(p, 0) != 1) return fail("colour selection not direct"), f;
      } else if (e.id == 6) {
        if (p.size() != 8) return fail("bad VDC extent"), f;
        for (int k = 0; k < 4; ++k) pic.extent.push_back(signed_word_at(p, 2 * k));
      } else if (e.id == 7) {
        if (p.size() != 3) return fail("bad background"), f;
        for (int k = 0; k < 3; ++k) pic.background.push_back(static_cast<unsigned char>(p[k]));
      } else {
        return fail("unexpected picture descriptor"), f;
      }
    } else if (e.cls == 4 && e.id == 1) {  // POLYLINE
      if (state != 3) return fail("polyline outside a body"), f;
      if (p.size() % 4 != 0 || p.empty()) return fail("bad polyline length"), f;
      std::vector<std::pair<int, int>> pts;
      for (size_t k = 0; k < p.size(); k += 4) pts.emplace_back(signed_word_at(p, k), signed_word_at(p, k + 2));
      f.pictures.back().polylines.push_back(pts);
      f.pictures.back().body_order.push_back("P");
    } else if (e.cls == 5 && e.id == 4) {  // LINE COLOUR
      if (state != 3) return fail("line colour outside a body"), f;
      if (p.size() != 3) return fail("bad line colour"), f;
      f.pictures.back().line_colours.push_back(
          {static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]), static_cast<unsigned char>(p[2])});
      f.pictures.back().body_order.push_back("C");
    } else {
      return fail("unknown element class " + std::to_string(e.cls) + " id " + std::to_string(e.id)), f;
    }
  }
  if (state != 4) {
    f.error = "no END METAFILE";
    return f;
  }
  for (; i < data.size(); ++i) {
    if (data[i] != ' ') {
      f.error = "last record not padded with blanks";
      return f;
    }
  }
  return f;
}

class CgmTest : public KelvorTest {
 protected:
  // Opens a CGM plot on the default page (2969 x 2099, 2 device units per
  // plot unit) writing to out.cgm.
  GlobalState *open_plot() {
    metafl("CGM");
    setfil("out.cgm");
    capture_stdout([] { kelini(); });
    GlobalState *st = current_global_state();
    EXPECT_EQ(st->level, 1);
    return st;
  }
  CgmFile close_plot() {
    std::string name = getfil();
    capture_stdout([] { kelfin(); });
    CgmFile f = read_cgm(read_file(name));
    EXPECT_EQ(f.error, "");
    return f;
  }
};

std::string hex(const std::string &s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    out += b;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace

TEST_F(CgmTest, HeaderAndPictureElements) {
  open_plot();
  std::string data;
  CgmFile f = close_plot();
  data = read_file("out.cgm");
  ASSERT_GE(f.elements.size(), 9u);
  EXPECT_EQ(hex(data.substr(0, 4)), "00 3F 00 08");  // BEGIN METAFILE, long form, "out.cgm" + count
  EXPECT_EQ(f.metafile_name, "out.cgm");
  EXPECT_EQ(f.version, 1);
  // The description: 90 characters, length word 00 5B and count byte 5A.
  const CgmElement &desc = f.elements[2];
  EXPECT_EQ(hex(data.substr(desc.offset, 5)), "10 5F 00 5B 5A");
  ASSERT_EQ(f.description.size(), 90u);
  EXPECT_EQ(f.description.substr(0, 54), "\"ProfileId:CALS\",\"ProfileEd:1.0\",\"Source:KELVOR 11.5\",");
  EXPECT_EQ(f.description.substr(54, 6), "\"Date:");
  EXPECT_EQ(f.description.find_first_not_of("0123456789", 60), 68u);
  EXPECT_EQ(f.description.substr(68), "\",\"ColourClass:colour\"");
  EXPECT_EQ(hex(data.substr(f.elements[3].offset, 8)), "11 66 00 01 FF FF 00 01");

  ASSERT_EQ(f.pictures.size(), 1u);
  EXPECT_EQ(f.pictures[0].name, "Picture 1");
  EXPECT_FALSE(f.pictures[0].scaling_mode);
  EXPECT_EQ(f.pictures[0].extent, (std::vector<int>{0, 0, 5938, 4198}));
  EXPECT_EQ(f.pictures[0].background, (std::vector<int>{255, 255, 255}));
  // The picture header in its bytes, from BEGIN PICTURE to BEGIN PICTURE BODY.
  size_t begin = f.elements[4].offset;
  EXPECT_EQ(hex(data.substr(begin, 36)),
            "00 7F 00 0A 09 50 69 63 74 75 72 65 20 31 "  // "Picture 1": odd, no padding
            "20 42 00 01 "                                   // direct colour
            "20 C8 00 00 00 00 17 32 10 66 "                 // VDC extent 0 0 5938 4198
            "20 E3 FF FF FF 00 "                             // white background
            "00 80");
  // The body starts in black, the colour of the defaults.
  EXPECT_EQ(hex(data.substr(begin + 36, 6)), "50 83 00 00 00 00");
  // The file ends with END PICTURE, END METAFILE and blanks.
  size_t end = data.find_last_not_of(' ');
  EXPECT_EQ(hex(data.substr(end - 3, 4)), "00 A0 00 40");
}

TEST_F(CgmTest, PolylineBytesAndBuffer) {
  GlobalState *st = open_plot();
  const int H = st->page_height;
  // Device (10, 20) to (30, 40): plot x = u / 2, y = H - v / 2.
  xmove(5, H - 10);
  xdraw(15, H - 20);
  capture_stdout([] { kelfin(); });
  std::string data = read_file("out.cgm");
  EXPECT_NE(data.find(std::string("\x40\x3F\x00\x08\x00\x0A\x00\x14\x00\x1E\x00\x28", 12)), std::string::npos)
      << hex(data);
  CgmFile f = read_cgm(data);
  ASSERT_EQ(f.error, "");
  ASSERT_EQ(f.pictures.size(), 1u);
  ASSERT_EQ(f.pictures[0].polylines.size(), 1u);
  EXPECT_EQ(f.pictures[0].polylines[0], (std::vector<std::pair<int, int>>{{10, 20}, {30, 40}}));
}

TEST_F(CgmTest, MovesDrawsAndFullBuffer) {
  GlobalState *st = open_plot();
  cgm_polyline(st, 0, 0, 9);  // whatever the defaults left pending
  // A move followed by a move: a polyline of one point.
  cgm_polyline(st, 100, 100, 3);
  cgm_polyline(st, 200, 200, 3);
  // A draw to the point of the move: two equal points.
  cgm_polyline(st, 200, 200, 2);
  cgm_polyline(st, 0, 0, 9);
  // After a flush a draw continues from the last point.
  cgm_polyline(st, 250, 260, 2);
  cgm_polyline(st, 300, 300, 3);
  // 120 draws: the buffer is written at 100 points and the next run starts
  // with the last point written.
  for (int i = 1; i <= 120; ++i) cgm_polyline(st, 300 + i, 300 + 2 * i, 2);
  // Rounding: value + 0.5 truncated toward zero.
  cgm_polyline(st, 10.4, 10.5, 3);
  cgm_polyline(st, -0.7, -1.6, 2);
  // Values beyond 16 bits are held at the ends of the range.
  cgm_polyline(st, 40000.0, -40000.0, 3);
  cgm_polyline(st, 1e300, -1e300, 2);
  CgmFile f = close_plot();
  ASSERT_EQ(f.pictures.size(), 1u);
  using Line = std::vector<std::pair<int, int>>;
  std::vector<Line> lines = f.pictures[0].polylines;
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], (Line{{100, 100}}));
  EXPECT_EQ(lines[1], (Line{{200, 200}, {200, 200}}));
  EXPECT_EQ(lines[2], (Line{{200, 200}, {250, 260}}));
  ASSERT_EQ(lines[3].size(), 100u);
  EXPECT_EQ(lines[3][0], std::make_pair(300, 300));
  EXPECT_EQ(lines[3][99], std::make_pair(399, 498));
  ASSERT_EQ(lines[4].size(), 22u);
  EXPECT_EQ(lines[4][0], std::make_pair(399, 498));
  EXPECT_EQ(lines[4][21], std::make_pair(420, 540));
  EXPECT_EQ(lines[5], (Line{{10, 11}, {0, -1}}));
  EXPECT_EQ(lines[6], (Line{{32767, -32768}, {32767, -32768}}));
}

TEST_F(CgmTest, OptionsAndPages) {
  cgmver(4);
  cgmpic("Test plot");
  cgmbgd(0, 0, 0);
  EXPECT_EQ(capture_stdout([] { cgmbgd(1.5, 0, 0); }), " <<<< Warning 2: Incorrect parameter in cgmbgd!\n");
  EXPECT_EQ(capture_stdout([] { cgmver(2); }), " <<<< Warning 2: Incorrect parameter in cgmver!\n");
  GlobalState *st = open_plot();
  EXPECT_EQ(capture_stdout([] { cgmver(1); }), " <<<< Warning 3: Incorrect level in cgmver!   ( 1)\n");
  const int H = st->page_height;
  set_colour(st, 0x010000FF);  // red
  xmove(5, H - 10);
  xdraw(15, H - 20);  // pending at the page break: belongs to picture 1
  newpag();
  xmove(50, H - 50);
  xdraw(60, H - 60);
  CgmFile f = close_plot();
  std::string data = read_file("out.cgm");  // the first plot's file
  EXPECT_EQ(f.version, 4);
  EXPECT_EQ(f.description.substr(0, 19), "\"ProfileId:WebCGM\",");
  ASSERT_EQ(f.pictures.size(), 2u);
  for (const CgmPicture &p : f.pictures) {
    EXPECT_EQ(p.name, "Test plot");
    EXPECT_TRUE(p.scaling_mode);
    EXPECT_EQ(p.background, (std::vector<int>{0, 0, 0}));
  }
  EXPECT_NE(data.find(std::string("\x20\x26\x00\x01\x3D\x4C\xCC\xC8", 8)), std::string::npos);
  ASSERT_EQ(f.pictures[0].polylines.size(), 1u);
  EXPECT_EQ(f.pictures[0].polylines[0].back(), std::make_pair(30, 40));
  // The second picture starts from the default attributes; the line colour
  // is sent again before anything is drawn in it.
  const CgmPicture &p2 = f.pictures[1];
  ASSERT_FALSE(p2.body_order.empty());
  EXPECT_EQ(p2.body_order[0], "C");
  EXPECT_EQ(p2.line_colours[0], (std::vector<int>{255, 0, 0}));
  ASSERT_EQ(p2.polylines.size(), 1u);
  EXPECT_EQ(p2.polylines[0], (std::vector<std::pair<int, int>>{{100, 100}, {120, 120}}));

  // The options stay for the next plot; without a name the pictures are
  // numbered.
  st->cgm_picture_name_set = 0;
  open_plot();
  newpag();
  newpag();
  f = close_plot();
  ASSERT_EQ(f.pictures.size(), 3u);
  EXPECT_EQ(f.pictures[2].name, "Picture 3");
  EXPECT_EQ(f.pictures[2].background, (std::vector<int>{0, 0, 0}));
}

TEST_F(CgmTest, LongNamesAndLargePages) {
  // A picture name beyond the 254 characters of the count byte is cut there;
  // a page beyond the 16-bit extent is held at 32767.
  cgmpic(std::string(256, 'n').c_str());
  page(20000, 12000);
  open_plot();
  CgmFile f = close_plot();
  ASSERT_EQ(f.pictures.size(), 1u);
  EXPECT_EQ(f.pictures[0].name, std::string(254, 'n'));
  EXPECT_EQ(f.pictures[0].extent, (std::vector<int>{0, 0, 32767, 23998}));
}

TEST_F(CgmTest, TurnedPageExchangesTheExtent) {
  pagmod("PORT");
  GlobalState *st = open_plot();
  // Turned: u = y s, v = x s.
  xmove(10, 20);
  xdraw(30, 40);
  (void)st;
  CgmFile f = close_plot();
  ASSERT_EQ(f.pictures.size(), 1u);
  EXPECT_EQ(f.pictures[0].extent, (std::vector<int>{0, 0, 4198, 5938}));
  ASSERT_EQ(f.pictures[0].polylines.size(), 1u);
  EXPECT_EQ(f.pictures[0].polylines[0], (std::vector<std::pair<int, int>>{{40, 20}, {80, 60}}));
}

namespace {

// A binary PGM (P5) read into rows of grey values; empty when malformed.
std::vector<std::vector<int>> read_pgm(const std::string &data) {
  std::vector<std::vector<int>> rows;
  int w = 0, h = 0, max = 0, consumed = 0;
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &w, &h, &max, &consumed) != 3 || max != 255) return rows;
  size_t start = static_cast<size_t>(consumed) + 1;
  if (w <= 0 || h <= 0 || data.size() < start + static_cast<size_t>(w) * h) return rows;
  for (int y = 0; y < h; ++y) {
    std::vector<int> row;
    for (int x = 0; x < w; ++x) row.push_back(static_cast<unsigned char>(data[start + static_cast<size_t>(y) * w + x]));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// LibreOffice's CGM import (in Impress) reads the file: one slide per
// picture, with the lines drawn.
TEST_F(CgmTest, OpensInLibreOffice) {
  if (run_command("command -v soffice && (dpkg -s libreoffice-impress-nogui || dpkg -s libreoffice-impress)") != 0)
    GTEST_SKIP() << "LibreOffice Impress is not installed";
  GlobalState *st = open_plot();
  const int H = st->page_height;
  xmove(100, 300);  // a horizontal line on the first page
  xdraw(2800, 300);
  newpag();
  xmove(1500, H - 1900);  // a vertical line on the second
  xdraw(1500, H - 1100);
  close_plot();
  std::string log;
  ASSERT_EQ(run_command("timeout 120 soffice -env:UserInstallation=file://" + dir_ +
                            "/lo-profile --headless --convert-to pdf out.cgm",
                        &log),
            0)
      << log;
  std::string info;
  ASSERT_EQ(run_command("pdfinfo out.pdf", &info), 0) << log;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  ASSERT_EQ(run_command("pdftoppm -r 36 -gray out.pdf page"), 0);
  auto dark = [](int v) { return v < 240; };  // thin lines render light grey
  std::vector<std::vector<int>> p1 = read_pgm(read_file("page-1.pgm"));
  std::vector<std::vector<int>> p2 = read_pgm(read_file("page-2.pgm"));
  ASSERT_FALSE(p1.empty());
  ASSERT_FALSE(p2.empty());
  // Page 1: some row is dark over most of its width; page 2: some column is
  // dark over a long run, and no row is.
  size_t best_row = 0;
  for (const auto &row : p1) {
    size_t n = 0;
    for (int v : row) n += dark(v);
    best_row = std::max(best_row, n);
  }
  EXPECT_GT(best_row, p1[0].size() / 2);
  size_t best_col = 0, best_row2 = 0;
  for (size_t x = 0; x < p2[0].size(); ++x) {
    size_t n = 0;
    for (const auto &row : p2) n += dark(row[x]);
    best_col = std::max(best_col, n);
  }
  for (const auto &row : p2) {
    size_t n = 0;
    for (int v : row) n += dark(v);
    best_row2 = std::max(best_row2, n);
  }
  EXPECT_GT(best_col, p2.size() / 4);
  EXPECT_LT(best_row2, 5u);
}
