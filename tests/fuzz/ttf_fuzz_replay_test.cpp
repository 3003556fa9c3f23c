// Replays the TrueType reader's fuzzing entry over the malformed fixtures
// of corpus/ttf and over damaged copies of a valid font, so the reader's
// bounds checks run under the sanitizers in every test run.
#include <dirent.h>

#include <string>
#include <vector>

#include "platform/truetype_reader.h"
#include "support/test_support.h"

namespace {

const std::string kCorpus = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/ttf";

std::vector<uint8_t> bytes_of(const std::string &path) {
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

int status_of(const std::string &name) {
  std::vector<uint8_t> d = bytes_of(kCorpus + "/" + name);
  // A copy in a buffer of exactly the file's size lets ASan see any overread.
  std::vector<uint8_t> exact(d);
  return ttf_fuzz_entry(exact.empty() ? nullptr : exact.data(), exact.size());
}

}  // namespace

TEST(TtfFuzzReplay, MalformedFixturesAreRefusedOrReadSafely) {
  struct Case {
    const char *file;
    int status;
  } cases[] = {
      {"valid_minimal.ttf", kTtfOk},
      {"empty.ttf", kTtfTooShort},
      {"truncated_directory.ttf", kTtfTooShort},
      {"table_past_end.ttf", kTtfMissingTable},
      {"head_too_short.ttf", kTtfMissingTable},
      {"hmetrics_zero.ttf", kTtfBadValues},
      {"hmtx_shorter_than_metrics.ttf", kTtfBadValues},
      {"units_per_em_zero.ttf", kTtfBadValues},
      // Broken cmaps leave the font usable with unmapped characters.
      {"cmap_segments_past_end.ttf", kTtfOk},
      {"cmap_range_offset_outside.ttf", kTtfOk},
      {"cmap_length_past_table.ttf", kTtfOk},
  };
  for (const Case &c : cases) EXPECT_EQ(status_of(c.file), c.status) << c.file;
}

TEST(TtfFuzzReplay, EveryFixtureInTheCorpusRuns) {
  DIR *d = opendir(kCorpus.c_str());
  ASSERT_NE(d, nullptr);
  int n = 0;
  while (dirent *e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    status_of(e->d_name);
    ++n;
  }
  closedir(d);
  EXPECT_GE(n, 10);
}

TEST(TtfFuzzReplay, BrokenCmapsMapNothingOutsideTheirData) {
  for (const char *name : {"cmap_segments_past_end.ttf", "cmap_range_offset_outside.ttf"}) {
    std::vector<uint8_t> d = bytes_of(kCorpus + "/" + name);
    TtfMetrics m;
    ASSERT_EQ(ttf_read_metrics(d.data(), d.size(), &m), kTtfOk);
    EXPECT_EQ(ttf_glyph_index(&m, 'A'), 0) << name;
  }
}

TEST(TtfFuzzReplay, ValidFixtureMapsAndMeasures) {
  std::vector<uint8_t> d = bytes_of(kCorpus + "/valid_minimal.ttf");
  TtfMetrics m;
  ASSERT_EQ(ttf_read_metrics(d.data(), d.size(), &m), kTtfOk);
  EXPECT_EQ(m.units_per_em, 1000);
  EXPECT_EQ(m.ascender, 800);
  EXPECT_EQ(m.descender, -200);
  EXPECT_EQ(ttf_glyph_index(&m, 'A'), 1);
  EXPECT_EQ(ttf_glyph_index(&m, 'B'), 2);
  EXPECT_EQ(ttf_glyph_index(&m, 'C'), 0);
  EXPECT_EQ(ttf_advance_width(&m, 1), 600);
  EXPECT_EQ(ttf_advance_width(&m, 2), 700);
  // Glyphs past the last long metric take its advance.
  EXPECT_EQ(ttf_advance_width(&m, 40), 700);
}

TEST(TtfFuzzReplay, TruncationsAndByteFlipsOfAValidFont) {
  std::vector<uint8_t> valid = bytes_of(kCorpus + "/valid_minimal.ttf");
  for (size_t n = 0; n <= valid.size(); ++n) {
    std::vector<uint8_t> prefix(valid.begin(), valid.begin() + static_cast<long>(n));
    ttf_fuzz_entry(prefix.empty() ? nullptr : prefix.data(), prefix.size());
  }
  for (size_t i = 0; i < valid.size(); ++i) {
    for (uint8_t v : {0x00, 0x7F, 0xFF}) {
      std::vector<uint8_t> copy(valid);
      copy[i] = v;
      ttf_fuzz_entry(copy.data(), copy.size());
    }
  }
}
