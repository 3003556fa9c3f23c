// The loaded image: storing and taking rows, bilinear scaling, cropping and
// the release rules of placing.
#include "raster/image_test_support.h"

namespace {

// A w x h picture whose pixel (i, j) has red 10 i + j, green 100 + i, blue j.
LoadedImage *test_picture(ReaderState &s, int w, int h, bool alpha = false, int applied = 0) {
  EXPECT_EQ(loaded_image_create(s.st, w, h, 50, 60, alpha, applied), 0);
  LoadedImage *im = s.image();
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      uint8_t *p = im->rgb + (size_t(j) * w + i) * 3;
      p[0] = uint8_t(10 * i + j);
      p[1] = uint8_t(100 + i);
      p[2] = uint8_t(j);
      if (alpha) im->alpha[size_t(j) * w + i] = uint8_t(40 * i + 20 * j);
    }
  return im;
}

TEST(LoadedImage, RowsAreStoredInsideThePictureOnly) {
  ReaderState s;
  ASSERT_EQ(loaded_image_create(s.st, 4, 2, 10, 10, true, 0), 0);
  EXPECT_EQ(s.image()->area_width, 10);
  const uint8_t rgb[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  const uint8_t alpha[6] = {91, 92, 93, 94, 95, 96};
  loaded_image_put_row(s.st, rgb, alpha, 2, 1, 6);  // cut to 2 pixels
  loaded_image_put_row(s.st, rgb, nullptr, 0, 2, 4);  // below the picture
  loaded_image_put_row(s.st, rgb, nullptr, -1, 0, 4);
  loaded_image_put_row(s.st, rgb, nullptr, 4, 0, 4);
  const LoadedImage *im = s.image();
  EXPECT_EQ(pixel(im, 2, 1), 0x010203);
  EXPECT_EQ(pixel(im, 3, 1), 0x040506);
  EXPECT_EQ(im->alpha[7], 92);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(im, i, 0), 0) << i;  // planes start zeroed
  uint8_t out[6] = {};
  int x = 2, y = 1, n = 2;
  loaded_image_row(s.st, out, &x, &y, &n);
  EXPECT_EQ(out[3], 4);
  n = -1;
  loaded_image_row(s.st, out, &x, &y, &n);
  EXPECT_EQ(s.image(), nullptr);
  loaded_image_row(s.st, out, &x, &y, &n);  // nothing loaded: nothing happens
}

TEST(LoadedImage, BilinearScaling) {
  ReaderState s;
  LoadedImage *src = test_picture(s, 2, 2);
  LoadedImage dst{};
  uint8_t rgb[27];
  dst.rgb = rgb;
  dst.image_width = dst.image_height = 3;
  scale_bilinear(src, &dst);
  EXPECT_EQ(pixel(&dst, 0, 0), pixel(src, 0, 0));
  EXPECT_EQ(pixel(&dst, 2, 0), pixel(src, 1, 0));
  EXPECT_EQ(pixel(&dst, 0, 2), pixel(src, 0, 1));
  EXPECT_EQ(pixel(&dst, 2, 2), pixel(src, 1, 1));
  // The centre is the truncated mean of the four: red (0 + 10 + 1 + 11) / 4.
  EXPECT_EQ(rgb[12], 5);
  EXPECT_EQ(rgb[13], 100);
  EXPECT_EQ(rgb[14], 0);

  // To one row: the first row; a picture of one row to five rows repeats it.
  uint8_t one[9];
  LoadedImage row{one, nullptr, 3, 1, 0, 0, 0};
  scale_bilinear(src, &row);
  EXPECT_EQ(pixel(&row, 0, 0), pixel(src, 0, 0));
  EXPECT_EQ(pixel(&row, 2, 0), pixel(src, 1, 0));
  ReaderState s2;
  LoadedImage *line = test_picture(s2, 3, 1);
  uint8_t five[45];
  LoadedImage tall{five, nullptr, 3, 5, 0, 0, 0};
  scale_bilinear(line, &tall);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel(&tall, i, j), pixel(line, i, 0)) << i << "," << j;
}

TEST(LoadedImage, OpacitiesScaleOnlyWhenNotApplied) {
  for (int applied : {0, 1}) {
    ReaderState s;
    LoadedImage *src = test_picture(s, 2, 2, true, applied);
    uint8_t rgb[27], alpha[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    LoadedImage dst{rgb, alpha, 3, 3, 0, 0, 0};
    scale_bilinear(src, &dst);
    // Source opacities 0, 40, 20, 60: the centre gets 30.
    EXPECT_EQ(alpha[4], applied ? 7 : 30);
    EXPECT_EQ(alpha[8], applied ? 7 : 60);
  }
}

TEST(LoadedImage, Cropping) {
  ReaderState s;
  test_picture(s, 5, 4, true);
  int x = 0, y = 0, w = 5, h = 4, status = 99;
  crop_loaded_image(s.st, &x, &y, &w, &h, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.image()->image_width, 5);
  EXPECT_EQ(pixel(s.image(), 4, 3), (43 << 16) | (104 << 8) | 3);
  x = 1;
  crop_loaded_image(s.st, &x, &y, &w, &h, &status);  // one beyond the width
  EXPECT_EQ(status, -3);
  ASSERT_NE(s.image(), nullptr);
  EXPECT_EQ(s.image()->image_width, 5);
  x = 2, y = 1, w = 3, h = 2;
  crop_loaded_image(s.st, &x, &y, &w, &h, &status);
  ASSERT_EQ(status, 0);
  const LoadedImage *im = s.image();
  EXPECT_EQ(im->image_width, 3);
  EXPECT_EQ(im->image_height, 2);
  EXPECT_EQ(im->area_width, 50);
  EXPECT_EQ(pixel(im, 0, 0), (21 << 16) | (102 << 8) | 1);
  EXPECT_EQ(pixel(im, 2, 1), (42 << 16) | (104 << 8) | 2);
  ASSERT_NE(im->alpha, nullptr);
  EXPECT_EQ(im->alpha[5], 40 * 4 + 20 * 2);
}

TEST(LoadedImage, PlacingReleasesTheImageAlsoWhenItFails) {
  ReaderState s;
  test_picture(s, 4, 3, true);
  int target = 603, w = 4, h = 3, x = 0, y = 0, status = 99;
  place_loaded_image(s.st, &target, &w, &h, &x, &y, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.image(), nullptr);
  test_picture(s, 4, 3);
  w = 1 << 20, h = 1 << 20;  // no picture of that size can be made
  place_loaded_image(s.st, &target, &w, &h, &x, &y, &status);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(s.image(), nullptr);
}

}  // namespace
