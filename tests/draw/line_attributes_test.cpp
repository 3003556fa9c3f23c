// Line width, pen width, cap, join, miter limit and hwmode on the devices
// that draw widths themselves and on those where the flush draws passes.
#include <algorithm>
#include <regex>

#include "draw/backends/pdf_writer.h"
#include "draw/draw.h"
#include "draw/output_record.h"
#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class LineAttributeTest : public KelvorTest {
 protected:
  GlobalState *open(const char *format, bool compress = true) {
    metafl(format);
    if (!compress) pdfmod("OFF", "COMP");
    page(1001, 1001);
    kelini();
    return current_global_state();
  }
};

}  // namespace

TEST_F(LineAttributeTest, DefaultWidthAfterKelini) {
  capture_stdout([&] {
    GlobalState *st = open("PS");
    EXPECT_EQ(st->line_width, -1);
    EXPECT_EQ(getlin(), 1);
    EXPECT_EQ(st->line_cap, 2);
    EXPECT_EQ(st->line_join, 2);
    EXPECT_DOUBLE_EQ(st->miter_limit, 2.0);
    EXPECT_EQ(st->hardware_lines, 1);
    EXPECT_EQ(st->hardware_shading, 1);
    kelfin();
  });
  std::string text = read_file("kelvor.ps");
  EXPECT_NE(text.find("2 setlinecap 2 setlinejoin\n"), std::string::npos);
  EXPECT_NE(text.find("5.00 cm setlinewidth "), std::string::npos);
}

// The sign of line_width says who draws the width; getlin returns it
// either way.
TEST_F(LineAttributeTest, WidthDrawnByTheDeviceOrByPasses) {
  capture_stdout([&] {
    GlobalState *st = open("GKSK");
    linwid(3);
    EXPECT_EQ(st->line_width, 3);
    EXPECT_EQ(getlin(), 3);
    kelfin();
    st = open("PDF");
    linwid(3);
    EXPECT_EQ(st->line_width, -3);
    EXPECT_EQ(getlin(), 3);
    hwmode("OFF", "LINE");
    EXPECT_EQ(st->line_width, 3);
    EXPECT_EQ(getlin(), 3);
    kelfin();
  });
}

TEST_F(LineAttributeTest, WidthTextsOfPostScript) {
  struct Case {
    void (*set)();
    int line_width;
    const char *text;
  };
  const Case cases[] = {
      {[] { linwid(7); }, -7, "14.00 cm setlinewidth "},
      {[] { linwid(2); }, -2, "5.00 cm setlinewidth "},
      {[] { penwid(0.5); }, -1, "2.50 cm setlinewidth "},
      {[] { penwid(2.6); }, -3, "5.20 cm setlinewidth "},
      {[] { penwid(0.2); }, -1, "1.00 cm setlinewidth "},
      {[] { hwmode("OFF", "LINE"); linwid(7); }, 7, "5.00 cm setlinewidth "},
      {[] { hwmode("OFF", "LINE"); penwid(0.5); }, 1, "5.00 cm setlinewidth "},
  };
  for (const Case &c : cases) {
    std::string body;
    int width = 0;
    capture_stdout([&] {
      GlobalState *st = open("PS");
      long mark = output_mark(st);
      c.set();
      width = st->line_width;
      kelfin();
      body = text_since(read_file("kelvor.ps"), mark, true);
    });
    EXPECT_EQ(width, c.line_width) << c.text;
    EXPECT_EQ(body.substr(0, std::string(c.text).size()), c.text);
    std::remove("kelvor.ps");
    delglb();
  }
}

TEST_F(LineAttributeTest, WidthOfPdfAndHwmodeSendsItAgain) {
  std::string text;
  int width = 0;
  capture_stdout([&] {
    GlobalState *st = open("PDF", false);
    long mark = output_mark(st);
    linwid(4);
    hwmode("OFF", "LINE");
    width = st->line_width;
    penwid(0.5);
    kelfin();
    text = text_since(read_file("kelvor.pdf"), mark, false);
  });
  EXPECT_EQ(width, 4);
  // 8 units of 0.05 mm for width 4, then the minimum of 5 units again
  // without hardware lines (penwid too).
  EXPECT_EQ(text.substr(0, text.find("endstream")), "1.134 w\n0.709 w\n0.709 w\n");
}

TEST_F(LineAttributeTest, CapJoinAndMiterLimitTexts) {
  std::string ps, pdf, out;
  out = capture_stdout([&] {
    long mark = output_mark(open("PS"));
    lncap("ROUN");
    lnjoin("SHAR");
    lnmlt(4.5);
    lncap("XXXX");  // warns, keeps ROUN and sends it again
    lnjoin("trun");
    kelfin();
    ps = text_since(read_file("kelvor.ps"), mark, true);
    mark = output_mark(open("PDF", false));
    linwid(10);
    lncap("CUT");
    lnjoin("SHAR");
    lnmlt(1.0);
    kelfin();
    pdf = text_since(read_file("kelvor.pdf"), mark, false);
    pdf = pdf.substr(0, pdf.find("endstream"));
  });
  const std::string expected =
      "1 setlinecap 0 setlinejoin 2.000 setmiterlimit 4.500 setmiterlimit 1 setlinecap 2 setlinejoin "
      "gsave showpage grestore ";
  EXPECT_EQ(ps.substr(0, expected.size()), expected);
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in lncap!   (XXXX)"), std::string::npos) << out;
  EXPECT_EQ(pdf, "2.835 w\n0 J\n0 j\n2.000 M\n1.000 M\n");
}

TEST_F(LineAttributeTest, RefusedValuesChangeNothing) {
  std::string out = capture_stdout([&] {
    GlobalState *st = open("PDF");
    linwid(5);
    linwid(0);
    linwid(32001);
    EXPECT_EQ(st->line_width, -5);
    penwid(0);
    penwid(40000);
    EXPECT_EQ(st->line_width, -5);
    lnmlt(0.5);
    EXPECT_DOUBLE_EQ(st->miter_limit, 2.0);
    hwmode("ON", "BOTH");
    EXPECT_EQ(st->hardware_lines, 1);
    kelfin();
    EXPECT_EQ(getlin(), 0);  // level 0
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in linwid!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in linwid!   ( 32001)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in penwid!"), std::string::npos);
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in lnmlt!"), std::string::npos);
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in hwmode!   (BOTH)"), std::string::npos);
  EXPECT_NE(out.find("Warning 3: Incorrect level in getlin!"), std::string::npos);
}

// hwmode outside a plot warns and still stores the value, which the next
// kelini's defaults overwrite.
TEST_F(LineAttributeTest, HwmodeAtLevelZero) {
  std::string out = capture_stdout([&] {
    hwmode("OFF", "SHAD");
    GlobalState *st = current_global_state();
    EXPECT_EQ(st->hardware_shading, 0);
    open("PDF");
    EXPECT_EQ(st->hardware_shading, 1);
    kelfin();
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in hwmode!"), std::string::npos) << out;
}

// A width drawn as passes on a format without device widths renders as wide
// as a device-drawn width would.
TEST_F(LineAttributeTest, PassesWithoutHardwareLines) {
  capture_stdout([&] {
    open("PDF");
    hwmode("OFF", "LINE");
    linwid(30);
    line(200, 500, 800, 500);
    kelfin();
  });
  GreyImage image = render_pdf("kelvor.pdf", 254);
  ASSERT_TRUE(image.ok());
  auto run = dark_run_in_column(image, 500, 500);
  EXPECT_NEAR(run.second - run.first + 1, 31, 3);
}

// The screen and raster devices get the width, cap and join through the
// control entry of the back-end record; a device-drawn width is sent again
// when the cap changes.
TEST_F(LineAttributeTest, ScreenAndRasterControlEntry) {
  capture_stdout([&] {
    GlobalState *st = open("GKSK");
    const int code = st->device_code;
    const double scale = st->plot_to_pixel_scale;
    st->device_code = 603;
    st->plot_to_pixel_scale = 0.5;
    OutputRecord *record = ensure_output_record(st);
    linwid(9);
    EXPECT_EQ(st->line_width, -9);
    EXPECT_EQ(record->device_line_width, 5);
    record->device_line_width = 0;
    lncap("ROUN");
    EXPECT_EQ(record->device_line_cap, 1);
    EXPECT_EQ(record->device_line_width, 5);
    lnjoin("SHAR");
    EXPECT_EQ(record->device_line_join, 0);
    hwmode("OFF", "LINE");
    EXPECT_EQ(record->device_line_width, 1);
    EXPECT_EQ(st->line_width, 9);
    st->device_code = code;
    st->plot_to_pixel_scale = scale;
    kelfin();
  });
}

// Each setter first draws the line still pending in the polyline buffer, with
// the setting it had: a corner line is drawn, the setter called, the same
// line drawn again 400 units lower, and a point that only the new setting
// inks is paper on the first line and dark on the second.
TEST_F(LineAttributeTest, SettersDrawThePendingLineWithTheOldSetting) {
  struct Case {
    const char *name;
    void (*before)();
    void (*set)();
    int probe_x, probe_y;  // relative to the first line
  };
  const Case cases[] = {
      // 10 units off the shaft: outside the hairline, inside a width of 40.
      {"linwid", [] {}, [] { linwid(40); }, 300, 290},
      {"penwid", [] {}, [] { penwid(40); }, 300, 290},
      // 12 units before the start: beyond a cut end, inside a round one.
      {"lncap", [] { linwid(40); lncap("CUT"); }, [] { lncap("ROUN"); }, 188, 300},
      // Off the outer corner: cut away by a truncated join, inside a sharp one.
      {"lnjoin", [] { linwid(40); lnjoin("TRUN"); }, [] { lnjoin("SHAR"); }, 416, 284},
      {"lnmlt", [] { linwid(40); lnjoin("SHAR"); lnmlt(1.0); }, [] { lnmlt(4.0); }, 416, 284},
  };
  auto corner_line = [](int dy) {
    strtpt(200, 300 + dy);
    connpt(400, 300 + dy);
    connpt(400, 450 + dy);
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    capture_stdout([&] {
      open("PDF");
      c.before();
      corner_line(0);
      c.set();
      corner_line(400);
      kelfin();
    });
    GreyImage image = render_pdf("kelvor.pdf", 254);
    ASSERT_TRUE(image.ok());
    EXPECT_GE(image.at(c.probe_x, c.probe_y), 128) << "the line drawn before the call";
    EXPECT_LT(image.at(c.probe_x, c.probe_y + 400), 128) << "the line drawn after the call";
    std::remove("kelvor.pdf");
    delglb();
  }
}
