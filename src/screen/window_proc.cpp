// The window procedure of the graphics windows (and of draw widgets): the
// backing bitmap at creation, repaint and scrolling from it, size reports,
// closing, and the keys and mouse buttons that feed the waits and the
// cursor-input loops.
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "screen/screen.h"

namespace {

// With input_cursor 0 no input loop has put up a shape of its own, so the pointer is left as it
// is.
void restore_cursor(WindowManager *wm) {
  if (wm->input_cursor != 0) scr_set_cursor(wm->class_cursor);
}

// Offset of the view into a scrollable picture from the window's scroll bars.
int scroll_offset(WinHandle w, int bar, int bitmap_size, int view_size) {
  int lo = 0, hi = 0;
  // A failed query or an empty range means there is nothing to scroll; leaving here also keeps hi
  // - lo from being a zero divisor below.
  if (!win_get_scroll_range(w, bar, &lo, &hi) || hi == lo) return 0;
  // Multiplied before divided, so integer division loses little: range 0 to 100, position 50,
  // bitmap 1000 and view 600 give 50 * 400 / 100 = 200.
  const int v = (win_get_scroll_pos(w, bar) - lo) * (bitmap_size - view_size) / (hi - lo);
  // A view larger than its bitmap makes the product negative; the copy then starts at 0.
  return v < 0 ? 0 : v;
}

// A full buffer drops the point and raises input_overflow, while input_count stays at input_max.
void store_point(WindowManager *wm, int x, int y) {
  if (wm->input_count >= wm->input_max) {
    wm->input_overflow = 1;
    return;
  }
  // Without both arrays the point is still counted, so the tests on input_count keep working;
  // readers of input_x must check it for null.
  if (wm->input_x && wm->input_y) {
    wm->input_x[wm->input_count] = x;
    wm->input_y[wm->input_count] = y;
  }
  wm->input_count++;
}

// Mode 5 gives kind 0, a rectangle; modes 6 and 7 give 1 and 2, both drawn as a line. Drawing
// inverts, so a second call with unchanged corners erases the figure.
void band_figure(WindowManager *wm, WinHandle w) {
  scr_xor_figure(w, wm->band_x1, wm->band_y1, wm->band_x2, wm->band_y2, wm->input_mode - 5);
}

// Draws a figure of one point at the press, so that the first move_band has something to erase.
// The capture keeps moves and the release coming when the mouse leaves the window.
void anchor_band(WindowManager *wm, WinHandle w, int x, int y) {
  wm->band_x1 = wm->band_x2 = x;
  wm->band_y1 = wm->band_y2 = y;
  scr_set_cursor(wm->input_cursor);
  wm->band_state = 1;
  band_figure(wm, w);
  win_set_capture(w);
}

// Erases, moves the free corner, draws again: the corners must not change between a drawing and
// its erasure, or traces stay on the screen.
void move_band(OutputRecord *r, WindowManager *wm, WinHandle w, int x, int y) {
  if (wm->band_state == 0) return;
  band_figure(wm, w);
  // Each coordinate is checked by itself: with the mouse beyond the right edge, x keeps its last
  // value while y still follows.
  if (x >= 0 && x <= r->area_width - 1) wm->band_x2 = x;
  if (y >= 0 && y <= r->area_height - 1) wm->band_y2 = y;
  band_figure(wm, w);
  wm->band_state = 2;
}

// Ends a wait or input loop according to input_mode. Modes 2, 3, 5 and 6 end by the left button,
// so here they only receive the code 6.
void end_of_wait(OutputRecord *r, WindowManager *wm, WinHandle w) {
  if (w != wm->current_window) return;
  wm->input_code = 6;
  if (wm->input_mode == 1 || wm->input_mode == 7) {
    if (wm->input_mode == 7) {
      // Inverting every stored segment a second time takes the drawn polyline off the picture.
      for (int i = 1; i < wm->input_count && wm->input_x; ++i)
        scr_xor_figure(w, wm->input_x[i - 1], wm->input_y[i - 1], wm->input_x[i], wm->input_y[i], 1);
      // The segment that follows the mouse is not among the stored points and needs its own
      // erasure; state 2 says that it has been moved since the last press or release.
      if (wm->band_state == 2) scr_xor_figure(w, wm->band_x1, wm->band_y1, wm->band_x2, wm->band_y2, 1);
    }
    win_post_quit(0);
    restore_cursor(wm);
    return;
  }
  if (wm->input_mode == 4) {
    win_post_quit(0);
    restore_cursor(wm);
    return;
  }
  if (wm->input_mode != 0) return;
  if (wm->page_wait) {
    win_post_quit(0);
  } else if (wm->wait_kind == 0 && !wm->external_mode) {
    // This kind of wait ends by closing the windows, not just by leaving the message loop.
    scr_close_all(current_global_state());
  } else if (wm->wait_kind == 1 && !wm->external_mode && wm->final_wait) {
    win_post_quit(0);
  }
  (void)r;
}

void repaint(OutputRecord *r, WindowManager *wm, WinHandle w) {
  GdiHandle dc = win_begin_paint(w);
  if (!dc) return;
  if (r->opengl) scr_gl_show(r, w);
  // Slots and widgets are both searched by window handle, and each match is copied from its own
  // bitmap. An OpenGL picture has been shown above and skips this.
  if (wm->backing_store && !r->opengl) {
    for (const WindowSlot &s : wm->slots) {
      // A finished window's picture left its context: the client keeps it.
      if (!s.open || s.finished || s.window != w || !s.dc) continue;
      // Slot pictures follow the scroll bars only in external mode; otherwise they are copied from
      // their upper left corner.
      const bool scroll = wm->external_mode && s.scrollable;
      const int x0 = scroll ? scroll_offset(w, kSbHorz, s.bitmap_width, s.view_width) : 0;
      const int y0 = scroll ? scroll_offset(w, kSbVert, s.bitmap_height, s.view_height) : 0;
      gdi_bit_blt(dc, 0, 0, s.view_width, s.view_height, s.dc, x0, y0, kGdiSrcCopy);
    }
    for (int i = 0; i < r->widget_backing_count; ++i) {
      const WidgetBacking *b = r->widget_backings ? r->widget_backings[i] : nullptr;
      if (!b || b->window != w) continue;
      const int x0 = b->scrollable ? scroll_offset(w, kSbHorz, b->bitmap_width, b->view_width) : 0;
      const int y0 = b->scrollable ? scroll_offset(w, kSbVert, b->bitmap_height, b->view_height) : 0;
      gdi_bit_blt(dc, 0, 0, b->view_width, b->view_height, b->dc, x0, y0, kGdiSrcCopy);
    }
  }
  win_end_paint(w, dc);
}

// Turns a scroll bar request into a position from 0 to hi: with hi 100, a step of 10 from 95 gives
// 105 and is cut to 100. Unlisted requests change nothing.
void scroll(GlobalState *st, WinHandle w, int bar, uintptr_t wparam) {
  int lo = 0, hi = 0;
  win_get_scroll_range(w, bar, &lo, &hi);
  const int p = win_get_scroll_pos(w, bar);
  int np;
  switch (win_low_word(static_cast<intptr_t>(wparam))) {
    case 0: np = p - 1; break;
    case 1: np = p + 1; break;
    case 2: np = p - 10; break;
    case 3: np = p + 10; break;
    case 4: case 5: np = win_high_word(static_cast<intptr_t>(wparam)); break;
    case 6: np = 0; break;
    case 7: np = hi; break;
    default: return;
  }
  if (np < 0) np = 0;
  if (np > hi) np = hi;
  // The position is set before the update because repaint reads the offset back from the scroll
  // bar.
  win_set_scroll_pos(w, bar, np, 1);
  scr_update(st);
}

}  // namespace

void scr_set_cursor(int shape) {
  if (shape >= kCursorCross && shape <= kCursorUpArrow) win_set_cursor(shape);
}

// Inverts the pixels under the figure, so the same call repeated restores the picture and no copy
// of it has to be kept.
void scr_xor_figure(void *window, int x1, int y1, int x2, int y2, int kind) {
  GdiHandle dc = win_get_dc(window);
  if (!dc) return;
  const int old_rop = gdi_set_rop2(dc, kGdiR2Not);
  if (kind != 0) {
    gdi_move_to(dc, x1, y1);
    gdi_line_to(dc, x2, y2);
    gdi_set_pixel(dc, x2, y2, 0);  // the end pixel, inverted as the rest
  } else {
    // The empty brush keeps the inside of the rectangle from being inverted.
    GdiHandle old_brush = gdi_select_object(dc, gdi_get_stock_object(kGdiNullBrush));
    // GDI leaves out the right and bottom edges, hence the + 1, which is right only for sorted
    // corners: (30,40) and (10,20) become 10, 20, 31, 41.
    const int l = x1 < x2 ? x1 : x2, r = x1 < x2 ? x2 : x1, t = y1 < y2 ? y1 : y2, b = y1 < y2 ? y2 : y1;
    gdi_rectangle(dc, l, t, r + 1, b + 1);
    gdi_select_object(dc, old_brush);
  }
  gdi_set_rop2(dc, old_rop);
  win_release_dc(window, dc);
}

intptr_t scr_window_proc(void *w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  GlobalState *st = current_global_state();
  if (!st) return win_default_proc(w, message, wparam, lparam);
  OutputRecord *r = st->output_record;
  // The record is made on demand, since messages can come before anything else has needed it. If
  // it or its window manager cannot be had, the default procedure takes the message.
  if (!r) r = st->output_record = output_record_alloc(nullptr, 0);
  else if (!r->window_manager && !output_record_alloc(r, 2)) r = nullptr;
  if (!r) return win_default_proc(w, message, wparam, lparam);
  WindowManager *wm = r->window_manager;
  const int px = win_low_word(lparam), py = win_high_word(lparam);
  switch (message) {
    case kWmCreate:
      if (!wm->external_mode && wm->plot_windows_opening) scr_create_backing(st, w);
      return 0;
    case kWmDestroy:
      if (w == wm->current_window && wm->final_wait) win_post_quit(0);
      return 0;
    case kWmSize: {
      // The stored client size survives minimizing, so restoring the window to that size is not
      // reported as a change.
      if (wparam == kSizeMinimized) return 0;
      for (int i = 0; i < 8; ++i) {
        WindowSlot &s = wm->slots[i];
        if (!s.open || s.window != w) continue;
        GdiRect c{0, 0, 0, 0};
        win_get_client_rect(w, &c);
        if (c.right == s.client_width && c.bottom == s.client_height) continue;
        // The new size is kept even without a callback; only the report below depends on one.
        s.client_width = c.right;
        s.client_height = c.bottom;
        if (!r->window_size_callback) continue;
        WinMetrics m;
        win_get_metrics(&m);
        GdiRect outer{0, 0, 0, 0};
        win_get_window_rect(w, &outer);
        // Upper left corner inside the frame: outer corner (100,50), frame 8 and caption 23 give
        // 108 and 50 + 23 + 8 - 1 = 80.
        s.frame_x = outer.left + m.frame_x;
        s.frame_y = outer.top + m.caption_height + m.frame_y - 1;
        r->resized_window = i + 1;
        // Only noted here; the wait is ended at kWmExitSizeMove, once per drag and not at each
        // size on the way.
        if (wm->final_wait) wm->resize_pending = 1;
        break;
      }
      return 0;
    }
    case kWmPaint:
      repaint(r, wm, w);
      return 0;
    case kWmClose:
      // Closing the plot's own window closes them all; another window goes alone. The mask keeps
      // the index within the 8 slots.
      if (w == wm->slots[wm->plot_slot & 7].window) {
        scr_close_all(st);
      } else {
        for (int i = 0; i < 8; ++i)
          if (wm->slots[i].open && wm->slots[i].window == w) scr_close_window(st, i + 1);
      }
      return 0;
    case kWmKeyDown: {
      const int key = static_cast<int>(wparam);
      const int code = key == kVkLeft ? 1 : key == kVkUp ? 2 : key == kVkRight ? 3 : key == kVkDown ? 4
                       : key == kVkEscape ? 27 : 0;
      if (code) {
        wm->input_code = code;
        if (wm->input_mode == 4) {
          win_post_quit(0);
          restore_cursor(wm);
          return 0;
        }
      }
      // The continue key counts only outside the input loops, where input_mode is 0.
      if (wm->continue_key != 0 && wm->input_mode == 0 &&
          ((wm->continue_key == 1 && key == kVkReturn) || (wm->continue_key == 2 && key == kVkEscape))) {
        // The continue key of a NOMB wait ends it as closing the window does.
        if (wm->wait_kind == 5 && wm->final_wait && w == wm->current_window && !wm->external_mode)
          scr_close_all(st);
        else
          end_of_wait(r, wm, w);
        return 0;
      }
      return win_default_proc(w, message, wparam, lparam);
    }
    case kWmChar:
      if (w != wm->current_window) return win_default_proc(w, message, wparam, lparam);
      wm->input_code = static_cast<int>(wparam);
      if (wm->input_mode == 4) {
        win_post_quit(0);
        restore_cursor(wm);
        return 0;
      }
      return win_default_proc(w, message, wparam, lparam);
    case kWmHScroll:
    case kWmVScroll:
      scroll(st, w, message == kWmHScroll ? kSbHorz : kSbVert, wparam);
      return 0;
    case kWmMouseMove:
      if (w != wm->current_window) return 0;
      if (wm->input_mode != 0) scr_set_cursor(wm->input_cursor);
      if (wm->input_mode == 2) store_point(wm, px, py);
      if (wm->input_mode >= 5) {
        // The press itself is not stored in mode 7; its point goes in with the first move, ahead
        // of the one the release adds. It must be stored before move_band.
        if (wm->input_mode == 7 && wm->input_count == 0 && wm->band_state != 0) store_point(wm, wm->band_x1, wm->band_y1);
        move_band(r, wm, w, px, py);
      }
      return 0;
    case kWmLButtonDown:
      if (w != wm->current_window) return 0;
      wm->input_code = 5;
      switch (wm->input_mode) {
        case 0: return win_default_proc(w, message, wparam, lparam);
        case 1: store_point(wm, px, py); break;
        // Mode 2 also stores moves made before the press; the count is reset so that the curve
        // starts at the press.
        case 2: wm->input_count = 0; store_point(wm, px, py); break;
        case 3:
          wm->input_count = 0;
          store_point(wm, px, py);
          win_post_quit(0);
          restore_cursor(wm);
          break;
        case 4: win_post_quit(0); restore_cursor(wm); break;
        default: anchor_band(wm, w, px, py); break;
      }
      return 0;
    case kWmLButtonUp:
      if (w != wm->current_window) return 0;
      switch (wm->input_mode) {
        case 2: win_post_quit(0); restore_cursor(wm); return 0;
        case 5: case 6:
          if (wm->band_state != 0) {
            // Erased and not drawn again: the release point becomes the final corner, and the
            // picture is left without the figure.
            band_figure(wm, w);
            if (px >= 0 && px <= r->area_width - 1) wm->band_x2 = px;
            if (py >= 0 && py <= r->area_height - 1) wm->band_y2 = py;
            win_release_capture();
            restore_cursor(wm);
            win_post_quit(0);
          }
          return win_default_proc(w, message, wparam, lparam);
        case 7:
          // The next segment starts where this one ended, and the nonzero state lets it follow the
          // mouse with no button held.
          wm->band_x1 = px;
          wm->band_y1 = py;
          wm->band_state = 3;
          store_point(wm, px, py);
          win_release_capture();
          return 0;
        default: return win_default_proc(w, message, wparam, lparam);
      }
    case kWmRButtonUp:
      end_of_wait(r, wm, w);
      return 0;
    case kWmExitSizeMove:
      if (wm->resize_pending) {
        // Ends the wait by the same path as a right click; sent, not posted, so it is handled
        // before the flag is cleared.
        win_send_message(w, kWmRButtonUp, 0, 0);
        wm->resize_pending = 0;
        return 0;
      }
      return win_default_proc(w, message, wparam, lparam);
    default:
      return win_default_proc(w, message, wparam, lparam);
  }
}
