// TrueType fonts: finding and loading the file, the glyph geometry (height
// of A, quadratic segments, composites, advances), filled characters, and
// DejaVu Sans compared with an independent rasteriser.
#include <cstdlib>
#include <sstream>

#include "draw/pdf_ps_render.h"
#include "platform/font_files.h"
#include "text/text_fixture.h"

namespace {

const std::string kGlyphs = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/ttf_glyph/";
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

TEST_F(TextTest, FontFileIsFoundAsGivenInTheSystemFoldersAndTheInstallation) {
  open_plot();
  // As given.
  std::string path = kGlyphs + "valid_glyphs.ttf";
  ttfont(path.c_str());
  EXPECT_EQ(st_->font_kind, 4);
  EXPECT_EQ(std::string(st_->ps_font_name), path.substr(0, 80));
  // A bare file name below the system's TrueType folders, in any case, and a
  // path relative to them.
  kelalf();
  ttfont("dejavusans.ttf");
  EXPECT_EQ(st_->font_kind, 4);
  EXPECT_EQ(std::string(st_->ps_font_name), kDejaVu);
  kelalf();
  ttfont("dejavu/DejaVuSans.ttf");
  EXPECT_EQ(std::string(st_->ps_font_name), kDejaVu);
  // The fonts folder of the installation directory.
  system(("mkdir -p inst/fonts && cp " + path + " inst/fonts/mine.ttf").c_str());
  kelalf();
  setenv("KELVOR", (dir_ + "/inst").c_str(), 1);
  ttfont("mine.ttf");
  unsetenv("KELVOR");
  EXPECT_EQ(st_->font_kind, 4);
  EXPECT_EQ(std::string(st_->ps_font_name), dir_ + "/inst/fonts/mine.ttf");
  // Nowhere: warning 36 and the font in use stays.
  std::string out = messages([] { ttfont("no-such-font.ttf"); });
  EXPECT_NE(out.find("Warning 36: File error in ttfont!"), std::string::npos) << out;
  EXPECT_EQ(st_->font_kind, 4);
  EXPECT_NE(st_->truetype_state, nullptr);
  close_plot();
  EXPECT_EQ(current_global_state()->truetype_state, nullptr);
}

// A font that cannot be read leaves the previous TrueType font in use.
TEST_F(TextTest, FailedLoadKeepsThePreviousFont) {
  open_plot();
  ttfont((kGlyphs + "valid_glyphs.ttf").c_str());
  const TrueTypeState *before = st_->truetype_state;
  std::string out = messages([] { ttfont((kGlyphs + "missing_glyf.ttf").c_str()); });
  EXPECT_NE(out.find("Warning 185: Missing table glyf in ttfont!"), std::string::npos) << out;
  EXPECT_EQ(st_->truetype_state, before);
  EXPECT_EQ(st_->font_kind, 4);
  messag("A", 100, 100);
  EXPECT_FALSE(close_plot().empty());
}

TEST_F(TextTest, CapitalAIsExactlyTheCharacterHeight) {
  open_plot();
  ttfont(kDejaVu);
  height(200);
  messag("A", 100, 100);
  Box b = extent(close_plot());
  // The baseline lies h - 1 below the corner; A stands on it, h high.
  EXPECT_NEAR(b.y1, 299, 1e-3);
  EXPECT_NEAR(b.y0, 99, 1e-3);
  EXPECT_NEAR(b.x0, 100, 1e-3);
}

// The fixture glyphs (font units, A is 700 high): B has two quadratic
// segments, D is A at half height, E is A and B side by side.
TEST_F(TextTest, QuadraticSegmentsCompositesAndClosedContours) {
  open_plot();
  ttfont((kGlyphs + "valid_glyphs.ttf").c_str());
  height(36);
  messag("A", 100, 100);
  messag("B", 300, 100);
  height(20);
  messag("B", 500, 100);
  height(70);
  messag("A", 100, 500);
  messag("D", 300, 500);
  messag("C", 500, 500);
  std::vector<Polyline> lines = close_plot();
  ASSERT_EQ(lines.size(), 7u);
  // On-curve points only: the triangle and a closing copy of its start.
  EXPECT_EQ(lines[0].size(), 4u);
  EXPECT_EQ(lines[0].front(), lines[0].back());
  // Each quadratic segment: 6 chords at height 36, 4 (the minimum) at 20.
  EXPECT_EQ(lines[1].size(), 13u);
  EXPECT_EQ(lines[2].size(), 9u);
  EXPECT_EQ(lines[1].front(), lines[1].back());
  // The composite with a y scale of 0.5 halves the height only.
  Box a = extent({lines[3]}), half = extent({lines[4]});
  EXPECT_NEAR(a.y1 - a.y0, 70, 1e-3);
  EXPECT_NEAR(half.y1 - half.y0, 35, 1e-3);
  EXPECT_NEAR(half.x1 - half.x0, a.x1 - a.x0, 1e-3);
  // Two contours (outer and inner square) of the same glyph.
  EXPECT_EQ(lines[5].size(), 5u);
  EXPECT_EQ(lines[6].size(), 5u);
}

TEST_F(TextTest, TrueTypeAdvancesBlanksAndFixedPitch) {
  open_plot();
  ttfont((kGlyphs + "valid_glyphs.ttf").c_str());
  height(100);
  // A glyph advances by its ink width (A: 1000 units = 100 / 0.7 plot
  // units) plus 0.18 h; a blank by h / 4 plus the same gap.
  const double a = 100 / 0.7, gap = 0.18 * 100;
  EXPECT_EQ(nlmess("A"), round_nearest(a));
  EXPECT_EQ(nlmess("AA"), round_nearest(2 * a + gap));
  EXPECT_EQ(nlmess("A A"), round_nearest(2 * a + 25 + 2 * gap));
  // An empty glyph advances as a blank and draws nothing.
  ttfont((kGlyphs + "empty_glyph.ttf").c_str());
  EXPECT_EQ(nlmess("ABA"), round_nearest(2 * a + 25 + 2 * gap));
  // Fixed pitch: every character, blank included, takes the cell.
  fixspc(1.0);
  const double cell = 1.399999976158142 * 99;
  EXPECT_EQ(nlmess("A A"), round_nearest(3 * cell));
  close_plot();
}

// Filled characters: horizontal lines one plot unit apart inside the
// outline, none in the counter of a glyph with an inner contour.
TEST_F(TextTest, ShadedTrueTypeCharactersAreFilledByScanLines) {
  open_plot();
  ttfont((kGlyphs + "valid_glyphs.ttf").c_str());
  shdcha();
  height(70);
  messag("C", 100, 100);
  std::vector<Polyline> lines = close_plot();
  // The squares span 0..70 and 20..50 (700 and 200..500 font units).
  int spans = 0;
  for (size_t i = 2; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 2u);
    EXPECT_DOUBLE_EQ(lines[i][0].second, lines[i][1].second);
    double y = 169 - lines[i][0].second;  // up from the baseline
    double x0 = std::min(lines[i][0].first, lines[i][1].first) - 100;
    double x1 = std::max(lines[i][0].first, lines[i][1].first) - 100;
    if (y > 20 && y < 50) {
      EXPECT_TRUE((std::abs(x0) < 1e-3 && std::abs(x1 - 20) < 1e-3) ||
                  (std::abs(x0 - 50) < 1e-3 && std::abs(x1 - 70) < 1e-3))
          << y << " " << x0 << " " << x1;
    } else {
      EXPECT_NEAR(x0, 0, 1e-3);
      EXPECT_NEAR(x1, 70, 1e-3);
    }
    ++spans;
  }
  // 70 scan lines, two stretches on the 30 that cross the counter.
  EXPECT_EQ(spans, 100);
}

// DejaVu Sans drawn filled into PDF and rendered at 254 dpi (one pixel per
// plot unit) matches Pillow's rendering of the same file.
TEST_F(KelvorTest, DejaVuGlyphsMatchAnIndependentRasteriser) {
  metafl("PDF");
  page(1300, 450);
  setfil("dejavu.pdf");
  capture_stdout([] {
    kelini();
    ttfont("DejaVuSans.ttf");
    shdcha();
    height(250);
    messag("A", 100, 100);
    messag("g", 500, 100);
    messag("%", 900, 100);
    kelfin();
  });
  ASSERT_EQ(run_command("pdftoppm -gray -r 254 -singlefile dejavu.pdf page"), 0);
  std::string out;
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/text/ttf_ink_iou.py page.pgm " +
                            std::string(kDejaVu) + " 'Ag%' 50 400",
                        &out),
            0)
      << out;
  std::istringstream lines(out);
  std::string ch;
  double value;
  int n = 0;
  while (lines >> ch >> value) {
    EXPECT_GE(value, 0.8) << ch;
    ++n;
  }
  EXPECT_EQ(n, 3) << out;
}

// A font loaded outside a plot is released with the state record (the leak
// checker of the sanitizer build reports it otherwise).
TEST(TrueTypeRecord, FontLoadedAtLevelZeroIsFreedWithTheRecord) {
  unit(nullptr);
  ttfont(kDejaVu);
  ASSERT_NE(current_global_state()->truetype_state, nullptr);
  delglb();
}
