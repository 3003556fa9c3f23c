// Device fonts: the standard PostScript fonts in PostScript, PDF, SVG and IPE
// output, read back by Ghostscript, Poppler, xmllint and librsvg; Windows
// fonts in WMF files read by libwmf; and the selection rules and warnings.
#include <cmath>
#include <cstring>
#include <string>

#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/test_support.h"
#include "text/device_fonts.h"
#include "text/text.h"

namespace {

class DeviceFontTest : public KelvorTest {
 protected:
  GlobalState *open_plot(const char *format, const char *file) {
    metafl(format);
    setfil(file);
    output_ = capture_stdout([] { kelini(); });
    GlobalState *st = current_global_state();
    EXPECT_EQ(st->level, 1) << format;
    text_default_attributes(st);
    text_default_alphabet(st);
    return st;
  }
  std::string close_plot() {
    std::string name = getfil();
    output_ += capture_stdout([] { kelfin(); });
    return read_file(name);
  }
  // The PostScript body without its line breaks (the lines break after the
  // blank that ends a word).
  std::string close_postscript() {
    std::string ps = close_plot(), out;
    for (char c : ps)
      if (c != '\n') out += c;
    return out;
  }
  std::string output_;
};

}  // namespace

TEST_F(DeviceFontTest, SelectionByNameAndWidths) {
  GlobalState *st = open_plot("SVG", "out.svg");
  psfont("helvetica-bold   ");  // case and trailing blanks do not matter
  EXPECT_EQ(st->ps_font_index, 5);
  EXPECT_STREQ(st->ps_font_name, "Helvetica-Bold");
  EXPECT_EQ(st->font_kind, 1);
  EXPECT_EQ(st->ps_font_scale, 718);
  EXPECT_EQ(st->alphabet_number, 3);  // complx stays loaded for the rest

  psfont("Times-Roman");
  const int16_t *w = st->device_font_widths;
  EXPECT_EQ(w[0], 35);    // blank
  EXPECT_EQ(w[33], 102);  // A
  EXPECT_EQ(w[65], 62);   // a
  EXPECT_EQ(w[102], w[33]);  // A with ring: the width of A
  EXPECT_EQ(w[104], w[33] / 2 + w[37]);  // AE
  EXPECT_EQ(w[107], w[65] * 2 / 3 + w[69]);  // ae
  EXPECT_EQ(w[155], w[35] * 5 / 4);  // the copyright sign
  EXPECT_EQ(w[153], w[1]);   // inverted exclamation mark: "!"
  EXPECT_EQ(w[154], w[31]);  // inverted question mark: "?"
  psfont("Courier-Bold");
  for (int i = 0; i < 156; ++i) EXPECT_EQ(w[i], 84) << i;
  psfont("Symbol");
  EXPECT_EQ(w[33], 102);

  // Not a standard font: warning 192 and Times-Roman.
  EXPECT_EQ(capture_stdout([] { psfont("Arial"); }),
            " <<<< Warning 192: Not a standard PostScript font in psfont!   (Arial)\n");
  EXPECT_EQ(st->ps_font_index, 0);
  EXPECT_STREQ(st->ps_font_name, "Times-Roman");
  close_plot();
}

TEST_F(DeviceFontTest, DevicesAndModes) {
  GlobalState *st = open_plot("GKSK", "out.met");
  EXPECT_EQ(capture_stdout([] { psfont("Times-Roman"); }),
            " <<<< Warning 49: Fileformat is not PostScript in psfont!\n");
  EXPECT_EQ(st->font_kind, 0);
  EXPECT_EQ(capture_stdout([] { winfnt("Arial"); }), " <<<< Warning 153: Window fonts cannot be used in winfnt!\n");
  EXPECT_EQ(capture_stdout([] { x11fnt("fixed", "STAN"); }),
            " <<<< Warning 154: X11 fonts cannot be used in X11FNT!\n");
  hwfont();  // no device font here: the complx alphabet
  EXPECT_EQ(st->font_kind, 0);
  EXPECT_EQ(st->alphabet_number, 3);
  EXPECT_EQ(capture_stdout([] { psmode("SING"); }), " <<<< Warning 3: Incorrect level in psmode!   ( 1)\n");
  psmode("GREE");
  EXPECT_EQ(st->ps_font_mode, 1);
  close_plot();
  psmode("sing");  // the document structure, before the plot
  EXPECT_EQ(st->ps_single_page, 1);
  psmode("BOTH");
  EXPECT_EQ(st->ps_font_mode, 3);

  // IPE labels are set in Times only.
  open_plot("IPE", "out.ipe");
  EXPECT_EQ(capture_stdout([] { psfont("Helvetica"); }),
            " <<<< Warning 49: Fileformat is not PostScript in psfont!\n");
  EXPECT_EQ(st->font_kind, 0);
  psfont("Times-Bold");
  EXPECT_EQ(st->ps_font_index, 1);
  hwfont();
  EXPECT_EQ(st->ps_font_index, 0);
  EXPECT_EQ(st->font_kind, 1);
  close_plot();
}

TEST_F(DeviceFontTest, SvgText) {
  GlobalState *st = open_plot("SVG", "out.svg");
  psfont("Helvetica");
  height(60);
  messag("A<&>", 300, 400);
  std::string svg = close_plot();
  (void)st;
  EXPECT_NE(svg.find("<g font-family=\"Helvetica\" font-weight=\"normal\" font-style=\"normal\"\n"),
            std::string::npos);
  EXPECT_NE(svg.find(">A</text>"), std::string::npos);
  EXPECT_NE(svg.find(">&lt;</text>"), std::string::npos);
  EXPECT_NE(svg.find(">&amp;</text>"), std::string::npos);
  EXPECT_NE(svg.find(">&gt;</text>"), std::string::npos);
  std::string out;
  EXPECT_EQ(run_command("xmllint --valid --nonet --noout out.svg", &out), 0) << out;
  EXPECT_EQ(run_command("rsvg-convert -o out.png out.svg", &out), 0) << out;
}

TEST_F(DeviceFontTest, IpeText) {
  open_plot("IPE", "out.ipe");
  psfont("Times-Roman");
  messag("x_1 & 50%", 300, 400);
  std::string ipe = close_plot();
  for (const char *label : {">x</text>", ">\\_</text>", ">1</text>", ">\\&amp;</text>", ">5</text>", ">\\%</text>"})
    EXPECT_NE(ipe.find(label), std::string::npos) << label;
  std::string out;
  EXPECT_EQ(run_command("xmllint --nonet --noout out.ipe", &out), 0) << out;
}

TEST_F(DeviceFontTest, PostScriptText) {
  setpag("DA4P");  // upright text on the portrait sheet
  GlobalState *st = open_plot("POST", "out.ps");
  const double s = st->plot_to_pixel_scale;
  psfont("Times-Roman");
  EXPECT_STREQ(st->ps_font_name, "Times-Roman-German");
  height(100);
  messag("Kelvor", 300, 400);
  std::string ps = close_postscript();
  // The selection, re-encoded for the accented letters, and its size.
  float size = static_cast<float>(s * 36 * 0.28346456692913385 * (1000.0 / 683) / 2.0);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f font", size);
  EXPECT_NE(ps.find("(Times-Roman) (Times-Roman-German) GermanVec ReEncodeSmall (Times-Roman-German)"),
            std::string::npos);
  EXPECT_NE(ps.find(text), std::string::npos) << text;
  // One glyph record per character: code, x, y, angle and the procedure c.
  EXPECT_NE(ps.find(" 75 "), std::string::npos);
  EXPECT_NE(ps.find(" 0 c 101 "), std::string::npos);
  std::string out;
  ASSERT_EQ(run_command("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- out.ps", &out), 0) << out;
  EXPECT_NE(out.find("Kelvor"), std::string::npos) << out;
}

TEST_F(DeviceFontTest, PostScriptSymbolForGreek) {
  GlobalState *st = open_plot("POST", "out.ps");
  psmode("GREE");
  psfont("Helvetica");
  smxalf("GREE", "{", "}", 1);
  messag("a{a}a", 300, 400);
  EXPECT_EQ(st->ps_font_switched, 0);  // back to the user's font at the line end
  EXPECT_EQ(st->ps_font_index, 4);
  std::string ps = close_postscript();
  size_t sym = ps.find("(Symbol) (Symbol-German)");
  ASSERT_NE(sym, std::string::npos);
  EXPECT_NE(ps.find("(Helvetica) (Helvetica-German)", sym), std::string::npos);
  std::string out;
  EXPECT_EQ(run_command("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage out.ps", &out), 0) << out;
}

TEST_F(DeviceFontTest, PdfText) {
  GlobalState *st = open_plot("PDF", "out.pdf");
  psfont("Courier");
  EXPECT_STREQ(st->ps_font_name, "Courier");  // no re-encoding on PDF
  height(80);
  // Courier advances by 84 / 40 of the font size in points for each glyph,
  // plus the spacing after it.
  const int n = nlmess("MMMM");
  const double font_size = static_cast<float>(80 * 0.28346458 * (1000.0 / 629));
  const double advance = static_cast<float>(84 / 40.0) * font_size + 0.1 * 80;
  EXPECT_NEAR(n, 4 * advance - 0.1 * 80, 2.0);
  messag("Kelvor PDF", 300, 400);
  close_plot();
  std::string out;
  EXPECT_EQ(run_command("qpdf --check out.pdf", &out), 0) << out;
  ASSERT_EQ(run_command("pdftotext out.pdf -", &out), 0) << out;
  EXPECT_NE(out.find("Kelvor PDF"), std::string::npos) << out;
  ASSERT_EQ(run_command("pdffonts out.pdf", &out), 0);
  EXPECT_NE(out.find("Courier"), std::string::npos) << out;
}

TEST_F(DeviceFontTest, WindowsFontInWmf) {
  GlobalState *st = open_plot("WMF", "out.wmf");
  winfnt("Times New Roman Bold");
  EXPECT_EQ(st->font_kind, 2);
  EXPECT_STREQ(st->ps_font_name, "Times New Roman Bold");
  EXPECT_GT(st->device_font_widths['W' - 32], st->device_font_widths['i' - 32]);
  EXPECT_GT(winfont_char_width(st, 0x20AC), 0);  // the euro sign, beyond 255
  height(80);  // the font is made again at the new height
  EXPECT_EQ(st->font_kind, 2);
  messag("Kelvor", 300, 400);
  close_plot();
  std::string out;
  ASSERT_EQ(run_command("wmf2svg -o out.svg out.wmf", &out), 0) << out;
  std::string svg = read_file("out.svg");
  EXPECT_NE(svg.find("K"), std::string::npos);
  EXPECT_NE(svg.find("font-weight:bold"), std::string::npos) << svg.substr(0, 2000);
}
