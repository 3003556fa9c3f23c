// Several graphics windows, the window and screen settings and the cursor
// input, headless: the event script gives the clicks, drags and keys.
#include <cstdlib>
#include <string>

#include "kernel/kernel.h"
#include "platform/window.h"
#include "screen/screen.h"
#include "support/event_script.h"
#include "screen/window_fixture.h"
#include "support/test_support.h"

namespace {

class WindowRoutinesTest : public WindowTest {
 protected:
  // A plot on a window that kelfin leaves at once (NOHO).
  GlobalState *open(const char *device = "XWIN") {
    metafl(device);
    capture_stdout([] { kelini(); });
    // This has to follow kelini, since winmod prints warning 3 at level 0. A test that wants
    // another finish mode calls winmod again after open().
    winmod("NOHO");
    return getlev() == 1 ? current_global_state() : nullptr;
  }
  // Looks the manager up afresh at each call and gives null while there is no state or output
  // record. The tests that use the result directly do so after a window has been opened.
  static WindowManager *manager() {
    GlobalState *st = current_global_state();
    return st && st->output_record ? st->output_record->window_manager : nullptr;
  }
};

}  // namespace

TEST_F(WindowRoutinesTest, WindowsOpenSwitchAndCloseWithTheirOwnPageAndScale) {
  page(2970, 2100);
  GlobalState *st = open();
  ASSERT_NE(st, nullptr);
  const double main_scale = st->plot_to_pixel_scale;
  pagwin(1001, 701);
  opnwin(2);
  EXPECT_EQ(winid(), 2);
  // The page fields hold the last coordinate, one less than the size given: 1001 x 701 becomes
  // 1000 x 700, just as 2970 x 2100 reads back as 2969 x 2099 below.
  EXPECT_EQ(st->page_width, 1000);
  EXPECT_EQ(st->page_height, 700);
  // Window 2 is placed right top, 2W/3 wide for the 1000 x 700 page.
  int x, y, w, h;
  getwin(&x, &y, &w, &h);
  // Two thirds of the 1920 pixel screen is 1280, and 1280 * 700 / 1000 gives the height of 896.
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 896);
  EXPECT_EQ(x, 1920 - 1280 - 8);
  EXPECT_EQ(y, 0);
  // Fitting the small page to the window would give about 1.28 pixels per unit (1279 / 1000). The
  // expected value is about 0.43, so a smaller page is not magnified.
  EXPECT_DOUBLE_EQ(st->plot_to_pixel_scale, 1279.0 / 2969);  // the DOWN bound of sclmod
  const double scale2 = st->plot_to_pixel_scale;
  EXPECT_NE(getxid("WIND"), 0);
  // Slots count from 0 while window numbers count from 1, so window 2 is slots[1].
  EXPECT_EQ(getxid("WIND"), handle_to_id(manager()->slots[1].window));
  EXPECT_EQ(getxid("PIXM"), handle_to_id(manager()->slots[1].bitmap));

  // Page size, scale and the rectangle given by getwin belong to the window, so selecting window 1
  // has to bring back all of them, not just change the number winid returns.
  selwin(1);
  EXPECT_EQ(winid(), 1);
  EXPECT_EQ(st->page_width, 2969);
  EXPECT_EQ(st->page_height, 2099);
  EXPECT_DOUBLE_EQ(st->plot_to_pixel_scale, main_scale);
  getwin(&x, &y, &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 905);
  selwin(2);
  EXPECT_DOUBLE_EQ(st->plot_to_pixel_scale, scale2);

  // Each of these calls is refused with its own message, and window 2 must stay the current one:
  // the wintit call further down relies on that to title slots[1].
  std::string out = capture_stdout([] {
    opnwin(2);
    clswin(1);
    clswin(3);
    selwin(4);
    opnwin(9);
    hidwin(2, "MAYBE");
  });
  EXPECT_NE(out.find("Window 2 is already open"), std::string::npos) << out;
  EXPECT_NE(out.find("The Main Window 1 cannot be closed"), std::string::npos) << out;
  EXPECT_NE(out.find("Window 3 is not open"), std::string::npos) << out;
  EXPECT_NE(out.find("Window 4 is not open"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in opnwin!   ( 9)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in hidwin!"), std::string::npos) << out;

  hidwin(2, "YES");
  EXPECT_EQ(win_is_visible(manager()->slots[1].window), 0);
  hidwin(2, "NO");
  EXPECT_EQ(win_is_visible(manager()->slots[1].window), 1);
  wintit("Second");
  char title[64] = "";
  win_get_title(manager()->slots[1].window, title, sizeof title);
  EXPECT_STREQ(title, "Second");

  // Closing the current window falls back to window 1 together with its page and scale. The slot
  // itself remains and just has its open flag cleared.
  clswin(2);
  EXPECT_EQ(winid(), 1);
  EXPECT_EQ(manager()->slots[1].open, 0);
  EXPECT_EQ(st->page_width, 2969);
  EXPECT_DOUBLE_EQ(st->plot_to_pixel_scale, main_scale);
}

TEST_F(WindowRoutinesTest, QueriesAndRefusalsOffTheScreen) {
  EXPECT_EQ(getbpp(), 32);  // the desktop, before kelini
  // Screen size is available before a plot exists. The window positions expected elsewhere in
  // these tests are worked out from this 1920 x 1080 screen.
  int w = 0, h = 0;
  getscr(&w, &h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  EXPECT_STREQ(getdsp(), "WIND");
  ASSERT_NE(open(), nullptr);
  std::string out = capture_stdout([] {
    EXPECT_EQ(getxid("SCRE"), -1);
    EXPECT_EQ(getxid("FOO"), -1);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in getxid!"), std::string::npos) << out;
  out = capture_stdout([] { winico("no-such.ico"); });
  EXPECT_NE(out.find("Icon file could not be loaded"), std::string::npos) << out;
  // The explicit length of 6 is needed because the literal begins with a zero byte; built from the
  // pointer alone, the string would be empty. With the 16 zero bytes the file has 22 bytes.
  write_file("ok.ico", std::string("\0\0\1\0\1\0", 6) + std::string(16, '\0'));
  out = capture_stdout([] { winico("ok.ico"); });
  EXPECT_EQ(out, "");
  capture_stdout([] { kelfin(); });

  // In a PDF plot there is no window to act on, so the same routines are refused. csrkey then
  // returns -1, which differs from the 0 it gives when no key is waiting.
  metafl("PDF");
  capture_stdout([] { kelini(); });
  out = capture_stdout([] {
    opnwin(2);
    wintit("x");
    EXPECT_EQ(csrkey(), -1);
  });
  EXPECT_NE(out.find("Warning 56: Incorrect file format in opnwin!"), std::string::npos) << out;
  EXPECT_NE(out.find("in wintit!"), std::string::npos) << out;
  EXPECT_NE(out.find("Bad output device"), std::string::npos) << out;
}

TEST_F(WindowRoutinesTest, SettingsStoreWhatTheScreenReadsLater) {
  // These take any level: before kelini they say so (warning 3) and store.
  std::string out = capture_stdout([] {
    winmod("DELA");
    winkey("ESCA");
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in winmod!"), std::string::npos) << out;
  // The warning does not stop the store: both values are in the state although no plot has been
  // started.
  GlobalState *st = current_global_state();
  EXPECT_EQ(st->window_finish_mode, 4);
  EXPECT_EQ(st->window_continue_key, 2);
  x11mod("PIXM");
  EXPECT_EQ(st->backing_store_mode, 3);
  clrmod("CONT");
  EXPECT_EQ(st->screen_colour_mode, 2);
  wintyp("POPU");
  EXPECT_EQ(st->window_type, 1);
  wintyp("STAN");
  scrmod("ERAS");
  // The value is remembered instead of written as a number, because the point is that NORE leaves
  // the mode set by ERAS unchanged.
  const int erase = st->screen_mode;
  scrmod("NORE");
  EXPECT_EQ(st->screen_mode, erase);
  scrmod("REVE");
  EXPECT_EQ(st->screen_mode, 2);
  winapp("WIND");
  EXPECT_EQ(st->messages_to_window, 1);
  winapp("CONS");
  EXPECT_EQ(st->messages_to_window, 0);
  winini();
  EXPECT_EQ(st->messages_to_window, 1);
  // The next block captures warnings from stdout, so messages must go back to the console after
  // winini has turned them to the window.
  winapp("CONS");
  // Replaces the PIXM and REVE choices made above before open() creates a real window later in
  // this test.
  x11mod("STOR");
  scrmod("AUTO");

  out = capture_stdout([] {
    window(-5, 10, 400, 300);
    winsiz(0, 300);
    winopt(2, "DELA");
    winopt(-1, "DELA");
    bufmod("ON", "XXXX");
  });
  // DELA takes seconds, so 2 is stored as 2000 ms, and the refused -1 that follows does not
  // overwrite it. MDEL further down takes milliseconds, so 250 stays 250.
  EXPECT_EQ(st->window_delay_ms, 2000);
  EXPECT_NE(out.find("in window!   ( -5)"), std::string::npos) << out;
  EXPECT_NE(out.find("in winsiz!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("in winopt!   ( -1)"), std::string::npos) << out;
  EXPECT_NE(out.find("in bufmod!   (XXXX)"), std::string::npos) << out;
  // Both window(-5, ...) and winsiz(0, ...) were refused as a whole, so no explicit geometry has
  // been recorded.
  EXPECT_EQ(st->window_geometry_mode, 0);
  capture_stdout([] { bufmod("ON", "SENDBF"); });
  EXPECT_EQ(st->buffer_mode, 1);
  capture_stdout([] { bufmod("OFF", "SEND"); });

  // window then winjus("CENT"): centred with the default size.
  window(10, 10, 400, 300);
  EXPECT_EQ(st->window_geometry_mode, 1);
  // Centring discards the rectangle just given, which is why the window opened below is 1280 wide
  // and not 400.
  winjus("CENT");
  EXPECT_EQ(st->window_geometry_mode, 0);
  ASSERT_NE(open(), nullptr);
  int x, y, w, h;
  getwin(&x, &y, &w, &h);
  EXPECT_EQ(w, 1280);
  // With whole-number division x is 320 - 4 = 316, and y is 87 - 4 - 11 = 72.
  EXPECT_EQ(x, (1920 - 1280) / 2 - 4);
  EXPECT_EQ(y, (1080 - 905) / 2 - 4 - 23 / 2);

  out = capture_stdout([] {
    linmod("ON", "SMOOTH");
    linmod("ON", "FAST");
  });
  // The refused FAST leaves the smoothing that the call before it switched on.
  EXPECT_EQ(st->output_record->line_smoothing, 1);
  EXPECT_NE(out.find("in linmod!   (FAST)"), std::string::npos) << out;
  winopt(250, "MDEL");
  EXPECT_EQ(st->window_delay_ms, 250);
  capture_stdout([] { kelfin(); });
  winjus("RBOT");
}

TEST_F(WindowRoutinesTest, SetxidAcceptsOnlyWindowsOfTheLayer) {
  // An id given as WIDG is stored without being checked against the windows of the layer, so 7 is
  // accepted although no such window was created. With WIND the unknown id below is refused.
  std::string out = capture_stdout([] { setxid(7, "WIDG"); });
  GlobalState *st = current_global_state();
  EXPECT_EQ(out, "");
  EXPECT_EQ(st->external_window_kind, 3);
  EXPECT_EQ(st->external_window_id, 7);
  EXPECT_EQ(st->external_window_state, 0);  // the back end stays as it was

  out = capture_stdout([] { setxid(123456, "WIND"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in setxid!   ( 123456)"), std::string::npos) << out;
  EXPECT_EQ(st->external_window_state, 0);
  // No plot has run yet, so the output record or its manager may not exist; the null tests must
  // come before the field is read.
  ASSERT_TRUE(st->output_record == nullptr || st->output_record->window_manager == nullptr ||
              st->output_record->window_manager->external_mode == 0);

  // A window of the layer, left open by its plot: the next plot draws into it.
  ASSERT_NE(open(), nullptr);
  // Replaces the NOHO set by open(), under which kelfin would not leave the window for setxid to
  // adopt.
  winmod("NONE");
  // The id is taken while the plot is still open, then used after kelfin has ended it.
  const int id = getxid("WIND");
  capture_stdout([] { kelfin(); });
  setxid(id, "WIND");
  EXPECT_EQ(st->external_window_state, 1);
  EXPECT_EQ(manager()->external_mode, 1);
  EXPECT_EQ(manager()->external_window, id_to_handle(id));
  setxid(0, "NONE");
  EXPECT_EQ(st->external_window_state, 0);
  EXPECT_EQ(manager()->external_mode, 0);
}

TEST_F(WindowRoutinesTest, ASizeRoutineIsKeptUntilRemovedOrTheNextPlot) {
  ASSERT_NE(open(), nullptr);
  // A lambda without captures converts to a plain function pointer, so it can be passed to wincbk
  // like a named function.
  auto routine = [](int, int, int, int, int) {};
  wincbk(routine, "SIZE");
  EXPECT_NE(current_global_state()->output_record->window_size_callback, nullptr);
  wincbk(routine, "NOSI");
  EXPECT_EQ(current_global_state()->output_record->window_size_callback, nullptr);
  wincbk(routine, "SIZE");
  // The routine is still registered when this plot ends, so the null pointer after the next open()
  // shows that the registration does not carry over.
  capture_stdout([] { kelfin(); });
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(current_global_state()->output_record->window_size_callback, nullptr);
}

TEST_F(WindowRoutinesTest, CursorInputReturnsTheScriptedClicksDragsAndKeys) {
  // The window of a 1000 x 700 page is 1280 x 896 pixels.
  page(1000, 700);
  GlobalState *st = open();
  ASSERT_NE(st, nullptr);
  const double s = st->plot_to_pixel_scale;
  // Turns a window pixel into the plot unit expected back, rounded to the nearest. At a scale of
  // 1.28, for example, pixel 50 is 39.06 and gives 39.
  auto plot = [s](int c) { return static_cast<int>(c / s + 0.5); };
  // The same scripts run twice, first for results in plot units and then in pixels; unit() picks
  // the matching expectation.
  for (int pixels = 0; pixels < 2; ++pixels) {
    csruni(pixels ? "PIXE" : "PLOT");
    auto unit = [&](int c) { return pixels ? c : plot(c); };

    // csrpts: five clicks, room for three; ended by MB2.
    use_event_script("click left 10 20\nclick left 30 40\nclick left 50 60\nclick left 70 80\nclick left 90 99\n"
                     "click right 5 5\n");
    // n and overflow start at -1, a value the routine has to replace for the checks to pass.
    int xs[3], ys[3], n = -1, overflow = -1;
    csrpts(xs, ys, 3, &n, &overflow);
    // The count stops at the room given, and overflow reports that clicks were lost. The third
    // click, 50 60, is the last one stored.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(overflow, 1);
    EXPECT_EQ(xs[2], unit(50));
    EXPECT_EQ(ys[2], unit(60));

    // csrmov: moves before the button are dropped; the track starts pressed.
    use_event_script("move 1 1\nmove 2 2\ndown left 100 110\nmove 120 130\nmove 140 150\nup left 160 170\n");
    int mx[8], my[8];
    csrmov(mx, my, 8, &n, &overflow);
    // The press and the two moves make three points. The check leaves open whether the release at
    // 160 170 adds a fourth.
    ASSERT_GE(n, 3);
    EXPECT_EQ(overflow, 0);
    EXPECT_EQ(mx[0], unit(100));
    EXPECT_EQ(my[0], unit(110));
    EXPECT_EQ(mx[2], unit(140));

    // csrrec: the corners in the order dragged (right to left, bottom up).
    use_event_script("down left 300 400\nmove 250 350\nup left 200 100\n");
    int x1, y1, x2, y2;
    csrrec(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, unit(300));
    EXPECT_EQ(y1, unit(400));
    EXPECT_EQ(x2, unit(200));
    EXPECT_EQ(y2, unit(100));
    use_event_script("down left 10 10\nmove 20 30\nup left 40 50\n");
    csrlin(&x1, &y1, &x2, &y2);
    // The line ends where the button is released, 40 50, not at the last move to 20 30.
    EXPECT_EQ(x2, unit(40));
    EXPECT_EQ(y2, unit(50));

    // csrpol: vertices ended by releasing the button, until MB2.
    use_event_script("down left 10 10\nmove 60 10\nup left 60 10\nclick left 60 80\nclick right 60 80\n");
    int px[5], py[5];
    csrpol(px, py, 5, &n, &overflow);
    // The press at 10 10, the release at 60 10 and the click at 60 80 are the three vertices; the
    // right click ends the input without adding its own position.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(px[0], unit(10));
    EXPECT_EQ(px[1], unit(60));
    EXPECT_EQ(py[2], unit(80));

    use_event_script("click left 40 77\n");
    csrpt1(&x1, &y1);
    EXPECT_EQ(x1, unit(40));
    EXPECT_EQ(y1, unit(77));

    // csrpos waits for a key or a button; csrkey gives the last key once.
    use_event_script("move 321 123\nkey UP\n");
    int cx = 0, cy = 0;
    // The script's key line has no position, so the coordinates are those of the move before it.
    // The return value is the code of the key, the same 2 that csrkey then hands out.
    EXPECT_EQ(csrpos(&cx, &cy), 2);
    EXPECT_EQ(cx, unit(321));
    EXPECT_EQ(cy, unit(123));
    EXPECT_EQ(csrkey(), 2);
    EXPECT_EQ(csrkey(), 0);
    use_event_script("click left 5 6\n");
    EXPECT_EQ(csrpos(&cx, &cy), 5);
    EXPECT_EQ(csrkey(), 0);  // a mouse button is no key
  }
  clear_event_script();
}

TEST_F(WindowRoutinesTest, CursorPositionModesAndRefusedLists) {
  GlobalState *st = open();
  ASSERT_NE(st, nullptr);
  csruni("PIXE");
  // SET moves the pointer and returns at once.
  csrmod("SET", "POSITION");
  EXPECT_EQ(st->cursor_position_mode, 1);
  int x = 200, y = 150;
  // In this mode x and y are input, and the call needs no event script because it does not wait.
  EXPECT_EQ(csrpos(&x, &y), 0);
  EXPECT_EQ(x, 200);
  // GET reads where the pointer is now, without waiting.
  csrmod("GET", "POS");
  // Zeroing both first makes sure that 200 and 150 come from the pointer and not from the call
  // before.
  x = y = 0;
  csrpos(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 150);
  std::string out = capture_stdout([] { csrmod("STAN", "XY"); });
  EXPECT_NE(out.find("in csrmod!   (XY)"), std::string::npos) << out;
  // The unknown second keyword voids the whole call, so the mode stays at the 3 set by GET
  // although STAN is valid by itself.
  EXPECT_EQ(st->cursor_position_mode, 3);
  csrmod("STAN", "POS");

  // A list without room is refused before anything is stored.
  use_event_script("click left 10 20\nclick right 1 1\n");
  int xs[1] = {-7}, ys[1] = {-7}, n = -1, overflow = -1;
  out = capture_stdout([&] { csrmov(xs, ys, 0, &n, &overflow); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in csrmov!   ( 0)"), std::string::npos) << out;
  EXPECT_EQ(xs[0], -7);
  // A refused call still sets the count to 0, so a caller looping over n points reads none of the
  // untouched list.
  EXPECT_EQ(n, 0);
  clear_event_script();

  // PLOT units on a window of 0.25 pixels per plot unit: pixel 40 is 160.
  csruni("PLOT");
  // Setting the scale by hand gives an exact result: 40 / 0.25 = 160, with no rounding involved.
  st->plot_to_pixel_scale = 0.25;
  use_event_script("click left 40 40\n");
  csrpt1(&x, &y);
  EXPECT_EQ(x, 160);
  clear_event_script();
}
