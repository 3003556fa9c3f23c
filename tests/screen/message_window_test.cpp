// Messages in a window (winapp("WIND"), winini): the layer's message window
// holds the warning lines in order and paints them; without a display the
// lines also reach standard output as they would on the console.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/message_window.h"
#include "platform/window.h"
#include "screen/window_fixture.h"
#include "support/test_support.h"

namespace {

class MessageWindowTest : public WindowTest {
 protected:
  void TearDown() override {
    win_message_window_close();
    WindowTest::TearDown();
  }
  static std::string window_text() {
    std::string text(static_cast<size_t>(win_message_window_text(nullptr, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(win_message_window_text(&text[0], static_cast<int>(text.size()))));
    return text;
  }
  // Dark pixels of the window's client area in pixel rows [top, bottom)
  // (its scroll bar, right of it, left out).
  static int ink_in_rows(int top, int bottom) {
    GdiHandle surface = win_client_bitmap(win_message_window());
    GdiRect client{};
    win_get_client_rect(win_message_window(), &client);
    const int w = client.right, h = client.bottom;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    gdi_read_bitmap(surface, 0, 0, w, h, pixels.data());
    int ink = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, h); ++y)
      for (int x = 0; x < w; ++x) ink += (pixels[static_cast<size_t>(y) * w + x] & 0xFF) < 128;
    return ink;
  }
};

// A plot on the virtual raster with three warnings of different forms.
void plot_with_warnings() {
  metafl("VIRT");
  kelini();
  window(-5, 10, 400, 300);
  winopt(-1, "DELA");
  winjus("MIDDLE");
  kelfin();
}

std::string warning_lines(const std::string &out) {
  std::string lines;
  for (size_t p = out.find(" <<<< "); p != std::string::npos; p = out.find(" <<<< ", p)) {
    const size_t end = out.find('\n', p);
    lines += out.substr(p, end - p + 1);
    p = end;
  }
  return lines;
}

}  // namespace

TEST_F(MessageWindowTest, WarningLinesFillTheWindowAndStandardOutputWithoutADisplay) {
  const std::string console = capture_stdout(plot_with_warnings);
  const std::string lines = warning_lines(console);
  ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3) << console;
  EXPECT_EQ(win_message_window(), nullptr) << "console messages open no window";

  winapp("WIND");
  const std::string out = capture_stdout(plot_with_warnings);
  EXPECT_EQ(out, lines) << "the same lines, and only them: the protocol is a message box";
  EXPECT_EQ(read_file("kelvor.err"), lines);
  ASSERT_NE(win_message_window(), nullptr) << "kept open after the plot";
  EXPECT_EQ(window_text(), lines);

  int first = -1, rows = 0, lh = 0;
  ASSERT_TRUE(win_message_window_layout(&first, &rows, &lh));
  EXPECT_EQ(first, 0);
  EXPECT_GT(rows, 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_GT(ink_in_rows(kMessageWindowInset + k * lh, kMessageWindowInset + (k + 1) * lh), 20) << "line " << k;
  EXPECT_EQ(ink_in_rows(kMessageWindowInset + 3 * lh, 100000), 0);

  // The next plot adds to the same window.
  WinHandle window = win_message_window();
  capture_stdout(plot_with_warnings);
  EXPECT_EQ(win_message_window(), window);
  EXPECT_EQ(window_text(), lines + lines);
}

TEST_F(MessageWindowTest, AFullWindowScrollsToTheNewestLinesAndBackOnRequest) {
  winini();
  metafl("VIRT");
  capture_stdout([] {
    kelini();
    for (int i = 1; i <= 60; ++i) window(-i, 10, 400, 300);
  });
  const std::string text = window_text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 60);
  EXPECT_LT(text.find("!   ( -1)\n"), text.find("!   ( -2)\n"));
  EXPECT_NE(text.find("Warning 2: Incorrect parameter in window!   ( -60)\n"), std::string::npos) << text;

  int first = 0, rows = 0, lh = 0;
  ASSERT_TRUE(win_message_window_layout(&first, &rows, &lh));
  ASSERT_LT(rows, 60);
  EXPECT_EQ(first, 60 - rows);
  EXPECT_GT(ink_in_rows(kMessageWindowInset + (rows - 1) * lh, kMessageWindowInset + rows * lh), 20);
  EXPECT_EQ(win_get_scroll_pos(win_message_window(), kSbVert), first);

  // Scrolled to the top by the user, the view stays while lines arrive ...
  win_send_message(win_message_window(), kWmVScroll, kSbThumbPosition | (0 << 16), 0);
  capture_stdout([] { window(-61, 10, 400, 300); });
  win_message_window_layout(&first, nullptr, nullptr);
  EXPECT_EQ(first, 0);
  // ... and follows them again once back at the bottom.
  win_send_message(win_message_window(), kWmVScroll, kSbBottom, 0);
  capture_stdout([] { window(-62, 10, 400, 300); });
  win_message_window_layout(&first, nullptr, nullptr);
  EXPECT_EQ(first, 62 - rows);
  capture_stdout([] { kelfin(); });
}

TEST_F(MessageWindowTest, ClosedFromItsFrameOrByConsoleMessages) {
  winapp("WIND");
  capture_stdout(plot_with_warnings);
  WinHandle window = win_message_window();
  ASSERT_NE(window, nullptr);
  win_send_message(window, kWmSysCommand, kScClose, 0);
  EXPECT_FALSE(win_is_window(window));
  EXPECT_EQ(win_message_window(), nullptr);

  // The next line opens a new window holding only what came after.
  capture_stdout([] { winjus("MIDDLE"); });
  ASSERT_NE(win_message_window(), nullptr);
  EXPECT_EQ(window_text(), " <<<< Warning 2: Incorrect parameter in winjus!   (MIDDLE)\n");

  window = win_message_window();
  winapp("CONS");
  EXPECT_FALSE(win_is_window(window));
  // (The error file opened by the last line stays the destination until the
  // plot starts.)
  metafl("VIRT");
  const std::string out = capture_stdout([] {
    kelini();
    winjus("MIDDLE");
  });
  EXPECT_NE(out.find(" <<<< Warning 2: Incorrect parameter in winjus!   (MIDDLE)\n"), std::string::npos) << out;
  EXPECT_EQ(win_message_window(), nullptr);
}
