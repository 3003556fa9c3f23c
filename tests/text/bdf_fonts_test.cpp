// Bitmap fonts on the raster: bmpfnt's choice of the font file, the font
// cache, the width table, glyph pixels at angles 0 and 90, and the twelve
// font files that come with the library (found through KELVOR in the source
// tree's data folder).
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "raster/raster_render.h"
#include "text/bdf_fonts.h"
#include "text/device_fonts.h"
#include "text/text.h"

namespace {

const std::string kData = KELVOR_SOURCE_DIR "/data";
const char *const kFiles[12] = {"complx10", "complx12", "complx14", "complx18", "simplx8",  "simplx10",
                                "simplx12", "simplx14", "helve10",  "helve12",  "helve14",  "helve18"};

class BdfFontsTest : public RasterTest {
 protected:
  void SetUp() override {
    RasterTest::SetUp();
    setenv("KELVOR", kData.c_str(), 1);
  }
  void TearDown() override {
    RasterTest::TearDown();
    unsetenv("KELVOR");
  }
  // A raster of one pixel per plot unit, so that the character height is
  // the pixel height.
  OutputRecord *open(int w = 120, int h = 80) {
    st = open_virtual_raster(w, h, false);
    r = st ? st->output_record : nullptr;
    return r;
  }
  int loaded_slot() const {
    for (int i = 0; i < 12; ++i)
      if (r->bdf_fonts[i] && r->bdf_fonts[i] == r->current_bdf_font) return i;
    return -1;
  }
  bool drawn(int x, int y) const { return r->current_raster[static_cast<size_t>(y) * r->row_bytes + x] != 0; }
  int drawn_count() const {
    int n = 0;
    for (int i = 0; i < r->row_bytes * r->area_height; ++i) n += r->current_raster[i] != 0;
    return n;
  }
  // A fonts folder of its own under the test directory with one font file.
  void own_font(const char *name, const std::string &content) {
    mkdir("fonts", 0755);
    write_file(std::string("fonts/") + name + ".bdf", content);
    setenv("KELVOR", dir_.c_str(), 1);
  }
  GlobalState *st = nullptr;
  OutputRecord *r = nullptr;
};

const char kOneGlyph[] =
    "STARTFONT 2.1\nFONTBOUNDINGBOX 8 2 0 0\nCHARS 1\nSTARTCHAR A\nENCODING 65\nDWIDTH 9 0\nBBX 8 2 3 0\n"
    "BITMAP\nA5\n80\nENDCHAR\nENDFONT\n";

}  // namespace

TEST_F(BdfFontsTest, OnlyForPixelOutput) {
  metafl("PDF");
  setfil("t.pdf");
  capture_stdout([] { kelini(); });
  std::string out = capture_stdout([] { bmpfnt("HELV"); });
  EXPECT_NE(out.find("Warning 157: Bitmat fonts can only be used for raster output"), std::string::npos) << out;
  EXPECT_EQ(current_global_state()->font_kind, 0);
}

TEST_F(BdfFontsTest, FileByFamilyAndPixelHeight) {
  ASSERT_NE(open(), nullptr);
  struct Case {
    const char *family;
    int height, slot;
  } cases[] = {{"COMP", 8, 0},  {"COMP", 10, 0}, {"COMP", 11, 1}, {"COMP", 12, 1}, {"COMP", 13, 2},
               {"COMP", 16, 2}, {"COMP", 17, 3}, {"SIMP", 8, 4},  {"SIMP", 9, 5},  {"SIMP", 12, 6},
               {"simp", 16, 7}, {"SIMP", 30, 7}, {"HELV", 5, 8},  {"HELV", 12, 9}, {"HELV", 14, 10},
               {"HELV", 40, 11}};
  for (const Case &c : cases) {
    height(c.height);
    std::string out = capture_stdout([&] { bmpfnt(c.family); });
    EXPECT_EQ(out, "") << c.family << " " << c.height;
    EXPECT_EQ(loaded_slot(), c.slot) << c.family << " " << c.height;
    EXPECT_EQ(st->font_kind, 3);
    EXPECT_STREQ(st->ps_font_name, c.family);
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r->bdf_font_loaded[i], 1) << kFiles[i];
  // Below 0.3 pixels per plot unit the height counts 1.2 times: 40 units at
  // 0.25 pixels are 12 pixels, complx12 and simplx12.
  close_plot();
  metafl("VIRT");
  st->window_geometry_mode = 2;
  st->requested_window_width = 501;
  st->requested_window_height = 501;
  page(2001, 2001);
  capture_stdout([] { kelini(); });
  ASSERT_DOUBLE_EQ(st->plot_to_pixel_scale, 0.25);
  r = st->output_record;
  height(40);
  bmpfnt("COMP");
  EXPECT_EQ(loaded_slot(), 1);
  bmpfnt("SIMP");
  EXPECT_EQ(loaded_slot(), 6);
}

TEST_F(BdfFontsTest, FontsAreReadOnceAndFollowTheHeight) {
  own_font("helve12", kOneGlyph);
  ASSERT_NE(open(), nullptr);
  height(12);
  bmpfnt("HELV");
  ASSERT_EQ(loaded_slot(), 9);
  BdfFont *font = r->current_bdf_font;
  std::remove("fonts/helve12.bdf");
  std::string out = capture_stdout([] { bmpfnt("HELV"); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(r->current_bdf_font, font);
  // A new height selects the file of that height again through bmpfnt.
  out = capture_stdout([] { height(18); });
  EXPECT_NE(out.find("Warning 159: Open error for bitmap font"), std::string::npos) << out;
  EXPECT_EQ(r->current_bdf_font, font);
  EXPECT_EQ(r->bdf_font_loaded[11], 0);
}

TEST_F(BdfFontsTest, MissingFileAndBadFamily) {
  setenv("KELVOR", "/nonexistent", 1);
  ASSERT_NE(open(), nullptr);
  std::string out = capture_stdout([] { bmpfnt("COMP"); });
  EXPECT_NE(out.find("Warning 159: Open error for bitmap font"), std::string::npos) << out;
  EXPECT_EQ(st->font_kind, 0);
  EXPECT_EQ(r->current_bdf_font, nullptr);
  out = capture_stdout([] { bmpfnt("ARIAL"); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos) << out;
}

TEST_F(BdfFontsTest, GlyphBitsAtAngles) {
  own_font("simplx12", kOneGlyph);
  ASSERT_NE(open(), nullptr);
  height(12);
  bmpfnt("SIMP");
  ASSERT_NE(r->current_bdf_font, nullptr);
  EXPECT_EQ(st->device_font_widths['A' - 32], 90);
  EXPECT_EQ(st->device_font_widths['B' - 32], 0);
  ras_set_colour(st, 3);
  // A5 sets the columns 0, 2, 5 and 7 from the BBX x offset (3), on the row
  // above the baseline; 80 the column 0 on the baseline.
  bdf_draw_glyph(st, 'A', 20, 30, 0, st->device_code);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(drawn(23 + k, 29), k == 0 || k == 2 || k == 5 || k == 7) << k;
  EXPECT_TRUE(drawn(23, 30));
  EXPECT_EQ(drawn_count(), 5);
  // A quarter turn: bit column k on row y - k, bitmap row r on column x - r.
  std::memset(r->current_raster, 0, static_cast<size_t>(r->row_bytes) * r->area_height);
  bdf_draw_glyph(st, 'A', 60, 50, 90, st->device_code);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(drawn(59, 50 - 3 - k), k == 0 || k == 2 || k == 5 || k == 7) << k;
  EXPECT_TRUE(drawn(60, 47));
  EXPECT_EQ(drawn_count(), 5);
  // Glyphs keep to the clip rectangle and the raster.
  std::memset(r->current_raster, 0, static_cast<size_t>(r->row_bytes) * r->area_height);
  r->clip_x1 = 25;
  bdf_draw_glyph(st, 'A', 20, 30, 0, st->device_code);
  bdf_draw_glyph(st, 'A', 118, 0, 0, st->device_code);
  bdf_draw_glyph(st, 'A', -2000000000, 2000000000, 33, st->device_code);
  EXPECT_EQ(drawn_count(), 3);
  EXPECT_FALSE(drawn(23, 29));
}

TEST_F(BdfFontsTest, TextInEveryFontOfTheLibrary) {
  ASSERT_NE(open(200, 60), nullptr);
  const char *families[3] = {"COMP", "SIMP", "HELV"};
  const int heights[4] = {8, 10, 12, 18};
  for (const char *family : families) {
    for (int h : heights) {
      ras_erase(st);
      height(h);
      std::string out = capture_stdout([&] { bmpfnt(family); });
      ASSERT_EQ(out, "") << family << " " << h;
      messag("Hallo Welt", 10, 10);
      flush_polyline(st);
      // Ink lies around the text line, inside the box the vector text takes.
      const int n = drawn_count();
      EXPECT_GT(n, 8 * h) << family << " " << h;
      const int length = nlmess("Hallo Welt");
      EXPECT_GT(length, 4 * h) << family << " " << h;
      bool outside = false;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
          if (drawn(x, y) && (y < 10 - h / 2 || y > 10 + 2 * h || x < 8 || x > 12 + length)) outside = true;
      EXPECT_FALSE(outside) << family << " " << h;
    }
  }
}

TEST_F(BdfFontsTest, TheLibraryFontFiles) {
  for (const char *name : kFiles) {
    FILE *f = std::fopen((kData + "/fonts/" + name + ".bdf").c_str(), "r");
    ASSERT_NE(f, nullptr) << name;
    auto *font = static_cast<BdfFont *>(std::calloc(1, sizeof(BdfFont)));
    EXPECT_EQ(bdf_read_font(f, font), kBdfOk) << name;
    std::fclose(f);
    // Every code of the text output has its glyph, record 32 is the blank.
    for (int c = 32; c <= 264; ++c) {
      const int e = map_latin_char_code(c, 0, 2);
      EXPECT_NE(bdf_find_glyph(font, e), nullptr) << name << " " << c << " " << e;
    }
    ASSERT_GT(font->glyph_count, 32);
    EXPECT_EQ(font->glyphs[32].encoding, 32);
    const BdfGlyph *h = bdf_find_glyph(font, 'H');
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->y_offset, 0) << name;
    EXPECT_EQ(h->height, font->point_size) << name;
    bdf_free_font(font);
  }
}
