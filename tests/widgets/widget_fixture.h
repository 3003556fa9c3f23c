// Dialogs for the widget tests: widgets made with the creation frame the
// creators use, callbacks counted, error boxes read from standard error.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "platform/event_script.h"
#include "support/event_script.h"
#include "support/test_support.h"
#include "widgets/widget_context.h"

class WidgetTest : public KelvorTest {
 public:
  void SetUp() override {
    KelvorTest::SetUp();
    unsetenv("DISPLAY");
    clear_event_script();
    calls().clear();
  }
  void TearDown() override {
    clear_event_script();
    // A dialog a test left open is given up, so the context goes with the state.
    if (current_global_state() && context()) context()->level = 0;
    KelvorTest::TearDown();
  }
  // Click position of a widget in its main window's client area.
  static std::string click_on(int id) {
    const GdiRect r = rect_of(id);
    return "click left " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) + "\n";
  }
  static WidgetContext *context() { return current_global_state()->widget_context; }
  // The font metrics of the layout examples: L = 16, C = 7 (as a set
  // widget font would give them, so the set-up keeps them).
  static void use_metrics(int line_height, int char_width) {
    WidgetContext *c = wg_context("swgfnt");
    c->font_state = 1;
    c->line_height = line_height;
    c->char_width = char_width;
  }
  static int label(int parent, const char16_t *text, int height = 20) {
    const int i = wg_create_widget(wg_context("wglab"), parent - 1, kWgLabel, "static",
                                   reinterpret_cast<const uint16_t *>(text), kSsLeft, height, 0);
    return i < 0 ? -1 : i + 1;
  }
  static int button(int parent, const char16_t *text, WgCallback1 callback) {
    WidgetContext *c = wg_context("wgpbut");
    const int i = wg_create_widget(c, parent - 1, kWgPushButton, "button", reinterpret_cast<const uint16_t *>(text),
                                   kBsOwnerDraw, c->line_height + 8, kWgKeyProc | kWgTakesFocus);
    if (i < 0) return -1;
    c->records[i].first_callback = callback;
    return i + 1;
  }
  static int ok_button(int parent) {
    WidgetContext *c = wg_context("wgok");
    const int i = wg_create_widget(c, parent - 1, kWgOk, "button", reinterpret_cast<const uint16_t *>(u"OK"),
                                   kBsOwnerDraw, c->line_height + 8, kWgKeyProc | kWgTakesFocus);
    return i < 0 ? -1 : i + 1;
  }
  // Client position of a widget's window in its main window.
  static GdiRect rect_of(int id) {
    WidgetContext *c = context();
    GdiRect r{};
    win_get_window_rect(c->windows[id - 1], &r);
    int ox = 0, oy = 0;  // the client area's origin, below the caption and the menu bar
    win_client_to_screen(c->main_window, &ox, &oy);
    return GdiRect{r.left - ox, r.top - oy, r.right - ox, r.bottom - oy};
  }
  // The text a widget's window shows, in UTF-8.
  static std::string window_text(int id) {
    uint16_t text[300];
    win_get_text(context()->windows[id - 1], text, 300);
    char bytes[900];
    win_utf16_to_utf8(text, bytes, sizeof bytes);
    return bytes;
  }
  // The error boxes (standard error) written while fn runs.
  template <typename F>
  static std::string error_boxes(F fn) {
    testing::internal::CaptureStderr();
    fn();
    return testing::internal::GetCapturedStderr();
  }
  // Ends a dialog a test left open (its close action must be "OK"), so that
  // no window of it outlives the test.
  static void end_open_dialog() {
    WidgetContext *c = current_global_state() ? current_global_state()->widget_context : nullptr;
    if (c && c->main_created && !c->all_finished && c->level >= 1) {
      use_event_script("close\n");
      wgfin();
    }
  }
  // Fills the layer's window table but for `left` slots with windows of a
  // class of no behaviour; the windows, for free_windows.
  static std::vector<WinHandle> fill_window_table(int left) {
    win_register_class("FillerWindow", win_default_proc, kCursorArrow, 0);
    std::vector<WinHandle> made;
    while (WinHandle h = win_create_window("FillerWindow", "", kWsPopup, 0, 0, 1, 1, nullptr, nullptr))
      made.push_back(h);
    free_windows(&made, left);
    return made;
  }
  // Destroys n of the windows (all for -1).
  static void free_windows(std::vector<WinHandle> *made, int n) {
    for (int k = 0; (n < 0 || k < n) && !made->empty(); ++k) {
      win_destroy_window(made->back());
      made->pop_back();
    }
  }
  // How many windows could still be made.
  static int free_window_slots() {
    std::vector<WinHandle> more;
    while (WinHandle h = win_create_window("FillerWindow", "", kWsPopup, 0, 0, 1, 1, nullptr, nullptr))
      more.push_back(h);
    const int n = static_cast<int>(more.size());
    free_windows(&more, -1);
    return n;
  }
  static std::vector<std::string> &calls() {
    static std::vector<std::string> seen;
    return seen;
  }
};
