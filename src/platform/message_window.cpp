// The message window of the layer: a plain top-level window painted with
// the system font.
#include "platform/message_window.h"

#include "platform/controls.h"
#include "platform/window_internal.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

namespace {

// One class name serves each window opened here; open_window registers it on first use.
constexpr char kClassName[] = "KelvorMessages";
constexpr int kWidth = 640, kHeight = 320;
constexpr uint32_t kBackground = 0xFFFFFF, kText = 0x000000;

// open_window allocates the record and hands it over as window data. The kWmDestroy case of
// procedure frees it, so a pointer from record() must not be kept past that message.
struct MessageWindow {
  std::deque<std::string> lines;
  std::string tail;  // text after the last line end
  int first = 0;     // first line shown
  // scroll_to recomputes this from the position, so scrolling back to the end turns it on again.
  bool follow = true;  // new lines scroll the newest into view
};

// Per thread, so each thread writes to its own window. The functions below check the handle with
// win_is_window before they use it.
thread_local WinHandle t_window = nullptr;

MessageWindow *record(WinHandle h) { return static_cast<MessageWindow *>(win_get_data(h)); }


// Counts whole rows after taking the inset off top and bottom: a client height of 320 with a line
// height of 16 gives (320 - 8) / 16 = 19. The result is at least 1, so paging still moves in a
// tiny window.
int rows_shown(WinHandle h) {
  GdiRect r{};
  win_get_client_rect(h, &r);
  return std::max(1, (r.bottom - r.top - 2 * kMessageWindowInset) / layer_system_line_height());
}

int last_first(WinHandle h, const MessageWindow *m) {
  return std::max(0, static_cast<int>(m->lines.size()) - rows_shown(h));
}

// Scrolling, resizing and appending end here. With 100 lines and 19 rows top is 81: a request for
// 90 stops at 81 and sets follow, while 80 clears it. When the lines fit, top is 0 and follow is
// on.
void scroll_to(WinHandle h, MessageWindow *m, int first) {
  const int top = last_first(h, m);
  m->first = std::min(std::max(first, 0), top);
  m->follow = m->first == top;
  win_set_scroll_range(h, kSbVert, 0, top, 0);
  win_set_scroll_pos(h, kSbVert, m->first, 1);
  win_invalidate(h);
}

void paint(WinHandle h, MessageWindow *m) {
  GdiHandle dc = win_begin_paint(h);
  if (!dc) return;
  GdiRect r{};
  win_get_client_rect(h, &r);
  GdiHandle brush = gdi_create_solid_brush(kBackground);
  gdi_fill_rect(dc, &r, brush);
  gdi_delete_object(brush);
  // The previous font goes back into the context before the paint ends.
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  gdi_set_text_colour(dc, kText);
  gdi_set_bk_mode(dc, kGdiTransparent);
  gdi_set_text_align(dc, kGdiTaLeft | kGdiTaTop);
  const int lh = layer_system_line_height(), rows = rows_shown(h);
  for (int k = 0; k < rows && m->first + k < static_cast<int>(m->lines.size()); ++k) {
    const std::string &s = m->lines[static_cast<size_t>(m->first + k)];
    if (!s.empty()) gdi_text_out(dc, kMessageWindowInset, kMessageWindowInset + k * lh, s.data(), static_cast<int>(s.size()));
  }
  gdi_select_object(dc, old);
  win_end_paint(h, dc);
}

intptr_t procedure(WinHandle h, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  MessageWindow *m = record(h);
  switch (message) {
    case kWmPaint:
      if (m) paint(h, m);
      return 0;
    case kWmSize:
      // A following window stays on the newest line at its new size; otherwise the first line is
      // kept as far as the new range allows.
      if (m) scroll_to(h, m, m->follow ? last_first(h, m) : m->first);
      return 0;
    case kWmVScroll: {
      if (!m) return 0;
      const int page = rows_shown(h);
      switch (win_low_word(static_cast<intptr_t>(wparam))) {
        case kSbLineUp: scroll_to(h, m, m->first - 1); break;
        case kSbLineDown: scroll_to(h, m, m->first + 1); break;
        case kSbPageUp: scroll_to(h, m, m->first - page); break;
        case kSbPageDown: scroll_to(h, m, m->first + page); break;
        case kSbTop: scroll_to(h, m, 0); break;
        case kSbBottom: scroll_to(h, m, last_first(h, m)); break;
        case kSbThumbPosition:
        case kSbThumbTrack: scroll_to(h, m, win_high_word(static_cast<intptr_t>(wparam))); break;
        default: break;
      }
      return 0;
    }
    case kWmMouseWheel: {
      if (!m) return 0;
      // The cast restores the sign of the wheel distance: -240 gives -2 notches and moves 6 lines
      // down. Less than 120 counts as no notch.
      const int notches = static_cast<int16_t>(win_high_word(static_cast<intptr_t>(wparam))) / 120;
      scroll_to(h, m, m->first - 3 * notches);
      return 0;
    }
    case kWmDestroy:
      delete m;
      if (t_window == h) t_window = nullptr;
      return 0;
    default:
      return win_default_proc(h, message, wparam, lparam);
  }
}

WinHandle open_window() {
  static const bool registered = [] {
    win_register_class(kClassName, procedure, kCursorArrow, kBackground);
    return true;
  }();
  (void)registered;
  WinMetrics metrics{};
  win_get_metrics(&metrics);
  auto *m = new MessageWindow;
  // Left bottom of the desktop, out of the way of the graphics windows,
  // and shown behind the window that has the user's input.
  WinHandle h = win_create_window(kClassName, "KELVOR messages", kWsOverlappedWindow | kWsVScroll, 0,
                                  std::max(0, metrics.desktop_height - kHeight), kWidth, kHeight, nullptr, m);
  if (!h) {
    // Without a window no destroy message will free the record.
    delete m;
    return nullptr;
  }
  // Read before the new window is shown, since showing it may change the active window.
  WinHandle active = win_active_window();
  win_show_window(h, 1);
  if (active) win_set_foreground(active);
  return h;
}

}  // namespace

// Text without a line end waits in tail, neither painted nor returned: "ab" followed by "c\nd"
// stores the line "abc" and leaves "d" in tail.
int win_message_window_append(const char *text) {
  if (!text) return 0;
  if (!t_window || !win_is_window(t_window)) t_window = open_window();
  if (!t_window) return 0;
  MessageWindow *m = record(t_window);
  for (const char *p = text; *p;) {
    const char *end = std::strchr(p, '\n');
    if (!end) {
      m->tail += p;
      break;
    }
    m->tail.append(p, static_cast<size_t>(end - p));
    m->lines.push_back(std::move(m->tail));
    // A moved-from string has no specified content, so it is emptied before the next line.
    m->tail.clear();
    if (m->lines.size() > static_cast<size_t>(kMessageWindowLines)) {
      m->lines.pop_front();
      // Dropping the front line shifts the indexes down by one; moving first along keeps the same
      // text in view.
      if (!m->follow && m->first > 0) --m->first;
    }
    p = end + 1;
  }
  scroll_to(t_window, m, m->follow ? last_first(t_window, m) : m->first);
  win_update_window(t_window);
  win_present(t_window);
  return 1;
}

WinHandle win_message_window() { return t_window && win_is_window(t_window) ? t_window : nullptr; }

// Returns the full length even when the copy is cut: lines "ab" and "c" give 5, and a capacity of
// 4 receives "ab\n". A null buffer just measures.
int win_message_window_text(char *buffer, int capacity) {
  std::string all;
  if (WinHandle h = win_message_window())
    for (const std::string &s : record(h)->lines) all += s + "\n";
  if (buffer && capacity > 0) {
    const size_t n = std::min(all.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(buffer, all.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int>(all.size());
}

int win_message_window_layout(int *first, int *rows, int *height) {
  WinHandle h = win_message_window();
  if (!h) return 0;
  if (first) *first = record(h)->first;
  if (rows) *rows = rows_shown(h);
  if (height) *height = layer_system_line_height();
  return 1;
}

void win_message_window_close() {
  if (WinHandle h = win_message_window()) win_destroy_window(h);
  t_window = nullptr;
}
