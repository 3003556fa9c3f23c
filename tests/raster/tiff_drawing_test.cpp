// wtiff: TIFF files of the library's own layout drawn into the raster, with
// the origin and window of tiforg and tifwin, and the files it refuses.
#include <string>
#include <vector>

#include "raster/raster_render.h"
#include "support/byte_strings.h"

namespace {

// A file of the own layout: n entries (10, 11, 13 or 14), the strip arrays,
// the resolutions, the bits per sample or the colour map, then the rows.
std::string own_tiff(int w, int h, bool rgb, int n, const std::string &rows, const std::string &colour_map = "",
                     uint32_t next_ifd = 0, char order = 'I') {
  std::string t = std::string(2, order) + le16(42) + le32(8) + le16(n);
  const int tags[14] = {254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 296, 320};
  for (int e = 0; e < n; ++e) {
    const int tag = tags[e];
    int value = 0;
    if (tag == 256) value = w;
    if (tag == 257) value = h;
    if (tag == 262) value = rgb ? 2 : 3;
    t += le16(tag) + le16(3) + le32(1) + le16(value) + le16(0);
  }
  t += le32(next_ifd);
  t += std::string(size_t(4 * h), '\0');
  t += std::string(size_t((n >= 13 ? 4 : 2) * h), '\0');
  if (n != 11) t += std::string(16, '\0');
  t += rgb ? std::string(6, '\0') : colour_map;
  return t + rows;
}

// A colour map whose entry k is (k, 255 - k, 2 k) in bytes.
std::string colour_map() {
  std::string m;
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 256; ++k) {
      const int v = c == 0 ? k : c == 1 ? 255 - k : (2 * k) % 256;
      m += le16(v * 257);
    }
  return m;
}

int pixel_at(const std::vector<unsigned char> &px, int w, int x, int y) {
  const unsigned char *p = px.data() + (size_t(y) * w + x) * 3;
  return (p[0] << 16) | (p[1] << 8) | p[2];
}

}  // namespace

class TiffDrawingTest : public RasterTest {};

TEST_F(TiffDrawingTest, PaletteFileWithItsColourMap) {
  write_file("p.tif", own_tiff(3, 2, false, 14, bytes({1, 2, 3, 4, 5, 6}), colour_map()));
  GlobalState *st = open_virtual_raster(20, 10);
  ASSERT_NE(st, nullptr);
  wtiff("p.tif");
  std::vector<unsigned char> px = raster_pixels(st);
  for (int k = 0; k < 6; ++k) {
    const int v = k + 1;
    EXPECT_EQ(pixel_at(px, 20, k % 3, k / 3), (v << 16) | ((255 - v) << 8) | (2 * v)) << k;
  }
  // The colour map stays loaded as the colour table.
  EXPECT_EQ(st->colour_table[5], (5 << 16) | (250 << 8) | 10);
  EXPECT_EQ(st->image_mode_open, 0);
}

TEST_F(TiffDrawingTest, RgbFileThroughOriginAndWindow) {
  std::string rows;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) rows += bytes({10 * i + 1, 10 * j + 2, 100});
  write_file("c.tif", own_tiff(4, 4, true, 13, rows));
  GlobalState *st = open_virtual_raster(20, 10);
  ASSERT_NE(st, nullptr);
  tiforg(3, 4);
  tifwin(1, 1, 2, 2);
  wtiff("c.tif");
  EXPECT_EQ(st->pixel_colour_mode, 0);
  std::vector<unsigned char> px = raster_pixels(st);
  // File pixel (1, 1) lands on (3, 4); two rows of two pixels.
  EXPECT_EQ(pixel_at(px, 20, 3, 4), (11 << 16) | (12 << 8) | 100);
  EXPECT_EQ(pixel_at(px, 20, 4, 5), (21 << 16) | (22 << 8) | 100);
  EXPECT_EQ(pixel_at(px, 20, 5, 4), 0);
  EXPECT_EQ(pixel_at(px, 20, 3, 6), 0);
  // Beyond the right edge w - x pixels, beyond the bottom the last row.
  erase();
  tifwin(2, 3, 10, 10);
  wtiff("c.tif");
  px = raster_pixels(st);
  EXPECT_EQ(pixel_at(px, 20, 3, 4), (21 << 16) | (32 << 8) | 100);
  EXPECT_EQ(pixel_at(px, 20, 4, 4), (31 << 16) | (32 << 8) | 100);
  EXPECT_EQ(pixel_at(px, 20, 5, 4), 0);
  EXPECT_EQ(pixel_at(px, 20, 3, 5), 0);
  // A window that starts right of the picture draws nothing.
  erase();
  tifwin(4, 0, 2, 2);
  wtiff("c.tif");
  px = raster_pixels(st);
  for (size_t k = 0; k < px.size(); ++k) ASSERT_EQ(px[k], 0) << k;
  std::string out = capture_stdout([] {
    tiforg(-1, 3);
    tifwin(0, 0, 0, 5);
  });
  EXPECT_EQ(out,
            " <<<< Warning 2: Incorrect parameter in tiforg!   ( -1)\n"
            " <<<< Warning 2: Incorrect parameter in tifwin!   ( 0)\n");
}

TEST_F(TiffDrawingTest, FilesOfAnotherLayoutAreRefused) {
  const std::string rows(12, '\x05');
  write_file("mm.tif", own_tiff(2, 2, true, 13, rows, "", 0, 'M'));
  write_file("n12.tif", own_tiff(2, 2, true, 12, rows));
  write_file("rgb14.tif", own_tiff(2, 2, true, 14, rows));
  write_file("two.tif", own_tiff(2, 2, true, 13, rows, "", 500));
  write_file("short.tif", "II");
  GlobalState *st = open_virtual_raster(20, 10);
  ASSERT_NE(st, nullptr);
  std::string out = capture_stdout([] {
    for (const char *name : {"mm.tif", "n12.tif", "rgb14.tif", "two.tif", "short.tif", "missing.tif"}) wtiff(name);
  });
  EXPECT_EQ(out,
            " <<<< Warning 56: Incorrect file format in wtiff!\n"
            " <<<< Warning 56: Incorrect file format in wtiff!\n"
            " <<<< Warning 56: Incorrect file format in wtiff!\n"
            " <<<< Warning 56: Incorrect file format in wtiff!\n"
            " <<<< Warning 56: Incorrect file format in wtiff!\n"
            " <<<< Warning 36: File error in wtiff!\n");
  std::vector<unsigned char> px = raster_pixels(st);
  for (size_t k = 0; k < px.size(); ++k) ASSERT_EQ(px[k], 0) << k;
  close_plot();
  metafl("SVG");
  capture_stdout([] { kelini(); });
  out = capture_stdout([] { wtiff("mm.tif"); });
  EXPECT_EQ(out, " <<<< Warning 40: File format and output device are incompatible in wtiff!\n");
}

// Files that rtiff writes, palette and RGB, drawn again into a fresh raster
// give the picture they were written from.
TEST_F(TiffDrawingTest, FilesOfRtiffDrawBackTheirPicture) {
  for (bool rgb : {false, true}) {
    if (rgb) imgfmt("RGB");
    GlobalState *st = open_virtual_raster(40, 30, rgb);
    ASSERT_NE(st, nullptr);
    capture_stdout([] {
      setclr(50);
      rlrec(2, 3, 20, 10);
      color("red");
      line(0, 29, 39, 0);
      setclr(200);
      circle(28, 18, 8);
      rtiff("picture.tif");
    });
    const std::vector<unsigned char> original = raster_pixels(st);
    int ink = 0;
    for (unsigned char v : original) ink += v != 0;
    EXPECT_GT(ink, 100);
    close_plot();
    st = open_virtual_raster(40, 30, rgb);
    ASSERT_NE(st, nullptr);
    const std::string out = capture_stdout([] { wtiff("picture.tif"); });
    EXPECT_EQ(out, "") << rgb;
    EXPECT_EQ(raster_pixels(st), original) << rgb;
    close_plot();
  }
}

// A bilevel file of rtiff (imgfmt("BIL")) has one bit per pixel and no
// colour map: wtiff refuses it and leaves the colour table as it was.
TEST_F(TiffDrawingTest, BilevelFileOfRtiffIsRefused) {
  GlobalState *st = open_virtual_raster(40, 30);
  ASSERT_NE(st, nullptr);
  st->raster_colour_format = 2;  // what imgfmt("BIL") sets
  capture_stdout([] {
    rlrec(2, 3, 20, 10);
    rtiff("bilevel.tif");
  });
  close_plot();
  st = open_virtual_raster(40, 30, false);
  ASSERT_NE(st, nullptr);
  const std::vector<int> table(st->colour_table, st->colour_table + 256);
  const std::vector<unsigned char> before = raster_pixels(st);
  const std::string out = capture_stdout([] { wtiff("bilevel.tif"); });
  EXPECT_EQ(out, " <<<< Warning 56: Incorrect file format in wtiff!\n");
  EXPECT_EQ(std::vector<int>(st->colour_table, st->colour_table + 256), table);
  EXPECT_EQ(raster_pixels(st), before);
}
