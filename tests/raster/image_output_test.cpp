// Decoded rows written straight into the in-memory raster: clipping to the
// output area, blending of rows with opacities, and each reader's device
// path against its own loaded image.
#include <cstring>

#include "draw/output_record.h"
#include "kernel/device_codes.h"
#include "raster/image_test_support.h"
#include "raster/raster.h"

namespace {

class ImageOutput : public KelvorTest {
 protected:
  // A true-colour virtual raster; null when it cannot be opened.
  GlobalState *open_raster() {
    metafl("virt");
    GlobalState *st = current_global_state();
    if (!st) return nullptr;
    st->raster_colour_format = 1;
    kelini();
    if (st->level == 0 || !st->output_record || !st->output_record->main_raster) return nullptr;
    return st;
  }
  std::vector<uint8_t> read_back(GlobalState *st, int x, int y, int w, int h) {
    std::vector<uint8_t> v(size_t(w) * h * 3);
    read_output_pixels(st, kDevVirt, v.data(), x, y, w, h, 1);
    return v;
  }
};

#define OPEN_RASTER(st)          \
  GlobalState *st = open_raster(); \
  ASSERT_NE(st, nullptr)

TEST_F(ImageOutput, RowsAreClippedToTheArea) {
  OPEN_RASTER(st);
  std::vector<uint8_t> row(60);
  for (int i = 0; i < 20; ++i) row[i * 3] = uint8_t(100 + i);
  const std::vector<uint8_t> before = read_back(st, 0, 0, 20, 1);
  // x = -5, n = 20 into an area 100 wide: columns 0..14 get pixels 5..19.
  output_row_blended(st, row.data(), nullptr, nullptr, -5, 0, 20, 100, 100, kDevVirt);
  const std::vector<uint8_t> after = read_back(st, 0, 0, 20, 1);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(after[i * 3], 105 + i) << i;
  for (int i = 15; i < 20; ++i) EXPECT_EQ(after[i * 3], before[i * 3]) << i;
  // A row at y = area height, or at x = area width, writes nothing.
  const std::vector<uint8_t> edge = read_back(st, 0, 100, 20, 1), right = read_back(st, 100, 5, 20, 1);
  output_row_blended(st, row.data(), nullptr, nullptr, 0, 100, 20, 100, 100, kDevVirt);
  output_row_blended(st, row.data(), nullptr, nullptr, 100, 5, 20, 100, 100, kDevVirt);
  EXPECT_EQ(read_back(st, 100, 5, 20, 1), right);
  EXPECT_EQ(read_back(st, 0, 100, 20, 1), edge);
  kelfin();
}

TEST_F(ImageOutput, OpacitiesBlendOverTheOutput) {
  OPEN_RASTER(st);
  uint8_t black[9] = {};
  output_row_blended(st, black, nullptr, nullptr, 0, 3, 3, 100, 100, kDevVirt);
  uint8_t red[9] = {200, 0, 0, 200, 0, 0, 200, 0, 0};
  const uint8_t alpha[3] = {255, 0, 128};
  uint8_t scratch[9];
  output_row_blended(st, red, alpha, scratch, 0, 3, 3, 100, 100, kDevVirt);
  const std::vector<uint8_t> got = read_back(st, 0, 3, 3, 1);
  EXPECT_EQ(got[0], 200);  // opaque: the row's colour
  EXPECT_EQ(got[3], 0);    // transparent: the output's pixel
  EXPECT_EQ(got[6], 100);  // trunc(128/255 x 200 + 0.5)
  kelfin();
}

// Each reader's rows written at (7, 5) equal its loaded image there, blended
// over what the raster held where the file has opacities.
TEST_F(ImageOutput, EveryReaderWritesItsRowsIntoTheRaster) {
  OPEN_RASTER(st);
  const char *files[] = {"png/valid_rgba8_pil.png", "png/valid_rgba8_adam7_im.png", "bmp/valid_rle8_im.bmp",
                         "gif/valid_interlaced_pil.gif", "tiff/valid_rgb8_tiles_lzw_tiffcp.tif"};
  for (const char *f : files) {
    SCOPED_TRACE(f);
    const std::string path = kImageCorpus + "/" + f;
    ReaderState loaded;
    ASSERT_EQ(load_image(loaded, path), 0);
    const LoadedImage *im = loaded.image();
    const int w = im->image_width, h = im->image_height, x = 7, y = 5;
    const std::vector<uint8_t> under = read_back(st, x, y, w, h);
    int target = kDevVirt, aw = st->window_width_pixels, ah = st->window_height_pixels, px = x, py = y, status = 99;
    reader_for(path)(st, path.c_str(), &target, &aw, &ah, &px, &py, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(st->loaded_image, nullptr);
    const std::vector<uint8_t> got = read_back(st, x, y, w, h);
    size_t wrong = 0;
    for (size_t p = 0; p < size_t(w) * h; ++p) {
      const double a = im->alpha ? im->alpha[p] / 255.0 : 1.0;
      for (int k = 0; k < 3; ++k) {
        const int want = int(a * im->rgb[p * 3 + k] + (1.0 - a) * under[p * 3 + k] + 0.5);
        wrong += got[p * 3 + k] != want;
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
  kelfin();
}

// A picture reaching past the window is cut at its edges.
TEST_F(ImageOutput, RowsPastTheWindowAreCut) {
  OPEN_RASTER(st);
  const std::string path = kImageCorpus + "/png/valid_rgb8_adam7_im.png";
  ReaderState loaded;
  ASSERT_EQ(load_image(loaded, path), 0);
  const int ww = st->window_width_pixels, wh = st->window_height_pixels;
  int target = kDevVirt, aw = ww, ah = wh, px = ww - 5, py = wh - 3, status = 99;
  read_png_image(st, path.c_str(), &target, &aw, &ah, &px, &py, &status);
  ASSERT_EQ(status, 0);
  const std::vector<uint8_t> got = read_back(st, ww - 5, wh - 3, 5, 3);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pixel(loaded.image(), i, j), (got[(j * 5 + i) * 3] << 16) |
                                                                          (got[(j * 5 + i) * 3 + 1] << 8) |
                                                                          got[(j * 5 + i) * 3 + 2]);
  kelfin();
}

}  // namespace
