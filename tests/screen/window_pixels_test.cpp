// Pixel access on graphics windows: image mode reads back what it wrote,
// "!Bitmap" files of a window against the raster's file of the same
// drawing, the window reader's checks of the header, and the screen
// palette index of palette displays.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "raster/raster_render.h"
#include "screen/screen.h"
#include "screen/window_scene.h"
#include "support/event_script.h"
#include "screen/window_fixture.h"
#include "support/test_support.h"

namespace {

class WindowPixelsTest : public WindowTest {
 protected:
  // A w x h window at one pixel per plot unit (nearly), left open by kelfin.
  GlobalState *open_window(int w, int h) {
    metafl("XWIN");
    winsiz(w, h);
    page(w, h);
    sclmod("FULL");
    capture_stdout([] { kelini(); });
    winmod("NONE");
    return getlev() == 1 ? current_global_state() : nullptr;
  }
};

// A "!Bitmap" file: its nine header numbers and body.
struct BitmapFile {
  int f[9] = {0};
  std::string body;
};

BitmapFile read_bitmap(const std::string &path) {
  BitmapFile b;
  const std::string data = read_file(path);
  if (data.size() < 80 || data.compare(0, 15, "!Bitmap KELVOR ") != 0) return b;
  for (int k = 0; k < 9; ++k) b.f[k] = std::atoi(data.substr(20 + 6 * k, 5).c_str());
  b.body = data.substr(80);
  return b;
}

// Ink (not black) of a file's pixels, read by its own numbers: 24-bit
// red-green-blue rows, or 32-bit rows of blue, green, red, 0.
InkMask bitmap_ink(const BitmapFile &b) {
  InkMask m;
  m.width = b.f[0];
  m.height = b.f[1];
  m.ink.assign(static_cast<size_t>(m.width) * m.height, 0);
  const int step = b.f[4] / 8;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const size_t at = static_cast<size_t>(y) * b.f[3] + static_cast<size_t>(x) * step;
      if (at + 3 > b.body.size()) continue;
      m.ink[static_cast<size_t>(y) * m.width + x] = (b.body[at] | b.body[at + 1] | b.body[at + 2]) != 0;
    }
  return m;
}

std::string header(int w, int h, int depth, int row, int bits, int kind, int offset) {
  char text[81];
  std::snprintf(text, sizeof text, "!Bitmap KELVOR WIN  %5d %5d %5d %5d %5d %5d %5d %5d %5d", w, h, depth, row, bits,
                32, 0, kind, offset);
  std::string s(text);
  s.resize(80, ' ');
  return s;
}

}  // namespace

TEST_F(WindowPixelsTest, ImageModeOnAWindowReadsBackWhatItWrote) {
  ASSERT_NE(open_window(64, 48), nullptr);
  imgmod("RGB");
  imgini();
  std::vector<unsigned char> in(20 * 10 * 3), out(in.size());
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<unsigned char>(i * 37 + 11);
  wpixls(in.data(), 5, 7, 20, 10);
  rpixls(out.data(), 5, 7, 20, 10);
  EXPECT_EQ(in, out);
  // Rows counted from the bottom: the three rows ending at row 10, bottom up.
  imgmod("BOT");
  std::vector<unsigned char> up(20 * 3 * 3);
  rpixls(up.data(), 5, 10, 20, 3);
  for (int j = 0; j < 3; ++j)
    EXPECT_EQ(0, std::memcmp(up.data() + j * 60, in.data() + (3 - j) * 60, 60)) << j;
  imgmod("TOP");
  // One pixel, by index and as an explicit colour; the transparent colour
  // is not written.
  imgmod("IND");
  wpixel(1, 1, 3);
  int c = -1;
  rpixel(1, 1, &c);
  EXPECT_EQ(c, 3);
  imgtpr(3);
  wpixel(2, 1, 3);
  rpixel(2, 1, &c);
  EXPECT_EQ(c, 0);
  imgtpr(-1);
  imgmod("RGB");
  wpixel(3, 1, 0x01336699);
  rpixel(3, 1, &c);
  EXPECT_EQ(c, 0x01336699);
  imgfin();
  // What image mode wrote is in the window's backing bitmap afterwards.
  imgini();
  rpixls(out.data(), 5, 7, 20, 10);
  imgfin();
  EXPECT_EQ(in, out);
}

TEST_F(WindowPixelsTest, TheWindowFileMatchesTheRasterFileAndReadsBack) {
  constexpr int kW = 620, kH = 360;
  metafl("IMAG");
  setfil("raster.img");
  imgfmt("RGB");
  winsiz(kW, kH);
  page(kW, kH);
  sclmod("FULL");
  capture_stdout([] { kelini(); });
  window_scene();
  capture_stdout([] { kelfin(); });
  const BitmapFile raster = read_bitmap("raster.img");
  ASSERT_EQ(raster.f[0], kW);
  ASSERT_EQ(raster.f[4], 24);

  ASSERT_NE(open_window(kW, kH), nullptr);
  window_scene();
  rimage("window.img");
  const BitmapFile win = read_bitmap("window.img");
  ASSERT_EQ(win.f[0], kW);
  ASSERT_EQ(win.f[1], kH);
  EXPECT_EQ(win.f[3], 4 * kW);
  EXPECT_EQ(win.f[4], 32);
  EXPECT_EQ(win.f[7], 4);  // blue, green, red order
  const InkMask a = bitmap_ink(raster), b = bitmap_ink(win);
  EXPECT_GT(a.count(), 8000);
  EXPECT_GE(ink_iou(a, b), 0.9);

  // Read into a second window of the same size: the same pixels.
  imgmod("RGB");
  imgini();
  std::vector<unsigned char> first(static_cast<size_t>(kW) * kH * 3), second(first.size());
  rpixls(first.data(), 0, 0, kW, kH);
  imgfin();
  capture_stdout([] { kelfin(); });
  winfin();
  ASSERT_NE(open_window(kW, kH), nullptr);
  imgmod("RGB");
  std::string out = capture_stdout([] { wimage("window.img"); });
  EXPECT_EQ(out, "");
  imgini();
  rpixls(second.data(), 0, 0, kW, kH);
  imgfin();
  EXPECT_TRUE(first == second);

  // The raster's red-green-blue file is read in its own byte order.
  out = capture_stdout([] { wimage("raster.img"); });
  EXPECT_EQ(out, "");
  imgini();
  rpixls(second.data(), 0, 0, kW, kH);
  imgfin();
  EXPECT_TRUE(std::string(second.begin(), second.end()) == raster.body.substr(0, second.size()));
}

TEST_F(WindowPixelsTest, TheReaderChecksTheHeaderAndKeepsToTheWindow) {
  ASSERT_NE(open_window(8, 6), nullptr);
  imgmod("RGB");
  // A file larger than the window: its upper left part; a smaller file
  // leaves the rest of the window as it was.
  std::string big = header(10, 8, 32, 40, 32, 4, 0);
  for (int i = 0; i < 10 * 8; ++i) big += std::string("\x10\x20\x30\0", 4);
  write_file("big.img", big);
  std::string small = header(2, 2, 24, 6, 24, 5, 0) + std::string(12, '\x7f');
  write_file("small.img", small);
  wimage("big.img");
  wimage("small.img");
  imgini();
  std::vector<unsigned char> px(8 * 6 * 3);
  rpixls(px.data(), 0, 0, 8, 6);
  imgfin();
  EXPECT_EQ(px[0], 0x7f);
  EXPECT_EQ(px[3 * 1 + 3 * 8], 0x7f);  // (1, 1)
  EXPECT_EQ(px[3 * 2], 0x30);          // (2, 0): red of the big file
  EXPECT_EQ(px[3 * 2 + 2], 0x10);
  EXPECT_EQ(px[3 * (7 + 5 * 8) + 1], 0x20);

  struct Bad {
    std::string file;
    const char *warning;
  } bad[] = {
      {header(0, 6, 32, 32, 32, 4, 0), "Warning 56"},                         // no width
      {header(9, 6, 32, 8, 32, 4, 0) + std::string(48, 'x'), "Warning 56"},   // rows shorter than their pixels
      {header(8, 6, 8, 8, 8, 0, 300) + std::string(48, 'x'), "Warning 56"},   // colour offset beyond a byte
      {header(8, 6, 24, 24, 24, 9, 0) + std::string(144, 'x'), "Warning 56"}, // no such pixel kind
      {header(8, 6, 16, 16, 16, 0, 0) + std::string(96, 'x'), "Warning 40"},  // 16 bits into a 32-bit window
      {"!Bitmap no header", "Warning 56"},
  };
  for (const Bad &b : bad) {
    write_file("bad.img", b.file);
    const std::string out = capture_stdout([] { wimage("bad.img"); });
    EXPECT_NE(out.find(b.warning), std::string::npos) << b.file.substr(0, 80) << "\n" << out;
  }
  // A truncated body: what came is kept, the file is refused.
  write_file("short.img", header(8, 6, 24, 24, 24, 5, 0) + std::string(30, 'x'));
  EXPECT_NE(capture_stdout([] { wimage("short.img"); }).find("Warning 56"), std::string::npos);
}

TEST(ScreenPaletteIndex, MapsColourIndicesToPaletteBytesAndBack) {
  OutputRecord r{};
  WindowManager wm{};
  r.window_manager = &wm;
  struct Case {
    int colour_mode, bits, reduction, c, byte;
  } cases[] = {
      {0, 8, 1, 77, 77},   {0, 8, 0, 77, 87},   {0, 8, 2, 77, 87},  {1, 8, 0, 77, 49},  {1, 8, 0, 0, 10},
      {1, 8, 1, 200, 200}, {1, 8, 2, 200, 82},  {1, 4, 0, 0, 0},    {1, 4, 0, 255, 15}, {1, 4, 0, 128, 8},
      {1, 4, 1, 200, 8},   {1, 4, 2, 33, 1},
  };
  for (const Case &c : cases) {
    wm.colour_mode = static_cast<uint8_t>(c.colour_mode);
    wm.colour_reduction = static_cast<uint8_t>(c.reduction);
    r.bits_per_pixel = c.bits;
    EXPECT_EQ(scr_palette_index(&r, c.c), c.byte) << c.colour_mode << c.bits << c.reduction << " " << c.c;
  }
  // The inverse gives back the index wherever the index survives the byte.
  wm.colour_mode = 1;
  wm.colour_reduction = 0;
  r.bits_per_pixel = 8;
  for (int c = 1; c < 256; c += 2) EXPECT_EQ(scr_palette_colour_index(&r, scr_palette_index(&r, c)), c);
  EXPECT_EQ(scr_palette_colour_index(&r, 10), 0);
}
