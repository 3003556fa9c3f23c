// The scroll bars of the layer's windows, lists and drop-down lists: the
// room they take, how they look, and the clicks, drags, wheel turns and
// keys of an event script on them, headless.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "support/event_script.h"
#include "support/test_support.h"

namespace {

std::vector<WinMsg> g_seen;

// A window that scrolls as an owner of its bars does: it records the
// requests and moves the position (a page is its page, the thumb the whole
// track position while it is dragged).
intptr_t owner_proc(WinHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
  g_seen.push_back(WinMsg{w, m, wp, lp});
  if (m != kWmVScroll && m != kWmHScroll) return win_default_proc(w, m, wp, lp);
  const int bar = m == kWmVScroll ? kSbVert : kSbHorz;
  WinScrollInfo s{};
  win_get_scroll_info(w, bar, &s);
  int p = s.pos;
  switch (win_low_word(static_cast<intptr_t>(wp))) {
    case kSbLineUp: p -= 1; break;
    case kSbLineDown: p += 1; break;
    case kSbPageUp: p -= s.page; break;
    case kSbPageDown: p += s.page; break;
    case kSbThumbTrack:
    case kSbThumbPosition: p = s.tracking ? s.track_pos : win_high_word(static_cast<intptr_t>(wp)); break;
    default: return 0;
  }
  WinScrollInfo to{kSifPos, 0, 0, 0, p, 0, 0};
  win_set_scroll_info(w, bar, &to, 1);
  return 0;
}

intptr_t recording_proc(WinHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
  g_seen.push_back(WinMsg{w, m, wp, lp});
  return win_default_proc(w, m, wp, lp);
}

class ScrollBarTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    unsetenv("DISPLAY");
    clear_event_script();
    g_seen.clear();
    win_register_class("barowner", owner_proc, kCursorArrow, kColourWindow);
    win_register_class("barrecorder", recording_proc, kCursorArrow, kColourButtonFace);
  }
  void TearDown() override {
    for (WinHandle w : made_) win_destroy_window(w);
    clear_event_script();
    KelvorTest::TearDown();
  }
  WinHandle window(const char *cls, uint32_t style, int x, int y, int w, int h) {
    WinHandle made = win_create_window(cls, "bars", style, x, y, w, h, nullptr, nullptr);
    EXPECT_NE(made, nullptr);
    win_show_window(made, 1);
    made_.push_back(made);
    return made;
  }
  static void run(const std::string &script) { run_event_script(script); }
  // The requests of one bar that the owner saw: code and 16-bit position.
  static std::vector<std::pair<int, int>> requests(uint32_t message) {
    std::vector<std::pair<int, int>> out;
    for (const WinMsg &m : g_seen)
      if (m.message == message) {
        EXPECT_EQ(m.lparam, 0);  // a window's own bar: no control
        out.emplace_back(win_low_word(static_cast<intptr_t>(m.wparam)), win_high_word(static_cast<intptr_t>(m.wparam)));
      }
    return out;
  }
  static uint32_t pixel(WinHandle w, int x, int y) {
    uint32_t p = 0;
    gdi_read_bitmap(win_client_bitmap(w), x, y, 1, 1, &p);
    return p;
  }
  static GdiRect client(WinHandle w) {
    GdiRect r{};
    win_get_client_rect(w, &r);
    return r;
  }
  WinHandle make_list(WinHandle parent, uint32_t style, int n, int x, int y, int w, int h, const char16_t *long_item) {
    WinHandle l = win_create_control("listbox", nullptr, style | kWsVisible, x, y, w, h, parent, 7);
    EXPECT_NE(l, nullptr);
    for (int k = 1; k <= n; ++k) {
      const std::u16string item = k == n && long_item ? std::u16string(long_item) : u"item " + to_u16(k);
      win_send_message(l, kLbAddString, 0, reinterpret_cast<intptr_t>(item.c_str()));
    }
    return l;
  }
  static std::u16string to_u16(int k) {
    const std::string s = std::to_string(k);
    return std::u16string(s.begin(), s.end());
  }
  // Where a point of a window's client area lies in the client area of the active window.
  static std::string at(WinHandle w, int x, int y, WinHandle active) {
    win_client_to_screen(w, &x, &y);
    win_screen_to_client(active, &x, &y);
    return std::to_string(x) + " " + std::to_string(y);
  }
  std::vector<WinHandle> made_;
};

}  // namespace

// A pop-up of 200 x 150 with both bars: a client of 183 x 133, the vertical
// bar's track 17 .. 116 (99 pixels between its arrows).
TEST_F(ScrollBarTest, BarsTakeTheirRoomAndAskTheWindowForLinesPagesAndTheThumb) {
  WinHandle w = window("barowner", kWsPopup | kWsVScroll | kWsHScroll, 100, 100, 200, 150);
  EXPECT_EQ(client(w).right, 183);
  EXPECT_EQ(client(w).bottom, 133);
  GdiRect outer{};
  win_get_window_rect(w, &outer);
  EXPECT_EQ(outer.right - outer.left, 200);
  EXPECT_EQ(outer.bottom - outer.top, 150);
  const WinScrollInfo v{kSifAll, 0, 99, 25, 0, 0, 0};
  win_set_scroll_info(w, kSbVert, &v, 1);
  const WinScrollInfo h{kSifAll, 0, 9, 10, 0, 0, 0};  // all of it in view: greyed
  win_set_scroll_info(w, kSbHorz, &h, 1);
  // The down arrow, the trough below the thumb (at 18 after the line), a
  // drag of the thumb (at 43 .. 67, held 7 below its top) by 30 pixels, the
  // up arrow; the greyed bar's arrow does nothing.
  run("click left 191 125\nclick left 191 100\ndown left 191 50\nmove 191 80\nup left 191 80\nclick left 191 5\n"
      "click left 5 141\nclick left 170 141\n");
  const std::vector<std::pair<int, int>> want = {
      {kSbLineDown, 0},      {kSbEndScroll, 0}, {kSbPageDown, 0}, {kSbEndScroll, 0},  {kSbThumbTrack, 56},
      {kSbThumbTrack, 56},   {kSbThumbPosition, 56}, {kSbEndScroll, 0}, {kSbLineUp, 0}, {kSbEndScroll, 0}};
  EXPECT_EQ(requests(kWmVScroll), want);
  EXPECT_TRUE(requests(kWmHScroll).empty());
  EXPECT_EQ(win_get_scroll_pos(w, kSbVert), 55);
  // The presses went to the bars, not to the client.
  for (const WinMsg &m : g_seen) EXPECT_NE(m.message, kWmLButtonDown);
  // The thumb's length is its page's share of the track, 99 x 25 / 100;
  // at 55 of the 75 positions it starts 55 pixels into the track.
  win_update_window(w);
  int thumb = 0, first = -1;
  for (int y = 17; y < 116; ++y)
    if (pixel(w, 191, y) != kColourTrough) {
      ++thumb;
      if (first < 0) first = y;
    }
  EXPECT_EQ(thumb, 24);
  EXPECT_EQ(first, 17 + 55);
  EXPECT_EQ(pixel(w, 191, 84), kColourButtonFace);
  // The greyed bar's arrows, the corner box, and the client untouched.
  EXPECT_EQ(pixel(w, 7, 141), kColourGreyText);
  EXPECT_EQ(pixel(w, 186, 120), kColourButtonFace);
  EXPECT_EQ(pixel(w, 191, 141), kColourButtonFace);
  EXPECT_EQ(pixel(w, 100, 100), kColourWindow);
  // A bar shown later takes its room from the client, which hears of it.
  WinHandle plain = window("barowner", kWsPopup, 400, 100, 200, 150);
  g_seen.clear();
  win_show_scroll_bar(plain, kSbVert, 1);
  EXPECT_EQ(client(plain).right, 183);
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.back().message, kWmSize);
  EXPECT_EQ(win_low_word(g_seen.back().lparam), 183);
  win_show_scroll_bar(plain, kSbVert, 0);
  EXPECT_EQ(client(plain).right, 200);
}

TEST_F(ScrollBarTest, PositionsStopAtTheLastFullPage) {
  WinHandle w = window("barowner", kWsPopup | kWsVScroll, 100, 100, 100, 100);
  const WinScrollInfo v{kSifAll, 10, 59, 20, 1000, 0, 0};
  EXPECT_EQ(win_set_scroll_info(w, kSbVert, &v, 0), 40);
  EXPECT_EQ(win_set_scroll_pos(w, kSbVert, -5, 0), 40);
  EXPECT_EQ(win_get_scroll_pos(w, kSbVert), 10);
  // Without a page the position reaches the maximum.
  win_set_scroll_range(w, kSbHorz, 0, 100, 0);
  win_set_scroll_pos(w, kSbHorz, 100, 0);
  EXPECT_EQ(win_get_scroll_pos(w, kSbHorz), 100);
}

// The wheel goes to the window under the pointer with the pointer's place on
// the desktop; a window that does not scroll hands it to its parent.
TEST_F(ScrollBarTest, TheWheelGoesToTheWindowUnderThePointerAndUpToItsParent) {
  WinHandle top = window("barrecorder", kWsOverlappedWindow, 100, 100, 300, 200);
  WinHandle child = win_create_child("barrecorder", "", kWsVisible, 20, 20, 100, 80, top, 3);
  g_seen.clear();
  run("move 50 50\nwheel -2\n");
  std::vector<WinMsg> turns;
  for (const WinMsg &m : g_seen)
    if (m.message == kWmMouseWheel) turns.push_back(m);
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns[0].window, child);
  EXPECT_EQ(turns[1].window, top);
  EXPECT_EQ(static_cast<int16_t>(win_high_word(static_cast<intptr_t>(turns[0].wparam))), -240);
  // The client of a frame at (100, 100) starts at (104, 127).
  EXPECT_EQ(win_low_word(turns[0].lparam), 154);
  EXPECT_EQ(win_high_word(turns[0].lparam), 177);
}

// A list of 30 items that shows fewer: the bar is there, and the wheel, the
// arrow, a drag of the thumb and the keys reach every item.
TEST_F(ScrollBarTest, AListShowsItsBarWhenItHoldsMoreAndScrollsEveryWay) {
  WinHandle top = window("barrecorder", kWsOverlappedWindow, 100, 100, 400, 400);
  WinHandle l = make_list(top, kWsVScroll | kLbsNotify, 30, 10, 10, 150, 202, nullptr);
  WinHandle few = make_list(top, kWsVScroll | kLbsNotify, 3, 200, 10, 150, 202, nullptr);
  EXPECT_EQ(client(l).right, 133);
  EXPECT_EQ(client(few).right, 150);  // all shown: no bar
  const int lh = static_cast<int>(win_send_message(l, kLbGetItemHeight, 0, 0));
  const int rows = (202 - 2) / lh;
  ASSERT_LT(rows, 30);
  const auto top_index = [&] { return static_cast<int>(win_send_message(l, kLbGetTopIndex, 0, 0)); };
  run("move " + at(l, 60, 60, top) + "\nwheel -1\n");
  EXPECT_EQ(top_index(), 3);
  run("click left " + at(l, 141, 195, top) + "\n");  // the down arrow
  EXPECT_EQ(top_index(), 4);
  // The thumb dragged to the foot of the bar: the last items in view, the
  // last one clicked.
  WinScrollInfo s{};
  win_get_scroll_info(l, kSbVert, &s);
  EXPECT_EQ(s.maximum, 29);
  EXPECT_EQ(s.page, rows);
  const int track = 202 - 2 * 17, thumb = track * rows / 30;
  const int y0 = 17 + 4 * (track - thumb) / (30 - rows) + thumb / 2;
  run("down left " + at(l, 141, y0, top) + "\nmove " + at(l, 141, 300, top) + "\nup left " + at(l, 141, 300, top) +
      "\n");
  EXPECT_EQ(top_index(), 30 - rows);
  run("click left " + at(l, 60, 1 + (rows - 1) * lh + lh / 2, top) + "\n");
  EXPECT_EQ(win_send_message(l, kLbGetCurSel, 0, 0), 29);
  // The keys move the selection and keep it in view.
  win_set_focus(l);
  run("key HOME\nkey PAGEDOWN\n");
  EXPECT_EQ(win_send_message(l, kLbGetCurSel, 0, 0), rows - 1);
  EXPECT_EQ(top_index(), 0);
  run("key PAGEDOWN\n");
  EXPECT_EQ(win_send_message(l, kLbGetCurSel, 0, 0), 2 * (rows - 1));
  EXPECT_EQ(top_index(), 2 * (rows - 1) - rows + 1);
  run("key END\nkey PAGEUP\n");
  EXPECT_EQ(win_send_message(l, kLbGetCurSel, 0, 0), 29 - (rows - 1));
  EXPECT_EQ(top_index(), 29 - (rows - 1));
}

// Sideways a list scrolls as far as its widest item, within its extent.
TEST_F(ScrollBarTest, AListWiderThanItsViewScrollsSideways) {
  WinHandle top = window("barrecorder", kWsOverlappedWindow, 100, 100, 400, 400);
  const uint32_t style = kWsVScroll | kWsHScroll | kLbsNotify;
  WinHandle narrow = make_list(top, style, 3, 10, 10, 150, 120, nullptr);
  win_send_message(narrow, kLbSetHorizontalExtent, 2000, 0);
  EXPECT_EQ(client(narrow).bottom, 120);  // its items fit: no bar
  WinHandle wide = make_list(top, style, 3, 200, 10, 150, 120, u"a very long item that is far wider than the list");
  win_send_message(wide, kLbSetHorizontalExtent, 2000, 0);
  EXPECT_EQ(client(wide).bottom, 120 - 17);
  WinScrollInfo s{};
  win_get_scroll_info(wide, kSbHorz, &s);
  EXPECT_EQ(s.page, 150);
  EXPECT_GT(s.maximum, 150);
  EXPECT_LT(s.maximum, 2000);
  win_update_window(wide);
  std::vector<uint32_t> before(150 * 100), after(150 * 100);
  gdi_read_bitmap(win_client_bitmap(wide), 0, 0, 150, 100, before.data());
  run("click left " + at(wide, 140, 111, top) + "\n");  // the right arrow
  EXPECT_GT(win_get_scroll_pos(wide, kSbHorz), 0);
  win_update_window(wide);
  gdi_read_bitmap(win_client_bitmap(wide), 0, 0, 150, 100, after.data());
  EXPECT_NE(before, after);
}

// An open list longer than the desktop is cut to it and scrolls: its bar
// and the wheel move it without closing it, and a click chooses the item
// shown there.
TEST_F(ScrollBarTest, AnOpenListCutToTheDesktopScrollsAndStaysOpen) {
  WinHandle top = window("barrecorder", kWsOverlappedWindow, 100, 100, 400, 300);
  WinHandle cb = win_create_control("combobox", nullptr, kCbsDropDownList | kWsVisible, 10, 10, 150, 3000, top, 4);
  for (int k = 1; k <= 100; ++k) {
    const std::u16string item = u"choice " + to_u16(k);
    win_send_message(cb, kCbAddString, 0, reinterpret_cast<intptr_t>(item.c_str()));
  }
  run("click left 40 20\n");
  WinHandle list = win_get_dropped_list(cb);
  ASSERT_NE(list, nullptr);
  GdiRect open{};
  win_get_window_rect(list, &open);
  EXPECT_EQ(open.bottom, 1080);
  EXPECT_EQ(client(list).right, 150 - 17);
  const int lh = static_cast<int>(win_send_message(cb, kLbGetItemHeight, 0, 0));
  const int height = open.bottom - open.top;
  run("click left " + at(list, 141, height - 5, top) + "\n");  // the bar's down arrow
  EXPECT_EQ(win_get_dropped_list(cb), list);
  EXPECT_EQ(win_get_scroll_pos(list, kSbVert), 1);
  run("move " + at(list, 60, 40, top) + "\nwheel -1\n");
  EXPECT_EQ(win_get_scroll_pos(list, kSbVert), 4);
  run("click left " + at(list, 60, 1 + lh / 2, top) + "\n");
  EXPECT_EQ(win_get_dropped_list(cb), nullptr);
  EXPECT_EQ(win_send_message(cb, kCbGetCurSel, 0, 0), 4);
  // Opened again, the chosen item is in view; Down moves in the open list.
  run("click left 40 20\nkey DOWN\n");
  EXPECT_EQ(win_send_message(cb, kCbGetCurSel, 0, 0), 5);
  const int first = win_get_scroll_pos(win_get_dropped_list(cb), kSbVert);
  EXPECT_LE(first, 5);
  EXPECT_GT(first + (height - 2) / lh, 5);
  run("key ESCAPE\n");
}
