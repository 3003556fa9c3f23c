// SVG output: the document is valid against the SVG 1.0 DTD it declares
// (xmllint, local catalog, no network), renders with librsvg where it was
// drawn, and its elements are written as the writer promises.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw/backends/svg_writer.h"
#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// A binary PGM (P5) as rows of grey values; empty when malformed.
std::vector<std::vector<int>> read_pgm(const std::string &data) {
  std::vector<std::vector<int>> rows;
  int w = 0, h = 0, max = 0, consumed = 0;
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &w, &h, &max, &consumed) != 3 || max != 255) return rows;
  size_t start = static_cast<size_t>(consumed) + 1;
  if (w <= 0 || h <= 0 || data.size() < start + static_cast<size_t>(w) * h) return rows;
  for (int y = 0; y < h; ++y) {
    std::vector<int> row;
    for (int x = 0; x < w; ++x)
      row.push_back(static_cast<unsigned char>(data[start + static_cast<size_t>(y) * w + x]));
    rows.push_back(row);
  }
  return rows;
}

class SvgTest : public KelvorTest {
 protected:
  GlobalState *open_plot() {
    metafl("SVG");
    setfil("out.svg");
    capture_stdout([] { kelini(); });
    GlobalState *st = current_global_state();
    EXPECT_EQ(st->level, 1);
    return st;
  }
  // Marks the end of what the plot wrote so far; text() returns what follows.
  void mark(GlobalState *st) {
    flush_polyline(st);
    std::fflush(st->plot_file);
    mark_ = static_cast<size_t>(std::ftell(st->plot_file));
  }
  std::string close_and_read_from_mark() {
    capture_stdout([] { kelfin(); });
    return read_file("out.svg").substr(mark_);
  }
  // Validates against the DTD named in the document type, resolved through
  // the system catalog to the local copy.
  void expect_valid(const std::string &file) {
    std::string out;
    EXPECT_EQ(run_command("xmllint --valid --nonet --noout " + file, &out), 0) << out;
    EXPECT_EQ(out, "");
  }
  // Renders through librsvg to PDF and Poppler to grey pixels, one per SVG
  // unit.
  std::vector<std::vector<int>> render(const std::string &file) {
    std::string out;
    EXPECT_EQ(run_command("rsvg-convert -f pdf -o render.pdf " + file, &out), 0) << out;
    EXPECT_EQ(run_command("pdftoppm -r 96 -gray -singlefile render.pdf render", &out), 0) << out;
    return read_pgm(read_file("render.pgm"));
  }
  size_t mark_ = 0;
};

std::string fixed2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

}  // namespace

TEST_F(SvgTest, HeaderValidAndLinesWhereDrawn) {
  GlobalState *st = open_plot();
  const double s = st->plot_to_pixel_scale;
  EXPECT_NEAR(s, 602.0 / 2099, 1e-12);
  set_colour(st, 0x010000FF);  // red
  xmove(500, 1000);            // a horizontal line at plot y 1000
  xdraw(2500, 1000);
  xmove(1500, 200);  // a vertical line at plot x 1500
  xdraw(1500, 1800);
  capture_stdout([] { kelfin(); });
  std::string text = read_file("out.svg");
  const char *head =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\n"
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"\n"
      "  \"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n"
      "<!-- Created by KELVOR (";
  EXPECT_EQ(text.substr(0, std::string(head).size()), head);
  EXPECT_NE(text.find(")\nVersion: 11.5\nDate   : "), std::string::npos);
  EXPECT_NE(text.find("\n-->\n<svg width=\"853\" height=\"603\"\n     xmlns=\"http://www.w3.org/2000/svg\"\n"
                      "     xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 12), "</g>\n</svg>\n");
  expect_valid("out.svg");

  std::vector<std::vector<int>> px = render("out.svg");
  ASSERT_EQ(px.size(), 603u);
  ASSERT_EQ(px[0].size(), 853u);
  auto dark = [&](int x, int y) { return px[y][x] < 200; };
  const int row = static_cast<int>(std::lround(1000 * s)), col = static_cast<int>(std::lround(1500 * s));
  // The horizontal line covers its row between its ends and nothing a few
  // rows away; the same for the vertical line and its column.
  for (int x : {static_cast<int>(600 * s), static_cast<int>(1000 * s), static_cast<int>(2400 * s)}) {
    EXPECT_TRUE(dark(x, row) || dark(x, row - 1)) << x;
    EXPECT_FALSE(dark(x, row - 4));
    EXPECT_FALSE(dark(x, row + 4));
  }
  for (int y : {static_cast<int>(300 * s), static_cast<int>(1700 * s)}) {
    EXPECT_TRUE(dark(col, y) || dark(col - 1, y)) << y;
    EXPECT_FALSE(dark(col - 4, y));
    EXPECT_FALSE(dark(col + 4, y));
  }
  EXPECT_FALSE(dark(static_cast<int>(400 * s), row));  // before the line starts
}

TEST_F(SvgTest, StrokeGroupsAndElements) {
  GlobalState *st = open_plot();
  svg_pen(st, 1.0, 0, 6);  // the writer's own default width (kelini set a scaled one)
  svg_set_colour(st, 0, 0, 0);
  mark(st);
  svg_pen(st, 10, 20, 3);
  svg_pen(st, 30, 40, 2);
  svg_pen(st, 0, 0, 9);
  svg_pen(st, 50, 50, 3);  // lone moves write nothing
  svg_pen(st, 1, 1, 3);
  for (int i = 2; i <= 7; ++i) svg_pen(st, i, i, 2);
  svg_set_colour(st, 255, 0, 0);  // a new group with the new colour
  svg_pen(st, 5, 5, 3);
  svg_pen(st, 6, 5, 2);
  svg_pen(st, 2.5, 0, 6);  // width: the group closes, the run continues
  svg_pen(st, 7, 5, 2);
  svg_pen(st, 100, 100, 3);
  svg_pen(st, 200, 100, 2);
  svg_fill_rect(st, 5, 6, 7, 8, 0, 0, 255);  // written before the pending line
  std::string text = close_and_read_from_mark();
  EXPECT_EQ(text,
            "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\">\n"
            "<line x1=\"10.00\" y1=\"20.00\" x2=\"30.00\" y2=\"40.00\"/>\n"
            "<polyline points=\"\n"
            " 1.00, 1.00 2.00, 2.00 3.00, 3.00 4.00, 4.00 5.00, 5.00\n"
            " 6.00, 6.00 7.00, 7.00\"/>\n"
            "</g>\n"
            "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1.000\">\n"
            "<line x1=\"5.00\" y1=\"5.00\" x2=\"6.00\" y2=\"5.00\"/>\n"
            "</g>\n"
            "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"2.500\">\n"
            "<line x1=\"6.00\" y1=\"5.00\" x2=\"7.00\" y2=\"5.00\"/>\n"
            "<rect x=\"5.00\" y=\"6.00\" width=\"7.00\" height=\"8.00\"\n"
            " fill=\"#0000ff\" stroke=\"none\"/>\n"
            "<line x1=\"100.00\" y1=\"100.00\" x2=\"200.00\" y2=\"100.00\"/>\n"
            "</g>\n"
            "</svg>\n");
  expect_valid("out.svg");
}

TEST_F(SvgTest, FullBufferContinuesTheLine) {
  GlobalState *st = open_plot();
  mark(st);
  svg_pen(st, 0, 0, 3);
  for (int i = 1; i <= 104; ++i) svg_pen(st, i, 0, 2);
  std::string text = close_and_read_from_mark();
  // 100 points, then a run of 6 that starts at the 100th.
  EXPECT_NE(text.find(" 99.00, 0.00\"/>\n<polyline points=\"\n 99.00, 0.00 100.00, 0.00"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" 104.00, 0.00\"/>\n</g>\n</svg>\n"), std::string::npos);
}

TEST_F(SvgTest, TextElements) {
  GlobalState *st = open_plot();
  const double s = st->plot_to_pixel_scale;
  st->ps_font_index = 5;  // Helvetica-Bold
  st->char_height = 200;
  st->text_angle = 0;
  st->text_angle_sin = 0;
  st->text_angle_cos = 1;
  svg_set_colour(st, 0, 0, 128);
  svg_pen(st, 1, 1, 3);
  svg_pen(st, 2, 2, 2);
  svg_pen(st, 0, 0, 9);  // the stroke group is open
  svg_pen(st, 3, 3, 2);  // pending: written and the group closed before the text
  mark(st);
  svg_text(st, '<', 100, 200, 10);
  svg_text(st, '&', 100, 200, 10);
  svg_text(st, 200, 100, 200, 10);  // beyond the Latin-1 table: a blank
  svg_text(st, 130, 100, 200, 10);  // a with diaeresis, ISO-8859-1
  st->text_angle = 30;
  st->text_angle_sin = std::sin(30 * st->deg_to_rad_factor);
  st->text_angle_cos = std::cos(30 * st->deg_to_rad_factor);
  st->ps_font_index = 2;  // Times-Italic: a new group
  svg_text(st, 'A', 100, 200, 10);
  st->text_angle = 0;
  st->text_angle_sin = 0;
  st->text_angle_cos = 1;
  st->ps_font_index = 20;  // Courier-Oblique, large, for the render check
  st->char_height = 600;
  svg_text(st, 'H', 1000, 1500, 300);
  std::string text = close_and_read_from_mark();
  const int size = static_cast<int>(22.0 * 200 * s / 15 + 0.5);
  const std::string at = "<text x=\"" + fixed2(100 * s) + "\" y=\"" + fixed2(200 * s) + "\">";
  EXPECT_EQ(text.substr(0, text.find("<g font-family=\"Times")),
            "<line x1=\"2.00\" y1=\"2.00\" x2=\"3.00\" y2=\"3.00\"/>\n</g>\n"
            "<g font-family=\"Helvetica\" font-weight=\"bold\" font-style=\"normal\"\n"
            "font-size=\"" + std::to_string(size) + "\" stroke=\"none\" fill=\"#000080\">\n" +
                at + "&lt;</text>\n" + at + "&amp;</text>\n" + at + " </text>\n" + at + "\xE4</text>\n</g>\n");
  EXPECT_NE(text.find("<g font-family=\"Times\" font-weight=\"normal\" font-style=\"italic\"\n"), std::string::npos);
  EXPECT_NE(text.find("\" rotate=\"-30\">A</text>\n"), std::string::npos);
  EXPECT_NE(text.find("<g font-family=\"Courier\" font-weight=\"normal\" font-style=\"oblique\"\n"),
            std::string::npos);
  expect_valid("out.svg");

  // The large H stands on its baseline at (1000, 1500): ink above the
  // baseline within its advance, none below the baseline or right of it.
  std::vector<std::vector<int>> px = render("out.svg");
  ASSERT_EQ(px.size(), 603u);
  auto ink = [&](double x1, double y1, double x2, double y2) {
    int n = 0;
    for (int y = static_cast<int>(y1 * s); y < static_cast<int>(y2 * s); ++y)
      for (int x = static_cast<int>(x1 * s); x < static_cast<int>(x2 * s); ++x) n += px[y][x] < 128;
    return n;
  };
  EXPECT_GT(ink(1000, 1100, 1300, 1490), 50);
  EXPECT_EQ(ink(1000, 1520, 1300, 1700), 0);
  EXPECT_EQ(ink(1700, 1100, 2000, 1490), 0);
}

TEST_F(SvgTest, TextOnATurnedPage) {
  pagmod("PORT");
  GlobalState *st = open_plot();
  const double s = st->plot_to_pixel_scale;
  st->ps_font_index = 0;
  st->char_height = 36;
  st->text_angle_cos = 1;
  // A baseline shift moves the glyph across the text direction.
  st->baseline_shift = 10;
  mark(st);
  svg_text(st, 'x', 100, 200, 10);
  std::string text = close_and_read_from_mark();
  // Shifted point (100, 190); turned: X = y s, Y = (W - x) s.
  const std::string at =
      "<text x=\"" + fixed2(190 * s) + "\" y=\"" + fixed2((st->page_width - 100) * s) + "\">x</text>\n";
  EXPECT_NE(text.find(at), std::string::npos) << text;
}
