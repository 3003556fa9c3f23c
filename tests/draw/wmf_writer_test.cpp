// The WMF and EMF writer: the metafile it records, the placeable header and
// its temporary file, polygons, pens and wmfmod.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "draw/backends/wmf.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/metafile_check.h"
#include "support/test_support.h"

namespace {

class WmfWriterTest : public KelvorTest {
 protected:
  GlobalState *st_ = nullptr;
  void SetUp() override {
    KelvorTest::SetUp();
    st_ = enter_routine(0, 3, "test");
    st_->plot_to_pixel_scale = 1.0;
    st_->page_width = 2969;
    st_->page_height = 2099;
  }
  int open(int device, const char *name, int w, int h, int placeable = 0, int large = 0) {
    int error = 99;
    wmf_open(st_, device, name, w, h, placeable, large, &error);
    return error;
  }
};

std::string header_bytes(int w, int h, int large) {
  uint8_t b[22];
  wmf_placeable_header(w, h, large, b);
  return std::string(reinterpret_cast<char *>(b), 22);
}

uint16_t word_at(const std::string &b, size_t at) { return le16(b, at); }

}  // namespace

TEST(WmfPlaceableHeader, BytesAndChecksum) {
  const std::string h = header_bytes(100, 50, 0);
  const unsigned char expected_start[20] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0,
                                            100,  0,    50,   0,    0xA0, 0x05, 0, 0, 0, 0};
  EXPECT_EQ(h.substr(0, 20), std::string(reinterpret_cast<const char *>(expected_start), 20));
  EXPECT_EQ(word_at(h, 20), 0xCDD7 ^ 0x9AC6 ^ 100 ^ 50 ^ 1440);
  // The default page at twips: 16832 x 11900 units, 1440 per inch.
  const std::string d = header_bytes(16832, 11900, 0);
  EXPECT_EQ(word_at(d, 10), 16832);
  EXPECT_EQ(word_at(d, 12), 11900);
  EXPECT_EQ(word_at(d, 14), 1440);
  EXPECT_EQ(word_at(d, 20), 0xCDD7 ^ 0x9AC6 ^ 16832 ^ 11900 ^ 1440);
  // The fallback scale of large pages: 254 units per inch; only the low 16
  // bits of an extent are kept.
  const std::string l = header_bytes(70000, 5000, 1);
  EXPECT_EQ(word_at(l, 14), 254);
  EXPECT_EQ(word_at(l, 10), 70000 & 0xFFFF);
}

TEST(WmfPlaceableHeader, TemporaryNameTemplate) {
  struct Case {
    const char *file, *tmp;
  } cases[] = {
      {"plot.wmf", "plot.XXXXXX.tmp"},
      {"plot", "plot.XXXXXX.tmp"},
      {"plot.tmp", "plot.XXXXXX.tmp"},
      {"a.b.wmf", "a.b.XXXXXX.tmp"},
      {".wmf", ".wmf.XXXXXX.tmp"},             // a leading dot is not cut
      {"out.d/plot", "out.d/plot.XXXXXX.tmp"},  // nor a dot in a directory name
      {"out.d/plot.wmf", "out.d/plot.XXXXXX.tmp"},
      {"dir/.tmp", "dir/.tmp.XXXXXX.tmp"},
  };
  for (const Case &c : cases) {
    char out[300];
    wmf_temporary_name(c.file, out, sizeof out);
    EXPECT_STREQ(out, c.tmp) << c.file;
  }
}

TEST_F(WmfWriterTest, WindowsMetafileOfLinesRectanglesAndPolygons) {
  ASSERT_EQ(open(221, "plot.wmf", 16832, 11900), 0);
  WmfRecord *rec = st_->wmf_record;
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->wmf_device_code, 221);
  OutputRecord *out = st_->output_record;
  ASSERT_NE(out, nullptr);
  ASSERT_NE(out->window_manager, nullptr);
  EXPECT_EQ(out->window_manager->memory_dc, rec->metafile_dc);
  EXPECT_EQ(out->is_screen, 0);
  EXPECT_EQ(gdi_get_current_object(rec->metafile_dc, kGdiObjBrush), rec->white_brush);

  wmf_set_colour(st_, 255, 0, 0, 1);
  EXPECT_EQ(out->window_manager->colour_ref, 0x0000FFu);
  wmf_pen(st_, 100, 200, 3);
  wmf_pen(st_, 900, 400, 2);
  wmf_fill_rect(st_, 10, 20, 30, 40, 0, 255, 0);
  wmf_set_colour(st_, 0, 0, 255, 1);
  // A polygon in plot units, shifted by the origin, at scale 2.
  st_->plot_to_pixel_scale = 2.0;
  st_->origin_x = 10;
  const double xs[3] = {0, 100, 50}, ys[3] = {0, 0, 80};
  wmf_draw_polygon(st_, xs, ys, 3);
  wmf_close(st_);
  EXPECT_EQ(st_->wmf_record, nullptr);
  EXPECT_EQ(out->window_manager->memory_dc, nullptr);

  WmfCheck w = check_wmf(read_file("plot.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_FALSE(w.placeable);
  // Anisotropic mapping with the window 20 units larger than the drawing.
  ASSERT_GE(w.records.size(), 3u);
  EXPECT_EQ(w.records[0].function, 0x0103);
  EXPECT_EQ(w.records[0].p(0), 8);
  EXPECT_EQ(w.records[1].function, 0x020B);
  EXPECT_EQ(w.records[1].p(0), 0);
  EXPECT_EQ(w.records[2].function, 0x020C);
  EXPECT_EQ(w.records[2].p(0), 11920);
  EXPECT_EQ(w.records[2].p(1), 16852);
  // The white brush is the first object.
  auto brushes = w.with(0x02FC);
  ASSERT_GE(brushes.size(), 3u);
  EXPECT_EQ(static_cast<uint16_t>(brushes[0]->p(1)), 0xFFFF);
  // The line, then the rectangle from (10, 20) to (40, 60).
  auto moves = w.with(0x0214), lines = w.with(0x0213), rects = w.with(0x041B);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(moves[0]->p(0), 200);
  EXPECT_EQ(lines[0]->p(1), 900);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->p(0), 60);
  EXPECT_EQ(rects[0]->p(1), 40);
  EXPECT_EQ(rects[0]->p(2), 20);
  EXPECT_EQ(rects[0]->p(3), 10);
  // The polygon's points: (x + 10) * 2, y * 2; filled in the current colour.
  auto polys = w.with(0x0324);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]->p(0), 3);
  EXPECT_EQ(polys[0]->p(1), 20);
  EXPECT_EQ(polys[0]->p(3), 220);
  EXPECT_EQ(polys[0]->p(5), 120);
  EXPECT_EQ(polys[0]->p(6), 160);
  EXPECT_EQ(static_cast<uint16_t>(brushes.back()->p(2)), 0x00FF);  // blue in the high word
  // Text colour follows the pen colour.
  auto text_colours = w.with(0x0209);
  ASSERT_EQ(text_colours.size(), 2u);
  EXPECT_EQ(static_cast<uint16_t>(text_colours[0]->p(0)), 0x00FF);
}

TEST_F(WmfWriterTest, EveryNewPenDeletesTheOneItReplacesAndWidePensKeepCapAndJoin) {
  ASSERT_EQ(open(221, "pens.wmf", 1000, 1000), 0);
  WindowManager *wm = st_->output_record->window_manager;
  wm->pen_style = pen_style_word(1, 0);  // round cap, miter join
  wmf_set_colour(st_, 1, 2, 3, 1);
  void *first = gdi_get_current_object(st_->wmf_record->metafile_dc, kGdiObjPen);
  wmf_set_colour(st_, 4, 5, 6, 8);
  EXPECT_EQ(gdi_get_object_type(first), 0);  // deleted
  EXPECT_EQ(wm->pen, gdi_get_current_object(st_->wmf_record->metafile_dc, kGdiObjPen));
  wmf_close(st_);
  WmfCheck w = check_wmf(read_file("pens.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  auto pens = w.with(0x02FA);
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[0]->p(0), 0);  // solid
  EXPECT_EQ(pens[0]->p(1), 1);
  EXPECT_EQ(pens[1]->p(0), 0x2000);  // round cap (0) with the miter join bit
  EXPECT_EQ(pens[1]->p(1), 8);
  // The first pen replaced the default one, which is not deleted; the first
  // pen is deleted at the second colour, the second with the white brush
  // when the metafile closes (after the end record, so not in the file).
  EXPECT_EQ(w.with(0x01F0).size(), 1u);
}

TEST_F(WmfWriterTest, PlaceableHeaderGoesInFrontOfTheMetafile) {
  for (const char *name : {"fig.wmf", "fig.tmp", "noext"}) {
    ASSERT_EQ(open(221, name, 16832, 11900, 1), 0) << name;
    wmf_set_colour(st_, 0, 0, 0, 1);
    wmf_pen(st_, 0, 0, 3);
    wmf_pen(st_, 16832, 11900, 2);
    wmf_close(st_);
    EXPECT_EQ(st_->wmf_record, nullptr);
    const std::string file = read_file(name);
    EXPECT_EQ(file.substr(0, 22), header_bytes(16832, 11900, 0)) << name;
    WmfCheck w = check_wmf(file);
    EXPECT_TRUE(w.ok && w.placeable) << name << ": " << w.error;
    char tmp[300];
    wmf_temporary_name(name, tmp, sizeof tmp);
    EXPECT_FALSE(file_exists(tmp)) << tmp;
  }
}

TEST_F(WmfWriterTest, FailedPlaceableStepLeavesThePlainMetafile) {
  ASSERT_EQ(open(221, "blocked.wmf", 500, 400, 1), 0);
  wmf_set_colour(st_, 0, 0, 0, 1);
  wmf_pen(st_, 0, 0, 3);
  wmf_pen(st_, 50, 40, 2);
  ::testing::internal::CaptureStderr();
  // Once the metafile is closed, one file descriptor is left: the copy with
  // the header cannot be made.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int next_fd = dup(0);
  ASSERT_GE(next_fd, 0);
  close(next_fd);
  struct rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(next_fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  wmf_close(st_);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[kelini]"), std::string::npos) << err;
  EXPECT_NE(err.find("Open error for WMF file"), std::string::npos) << err;
  WmfCheck w = check_wmf(read_file("blocked.wmf"));
  EXPECT_TRUE(w.ok) << w.error;
  EXPECT_FALSE(w.placeable);
  // The record is kept and reused by the next plot of the thread.
  WmfRecord *kept = st_->wmf_record;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->metafile_dc, nullptr);
  ASSERT_EQ(open(221, "next.wmf", 100, 100), 0);
  EXPECT_EQ(st_->wmf_record, kept);
  wmf_close(st_);
  EXPECT_TRUE(check_wmf(read_file("next.wmf")).ok);
}

TEST_F(WmfWriterTest, EnhancedMetafileNeverGetsThePlaceableHeader) {
  ASSERT_EQ(open(231, "plot.emf", 852, 602, 1), 0);
  EXPECT_EQ(st_->wmf_record->placeable_header, 0);
  // The black page as begin_plot_output paints it, then a line.
  wmf_fill_rect(st_, 0, 0, 853, 603, 0, 0, 0);
  wmf_set_colour(st_, 255, 255, 0, 3);
  wmf_pen(st_, 100, 100, 3);
  wmf_pen(st_, 700, 500, 2);
  wmf_close(st_);
  const std::string file = read_file("plot.emf");
  EmfCheck e = check_emf(file);
  ASSERT_TRUE(e.ok) << e.error;
  EXPECT_EQ(e.description, std::u16string(u"KELVOR\0\0", 8));
  EXPECT_EQ(e.bounds[0], 0);
  EXPECT_EQ(e.bounds[1], 0);
  EXPECT_EQ(e.bounds[2], 852);
  EXPECT_EQ(e.bounds[3], 602);
  EXPECT_GT(e.frame[2], 0);
  ASSERT_EQ(e.with(43).size(), 1u);  // the background rectangle
  auto lines = e.with(54);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->s(8), 700);
  EXPECT_EQ(lines[0]->s(12), 500);
  auto pens = e.with(95);  // a wide pen: geometric, square cap, bevel join
  ASSERT_EQ(pens.size(), 1u);
  EXPECT_EQ(pens[0]->u(28), 0x11100u);
  EXPECT_EQ(pens[0]->u(32), 3u);
}

TEST_F(WmfWriterTest, PolygonPointsBeyondTheAnnouncedCountAreDropped) {
  ASSERT_EQ(open(221, "poly.wmf", 1000, 1000), 0);
  wmf_polygon(st_, 0, 0, 9);  // no polygon begun: nothing
  wmf_polygon(st_, 7, 7, 2);
  wmf_polygon(st_, 2, 0, 1);
  wmf_polygon(st_, 10, 10, 2);
  wmf_polygon(st_, 20, 10, 2);
  wmf_polygon(st_, 30, 30, 2);  // a third point for a polygon of two
  wmf_polygon(st_, 0, 0, 9);
  EXPECT_EQ(st_->wmf_record->polygon_points, nullptr);
  wmf_close(st_);
  WmfCheck w = check_wmf(read_file("poly.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  auto polys = w.with(0x0324);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]->p(0), 2);
  EXPECT_EQ(polys[0]->params.size(), 5u);
}

TEST_F(WmfWriterTest, TurnedPagePolygon) {
  ASSERT_EQ(open(221, "turn.wmf", 1000, 1000), 0);
  st_->page_rotation = 1;
  st_->page_width = 500;
  const double xs[3] = {100, 200, 200}, ys[3] = {10, 10, 60};
  wmf_draw_polygon(st_, xs, ys, 3);
  wmf_close(st_);
  WmfCheck w = check_wmf(read_file("turn.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  auto polys = w.with(0x0324);
  ASSERT_EQ(polys.size(), 1u);
  // X = y, Y = W - x.
  EXPECT_EQ(polys[0]->p(1), 10);
  EXPECT_EQ(polys[0]->p(2), 400);
  EXPECT_EQ(polys[0]->p(5), 60);
  EXPECT_EQ(polys[0]->p(6), 300);
}

TEST_F(WmfWriterTest, MetafileThatCannotBeCreated) {
  EXPECT_EQ(open(221, "no/such/dir/plot.wmf", 100, 100), -1);
  EXPECT_EQ(st_->wmf_record, nullptr);
  EXPECT_EQ(open(231, "no/such/dir/plot.emf", 100, 100), -1);
  // Drawing calls without an open metafile do nothing.
  wmf_pen(st_, 1, 1, 2);
  wmf_set_colour(st_, 1, 1, 1, 1);
  wmf_fill_rect(st_, 0, 0, 1, 1, 0, 0, 0);
  wmf_close(st_);
}

TEST_F(WmfWriterTest, WriteFailureAtCloseIsAWarning) {
  if (!file_exists("/dev/full")) GTEST_SKIP();
  ASSERT_EQ(open(221, "/dev/full", 1000, 1000), 0);
  for (int i = 0; i < 3000; ++i) wmf_pen(st_, i, i, 2);
  std::string out = capture_stdout([this] { wmf_close(st_); });
  EXPECT_NE(out.find("Warning 36: File error"), std::string::npos) << out;
}

TEST_F(WmfWriterTest, Wmfmod) {
  std::string out = capture_stdout([] { wmfmod("PLAC", "FORMAT"); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(st_->wmf_format, 1);
  capture_stdout([] { wmfmod("stan", "form"); });
  EXPECT_EQ(st_->wmf_format, 0);
  out = capture_stdout([] { wmfmod("PLAC", "SIZE"); });
  EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in wmfmod!   (SIZE)\n");
  out = capture_stdout([] { wmfmod("XXXX", "FORM"); });
  EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in wmfmod!   (XXXX)\n");
  EXPECT_EQ(st_->wmf_format, 1);  // PLAC was still taken with the bad option
  st_->level = 1;
  out = capture_stdout([] { wmfmod("STAN", "FORM"); });
  EXPECT_EQ(out, " <<<< Warning 3: Incorrect level in wmfmod!   ( 1)\n");
  EXPECT_EQ(st_->wmf_format, 1);
  st_->level = 0;
}
