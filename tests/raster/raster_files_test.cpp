// Raster files into arrays (ldimg), into a box of the page (incfil on the
// virtual raster), into an axis system (mapimg) and onto a 3D plane
// (grfimg).  The images are written by Pillow.
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "raster/raster_render.h"
#include "support/byte_strings.h"

namespace {

// img.png, img.bmp, img.gif, img.tif of w x h pixels and their RGB bytes.
std::string make_images(int w, int h) {
  const std::string cmd = "/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/raster/make_inclusion_images.py . " +
                          std::to_string(w) + " " + std::to_string(h);
  EXPECT_EQ(run_command(cmd), 0);
  return read_file("img.rgb");
}

// An uncompressed little-endian TIFF of the IFD entries (12 bytes each,
// already encoded) and the pixel bytes, which follow the directory.
std::string tiff(const std::vector<std::string> &entries, const std::string &pixels) {
  const uint32_t data = 8 + 2 + 12 * uint32_t(entries.size() + 1) + 4;
  std::string t = "II" + le16(42) + le32(8) + le16(int(entries.size() + 1));
  for (const std::string &e : entries) t += e;
  t += le16(273) + le16(4) + le32(1) + le32(data);  // StripOffsets
  t += le32(0) + pixels;
  return t;
}
std::string entry(int tag, int type, uint32_t value) {
  return le16(tag) + le16(type) + le32(1) + (type == 3 ? le16(int(value)) + le16(0) : le32(value));
}

int pixel_at(const std::vector<unsigned char> &px, int w, int x, int y) {
  const unsigned char *p = px.data() + (size_t(y) * w + x) * 3;
  return (p[0] << 16) | (p[1] << 8) | p[2];
}
int rgb_at(const std::string &rgb, int w, int i, int j) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(rgb.data()) + (size_t(j) * w + i) * 3;
  return (p[0] << 16) | (p[1] << 8) | p[2];
}

}  // namespace

class RasterFilesTest : public RasterTest {};

TEST_F(RasterFilesTest, LdimgCountsAndForms) {
  const std::string rgb = make_images(3, 2);
  // Elements needed: one plane per byte colour, three, or the bytes two by two.
  EXPECT_EQ(ldimg("img.bmp", nullptr, 0, 0), 18);
  EXPECT_EQ(ldimg("img.bmp", nullptr, 0, 1), 6);
  EXPECT_EQ(ldimg("img.bmp", nullptr, 0, -1), 9);
  for (const char *name : {"img.png", "img.bmp", "img.gif", "img.tif"}) {
    std::vector<short> a(20, -7);
    EXPECT_EQ(ldimg(name, a.data(), 18, 0), 18) << name;
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 6; ++k) EXPECT_EQ(a[c * 6 + k], (unsigned char)rgb[k * 3 + c]) << name << " " << c << k;
    EXPECT_EQ(a[18], -7) << name;
    std::vector<short> g(8, -7);
    EXPECT_EQ(ldimg(name, g.data(), 6, 2), 6) << name;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(g[k], (unsigned char)rgb[k * 3 + 1]) << name;
    std::vector<short> b(10, -7);
    EXPECT_EQ(ldimg(name, b.data(), 9, -1), 9) << name;
    EXPECT_EQ(std::memcmp(b.data(), rgb.data(), 18), 0) << name;
    EXPECT_EQ(b[9], -7) << name;
  }
  make_images(3, 3);
  EXPECT_EQ(ldimg("img.png", nullptr, 0, -1), 14);  // 27 bytes, rounded up
  std::string out = capture_stdout([] {
    short a[4];
    EXPECT_EQ(ldimg("img.png", a, 0, 4), 0);
    EXPECT_EQ(ldimg("img.png", a, -1, 0), 0);
    EXPECT_EQ(ldimg("img.png", a, 4, 0), 0);
    EXPECT_EQ(ldimg("missing.png", a, 4, 0), 0);
  });
  EXPECT_EQ(out,
            " <<<< Warning 2: Incorrect parameter in ldimg!   ( 4)\n"
            " <<<< Warning 2: Incorrect parameter in ldimg!   ( -1)\n"
            " <<<< Warning 123: Not enough space in array in ldimg!\n"
            " <<<< Warning 36: File error in ldimg!\n");
  write_file("a.pdf", "%PDF-1.4\n");
  out = capture_stdout([] { EXPECT_EQ(ldimg("a.pdf", nullptr, 0, 0), 0); });
  EXPECT_EQ(out, " <<<< Warning 56: Incorrect file format in ldimg!\n");
}

// The size in the header is what the kind test can see; the rows come by
// the decoded size, and the caller's room is checked against that.
TEST_F(RasterFilesTest, LdimgChecksTheDecodedSize) {
  // ImageWidth as a BYTE: the kind test reads no width, the reader 4.
  write_file("w.tif", tiff({entry(256, 1, 4), entry(257, 3, 2), entry(258, 3, 8), entry(262, 3, 1),
                            entry(279, 4, 8)},
                           "\x01\x02\x03\x04\x05\x06\x07\x08"));
  int w, h;
  EXPECT_EQ(filsiz("w.tif", &w, &h), 3);
  EXPECT_EQ(w, 0);
  std::vector<short> a(4, -7);
  std::string out = capture_stdout([&] { EXPECT_EQ(ldimg("w.tif", a.data(), 1, 1), 0); });
  EXPECT_EQ(out, " <<<< Warning 123: Not enough space in array in ldimg!\n");
  EXPECT_EQ(a, std::vector<short>(4, -7));
  std::vector<short> b(8);
  EXPECT_EQ(ldimg("w.tif", b.data(), 8, 1), 8);
  EXPECT_EQ(b, (std::vector<short>{1, 2, 3, 4, 5, 6, 7, 8}));
  // A BMP stored top-down has a negative height in its header.
  const std::string row0 = bytes({10, 20, 30, 40, 50, 60, 0, 0}), row1 = bytes({1, 2, 3, 4, 5, 6, 0, 0});
  write_file("t.bmp", "BM" + le32(70) + le32(0) + le32(54) + le32(40) + le32(2) + le32(uint32_t(-2)) + le16(1) +
                          le16(24) + le32(0) + le32(16) + le32(0) + le32(0) + le32(0) + le32(0) + row0 + row1);
  EXPECT_EQ(ldimg("t.bmp", nullptr, 0, 0), 12);
  std::vector<short> c(12);
  EXPECT_EQ(ldimg("t.bmp", c.data(), 12, 1), 4);
  EXPECT_EQ(std::vector<short>(c.begin(), c.begin() + 4), (std::vector<short>{30, 60, 3, 6}));
}

TEST_F(RasterFilesTest, LdimgFiveSampleTiff) {
  std::string pixels;
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 5; ++k) pixels += le16(1000 * (p + 1) + k);
  write_file("f.tif", tiff({entry(256, 3, 2), entry(257, 3, 1), entry(258, 3, 16), entry(259, 3, 1),
                            entry(262, 3, 1), entry(277, 3, 5), entry(279, 4, 20)},
                           pixels));
  EXPECT_EQ(ldimg("f.tif", nullptr, 0, 0), 10);
  EXPECT_EQ(ldimg("f.tif", nullptr, 0, 5), 2);
  std::vector<short> a(10);
  EXPECT_EQ(ldimg("f.tif", a.data(), 10, 0), 10);
  EXPECT_EQ(a, (std::vector<short>{1000, 2000, 1001, 2001, 1002, 2002, 1003, 2003, 1004, 2004}));
  std::vector<short> b(2);
  EXPECT_EQ(ldimg("f.tif", b.data(), 2, 4), 2);
  EXPECT_EQ(b, (std::vector<short>{1003, 2003}));
}

TEST_F(RasterFilesTest, IncludedImageOnTheRaster) {
  const std::string rgb = make_images(4, 2);
  GlobalState *st = open_virtual_raster(60, 40);
  ASSERT_NE(st, nullptr);
  frame(0);
  // At its own size, with its corner at the box corner.
  filbox(10, 20, 8, 4);
  capture_stdout([] { incfil("img.png"); });
  std::vector<unsigned char> px = raster_pixels(st);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel_at(px, 60, 10 + i, 20 + j), rgb_at(rgb, 4, i, j)) << i << j;
  EXPECT_EQ(pixel_at(px, 60, 14, 20), 0);
  // Scaled to the box; the corners keep the corner pixels.
  erase();
  filopt("PAGE", "SCAL");
  capture_stdout([] { incfil("img.gif"); });
  px = raster_pixels(st);
  EXPECT_EQ(pixel_at(px, 60, 10, 20), rgb_at(rgb, 4, 0, 0));
  EXPECT_EQ(pixel_at(px, 60, 17, 20), rgb_at(rgb, 4, 3, 0));
  EXPECT_EQ(pixel_at(px, 60, 17, 23), rgb_at(rgb, 4, 3, 1));
  EXPECT_EQ(pixel_at(px, 60, 18, 20), 0);
  // Over the whole window, whatever the box; a frame is not drawn then.
  erase();
  filopt("VIEW", "SCAL");
  frame(3);
  capture_stdout([] { incfil("img.bmp"); });
  px = raster_pixels(st);
  EXPECT_EQ(pixel_at(px, 60, 0, 0), rgb_at(rgb, 4, 0, 0));
  EXPECT_EQ(pixel_at(px, 60, 59, 39), rgb_at(rgb, 4, 3, 1));
  frame(0);
  // A window of the image, at its own size at pixel (0, 0).
  erase();
  filopt("OFF", "SCAL");
  filwin(1, 0, 2, 2);
  capture_stdout([] { incfil("img.tif"); });
  px = raster_pixels(st);
  EXPECT_EQ(pixel_at(px, 60, 0, 0), rgb_at(rgb, 4, 1, 0));
  EXPECT_EQ(pixel_at(px, 60, 1, 1), rgb_at(rgb, 4, 2, 1));
  EXPECT_EQ(pixel_at(px, 60, 2, 0), 0);
  filwin(3, 0, 2, 2);
  std::string out = capture_stdout([] { incfil("img.tif"); });
  EXPECT_EQ(out, " <<<< Warning 123: clipping window is outside of image in incfil!\n");
  EXPECT_EQ(st->pixel_colour_mode, 0);
  EXPECT_EQ(st->image_mode_open, 0);
  write_file("bad.png", std::string(read_file("img.png"), 0, 40));
  reset("FILB");
  out = capture_stdout([] { incfil("bad.png"); });
  EXPECT_EQ(out, " <<<< Warning 123: Syntax error in image file in incfil!\n");
}

TEST_F(RasterFilesTest, MapimgFillsOneAreaPerPixel) {
  const std::string rgb = make_images(4, 2);
  GlobalState *st = open_virtual_raster(300, 200);
  ASSERT_NE(st, nullptr);
  std::string out = capture_stdout([] { mapimg("img.png", 1, 0, 0, -1, 0.5, 1.5); });
  EXPECT_EQ(out, " <<<< Warning 3: Incorrect level in mapimg!   ( 1)\n");
  capture_stdout([] {
    axspos(50, 150);
    axslen(201, 101);
    frame(0);
    graf(0, 4, 0, 1, 0, 2, 0, 1);
  });
  // Pixel (i, j) centred at (0.5 + i, 1.5 - j): one unit each, 50 x 50 plot
  // units of the axis system.
  const int colour = st->current_colour;
  mapimg("img.png", 1, 0, 0, -1, 0.5, 1.5);
  EXPECT_EQ(st->current_colour, colour);
  std::vector<unsigned char> px = raster_pixels(st);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(pixel_at(px, 300, 75 + 50 * i, 75 + 50 * j), rgb_at(rgb, 4, i, j)) << i << " " << j;
  // Turned by a small angle the cells are two triangles each.
  erase();
  mapimg("img.bmp", 1, 0.01, 0, -1, 0.5, 1.5);
  px = raster_pixels(st);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(pixel_at(px, 300, 75 + 50 * i, 75 + 50 * j), rgb_at(rgb, 4, i, j)) << i << " " << j;
  endgrf();
}

TEST_F(RasterFilesTest, GrfimgOnAPlane) {
  const std::string rgb = make_images(3, 2);
  GlobalState *st = open_virtual_raster(100, 100);
  ASSERT_NE(st, nullptr);
  std::string out = capture_stdout([] { grfimg("img.png"); });
  EXPECT_EQ(out, " <<<< Warning 34: No call to grfini before in grfimg!\n");
  // A plane set up as grfini would: here the view is the identity, so that
  // box point (x, y, z) lands on plot point (2 x + 10, 60 - 2 y).
  st->plane_active = 1;
  const double origin[3] = {0, 20, 0}, u[3] = {20, 0, 0}, v[3] = {0, -10, 0};
  std::memcpy(st->plane_origin, origin, sizeof origin);
  std::memcpy(st->plane_edge_u, u, sizeof u);
  std::memcpy(st->plane_edge_v, v, sizeof v);
  for (int k = 0; k < 16; ++k) st->view_matrix[k] = k % 5 == 0 ? 1 : 0;
  st->projection_scale = 2;
  st->projection_centre_x = 10;
  st->projection_centre_y = 60;
  grfimg("img.gif");
  std::vector<unsigned char> px = raster_pixels(st);
  // Pixel (i, j) goes to box point (10 i, 20 - 10 j): plot (20 i + 10, 20 + 20 j).
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel_at(px, 100, 10 + 20 * i, 20 + 20 * j), rgb_at(rgb, 3, i, j));
  EXPECT_EQ(pixel_at(px, 100, 11, 20), 0);
  EXPECT_EQ(st->image_mode_open, 0);
  st->plane_active = 0;
  close_plot();
  metafl("PDF");
  capture_stdout([] { kelini(); });
  st = current_global_state();
  st->plane_active = 1;
  out = capture_stdout([] { grfimg("img.gif"); });
  EXPECT_EQ(out, " <<<< Warning 40: File format and output device are incompatible in grfimg!\n");
  st->plane_active = 0;
}

// Headers that state pictures their files cannot hold, or sides whose
// products leave 64 bits: refused as syntax errors before anything of the
// stated size is allocated, drawn or multiplied (the page image of a PDF
// would otherwise be made, filled and compressed at the stated size).
TEST_F(RasterFilesTest, SmallFilesStatingHugePicturesAreRefusedCheaply) {
  const std::string bmp_head = "BM" + le32(70) + le32(0) + le32(54) + le32(40);
  auto bmp = [&](uint32_t w, uint32_t h, int compression, const std::string &data) {
    return bmp_head + le32(w) + le32(h) + le16(1) + le16(compression ? 8 : 24) + le32(uint32_t(compression)) +
           le32(0) + le32(0) + le32(0) + le32(compression ? 1 : 0) + le32(0) + (compression ? le32(0) : "") + data;
  };
  auto tiff_of = [](uint32_t w, uint32_t h, int bits, int compression, uint32_t count) {
    return tiff({entry(256, 4, w), entry(257, 4, h), entry(258, 3, uint32_t(bits)), entry(259, 3, uint32_t(compression)),
                 entry(262, 3, 1), entry(278, 4, h), entry(279, 4, count)},
                std::string(8, '\0'));
  };
  const std::string png_head = bytes({137, 'P', 'N', 'G', 13, 10, 26, 10}) + be32(13) + "IHDR";
  auto png = [&](uint32_t w, uint32_t h, const std::string &idat) {
    return png_head + be32(w) + be32(h) + bytes({8, 2, 0, 0, 0}) + be32(0) + be32(uint32_t(idat.size())) + "IDAT" +
           idat + be32(0) + be32(0) + "IEND" + be32(0);
  };
  // A GIF of a 16384 x 16384 screen whose image data is one sub-block.
  const std::string gif = std::string("GIF89a") + le16(16384) + le16(16384) + bytes({0, 0, 0, 0x2C}) + le32(0) +
                          le16(16384) + le16(16384) + bytes({0, 2, 2, 0x4C, 0x01, 0, 0x3B});
  const struct {
    const char *name;
    std::string file;
  } cases[] = {
      {"wide.tif", tiff_of(268435456, 1, 8, 1, 268435456)},
      {"tall.tif", tiff_of(769, 589824, 1, 1, 100)},
      {"lzw.tif", tiff_of(16384, 16384, 8, 5, 8)},
      {"packbits.tif", tiff_of(16384, 16384, 8, 32773, 8)},
      {"tall.bmp", bmp(1, uint32_t(-150994943), 0, std::string(16, '\0'))},
      {"rle.bmp", bmp(16384, 16384, 1, bytes({0, 1}))},
      {"min.bmp", bmp(1, 0x80000000u, 0, std::string(16, '\0'))},
      {"huge.png", png(2147483647, 2147483647, "")},
      {"deflated.png", png(16384, 16384, bytes({0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}))},
      {"screen.gif", gif},
  };
  for (const auto &c : cases) {
    write_file(c.name, c.file);
    metafl("PDF");
    setfil("huge.pdf");
    filmod("DELE");
    const auto start = std::chrono::steady_clock::now();
    const std::string out = capture_stdout([&] {
      kelini();
      incfil(c.name);
      short a[4];
      EXPECT_EQ(ldimg(c.name, a, 4, 1), 0) << c.name;
      kelfin();
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(out.find(" <<<< Warning 123: Syntax error in image file in incfil!\n"), std::string::npos)
        << c.name << out;
    EXPECT_LT(seconds, 2.0) << c.name;
    EXPECT_LT(read_file("huge.pdf").size(), 20000u) << c.name;
  }
  // The query tells the elements a header states, where they fit in an int.
  EXPECT_EQ(ldimg("tall.bmp", nullptr, 0, 1), 150994943);
  const std::string out = capture_stdout([] {
    EXPECT_EQ(ldimg("huge.png", nullptr, 0, 0), 0);
    EXPECT_EQ(ldimg("min.bmp", nullptr, 0, 1), 0);
  });
  EXPECT_EQ(out,
            " <<<< Warning 123: Syntax error in image file in ldimg!\n"
            " <<<< Warning 123: Syntax error in image file in ldimg!\n");
}

// A five-sample TIFF of three rows in strips of two: the last strip is
// short, and the size query and the read count the same elements.
TEST_F(RasterFilesTest, LdimgFiveSampleTiffWithAShortLastStrip) {
  std::string pixels;
  for (int p = 0; p < 6; ++p)
    for (int k = 0; k < 5; ++k) pixels += le16(100 * p + k);
  const uint32_t strips = 8 + 2 + 12 * 9 + 4;  // the two offsets, the two counts, then the pixels
  std::string t = "II" + le16(42) + le32(8) + le16(9);
  t += entry(256, 3, 2) + entry(257, 3, 3) + entry(258, 3, 16) + entry(259, 3, 1) + entry(262, 3, 1) +
       le16(273) + le16(4) + le32(2) + le32(strips) + entry(277, 3, 5) + entry(278, 3, 2) + le16(279) + le16(4) +
       le32(2) + le32(strips + 8);
  t += le32(0) + le32(strips + 16) + le32(strips + 16 + 40) + le32(40) + le32(20) + pixels;
  write_file("short.tif", t);
  for (int nopt : {-1, 0, 1, 5}) {
    const int need = ldimg("short.tif", nullptr, 0, nopt);
    EXPECT_EQ(need, nopt == 0 ? 30 : nopt == -1 ? 9 : 6) << nopt;
    std::vector<short> a(size_t(need) + 1, -7);
    EXPECT_EQ(ldimg("short.tif", a.data(), need, nopt), need) << nopt;
    EXPECT_EQ(a[size_t(need)], -7);
    if (nopt == 5)
      for (int p = 0; p < 6; ++p) EXPECT_EQ(a[size_t(p)], 100 * p + 4) << p;
    if (nopt == 0)
      for (int p = 0; p < 6; ++p) EXPECT_EQ(a[size_t(12 + p)], 100 * p + 2) << p;
  }
}
