// Pieces of the image writers: the GIF coder's code widths and table
// restarts, the octree quantiser, the PNG CRC and memory sink, and the
// writers' refusal of an empty rectangle.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "image_check.h"
#include "raster/image_writers.h"
#include "raster/raster_render.h"

namespace {

class ImageWriterPartsTest : public RasterTest {};

// The next free code at the end of coding these indices.
int final_free_code(const std::vector<unsigned char> &indices) {
  uint16_t codes[kLzwSlots], prefixes[kLzwSlots];
  uint8_t pixels[kLzwSlots];
  LzwTables t{codes, prefixes, pixels};
  FILE *f = std::tmpfile();
  int next = 0;
  gif_compress(indices.data(), indices.size(), &t, f, &next);
  std::fclose(f);
  return next;
}

// Indices of a slowly varying picture: few repeats, so codes are assigned
// at a steady rate.
std::vector<unsigned char> noise(size_t n, unsigned seed) {
  std::vector<unsigned char> v(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    v[i] = static_cast<unsigned char>((seed >> 16) % 7);
  }
  return v;
}

// A 1-row GIF of the indices through kelfin, decoded by giflib and Pillow.
void check_gif_row(const std::vector<unsigned char> &indices) {
  GlobalState *st = open_virtual_raster(static_cast<int>(indices.size()), 1, false, "GIF");
  ASSERT_NE(st, nullptr);
  imgini();
  wpxrow(indices.data(), 0, 0, static_cast<int>(indices.size()));
  imgfin();
  close_plot();
  std::string out;
  EXPECT_EQ(run_command(std::string("/usr/bin/python3 ") + KELVOR_SOURCE_DIR + "/tests/raster/gif_strict.py kelvor.gif",
                        &out),
            0)
      << out;
  EXPECT_EQ(run_command("giftext -r kelvor.gif > decoded.raw", &out), 0) << out;
  EXPECT_EQ(read_file("decoded.raw"), std::string(indices.begin(), indices.end()));
  DecodedImage got = pil_decode("kelvor.gif");
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got.width, static_cast<int>(indices.size()));
  std::remove("kelvor.gif");
}

}  // namespace

TEST_F(ImageWriterPartsTest, GifCodesGrowAndRestartAsDecodersRead) {
  // Pictures whose last code fills the code width (the end code is then
  // one bit wider), and a long one that fills the table several times.
  int found = 0;
  for (size_t n = 200; n < 6000 && found < 3; ++n) {
    const std::vector<unsigned char> v = noise(n, 5);
    const int next = final_free_code(v);
    if (next != 512 && next != 1024 && next != 2048) continue;
    SCOPED_TRACE(n);
    check_gif_row(v);
    ++found;
    n += 300;
  }
  EXPECT_EQ(found, 3);
  const std::vector<unsigned char> v = noise(60000, 9);
  EXPECT_LT(final_free_code(v), 4095);
  check_gif_row(v);
  // One pixel: a clear code, the pixel and the end code.
  check_gif_row({3});
}

TEST_F(ImageWriterPartsTest, GifPackerFillsSubBlocksLeastSignificantBitFirst) {
  uint8_t block[260] = {0};
  int free_bits = 8;
  bool failed = false;
  FILE *f = std::tmpfile();
  int pos = gif_put_code(256, 9, &free_bits, block, 0, f, &failed);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(block[0], 0x00);
  EXPECT_EQ(block[1], 0x01);
  EXPECT_EQ(free_bits, 7);
  pos = gif_put_code(0x1FF, 9, &free_bits, block, pos, f, &failed);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(block[1], 0xFF);
  EXPECT_EQ(block[2], 0x03);
  // The flush writes the count and the bytes, the partly filled one too.
  gif_put_code(0, -1, &free_bits, block, pos, f, &failed);
  EXPECT_FALSE(failed);
  std::rewind(f);
  uint8_t written[8] = {0};
  EXPECT_EQ(std::fread(written, 1, 8, f), 4u);
  EXPECT_EQ(written[0], 3);
  EXPECT_EQ(written[2], 0xFF);
  std::fclose(f);
}

TEST_F(ImageWriterPartsTest, QuantiserKeepsFewColoursExactlyAndZeroFillsNothingElse) {
  // Two colours: two entries; the caller's zeroed entries stay zero.
  const uint8_t rgb[12] = {10, 20, 30, 200, 100, 50, 10, 20, 30, 200, 100, 50};
  uint8_t idx[4], r[256] = {0}, g[256] = {0}, b[256] = {0};
  EXPECT_EQ(quantize_octree(rgb, 2, 2, idx, r, g, b), 2);
  EXPECT_EQ(idx[0], idx[2]);
  EXPECT_NE(idx[0], idx[1]);
  EXPECT_EQ(r[idx[0]], 10);
  EXPECT_EQ(b[idx[1]], 50);
  for (int i = 2; i < 256; ++i) EXPECT_EQ(r[i] | g[i] | b[i], 0) << i;
  // An extra colour that no pixel has gets an entry of its own path.
  int entry = -1;
  EXPECT_EQ(quantize_octree(rgb, 2, 2, idx, r, g, b, (const uint8_t[]){0, 0, 0}, &entry), 3);
  EXPECT_EQ(r[entry] | g[entry] | b[entry], 0);
}

TEST_F(ImageWriterPartsTest, QuantiserSumsDoNotOverflowForHugeOneColourPictures) {
  // 4200 x 4100 white pixels: 17.2 million times 255 is beyond 32 bits.
  const int w = 4200, h = 4100;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 255), idx(static_cast<size_t>(w) * h);
  uint8_t r[256] = {0}, g[256] = {0}, b[256] = {0};
  EXPECT_EQ(quantize_octree(rgb.data(), w, h, idx.data(), r, g, b), 1);
  EXPECT_EQ(r[0], 255);
  EXPECT_EQ(g[0], 255);
  EXPECT_EQ(b[0], 255);
}

TEST_F(ImageWriterPartsTest, QuantiserMergesToAtMost256Colours) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 64 * 64; ++i) {
    rgb.push_back(static_cast<uint8_t>(i * 4));
    rgb.push_back(static_cast<uint8_t>(i / 16));
    rgb.push_back(static_cast<uint8_t>(i * 7));
  }
  std::vector<uint8_t> idx(64 * 64);
  uint8_t r[256], g[256], b[256];
  const int k = quantize_octree(rgb.data(), 64, 64, idx.data(), r, g, b);
  EXPECT_GT(k, 128);
  EXPECT_LE(k, 256);
  for (uint8_t i : idx) EXPECT_LT(i, k);
}

TEST_F(ImageWriterPartsTest, PngCrcAndMemorySink) {
  EXPECT_EQ(png_crc32(reinterpret_cast<const uint8_t *>("IEND"), 4), 0xAE426082u);
  // The table is kept: -1 releases nothing.
  EXPECT_EQ(png_crc32(nullptr, -1), 0u);
  EXPECT_EQ(png_crc32(reinterpret_cast<const uint8_t *>("IEND"), 4), 0xAE426082u);
  uint8_t buffer[4] = {0};
  const uint8_t data[3] = {1, 2, 3};
  EXPECT_EQ(memory_write(buffer, 4, 0, data, 3), 3);
  EXPECT_EQ(memory_write(buffer, 4, 3, data, 3), 0);
  EXPECT_EQ(buffer[3], 0);
  EXPECT_EQ(memory_write(nullptr, 0, 3, data, 3), 6);
  EXPECT_EQ(memory_write(buffer, -1, 0, data, 1), 0);
}

TEST_F(ImageWriterPartsTest, WritersRefuseAnEmptyRectangle) {
  GlobalState *st = open_virtual_raster(8, 8);
  ASSERT_NE(st, nullptr);
  FILE *f = std::tmpfile();
  ImageWriterArgs a{st, f, "empty", st->device_code, 1, 0, 0, 0, 8, 0, st->colour_table, 256, 1, 24};
  int status = 0;
  const int page[2] = {0, 0};
  write_tiff_image(a, 100, 2, 0, &status);
  EXPECT_NE(status, 0);
  write_bmp_image(a, 2500, &status);
  EXPECT_NE(status, 0);
  write_ppm_image(a, &status);
  EXPECT_NE(status, 0);
  write_gif_image(a, 0, 0, &status);
  EXPECT_NE(status, 0);
  write_png_image(a, 0, 0, nullptr, 0, &status);
  EXPECT_NE(status, 0);
  write_ps_raster_image(a, 0, page, 0, page, &status);
  EXPECT_NE(status, 0);
  write_pdf_raster_image(a, 0, page, 0, page, 1, &status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
}
