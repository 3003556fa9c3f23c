// Depth-tested, smooth-shaded and transparent drawing on graphics windows
// against the PNG of the same plot, and the transparency groups of windows
// of different sizes.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "raster/image_check.h"
#include "screen/screen.h"
#include "support/event_script.h"
#include "screen/window_fixture.h"
#include "support/test_support.h"

namespace {

constexpr int kW = 400, kH = 300;

class WindowZBufferTest : public WindowTest {
 protected:
  static void open(const char *format) {
    metafl(format);
    setfil("scene.png");
    imgfmt("RGB");
    winsiz(kW, kH);
    // Four plot units fall on one window pixel, so plot position (200, 200) is pixel (50, 50).
    page(kW * 4, kH * 4);
    sclmod("FULL");
    capture_stdout([] { kelini(); });
    winmod("NONE");
  }
};

// Two Gouraud squares crossing in depth under a z-buffer, a lit,
// smooth-shaded surface through them, lines through the buffer, and a
// half-transparent rectangle over part of them.
void scene() {
  axis3d(2, 2, 2);
  nograf();
  graf3d(0, 1, 0, 0.2, 0, 1, 0, 0.2, 0, 1, 0, 0.2);
  // A failed ASSERT returns from scene() only; the calling test carries on with whatever was
  // drawn.
  ASSERT_EQ(zbfini(), 0);
  const int c1[3] = {intrgb(1, 0, 0), intrgb(0, 1, 0), intrgb(0, 0, 1)};
  const int c2[3] = {intrgb(1, 1, 0), intrgb(0, 1, 1), intrgb(1, 0, 1)};
  const double x1[3] = {0.1, 0.9, 0.1}, y1[3] = {0.1, 0.1, 0.9}, z1[3] = {0.2, 0.8, 0.5};
  const double x2[3] = {0.9, 0.9, 0.1}, y2[3] = {0.1, 0.9, 0.9}, z2[3] = {0.7, 0.3, 0.5};
  zbftri(x1, y1, z1, c1);
  zbftri(x2, y2, z2, c2);
  {
    constexpr int n = 12;
    double gx[n], gz[n * n];
    for (int i = 0; i < n; ++i) gx[i] = 0.2 + 0.6 * i / (n - 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double u = gx[i] - 0.5, v = gx[j] - 0.5;
        // The bowl rises from about 0.3 near the middle to 0.3 + 2 * (0.09 + 0.09) = 0.66 at its
        // corners, inside the 0.2 to 0.8 depth span of the first triangle, so the surface and the
        // triangles can hide parts of each other.
        gz[i * n + j] = 0.3 + 2.0 * (u * u + v * v);
      }
    shdmod("SMOOTH", "SURFACE");
    light("ON");
    surshd(gx, n, gx, n, gz);
    light("OFF");
  }
  color("WHITE");
  zbflin(0.0, 0.5, 0.9, 1.0, 0.5, 0.1);
  zbffin();
  endgrf();
  tprval(0.5);
  tprini();
  color("ORANGE");
  // In pixels this covers x from 50 to 200 and y from 50 to 175, which is where the caller looks
  // for blended colours.
  recfll(200, 200, 600, 500, intrgb(1, 0.5, 0));
  tprfin();
}

}  // namespace

TEST_F(WindowZBufferTest, AWindowShowsWhatThePngOfThePlotShows) {
  open("PNG");
  scene();
  // The plot has to be ended before its file is decoded, and before open() starts the next one.
  capture_stdout([] { kelfin(); });
  const DecodedImage png = pil_decode("scene.png");
  ASSERT_TRUE(png.ok());
  ASSERT_EQ(png.width, kW);
  ASSERT_EQ(png.height, kH);

  open("XWIN");
  std::string out = capture_stdout(scene);
  EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
  imgmod("RGB");
  imgini();
  std::vector<unsigned char> win(static_cast<size_t>(kW) * kH * 3);
  rpixls(win.data(), 0, 0, kW, kH);
  imgfin();
  int close = 0, coloured = 0, blended = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const unsigned char *p = png.at(x, y), *w = &win[3 * (static_cast<size_t>(y) * kW + x)];
      bool same = true;
      // Each channel may differ by 2, which leaves room for rounding in the blend and the shading.
      for (int c = 0; c < 3; ++c) same = same && std::abs(p[c] - w[c]) <= 2;
      close += same;
      coloured += (w[0] | w[1] | w[2]) != 0;
      // Opaque orange has red 255 and fails the upper bound, while half orange over black is about
      // (128, 64, 0) and passes. The columns 60 to 140 lie well inside the rectangle.
      blended += w[0] > 100 && w[0] < 250 && w[1] > 30 && w[1] < 200 && x > 60 && x < 140 && y > 60;
    }
  // At least 118800 of the 120000 pixels must agree.
  EXPECT_GE(close, kW * kH * 99 / 100);
  EXPECT_GT(coloured, kW * kH / 8);  // the faces and the group are there
  EXPECT_GT(blended, 100);
}

TEST_F(WindowZBufferTest, GroupsOfWindowsOfOtherSizesKeepToTheirRaster) {
  open("XWIN");
  // The output record is fetched through st at every check, because opnwin and selwin change which
  // window it describes.
  GlobalState *st = current_global_state();
  tprval(0.5);
  tprini();
  recfll(0, 0, 100, 100, intrgb(0, 0, 1));
  tprfin();
  // A larger second window: its group needs a raster of its own size.
  winsiz(kW * 2, kH * 2);
  opnwin(2);
  EXPECT_EQ(st->output_record->area_width, kW * 2);
  tprini();
  recfll(1200, 800, 300, 300, intrgb(1, 0, 0));
  tprfin();
  EXPECT_EQ(st->output_record->alpha_width, kW * 2);
  imgmod("RGB");
  imgini();
  unsigned char px[3] = {0, 0, 0};
  // The middle of the red square, 1200 + 150 and 800 + 150, turned into pixels of the second
  // window.
  const int x = static_cast<int>(1350 * st->plot_to_pixel_scale), y = static_cast<int>(950 * st->plot_to_pixel_scale);
  rpixls(px, x, y, 1, 1);
  imgfin();
  // Half red over black is near 128; a lost group would give 0 and an opaque one 255.
  EXPECT_GT(px[0], 100);
  EXPECT_LT(px[0], 160);
  // Back in the smaller window, the group must be kW wide again and not keep the width used for
  // window 2.
  selwin(1);
  tprini();
  recfll(0, 0, 50, 50, intrgb(0, 1, 0));
  tprfin();
  EXPECT_EQ(st->output_record->alpha_width, kW);
}
