// Image mode: opening and closing on each device family, the pixel
// routines with their cuts and checks, the options, the own bitmap files,
// and the raster images imgfin writes into PostScript and PDF pages.
#include <string>
#include <vector>

#include "image_check.h"
#include "raster/raster_render.h"

namespace {

// Fixture for the image mode tests. A test opens a plot through open or open_page, which leaves
// the library's state in st; the checks then read its fields directly, even after close_plot. open
// gives a raster in memory, open_page a page in a file, where a raster exists only between imgini
// and imgfin.
class ImageModeTest : public RasterTest {
 protected:
  // With true_colour false the raster holds palette indices, one byte a pixel, so the tests can
  // compare small numbers instead of packed colours.
  GlobalState *open(int w, int h, bool true_colour = true) {
    st = open_virtual_raster(w, h, true_colour);
    return st;
  }
  // A PostScript or PDF page of the default A4 size (landscape unless
  // portrait) into file.
  GlobalState *open_page(const char *format, const char *file, bool portrait = false) {
    // The format, file name and page size have to be set before kelini, which opens the plot with
    // them. A page of 2100 x 2970 units of 0.1 mm is A4 upright.
    metafl(format);
    setfil(file);
    filmod("DELE");
    if (portrait) page(2100, 2970);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    // Any level other than 1 means kelini did not open the plot; the null result then stops the
    // test at its ASSERT_NE, before st is used.
    return getlev() == 1 ? st : nullptr;
  }
  // v starts at -1, which no test expects, so a read that stores nothing fails the comparison
  // instead of returning an uninitialised value.
  int pixel(int x, int y) {
    int v = -1;
    rpixel(x, y, &v);
    return v;
  }
  GlobalState *st = nullptr;
};

// RGB triples, top row first. Red grows with the column and green with the row, so a shifted,
// mirrored or turned copy does not match; blue alternates in squares of 4 x 4 pixels. Red stays
// within 40 to 239 and green within 30 to 229, so nothing overflows a byte and no pixel is pure
// black or white.
std::vector<unsigned char> picture(int w, int h) {
  std::vector<unsigned char> p(3 * static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char *q = &p[3 * (static_cast<size_t>(y) * w + x)];
      q[0] = static_cast<unsigned char>(40 + x * 200 / w);
      q[1] = static_cast<unsigned char>(30 + y * 200 / h);
      q[2] = static_cast<unsigned char>((x / 4 + y / 4) % 2 ? 220 : 60);
    }
  }
  return p;
}

}  // namespace

TEST_F(ImageModeTest, OpeningAndClosingOnEachDevice) {
  ASSERT_NE(open(20, 10), nullptr);
  std::string out = capture_stdout([] { wpixel(1, 1, 3); });
  EXPECT_NE(out.find("Warning 55: No call to imgini in wpixel"), std::string::npos) << out;
  out = capture_stdout([] { imgfin(); });
  EXPECT_NE(out.find("Warning 55: No call to imgini in imgfin"), std::string::npos) << out;
  imgini();
  EXPECT_EQ(st->image_mode_open, 1);
  // A second imgini only warns: the mode stays open as it was, and the single imgfin below still
  // closes it.
  out = capture_stdout([] { imgini(); });
  EXPECT_NE(out.find("Warning 54: No call to imgfin in imgini"), std::string::npos) << out;
  EXPECT_EQ(st->image_mode_open, 1);
  // The raster devices draw into their own raster: nothing is created.
  EXPECT_NE(st->output_record->main_raster, nullptr);
  imgfin();
  EXPECT_EQ(st->image_mode_open, 0);
  // kelfin closes image mode left open.
  imgini();
  close_plot();
  EXPECT_EQ(st->image_mode_open, 0);
  // These formats have no image mode: imgini and rimage both refuse with warning 40 and the open
  // flag stays 0. Each pass closes its plot so that the next can start with its own metafl.
  for (const char *format : {"SVG", "CGM", "GKSK", "HPGL", "WMF", "JAVA"}) {
    SCOPED_TRACE(format);
    metafl(format);
    filmod("DELE");
    capture_stdout([] { kelini(); });
    out = capture_stdout([] { imgini(); });
    EXPECT_NE(out.find("Warning 40: File format and output device are incompatible in imgini"), std::string::npos)
        << out;
    EXPECT_EQ(current_global_state()->image_mode_open, 0);
    out = capture_stdout([] { rimage("x.img"); });
    EXPECT_NE(out.find("Warning 40"), std::string::npos) << out;
    close_plot();
  }
}

TEST_F(ImageModeTest, RowsAndRectanglesAreCutToTheWindow) {
  ASSERT_NE(open(100, 100, false), nullptr);
  imgini();
  std::vector<unsigned char> row(10);
  for (int i = 0; i < 10; ++i) row[i] = static_cast<unsigned char>(i + 1);
  // The row holds 1 to 10 and starts five pixels left of the window, so 1 to 5 are cut and x = 0
  // receives 6. The row at x = 95 below loses its end instead: x = 95 gets 1 and x = 99 gets 5.
  wpxrow(row.data(), -5, 3, 10);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(x, 3), 6 + x);
  EXPECT_EQ(pixel(5, 3), 0);
  wpxrow(row.data(), 95, 4, 10);
  for (int x = 95; x < 100; ++x) EXPECT_EQ(pixel(x, 4), x - 94);
  // Three rows wholly outside: past the right edge, below the last row, and ending at x = -1. They
  // have to be dropped without touching memory beyond the raster.
  wpxrow(row.data(), 100, 5, 10);
  wpxrow(row.data(), 0, 100, 10);
  wpxrow(row.data(), -10, 6, 10);
  EXPECT_EQ(pixel(0, 6), 0);

  // BOT order: array row 0 is the given row, rows run upwards.
  std::vector<unsigned char> rect(100 * 100);
  for (int k = 0; k < 100; ++k)
    for (int i = 0; i < 100; ++i) rect[k * 100 + i] = static_cast<unsigned char>(k + 1);
  imgmod("BOTTOM");
  // Array row k holds k + 1 and lands on raster row 99 - k, so the bottom row reads 1 and the top
  // row 100.
  wpixls(rect.data(), 0, 99, 100, 100);
  EXPECT_EQ(pixel(7, 99), 1);
  EXPECT_EQ(pixel(7, 0), 100);
  // Starting at row 49, only array rows 0 to 49 fit; the other fifty would lie above the top edge
  // and are cut, so row 0 now holds 50.
  wpixls(rect.data(), 0, 49, 100, 100);
  EXPECT_EQ(pixel(7, 49), 1);
  EXPECT_EQ(pixel(7, 0), 50);
  EXPECT_EQ(pixel(7, 50), 50);  // untouched from the first rectangle
  imgmod("TOP");
  std::vector<unsigned char> small(10 * 5);
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < 10; ++i) small[k * 10 + i] = static_cast<unsigned char>(k + 1);
  // Three columns and two rows are cut. Array row 2, holding 3, becomes raster row 0, and the last
  // pixel written is (6, 2) with 5. Its neighbour (7, 2) keeps 48 from the rectangle before, where
  // row 2 took array row 47.
  wpixls(small.data(), -3, -2, 10, 5);
  EXPECT_EQ(pixel(0, 0), 3);
  EXPECT_EQ(pixel(6, 2), 5);
  EXPECT_EQ(pixel(7, 2), 48);

  // Reading: a rectangle one pixel beyond the edge reads nothing.
  std::vector<unsigned char> got(20 * 3, 0xEE);
  // Unlike writes, reads are not cut: 81 + 20 is one more than the width of 100, so the whole
  // request is refused and the buffer keeps its 0xEE. From column 80 the same rectangle just fits.
  std::string out = capture_stdout([&] { rpixls(got.data(), 81, 0, 20, 3); });
  EXPECT_NE(out.find("Warning 58: Array is out of screen in rpixls"), std::string::npos) << out;
  EXPECT_EQ(got[0], 0xEE);
  rpixls(got.data(), 80, 0, 20, 3);
  EXPECT_EQ(got[20 * 2 + 19], 48);
  imgmod("BOT");
  // BOT order applies to reading too: the first array row comes from raster row 2, holding 5, and
  // the third from row 0, holding 3. The array is packed to the 10 columns asked for, hence index
  // 20.
  rpixls(got.data(), 0, 2, 10, 3);
  EXPECT_EQ(got[0], 5);
  EXPECT_EQ(got[20], 3);
  out = capture_stdout([&] { rpxrow(got.data(), 95, 0, 6); });
  EXPECT_NE(out.find("Warning 58"), std::string::npos) << out;
  // The null pointer shows that the position is checked before anything is stored.
  out = capture_stdout([&] { rpixel(100, 0, nullptr); });
  EXPECT_NE(out.find("Warning 58: Array is out of screen in rpixel"), std::string::npos) << out;
  rpxrow(got.data(), 0, 4, -1);
  imgfin();
}

TEST_F(ImageModeTest, RgbPixelsAndTheTransparentColour) {
  ASSERT_NE(open(10, 10), nullptr);
  imgini();
  // The packed word is written before the mode changes and read after it: single pixels pass as
  // whole words in either mode, while rows in RGB mode take three bytes a pixel.
  wpixel(2, 2, 0x01030201);
  imgmod("RGBA");
  EXPECT_EQ(st->pixel_colour_mode, 1);
  EXPECT_EQ(pixel(2, 2), 0x01030201);
  const unsigned char rgb[6] = {10, 20, 30, 40, 50, 60};
  wpxrow(rgb, 4, 4, 2);
  unsigned char back[6] = {0};
  rpxrow(back, 4, 4, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(back), 6), std::string(reinterpret_cast<const char *>(rgb), 6));
  imgfin();
  close_plot();
  ASSERT_NE(open(10, 10, false), nullptr);
  imgini();
  // While 5 is the transparent index, writing 5 leaves the pixel alone, so the 7 survives. A value
  // of -1 switches this off and the same write goes through.
  imgtpr(5);
  wpixel(1, 1, 7);
  wpixel(1, 1, 5);
  EXPECT_EQ(pixel(1, 1), 7);
  imgtpr(-1);
  wpixel(1, 1, 5);
  EXPECT_EQ(pixel(1, 1), 5);
  imgfin();
}

TEST_F(ImageModeTest, Options) {
  metafl("VIRT");
  GlobalState *s = current_global_state();
  std::string out = capture_stdout([] { imgmod("XYZ"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in imgmod!   (XYZ)"), std::string::npos) << out;
  imgfmt("rgb");
  EXPECT_EQ(s->raster_colour_format, 1);
  imgfmt("BILEVEL");
  EXPECT_EQ(s->raster_colour_format, 2);
  out = capture_stdout([] { imgbox(-1, 5, 10, 10); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in imgbox!   ( -1)"), std::string::npos) << out;
  // The width is valid but the height is not; the pair is rejected as a whole and image_size_set
  // stays 0.
  out = capture_stdout([] { imgsiz(10, 0); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in imgsiz!   ( 0)"), std::string::npos) << out;
  EXPECT_EQ(s->image_size_set, 0);
  imgfmt("IND");
  ASSERT_NE(open(30, 20), nullptr);
  out = capture_stdout([] { imgfmt("RGB"); });
  EXPECT_NE(out.find("Warning 3: Incorrect level in imgfmt"), std::string::npos) << out;
  EXPECT_EQ(st->raster_colour_format, 1);  // as the helper set it
  // reset("IMGC") forgets the clip.
  imgclp(1, 2, 3, 4);
  EXPECT_EQ(st->image_clip_set, 1);
  reset("IMGC");
  EXPECT_EQ(st->image_clip_set, 0);
}

TEST_F(ImageModeTest, BitmapFilesRoundTrip) {
  ASSERT_NE(open(16, 12), nullptr);
  imgini();
  const std::vector<unsigned char> p = picture(16, 12);
  imgmod("RGB");
  wpixls(p.data(), 0, 0, 16, 12);
  imgfin();
  // rimage saves the raster to a file and wimage loads it back; both work here outside imgini and
  // imgfin.
  capture_stdout([] { rimage("saved.img"); });
  EXPECT_EQ(read_file("saved.img").substr(0, 20), "!Bitmap KELVOR VIRT ");
  // The raster is erased first, so that the pixels compared below can only have come from the
  // file.
  ras_erase(st);
  std::string out = capture_stdout([] { wimage("saved.img"); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(raster_pixels(st), p);
  out = capture_stdout([] { wimage("missing.img"); });
  EXPECT_NE(out.find("Warning 36: File error in wimage"), std::string::npos) << out;
  // This file can be opened but lacks the bitmap header, which gives warning 56 rather than the
  // file error of a missing one.
  write_file("bad.img", std::string(100, 'x'));
  out = capture_stdout([] { wimage("bad.img"); });
  EXPECT_NE(out.find("Warning 56: Incorrect file format in wimage"), std::string::npos) << out;
  // saved.img already exists, and in this file mode rimage warns instead of quietly writing over
  // it.
  filmod("BREA");
  out = capture_stdout([] { rimage("saved.img"); });
  EXPECT_NE(out.find("Warning 169"), std::string::npos) << out;
}

TEST_F(ImageModeTest, ImagesInPostScriptAndPdfPagesRenderAsTheRaster) {
  // A 40 x 30 raster placed into a box of 800 x 600 plot units (80 x 60 mm)
  // at 100, 200 on a portrait page.
  const std::vector<unsigned char> p = picture(40, 30);
  for (const char *format : {"PSCL", "PDF"}) {
    SCOPED_TRACE(format);
    const bool pdf = std::string(format) == "PDF";
    ASSERT_NE(open_page(format, pdf ? "page.pdf" : "page.ps", true), nullptr);
    // imgini replaces the window size with the 40 x 30 of imgsiz, and imgfin has to put these
    // values back, or later drawing on the page would be scaled wrongly.
    const int ww = st->window_width_pixels, wh = st->window_height_pixels;
    imgsiz(40, 30);
    imgbox(100, 200, 800, 600);
    imgini();
    EXPECT_EQ(st->window_width_pixels, 40);
    EXPECT_EQ(st->output_record->area_height, 30);
    imgmod("RGB");
    wpixls(p.data(), 0, 0, 40, 30);
    imgfin();
    EXPECT_EQ(st->window_width_pixels, ww);
    EXPECT_EQ(st->window_height_pixels, wh);
    EXPECT_EQ(st->output_record->main_raster, nullptr);
    close_plot();
    const int dpi = 150;
    // Plot unit 0.1 mm: the box's corner and size in points.
    const double k = 72 / 254.0, x0 = 100 * k, y0 = 200 * k, sx = 800 * k, sy = 600 * k;
    if (pdf) {
      std::string out;
      EXPECT_EQ(run_command("qpdf --check page.pdf", &out), 0) << out;
      ColourImage page = render_pdf_colour("page.pdf", dpi);
      // The page is the drawing's size: the box counts from its top.
      const double top = page.height * 72.0 / dpi - st->page_height * st->plot_to_pixel_scale;
      // Dividing by k takes the points out again, leaving plot units times plot_to_pixel_scale,
      // which on a PDF page is points per plot unit. The box's left edge is thus 100 times that
      // scale.
      EXPECT_LE(render_difference(page, dpi, p, 40, 30, x0 * st->plot_to_pixel_scale / k,
                                  top + y0 * st->plot_to_pixel_scale / k, sx * st->plot_to_pixel_scale / k,
                                  sy * st->plot_to_pixel_scale / k),
                1);
    } else {
      const std::string text = read_file("page.ps");
      EXPECT_NE(text.find("/Width 40\n/Height 30\n"), std::string::npos);
      EXPECT_NE(text.find("/ImageType 1 \n"), std::string::npos);
      ColourImage page = render_ps_colour("page.ps", dpi);
      // PostScript: 0.05-mm units from the area's origin at 7.5 mm, 10 mm
      // (the drawing stands on the sheet's bottom-left origin).
      const double s = st->plot_to_pixel_scale * 0.1417322835;
      const double left = 150 * 0.1417322835, bottom = 200 * 0.1417322835;
      const double page_top = 842 - bottom - st->page_height * s;
      EXPECT_LE(render_difference(page, dpi, p, 40, 30, left + 100 * s, page_top + 200 * s, 800 * s, 600 * s), 1);
    }
  }
}

TEST_F(ImageModeTest, TransparentColourMasksThePageImage) {
  for (const char *format : {"PSCL", "PDF"}) {
    SCOPED_TRACE(format);
    const bool pdf = std::string(format) == "PDF";
    // Without compression the page's operators stay readable text, which the searches below depend
    // on.
    pdfmod("OFF", "COMP");
    ASSERT_NE(open_page(format, pdf ? "mask.pdf" : "mask.ps"), nullptr);
    // White is made transparent for the first image only; the second, after imgtpr(-1), has to
    // come out without a mask. The PDF mask lists a lowest and a highest value for each of the
    // three components, so 255 appears six times.
    imgtpr(0x01FFFFFF);
    imgini();
    imgfin();
    imgtpr(-1);
    imgini();
    imgfin();
    close_plot();
    const std::string text = read_file(pdf ? "mask.pdf" : "mask.ps");
    if (pdf) {
      const size_t mask = text.find("/Mask [255 255 255 255 255 255]");
      EXPECT_NE(mask, std::string::npos);
      EXPECT_EQ(text.find("/Mask", mask + 1), std::string::npos);  // the second image is plain
      EXPECT_NE(text.find("0 1 -1 0 0 0 cm"), std::string::npos);  // the landscape page is turned
      std::string out;
      EXPECT_EQ(run_command("qpdf --check mask.pdf", &out), 0) << out;
    } else {
      EXPECT_NE(text.find("/ImageType 4 \n/MaskColor [255 255 255] \n"), std::string::npos);
      EXPECT_NE(text.find("/ImageType 1 \n"), std::string::npos);
      EXPECT_NE(text.find("90 rotate "), std::string::npos);
      // The default window of a landscape page: 853 x 603 pixels.
      EXPECT_NE(text.find("/ImageMatrix [853 0 0 -603 0 603] "), std::string::npos);
      EXPECT_TRUE(render_ps_colour("mask.ps", 20).ok());
    }
  }
}

TEST_F(ImageModeTest, DepthBufferImagesHoldTheDrawnBox) {
  ASSERT_NE(open_page("PDF", "z.pdf", true), nullptr);
  st->zbuffer_requested = 1;
  const int before = st->pdf_state->image_count;
  imgini();
  imgfin();
  EXPECT_EQ(st->pdf_state->image_count, before);  // nothing drawn, no image
  EXPECT_EQ(st->output_record->main_raster, nullptr);
  // A window one pixel wide: the box is found without a division by zero.
  st->window_width_pixels = 1;
  imgini();
  wpixel(0, 5, 0x010000FF);
  imgfin();
  st->zbuffer_requested = 0;
  close_plot();
  const std::string text = read_file("z.pdf");
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_NE(text.find("/Width 1 /Height 1"), std::string::npos);
  std::string out;
  EXPECT_EQ(run_command("qpdf --check z.pdf", &out), 0) << out;
}

TEST_F(ImageModeTest, ARasterThatCannotBeHadLeavesTheWindowSize) {
  ASSERT_NE(open_page("PSCL", "big.ps"), nullptr);
  const int ww = st->window_width_pixels;
  // 100000 x 100000 is 10^10 pixels, too many for a 32-bit count as well as for memory. imgsiz
  // accepts the size; imgini is where it fails, and it must then leave both the mode and the
  // window as they were.
  imgsiz(100000, 100000);
  const std::string out = capture_stdout([] { imgini(); });
  EXPECT_NE(out.find("Warning 53: Not enough memory in imgini"), std::string::npos) << out;
  EXPECT_EQ(st->image_mode_open, 0);
  EXPECT_EQ(st->window_width_pixels, ww);
}

TEST_F(ImageModeTest, ClipWindowOnATurnedPageKeepsTheDrawing) {
  // A landscape page turned onto a portrait raster: a line inside clpwin's
  // window is drawn, one outside is not.
  metafl("VIRT");
  GlobalState *s = current_global_state();
  s->window_geometry_mode = 2;
  s->requested_window_width = 200;
  s->requested_window_height = 300;
  s->raster_colour_format = 1;
  page(300, 200);
  pagmod("PORT");
  sclmod("FULL");
  capture_stdout([] { kelini(); });
  ASSERT_EQ(getlev(), 1);
  ASSERT_EQ(s->page_rotation, 1);
  // The window spans x 50 to 150 and y 50 to 130 in plot coordinates, so it has to be turned along
  // with the page. The line from 60 to 140 lies within it, the one from 200 to 280 beyond its
  // right edge.
  clpwin(50, 50, 100, 80);
  color("white");
  move_to(s, 60, 90);
  dash_line_to(s, 140, 90);
  move_to(s, 200, 90);
  dash_line_to(s, 280, 90);
  flush_polyline(s);
  const InkMask ink = raster_ink(s);
  // Plot x maps to raster rows from the bottom: 60..140 inside, 200..280 out.
  int inside = 0, outside = 0;
  // The window's edge at x = 150 falls at 299 - 149.4 = 149.6, so ink in rows 150 to 299 counts as
  // inside. The inner line is 80 units long and covers about 80 rows; asking for more than 60
  // leaves room for rounding at its ends.
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 200; ++x)
      if (ink.at(x, y)) (y > 300 - 1 - 150 * 0.996 ? inside : outside)++;
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
}
