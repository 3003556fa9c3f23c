// Included files seen by a real consumer: PDF pages rendered by pdftoppm.
#include <cmath>
#include <cstdlib>
#include <string>

#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// An axis system with lines, a circle and text, in the current format.
void sample_plot() {
  axspos(450, 1800);
  axslen(2000, 1300);
  titlin("Included picture", 1);
  graf(0, 10, 0, 2, -1, 1, -1, 0.5);
  color("red");
  for (int i = 0; i < 40; ++i) rline(i * 0.25, std::sin(i * 0.25), (i + 1) * 0.25, std::sin((i + 1) * 0.25));
  color("blue");
  rline(0, -1, 10, 1);
  color("fore");
  title();
  endgrf();
  circle(2400, 600, 300);
  messag("KELVOR", 300, 300);
}

void plot_to(const char *format, const char *file, void (*draw)()) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  capture_stdout([&] {
    kelini();
    draw();
    kelfin();
  });
}

// Share of the ink pixels of a that have ink of b within one pixel.
double ink_matched(const GreyImage &a, const GreyImage &b) {
  int ink = 0, matched = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) >= 200) continue;
      ++ink;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < b.width && v < b.height && b.at(u, v) < 200;
        }
      matched += found;
    }
  }
  return ink > 1000 ? double(matched) / ink : 0;
}

}  // namespace

class InclusionRenderTest : public KelvorTest {};

TEST_F(InclusionRenderTest, GkskelMetafileReplaysToTheSamePicture) {
  plot_to("GKSK", "plot.met", sample_plot);
  plot_to("PDF", "direct.pdf", sample_plot);
  plot_to("PDF", "replayed.pdf", [] {
    frame(0);
    incfil("plot.met");
  });
  const GreyImage a = render_pdf("direct.pdf", 100);
  const GreyImage b = render_pdf("replayed.pdf", 100);
  ASSERT_TRUE(a.ok());
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  // Ink (dark or coloured) of both pages: the replay strokes every line of
  // the original where the original drew it, and nothing else.
  EXPECT_GT(ink_matched(a, b), 0.98);
  EXPECT_GT(ink_matched(b, a), 0.98);
}
