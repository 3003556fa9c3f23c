// Face-name mapping and advance widths of the platform layer's fonts.
#include <cmath>
#include <string>

#include "platform/font_files.h"
#include "platform/gdi.h"
#include "support/test_support.h"

namespace {

class FontTest : public KelvorTest {
 protected:
  void TearDown() override {
    font_set_search_path(nullptr);
    KelvorTest::TearDown();
  }
  // Width of a character in a font of the given em height, measured through
  // a metafile context as the text output does.
  int width_of(const char *face, int weight, uint32_t code, int em = 2048, std::string *file = nullptr) {
    GdiHandle dc = gdi_create_metafile("measure.wmf");
    GdiHandle font = gdi_create_font(-em, 0, 0, 0, weight, 0, kGdiAnsiCharset, face);
    GdiHandle old = gdi_select_object(dc, font);
    int w = -1;
    gdi_get_char_width(dc, code, code, &w);
    if (file) *file = gdi_font_file(font);
    gdi_select_object(dc, old);
    gdi_delete_object(font);
    gdi_delete_metafile(gdi_close_metafile(dc));
    return w;
  }
};

bool liberation_installed() { return file_exists("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"); }

}  // namespace

TEST_F(FontTest, FaceNamesMapToMetricCompatibleFamilies) {
  struct Case {
    const char *face;
    int family;
  } cases[] = {
      {"Times New Roman", kFamilySerif}, {"times new roman bold", kFamilySerif}, {"Arial", kFamilySans},
      {"Arial Italic", kFamilySans},     {"Arial Narrow", kFamilySansNarrow},   {"Courier New", kFamilyMono},
      {"Courier New Bold Italic", kFamilyMono}, {"Helvetica", kFamilySans},    {"Lucida Console", kFamilyMono},
      {"Georgia", kFamilySerif},         {"DejaVu Serif", kFamilySerif},        {"Microsoft Sans Serif", kFamilySans},
      {"Wingdings", kFamilySans},        {"", kFamilySans},
  };
  for (const Case &c : cases) EXPECT_EQ(font_family_of_face(c.face), c.family) << c.face;
}

TEST_F(FontTest, LiberationFilesGiveTheFontsOwnWidths) {
  if (!liberation_installed()) GTEST_SKIP() << "fonts-liberation not installed";
  std::string file;
  EXPECT_EQ(width_of("Arial", kGdiFwNormal, 'A', 2048, &file), 1366);
  EXPECT_NE(file.find("LiberationSans-Regular.ttf"), std::string::npos) << file;
  EXPECT_EQ(width_of("Arial", kGdiFwNormal, ' '), 569);
  EXPECT_EQ(width_of("Times New Roman", kGdiFwNormal, 'A', 2048, &file), 1479);
  EXPECT_NE(file.find("LiberationSerif-Regular.ttf"), std::string::npos) << file;
  EXPECT_EQ(width_of("Courier New Bold", kGdiFwBold, 'i', 2048, &file), 1229);
  EXPECT_NE(file.find("LiberationMono-Bold.ttf"), std::string::npos) << file;
  EXPECT_EQ(width_of("Arial", kGdiFwBold, 'A'), 1479);
  // A face without a file of its own falls back to Liberation Sans.
  EXPECT_EQ(width_of("Wingdings", kGdiFwNormal, 'A', 2048, &file), 1366);
  EXPECT_NE(file.find("LiberationSans-Regular.ttf"), std::string::npos) << file;
  // Scaled to the em: 1366 / 2048 of 20 units.
  EXPECT_EQ(width_of("Arial", kGdiFwNormal, 'A', 20), 13);
}

TEST_F(FontTest, AnInstalledFileOfTheFaceIsPreferred) {
  // A directory with a font of its own under a face name's file names.
  const std::string fixture = read_file(KELVOR_SOURCE_DIR "/tests/fuzz/corpus/ttf/valid_minimal.ttf");
  write_file("MyFace-Regular.ttf", fixture);
  write_file("MyFace-Bold.ttf", fixture);
  font_set_search_path((dir_ + ":/nonexistent").c_str());
  std::string file;
  EXPECT_EQ(width_of("My Face Bold", kGdiFwBold, 'A', 1000, &file), 600);
  EXPECT_EQ(file, dir_ + "/MyFace-Bold.ttf");
  EXPECT_EQ(width_of("MyFace", kGdiFwNormal, 'B', 1000, &file), 700);
  EXPECT_EQ(file, dir_ + "/MyFace-Regular.ttf");
}

TEST_F(FontTest, WithoutFilesThePostScriptWidthsStandIn) {
  font_set_search_path(dir_.c_str());
  std::string file = "unset";
  // Width bytes times 7.112 thousandths of the em: Helvetica "A" 94,
  // Times-Roman "A" 102, Courier 84.
  EXPECT_EQ(width_of("Arial", kGdiFwNormal, 'A', 1000, &file), 669);
  EXPECT_EQ(file, "");
  EXPECT_EQ(width_of("Times New Roman", kGdiFwNormal, 'A', 1000), 725);
  EXPECT_EQ(width_of("Courier New", kGdiFwNormal, 'w', 1000), 597);
  // Umlauts and accented letters advance like their base letters.
  EXPECT_EQ(width_of("Arial", kGdiFwNormal, 0xC4, 1000), 669);
  EXPECT_EQ(width_of("Times New Roman", kGdiFwNormal, 0xE9, 1000), width_of("Times New Roman", kGdiFwNormal, 'e', 1000));
}

TEST_F(FontTest, CellHeightsAndMetrics) {
  if (!liberation_installed()) GTEST_SKIP() << "fonts-liberation not installed";
  ResolvedFont f;
  // A positive height is the cell (ascent + descent = 2288 font units).
  font_resolve("Arial", 2288, kGdiFwNormal, 0, &f);
  EXPECT_NEAR(f.em_pixels, 2048.0, 1e-9);
  EXPECT_EQ(f.ascent, 1854);
  EXPECT_EQ(f.descent, 434);
  EXPECT_EQ(f.external_leading, 67);
  EXPECT_NEAR(font_advance(&f, 'A'), 1366.0, 1e-9);
  EXPECT_EQ(font_advance(&f, 7), 0.0);  // control characters do not advance
}
