// System fonts on graphics windows: the face chosen for a name, the width
// table, and text in a window placed where the PDF of the same text puts
// its words (pdftotext -bbox against the window's ink).
#include <cstdlib>
#include <string>
#include <vector>

#include "axes/axis_render.h"
#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "screen/screen.h"
#include "support/event_script.h"
#include "screen/window_fixture.h"
#include "support/test_support.h"

namespace {

constexpr int kW = 800, kH = 400;

class WindowFontTest : public WindowTest {
 protected:
  static GlobalState *open(const char *format) {
    metafl(format);
    setfil("text.pdf");
    winsiz(kW, kH);
    page(kW * 2, kH * 2);
    sclmod("FULL");
    capture_stdout([] { kelini(); });
    winmod("NONE");
    return current_global_state();
  }
};

}  // namespace

TEST_F(WindowFontTest, FaceNamesWidthsAndLeading) {
  GlobalState *st = open("XWIN");
  height(60);
  struct Case {
    const char *name;
    const char *file_part;  // of the installed file the layer draws with
  } cases[] = {
      {"Arial", "LiberationSans-Regular"},        {"Arial Bold", "LiberationSans-Bold"},
      {"Times New Roman Italic", "Serif-Italic"}, {"Courier New", "Mono"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(capture_stdout([&] { winfnt(c.name); }), "") << c.name;
    const std::string file = gdi_font_file(st->output_record->window_manager->font);
    if (!file.empty()) EXPECT_NE(file.find(c.file_part), std::string::npos) << c.name << " " << file;
  }
  winfnt("Arial");
  // 233 entries, the last for code 264 (the copyright sign of the standard
  // coding); a wide and a narrow letter.
  EXPECT_GT(st->device_font_widths[264 - 32], 0);
  EXPECT_EQ(st->device_font_widths[265 - 32], 0);
  EXPECT_GT(st->device_font_widths['W' - 32], 2 * st->device_font_widths['i' - 32]);
  EXPECT_GT(st->output_record->window_manager->font_leading, 0);
}

TEST_F(WindowFontTest, ATextSitsWhereThePdfPutsIt) {
  const char *text = "Kelvor Window";
  const double pdf_scale = open("PDF")->plot_to_pixel_scale;  // points per plot unit
  psfont("Helvetica");
  height(80);
  messag(text, 100, 300);
  capture_stdout([] { kelfin(); });
  const std::vector<PdfWord> words = pdf_words("text.pdf");
  ASSERT_EQ(words.size(), 2u);
  // The same page in the window: 2 plot units are (nearly) a pixel.
  GlobalState *st = open("XWIN");
  const double window_scale = st->plot_to_pixel_scale;
  winfnt("Arial");
  height(80);
  messag(text, 100, 300);
  imgmod("RGB");
  imgini();
  std::vector<unsigned char> px(static_cast<size_t>(kW) * kH * 3);
  rpixls(px.data(), 0, 0, kW, kH);
  imgfin();
  int x0 = kW, x1 = -1, y0 = kH, y1 = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (px[3 * (static_cast<size_t>(y) * kW + x)] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  ASSERT_GE(x1, x0);
  // The words of the PDF, and its ink rendered by pdftoppm, in window pixels.
  const double k = window_scale / pdf_scale;
  EXPECT_EQ(words[0].text, "Kelvor");
  EXPECT_LE(words[0].x0 * k, x0);
  EXPECT_GE(words[1].x1 * k, x1 - 1);
  const int dpi = static_cast<int>(72 * k + 0.5);
  const GreyImage pdf = render_pdf("text.pdf", dpi);
  ASSERT_TRUE(pdf.ok());
  int p0 = pdf.width, p1 = -1, q0 = pdf.height, q1 = -1;
  for (int y = 0; y < pdf.height; ++y)
    for (int x = 0; x < pdf.width; ++x)
      if (pdf.at(x, y) < 128) {
        p0 = std::min(p0, x);
        p1 = std::max(p1, x);
        q0 = std::min(q0, y);
        q1 = std::max(q1, y);
      }
  const double f = 72 * k / dpi;  // rendered pixels to window pixels
  EXPECT_NEAR(x0, p0 * f, 2) << p0 * f;
  // The right end carries the whole text's advance: the window font has a
  // whole number of pixels as its size, so 1 % of the width is allowed there.
  EXPECT_NEAR(x1, p1 * f, std::max(2.0, 0.01 * (x1 - x0))) << p1 * f;
  EXPECT_NEAR(y0, q0 * f, 2) << q0 * f;
  EXPECT_NEAR(y1, q1 * f, 2) << q1 * f;
}
