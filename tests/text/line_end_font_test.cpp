// A framed line that ends in a glyph of a stand-in device font (Symbol for
// the Greek set) gives the user's font back at its end: the next line is set
// in it again.  Checked on the text pdftohtml finds in the file.
#include <regex>

#include "support/test_support.h"

namespace {

// The font family of the text "xyz" in the first page of a PDF.
std::string family_of_xyz(const std::string &pdf) {
  std::string xml;
  EXPECT_EQ(run_command("pdftohtml -xml -stdout -i '" + pdf + "'", &xml), 0) << xml;
  std::smatch m;
  if (!std::regex_search(xml, m, std::regex("<text [^>]*font=\"([0-9]+)\">xyz</text>"))) return "(no xyz)";
  std::smatch f;
  if (!std::regex_search(xml, f, std::regex("<fontspec id=\"" + m[1].str() + "\"[^>]*family=\"([^\"]+)\"")))
    return "(no font)";
  return f[1].str();
}

void framed_greek_line_then_plain_line(const char *format, const char *file) {
  metafl(format);
  setfil(file);
  capture_stdout([] {
    kelini();
    psfont("Helvetica");
    psmode("GREE");
    height(60);
    frmess(2);
    // The UTF-8 alpha selects the Greek set and with it the Symbol font.
    chacod("UTF8");
    messag("ab\xCE\xB1", 200, 200);
    frmess(0);
    messag("xyz", 200, 400);
    kelfin();
  });
}

}  // namespace

class LineEndFontTest : public KelvorTest {};

TEST_F(LineEndFontTest, UserFontAfterFramedGreekLine) {
  framed_greek_line_then_plain_line("POST", "framed.ps");
  ASSERT_EQ(run_command("ps2pdf framed.ps framed_ps.pdf"), 0);
  EXPECT_NE(family_of_xyz("framed_ps.pdf").find("Helvetica"), std::string::npos) << family_of_xyz("framed_ps.pdf");

  framed_greek_line_then_plain_line("PDF", "framed.pdf");
  EXPECT_NE(family_of_xyz("framed.pdf").find("Helvetica"), std::string::npos) << family_of_xyz("framed.pdf");
}
