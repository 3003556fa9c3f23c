// Scroll bars: their geometry and look, shared by the scroll-bar control and
// the bars of windows, and the tracking of the pointer on a window's bars.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/controls.h"
#include "platform/window_internal.h"

namespace {

constexpr int kMinThumb = 8;  // a thumb sized to a small share stays this long at least

// The press on a window's bar that the pointer input up to the release belongs to.
struct Press {
  // The window and bar together name the press. A null window and bar -1 mean that no press is
  // being followed.
  WinHandle window = nullptr;
  // grab is the distance from the start of the thumb to the pointer at the press, so that a drag
  // keeps the thumb under the same spot of the pointer.
  int bar = -1, part = -1, grab = 0;
};
thread_local Press t_press;

// Packs the scroll code into the low word and the position into the high word. The message carries
// the low 16 bits of the position, so a longer one has to be read from the bar's track position.
void request(WinHandle h, int bar, int code, int pos) {
  const uintptr_t wp = (static_cast<uintptr_t>(code) & 0xFFFF) | ((static_cast<uintptr_t>(pos) & 0xFFFF) << 16);
  win_send_message(h, bar == kSbVert ? kWmVScroll : kWmHScroll, wp, 0);
}

}  // namespace

// Lays the bar out along its length. With 16-pixel arrows, a length of 132, the range 0..99 and a
// page of 10, the track is 100, the reach 90, the thumb 10 and the travel 90. Position 45 then
// puts the thumb at 16 + 45 * 90 / 90 = 61.
LayerBar layer_bar(int length, int minimum, int maximum, int page, int pos) {
  LayerBar b{};
  b.length = std::max(0, length);
  // On a short bar the arrows share the length, so the track never becomes negative: a length of
  // 20 gives arrows of at most 10.
  b.arrow = std::min(kCtlArrowSize, b.length / 2);
  const int track = b.length - 2 * b.arrow;
  // Counted in 64 bits, because a range from a very low to a very high int does not fit an int.
  const int64_t span = static_cast<int64_t>(maximum) - minimum + 1;
  int64_t reach;
  if (page > 0) {
    // The last position shows the last full page, so the reach is the span less one page. A page
    // that covers the whole range leaves 0, which disables the bar.
    reach = std::max<int64_t>(0, span - page);
    // The lower bound is cut to the track as well, because std::clamp needs its bounds in order
    // even when the track is shorter than the smallest thumb.
    b.thumb_length = static_cast<int>(std::clamp<int64_t>(track * static_cast<int64_t>(page) / std::max<int64_t>(1, span),
                                                         std::min(kMinThumb, track), std::max(0, track)));
  } else {
    reach = std::max<int64_t>(0, span - 1);
    b.thumb_length = std::min(b.arrow, std::max(0, track));
  }
  b.reach = static_cast<int>(std::min<int64_t>(reach, INT32_MAX));
  b.enabled = b.reach > 0;
  b.travel = std::max(0, track - b.thumb_length);
  const int64_t at = std::clamp<int64_t>(static_cast<int64_t>(pos) - minimum, 0, b.reach);
  b.thumb = b.arrow + (b.reach > 0 ? static_cast<int>(at * b.travel / b.reach) : 0);
  return b;
}

// The ends are tested before the thumb, on half-open stretches, so each pixel of the bar belongs
// to one part. A disabled bar or a point off the bar gives -1.
int layer_bar_part(const LayerBar &b, int along) {
  if (!b.enabled || along < 0 || along >= b.length) return -1;
  if (along < b.arrow) return kSbLineUp;
  if (along >= b.length - b.arrow) return kSbLineDown;
  if (along < b.thumb) return kSbPageUp;
  if (along >= b.thumb + b.thumb_length) return kSbPageDown;
  return kSbThumbTrack;
}

// The inverse of the thumb placement in layer_bar. In the example there, a thumb at 61 taken at 64
// has a grab of 3, and moving to 74 gives (74 - 3 - 16) * 90 / 90 = 55. The clamp lets the pointer
// run past either end.
int layer_bar_pos_at(const LayerBar &b, int minimum, int along, int grab) {
  if (b.travel <= 0 || b.reach <= 0) return minimum;
  const double v = std::round(static_cast<double>(along - grab - b.arrow) * b.reach / b.travel);
  return minimum + static_cast<int>(std::clamp(v, 0.0, static_cast<double>(b.reach)));
}

void layer_paint_bar(GdiHandle dc, int x, int y, int width, int height, bool vertical, const LayerBar &b,
                     bool own_colours) {
  // A box from..to along the bar, across its whole thickness.
  auto box = [&](int from, int to) {
    const int l = vertical ? x : x + from, t = vertical ? y + from : y;
    const int r = vertical ? x + width : x + to, bt = vertical ? y + to : y + height;
    if (own_colours) layer_fill(dc, l, t, r, bt, kColourButtonFace);
    layer_bevel(dc, l, t, r, bt, false);
  };
  // The trough goes first, since the boxes are painted over it.
  if (own_colours) layer_fill(dc, x, y, x + width, y + height, kColourTrough);
  box(0, b.arrow);
  box(b.length - b.arrow, b.length);
  if (b.enabled && b.thumb_length > 0) box(b.thumb, b.thumb + b.thumb_length);
  const uint32_t ink = b.enabled ? kColourWindowText : kColourGreyText;
  if (vertical) {
    layer_triangle(dc, x + width / 2, y + b.arrow / 2, 2, ink);
    layer_triangle(dc, x + width / 2, y + b.length - b.arrow / 2 - 1, 3, ink);
  } else {
    layer_triangle(dc, x + b.arrow / 2, y + height / 2, 0, ink);
    layer_triangle(dc, x + b.length - b.arrow / 2 - 1, y + height / 2, 1, ink);
  }
}

intptr_t layer_bar_message(WinHandle h, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  const int bar = wparam == kHtVScroll ? kSbVert : wparam == kHtHScroll ? kSbHorz : -1;
  GdiRect r{};
  WinScrollInfo s{};
  if (bar < 0 || !win_bar_rect(h, bar, &r) || !win_get_scroll_info(h, bar, &s)) {
    // A release away from the bars still ends this window's press.
    if (message == kWmNcLButtonUp && t_press.window == h) t_press = Press{};
    return 0;
  }
  const bool vertical = bar == kSbVert;
  // The halves are sign-extended, so that coordinates left of or above the origin stay negative.
  const int x = static_cast<int16_t>(win_low_word(lparam)), y = static_cast<int16_t>(win_high_word(lparam));
  const int along = vertical ? y - r.top : x - r.left;
  // Built from the track position, so during a drag the geometry follows the held thumb.
  const LayerBar b =
      layer_bar(vertical ? r.bottom - r.top : r.right - r.left, s.minimum, s.maximum, s.page, s.track_pos);
  const bool mine = t_press.window == h && t_press.bar == bar;
  switch (message) {
    case kWmNcLButtonDown: {
      const int part = layer_bar_part(b, along);
      t_press = Press{h, bar, part, along - b.thumb};
      if (part == kSbThumbTrack) win_drag_thumb(h, bar, 1, s.pos);
      else if (part >= 0) request(h, bar, part, 0);
      return 0;
    }
    case kWmNcMouseMove:
      if (mine && t_press.part == kSbThumbTrack) {
        const int p = layer_bar_pos_at(b, s.minimum, along, t_press.grab);
        // The track position is set before the owner is told, so a handler that asks for it sees
        // the new value.
        win_drag_thumb(h, bar, 1, p);
        request(h, bar, kSbThumbTrack, p);
      }
      return 0;
    case kWmNcLButtonUp: {
      if (!mine) return 0;
      // Copied and cleared before any message goes out, so that a handler which leads back here
      // finds no press pending.
      const Press p = t_press;
      t_press = Press{};
      if (p.part == kSbThumbTrack) {
        // The owner reads the whole position as the track position while the thumb is still held.
        request(h, bar, kSbThumbPosition, s.track_pos);
        win_drag_thumb(h, bar, 0, s.track_pos);
      }
      if (p.part >= 0) request(h, bar, kSbEndScroll, 0);
      return 0;
    }
    default:
      return 0;
  }
}
