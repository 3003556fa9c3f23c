// Bringing the windows up to date from their backing bitmaps, the desktop
// and window metrics, and the right button sent by program code.
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "screen/screen.h"

namespace {

// Maps the scroll bar's range onto the part of the bitmap that does not fit the view. Range 0 to
// 100, position 25, bitmap 1200 and view 800 give 25 * 400 / 100 = 100. A failed query or an empty
// range gives 0, as does a bitmap smaller than the view.
int offset(WinHandle w, int bar, int bitmap_size, int view_size) {
  int lo = 0, hi = 0;
  if (!win_get_scroll_range(w, bar, &lo, &hi) || hi == lo) return 0;
  const int v = (win_get_scroll_pos(w, bar) - lo) * (bitmap_size - view_size) / (hi - lo);
  return v < 0 ? 0 : v;
}

void copy_to_window(WinHandle w, GdiHandle source, int x0, int y0, int width, int height) {
  GdiHandle dc = win_get_dc(w);
  if (!dc) return;
  gdi_bit_blt(dc, 0, 0, width, height, source, x0, y0, kGdiSrcCopy);
  win_release_dc(w, dc);
}

// Takes and handles every message waiting for the thread; true when one of
// them was a paint.
bool drain_messages() {
  bool painted = false;
  if (win_queue_status() == 0) return false;
  WinMsg m;
  while (win_peek_message(&m, 1)) {
    if (m.message == kWmQuit) {
      // Draining must stop after posting again, or the loop would keep taking its own quit
      // message.
      win_post_quit(static_cast<int>(m.wparam));  // kept for the loop it belongs to
      break;
    }
    painted = painted || m.message == kWmPaint;
    win_translate_message(&m);
    win_dispatch_message(&m);
  }
  return painted;
}

}  // namespace

void scr_update(GlobalState *st) {
  OutputRecord *r = st ? st->output_record : nullptr;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm) return;
  bool any = r->widget_backing_count > 0;
  for (const WindowSlot &s : wm->slots) any = any || s.open;
  if (!any) return;
  // Pending lines must reach the bitmaps before any paint or copy below shows them.
  flush_pending_vectors(st, 1);
  // A paint handled here counts as the update, and the copies below are left out.
  if (drain_messages()) return;
  if (r->opengl) {
    scr_gl_show(r, nullptr);
    return;
  }
  for (int i = 0; i < r->widget_backing_count; ++i) {
    const WidgetBacking *b = r->widget_backings ? r->widget_backings[i] : nullptr;
    if (!b) continue;
    const int x0 = b->scrollable ? offset(b->window, kSbHorz, b->bitmap_width, b->view_width) : 0;
    const int y0 = b->scrollable ? offset(b->window, kSbVert, b->bitmap_height, b->view_height) : 0;
    copy_to_window(b->window, b->dc, x0, y0, b->view_width, b->view_height);
  }
  if (!wm->backing_store) return;
  for (const WindowSlot &s : wm->slots) {
    // Finished slots are passed over because scr_finish_wait has taken the picture out of their
    // context; a copy from it would not show the plot.
    if (!s.open || !s.dc || s.finished) continue;
    const bool scroll = wm->external_mode && s.scrollable;
    const int x0 = scroll ? offset(s.window, kSbHorz, s.bitmap_width, s.view_width) : 0;
    const int y0 = scroll ? offset(s.window, kSbVert, s.bitmap_height, s.view_height) : 0;
    copy_to_window(s.window, s.dc, x0, y0, s.view_width, s.view_height);
  }
  // The copies are shown now, not at the next wait.
  WinMsg m;
  // The peek leaves the message in the queue, and only a paint at its head starts another round of
  // handling.
  if (win_peek_message(&m, 0) && m.message == kWmPaint) drain_messages();
}

// Acts as a click of the right button in the current window, provided its slot is open. The mask
// keeps the index within the eight slots.
int scr_send_mb2(GlobalState *st) {
  OutputRecord *r = st ? st->output_record : nullptr;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (wm && wm->initialised && wm->slots[wm->current_slot & 7].open && wm->current_window)
    win_send_message(wm->current_window, kWmRButtonUp, 0, 0);
  return 0;
}

// Kind 1 asks for the client size, kind 2 for the window's position on the desktop, and any other
// value for the desktop's size and depth.
void scr_get_metrics(GlobalState *st, int *width, int *height, int *depth, int *kind) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (*kind != 1 && *kind != 2) {
    if (wm && wm->initialised) {
      *width = r->desktop_width;
      *height = r->desktop_height;
      *depth = r->bits_per_pixel;
    } else {
      WinMetrics m;
      win_get_metrics(&m);
      *width = m.desktop_width;
      *height = m.desktop_height;
      *depth = m.bits_per_pixel;
    }
    return;
  }
  *width = *height = 0;
  if (!wm || !wm->initialised) return;
  // Waiting messages are handled first, so that a move or resize still in the queue is reflected
  // in the rectangle.
  drain_messages();
  *depth = 0;
  GdiRect rect{0, 0, 0, 0};
  if (*kind == 1) {
    win_get_client_rect(wm->current_window, &rect);
    *width = rect.right;
    *height = rect.bottom;
  } else {
    win_get_window_rect(wm->current_window, &rect);
    *width = rect.left;
    *height = rect.top;
  }
}

// Draws the pending lines and brings a graphics window up to date.
extern "C" void sendbf(void) {
  GlobalState *st = enter_routine(0, 3, "sendbf");
  if (!st) return;
  // The open polyline has to be passed on before scr_update copies the bitmaps, or its last lines
  // would be missing from the window.
  if (st->level > 0) flush_polyline(st);
  if (is_screen_device(st->device_code)) scr_update(st);
}
