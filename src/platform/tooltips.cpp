// Tooltips of the window layer: a pop-up per control, owned by it, shown by
// the hover tracking that the layer's pointer routing drives.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"
#include "platform/window_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Made by win_add_tooltip and freed by tooltip_proc when the tooltip's window is destroyed. The
// map and the window's data hold plain pointers to it.
struct Tip {
  WinHandle control;
  WinHandle window;
  std::u16string text;
};

// Guards the map. It is not recursive, and tooltip_proc takes it on destruction, so it must not be
// held across a call that may destroy a tooltip window.
std::mutex g_lock;
// control -> its tooltip; like windows, kept until destroyed or the process ends.
std::unordered_map<WinHandle, Tip *> &g_tips = *new std::unordered_map<WinHandle, Tip *>;

// Where the pointer rests, per thread (windows belong to their thread).
struct Hover {
  WinHandle control = nullptr;  // the control with a tooltip under the pointer
  Clock::time_point since;      // the last move over it
  bool shown = false;
  bool suppressed = false;      // clicked: no tooltip until the pointer leaves the control
};
thread_local Hover t_hover;

// The lock is gone when the pointer is returned, so the result holds only until the tooltip's
// window is destroyed.
Tip *tip_of(WinHandle control) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_tips.find(control);
  return it == g_tips.end() ? nullptr : it->second;
}

// Splits at line feeds and drops carriage returns. There is at least one line, and a final line
// feed adds an empty one: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::u16string> lines_of(const std::u16string &text) {
  std::vector<std::u16string> lines(1);
  for (char16_t c : text) {
    if (c == u'\n') lines.emplace_back();
    else if (c != u'\r') lines.back() += c;
  }
  return lines;
}

// The text's extent in the system font: widest line and line height.
void measure(const std::u16string &text, int *width, int *line_height, int *count) {
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  GdiTextMetrics tm{};
  gdi_get_text_metrics(dc, &tm);
  const std::vector<std::u16string> lines = lines_of(text);
  int widest = 0;
  for (const std::u16string &l : lines) {
    // The width is the sum of the widths of the single UTF-16 units, in the same font that
    // paint_tip selects.
    int total = 0;
    for (char16_t c : l) {
      int w = 0;
      gdi_get_char_width(dc, c, c, &w);
      total += w;
    }
    widest = std::max(widest, total);
  }
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
  *width = widest;
  *line_height = tm.height;
  *count = static_cast<int>(lines.size());
}

void paint_tip(WinHandle h, const Tip *t) {
  GdiHandle dc = win_begin_paint(h);
  if (!dc) return;
  GdiRect r{};
  win_get_client_rect(h, &r);
  GdiHandle face = gdi_create_solid_brush(kColourTooltip), edge = gdi_create_solid_brush(kColourWindowText);
  gdi_fill_rect(dc, &r, face);
  // Right and bottom edges are exclusive, so these four rectangles form a one-pixel frame just
  // inside the client area.
  const GdiRect sides[4] = {{0, 0, r.right, 1}, {0, r.bottom - 1, r.right, r.bottom}, {0, 0, 1, r.bottom},
                            {r.right - 1, 0, r.right, r.bottom}};
  for (const GdiRect &s : sides) gdi_fill_rect(dc, &s, edge);
  gdi_delete_object(face);
  gdi_delete_object(edge);
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  gdi_set_text_colour(dc, kColourWindowText);
  gdi_set_bk_mode(dc, kGdiTransparent);
  GdiTextMetrics tm{};
  gdi_get_text_metrics(dc, &tm);
  // Starts inside the frame and the padding. show() adds the same pixel and padding on both sides,
  // so the two must change together.
  int y = 1 + kTooltipPadY;
  for (const std::u16string &l : lines_of(t->text)) {
    // An empty line draws nothing but still moves y down by a line.
    if (!l.empty())
      gdi_text_out_w(dc, 1 + kTooltipPadX, y, reinterpret_cast<const uint16_t *>(l.data()), static_cast<int>(l.size()));
    y += tm.height;
  }
  gdi_select_object(dc, old);
  win_end_paint(h, dc);
}

intptr_t tooltip_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  auto *t = static_cast<Tip *>(win_get_data(h));
  if (m == kWmPaint && t) {
    paint_tip(h, t);
    return 0;
  }
  if (m == kWmDestroy && t) {
    {
      std::lock_guard<std::mutex> lock(g_lock);
      auto it = g_tips.find(t->control);
      // The entry is erased only if it still points to this tooltip, so another one registered for
      // the same control would stay.
      if (it != g_tips.end() && it->second == t) g_tips.erase(it);
    }
    // Without this the hover state of this thread would go on naming a control whose tooltip is
    // gone.
    if (t_hover.control == t->control) t_hover = Hover{};
    delete t;
    return 0;
  }
  return win_default_proc(h, m, wp, lp);
}

void register_tooltip_class() {
  static std::once_flag once;
  std::call_once(once, [] { win_register_class(kTooltipClass, tooltip_proc, kCursorArrow, kColourTooltip); });
}

void hide(WinHandle control) {
  if (Tip *t = control ? tip_of(control) : nullptr)
    if (win_is_visible(t->window)) win_show_window(t->window, 0);
}

// Sizes the tooltip to its text and shows it below the pointer, inside the desktop.
void show(Tip *t) {
  int tw, lh, n;
  measure(t->text, &tw, &lh, &n);
  // The 2 is the frame, one pixel on each side.
  const int w = tw + 2 * kTooltipPadX + 2, h = n * lh + 2 * kTooltipPadY + 2;
  int px = 0, py = 0;
  win_get_cursor_pos(&px, &py);
  WinMetrics m{};
  win_get_metrics(&m);
  // The inner min keeps the right edge on the desktop. The outer max wins when the tooltip is
  // wider than the desktop, so its text starts at the left edge.
  int x = std::max(0, std::min(px, m.desktop_width - w));
  int y = py + kTooltipOffsetY;
  // With no room below, the tooltip goes 4 pixels above the pointer, or to the top edge if that is
  // too high.
  if (y + h > m.desktop_height) y = std::max(0, py - h - 4);
  win_move_window(t->window, x, y, w, h);
  win_show_window(t->window, 1);
  // A tooltip that was already visible may have new text at the same size, so a repaint is forced
  // and carried out at once.
  win_invalidate(t->window);
  win_update_window(t->window);
}

}  // namespace

int win_add_tooltip(WinHandle control, const uint16_t *text) {
  if (!win_is_window(control)) return 0;
  const bool empty = !text || !*text;
  Tip *t = tip_of(control);
  if (empty) {
    // Empty text removes the tooltip. The destruction runs tooltip_proc, which erases the map
    // entry and frees t, so t must not be used afterwards.
    if (t) win_destroy_window(t->window);
    return 0;
  }
  const std::u16string s(reinterpret_cast<const char16_t *>(text));
  if (t) {
    t->text = s;
    if (win_is_visible(t->window)) show(t);
    return 1;
  }
  register_tooltip_class();
  // The record exists before its window, because the window is given the pointer when it is
  // created.
  t = new Tip{control, nullptr, s};
  WinHandle w = win_create_window(kTooltipClass, "", kWsPopup, 0, 0, 1, 1, control, t);
  if (!w) {
    delete t;
    return 0;
  }
  t->window = w;
  win_set_no_activate(w);
  win_set_topmost(w, 1);
  std::lock_guard<std::mutex> lock(g_lock);
  // Entered last, so a lookup cannot find a tooltip whose window is not set yet.
  g_tips[control] = t;
  return 1;
}

WinHandle win_get_tooltip(WinHandle control) {
  Tip *t = tip_of(control);
  return t ? t->window : nullptr;
}

void tooltip_pointer(WinHandle target, uint32_t message) {
  WinHandle control = nullptr;
  // Climbs from the target to its parents, so a child without a tooltip shows that of the nearest
  // ancestor that has one.
  for (WinHandle w = target; w && !control; w = win_get_parent(w))
    if (tip_of(w)) control = w;
  // Entering another control, or none, hides the old tooltip and clears shown and suppressed,
  // which starts a fresh delay.
  if (control != t_hover.control) {
    hide(t_hover.control);
    t_hover = Hover{};
    t_hover.control = control;
    t_hover.since = Clock::now();
  }
  if (!control) return;
  if (message == kWmMouseMove) {
    if (!t_hover.shown) t_hover.since = Clock::now();  // the delay runs from where the pointer rests
    return;
  }
  if (message == kWmLButtonDown || message == kWmRButtonDown || message == kWmLButtonUp ||
      message == kWmRButtonUp || message == kWmMouseWheel) {
    hide(control);
    t_hover.shown = false;
    // A click or the wheel silences the tooltip for as long as the pointer stays on this control.
    t_hover.suppressed = true;
  }
}

// Has to be called repeatedly, since a resting pointer sends no messages. It shows the tooltip
// once per stay, after the delay has passed without a move.
void tooltip_tick() {
  Hover &h = t_hover;
  if (!h.control || h.shown || h.suppressed) return;
  if (Clock::now() - h.since < std::chrono::milliseconds(kTooltipDelayMs)) return;
  Tip *t = tip_of(h.control);
  // The control may have been destroyed or hidden during the delay.
  if (!t || !win_is_window(h.control) || !win_is_visible(h.control)) {
    h = Hover{};
    return;
  }
  h.shown = true;
  show(t);
}
