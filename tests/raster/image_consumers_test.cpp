// Every valid fixture of the reader corpora (written by Pillow, ImageMagick
// and libtiff's tiffcp) decodes to exactly the pixels Pillow decodes from the
// same file: RGB, and the opacities where the file has transparency.
#include <dirent.h>

#include <algorithm>
#include <cstdio>

#include "raster/image_test_support.h"

namespace {

// Pillow is the reference: a script decodes the whole corpus of a format into .pixels files, then
// each fixture is loaded by the library and compared with its file byte by byte.
class ImageConsumers : public KelvorTest {
 protected:
  // at_least is a lower bound on the number of fixtures, so an empty or incomplete corpus fails
  // instead of passing without a comparison.
  void check_format(const std::string &kind, size_t at_least) {
    const std::string dir = kImageCorpus + "/" + kind;
    std::vector<std::string> files;
    DIR *d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent *e = readdir(d))
      if (std::string(e->d_name).rfind("valid_", 0) == 0) files.push_back(dir + "/" + e->d_name);
    // Closed before the next assertion, since a failed ASSERT returns from the function at once.
    closedir(d);
    // readdir gives no fixed order; sorting makes the runs alike.
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), at_least);
    // One interpreter start decodes all the files, which is why the names are collected first.
    std::string cmd = "/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/support/pil_decode.py " + dir_;
    for (const std::string &f : files) cmd += " " + f;
    std::string out;
    ASSERT_EQ(run_command(cmd, &out), 0) << out;
    for (const std::string &f : files) {
      SCOPED_TRACE(f);
      const std::string name = f.substr(f.rfind('/') + 1);
      const std::string expect = read_file(dir_ + "/" + name + ".pixels");
      int w = 0, h = 0, has_alpha = 0, header = 0;
      ASSERT_EQ(std::sscanf(expect.c_str(), "%d %d %d\n%n", &w, &h, &has_alpha, &header), 3);
      ReaderState s;
      ASSERT_EQ(load_image(s, f), 0);
      const LoadedImage *im = s.image();
      ASSERT_NE(im, nullptr);
      ASSERT_EQ(im->image_width, w);
      ASSERT_EQ(im->image_height, h);
      const size_t n = size_t(w) * h;
      // All the RGB triples come first, then one opacity byte per pixel if has_alpha is 1: 2 x 2
      // pixels take 12 or 16 bytes after the header.
      ASSERT_EQ(expect.size(), size_t(header) + n * (3 + has_alpha));
      EXPECT_EQ(im->alpha != nullptr, has_alpha == 1);
      // first starts at n, one past the last pixel; i / 3 turns a byte index into a pixel index,
      // so byte 7 belongs to pixel 2.
      size_t wrong = 0, first = n;
      for (size_t i = 0; i < n * 3; ++i)
        if (im->rgb[i] != uint8_t(expect[header + i])) {
          ++wrong;
          first = std::min(first, i / 3);
        }
      EXPECT_EQ(wrong, 0u) << "first differing pixel " << first % w << ", " << first / w;
      if (has_alpha && im->alpha) {
        size_t wrong_alpha = 0;
        for (size_t i = 0; i < n; ++i) wrong_alpha += im->alpha[i] != uint8_t(expect[header + n * 3 + i]);
        EXPECT_EQ(wrong_alpha, 0u);
      }
    }
  }
};

TEST_F(ImageConsumers, PngFilesDecodeAsPillowDecodesThem) { check_format("png", 25); }
TEST_F(ImageConsumers, BmpFilesDecodeAsPillowDecodesThem) { check_format("bmp", 10); }
TEST_F(ImageConsumers, GifFilesDecodeAsPillowDecodesThem) { check_format("gif", 12); }
TEST_F(ImageConsumers, TiffFilesDecodeAsPillowDecodesThem) { check_format("tiff", 20); }

}  // namespace
