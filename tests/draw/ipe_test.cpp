// IPE output: well-formed XML that validates against the essentials of the
// Ipe file format's DTD (written here from the public format description),
// with every object on a page naming a layer of that page, and the elements
// and LaTeX labels as the writer promises.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw/backends/ipe_writer.h"
#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// The elements and attributes of Ipe documents that this library writes,
// with the content models of the format (format version 7).
const char *kIpeDtd = R"(<!ELEMENT ipe (info?, preamble?, ipestyle*, bitmap*, page+)>
<!ATTLIST ipe version CDATA #REQUIRED creator CDATA #IMPLIED>
<!ELEMENT info EMPTY>
<!ATTLIST info title CDATA #IMPLIED author CDATA #IMPLIED subject CDATA #IMPLIED
  keywords CDATA #IMPLIED language CDATA #IMPLIED pagemode CDATA #IMPLIED
  numberpages (yes|no) #IMPLIED created CDATA #IMPLIED modified CDATA #IMPLIED>
<!ELEMENT preamble (#PCDATA)>
<!ELEMENT bitmap (#PCDATA)>
<!ATTLIST bitmap id CDATA #REQUIRED width CDATA #REQUIRED height CDATA #REQUIRED
  ColorSpace CDATA #IMPLIED Filter CDATA #IMPLIED length CDATA #IMPLIED>
<!ELEMENT ipestyle (layout | color | pen | symbolsize | dashstyle | textsize | opacity)*>
<!ATTLIST ipestyle name CDATA #IMPLIED>
<!ELEMENT layout EMPTY>
<!ATTLIST layout paper CDATA #REQUIRED origin CDATA #REQUIRED frame CDATA #REQUIRED
  skip CDATA #IMPLIED crop (yes|no) #IMPLIED>
<!ELEMENT color EMPTY>
<!ATTLIST color name CDATA #REQUIRED value CDATA #REQUIRED>
<!ELEMENT pen EMPTY>
<!ATTLIST pen name CDATA #REQUIRED value CDATA #REQUIRED>
<!ELEMENT symbolsize EMPTY>
<!ATTLIST symbolsize name CDATA #REQUIRED value CDATA #REQUIRED>
<!ELEMENT dashstyle EMPTY>
<!ATTLIST dashstyle name CDATA #REQUIRED value CDATA #REQUIRED>
<!ELEMENT textsize EMPTY>
<!ATTLIST textsize name CDATA #REQUIRED value CDATA #REQUIRED>
<!ELEMENT opacity EMPTY>
<!ATTLIST opacity name CDATA #REQUIRED value CDATA #REQUIRED>
<!ELEMENT page (notes?, layer*, view*, (path | text | group | image | use)*)>
<!ATTLIST page title CDATA #IMPLIED section CDATA #IMPLIED subsection CDATA #IMPLIED
  marked (yes|no) #IMPLIED>
<!ELEMENT notes (#PCDATA)>
<!ELEMENT layer EMPTY>
<!ATTLIST layer name CDATA #REQUIRED edit (yes|no) #IMPLIED>
<!ELEMENT view EMPTY>
<!ATTLIST view layers CDATA #REQUIRED active CDATA #REQUIRED effect CDATA #IMPLIED
  marked (yes|no) #IMPLIED>
<!ELEMENT path (#PCDATA)>
<!ATTLIST path layer CDATA #IMPLIED stroke CDATA #IMPLIED fill CDATA #IMPLIED
  pen CDATA #IMPLIED dash CDATA #IMPLIED cap CDATA #IMPLIED join CDATA #IMPLIED
  fillrule (wind|eofill) #IMPLIED matrix CDATA #IMPLIED opacity CDATA #IMPLIED>
<!ELEMENT text (#PCDATA)>
<!ATTLIST text layer CDATA #IMPLIED pos CDATA #REQUIRED type (label|minipage) #REQUIRED
  stroke CDATA #IMPLIED size CDATA #IMPLIED width CDATA #IMPLIED
  halign (left|center|right) #IMPLIED valign (top|bottom|center|baseline) #IMPLIED
  matrix CDATA #IMPLIED style CDATA #IMPLIED opacity CDATA #IMPLIED>
<!ELEMENT group (path | text | group | image | use)*>
<!ATTLIST group layer CDATA #IMPLIED matrix CDATA #IMPLIED clip CDATA #IMPLIED>
<!ELEMENT image EMPTY>
<!ATTLIST image layer CDATA #IMPLIED bitmap CDATA #REQUIRED rect CDATA #REQUIRED matrix CDATA #IMPLIED>
<!ELEMENT use EMPTY>
<!ATTLIST use layer CDATA #IMPLIED name CDATA #REQUIRED pos CDATA #IMPLIED matrix CDATA #IMPLIED>
)";

// Every page declares at least one layer and one view, and every layer
// attribute of its objects names one of the page's layers.  Returns the
// number of pages, or -1 with a reason.
int check_pages(const std::string &xml, std::string *why) {
  // The tags are found by plain text search, so only a bare page tag without attributes is
  // counted. A page written in another form lowers the count and fails the caller's comparison.
  int pages = 0;
  size_t at = 0;
  while ((at = xml.find("<page>", at)) != std::string::npos) {
    size_t end = xml.find("</page>", at);
    // The comma operator stores the reason first and then yields -1 as the return value; the other
    // failing exits below work the same way.
    if (end == std::string::npos) return *why = "unterminated page", -1;
    std::string page = xml.substr(at, end - at);
    ++pages;
    std::vector<std::string> layers;
    // Layers are collected before any object is looked at, because an object may name any layer of
    // its page. The 13 added to p is the length of the searched text, so q is the first character
    // of the name.
    for (size_t p = 0; (p = page.find("<layer name=\"", p)) != std::string::npos; ++p) {
      size_t q = p + 13;
      layers.push_back(page.substr(q, page.find('"', q) - q));
    }
    if (layers.empty()) return *why = "page " + std::to_string(pages) + " has no layer", -1;
    if (page.find("<view ") == std::string::npos) return *why = "page " + std::to_string(pages) + " has no view", -1;
    // The blank in front and the equals sign behind keep this search on the layer attribute:
    // neither the layer element nor the layers attribute of a view matches. Objects without the
    // attribute are accepted.
    for (size_t p = 0; (p = page.find(" layer=\"", p)) != std::string::npos; ++p) {
      size_t q = p + 8;
      std::string name = page.substr(q, page.find('"', q) - q);
      bool found = false;
      for (const std::string &l : layers) found = found || l == name;
      if (!found) return *why = "page " + std::to_string(pages) + " uses undeclared layer " + name, -1;
    }
    // The search goes on from the closing tag, so each page is checked against its own layers and
    // not those of an earlier page.
    at = end;
  }
  return pages;
}

// Tests open a plot, call mark, draw, and then compare what close_and_read_from_mark returns,
// which leaves the header out of the exact comparison.
class IpeTest : public KelvorTest {
 protected:
  GlobalState *open_plot() {
    metafl("IPE");
    setfil("out.ipe");
    capture_stdout([] { kelini(); });
    GlobalState *st = current_global_state();
    EXPECT_EQ(st->level, 1);
    return st;
  }
  // Both drawing calls come before the position is taken, so what they write lies ahead of the
  // mark. Drawing before this call does not appear in the compared text.
  void mark(GlobalState *st) {
    flush_polyline(st);
    ipe_pen(st, 0, 0, 9);
    std::fflush(st->plot_file);
    mark_ = static_cast<size_t>(std::ftell(st->plot_file));
  }
  // The plot has to be ended before the file is read, so the result also holds the closing page
  // and ipe tags, which expected texts must include. The plot cannot be drawn to afterwards.
  std::string close_and_read_from_mark() {
    capture_stdout([] { kelfin(); });
    return read_file("out.ipe").substr(mark_);
  }
  // Well-formed, valid against the DTD above, and every page complete.
  void expect_valid(const std::string &file, int pages) {
    // The name must be the one in the DOCTYPE line of the output. The first xmllint run checks
    // only that the XML is well-formed, the second checks it against this DTD.
    write_file("ipe.dtd", kIpeDtd);
    std::string out;
    EXPECT_EQ(run_command("xmllint --nonet --noout " + file, &out), 0) << out;
    EXPECT_EQ(run_command("xmllint --nonet --noout --dtdvalid ipe.dtd " + file, &out), 0) << out;
    std::string why;
    // The DTD declares layer as plain CDATA, so it cannot tell whether the named layer exists;
    // check_pages covers that and the page count.
    EXPECT_EQ(check_pages(read_file(file), &why), pages) << why;
  }
  // Byte offset in the output file, used as an index into the text read back.
  size_t mark_ = 0;
};

// Coordinates and text sizes are expected with one decimal: 100 plot units times 72/254 is 28.346,
// giving 28.3.
std::string fixed1(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

}  // namespace

TEST_F(IpeTest, HeaderAndStrokes) {
  GlobalState *st = open_plot();
  // A plot unit is a tenth of a millimetre, 254 to the inch, against 72 points to the inch. The
  // pen of 2.5 units below is thus 2.5 * 0.28346 = 0.709 points.
  EXPECT_NEAR(st->plot_to_pixel_scale, 72.0 / 254, 1e-15);
  mark(st);
  // A black line in points, 2.5 plot units wide at centimetre units.
  ipe_pen(st, 10, 20, 3);
  // Pen code 3 moves and 2 draws, so this pair becomes one path with an m line and an l line.
  ipe_pen(st, 30, 40, 2);
  ipe_pen(st, 35, 40, 3);  // a lone move writes nothing
  ipe_pen(st, 50, 60, 3);
  ipe_pen(st, 70, 80, 2);
  ipe_set_colour(st, 255, 128, 0);  // the pending line keeps black
  // No move precedes this draw. The colour change has ended the black path, so the new one must
  // begin with its own m line at the last point, 70 80.
  ipe_pen(st, 90, 80, 2);
  // The four numbers are two opposite corners, not a corner and a size: x runs from 1 to 3 and y
  // from 2 to 4. The pending orange line is written before the rectangle, which has its own
  // colour.
  ipe_fill_rect(st, 1, 2, 3, 4, 0, 0, 255);
  std::string text = close_and_read_from_mark();
  EXPECT_EQ(text,
            "<path layer=\"alpha\" stroke=\"0 0 0\" pen=\"0.709\">\n10.0 20.0 m\n30.0 40.0 l\n</path>\n"
            "<path layer=\"alpha\" stroke=\"0 0 0\" pen=\"0.709\">\n50.0 60.0 m\n70.0 80.0 l\n</path>\n"
            "<path layer=\"alpha\" stroke=\"1 0.502 0\" pen=\"0.709\">\n70.0 80.0 m\n90.0 80.0 l\n</path>\n"
            "<path layer=\"alpha\" fill=\"0 0 1\">\n1.0 2.0 m\n1.0 4.0 l\n3.0 4.0 l\n3.0 2.0 l\n1.0 2.0 l\n</path>\n"
            "</page>\n</ipe>\n");
  std::string all = read_file("out.ipe");
  // The expected start stops inside the creation date, which differs from run to run; the part
  // after it is therefore searched for instead of compared at a fixed place.
  const char *head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE ipe SYSTEM \"ipe.dtd\">\n"
      "<ipe version=\"70010\" creator=\"Kelvor 11.5\">\n"
      "<info created=\"D:";
  EXPECT_EQ(all.substr(0, std::string(head).size()), head);
  EXPECT_NE(all.find("<preamble>\\usepackage{times,graphicx}</preamble>\n<ipestyle name=\"basic\">\n"
                     "<layout paper=\"842 595\" frame=\"842 595\" origin=\"0 0\"/>\n</ipestyle>\n<page>\n"
                     "<layer name=\"alpha\"/>\n<view layers=\"alpha\" active=\"alpha\"/>\n"),
            std::string::npos);
  expect_valid("out.ipe", 1);
}

TEST_F(IpeTest, ColourStrings) {
  // Components are divided by 255. The ends appear as plain 0 and 1, other values with three
  // decimals, trailing zeros kept: 128 gives 0.502 and 51 gives 0.200.
  struct Case {
    int r, g, b;
    const char *text;
  } cases[] = {{0, 0, 0, "0 0 0"}, {255, 255, 255, "1 1 1"}, {255, 128, 0, "1 0.502 0"}, {1, 254, 51, "0.004 0.996 0.200"}};
  for (const Case &c : cases) {
    char text[32];
    ipe_colour_string(c.r, c.g, c.b, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  // Room for five characters and the terminating null, so 1 0.502 0 is cut after 1 0.5.
  char small[6];
  ipe_colour_string(255, 128, 0, small, sizeof small);  // cut, never past the buffer
  EXPECT_STREQ(small, "1 0.5");
}

TEST_F(IpeTest, TextLabels) {
  GlobalState *st = open_plot();
  const double s = st->plot_to_pixel_scale;
  const int H = st->page_height;
  st->ps_font_index = 0;
  st->ps_font_scale = 683;
  st->char_height = 36;
  // The angle and its sine and cosine are separate fields, so a test that sets them directly must
  // change all three together, as it does again for 90 degrees below.
  st->text_angle = 0;
  st->text_angle_sin = 0;
  st->text_angle_cos = 1;
  mark(st);
  // With these fields the size is 36 * 0.28346 * 1000 / 683, or 14.9 points. The y coordinate is
  // turned over with the page height, as it grows downwards in the call and upwards in the file.
  const std::string size = fixed1(36 * s * (1000.0f / 683));
  const std::string at = "<text pos=\"" + fixed1(100 * s) + " " + fixed1((H - 200) * s) +
                         "\" type=\"label\" valign=\"baseline\" size=\"" + size + "\">";
  // LaTeX's special characters and XML's are escaped; accented letters are
  // UTF-8; codes beyond the Latin-1 table are blanks.
  const char *chars = "A<>~%&#_^${}\\";
  for (const char *c = chars; *c; ++c) ipe_text(st, *c, 100, 200, 10);
  // Code 130 is expected as a small a with diaeresis, two bytes in UTF-8, and code 200 as a blank
  // label rather than no label.
  ipe_text(st, 130, 100, 200, 10);
  ipe_text(st, 200, 100, 200, 10);
  // Black labels carry no stroke attribute; it appears once the colour is another one.
  ipe_set_colour(st, 255, 0, 0);
  ipe_text(st, 'B', 100, 200, 10);
  st->text_angle = 90;
  st->text_angle_sin = 1;
  st->text_angle_cos = 0;
  ipe_text(st, 'C', 100, 200, 10);
  ipe_text(st, 130, 100, 200, 10);
  std::string text = close_and_read_from_mark();
  std::string expected;
  // One label per call, in call order. The ampersand needs both escapes: a backslash for LaTeX,
  // then the entity for XML.
  for (const char *label : {"A", "\\textless", "\\textgreater", "\\textasciitilde", "\\%", "\\&amp;", "\\#", "\\_",
                            "\\textasciicircum", "\\$", "\\{", "\\}", "\\textbackslash", "\xC3\xA4", " "})
    expected += at + label + "</text>\n";
  const std::string red = "<text pos=\"" + fixed1(100 * s) + " " + fixed1((H - 200) * s) +
                          "\" type=\"label\" valign=\"baseline\" stroke=\"1 0 0\" size=\"" + size + "\"";
  expected += red + ">B</text>\n";
  expected += red + "\nhalign=\"right\" >\\rotatebox{90}C</text>\n";
  // The accented letter is put in braces, unlike the C, because an unbraced TeX argument is a
  // single token and byte-based engines read this letter as two.
  expected += red + "\nhalign=\"right\" >\\rotatebox{90}{\xC3\xA4}</text>\n";
  expected += "</page>\n</ipe>\n";
  EXPECT_EQ(text, expected);
  expect_valid("out.ipe", 1);
}

TEST_F(IpeTest, PagesAndTurnedPaper) {
  pagmod("PORT");
  GlobalState *st = open_plot();
  xmove(100, 100);
  xdraw(200, 200);
  newpag();
  // The second break leaves page 2 without any drawing; it must still be written with a layer and
  // a view to pass expect_valid.
  newpag();
  xmove(300, 300);
  xdraw(400, 200);
  EXPECT_EQ(st->page_number, 3);
  capture_stdout([] { kelfin(); });
  std::string all = read_file("out.ipe");
  // On a turned page the paper is the page as drawn.
  EXPECT_NE(all.find("<layout paper=\"595 842\" frame=\"595 842\" origin=\"0 0\"/>"), std::string::npos);
  expect_valid("out.ipe", 3);
  // The line drawn before the first page break is on the first page, the
  // last one on the third.
  size_t p2 = all.find("<page>", all.find("<page>") + 1);
  size_t p3 = all.find("<page>", p2 + 1);
  // An m line ends with y, so the searched text is the y of the move: 28.3 m for 100 and 85.0 m
  // for 300. Here y is not turned over.
  EXPECT_LT(all.find(fixed1(100 * st->plot_to_pixel_scale) + " m"), p2);
  EXPECT_GT(all.find(fixed1(300 * st->plot_to_pixel_scale) + " m"), p3);
}
