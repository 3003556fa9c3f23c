// Included files seen by a real consumer: PDF pages rendered by pdftoppm.
#include <cmath>
#include <cstdlib>
#include <string>

#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "raster/image_check.h"
#include "support/test_support.h"

namespace {

// An axis system with lines, a circle and text, in the current format.
void sample_plot() {
  axspos(450, 1800);
  axslen(2000, 1300);
  titlin("Included picture", 1);
  graf(0, 10, 0, 2, -1, 1, -1, 0.5);
  color("red");
  for (int i = 0; i < 40; ++i) rline(i * 0.25, std::sin(i * 0.25), (i + 1) * 0.25, std::sin((i + 1) * 0.25));
  color("blue");
  rline(0, -1, 10, 1);
  color("fore");
  title();
  endgrf();
  circle(2400, 600, 300);
  messag("KELVOR", 300, 300);
}

// What the plot printed: its warnings and the protocol.
std::string plot_to(const char *format, const char *file, void (*draw)()) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  return capture_stdout([&] {
    kelini();
    draw();
    kelfin();
  });
}

// Share of the ink pixels of a that have ink of b within one pixel.
double ink_matched(const GreyImage &a, const GreyImage &b) {
  int ink = 0, matched = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) >= 200) continue;
      ++ink;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < b.width && v < b.height && b.at(u, v) < 200;
        }
      matched += found;
    }
  }
  return ink > 1000 ? double(matched) / ink : 0;
}

// The four images of one picture and the boxes (plot units) of a page of
// 1500 x 2000 units that include them.
constexpr int kImageW = 16, kImageH = 12;
const char *const kImages[4] = {"img.png", "img.gif", "img.tif", "img.bmp"};
constexpr int kBoxes[4][4] = {{100, 100, 640, 480}, {800, 100, 480, 360}, {100, 800, 320, 240}, {800, 800, 600, 450}};

double g_pixel_scale = 0;  // plot_to_pixel_scale of the last page of images

void page_of_images() {
  g_pixel_scale = current_global_state()->plot_to_pixel_scale;
  frame(0);
  for (int k = 0; k < 4; ++k) {
    filbox(kBoxes[k][0], kBoxes[k][1], kBoxes[k][2], kBoxes[k][3]);
    incfil(kImages[k]);
  }
}

}  // namespace

class InclusionRenderTest : public KelvorTest {
 protected:
  std::vector<unsigned char> make_images() {
    const std::string cmd = "/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/raster/make_inclusion_images.py . " +
                            std::to_string(kImageW) + " " + std::to_string(kImageH);
    EXPECT_EQ(run_command(cmd), 0);
    const std::string rgb = read_file("img.rgb");
    return std::vector<unsigned char>(rgb.begin(), rgb.end());
  }
};

// PNG, GIF, TIFF and BMP files written by Pillow in boxes of a PDF page:
// pdftoppm shows each image in its box with its pixels.
TEST_F(InclusionRenderTest, ImagesOfFourFormatsOnAPdfPage) {
  const std::vector<unsigned char> rgb = make_images();
  page(1501, 2001);
  plot_to("PDF", "images.pdf", page_of_images);
  ASSERT_EQ(run_command("qpdf --check images.pdf"), 0);
  const int dpi = 72;
  const ColourImage r = render_pdf_colour("images.pdf", dpi);
  ASSERT_TRUE(r.ok());
  const double points = 72.0 / 254;  // per plot unit
  for (int k = 0; k < 4; ++k) {
    const double x0 = kBoxes[k][0] * points, y0 = kBoxes[k][1] * points;
    const double w = kBoxes[k][2] * points, h = kBoxes[k][3] * points;
    // The render scaled back to the image's pixels: each image pixel
    // against the mean of the rendered pixels in its cell (without the
    // cell's edges, where neighbours meet).
    double error[3] = {0, 0, 0};
    for (int j = 0; j < kImageH; ++j) {
      for (int i = 0; i < kImageW; ++i) {
        const double cx0 = x0 + (i + 0.2) * w / kImageW, cx1 = x0 + (i + 0.8) * w / kImageW;
        const double cy0 = y0 + (j + 0.2) * h / kImageH, cy1 = y0 + (j + 0.8) * h / kImageH;
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int py = int(cy0 * dpi / 72); py <= int(cy1 * dpi / 72); ++py)
          for (int px = int(cx0 * dpi / 72); px <= int(cx1 * dpi / 72); ++px, ++n)
            for (int c = 0; c < 3; ++c) sum[c] += r.at(px, py)[c];
        ASSERT_GT(n, 0);
        const unsigned char *want = &rgb[(size_t(j) * kImageW + i) * 3];
        for (int c = 0; c < 3; ++c) error[c] += std::abs(sum[c] / n - want[c]);
      }
    }
    for (int c = 0; c < 3; ++c) EXPECT_LE(error[c] / (kImageW * kImageH), 2.0) << kImages[k] << " channel " << c;
    // White just outside the box.
    const unsigned char *outside = r.at(int((x0 + w) * dpi / 72) + 2, int((y0 + h / 2) * dpi / 72));
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 3 * 255) << kImages[k];
  }
}

// A window of the image on a PDF page: only that part fills the box.  A
// window outside the image draws nothing (not the whole picture over the
// part drawn before).
TEST_F(InclusionRenderTest, WindowOfAnImageOnAPdfPage) {
  const std::vector<unsigned char> rgb = make_images();
  page(1501, 2001);
  const std::string out = plot_to("PDF", "window.pdf", [] {
    frame(0);
    filbox(100, 100, 800, 600);
    filwin(4, 2, 8, 6);
    incfil("img.bmp");
    filwin(12, 0, 8, 6);
    incfil("img.bmp");
  });
  EXPECT_NE(out.find(" <<<< Warning 123: clipping window is outside of image in incfil!\n"), std::string::npos);
  const int dpi = 72;
  const ColourImage r = render_pdf_colour("window.pdf", dpi);
  ASSERT_TRUE(r.ok());
  const double points = 72.0 / 254, cell = 100 * points;  // 800 units for 8 pixels
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 8; ++i) {
      const unsigned char *got = r.at(int((100 * points + (i + 0.5) * cell) * dpi / 72),
                                      int((100 * points + (j + 0.5) * cell) * dpi / 72));
      const unsigned char *want = &rgb[(size_t(j + 2) * kImageW + i + 4) * 3];
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 2) << i << " " << j;
    }
}

// The same page as PNG output: each image at its own pixel size with its
// upper-left pixel at the box corner.
TEST_F(InclusionRenderTest, ImagesOfFourFormatsOnAPngPage) {
  const std::vector<unsigned char> rgb = make_images();
  page(1501, 2001);
  imgfmt("RGB");  // a true-colour raster keeps the images' colours
  plot_to("PNG", "images.png", page_of_images);
  ASSERT_EQ(run_command("pngcheck -q images.png"), 0);
  const DecodedImage png = pil_decode("images.png");
  ASSERT_TRUE(png.ok());
  const double s = g_pixel_scale;
  ASSERT_GT(s, 0.2);
  for (int k = 0; k < 4; ++k) {
    const int X = int(s * kBoxes[k][0] + 0.5), Y = int(s * kBoxes[k][1] + 0.5);
    for (int j = 0; j < kImageH; ++j)
      for (int i = 0; i < kImageW; ++i)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(png.at(X + i, Y + j)[c], rgb[(size_t(j) * kImageW + i) * 3 + c]) << kImages[k] << " " << i << " " << j;
  }
}

// The logo images drawn by the library, from the installation directory.
TEST_F(InclusionRenderTest, LogoImages) {
  setenv("KELVOR", KELVOR_SOURCE_DIR "/data", 1);
  page(1501, 2001);
  const std::string out = plot_to("PDF", "logo.pdf", [] {
    frame(3);
    zwqlogo(100, 200, 150, "text");
    zwqlogo(100, 200, 120, "note");
    GlobalState *st = current_global_state();
    // The box three times the size of the table on a PDF page, kept after
    // the call; no frame round it.
    EXPECT_EQ(std::vector<int>(st->file_box, st->file_box + 4), (std::vector<int>{100, 200, 444, 246}));
    EXPECT_EQ(st->frame_thickness, 3);
  });
  EXPECT_NE(out.find(" <<<< Warning 152: Bad size for ZWQ logo in zwqlogo!\n"), std::string::npos);
  EXPECT_EQ(out.find("<<<< Warning", out.find("Warning 152") + 1), std::string::npos) << out;
  unsetenv("KELVOR");
  const DecodedImage logo = pil_decode(KELVOR_SOURCE_DIR "/data/zwq/logo150t.gif");
  ASSERT_TRUE(logo.ok());
  ASSERT_EQ(logo.width, 148);
  ASSERT_EQ(logo.height, 82);
  // At 600 dpi each image pixel covers seven rendered ones, which pdftoppm
  // paints without smoothing; the region of the box and a margin.
  const int dpi = 600;
  const double pixels = dpi / 254.0;
  const int x0 = int(90 * pixels), y0 = int(190 * pixels);
  ASSERT_EQ(run_command("pdftoppm -r 600 -x " + std::to_string(x0) + " -y " + std::to_string(y0) + " -W " +
                        std::to_string(int(470 * pixels)) + " -H " + std::to_string(int(270 * pixels)) +
                        " -singlefile logo.pdf box"),
            0);
  const ColourImage r = read_ppm_file("box.ppm");
  ASSERT_TRUE(r.ok());
  const std::vector<unsigned char> want = logo.rgb();
  const double points = 72.0 / 254;
  EXPECT_LE(render_difference(r, dpi, want, 148, 82, 100 * points - x0 * 72.0 / dpi, 200 * points - y0 * 72.0 / dpi,
                              444 * points, 246 * points),
            8);
  // No frame: white just outside the box.
  const unsigned char *outside = r.at(int(97 * pixels) - x0, int(300 * pixels) - y0);
  EXPECT_EQ(outside[0] + outside[1] + outside[2], 3 * 255);
}

TEST_F(InclusionRenderTest, GkskelMetafileReplaysToTheSamePicture) {
  plot_to("GKSK", "plot.met", sample_plot);
  plot_to("PDF", "direct.pdf", sample_plot);
  plot_to("PDF", "replayed.pdf", [] {
    frame(0);
    incfil("plot.met");
  });
  const GreyImage a = render_pdf("direct.pdf", 100);
  const GreyImage b = render_pdf("replayed.pdf", 100);
  ASSERT_TRUE(a.ok());
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  // Ink (dark or coloured) of both pages: the replay strokes every line of
  // the original where the original drew it, and nothing else.
  EXPECT_GT(ink_matched(a, b), 0.98);
  EXPECT_GT(ink_matched(b, a), 0.98);
}
