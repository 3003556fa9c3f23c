// Graphics windows without a display: sizes and placement, the drawing
// against the raster, the end-of-plot and new-page waits fed by the event
// script, the size routine, closing, and the records that cannot be had.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "raster/raster_render.h"
#include "screen/screen.h"
#include "screen/window_ink.h"
#include "screen/window_scene.h"
#include "support/event_script.h"
#include "support/test_support.h"

namespace {

class ScreenTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    unsetenv("DISPLAY");
    clear_event_script();
  }
  void TearDown() override {
    if (getlev() != 0) finish();
    winfin();
    output_record_set_allocator(nullptr);
    clear_event_script();
    KelvorTest::TearDown();
  }
  void script(const std::string &text) { use_event_script(text); }
  // Opens a plot on the device; the state, or null when kelini failed.
  GlobalState *open(const char *device, int wait_kind = 0, int key = 0) {
    metafl(device);
    out_ += capture_stdout([] { kelini(); });
    // Set as winmod and winkey would, after kelini's defaults.
    GlobalState *st = current_global_state();
    st->window_finish_mode = static_cast<uint8_t>(wait_kind);
    st->window_continue_key = key;
    return getlev() == 1 ? st : nullptr;
  }
  // kelfin; what it wrote on standard error.
  std::string finish() {
    testing::internal::CaptureStderr();
    out_ += capture_stdout([] { kelfin(); });
    return testing::internal::GetCapturedStderr();
  }
  static WindowManager *manager() {
    GlobalState *st = current_global_state();
    return st && st->output_record ? st->output_record->window_manager : nullptr;
  }
  static WinHandle window(int n) {
    WindowManager *wm = manager();
    return wm && wm->slots[n - 1].open ? wm->slots[n - 1].window : nullptr;
  }
  static std::string title(int n) {
    char t[128] = "";
    win_get_title(window(n), t, sizeof t);
    return t;
  }
  std::string out_;
};


}  // namespace

TEST_F(ScreenTest, WindowsAreSizedAndPlacedOnTheDesktop) {
  struct Case {
    const char *device;
    int page_w, page_h;
    int x, y, w, h;
  } cases[] = {
      {"XWIN", 2970, 2100, 1920 - 1280 - 8, 1080 - 905 - 8 - 23, 1280, 905},  // right bottom
      {"XWI2", 2970, 2100, 1920 - 1280 - 8, 0, 1280, 905},                    // right top
      {"XWI6", 2970, 2100, 4 + 1920 / 16, 23 + 4 + 1080 / 16 - 1, 1280, 905}, // cascaded from window 6
      {"XWIN", 2100, 2970, 1920 - 509 - 8, 1080 - 720 - 8 - 23, 509, 720},    // portrait: 2H/3 high
      {"CONS", 2970, 2100, 0, 0, 1912, 1352},                                 // the whole width
  };
  for (const Case &c : cases) {
    page(c.page_w, c.page_h);
    GlobalState *st = open(c.device, 2);
    ASSERT_NE(st, nullptr) << c.device << out_;
    WinHandle w = manager()->current_window;
    GdiRect outer, client;
    ASSERT_EQ(win_get_window_rect(w, &outer), 1);
    win_get_client_rect(w, &client);
    EXPECT_EQ(outer.left, c.x) << c.device;
    EXPECT_EQ(outer.top, c.y) << c.device;
    EXPECT_EQ(client.right, c.w) << c.device;
    EXPECT_EQ(client.bottom, c.h) << c.device;
    EXPECT_EQ(st->colour_depth, 32);
    EXPECT_EQ(title(st->current_window_number), std::string("KELVOR ") + std::to_string(st->current_window_number) +
                                                     " / Working");
    finish();
    winfin();
  }
  EXPECT_EQ(out_.find("<<<< Warning"), std::string::npos) << out_;
}

TEST_F(ScreenTest, TheWindowShowsWhatTheRasterDraws) {
  constexpr int kW = 620, kH = 360;
  GlobalState *st = open_virtual_raster(kW, kH);
  ASSERT_NE(st, nullptr);
  window_scene();
  InkMask raster = raster_ink(st);
  close_plot();
  metafl("XWIN");
  st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = kW;
  st->requested_window_height = kH;
  page(kW, kH);
  sclmod("FULL");
  capture_stdout([] { kelini(); });
  ASSERT_EQ(getlev(), 1);
  st->window_finish_mode = 3;
  window_scene();
  InkMask screen = backing_ink(st);
  ASSERT_EQ(screen.width, kW);
  ASSERT_EQ(screen.height, kH);
  EXPECT_GT(raster.count(), 8000);
  EXPECT_GE(ink_iou(raster, screen), 0.9);
  finish();
}

TEST_F(ScreenTest, TheEndOfPlotWaitEndsByTheScriptOrByItself) {
  struct Case {
    int kind, key;
    const char *events;
    bool exhausted;      // "[kelvor] no more input" was written
    bool open_after;     // the windows stay open
    const char *title;   // title of window 1 after kelfin ("" when closed)
  } cases[] = {
      {0, 0, "", true, false, ""},                                     // FULL: MB2 given by the end of input
      {0, 0, "move 5 5\nclick right 10 10\n", false, false, ""},       // FULL: the user's MB2
      {0, 1, "key ESCAPE\nkey RETURN\n", false, false, ""},            // FULL: RETURN continues, ESC does not
      {1, 2, "key ESCAPE\n", false, true, "KELVOR 1 / Click MB2 or ESC to continue ..."},
      {1, 0, "", true, true, "KELVOR 1 / Click MB2 to continue ..."},  // NOER
      {2, 1, "", false, true, "KELVOR 1"},                             // NONE: no wait
      {3, 0, "", false, false, ""},                                    // NOHO: closed at once
      {5, 1, "click right 3 3\nkey RETURN\n", false, false, ""},       // NOMB: MB2 ignored, RETURN closes
      {5, 0, "click right 3 3\n", true, false, ""},                    // NOMB: closed by the end of input
      {5, 0, "close\n", false, false, ""},                             // NOMB: the frame's Close
  };
  for (const Case &c : cases) {
    script(c.events);
    ASSERT_NE(open("XWIN", c.kind, c.key), nullptr);
    line(10, 10, 500, 300);
    const std::string err = finish();
    EXPECT_EQ(err.find("[kelvor] no more input") != std::string::npos, c.exhausted) << c.kind << " " << c.events;
    EXPECT_EQ(window(1) != nullptr, c.open_after) << c.kind << " " << c.events;
    if (c.open_after) EXPECT_EQ(title(1), c.title);
    EXPECT_EQ(manager()->wait_kind, 10);
    EXPECT_EQ(getlev(), 0);
    winfin();
    EXPECT_EQ(window(1), nullptr);
  }
}

TEST_F(ScreenTest, DelayKeepsTheWindowsRepaintingUntilTheDeadline) {
  ASSERT_NE(open("XWIN", 4), nullptr);
  GlobalState *st = current_global_state();
  st->window_delay_ms = 300;
  const auto start = std::chrono::steady_clock::now();
  const std::string err = finish();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ms, 300);
  EXPECT_LT(ms, 3000);
  EXPECT_EQ(window(1), nullptr);
  EXPECT_EQ(err, "");
}

TEST_F(ScreenTest, NewPageWaitsForMb2AndAResizeEndsTheWaitForTheSizeRoutine) {
  script("click right 1 1\nresize 400 300\n");
  GlobalState *st = open("XWIN", 0);
  ASSERT_NE(st, nullptr);
  static int got[5];
  st->output_record->window_size_callback = [](int *n, int *x, int *y, int *w, int *h) {
    got[0] = *n, got[1] = *x, got[2] = *y, got[3] = *w, got[4] = *h;
  };
  // kelini's last step makes the routine take its arguments by value.
  st->output_record->callbacks_by_reference = 1;
  capture_stdout([] { newpag(); });
  EXPECT_EQ(st->page_number, 2);
  EXPECT_EQ(title(1), "KELVOR 1");
  const std::string err = finish();
  EXPECT_EQ(err, "");
  EXPECT_EQ(window(1), nullptr);  // the end of the resize ended the FULL wait
  EXPECT_EQ(got[0], 1);
  EXPECT_EQ(got[1], 1920 - 1280 - 8 + 4);
  EXPECT_EQ(got[2], 1080 - 905 - 8 - 23 + 23 + 4 - 1);
  EXPECT_EQ(got[3], 400);
  EXPECT_EQ(got[4], 300);
}

TEST_F(ScreenTest, RecordsThatCannotBeHadGiveWarning53AndDrawNothing) {
  metafl("XWIN");
  output_record_set_allocator([](size_t, size_t) -> void * { return nullptr; });
  const std::string out = capture_stdout([] { kelini(); });
  EXPECT_EQ(out, " <<<< Warning 53: Not enough memory in kelini!\n");
  EXPECT_EQ(getlev(), 0);
  output_record_set_allocator(nullptr);
  // The process goes on: the next plot opens its window.
  ASSERT_NE(open("XWIN", 3), nullptr);
  EXPECT_NE(window(1), nullptr);
  finish();
}

TEST_F(ScreenTest, WritesStayInsideTheSurface) {
  GlobalState *st = open("XWIN", 3);
  ASSERT_NE(st, nullptr);
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  // A clip rectangle far beyond the window and fills over it.
  int v = -100000;
  screen_driver_control(st, 11, &v, 1);
  screen_driver_control(st, 12, &v, 1);
  v = 100000;
  screen_driver_control(st, 13, &v, 1);
  screen_driver_control(st, 14, &v, 1);
  v = 0;
  screen_driver_control(st, 33, &v, 1);
  scr_fill_rect(st, -5000, -5000, 1 << 30, 1 << 30, 1);
  int xs[3] = {-2000000000, 2000000000, 0}, ys[3] = {-2000000000, 0, 2000000000}, c = 2;
  scr_fill_triangle(st, xs, ys, &c);
  // The direct-pixel path on a buffer smaller than the window.
  std::vector<uint8_t> small(16 * 16 * 4, 0);
  wm->pixel_bits = small.data();
  wm->pixel_buffer_bytes = static_cast<int>(small.size());
  wm->bitmap_info.width = 16;
  wm->bitmap_info.height = 16;
  wm->bitmap_info.row_bytes = 64;
  r->direct_pixels = 1;
  scr_fill_rect(st, 0, 0, 1000, 1000, 3);
  for (int k = 0; k < 3; ++k) scr_vector(st, k * 700, 500 - k * 600, k == 0 ? 3 : 2);
  scr_vector(st, 0, 0, 999);
  r->direct_pixels = 0;
  wm->pixel_bits = nullptr;
  EXPECT_NE(small[0], 0);
  EXPECT_NE(small[small.size() - 4], 0);
  finish();
}

TEST_F(ScreenTest, TheClipRectangleIsTheWindowsClipRegionOnOrOff) {
  GlobalState *st = open("XWIN", 3);
  ASSERT_NE(st, nullptr);
  const int rect[4] = {10, 20, 29, 24};
  for (int i = 0; i < 4; ++i) {
    int v = rect[i];
    screen_driver_control(st, 11 + i, &v, 1);
  }
  int off = 1;
  screen_driver_control(st, 33, &off, 1);
  scr_fill_rect(st, 0, 0, 200, 200, 1);
  InkMask ink = backing_ink(st);
  EXPECT_EQ(ink.count(), 20 * 5);
  EXPECT_TRUE(ink.at(10, 20));
  EXPECT_TRUE(ink.at(29, 24));
  EXPECT_EQ(manager()->slots[0].clip[3], 24);
  finish();
}

TEST_F(ScreenTest, PaletteEntriesOfColourIndices) {
  struct Case {
    int kind, mode, reduction, k, entry;
  } cases[] = {{0, 1, 0, 0, 0},     {0, 1, 0, 8, 8},     {0, 2, 1, 13, 5},     {7, 1, 0, 21, 5},
               {1, 1, 0, 2, 1},     {1, 1, 0, 255, 128}, {1, 1, 1, 200, 200},  {1, 1, 2, 200, 72},
               {1, 2, 0, 0, 0},     {1, 2, 0, 255, 15},  {1, 2, 0, 128, 8},    {1, 2, 2, 200, 8}};
  for (const Case &c : cases)
    EXPECT_EQ(scr_palette_entry(c.kind, c.mode, c.reduction, c.k), c.entry) << c.kind << " " << c.mode << " " << c.k;
}

TEST_F(ScreenTest, NoXLibraryIsLoadedWithoutADisplay) {
  auto mapped = [] {
    std::ifstream maps("/proc/self/maps");
    std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return all.find("libX11") != std::string::npos;
  };
  // The tests on an Xvfb display load it for good when they share the process.
  if (mapped()) GTEST_SKIP() << "libX11 was loaded by an earlier test of this process";
  ASSERT_NE(open("XWIN", 3), nullptr);
  line(0, 0, 100, 100);
  finish();
  EXPECT_FALSE(mapped());
}

TEST_F(ScreenTest, ThreadsPlotIntoWindowsOfTheirOwn) {
  thrini(3);
  void *initial[2][3] = {};
  bool drawn[2] = {false, false};
  auto plot = [&](int k) {
    // No capturing here: the captures of the test framework are not for threads.
    metafl("XWIN");
    errmod("PROT", "OFF");
    kelini();
    GlobalState *st = current_global_state();
    st->window_finish_mode = 1;  // NOER: the windows stay to be looked at
    for (int i = 0; i < 200; ++i) line(10 * k, i * 10, 2900, 2000 - i * 10);
    InkMask ink = backing_ink(st);
    drawn[k] = ink.count() > 1000 && manager()->current_window != nullptr;
    kelfin();
    scr_initial_objects(&initial[k][0], &initial[k][1], &initial[k][2]);
    delglb();
  };
  std::thread a(plot, 0), b(plot, 1);
  a.join();
  b.join();
  EXPECT_TRUE(drawn[0]);
  EXPECT_TRUE(drawn[1]);
  // The initial objects were made once, by whichever thread came first.
  EXPECT_NE(initial[0][0], nullptr);
  EXPECT_EQ(initial[0][0], initial[1][0]);
  EXPECT_EQ(initial[0][1], initial[1][1]);
  EXPECT_EQ(initial[0][0], gdi_get_stock_object(kGdiBlackPen));
  EXPECT_EQ(initial[0][1], gdi_get_stock_object(kGdiDefaultBitmap));
  thrfin();
}
