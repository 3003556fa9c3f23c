// Arguments at the ends of the int range and extreme factors: refused with
// warning 2 where a routine checks its arguments, otherwise held within what
// each format holds, so that every reader still opens the file.  Also the
// psmeta comment line and the SVG stroke width.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <string>

#include "platform/metafile_check.h"
#include "support/test_support.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

// Opens the file with its format's reader; "" when it reads cleanly.
std::string reader_complaint(const char *format, const std::string &file) {
  std::string out;
  const std::string f = "'" + file + "'";
  const std::string kind = format;
  if (kind == "PDF") {
    if (run_command("qpdf --check " + f, &out) != 0) return out;
    if (run_command("pdftoppm -r 10 " + f + " rendered", &out) != 0 || !out.empty()) return "pdftoppm: " + out;
  } else if (kind == "POST" || kind == "EPS") {
    if (run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + f, &out) != 0 || !out.empty())
      return "gs: " + out;
  } else if (kind == "SVG") {
    if (run_command("xmllint --noout " + f, &out) != 0) return out;
    if (run_command("rsvg-convert -o rendered.png " + f, &out) != 0) return "rsvg-convert: " + out;
  } else if (kind == "IPE") {
    if (run_command("xmllint --noout " + f, &out) != 0) return out;
  } else if (kind == "WMF") {
    WmfCheck w = check_wmf(read_file(file));
    if (!w.ok) return w.error;
    if (run_command("wmf2svg -o rendered.svg " + f, &out) != 0 || out.find("ERROR") != std::string::npos)
      return "wmf2svg: " + out;
  } else if (kind == "EMF") {
    EmfCheck e = check_emf(read_file(file));
    if (!e.ok) return e.error;
  }
  return "";
}

const char *const kFormats[] = {"PDF", "POST", "EPS", "SVG", "IPE", "WMF", "EMF", "CGM", "HPGL", "GKSK"};

// A plot in every format after set_up, with lines, a wide line, text and a
// triangle; each file is opened by its reader.
void plot_everywhere(const std::function<void()> &set_up, const std::function<void()> &draw) {
  for (const char *format : kFormats) {
    SCOPED_TRACE(format);
    delglb();  // a fresh record: the page and device settings outlive plots
    metafl(format);
    setfil("extreme.out");
    filmod("DELE");
    std::string out = capture_stdout([&] {
      set_up();
      kelini();
      pagera();
      hwmode("ON", "LINE");
      linwid(200);
      line(100, 100, 2000, 1500);
      linwid(1);
      psfont("Helvetica");
      height(50);
      messag("Text", 300, 300);
      draw();
      kelfin();
    });
    EXPECT_EQ(reader_complaint(format, "extreme.out"), "") << out;
  }
}

}  // namespace

class ExtremeValuesTest : public KelvorTest {};

TEST_F(ExtremeValuesTest, SettersRefuseWhatNoFormatHolds) {
  struct Case {
    std::function<void()> call;
    const char *line;
  } level0[] = {
      {[] { sclfac(1e300); }, " <<<< Warning 2: Incorrect parameter in sclfac!\n"},
      {[] { sclfac(kInf); }, " <<<< Warning 2: Incorrect parameter in sclfac!\n"},
      {[] { sclfac(1e-300); }, " <<<< Warning 2: Incorrect parameter in sclfac!\n"},
      {[] { hwscal(kInf); }, " <<<< Warning 2: Incorrect parameter in hwscal!\n"},
      {[] { hwscal(1e300); }, " <<<< Warning 2: Incorrect parameter in hwscal!\n"},
      {[] { hwscal(std::nan("")); }, " <<<< Warning 2: Incorrect parameter in hwscal!\n"},
      {[] {
         units("INCH");
         hwpage(INT_MAX, 100);
       },
       " <<<< Warning 2: Incorrect parameter in hwpage!   ( 2147483647)\n"},
  };
  for (const Case &c : level0) EXPECT_EQ(capture_stdout(c.call), c.line);
  units("CM");
  EXPECT_EQ(capture_stdout([] { hwpage(INT_MAX, INT_MAX); }), "");  // fits in centimetres

  metafl("PDF");
  capture_stdout([] { kelini(); });
  Case level1[] = {
      {[] { lnmlt(kInf); }, " <<<< Warning 2: Incorrect parameter in lnmlt!\n"},
      {[] { lnmlt(1e300); }, " <<<< Warning 2: Incorrect parameter in lnmlt!\n"},
      {[] { trfscl(std::nan(""), 1); }, " <<<< Warning 2: Incorrect parameter in trfscl!\n"},
      {[] {
         trfscl(1e300, 1e300);
         trfscl(1e300, 1e300);  // the product overflows
       },
       " <<<< Warning 2: Incorrect parameter in trfscl!\n"},
      {[] { trfrot(kInf, 0, 0); }, " <<<< Warning 2: Incorrect parameter in trfrot!\n"},
      {[] { clpwin(10, 10, INT_MAX, INT_MAX); }, " <<<< Warning 2: Incorrect parameter in clpwin!\n"},
      {[] { clpwin(INT_MAX, INT_MAX, 1, 1); }, " <<<< Warning 2: Incorrect parameter in clpwin!\n"},
  };
  for (const Case &c : level1) EXPECT_EQ(capture_stdout(c.call), c.line);
  // The refused window changed nothing.
  int nx, ny, nw, nh;
  getclp(&nx, &ny, &nw, &nh);
  EXPECT_EQ(nx, 0);
  EXPECT_EQ(nw, 2970);
  // paghdr with the most negative position: warning 2, drawn at position 1.
  EXPECT_EQ(capture_stdout([] { paghdr("a", "b", INT_MIN, 0); }),
            " <<<< Warning 2: Incorrect parameter in paghdr!   ( -2147483648)\n");
  capture_stdout([] { kelfin(); });
  EXPECT_EQ(reader_complaint("PDF", "kelvor.pdf"), "");
}

TEST_F(ExtremeValuesTest, FilesAtTheEndsOfTheRangesOpenInTheirReaders) {
  plot_everywhere([] { sclfac(1e6); }, [] {});
  plot_everywhere([] { sclfac(1e-6); }, [] {});
  plot_everywhere([] { hwscal(1e6); }, [] {});
  plot_everywhere([] { hwscal(1e-6); }, [] {});
  plot_everywhere([] { hworig(INT_MAX, INT_MIN); }, [] {});
  plot_everywhere(
      [] {
        page(INT_MAX, INT_MAX);  // and point units after it: the page overflows an int
        units("POIN");
      },
      [] {
        int nx = 0, ny = 0;
        getpag(&nx, &ny);
        EXPECT_EQ(nx, INT_MAX);
        EXPECT_EQ(ny, INT_MAX);
      });
  plot_everywhere([] {}, [] {
    const double x[3] = {100, 1e300, 200}, y[3] = {100, 200, -1e300};
    trifll(x, y);
    lnmlt(1e6);
    lnjoin("SHARP");
    linwid(300);
    line(100, 1000, 2500, 1100);
    frmess(INT_MIN);
    messag("framed", 800, 800);
    frmess(0);
    trfshf(INT_MAX, INT_MAX);
    line(0, 0, 100, 100);
  });
}

TEST_F(ExtremeValuesTest, PsmetaTextIsOneCommentLine) {
  struct Case {
    std::string text, line;
  } cases[] = {
      // A line end would end the comment and run the rest as code.
      {"%%Title: a\n0 0 moveto quit\r(x)", "%%Title: a 0 0 moveto quit (x)"},
      {"Plot of run 7", "%%Plot of run 7"},
      {std::string(1000000, 'x'), "%%" + std::string(253, 'x')},
  };
  for (const Case &c : cases) {
    psmeta(c.text.c_str(), "INFO");
    metafl("POST");
    setfil("meta.ps");
    filmod("DELE");
    capture_stdout([] {
      kelini();
      line(100, 100, 2000, 1500);
      kelfin();
    });
    const std::string ps = read_file("meta.ps");
    const size_t at = ps.find("\n%%" + c.line.substr(2, 10));
    ASSERT_NE(at, std::string::npos) << ps.substr(0, 400);
    EXPECT_EQ(ps.substr(at + 1, ps.find('\n', at + 1) - at - 1), c.line);
    EXPECT_LT(ps.find("%%EndComments"), ps.find("initgraphics")) << ps.substr(0, 400);
    EXPECT_EQ(reader_complaint("POST", "meta.ps"), "");
  }
}

TEST_F(ExtremeValuesTest, SvgStrokeIsAsWideAsInTheOtherFormats) {
  metafl("SVG");
  setfil("wide.svg");
  capture_stdout([] {
    kelini();
    hwmode("ON", "LINE");
    linwid(40);  // 4 mm
    line(200, 1000, 2500, 1000);
    kelfin();
  });
  const std::string svg = read_file("wide.svg");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, std::regex("stroke-width=\"([0-9.]+)\">\\n<line")));
  // 853 pixels stand for the 297-mm page: 4 mm are 11.5 pixels.
  const double s = 602.0 / 2099;
  EXPECT_NEAR(std::stod(m[1].str()), 40 * s, 0.01);
  std::string out;
  ASSERT_EQ(run_command("rsvg-convert -f pdf -o wide.pdf wide.svg", &out), 0) << out;
  ASSERT_EQ(run_command("pdftoppm -r 96 -gray -singlefile wide.pdf wide", &out), 0) << out;
  // The dark run across the line at x = 1000 plot units.
  const std::string pgm = read_file("wide.pgm");
  int w = 0, h = 0, max = 0, consumed = 0;
  ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &w, &h, &max, &consumed), 3);
  const size_t start = static_cast<size_t>(consumed) + 1;
  const int col = static_cast<int>(1000 * s);
  int dark = 0;
  for (int y = 0; y < h; ++y) dark += static_cast<unsigned char>(pgm[start + static_cast<size_t>(y) * w + col]) < 128;
  EXPECT_NEAR(dark, 40 * s, 2.0);
}
