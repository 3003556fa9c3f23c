// newpag in every file format: a page break where the format has pages, the
// same drawing continued where it has none, and the page counter.
#include <string>

#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class NewPageTest : public KelvorTest {
 protected:
  // Draws two lines, with a page break between them when breaks is set, and
  // returns the file.
  std::string plot(const char *format, const char *file, bool breaks) {
    metafl(format);
    setfil(file);
    filmod("DELE");
    capture_stdout([] { kelini(); });
    GlobalState *st = current_global_state();
    EXPECT_EQ(st->level, 1) << format;
    xmove(100, 100);
    xdraw(900, 500);
    if (breaks) newpag();
    xmove(300, 700);
    xdraw(1200, 700);
    EXPECT_EQ(st->page_number, breaks ? 2 : 1);
    std::string name = getfil();
    capture_stdout([] { kelfin(); });
    return read_file(name);
  }
};

// Keeps what does not depend on the time the file was written: the lines
// holding a date or time are dropped.
std::string without_time_lines(const std::string &text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.find("Date") == std::string::npos && line.find("D:") == std::string::npos) out += line + "\n";
    at = end + 1;
  }
  return out;
}

}  // namespace

TEST_F(NewPageTest, OnlyAtPageLevel) {
  metafl("GKSK");
  setfil("out.met");
  capture_stdout([] { kelini(); });
  GlobalState *st = current_global_state();
  st->level = 2;  // inside an axis system
  EXPECT_EQ(capture_stdout([] { newpag(); }), " <<<< Warning 3: Incorrect level in newpag!   ( 2)\n");
  EXPECT_EQ(st->page_number, 1);
  st->level = 1;
  capture_stdout([] { kelfin(); });
  EXPECT_EQ(capture_stdout([] { newpag(); }), " <<<< Warning 3: Incorrect level in newpag!   ( 0)\n");
}

// Formats without pages continue the drawing: the file is the one written
// without the break.
TEST_F(NewPageTest, FormatsWithoutPagesContinue) {
  struct Case {
    const char *format, *file;
  } cases[] = {{"GKSK", "out.met"}, {"HPGL", "out.hpg"}, {"JAVA", "out.java"}, {"SVG", "out.svg"}};
  for (const Case &c : cases) {
    std::string with = plot(c.format, c.file, true);
    std::string without = plot(c.format, c.file, false);
    EXPECT_FALSE(with.empty()) << c.format;
    EXPECT_EQ(without_time_lines(with), without_time_lines(without)) << c.format;
  }
  std::string out;
  EXPECT_EQ(run_command("xmllint --valid --nonet --noout out.svg", &out), 0) << out;
}

// Formats with pages: CGM gets a picture per page, IPE a page element per
// page, each complete (their own tests check the structure in detail).
TEST_F(NewPageTest, FormatsWithPages) {
  std::string cgm = plot("CGM", "out.cgm", true);
  EXPECT_NE(cgm.find("Picture 2"), std::string::npos);
  EXPECT_EQ(cgm.find("Picture 3"), std::string::npos);
  std::string ipe = plot("IPE", "out.ipe", true);
  size_t first = ipe.find("<page>\n<layer name=\"alpha\"/>\n<view layers=\"alpha\" active=\"alpha\"/>\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(ipe.find("</page>\n<page>\n<layer name=\"alpha\"/>\n<view layers=\"alpha\" active=\"alpha\"/>\n", first),
            std::string::npos);
  std::string out;
  EXPECT_EQ(run_command("xmllint --nonet --noout out.ipe", &out), 0) << out;
}

TEST_F(NewPageTest, PostScriptPages) {
  std::string ps = plot("POST", "out.ps", true);
  size_t copy = ps.find("copypage");
  ASSERT_NE(copy, std::string::npos);
  EXPECT_NE(ps.find("%%Page: 1 2", copy), std::string::npos);
  EXPECT_NE(ps.find("erasepage", copy), std::string::npos);
  EXPECT_NE(ps.find("setlinecap", copy), std::string::npos);
  std::string out;
  EXPECT_EQ(run_command("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage out.ps", &out), 0) << out;
  // EPS has one page: the break changes nothing in the file.
  std::string with = plot("EPS", "out.eps", true);
  std::string without = plot("EPS", "out.eps", false);
  EXPECT_EQ(without_time_lines(with), without_time_lines(without));
}

TEST_F(NewPageTest, PdfPages) {
  plot("PDF", "out.pdf", true);
  std::string out;
  EXPECT_EQ(run_command("qpdf --check out.pdf", &out), 0) << out;
  EXPECT_EQ(run_command("pdfinfo out.pdf", &out), 0) << out;
  EXPECT_NE(out.find("Pages:           2"), std::string::npos) << out;
}

TEST_F(NewPageTest, PdfPageKeepsMiterLimitAndClip) {
  metafl("PDF");
  pdfmod("OFF", "COMP");
  setfil("state.pdf");
  capture_stdout([] {
    kelini();
    lnjoin("SHARP");
    lnmlt(3.0);
    clpwin(100, 100, 500, 500);
    line(0, 0, 1000, 1000);
    newpag();
    line(0, 0, 1000, 1000);
    kelfin();
  });
  std::string pdf = read_file("state.pdf");
  // Each page is a content stream of its own; the second one sets the miter
  // limit and the clip again before it draws.
  size_t second = pdf.find("stream", pdf.find("endstream"));
  ASSERT_NE(second, std::string::npos);
  std::string page2 = pdf.substr(second, pdf.find("endstream", second) - second);
  EXPECT_NE(page2.find("3.000 M"), std::string::npos) << page2;
  EXPECT_NE(page2.find("h W n"), std::string::npos) << page2;
  std::string out;
  EXPECT_EQ(run_command("qpdf --check state.pdf", &out), 0) << out;
}
