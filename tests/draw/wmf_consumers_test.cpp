// WMF and EMF files of the writer opened by real consumers: libwmf's wmf2svg
// (always), and LibreOffice (the WmfLibreOffice tests, when soffice is
// installed), whose pictures are checked pixel by pixel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "draw/backends/wmf.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// Page size in metafile units. Both the drawing and the checks use it: positions measured in a
// converted picture are scaled back to these units, and the 2:1 ratio is compared with the
// rendered page.
constexpr int kW = 1000, kH = 500;

// Black page, a wide red line, a green rectangle and a blue triangle.
void draw_picture(GlobalState *st, int device, const char *name, int placeable) {
  int error = 0;
  wmf_open(st, device, name, kW, kH, placeable, 0, &error);
  ASSERT_EQ(error, 0);
  // The page must come first. It lies under the other figures, and the SVG check takes the first
  // rectangle as its reference for origin and scale.
  wmf_fill_rect(st, 0, 0, kW + 1, kH + 1, 0, 0, 0);
  wmf_set_colour(st, 255, 0, 0, 24);
  // Code 3 starts the line at a point and code 2 draws to the next one.
  wmf_pen(st, 100, 100, 3);
  wmf_pen(st, 900, 400, 2);
  wmf_fill_rect(st, 200, 300, 100, 50, 0, 255, 0);
  wmf_set_colour(st, 0, 0, 255, 1);
  // Code 1 opens the polygon, each code 2 adds a vertex and code 9 ends it. The first vertex,
  // (500, 100), is the one looked for in the SVG.
  wmf_polygon(st, 3, 0, 1);
  wmf_polygon(st, 500, 100, 2);
  wmf_polygon(st, 700, 100, 2);
  wmf_polygon(st, 600, 300, 2);
  wmf_polygon(st, 0, 0, 9);
  wmf_close(st);
}

// Reads a numeric attribute from one tag. The name must be followed directly by the equals sign,
// so "x" does not match x1. A missing attribute gives NAN, which fails each comparison made with
// it.
double attr(const std::string &element, const char *name) {
  std::smatch m;
  std::regex re(std::string("\\b") + name + "=\"([-0-9.eE]+)\"");
  if (!std::regex_search(element, m, re)) return NAN;
  return std::stod(m[1]);
}

// Collects opening tags in document order, so index 0 is the element written first. The word
// boundary keeps a search for "line" from matching longer tag names such as linearGradient.
std::vector<std::string> elements(const std::string &svg, const char *tag) {
  std::vector<std::string> out;
  std::regex re(std::string("<") + tag + "\\b[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

class WmfConsumerTest : public KelvorTest {
 protected:
  GlobalState *st_ = nullptr;
  void SetUp() override {
    KelvorTest::SetUp();
    st_ = enter_routine(0, 3, "test");
  }
};

// A decoded P6 picture.
struct Picture {
  int width = 0, height = 0;
  std::string rgb;
  // Rows are stored top down with three bytes a pixel: at width 10, pixel (2, 1) starts at byte
  // 36. The caller keeps x and y in range. Unsigned bytes let bright channels compare as 128 to
  // 255.
  const unsigned char *at(int x, int y) const {
    return reinterpret_cast<const unsigned char *>(rgb.data()) + 3 * (static_cast<size_t>(y) * width + x);
  }
};

bool read_ppm(const std::string &path, Picture *p) {
  std::string b = read_file(path);
  int maxval = 0, consumed = 0;
  if (std::sscanf(b.c_str(), "P6 %d %d %d%n", &p->width, &p->height, &maxval, &consumed) != 3 || maxval != 255)
    return false;
  // One whitespace byte separates the header from the pixels. The %n conversion gives the header
  // length but is not counted in sscanf's result.
  size_t start = static_cast<size_t>(consumed) + 1;
  if (b.size() < start + 3ull * p->width * p->height) return false;
  p->rgb = b.substr(start);
  return true;
}

}  // namespace

TEST_F(WmfConsumerTest, Wmf2svgDrawsWhatTheWriterDrew) {
  if (run_command("command -v wmf2svg") != 0) GTEST_SKIP() << "wmf2svg (libwmf-bin) not installed";
  for (int placeable : {0, 1}) {
    SCOPED_TRACE(placeable ? "placeable" : "standard");
    draw_picture(st_, 221, "pic.wmf", placeable);
    std::string log;
    ASSERT_EQ(run_command("wmf2svg -o pic.svg pic.wmf", &log), 0) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    const std::string svg = read_file("pic.svg");
    auto rects = elements(svg, "rect");
    auto lines = elements(svg, "line");
    auto polys = elements(svg, "polygon");
    // The exact counts make the indexing below valid: the page and the green rectangle, one line,
    // one triangle.
    ASSERT_EQ(rects.size(), 2u) << svg;
    ASSERT_EQ(lines.size(), 1u) << svg;
    ASSERT_EQ(polys.size(), 1u) << svg;
    // The black page gives the mapping from metafile units to the picture.
    const double x0 = attr(rects[0], "x"), y0 = attr(rects[0], "y");
    // The page was filled one unit beyond kW and kH, so the same sizes divide here. A width of
    // 500.5 gives a scale of 0.5, and an SVG x 50 past the origin maps back to 100.
    const double sx = attr(rects[0], "width") / (kW + 1), sy = attr(rects[0], "height") / (kH + 1);
    ASSERT_GT(sx, 0);
    ASSERT_GT(sy, 0);
    auto near_x = [&](double svg_x, double x) { EXPECT_NEAR((svg_x - x0) / sx, x, 3.0); };
    auto near_y = [&](double svg_y, double y) { EXPECT_NEAR((svg_y - y0) / sy, y, 3.0); };
    near_x(attr(lines[0], "x1"), 100);
    near_y(attr(lines[0], "y1"), 100);
    near_x(attr(lines[0], "x2"), 900);
    near_y(attr(lines[0], "y2"), 400);
    EXPECT_NE(lines[0].find("stroke:red"), std::string::npos) << lines[0];
    near_x(attr(rects[1], "x"), 200);
    near_y(attr(rects[1], "y"), 300);
    EXPECT_NEAR(attr(rects[1], "width") / sx, 100, 3.0);
    EXPECT_NEAR(attr(rects[1], "height") / sy, 50, 3.0);
    EXPECT_NE(rects[1].find("fill:lime"), std::string::npos) << rects[1];
    std::smatch m;
    ASSERT_TRUE(std::regex_search(polys[0], m, std::regex("points=\"\\s*([-0-9.]+),([-0-9.]+)")));
    near_x(std::stod(m[1]), 500);
    near_y(std::stod(m[2]), 100);
    EXPECT_NE(polys[0].find("fill:blue"), std::string::npos) << polys[0];
  }
}

// LibreOffice renders the pictures onto a page; the black page area gives
// the mapping and the colours are sampled inside each figure.
class WmfLibreOffice : public WmfConsumerTest {
 protected:
  void check_rendering(int device, const char *name) {
    if (run_command("command -v soffice") != 0 || run_command("command -v pdftoppm") != 0)
      GTEST_SKIP() << "LibreOffice or pdftoppm not installed";
    draw_picture(st_, device, name, 0);
    std::string log;
    // A profile inside the test directory keeps the run apart from the user's own LibreOffice
    // settings.
    std::string cmd = "soffice -env:UserInstallation=file://" + dir_ +
                      "/lo-profile --headless --convert-to pdf --outdir " + dir_ + " " + name;
    ASSERT_EQ(run_command(cmd, &log), 0) << log;
    std::string pdf = std::string(name).substr(0, std::string(name).find('.')) + ".pdf";
    ASSERT_TRUE(file_exists(pdf)) << log;
    ASSERT_EQ(run_command("pdftoppm -r 60 " + pdf + " page", &log), 0) << log;
    Picture p;
    ASSERT_TRUE(read_ppm("page-1.ppm", &p));
    // The box starts inverted, so a picture without black pixels leaves bx1 at -1 and fails the
    // assertion before anything is divided by the box size.
    int bx0 = p.width, by0 = p.height, bx1 = -1, by1 = -1;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const unsigned char *c = p.at(x, y);
        if (c[0] < 40 && c[1] < 40 && c[2] < 40) {
          bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x), by1 = std::max(by1, y);
        }
      }
    }
    ASSERT_GT(bx1, bx0 + 50) << "no black page area";
    // The page keeps the drawing's proportions.
    EXPECT_NEAR(static_cast<double>(bx1 - bx0) / (by1 - by0), static_cast<double>(kW) / kH, 0.1);
    // Maps drawing units into the black box and names the channels above 150. With the box from 50
    // to 550, x = 250 lands on pixel 175. Black gives an empty string and white gives "RGB", so a
    // miss onto blank paper is noticed.
    auto sample = [&](double x, double y) {
      int px = static_cast<int>(bx0 + x / kW * (bx1 - bx0) + 0.5);
      int py = static_cast<int>(by0 + y / kH * (by1 - by0) + 0.5);
      const unsigned char *c = p.at(px, py);
      return std::string(c[0] > 150 ? "R" : "") + (c[1] > 150 ? "G" : "") + (c[2] > 150 ? "B" : "");
    };
    EXPECT_EQ(sample(250, 325), "G");  // the green rectangle
    EXPECT_EQ(sample(600, 160), "B");  // inside the triangle
    // Midpoint of (100, 100) and (900, 400), clear of the triangle, which spans only x 575 to 625
    // at this height.
    EXPECT_EQ(sample(500, 250), "R");  // the middle of the wide line
    EXPECT_EQ(sample(800, 150), "");   // black page
  }
};

TEST_F(WmfLibreOffice, EnhancedMetafile) { check_rendering(231, "lo.emf"); }

TEST_F(WmfLibreOffice, WindowsMetafile) { check_rendering(221, "lo.wmf"); }
