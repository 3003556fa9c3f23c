// Replays the BDF reader's fuzzing entry over the fixtures of corpus/bdf
// and over damaged copies of a valid font, and checks what the reader keeps
// of each malformed file.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "text/bdf_fonts.h"

namespace {

const std::string kCorpus = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/bdf";

std::string text_of(const std::string &name) { return read_file(kCorpus + "/" + name); }

int fuzz(const std::string &s) {
  std::vector<uint8_t> d(s.begin(), s.end());
  return bdf_fuzz_entry(d.empty() ? nullptr : d.data(), d.size());
}

// The font read from a fixture, freed with the object.
struct ReadFont {
  explicit ReadFont(const std::string &name) {
    font = static_cast<BdfFont *>(std::calloc(1, sizeof(BdfFont)));
    FILE *f = std::fopen((kCorpus + "/" + name).c_str(), "r");
    code = f ? bdf_read_font(f, font) : -1;
    if (f) std::fclose(f);
  }
  ~ReadFont() { bdf_free_font(font); }
  const BdfGlyph *glyph(int e) const { return bdf_find_glyph(font, e); }
  int bits(int e) const {
    int n = 0;
    bdf_glyph_bits(glyph(e), [&](int64_t, int64_t) { ++n; });
    return n;
  }
  BdfFont *font = nullptr;
  int code = -1;
};

}  // namespace

TEST(BdfFuzzReplay, WhatTheReaderKeepsOfMalformedFonts) {
  struct Case {
    const char *file;
    int code, count;
    bool a, b;  // glyphs 65 and 66 found
  } cases[] = {
      {"valid_two_glyphs.bdf", kBdfOk, 2, true, true},
      {"empty.bdf", kBdfOk, 0, false, false},
      {"no_chars_line.bdf", kBdfOk, 0, false, false},
      {"chars_larger_than_glyphs.bdf", kBdfOk, 2, true, true},
      {"chars_smaller_than_glyphs.bdf", kBdfOk, 1, true, false},
      {"chars_negative.bdf", kBdfOk, 0, false, false},
      {"chars_huge.bdf", kBdfNoMemory, 0, false, false},
      // The glyph without ENDCHAR is dropped, the next one read.
      {"missing_endchar.bdf", kBdfOk, 1, false, true},
      {"bbx_taller_than_rows.bdf", kBdfOk, 2, true, true},
      {"bbx_huge_offsets.bdf", kBdfOk, 2, true, true},
      {"overlong_line.bdf", kBdfOk, 2, true, true},
      {"overlong_keyword_line.bdf", kBdfOk, 2, true, true},
      {"bitmap_over_1023.bdf", kBdfOk, 2, true, true},
      // Glyphs before CHARS are not stored and take no record.
      {"glyph_before_chars.bdf", kBdfOk, 1, false, true},
      {"crlf_lines.bdf", kBdfOk, 2, true, true},
      {"lowercase_hex.bdf", kBdfOk, 2, true, true},
      {"no_endfont.bdf", kBdfOk, 2, true, true},
      {"nul_bytes.bdf", kBdfOk, 2, true, true},
      {"second_chars_line.bdf", kBdfOk, 2, true, true},
  };
  for (const Case &c : cases) {
    ReadFont f(c.file);
    EXPECT_EQ(f.code, c.code) << c.file;
    EXPECT_EQ(f.font->glyph_count, c.count) << c.file;
    EXPECT_EQ(f.glyph(65) != nullptr, c.a) << c.file;
    EXPECT_EQ(f.glyph(66) != nullptr, c.b) << c.file;
    EXPECT_EQ(fuzz(text_of(c.file)), c.code) << c.file;
  }
}

TEST(BdfFuzzReplay, RowsAndLinesAreCut) {
  // A BBX taller than the rows draws the rows there are.
  EXPECT_EQ(ReadFont("bbx_taller_than_rows.bdf").bits(65), 8 + 2);
  // An over-long row keeps its first 512 characters.
  EXPECT_EQ(ReadFont("overlong_line.bdf").bits(65), 4 * 512 + 2);
  // A bitmap text keeps 1023 characters.
  ReadFont big("bitmap_over_1023.bdf");
  ASSERT_NE(big.glyph(65), nullptr);
  EXPECT_EQ(std::strlen(big.glyph(65)->bitmap), static_cast<size_t>(kBdfBitmapMax));
  // Only the upper-case digits count: "ff" and "a" are skipped, 5 is 0101.
  EXPECT_EQ(ReadFont("lowercase_hex.bdf").bits(65), 2);
  // The glyph's numbers are as given, however large.
  ReadFont huge("bbx_huge_offsets.bdf");
  ASSERT_NE(huge.glyph(65), nullptr);
  EXPECT_EQ(huge.glyph(65)->x_offset, 2147483647);
  EXPECT_EQ(huge.bits(65), 8);
  ReadFont valid("valid_two_glyphs.bdf");
  EXPECT_EQ(valid.font->point_size, 8);
  EXPECT_EQ(valid.font->box_y_offset, -1);
  EXPECT_EQ(valid.glyph(66)->advance_x, 6);
  EXPECT_EQ(valid.glyph(66)->height, 6);
}

TEST(BdfFuzzReplay, EveryFixtureInTheCorpusRuns) {
  DIR *d = opendir(kCorpus.c_str());
  ASSERT_NE(d, nullptr);
  int n = 0;
  while (dirent *e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    fuzz(text_of(e->d_name));
    ++n;
  }
  closedir(d);
  EXPECT_GE(n, 15);
}

TEST(BdfFuzzReplay, TruncationsAndByteFlipsOfAValidFont) {
  const std::string valid = text_of("valid_two_glyphs.bdf");
  for (size_t n = 0; n <= valid.size(); ++n) EXPECT_EQ(fuzz(valid.substr(0, n)), kBdfOk) << n;
  for (size_t i = 0; i < valid.size(); ++i) {
    for (char v : {'\0', '\n', ' ', '9', '-', 'F'}) {
      std::string copy(valid);
      copy[i] = v;
      fuzz(copy);
    }
  }
}
