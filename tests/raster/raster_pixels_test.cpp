// Pixel access to the raster and the library's own bitmap file: single
// pixels and rows in both modes, the transparent colour, accesses reaching
// outside the raster, the file's header bytes, round trips, each reading
// path, and damaged files.
#include <cstring>
#include <string>

#include "raster/raster_render.h"
#include "screen/screen.h"

namespace {

class RasterPixelsTest : public RasterTest {
 protected:
  OutputRecord *open(int w, int h, bool true_colour) {
    st = open_virtual_raster(w, h, true_colour);
    r = st ? st->output_record : nullptr;
    return r;
  }
  const uint8_t *at(int x, int y) const {
    return r->current_raster + static_cast<size_t>(y) * r->row_bytes +
           static_cast<size_t>(x) * (r->four_bytes_per_pixel ? 4 : 1);
  }
  int read_pixel(int x, int y, int mode) {
    int v = -1;
    ras_read_pixel(st, &x, &y, &v, &mode);
    return v;
  }
  // Writes the raster as the own bitmap file; its status.
  int save_bitmap(const std::string &name) {
    FILE *f = std::fopen(name.c_str(), "wb");
    int mode = 0, status = -1;
    ras_image_file(st, f, nullptr, &mode, &status);
    std::fclose(f);
    return status;
  }
  int load_bitmap(const std::string &name) {
    int mode = 1, status = -1;
    ras_image_file(st, nullptr, name.c_str(), &mode, &status);
    return status;
  }
  // A file of the own format with the given header numbers and body.
  static std::string bitmap_file(const char *kind, std::initializer_list<int> fields, const std::string &body) {
    char header[81];
    int n = std::snprintf(header, sizeof header, "!Bitmap KELVOR %s", kind);
    for (int v : fields) n += std::snprintf(header + n, sizeof header - n, n == 20 ? "%5d" : " %5d", v);
    std::string h(header);
    h.resize(80, ' ');
    return h + body;
  }
  GlobalState *st = nullptr;
  OutputRecord *r = nullptr;
};

}  // namespace

TEST_F(RasterPixelsTest, SinglePixels) {
  ASSERT_NE(open(6, 4, false), nullptr);
  int x = 2, y = 1, c = 9;
  ras_write_pixel(st, &x, &y, &c);
  EXPECT_EQ(at(2, 1)[0], 9);
  EXPECT_EQ(read_pixel(2, 1, 0), 9);
  EXPECT_EQ(read_pixel(2, 1, 1), 0x01000000 + r->blue[9] * 65536 + r->green[9] * 256 + r->red[9]);
  // Outside the raster nothing is written and 0 is read.
  x = 6;
  ras_write_pixel(st, &x, &y, &c);
  x = -1;
  ras_write_pixel(st, &x, &y, &c);
  EXPECT_EQ(read_pixel(6, 1, 0), 0);
  EXPECT_EQ(read_pixel(-1, 0, 1), 0);
  EXPECT_EQ(read_pixel(0, 4, 1), 0);
  // With the transparent colour 5 the word 5 writes nothing.
  r->transparent_colour = 5;
  x = 3, c = 5;
  ras_write_pixel(st, &x, &y, &c);
  EXPECT_EQ(at(3, 1)[0], 0);
}

TEST_F(RasterPixelsTest, TrueColourPixelsCarryTheAlphaOfDrawing) {
  ASSERT_NE(open(4, 4, true), nullptr);
  r->alpha = 77;
  int x = 1, y = 2, c = 0x01000000 | (30 << 16) | (20 << 8) | 10;
  ras_write_pixel(st, &x, &y, &c);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(1, 2)), 4), std::string("\x0a\x14\x1e\x4d", 4));
  EXPECT_EQ(read_pixel(1, 2, 1), c);
  EXPECT_EQ(read_pixel(1, 2, 0), nearest_colour_index(r, 10, 20, 30));
}

TEST_F(RasterPixelsTest, RowsAreClampedToTheRaster) {
  ASSERT_NE(open(5, 3, false), nullptr);
  const uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  int x = -2, y = 1, n = 8, mode = 0;
  ras_write_pixels(st, row, &x, &y, &n, &mode);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(0, 1)), 5), std::string("\x03\x04\x05\x06\x07", 5));
  EXPECT_EQ(at(0, 2)[0], 0);
  y = 3;
  ras_write_pixels(st, row, &x, &y, &n, &mode);
  y = -1;
  ras_write_pixels(st, row, &x, &y, &n, &mode);
  // Transparent index 5 is skipped by the row writer.
  r->transparent_colour = 5;
  x = 0, y = 0, n = 5;
  ras_write_pixels(st, row + 2, &x, &y, &n, &mode);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(0, 0)), 5), std::string("\x03\x04\x00\x06\x07", 5));
  // A read reaching outside gives zeros there.
  uint8_t out[3 * 7 * 2];
  std::memset(out, 0xAA, sizeof out);
  int rx = -1, ry = 0, w = 7, h = 2;
  ras_read_pixels(st, out, &rx, &ry, &w, &h, &mode);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(out), 14),
            std::string("\x00\x03\x04\x00\x06\x07\x00\x00\x03\x04\x05\x06\x07\x00", 14));
}

TEST_F(RasterPixelsTest, ReadingUpwardsAndInRgb) {
  ASSERT_NE(open(3, 12, false), nullptr);
  for (int y = 0; y < 12; ++y) {
    int x = 0, c = y + 20;
    ras_write_pixel(st, &x, &y, &c);
  }
  uint8_t out[3];
  int x = 0, y = 10, w = 1, h = -3, mode = 0;
  ras_read_pixels(st, out, &x, &y, &w, &h, &mode);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(out), 3), std::string("\x1e\x1d\x1c", 3));
  uint8_t rgb[3];
  h = 1, mode = 1;
  ras_read_pixels(st, rgb, &x, &y, &w, &h, &mode);
  EXPECT_EQ(rgb[0], r->red[30]);
  EXPECT_EQ(rgb[1], r->green[30]);
  EXPECT_EQ(rgb[2], r->blue[30]);
}

TEST_F(RasterPixelsTest, PixelsToRgbByLayout) {
  const uint8_t px[8] = {10, 20, 30, 0, 1, 2, 3, 4};
  for (int layout : {4, 7}) {
    uint8_t rgb[6] = {0};
    pixels_to_rgb(px, rgb, 2, layout);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(rgb), 6), std::string("\x1e\x14\x0a\x03\x02\x01", 6));
  }
  for (int layout : {5, 6}) {
    uint8_t rgb[6] = {0};
    pixels_to_rgb(px, rgb, 2, layout);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(rgb), 6), std::string("\x0a\x14\x1e\x01\x02\x03", 6));
  }
  uint8_t rgb[3] = {9, 9, 9};
  pixels_to_rgb(px, rgb, 1, 0);
  EXPECT_EQ(rgb[0], 9);
}

TEST_F(RasterPixelsTest, VirtFileHeaderAndRoundTrip) {
  ASSERT_NE(open(4, 2, true), nullptr);
  for (int i = 0; i < 8; ++i) {
    int x = i % 4, y = i / 4, c = 0x01000000 | ((i * 30) << 16) | ((i * 20 + 5) << 8) | (255 - i * 7);
    ras_write_pixel(st, &x, &y, &c);
  }
  ASSERT_EQ(save_bitmap("virt.img"), 0);
  const std::string file = ::read_file("virt.img");
  ASSERT_EQ(file.size(), 104u);
  EXPECT_EQ(file.substr(0, 80), "!Bitmap KELVOR VIRT     4     2    24    12    24    32     0     5     0       ");
  EXPECT_EQ(static_cast<uint8_t>(file[80]), 255);
  EXPECT_EQ(static_cast<uint8_t>(file[81]), 5);
  EXPECT_EQ(static_cast<uint8_t>(file[82]), 0);
  const std::vector<unsigned char> before = raster_pixels(st);
  // Read back into a cleared raster of the same size: the same colours,
  // every alpha the alpha of drawing.
  std::memset(r->main_raster, 0, 32);
  r->alpha = 99;
  ASSERT_EQ(load_bitmap("virt.img"), 0);
  EXPECT_EQ(raster_pixels(st), before);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r->main_raster[4 * i + 3], 99);
}

// A row of more than 99999 bytes does not fit its five header characters:
// such a raster is refused with the file-error status, and nothing is written.
TEST_F(RasterPixelsTest, RastersBeyondTheHeaderNumbersAreRefused) {
  ASSERT_NE(open(33334, 1, true), nullptr);
  EXPECT_EQ(save_bitmap("wide.img"), 1);
  EXPECT_EQ(::read_file("wide.img"), "");
  close_plot();
  ASSERT_NE(open(33333, 1, true), nullptr);
  EXPECT_EQ(save_bitmap("wide.img"), 0);
  EXPECT_EQ(::read_file("wide.img").size(), 80u + 99999);
}

TEST_F(RasterPixelsTest, ImageFileDeviceWritesTheOwnBitmapFile) {
  st = open_virtual_raster(7, 5, false, "IMAG");
  ASSERT_NE(st, nullptr);
  ras_fill_rect(st, 1, 1, 3, 2, 12);
  const std::string name = st->plot_file_name;
  close_plot();
  const std::string file = ::read_file(name);
  ASSERT_EQ(file.size(), 80u + 35);
  EXPECT_EQ(file.substr(0, 80), "!Bitmap KELVOR VIRT     7     5     8     7     8    32     0     1     0       ");
  EXPECT_EQ(file[80 + 7 + 1], 12);
  EXPECT_EQ(file[80 + 2 * 7 + 3], 12);
  EXPECT_EQ(file[80 + 2 * 7 + 4], 0);
}

TEST_F(RasterPixelsTest, LargerFilesKeepTheTopLeftSmallerOnesTheRest) {
  ASSERT_NE(open(6, 4, true), nullptr);
  ras_fill_rect(st, 0, 0, 5, 3, 0x01000000 | 0x112233);
  ASSERT_EQ(save_bitmap("big.img"), 0);
  close_plot();
  ASSERT_NE(open(3, 2, true), nullptr);
  ASSERT_EQ(load_bitmap("big.img"), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r->main_raster[4 * i], 0x33);
  ras_fill_rect(st, 0, 0, 2, 1, 0x01000000 | 0x445566);
  ASSERT_EQ(save_bitmap("small.img"), 0);
  close_plot();
  ASSERT_NE(open(6, 4, true), nullptr);
  ras_fill_rect(st, 0, 0, 5, 3, 0x01000000 | 0x112233);
  ASSERT_EQ(load_bitmap("small.img"), 0);
  EXPECT_EQ(at(2, 1)[0], 0x66);
  EXPECT_EQ(at(3, 1)[0], 0x33);
  EXPECT_EQ(at(0, 2)[0], 0x33);
}

TEST_F(RasterPixelsTest, IndexedFilesByPath) {
  ASSERT_NE(open(4, 1, false), nullptr);
  int transparent = 5;
  screen_driver_control(st, 32, &transparent, 1);
  // The whole picture in one block; layout 0 maps 0, 1, 2, 3 to 0, 1, 3, 5.
  ::write_file("block.img", bitmap_file("WIN  ", {4, 1, 8, 4, 8, 32, 0, 0, 0}, std::string("\x00\x01\x02\x03", 4)));
  ASSERT_EQ(load_bitmap("block.img"), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(0, 0)), 4), std::string("\x00\x01\x03\x05", 4));
  // Layout 1 keeps the indices, also the transparent one (block and row paths).
  ::write_file("indices.img", bitmap_file("WIN  ", {4, 1, 8, 4, 8, 32, 0, 1, 0}, std::string("\x05\x06\x07\x08", 4)));
  ASSERT_EQ(load_bitmap("indices.img"), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(0, 0)), 4), std::string("\x05\x06\x07\x08", 4));
  // Rows padded past their pixels: the row path stores the pixels only.
  ::write_file("padded.img", bitmap_file("WIN  ", {2, 1, 8, 8, 8, 32, 0, 1, 0}, std::string("\x09\x05\x0b\x0c\x0d\x0e\x0f\x10", 8)));
  ASSERT_EQ(load_bitmap("padded.img"), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(0, 0)), 4), std::string("\x09\x05\x07\x08", 4));
  // A 24-bit file into the indexed raster goes through the row writer,
  // which skips the transparent colour.
  const std::string rgb = {char(r->red[5]), char(r->green[5]), char(r->blue[5])};
  ::write_file("rgb.img", bitmap_file("VIRT ", {1, 1, 24, 3, 24, 32, 0, 5, 0}, rgb));
  ASSERT_EQ(load_bitmap("rgb.img"), 0);
  EXPECT_EQ(at(0, 0)[0], 9);
}

TEST_F(RasterPixelsTest, ThirtyTwoBitFilesByLayout) {
  ASSERT_NE(open(2, 1, true), nullptr);
  const std::string body("\x0a\x14\x1e\x00\x01\x02\x03\x00", 8);
  ::write_file("bgr.img", bitmap_file("WIN  ", {2, 1, 32, 8, 32, 32, 0, 4, 0}, body));
  ASSERT_EQ(load_bitmap("bgr.img"), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(0, 0)), 3), std::string("\x1e\x14\x0a", 3));
  ::write_file("rgb.img", bitmap_file("GL   ", {2, 1, 32, 8, 32, 32, 0, 6, 0}, body));
  ASSERT_EQ(load_bitmap("rgb.img"), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(at(1, 0)), 3), std::string("\x01\x02\x03", 3));
}

// A damaged file never reads or writes outside the buffers: a row length
// that cannot hold the row's pixels, numbers beyond their five characters or
// a file that ends early are refused with status 3 (rows read before the end
// stay); a missing file is status 1.
TEST_F(RasterPixelsTest, DamagedFilesAreRefused) {
  ASSERT_NE(open(4, 3, true), nullptr);
  const std::string row12(12, '\x40');
  struct Case {
    const char *name;
    std::string content;
    int status;
  } cases[] = {
      {"not_bitmap.img", std::string(100, 'x'), 3},
      {"short_header.img", bitmap_file("VIRT ", {4, 3, 24, 12, 24, 32, 0, 5, 0}, "").substr(0, 60), 3},
      {"bits16.img", bitmap_file("VIRT ", {4, 3, 16, 8, 16, 32, 0, 5, 0}, row12 + row12 + row12), 3},
      {"row_too_short.img", bitmap_file("VIRT ", {4, 3, 24, 6, 24, 32, 0, 5, 0}, row12 + row12 + row12), 3},
      {"width_zero.img", bitmap_file("VIRT ", {0, 3, 24, 12, 24, 32, 0, 5, 0}, row12 + row12 + row12), 3},
      {"height_negative.img", bitmap_file("VIRT ", {4, -3, 24, 12, 24, 32, 0, 5, 0}, row12), 3},
      {"layout_bad.img", bitmap_file("VIRT ", {4, 3, 32, 16, 32, 32, 0, 9, 0}, std::string(48, '\x01')), 3},
      {"offset_bad.img", bitmap_file("WIN  ", {4, 3, 8, 4, 8, 32, 0, 0, 999}, std::string(12, '\x01')), 3},
      {"truncated_rows.img", bitmap_file("VIRT ", {4, 3, 24, 12, 24, 32, 0, 5, 0}, row12 + "\x40\x40"), 3},
      {"huge_row.img", bitmap_file("WIN  ", {4, 3, 32, 99999, 32, 32, 0, 4, 0}, row12), 3},
  };
  for (const Case &c : cases) {
    ::write_file(c.name, c.content);
    EXPECT_EQ(load_bitmap(c.name), c.status) << c.name;
  }
  // The truncated file's first row was stored.
  EXPECT_EQ(at(0, 0)[0], 0x40);
  EXPECT_EQ(at(0, 1)[0], 0);
  EXPECT_EQ(load_bitmap("missing.img"), 1);
}
