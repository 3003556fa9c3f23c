// The page header of paghdr: its text and where it is drawn.
#include <regex>

#include "kernel/kernel.h"
#include "text/page_header.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

// Checks the header line in two steps: first the text that page_header_text composes, then the
// place where paghdr draws it. For the second step a whole plot is written to a metafile, read
// back, and the bounding box of its coordinates compared with the margins of the chosen corner.
// The last test covers wrong arguments and a call outside a plot.
class PageHeaderTest : public KelvorTest {};

TEST_F(PageHeaderTest, HeaderText) {
  char line[133];
  page_header_text(1, "Report", "tail", line, 132);
  EXPECT_TRUE(std::regex_match(line, std::regex("Report [0-9]{2}\\.[0-9]{2}\\.[0-9]{4}, [0-9]{2}:[0-9]{2}:[0-9]{2}, "
                                                "KELVOR 11\\.5 tail")))
      << line;
  page_header_text(-2, "R", "", line, 132);
  EXPECT_TRUE(std::regex_match(line, std::regex("R [0-9]{2}/[0-9]{2}/[0-9]{4}, .*"))) << line;
  // The line is cut at 132 characters, which with the terminator fills the 133 bytes of the
  // buffer.
  std::string long_text(200, 'x');
  page_header_text(1, long_text.c_str(), "tail", line, 132);
  EXPECT_EQ(std::string(line).size(), 132u);
}

TEST_F(PageHeaderTest, DrawnInTheChosenCorner) {
  // The size of position picks the corner, counted from upper left (1) through upper right and
  // lower right to lower left (4). The sign does not move the header, so -2 is checked as corner
  // 2.
  struct Case {
    int position, direction;
  } cases[] = {{1, 0}, {-2, 0}, {3, 0}, {4, 1}, {2, 1}};
  for (const Case &c : cases) {
    page(1001, 1001);
    setfil("hdr.met");
    // Without DELE the second case would go to a numbered file, and hdr.met would still hold the
    // first case's drawing.
    filmod("DELE");
    int h = 0;
    capture_stdout([&] {
      kelini();
      GlobalState *st = current_global_state();
      // Unit for the tolerances below: a char_height of 36 gives 21.
      h = static_cast<int>(0.6 * st->char_height);
      paghdr("Header", "", c.position, c.direction);
      EXPECT_EQ(st->text_angle, 0);
      kelfin();
    });
    Metafile m = read_gkskel(read_file("hdr.met"), 1000, 1000);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const MetafileOp &op : m.ops) {
      if (op.kind == 'C') continue;
      x0 = std::min(x0, op.x);
      x1 = std::max(x1, op.x);
      y0 = std::min(y0, op.y);
      y1 = std::max(y1, op.y);
    }
    // Fails if nothing was drawn, as x0 then keeps its start value 1e9.
    ASSERT_LT(x0, x1) << c.position;
    const int p = c.position < 0 ? -c.position : c.position;
    if (c.direction == 0) {
      // Horizontal: 100 units from the side, 15 from the top or bottom edge.
      if (p == 1 || p == 4) EXPECT_NEAR(x0, 100, 5) << p;
      if (p == 2 || p == 3) EXPECT_NEAR(x1, 900, 5) << p;
      // The line hangs from its upper corner; descenders may pass the baseline.
      if (p == 1 || p == 2) EXPECT_LE(y1, 1000 - 15 + 0.3 * h) << p;
      if (p == 3 || p == 4) EXPECT_GE(y0, 15 - 1) << p;
      EXPECT_LT(y1 - y0, 2.0 * h) << p;
    } else {
      // Vertical: 15 units from the left or right edge, 100 from the top or bottom.
      if (p == 4) EXPECT_NEAR(y0, 100, 5);
      if (p == 2) EXPECT_NEAR(y1, 900, 5);
      if (p == 4) EXPECT_GE(x0, 15 - 0.3 * h);
      if (p == 4) EXPECT_LE(x1, 15 + 1.3 * h);
      if (p == 2) EXPECT_LE(x1, 1000 - 15 + 0.3 * h);
      if (p == 2) EXPECT_GE(x0, 1000 - 15 - 1.3 * h);
      EXPECT_LT(x1 - x0, 2.0 * h) << p;
    }
  }
}

TEST_F(PageHeaderTest, BadArgumentsWarnAndStillDraw) {
  capture_stdout([] { kelini(); });
  GlobalState *st = current_global_state();
  int before = st->vector_count;
  std::string out = capture_stdout([] { paghdr("A", "B", 7, 3); });
  EXPECT_EQ(out,
            " <<<< Warning 2: Incorrect parameter in paghdr!   ( 7)\n"
            " <<<< Warning 2: Incorrect parameter in paghdr!   ( 3)\n");
  // Both arguments were refused, yet vectors were added.
  EXPECT_GT(st->vector_count, before);
  capture_stdout([] { kelfin(); });
  EXPECT_NE(capture_stdout([] { paghdr("A", "B", 1, 0); }).find("Incorrect level in paghdr"), std::string::npos);
}
