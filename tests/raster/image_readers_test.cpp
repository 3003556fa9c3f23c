// Cases of the four readers that the fixtures written by other programs do
// not show: exact layouts, run-length and LZW corner cases, transparency and
// background rules, and the statuses of damaged files.
#include <zlib.h>

#include "raster/image_test_support.h"
#include "raster/tiff_decompress.h"

namespace {

class ImageReaders : public KelvorTest {
 protected:
  // Writes the bytes to a file and loads it; the status.
  int load(ReaderState &s, const std::string &name, const std::string &data) {
    write_file(name, data);
    return load_image(s, name);
  }
};

// ---- BMP ------------------------------------------------------------------

std::string bmp(int w, int h, int bits, int compression, int colours, const std::string &table,
                const std::string &data, uint32_t offset = 0) {
  const uint32_t off = offset ? offset : 54 + uint32_t(table.size());
  return "BM" + le32(off + uint32_t(data.size())) + le32(0) + le32(off) + le32(40) + le32(uint32_t(w)) +
         le32(uint32_t(h)) + le16(1) + le16(bits) + le32(uint32_t(compression)) + le32(0) + le32(0) + le32(0) +
         le32(uint32_t(colours)) + le32(0) + table + data;
}

std::string grey_table(int n) {
  std::string t;
  for (int i = 0; i < n; ++i) t += bytes({i * 10, i * 10, i * 10, 0});
  return t;
}

TEST_F(ImageReaders, BmpRowsRunUpwardsWithPaddedStride) {
  ReaderState s;
  // 3 x 2 at 24 bits: rows of 9 bytes and 3 of padding; the first is the bottom row.
  const std::string rows = bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0});
  ASSERT_EQ(load(s, "a.bmp", bmp(3, 2, 24, 0, 0, "", rows)), 0);
  EXPECT_EQ(pixel(s.image(), 0, 1), 0x030201);
  EXPECT_EQ(pixel(s.image(), 2, 0), 0x131211);
  // With 16 colours used the pixel data follows the 64-byte table.
  ASSERT_EQ(load(s, "b.bmp", bmp(2, 1, 8, 0, 16, grey_table(16), bytes({15, 3, 0, 0}))), 0);
  EXPECT_EQ(pixel(s.image(), 0, 0), 0x969696);
  EXPECT_EQ(pixel(s.image(), 1, 0), 0x1e1e1e);
  // An index beyond a table of 2 entries paints entry 0.
  ASSERT_EQ(load(s, "c.bmp", bmp(2, 1, 8, 0, 2, bytes({9, 8, 7, 0, 1, 2, 3, 0}), bytes({1, 200, 0, 0}))), 0);
  EXPECT_EQ(pixel(s.image(), 0, 0), 0x030201);
  EXPECT_EQ(pixel(s.image(), 1, 0), 0x070809);
}

TEST_F(ImageReaders, BmpRunLengthCodes) {
  ReaderState s;
  // RLE8: three pixels of colour 5 on the bottom row, end of line, end of bitmap.
  ASSERT_EQ(load(s, "a.bmp", bmp(4, 2, 8, 1, 16, grey_table(16), bytes({3, 5, 0, 0, 0, 1}))), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel(s.image(), i, 1), 0x323232);
  EXPECT_EQ(pixel(s.image(), 3, 1), 0);
  // RLE4 absolute runs: three pixels in two bytes without a pad byte, five
  // in three bytes with one; a delta moves up a row, and a run past the
  // right edge loses its last pixel.
  const std::string rle4 = bytes({0, 3, 0x12, 0x30, 0, 5, 0x45, 0x67, 0x80, 0, 0, 2, 0, 1, 2, 0x99, 0, 1});
  ASSERT_EQ(load(s, "b.bmp", bmp(9, 2, 4, 2, 16, grey_table(16), rle4)), 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pixel(s.image(), i, 1), (i + 1) * 0x0a0a0a) << i;
  EXPECT_EQ(pixel(s.image(), 8, 1), 0);
  EXPECT_EQ(pixel(s.image(), 8, 0), 9 * 0x0a0a0a);
  EXPECT_EQ(pixel(s.image(), 7, 0), 0);
  // Without the end-of-bitmap code: -3, and no image stays loaded.
  EXPECT_EQ(load(s, "c.bmp", bmp(4, 2, 8, 1, 16, grey_table(16), bytes({3, 5, 0, 0}))), -3);
  EXPECT_EQ(s.image(), nullptr);
}

// 16- and 32-bit files (uncompressed or with bit fields) are not decoded:
// -3, so that no caller takes an undecoded picture for the file's.
TEST_F(ImageReaders, BmpOfSixteenAndThirtyTwoBitsIsRefused) {
  ReaderState s;
  for (int bits : {16, 32})
    for (int compression : {0, 3}) {
      const std::string rows(size_t(bits / 8 * 2 * 2 + 8), '\x40');
      EXPECT_EQ(load(s, "a.bmp", bmp(2, 2, bits, compression, 0, "", rows)), -3) << bits << " " << compression;
      EXPECT_EQ(s.image(), nullptr);
    }
}

TEST_F(ImageReaders, FilesThatCannotBeOpened) {
  ReaderState s;
  for (const char *name : {"none.bmp", "none.gif", "none.png", "none.tif"}) EXPECT_EQ(load_image(s, name), -1);
}

// ---- GIF ------------------------------------------------------------------

// A GIF of 16 colours (entry i is grey 16 i) whose pixels are each coded as
// a literal after a clear code, so every code has 5 bits.
std::string gif(int w, int h, const std::vector<int> &pixels, bool interlaced, int sw = 0, int sh = 0) {
  std::string table;
  for (int i = 0; i < 16; ++i) table += bytes({i * 16, i * 16, i * 16});
  std::vector<int> codes;
  for (int p : pixels) {
    codes.push_back(16);
    codes.push_back(p);
  }
  codes.push_back(17);
  std::string data;
  uint32_t acc = 0;
  int n = 0;
  for (int c : codes) {
    acc |= uint32_t(c) << n;
    n += 5;
    while (n >= 8) {
      data.push_back(char(acc & 255));
      acc >>= 8;
      n -= 8;
    }
  }
  if (n) data.push_back(char(acc));
  std::string blocks;
  for (size_t i = 0; i < data.size(); i += 255) {
    const std::string part = data.substr(i, 255);
    blocks += char(part.size()) + part;
  }
  return "GIF89a" + le16(sw ? sw : w) + le16(sh ? sh : h) + bytes({0x83, 0, 0}) + table + "\x2C" + le16(0) +
         le16(0) + le16(w) + le16(h) + bytes({interlaced ? 0x40 : 0, 4}) + blocks + bytes({0, 0x3B});
}

TEST_F(ImageReaders, GifInterlacedRowsAndTheLogicalScreen) {
  ReaderState s;
  // 1 x 10 interlaced: the rows come in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  ASSERT_EQ(load(s, "a.gif", gif(1, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true)), 0);
  const int order[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(pixel(s.image(), 0, order[k]), k * 0x101010) << k;
  // An image smaller than the screen sits in its upper left corner.
  ASSERT_EQ(load(s, "b.gif", gif(2, 1, {3, 5}, false, 4, 3)), 0);
  EXPECT_EQ(s.image()->image_width, 4);
  EXPECT_EQ(s.image()->image_height, 3);
  EXPECT_EQ(pixel(s.image(), 0, 0), 0x303030);
  EXPECT_EQ(pixel(s.image(), 1, 0), 0x505050);
  EXPECT_EQ(pixel(s.image(), 2, 0), 0);
  // Pixels past the image's last row are dropped, even on a taller screen.
  ASSERT_EQ(load(s, "c.gif", gif(1, 2, {1, 2, 3, 4}, false, 1, 4)), 0);
  EXPECT_EQ(pixel(s.image(), 0, 1), 0x202020);
  EXPECT_EQ(pixel(s.image(), 0, 2), 0);
}

TEST_F(ImageReaders, GifExtensionInPlaceOfTheTerminator) {
  ReaderState s;
  const std::string g = gif(2, 1, {3, 5}, false);
  const std::string data = g.substr(0, g.size() - 2);  // up to the last sub-block
  // An extension where the terminator belongs is skipped; a zero must follow.
  EXPECT_EQ(load(s, "a.gif", data + "\x21\xFE\x02hi" + bytes({0, 0, 0x3B})), 0);
  EXPECT_EQ(load(s, "b.gif", data + "\x21\xFE\x02hi" + bytes({0, 0x3B})), -3);
  EXPECT_EQ(load(s, "c.gif", data + bytes({0x3B})), -3);
}

// ---- PNG ------------------------------------------------------------------

std::string chunk(const std::string &type, const std::string &data) {
  const std::string td = type + data;
  return be32(uint32_t(data.size())) + td +
         be32(uint32_t(crc32(0, reinterpret_cast<const Bytef *>(td.data()), uInt(td.size()))));
}

std::string png(int w, int h, int depth, int type, const std::string &raw, const std::string &extra = "") {
  uLongf n = compressBound(uLong(raw.size()));
  std::string z(n, '\0');
  compress(reinterpret_cast<Bytef *>(&z[0]), &n, reinterpret_cast<const Bytef *>(raw.data()), uLong(raw.size()));
  z.resize(n);
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", be32(w) + be32(h) + bytes({depth, type, 0, 0, 0})) + extra +
         chunk("IDAT", z) + chunk("IEND", "");
}

TEST_F(ImageReaders, PngTransparencyAndBackground) {
  ReaderState s;
  // 1-bit grey with tRNS grey 1: every white pixel transparent, every black opaque.
  ASSERT_EQ(load(s, "a.png", png(8, 1, 1, 0, bytes({0, 0xA5}), chunk("tRNS", bytes({0, 1})))), 0);
  ASSERT_NE(s.image()->alpha, nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s.image()->alpha[i], (0xA5 >> (7 - i)) & 1 ? 0 : 255) << i;
  // RGBA over a white background: colours blended at reading, opacities spent.
  const std::string rgba = bytes({0, 200, 0, 0, 0, 10, 20, 30, 255, 200, 0, 0, 128});
  ASSERT_EQ(load(s, "b.png", png(3, 1, 8, 6, rgba, chunk("bKGD", bytes({0, 255, 0, 255, 0, 255})))), 0);
  EXPECT_EQ(s.image()->alpha_applied, 1);
  EXPECT_EQ(pixel(s.image(), 0, 0), 0xffffff);
  EXPECT_EQ(pixel(s.image(), 1, 0), 0x0a141e);
  EXPECT_EQ(pixel(s.image(), 2, 0), 0xe37f7f);  // trunc(a c + (1 - a) 255 + 0.5), a = 128/255
  // A palette background index beyond the palette is ignored.
  const std::string plte = chunk("PLTE", bytes({255, 0, 0, 0, 255, 0}));
  ASSERT_EQ(load(s, "c.png", png(2, 1, 8, 3, bytes({0, 0, 1}), plte + chunk("bKGD", bytes({9})))), 0);
  EXPECT_EQ(s.image()->alpha_applied, 0);
  // An index without a palette entry paints entry 0 and gives -5.
  EXPECT_EQ(load(s, "d.png", png(2, 1, 8, 3, bytes({0, 1, 7}), plte)), -5);
  EXPECT_EQ(s.image(), nullptr);
}

TEST_F(ImageReaders, PngRowsAfterTheStreamEndAreIgnored) {
  ReaderState s;
  // Three filtered rows for a picture of two: the third is not stored anywhere.
  ASSERT_EQ(load(s, "a.png", png(1, 2, 8, 0, bytes({0, 10, 2, 5, 2, 5}))), 0);
  EXPECT_EQ(pixel(s.image(), 0, 0), 0x0a0a0a);
  EXPECT_EQ(pixel(s.image(), 0, 1), 0x0f0f0f);
}

// ---- TIFF -----------------------------------------------------------------

TEST_F(ImageReaders, TiffByteOrdersStripsAndTilesGiveTheSameRows) {
  const std::vector<std::pair<std::string, std::string>> same = {
      {"valid_rgb8_pil.tif", "valid_rgb8_bigendian_tiffcp.tif"},
      {"valid_rgb8_pil.tif", "valid_rgb8_tiles_lzw_tiffcp.tif"},
      {"valid_rgb8_pil.tif", "valid_rgb8_packbits_tiffcp.tif"},
      {"valid_rgb8_pil.tif", "valid_rgb8_predictor_tiffcp.tif"},
      {"valid_float32_pil.tif", "seed_float32_bigendian_lzw_tiffcp.tif"}};
  for (const auto &[a, b] : same) {
    ReaderState sa, sb;
    ASSERT_EQ(load_image(sa, kImageCorpus + "/tiff/" + a), 0);
    ASSERT_EQ(load_image(sb, kImageCorpus + "/tiff/" + b), 0) << b;
    const size_t n = size_t(sa.image()->image_width) * sa.image()->image_height * 3;
    EXPECT_EQ(std::string(reinterpret_cast<char *>(sa.image()->rgb), n),
              std::string(reinterpret_cast<char *>(sb.image()->rgb), n))
        << b;
  }
}

TEST_F(ImageReaders, TiffFiveSamplesIntoAnArray) {
  ReaderState s;
  const std::string name = kImageCorpus + "/tiff/bad_five_samples_for_array.tif";
  int16_t array[8] = {};
  int capacity = 0, form = 3, status = 0;
  read_tiff_to_array(s.st, name.c_str(), array, &capacity, &form, &status);
  EXPECT_EQ(status, 2);  // two pixels of 10 bytes: 20 / 10 elements
  capacity = 8;
  read_tiff_to_array(s.st, name.c_str(), array, &capacity, &form, &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(array[0], 0x0306);
  EXPECT_EQ(array[1], 0x3000);
  capacity = 1;
  read_tiff_to_array(s.st, name.c_str(), array, &capacity, &form, &status);
  EXPECT_EQ(status, kTiffOverflow);
  form = -1, capacity = 8;
  read_tiff_to_array(s.st, name.c_str(), array, &capacity, &form, &status);
  EXPECT_EQ(status, 3);  // ceil(floor(3 x 20 / 10) / 2)
  const auto *b = reinterpret_cast<const uint8_t *>(array);
  EXPECT_EQ(b[0], 0x03);  // high bytes of samples 2, 1, 0
  EXPECT_EQ(b[1], 0x02);
  EXPECT_EQ(b[2], 0x01);
  EXPECT_EQ(b[3], 0x30);
}

TEST(TiffDecoders, LzwAndPackBitsCases) {
  uint8_t out[64];
  int status = 99;
  // Codes 256, 65, 66, 258, 257 of 9 bits each.
  const uint8_t abab[] = {0x80, 0x10, 0x48, 0x50, 0x28, 0x08};
  ASSERT_EQ(tiff_lzw_decode(abab, sizeof abab, out, sizeof out, &status), 4u);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(out), 4), "ABAB");
  uint64_t at = 0;
  EXPECT_EQ(tiff_get_bits(abab, sizeof abab, 9, &at), 256u);
  EXPECT_EQ(tiff_get_bits(abab, sizeof abab, 9, &at), 65u);
  EXPECT_EQ(at, 18u);
  at = 40;  // past the end the bits read as zero
  EXPECT_EQ(tiff_get_bits(abab, sizeof abab, 9, &at), 0x08u << 1);
  // Output too small: what fits is kept, and the status tells.
  EXPECT_EQ(tiff_lzw_decode(abab, sizeof abab, out, 3, &status), 3u);
  EXPECT_EQ(status, kTiffOverflow);
  const uint8_t packbits[] = {2, 1, 2, 3, 254, 9, 128};
  ASSERT_EQ(unpack_packbits(packbits, sizeof packbits, out, sizeof out, &status), 6u);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(out), 6), bytes({1, 2, 3, 9, 9, 9}));
  const uint8_t nothing[] = {128};
  EXPECT_EQ(unpack_packbits(nothing, 1, out, sizeof out, &status), 0u);
  const uint8_t ten[] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(unpack_packbits(ten, sizeof ten, out, 30, &status), 10u);
  EXPECT_EQ(status, 0);
}

TEST(TiffDecoders, LzwCodesWidenOneCodeEarly) {
  // Literals only: after entry 510 is made the codes are 10 bits wide.
  std::vector<uint8_t> in;
  uint64_t acc = 0;
  int n = 0, width = 9;
  auto put = [&](int code) {
    acc = (acc << width) | uint64_t(code);
    n += width;
    while (n >= 8) {
      in.push_back(uint8_t(acc >> (n - 8)));
      n -= 8;
    }
  };
  put(256);
  for (int k = 0; k < 300; ++k) {
    put(k % 256);
    // Entry 258 + k - 1 is made with code k (from the second on).
    if (k >= 1 && 258 + k - 1 == 510) width = 10;
  }
  put(257);
  if (n) in.push_back(uint8_t(acc << (8 - n)));
  std::vector<uint8_t> out(400);
  int status = 99;
  ASSERT_EQ(tiff_lzw_decode(in.data(), in.size(), out.data(), out.size(), &status), 300u);
  EXPECT_EQ(status, 0);
  for (int k = 0; k < 300; ++k) EXPECT_EQ(out[k], k % 256) << k;
}

}  // namespace
