// Width tables of the standard PostScript fonts.
#include <cstdio>
#include <string>

#include "support/test_support.h"
#include "platform/ps_widths/ps_font_widths.h"

namespace {

struct WidthCase {
  const char *font;
  int font_index;
  int code;
  int width;
};

}  // namespace

TEST(PsWidths, TellingValuesOfTheStandardFonts) {
  const WidthCase cases[] = {
      {"Times-Roman", 0, ' ', 35},  {"Times-Roman", 0, 'A', 102}, {"Times-Roman", 0, 'a', 62},
      {"Helvetica", 4, ' ', 39},    {"Helvetica", 4, 'A', 94},    {"Helvetica", 4, 'a', 78},
      {"Symbol", 34, ' ', 35},      {"Symbol", 34, 'A', 102},     {"Symbol", 34, 'a', 89},
      {"Courier", 18, 'A', 84},     {"Courier-Bold", 19, 133, 84}, {"Courier", 18, ' ', 84},
      // Oblique faces share the table of their upright face.
      {"Helvetica-Oblique", 6, 'A', 94},
  };
  for (const WidthCase &c : cases) {
    int table = ps_font_width_table_of[c.font_index];
    EXPECT_EQ(ps_width_byte(table, c.code), c.width) << c.font << " code " << c.code;
  }
}

TEST(PsWidths, PackingHighByteHoldsTheEvenEntry) {
  // Times-Roman: blank (entry 0) in the high byte, "!" (entry 1) in the low.
  EXPECT_EQ(ps_width_tables[0][0] >> 8, 35);
  EXPECT_EQ(ps_width_tables[0][0] & 0xFF, ps_width_byte(1, '!'));
  // Internal codes 127..133 of the text fonts are the umlauts and sharp s:
  // Times-Roman A and A-dieresis have the same width, as do a and a-dieresis.
  EXPECT_EQ(ps_width_byte(1, 127), ps_width_byte(1, 'A'));
  EXPECT_EQ(ps_width_byte(1, 130), ps_width_byte(1, 'a'));
  // Symbol: the accented Greek capitals take the plain capitals' widths.
  EXPECT_EQ(ps_width_byte(21, 127), ps_width_byte(21, 'A'));
  EXPECT_EQ(ps_width_byte(21, 133), ps_width_byte(21, 'W'));
}

TEST(PsWidths, OutOfRangeLookupsGiveZero) {
  EXPECT_EQ(ps_width_byte(1, 31), 0);
  EXPECT_EQ(ps_width_byte(1, 134), 0);
  EXPECT_EQ(ps_width_byte(26, 'A'), 0);
  EXPECT_EQ(ps_width_byte(-1, 'A'), 0);
}

// The committed table is what the generator makes from the installed AFM files.
TEST(PsWidths, CommittedTableMatchesGenerator) {
  const std::string afm_dir = "/usr/share/fonts/type1/urw-base35";
  if (!file_exists(afm_dir + "/NimbusRoman-Regular.afm")) GTEST_SKIP() << "fonts-urw-base35 not installed";
  const std::string out = ::testing::TempDir() + "ps_widths_regenerated.cpp";
  std::string cmd = "/usr/bin/python3 " KELVOR_SOURCE_DIR "/tools/gen_ps_widths.py " + afm_dir + " " + out;
  ASSERT_EQ(run_command(cmd), 0);
  EXPECT_EQ(read_file(out), read_file(KELVOR_SOURCE_DIR "/src/platform/ps_widths/ps_font_widths.cpp"));
  std::remove(out.c_str());
}
