// Replays the image readers' fuzzing entry over every file of their corpora
// (the valid seeds and one malformed fixture for each check) and over
// truncated and damaged copies of valid files, so the readers' bounds checks
// run under the sanitizers in every test run.  The TIFF LZW and PackBits
// decoders are replayed over theirs on their own.
#include <dirent.h>

#include <map>
#include <string>
#include <vector>

#include "raster/loaded_image.h"
#include "raster/tiff_decompress.h"
#include "support/test_support.h"

namespace {

// Runs four image readers through one entry that takes a format number, and calls two TIFF
// decompressors directly. The corpus directories are listed at run time, and for the image formats
// the name prefix "bad_" splits the files: those with it are looked up in a table of statuses, the
// others must give 0. The truncation test derives damaged input from a fixed list of valid files
// and drops the status, so a crash or sanitizer report is what shows a fault there.
const std::string kCorpus = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/";

std::vector<uint8_t> bytes_of(const std::string &path) {
  const std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

// A directory that cannot be opened gives an empty list rather than a failure; the image tests
// notice it through their file counts. readdir promises no order, so callers look results up by
// name.
std::vector<std::string> corpus_files(const std::string &kind) {
  std::vector<std::string> files;
  if (DIR *d = opendir((kCorpus + kind).c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') files.push_back(e->d_name);
    closedir(d);
  }
  return files;
}

// The entry over a copy of exactly the file's size, so ASan sees overreads.
int replay(int format, const std::vector<uint8_t> &data) {
  std::vector<uint8_t> exact(data);
  return image_fuzz_entry(format, exact.empty() ? nullptr : exact.data(), exact.size());
}

// kind serves both as the corpus subdirectory and as the first part of the keys in the expected
// table, so the two must keep the same spelling.
struct Format {
  const char *kind;
  int format;
};
const Format kFormats[] = {{"bmp", kFuzzBmp}, {"gif", kFuzzGif}, {"png", kFuzzPng}, {"tiff", kFuzzTiff}};

TEST(ImageFuzzReplay, MalformedFixturesGiveTheirStatus) {
  // A status of 0 marks damage the reader accepts, as in bmp/bad_index_beyond_table.bmp. Each new
  // "bad_" file in an image directory needs a row here.
  const std::map<std::string, int> expected = {
      // BMP
      {"bmp/bad_colours_used_huge.bmp", 0}, {"bmp/bad_index_beyond_table.bmp", 0},
      {"bmp/bad_width_negative.bmp", -3}, {"bmp/bad_height_zero.bmp", -3}, {"bmp/bad_size_huge.bmp", -3},
      {"bmp/bad_16bit.bmp", -3}, {"bmp/bad_32bit.bmp", -3}, {"bmp/bad_32bit_bitfields.bmp", -3},
      {"bmp/bad_rows_truncated.bmp", -3}, {"bmp/bad_rle_no_end.bmp", -3}, {"bmp/bad_rle8_with_1bit.bmp", -3},
      {"bmp/bad_rle_top_down.bmp", -3}, {"bmp/bad_header_core12.bmp", -3}, {"bmp/bad_offset_past_end.bmp", -3},
      // GIF
      {"gif/bad_index_beyond_table.gif", 0}, {"gif/bad_no_colour_table.gif", 0}, {"gif/bad_screen_huge.gif", -3},
      {"gif/bad_code_after_clear.gif", -3}, {"gif/bad_code_beyond_next.gif", -3},
      {"gif/bad_min_code_size.gif", -3}, {"gif/bad_no_end_code.gif", -3},
      {"gif/bad_trailer_for_terminator.gif", -3}, {"gif/bad_extension_truncated.gif", -3},
      {"gif/bad_image_width_zero.gif", -3},
      // PNG
      {"png/bad_type_depth.png", -3}, {"png/bad_width_zero.png", -3}, {"png/bad_size_huge.png", -3},
      {"png/bad_trns_length.png", -3}, {"png/bad_palette_missing.png", -3}, {"png/bad_bkgd_index_beyond.png", 0},
      {"png/bad_palette_index_beyond.png", -5}, {"png/bad_idat_truncated.png", -3},
      {"png/bad_zlib_corrupt.png", -4},
      // TIFF
      {"tiff/bad_rows_per_strip_huge.tif", 0}, {"tiff/bad_tile_width_zero.tif", -3},
      {"tiff/bad_palette_no_colormap.tif", -3}, {"tiff/bad_rgb_one_sample.tif", -3},
      {"tiff/bad_grey_three_samples.tif", -3}, {"tiff/bad_strip_past_end.tif", -3},
      {"tiff/bad_lzw_first_code.tif", -3}, {"tiff/bad_lzw_code_beyond_next.tif", -3},
      {"tiff/bad_lzw_no_end_code.tif", -3}, {"tiff/bad_packbits_overflow.tif", -12},
      {"tiff/bad_planar_separate.tif", -11}, {"tiff/bad_byte_counts_fewer.tif", -3},
      {"tiff/bad_unsupported_cmyk.tif", -11}, {"tiff/bad_unsupported_ycbcr.tif", -11},
      {"tiff/bad_unsupported_four_samples.tif", -11}, {"tiff/bad_unsupported_compression_7.tif", -11},
      {"tiff/bad_unsupported_predictor_16bit.tif", -11}, {"tiff/bad_five_samples_for_array.tif", -3},
      {"tiff/bad_unsupported_float_rgb.tif", -11},
  };
  size_t bad_files = 0;
  for (const Format &f : kFormats) {
    for (const std::string &name : corpus_files(f.kind)) {
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      if (name.rfind("bad_", 0) != 0) continue;
      ++bad_files;
      const std::string key = std::string(f.kind) + "/" + name;
      const auto it = expected.find(key);
      // Has to be fatal, because the next check dereferences the iterator.
      ASSERT_NE(it, expected.end()) << key << " has no expected status";
      EXPECT_EQ(replay(f.format, bytes_of(kCorpus + key)), it->second) << key;
    }
  }
  // Every file counted was found in the table and names in a directory are unique, so equal counts
  // mean that no row lacks its file. Deleting one fixture leaves the table one larger and fails
  // here.
  EXPECT_EQ(bad_files, expected.size());
}

TEST(ImageFuzzReplay, EveryValidSeedDecodes) {
  for (const Format &f : kFormats) {
    int n = 0;
    for (const std::string &name : corpus_files(f.kind)) {
      if (name.rfind("bad_", 0) == 0) continue;
      EXPECT_EQ(replay(f.format, bytes_of(kCorpus + f.kind + "/" + name)), 0) << name;
      ++n;
    }
    // Without this floor an empty directory would pass, since the loop would check nothing.
    EXPECT_GE(n, 10) << f.kind;
  }
}

// Every prefix of a few valid files, and each byte of their headers set to
// 0, 0x7F and 0xFF, decode or are refused without a sanitizer report.
TEST(ImageFuzzReplay, TruncationsAndByteFlipsOfValidFiles) {
  const std::pair<int, const char *> files[] = {
      {kFuzzBmp, "bmp/valid_rle8_im.bmp"}, {kFuzzBmp, "bmp/valid_palette4_im.bmp"},
      {kFuzzGif, "gif/valid_interlaced_pil.gif"}, {kFuzzPng, "png/valid_rgba8_adam7_im.png"},
      {kFuzzPng, "png/valid_palette_trns_pil.png"}, {kFuzzTiff, "tiff/valid_rgb8_tiles_lzw_tiffcp.tif"},
      {kFuzzTiff, "tiff/valid_palette8_tiles_packbits_tiffcp.tif"}};
  for (const auto &[format, name] : files) {
    const std::vector<uint8_t> valid = bytes_of(kCorpus + name);
    // With no bytes both loops below would run zero times and the file would pass untested.
    ASSERT_FALSE(valid.empty()) << name;
    // Every length up to 300, then every 37th: 299, 300, 337, 374 and so on. A file of 1000 bytes
    // gives 319 prefixes. The full length is left out, as the valid seeds are decoded whole in the
    // test above.
    for (size_t n = 0; n < valid.size(); n += n < 300 ? 1 : 37)
      replay(format, std::vector<uint8_t>(valid.begin(), valid.begin() + long(n)));
    // The limit of 400 positions with 3 values keeps this to 1200 decodes a file.
    for (size_t i = 0; i < valid.size() && i < 400; ++i) {
      for (uint8_t v : {0x00, 0x7F, 0xFF}) {
        std::vector<uint8_t> copy(valid);
        copy[i] = v;
        replay(format, copy);
      }
    }
  }
}

TEST(ImageFuzzReplay, LzwAndPackBitsStreams) {
  std::vector<uint8_t> out(8192);
  // 99 is a status that neither table expects, so a first call that left it unset would fail the
  // comparison.
  int status = 99;
  // The table decides here, not the name: bad_no_end.lzw is expected to give 0.
  const std::map<std::string, int> lzw = {{"valid_abab.lzw", 0}, {"bad_first_code.lzw", -3},
                                          {"bad_beyond_next.lzw", -3}, {"bad_no_end.lzw", 0}};
  for (const std::string &name : corpus_files("lzw")) {
    const std::vector<uint8_t> in = bytes_of(kCorpus + "lzw/" + name);
    const size_t n = tiff_lzw_decode(in.data(), in.size(), out.data(), out.size(), &status);
    const auto it = lzw.find(name);
    EXPECT_EQ(status, it == lzw.end() ? 0 : it->second) << name;
    // Files absent from the table are taken as valid: status 0 and at least 480 bytes of output.
    // Listed ones are checked for status alone.
    if (it == lzw.end()) EXPECT_GE(n, 480u) << name;
  }
  const std::map<std::string, int> packbits = {{"valid_example.pb", 0}, {"bad_literal_past_end.pb", kTiffOverflow},
                                               {"bad_run_past_output.pb", kTiffOverflow}};
  for (const std::string &name : corpus_files("packbits")) {
    const std::vector<uint8_t> in = bytes_of(kCorpus + "packbits/" + name);
    // This fixture is given a limit of 5000 although the buffer holds 8192, so it is the size
    // passed in that the run must exceed to give kTiffOverflow.
    const size_t n = unpack_packbits(in.data(), in.size(), out.data(), name == "bad_run_past_output.pb" ? 5000 : out.size(), &status);
    const auto it = packbits.find(name);
    EXPECT_EQ(status, it == packbits.end() ? 0 : it->second) << name;
    if (it == packbits.end()) EXPECT_GE(n, 480u) << name;
  }
}

}  // namespace
