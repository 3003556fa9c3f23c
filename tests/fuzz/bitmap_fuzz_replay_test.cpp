// Replays the bitmap-file reader's fuzzing entry over the fixtures of
// corpus/bitmap and over damaged copies of valid files, so that its checks
// run under the sanitizers in every test run.
#include <dirent.h>

#include <string>
#include <vector>

#include "raster/raster.h"
#include "screen/screen.h"
#include "support/test_support.h"

namespace {

// Feeds whole fixtures, prefixes and single-byte variants to two readers of one format, the raster
// one and the window one, and looks at the status each returns. Bytes come from disk through
// bytes_of and go to status_of or window_status_of. Named fixtures and prefixes have their raster
// status asserted; the corpus sweep and the byte changes drop it, but the range check inside
// window_status_of still applies there.
const std::string kCorpus = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/bitmap";

std::vector<uint8_t> bytes_of(const std::string &name) {
  std::string s = read_file(kCorpus + "/" + name);
  return std::vector<uint8_t>(s.begin(), s.end());
}

// data() of an empty vector may or may not be null, so empty input is always passed as null with
// size 0. The prefix of length 0 below takes this path.
int status_of(const std::vector<uint8_t> &d) { return bitmap_fuzz_entry(d.empty() ? nullptr : d.data(), d.size()); }

// The same file read into a 32-bit window; its codes are those of the raster
// reader, with 4 for a depth the window cannot take.
int window_status_of(const std::vector<uint8_t> &d) {
  const int status = screen_bitmap_fuzz_entry(d.empty() ? nullptr : d.data(), d.size());
  // Checked here so that callers which drop the result still test the range. The failure is not
  // fatal and the status is returned either way.
  EXPECT_TRUE(status == -1 || (status >= 0 && status <= 4)) << status;
  return status;
}

}  // namespace

TEST(BitmapFuzzReplay, FixturesAreReadOrRefused) {
  struct Case {
    const char *file;
    int status;
  } cases[] = {
      {"rgb_into_rgb.bin", 0},          {"rgb_into_index.bin", 0},        {"index_block.bin", 0},
      {"index_offset_layout.bin", 0},   {"index_into_rgb.bin", 0},        {"index_padded_rows.bin", 0},
      {"wider_and_taller.bin", 0},      {"narrower_and_shorter.bin", 0},  {"bgr32_layout4.bin", 0},
      {"rgb32_layout6.bin", 0},         {"bits32_layout0.bin", 0},        {"transparent_five.bin", 0},
      {"raster_byte_only.bin", 3},      {"short_header.bin", 3},          {"not_bitmap.bin", 3},
      {"bits16.bin", 3},                {"row_shorter_than_pixels.bin", 3}, {"width_zero.bin", 3},
      {"height_negative.bin", 3},       {"fields_too_wide.bin", 3},       {"row_bytes_huge.bin", 3},
      {"layout_out_of_range.bin", 3},   {"offset_out_of_range.bin", 3},   {"truncated_rows.bin", 3},
      {"truncated_block.bin", 3},       {"missing_numbers.bin", 3},       {"nul_in_header.bin", 3},
  };
  for (const Case &c : cases) EXPECT_EQ(status_of(bytes_of(c.file)), c.status) << c.file;
}

TEST(BitmapFuzzReplay, EveryFixtureInTheCorpusRuns) {
  DIR *d = opendir(kCorpus.c_str());
  ASSERT_NE(d, nullptr);
  int n = 0;
  while (dirent *e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    status_of(bytes_of(e->d_name));
    window_status_of(bytes_of(e->d_name));
    ++n;
  }
  closedir(d);
  // A lower bound, so new fixtures need no change here, while a nearly empty directory fails.
  EXPECT_GE(n, 20);
}

TEST(BitmapFuzzReplay, TruncationsAndByteFlipsOfValidFiles) {
  for (const char *name : {"rgb_into_rgb.bin", "index_block.bin", "bgr32_layout4.bin", "index_padded_rows.bin"}) {
    const std::vector<uint8_t> valid = bytes_of(name);
    // The bound is inclusive: a file of 100 bytes gives 101 inputs, of which 0 to 99 bytes must be
    // refused and 100 accepted. A seed added to this list must therefore need its very last byte.
    for (size_t n = 0; n <= valid.size(); ++n) {
      std::vector<uint8_t> prefix(valid.begin(), valid.begin() + static_cast<long>(n));
      const int status = status_of(prefix);
      EXPECT_EQ(status == 0, n == valid.size()) << name << " " << n;
      window_status_of(prefix);
    }
    // At most 96 positions times 5 values, 480 copies a file. Each copy starts from the valid
    // bytes, so changes never add up.
    for (size_t i = 0; i < valid.size() && i < 96; ++i) {
      for (uint8_t v : {0x00, 0x20, 0x2D, 0x39, 0xFF}) {
        std::vector<uint8_t> copy(valid);
        copy[i] = v;
        status_of(copy);
        window_status_of(copy);
      }
    }
  }
}

TEST(BitmapFuzzReplay, WindowReaderRefusesWhatTheRasterReaderRefuses) {
  // Headers that do not hold together are refused by both readers alike.
  for (const char *name : {"short_header.bin", "not_bitmap.bin", "row_shorter_than_pixels.bin", "width_zero.bin",
                           "height_negative.bin", "fields_too_wide.bin", "row_bytes_huge.bin",
                           "layout_out_of_range.bin", "offset_out_of_range.bin", "missing_numbers.bin"})
    EXPECT_EQ(window_status_of(bytes_of(name)), 3) << name;
  // Kept out of the loop above because the two readers differ here: the raster table gives 3 for
  // this file.
  EXPECT_EQ(window_status_of(bytes_of("bits16.bin")), 4);
  for (const char *name : {"rgb_into_rgb.bin", "index_block.bin", "bgr32_layout4.bin", "wider_and_taller.bin"})
    EXPECT_EQ(window_status_of(bytes_of(name)), 0) << name;
}
