// The raster against the PDF writer: the same lines, polygons, markers and
// texts drawn into the virtual raster and into a PDF page rendered by
// pdftoppm at the same pixel size, compared by their ink masks.
#include "draw/primitives.h"
#include "raster/raster_render.h"

namespace {

class RasterRenderTest : public RasterTest {};

const char *const kCaps[3] = {"CUT", "ROUN", "LONG"};
const char *const kJoins[3] = {"SHAR", "ROUN", "TRUN"};

// A portrait page whose PDF media box ends on a pixel boundary of the
// render, so the two pictures are registered exactly.
constexpr int kWidth = 281, kHeight = 318;

// The IoU of one cell of two masks.
double cell_iou(const InkMask &a, const InkMask &b, int x0, int y0, int x1, int y1) {
  int both = 0, either = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      both += a.at(x, y) && b.at(x, y);
      either += a.at(x, y) || b.at(x, y);
    }
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

}  // namespace

TEST_F(RasterRenderTest, LinesOfEveryWidthCapAndJoin) {
  for (int w : {1, 2, 3, 4, 10}) {
    for (int c = 0; c < 3; ++c) {
      for (int j = 0; j < 3; ++j) {
        double iou = raster_pdf_iou(kWidth, kHeight, [&](GlobalState *, bool raster) {
          set_width(raster, w);
          lncap(kCaps[c]);
          lnjoin(kJoins[j]);
          // A zigzag with corners of 67 degrees and more (mitred in PDF too,
          // whose miter limit is 2), steep, shallow, level and upright
          // segments.
          strtpt(30, 40);
          connpt(110, 40);
          connpt(150, 100);
          connpt(190, 40);
          connpt(250, 70);
          connpt(250, 170);
          connpt(40, 150);
          connpt(60, 270);
        });
        EXPECT_GE(iou, w <= 3 ? 0.7 : 0.9) << "width " << w << " cap " << kCaps[c] << " join " << kJoins[j];
      }
    }
  }
}

TEST_F(RasterRenderTest, FilledPolygons) {
  for (int w : {1, 4}) {
    double iou = raster_pdf_iou(kWidth, kHeight, [&](GlobalState *, bool raster) {
      set_width(raster, w);
      shdpat(16);
      // A concave L, a self-intersecting star (even-odd) and a thin sliver.
      const int lx[8] = {20, 140, 140, 80, 80, 50, 50, 20}, ly[8] = {20, 20, 60, 60, 150, 150, 90, 90};
      areaf(lx, ly, 8);
      const int sx[5] = {210, 250, 160, 260, 170}, sy[5] = {20, 140, 60, 60, 140};
      areaf(sx, sy, 5);
      const int tx[4] = {30, 250, 250, 30}, ty[4] = {200, 230, 240, 210};
      areaf(tx, ty, 4);
      const int dx[3] = {60, 230, 120}, dy[3] = {260, 250, 310};
      areaf(dx, dy, 3);
    });
    EXPECT_GE(iou, 0.9) << "outline width " << w;
  }
}

// The markers at the pen width of 1: outlines are thin lines, the filled
// ones (16 to 21 and 23) areas.  The octagon of the raster has its corners a
// quarter of the size from the centre line, the vector table's a fifth, so
// the octagon outlines (1, 10, 13) are not the same figure; their raster
// pixels are checked on their own (RasterFillsTest).
TEST_F(RasterRenderTest, TheTwentyFourMarkers) {
  InkMask a, b;
  raster_pdf_iou(kWidth, kHeight, [&](GlobalState *st, bool raster) {
    set_width(raster, 1);
    st->symbol_size = 32;
    for (int n = 0; n < 24; ++n) draw_symbol(st, n, 30 + 45 * (n % 6), 30 + 45 * (n / 6));
  }, &a, &b);
  for (int n = 0; n < 24; ++n) {
    if (n == 1 || n == 10 || n == 13) continue;
    const int cx = 30 + 45 * (n % 6), cy = 30 + 45 * (n / 6);
    const double iou = cell_iou(a, b, cx - 22, cy - 22, cx + 22, cy + 22);
    const bool filled = n >= 16 && n != 22;
    EXPECT_GE(iou, filled ? 0.9 : 0.7) << "marker " << n;
  }
}

TEST_F(RasterRenderTest, TheTenStrokeAlphabets) {
  void (*const alphabets[10])() = {kelalf, complx, simplx, duplx, triplx, gothic, helve, helves, helvet, serif};
  const char *const names[10] = {"kelalf", "complx", "simplx", "duplx", "triplx",
                                 "gothic", "helve",  "helves", "helvet", "serif"};
  InkMask a, b;
  raster_pdf_iou(kWidth, kHeight, [&](GlobalState *, bool raster) {
    set_width(raster, 1);
    height(18);
    for (int i = 0; i < 10; ++i) {
      alphabets[i]();
      messag("AbgKR8&q", 15, 10 + 30 * i);
    }
  }, &a, &b);
  for (int i = 0; i < 10; ++i) {
    const double iou = cell_iou(a, b, 0, 5 + 30 * i, 280, 34 + 30 * i);
    EXPECT_GE(iou, 0.7) << names[i];
  }
}
