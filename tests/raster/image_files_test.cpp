// The image files written at kelfin, checked by their real readers:
// pngcheck, giftext, tiffinfo and tiffdump, netpbm, Pillow, Ghostscript,
// qpdf and pdftoppm.  Every pixel of a decoded file is compared with the
// raster it was written from.
#include <cstring>
#include <string>
#include <vector>

#include "image_check.h"
#include "raster/image_writers.h"
#include "raster/raster_render.h"

namespace {

class ImageFilesTest : public RasterTest {
 protected:
  // A w x h raster of the format, with a picture painted into it: the
  // background on the left, bands of colours, a gradient and a few lines.
  GlobalState *open(const char *format, int w, int h, int colour_format) {
    metafl(format);
    filmod("DELE");
    st = current_global_state();
    st->window_geometry_mode = 2;
    st->requested_window_width = w;
    st->requested_window_height = h;
    st->raster_colour_format = colour_format;
    page(w, h);
    sclmod("FULL");
    capture_stdout([] { kelini(); });
    if (getlev() != 1) return nullptr;
    paint(w, h);
    return st;
  }
  void paint(int w, int h) {
    imgini();
    imgmod("RGB");
    std::vector<unsigned char> row(3 * static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        unsigned char *p = &row[3 * static_cast<size_t>(x)];
        if (x < w / 4) {
          p[0] = p[1] = p[2] = 0;
        } else if (y < h / 3) {
          static const unsigned char kBands[6][3] = {{255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                                     {255, 255, 0}, {255, 255, 255}, {0, 255, 255}};
          std::memcpy(p, kBands[(x / 3) % 6], 3);
        } else {
          p[0] = static_cast<unsigned char>(x * 255 / w);
          p[1] = static_cast<unsigned char>(y * 255 / h);
          p[2] = static_cast<unsigned char>((x + y) * 2);
        }
      }
      wpxrow(row.data(), 0, y, w);
    }
    imgfin();
    imgmod("IND");
    color("red");
    move_to(st, 1, 1);
    dash_line_to(st, w - 2, h - 2);
    flush_polyline(st);
  }
  // The raster's pixels (triples), then kelfin writes the file.
  std::vector<unsigned char> finish() {
    std::vector<unsigned char> px = raster_pixels(st);
    close_plot();
    return px;
  }
  GlobalState *st = nullptr;
};

int tool(const std::string &cmd, std::string *out = nullptr) { return run_command(cmd, out); }

}  // namespace

TEST_F(ImageFilesTest, PngIndexedAndTrueColourWithAndWithoutTransparency) {
  struct Case {
    int colour_format;
    bool transparent;
    const char *mode;
  } cases[] = {{0, false, "P"}, {0, true, "P"}, {1, false, "RGB"}, {1, true, "RGB"}, {2, false, "P"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.colour_format * 2 + c.transparent);
    pngmod(c.transparent ? "ON" : "OFF", "TRANSPARENCY");
    ASSERT_NE(open("PNG", 61, 37, c.colour_format), nullptr);
    const std::vector<unsigned char> indices = raster_pixels(st, 0);
    const std::vector<unsigned char> want = finish();
    std::string out;
    EXPECT_EQ(tool("pngcheck -v kelvor.png", &out), 0) << out;
    EXPECT_NE(out.find(c.colour_format == 1 ? "RGB" : "palette"), std::string::npos) << out;
    EXPECT_EQ(out.find("tRNS") != std::string::npos, c.transparent) << out;
    DecodedImage got = pil_decode("kelvor.png");
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.mode, c.mode);
    EXPECT_EQ(got.width, 61);
    EXPECT_EQ(got.height, 37);
    EXPECT_EQ(got.rgb(), want);
    // Transparent: white in true colour, palette entry 0 in a palette.
    int clear = 0;
    for (size_t i = 0; i < want.size() / 3; ++i) {
      const bool white = want[3 * i] == 255 && want[3 * i + 1] == 255 && want[3 * i + 2] == 255;
      const bool transparent = c.transparent && (c.colour_format == 1 ? white : indices[i] == 0);
      clear += transparent;
      EXPECT_EQ(got.rgba[4 * i + 3], transparent ? 0 : 255) << i;
    }
    if (c.transparent) EXPECT_GT(clear, 0);
    const std::string data = read_file("kelvor.png");
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data.data());
    if (std::string(c.mode) == "P") {
      // The palette is the colour table, all 256 entries.
      const size_t p = data.find("PLTE");
      ASSERT_NE(p, std::string::npos);
      EXPECT_EQ(bytes[p - 2] * 256 + bytes[p - 1], 768);
      for (int i = 0; i < 256; ++i) {
        const int word = st->colour_table[i];
        EXPECT_EQ(bytes[p + 4 + 3 * i], (word >> 16) & 0xff);
        EXPECT_EQ(bytes[p + 4 + 3 * i + 2], word & 0xff);
      }
    }
  }
  pngmod("OFF", "TRAN");
}

TEST_F(ImageFilesTest, PngOfOnePixelHasTheFourChunksAndTheKnownEnd) {
  ASSERT_NE(open("PNG", 1, 1, 1), nullptr);
  finish();
  const std::string data = read_file("kelvor.png");
  // Signature 8, IHDR 25, IDAT, IEND 12: no PLTE, no tRNS.
  EXPECT_EQ(data.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(data.find("PLTE"), std::string::npos);
  EXPECT_EQ(data.find("tRNS"), std::string::npos);
  EXPECT_EQ(data.find("IDAT"), 8u + 25 + 4);
  EXPECT_EQ(data.substr(data.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
  EXPECT_EQ(tool("pngcheck kelvor.png"), 0);
}

TEST_F(ImageFilesTest, GifReadByGiflibAndPillowWithAndWithoutTransparency) {
  for (int colour_format : {0, 1}) {
    for (bool transparent : {false, true}) {
      SCOPED_TRACE(colour_format * 2 + transparent);
      gifmod(transparent ? "ON" : "OFF", "TRAN");
      ASSERT_NE(open("GIF", 53, 29, colour_format), nullptr);
      const int background = st->background_index;
      const std::vector<unsigned char> want = finish();
      const std::string data = read_file("kelvor.gif");
      EXPECT_EQ(data.substr(0, 6), transparent ? "GIF89a" : "GIF87a");
      std::string out;
      EXPECT_EQ(tool("giftext kelvor.gif", &out), 0) << out;
      EXPECT_NE(out.find("Width = 53, Height = 29"), std::string::npos) << out;
      EXPECT_EQ(run_command(std::string("/usr/bin/python3 ") + KELVOR_SOURCE_DIR +
                                "/tests/raster/gif_strict.py kelvor.gif",
                            &out),
                0)
          << out;
      // giflib decodes every pixel (-r dumps them as raw indices).
      EXPECT_EQ(tool("giftext -r kelvor.gif > indices.raw"), 0);
      EXPECT_EQ(read_file("indices.raw").size(), 53u * 29);
      DecodedImage got = pil_decode("kelvor.gif");
      ASSERT_TRUE(got.ok());
      EXPECT_EQ(got.width, 53);
      if (colour_format == 0) {
        // A palette raster: the colour table, every pixel exact.
        EXPECT_EQ(got.rgb(), want);
        EXPECT_EQ(static_cast<unsigned char>(data[11]), background);
        if (transparent) EXPECT_EQ(got.transparency, std::to_string(background));
      } else {
        // True colour through the quantiser: the background (black) keeps
        // its exact colour, and the header names its entry.
        const std::string indices = read_file("indices.raw");
        const int entry = static_cast<unsigned char>(indices[0]);
        EXPECT_EQ(static_cast<unsigned char>(data[11]), entry);
        if (transparent) EXPECT_EQ(got.transparency, std::to_string(entry));
        int black = 0;
        for (size_t i = 0; i < indices.size(); ++i) {
          if (want[3 * i] | want[3 * i + 1] | want[3 * i + 2]) continue;
          EXPECT_EQ(static_cast<unsigned char>(indices[i]), entry) << i;
          ++black;
        }
        EXPECT_GT(black, 53 * 29 / 5);
        const unsigned char *p = data.data() ? reinterpret_cast<const unsigned char *>(data.data()) : nullptr;
        EXPECT_EQ(p[13 + 3 * entry] | p[14 + 3 * entry] | p[15 + 3 * entry], 0);
      }
    }
  }
  gifmod("OFF", "TRAN");
}

TEST_F(ImageFilesTest, GifOfManyColoursStaysCloseToThePicture) {
  // 96 x 64 pixels of about 6000 colours through the octree.
  ASSERT_NE(open("GIF", 96, 64, 1), nullptr);
  const std::vector<unsigned char> want = finish();
  DecodedImage got = pil_decode("kelvor.gif");
  ASSERT_TRUE(got.ok());
  const std::vector<unsigned char> rgb = got.rgb();
  ASSERT_EQ(rgb.size(), want.size());
  double error[3] = {0, 0, 0};
  for (size_t i = 0; i < rgb.size(); ++i) error[i % 3] += std::abs(rgb[i] - want[i]);
  for (double &e : error) {
    e /= rgb.size() / 3;
    EXPECT_LT(e, 8.0);
  }
  std::string out;
  EXPECT_EQ(tool("giftext kelvor.gif", &out), 0) << out;
}

TEST_F(ImageFilesTest, TiffPaletteRgbAndBilevelReadByLibtiffAndPillow) {
  struct Case {
    int colour_format;
    const char *photometric;
    const char *mode;
  } cases[] = {{0, "palette color", "P"}, {1, "RGB color", "RGB"}, {2, "min-is-black", "1"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.colour_format);
    ASSERT_NE(open("TIFF", 45, 21, c.colour_format), nullptr);
    std::vector<unsigned char> want = finish();
    std::string out;
    EXPECT_EQ(tool("tiffinfo kelvor.tif", &out), 0) << out;
    EXPECT_NE(out.find(c.photometric), std::string::npos) << out;
    EXPECT_NE(out.find("Image Width: 45 Image Length: 21"), std::string::npos) << out;
    EXPECT_EQ(out.find("rror"), std::string::npos) << out;
    EXPECT_EQ(tool("tiffdump kelvor.tif", &out), 0) << out;
    EXPECT_NE(out.find("StripOffsets (273) LONG (4) 21<"), std::string::npos) << out;
    DecodedImage got = pil_decode("kelvor.tif");
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.mode, c.mode);
    if (c.colour_format == 2) {
      // Bilevel on the dark page: the black background black, all else white.
      for (size_t i = 0; i < want.size(); i += 3) {
        const unsigned char v = (want[i] | want[i + 1] | want[i + 2]) ? 255 : 0;
        want[i] = want[i + 1] = want[i + 2] = v;
      }
    }
    EXPECT_EQ(got.rgb(), want);
  }
}

TEST_F(ImageFilesTest, TiffFileSizesAndBilevelRowsFollowTheLayout) {
  ASSERT_NE(open("TIFF", 10, 3, 0), nullptr);
  finish();
  EXPECT_EQ(read_file("kelvor.tif").size(), 14u + 12 * 14 + 8 * 3 + 16 + 1536 + 10 * 3);
  // Ten pixels of one bit: two bytes a row, the last six bits 0.
  ASSERT_NE(open("TIFF", 10, 3, 2), nullptr);
  finish();
  const std::string data = read_file("kelvor.tif");
  ASSERT_EQ(data.size(), 14u + 12 * 13 + 8 * 3 + 16 + 2 * 3);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(data[data.size() - 6 + 2 * row + 1] & 0x3F, 0);
  // A picture of one row keeps the strip values in the entries.
  ASSERT_NE(open("TIFF", 7, 1, 1), nullptr);
  finish();
  std::string out;
  EXPECT_EQ(tool("tiffinfo -d kelvor.tif", &out), 0) << out;
  EXPECT_EQ(out.find("rror"), std::string::npos) << out;
  EXPECT_EQ(pil_decode("kelvor.tif").width, 7);
}

TEST_F(ImageFilesTest, BilevelTiffOnAWhitePageIsBlackOnWhite) {
  metafl("TIFF");
  current_global_state()->screen_mode = 2;  // a white page
  ASSERT_NE(open("TIFF", 12, 4, 2), nullptr);
  const std::vector<unsigned char> want = finish();
  DecodedImage got = pil_decode("kelvor.tif");
  ASSERT_TRUE(got.ok());
  std::string out;
  tool("tiffinfo kelvor.tif", &out);
  EXPECT_NE(out.find("min-is-black"), std::string::npos);
  for (size_t i = 0; i < want.size(); i += 3) {
    const bool white = want[i] == 255 && want[i + 1] == 255 && want[i + 2] == 255;
    EXPECT_EQ(got.rgba[i / 3 * 4], white ? 255 : 0) << i / 3;
  }
  current_global_state()->screen_mode = 4;
}

TEST_F(ImageFilesTest, BmpAndPpmReadByNetpbmAndPillow) {
  struct Case {
    const char *format, *file, *check;
    int colour_format;
  } cases[] = {{"BMP", "kelvor.bmp", "bmptopnm kelvor.bmp 2>/dev/null | pnmfile", 0},
               {"BMP", "kelvor.bmp", "bmptopnm kelvor.bmp 2>/dev/null | pnmfile", 1},
               {"PPM", "kelvor.ppm", "pnmfile kelvor.ppm", 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.format) + std::to_string(c.colour_format));
    ASSERT_NE(open(c.format, 5, 7, c.colour_format), nullptr);
    const std::vector<unsigned char> want = finish();
    std::string out;
    EXPECT_EQ(tool(c.check, &out), 0) << out;
    EXPECT_NE(out.find("5 by 7"), std::string::npos) << out;
    DecodedImage got = pil_decode(c.file);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.rgb(), want);
  }
  // Five pixels: rows of 16 bytes in 24 bits, of 8 bytes in 8 bits; the
  // header of a PPM is exactly "P6\n5 7\n255\n".
  ASSERT_NE(open("BMP", 5, 7, 1), nullptr);
  finish();
  EXPECT_EQ(read_file("kelvor.bmp").size(), 54u + 16 * 7);
  ASSERT_NE(open("BMP", 5, 7, 0), nullptr);
  finish();
  EXPECT_EQ(read_file("kelvor.bmp").size(), 54u + 1024 + 8 * 7);
  ASSERT_NE(open("PPM", 5, 7, 0), nullptr);
  finish();
  EXPECT_EQ(read_file("kelvor.ppm").substr(0, 11), "P6\n5 7\n255\n");
}

TEST_F(ImageFilesTest, ResolutionsOfBmpAndTiff) {
  bmpmod(300, "INCH", "RESOLUTION");
  tifmod(200, "CM", "RESO");
  ASSERT_NE(open("BMP", 3, 3, 1), nullptr);
  finish();
  const std::string bmp = read_file("kelvor.bmp");
  const int ppm = static_cast<int>(300 * 100 / 2.54 + 0.5);
  for (int at : {38, 42}) {
    int v = 0;
    std::memcpy(&v, bmp.data() + at, 4);
    EXPECT_EQ(v, ppm);
  }
  ASSERT_NE(open("TIFF", 3, 3, 1), nullptr);
  finish();
  std::string out;
  EXPECT_EQ(tool("tiffinfo kelvor.tif", &out), 0);
  EXPECT_NE(out.find("Resolution: 200, 200 pixels/cm"), std::string::npos) << out;
}

TEST_F(ImageFilesTest, RasterPostScriptAndPdfRenderAsTheRaster) {
  // A portrait picture of 30 x 40 pixels on the default area (195 x 280 mm
  // from 7.5 mm, 10 mm): scale 130 units a pixel, limited by the width.
  ASSERT_NE(open("VIRT", 30, 40, 1), nullptr);
  const std::vector<unsigned char> want = raster_pixels(st);
  capture_stdout([] {
    expimg("page.ps", "PS");
    expimg("page.pdf", "pdf");
  });
  close_plot();
  const double f = 0.1417322835, s = 3900.0 / 30;
  const double sx = s * 30 * f, sy = s * 40 * f;
  // PostScript: the area's origin is 21.26, 28.35 points from the lower
  // left of the sheet (A4, 842 points high).
  const int dpi = 72;
  ColourImage ps = render_ps_colour("page.ps", dpi);
  EXPECT_LE(render_difference(ps, dpi, want, 30, 40, 150 * f, 842 - 200 * f - sy, sx, sy), 1);
  std::string out;
  EXPECT_EQ(tool("qpdf --check page.pdf", &out), 0) << out;
  // PDF: a page of 553 x 794 points, the picture at its lower left corner.
  ColourImage pdf = render_pdf_colour("page.pdf", dpi);
  ASSERT_TRUE(pdf.ok());
  EXPECT_EQ(pdf.width, 553);
  EXPECT_EQ(pdf.height, 794);
  EXPECT_LE(render_difference(pdf, dpi, want, 30, 40, 0, 794 - sy, sx, sy), 1);
  const std::string text = read_file("page.ps");
  EXPECT_NE(text.find("%%BoundingBox:  21 28 575 823\n"), std::string::npos);
  EXPECT_NE(text.find("\n21.260 28.346 translate \n"), std::string::npos);
  EXPECT_EQ(text.find("90 rotate"), std::string::npos);
}

TEST_F(ImageFilesTest, WidePicturesAreTurnedOntoThePage) {
  pdfmod("OFF", "COMP");
  ASSERT_NE(open("VIRT", 40, 30, 1), nullptr);
  const std::vector<unsigned char> want = raster_pixels(st);
  capture_stdout([] {
    expimg("wide.ps", "PS");
    expimg("wide.pdf", "PDF");
  });
  close_plot();
  const std::string ps = read_file("wide.ps");
  EXPECT_NE(ps.find("\n90 rotate\n"), std::string::npos);
  // 40 x 30 pixels of 3 bytes: 3600 bytes, 90 lines of 80 digits.
  const size_t data = ps.find(">> image\n") + 9;
  EXPECT_EQ(ps.substr(data + 80, 1), "\n");
  EXPECT_EQ(ps.substr(data + 90 * 81, 21), "\n> grestore showpage\n");
  const std::string pdf = read_file("wide.pdf");
  EXPECT_NE(pdf.find("0 1 -1 0 0 0 cm\n"), std::string::npos);
  EXPECT_NE(pdf.find("/Rotate 90"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [0 0 553 794]"), std::string::npos);
  std::string out;
  EXPECT_EQ(tool("qpdf --check wide.pdf", &out), 0) << out;
  // The turned page renders 794 wide; picture row j runs along the page
  // from left to right at the page's column of j.
  ColourImage page = render_pdf_colour("wide.pdf", 72);
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page.width, 794);
  const double f = 0.1417322835, s = 3900.0 / 30, side = s * 30 * f, length = s * 40 * f;
  int worst = 0;
  for (int j = 0; j < 30; ++j) {
    for (int i = 0; i < 40; ++i) {
      const int px = static_cast<int>((i + 0.5) * length / 40), py = static_cast<int>((j + 0.5) * side / 30);
      const unsigned char *got = page.at(px, py);
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[(j * 40 + i) * 3 + c]));
    }
  }
  EXPECT_LE(worst, 1);
}
