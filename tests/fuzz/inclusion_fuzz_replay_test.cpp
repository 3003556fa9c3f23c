// Replays the fuzzing entries of the file-inclusion readers (the metafile
// and CGM players, the file-kind detection, the FITS reader) over the
// fixtures of corpus/metafile, cgm, filetype and fits and over damaged copies
// of the valid ones, so that their checks run under the sanitizers in every
// test run.  Each malformed fixture stands for one fault the checks mend.
#include <dirent.h>

#include <string>
#include <vector>

#include "raster/file_inclusion.h"
#include "support/test_support.h"

namespace {

const std::string kCorpus = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/";

using Entry = int (*)(const uint8_t *, size_t);

std::vector<uint8_t> bytes_of(const std::string &folder, const std::string &name) {
  std::string s = read_file(kCorpus + folder + "/" + name);
  return std::vector<uint8_t>(s.begin(), s.end());
}

int run(Entry entry, const std::vector<uint8_t> &d) { return entry(d.empty() ? nullptr : d.data(), d.size()); }

struct Case {
  const char *file;
  int result;
};

}  // namespace

class InclusionFuzzReplay : public KelvorTest {
 protected:
  void TearDown() override {
    // The players draw into a plot that their entry opens once.
    if (getlev() != 0) capture_stdout([] { kelfin(); });
    KelvorTest::TearDown();
  }
  void expect(Entry entry, const char *folder, std::initializer_list<Case> cases) {
    for (const Case &c : cases) EXPECT_EQ(run(entry, bytes_of(folder, c.file)), c.result) << folder << "/" << c.file;
    DIR *d = opendir((kCorpus + folder).c_str());
    ASSERT_NE(d, nullptr);
    size_t n = 0;
    while (dirent *e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      run(entry, bytes_of(folder, e->d_name));
      ++n;
    }
    closedir(d);
    EXPECT_GE(n, cases.size());
  }
  // Every prefix and a few byte values at each of the first positions.
  void damage(Entry entry, const char *folder, const char *file) {
    const std::vector<uint8_t> valid = bytes_of(folder, file);
    for (size_t n = 0; n <= valid.size(); n += valid.size() > 400 ? 37 : 1)
      run(entry, std::vector<uint8_t>(valid.begin(), valid.begin() + long(n)));
    for (size_t i = 0; i < valid.size() && i < 96; ++i)
      for (uint8_t v : {0x00, 0x1F, 0x2D, 0x39, 0x80, 0xFF}) {
        std::vector<uint8_t> copy(valid);
        copy[i] = v;
        run(entry, copy);
      }
  }
};

TEST_F(InclusionFuzzReplay, MetafilePlayer) {
  expect(metafile_fuzz_entry, "metafile",
         {{"valid_lines.met", 0},
          {"valid_crlf.met", 0},
          {"no_end_code.met", kPlayIncomplete},
          {"zero_width.met", kPlayIncomplete},
          {"garbage_header.met", kPlayIncomplete},
          {"huge_header.met", 0},
          {"colour_escapes.met", 0},
          {"pen_before_point.met", 0}});
  damage(metafile_fuzz_entry, "metafile", "valid_lines.met");
}

TEST_F(InclusionFuzzReplay, CgmPlayer) {
  const std::string out = capture_stdout([&] {
    expect(cgm_fuzz_entry, "cgm",
           {{"valid_indexed.cgm", 0},
            {"valid_direct.cgm", 0},
            {"valid_partitioned.cgm", 0},
            {"valid_long_skipped.cgm", 0},
            {"truncated_polyline.cgm", kPlayIncomplete},
            {"no_end_metafile.cgm", kPlayIncomplete},
            {"long_form_without_length.cgm", kPlayIncomplete},
            {"odd_final_byte.cgm", kPlayIncomplete},
            {"huge_partition_length.cgm", kPlayIncomplete},
            {"no_positive_coordinates.cgm", kPlayNoPicture},
            {"zero_length_line_colour.cgm", 0}});
    damage(cgm_fuzz_entry, "cgm", "valid_direct.cgm");
    damage(cgm_fuzz_entry, "cgm", "valid_partitioned.cgm");
  });
  // The entry's plot has messages off; the process goes on after every file.
  EXPECT_EQ(out, "");
}

TEST_F(InclusionFuzzReplay, FileTypeDetection) {
  expect(file_type_fuzz_entry, "filetype",
         {{"bmp.bin", kFileBmp},
          {"gif.bin", kFileGif},
          {"png.bin", kFilePng},
          {"tiff_be.bin", kFileTiff},
          {"tiff5.bin", kFileTiff5},
          {"bitmap.bin", kFileBitmap},
          {"cgm.bin", kFileCgm},
          {"wmf.bin", kFileWmf},
          {"placeable.bin", kFilePlaceableWmf},
          {"hpgl.bin", kFileHpgl},
          {"ps.bin", kFilePostScript},
          {"pdf.bin", kFilePdf},
          {"text.bin", kFileMetafile},
          {"tiff_offset_past_end.bin", kFileTiff},
          {"tiff_entries_cut.bin", kFileTiff},
          {"tiff_offset_negative.bin", kFileTiff}});
  damage(file_type_fuzz_entry, "filetype", "tiff5.bin");
  damage(file_type_fuzz_entry, "filetype", "png.bin");
}

TEST_F(InclusionFuzzReplay, FitsReader) {
  const std::string out = capture_stdout([&] {
    expect(fits_fuzz_entry, "fits",
           {{"valid_two_units.fits", 0},
            {"naxis_1000.fits", -4},
            {"duplicate_naxis.fits", 0},
            {"negative_axis.fits", -5},
            {"bad_bitpix.fits", -3},
            {"huge_axes.fits", 0},
            {"backward_walk.fits", 0},
            {"no_end_card.fits", 0}});
    damage(fits_fuzz_entry, "fits", "valid_two_units.fits");
  });
  EXPECT_EQ(out, "");
}
