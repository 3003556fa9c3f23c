// Replays the glyph reader's fuzzing harness over the malformed fixtures of
// corpus/ttf_glyph and over damaged copies of a valid font, and checks the
// warning each defect gives when the font is loaded with ttfont and its
// characters are drawn: a bad font is refused, a bad glyph draws nothing.
#include <dirent.h>

#include <string>
#include <vector>

#include "text/text_fixture.h"
#include "ttf_glyph_harness.h"

namespace {

const std::string kCorpus = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/ttf_glyph";

std::vector<uint8_t> bytes_of(const std::string &path) {
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace

TEST_F(KelvorTest, GlyphFuzzHarnessRunsOverEveryFixture) {
  DIR *d = opendir(kCorpus.c_str());
  ASSERT_NE(d, nullptr);
  int n = 0;
  while (dirent *e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::vector<uint8_t> bytes = bytes_of(kCorpus + "/" + e->d_name);
    ttf_glyph_fuzz_one(bytes.data(), bytes.size(), dir_);
    ++n;
  }
  closedir(d);
  EXPECT_GE(n, 20);
}

TEST_F(KelvorTest, GlyphFuzzHarnessOnDamagedCopiesOfAValidFont) {
  std::vector<uint8_t> valid = bytes_of(kCorpus + "/valid_glyphs.ttf");
  EXPECT_EQ(ttf_glyph_fuzz_one(valid.data(), valid.size(), dir_), 0);
  for (size_t n = 0; n < valid.size(); n += 7) ttf_glyph_fuzz_one(valid.data(), n, dir_);
  for (size_t i = 0; i < valid.size(); i += 3) {
    for (uint8_t v : {0x00, 0x80, 0xFF}) {
      std::vector<uint8_t> copy(valid);
      copy[i] = v;
      ttf_glyph_fuzz_one(copy.data(), copy.size(), dir_);
    }
  }
}

// Each fixture loaded with ttfont and its characters drawn: the warning of
// the load, the warning of the drawing ("" for none), and whether the font
// is in use afterwards.
TEST_F(TextTest, DefectsOfFontFilesAndGlyphsAreReported) {
  struct Case {
    const char *file;
    const char *load;      // warning text of ttfont, "" for none
    const char *text;      // drawn after a successful load
    const char *drawing;   // warning text of the drawing, "" for none
  } cases[] = {
      {"valid_glyphs.ttf", "", "ABCDE", ""},
      {"valid_long_loca.ttf", "", "ABCDE", ""},
      {"loca_beyond_glyf.ttf", "", "AB", "Warning 119: Read error or damaged data in TrueType font"},
      {"loca_decreasing.ttf", "", "AB", "Warning 119"},
      {"loca_short.ttf", "Warning 186: Bad size in table loca", "", ""},
      {"endpts_decreasing.ttf", "", "AB", "Warning 119"},
      {"endpts_beyond_points.ttf", "", "AB", "Warning 119"},
      {"flags_repeat_past_end.ttf", "", "AB", "Warning 119"},
      {"coordinates_truncated.ttf", "", "AB", "Warning 119"},
      {"instructions_past_end.ttf", "", "AB", "Warning 119"},
      {"composite_nested.ttf", "", "ABC", "Warning 188: Bad number of contours"},
      {"composite_bad_index.ttf", "", "AB", "Warning 189: Bad glyph index"},
      {"composite_truncated.ttf", "", "AB", "Warning 119"},
      {"composite_empty_component.ttf", "", "AC", "Warning 188"},
      {"cmap_index_outside.ttf", "", "A", "Warning 189"},
      {"cmap_not_microsoft.ttf", "Warning 183: No Microsoft encoding found in table cmap", "", ""},
      {"cmap_format_6.ttf", "Warning 184: Format should be 4 in table cmap", "", ""},
      {"cmap_subtable_short.ttf", "Warning 186: Bad size in table cmap", "", ""},
      {"missing_glyf.ttf", "Warning 185: Missing table glyf", "", ""},
      {"maxp_version_05.ttf", "Warning 186: Bad size in table maxp", "", ""},
      {"head_wrong_size.ttf", "Warning 186: Bad size in table head", "", ""},
      {"empty_glyph.ttf", "", "AB", ""},
      {"no_capital_a.ttf", "", "A", ""},
      {"contour_starts_off_curve.ttf", "", "AB", ""},
  };
  for (const Case &c : cases) {
    open_plot();
    std::string path = kCorpus + "/" + c.file;
    std::string out = messages([&] { ttfont(path.c_str()); });
    if (c.load[0]) {
      EXPECT_NE(out.find(c.load), std::string::npos) << c.file << ": " << out;
      EXPECT_NE(st_->font_kind, 4) << c.file;
    } else {
      EXPECT_EQ(out, "") << c.file;
      EXPECT_EQ(st_->font_kind, 4) << c.file;
      out = messages([&] { messag(c.text, 100, 300); });
      if (c.drawing[0]) {
        EXPECT_NE(out.find(c.drawing), std::string::npos) << c.file << ": " << out;
      } else {
        EXPECT_EQ(out, "") << c.file;
      }
    }
    close_plot();
  }
}

// A glyph whose contours flatten to more points than the reader takes.
TEST_F(TextTest, GlyphWithTooManyPointsIsRefused) {
  open_plot();
  std::string path = kCorpus + "/many_points.ttf";
  ttfont(path.c_str());
  height(2000);
  std::string out = messages([] { messag("B", 100, 100); });
  EXPECT_NE(out.find("Warning 187: Overflow for contour points"), std::string::npos) << out;
  close_plot();
}

// A filled glyph far larger than the page draws only the scan lines that can
// reach it: B is a million plot units high and ends on the baseline (135).
TEST_F(TextTest, HugeFilledGlyphCostsNoMoreThanThePage) {
  open_plot();
  std::string path = kCorpus + "/tiny_capital_a.ttf";
  ttfont(path.c_str());
  shdcha();
  messag("B", 100, 100);
  std::vector<Polyline> lines = close_plot();
  EXPECT_GT(lines.size(), 135u);
  EXPECT_LT(lines.size(), 145u);
}
