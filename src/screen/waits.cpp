// The end-of-plot and new-page waits, the backing bitmaps of the windows,
// kept pictures of draw widgets, and closing every window.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "screen/screen.h"

namespace {

// The pen and bitmap that the first memory context of the process had
// selected before its backing was selected; made once, then only read, so
// every thread may select them back without a lock.
struct InitialObjects {
  GdiHandle pen = nullptr, bitmap = nullptr, palette = nullptr;
};
InitialObjects g_initial;
std::once_flag g_initial_once;

// Copies every open slot's backing bitmap to its window.
void show_pictures(WindowManager *wm) {
  if (!wm->backing_store) return;
  for (const WindowSlot &s : wm->slots) {
    if (!s.open || !s.dc || !s.window) continue;
    int x0, y0;
    scr_slot_scroll_offsets(wm, s, &x0, &y0);
    GdiHandle dc = win_get_dc(s.window);
    gdi_bit_blt(dc, 0, 0, s.view_width, s.view_height, s.dc, x0, y0, kGdiSrcCopy);
    win_release_dc(s.window, dc);
  }
}

// Kind 2 adds no text, since that mode does not wait. Kind 4 shows whole seconds, so 2500 ms reads
// as 2. The limit of 120 fits the 121-byte title of scr_finish_wait.
void append_prompt(char *title, int wait_kind, int key, int delay_ms) {
  const char *text = "";
  char delay[64];
  if (wait_kind == 4) {
    std::snprintf(delay, sizeof delay, " / Delay time %d seconds", delay_ms / 1000);
    text = delay;
  } else if (wait_kind == 5) {
    text = key == 1 ? " / Press RETURN to continue ..." : key == 2 ? " / Press ESC to continue ..." : "";
  } else if (wait_kind != 2) {
    text = key == 1 ? " / Click MB2 or RETURN to continue ..." : key == 2 ? " / Click MB2 or ESC to continue ..."
                                                                          : " / Click MB2 to continue ...";
  }
  append_string(title, text, 120);
}

// Messages are handled until the deadline; then the windows close.
void pump_until(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    WinMsg m;
    while (win_peek_message(&m, 1)) {
      if (m.message == kWmQuit) {
        win_post_quit(0);  // left for the loop that follows
        return;
      }
      win_translate_message(&m);
      win_dispatch_message(&m);
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // The remainder is cut to whole milliseconds, so the wait ends once less than one is left.
    // Otherwise the thread sleeps until a message arrives or the time is up, and the loop checks
    // again.
    if (left <= 0) return;
    win_wait_message(static_cast<int>(left));
  }
}

}  // namespace

// Runs the thread's message loop until the quit message; ending says how the
// wait ends when the event script runs out without a display.
void scr_message_loop(int ending, void *window) { win_run_message_loop(ending, window); }

// Converts scroll positions to the bitmap's top left visible pixel. Range 0 to 50, position 10,
// bitmap 1000 and view 600 give 10 * 400 / 50 = 80. Both offsets stay 0 without scroll bars, and
// an offset is 0 when its range is empty or its query fails.
void scr_slot_scroll_offsets(const WindowManager *wm, const WindowSlot &s, int *x0, int *y0) {
  *x0 = *y0 = 0;
  if (!wm->external_mode || !s.scrollable) return;
  int lo = 0, hi = 0;
  if (win_get_scroll_range(s.window, kSbHorz, &lo, &hi) && hi != lo)
    *x0 = (win_get_scroll_pos(s.window, kSbHorz) - lo) * (s.bitmap_width - s.view_width) / (hi - lo);
  if (win_get_scroll_range(s.window, kSbVert, &lo, &hi) && hi != lo)
    *y0 = (win_get_scroll_pos(s.window, kSbVert) - lo) * (s.bitmap_height - s.view_height) / (hi - lo);
  if (*x0 < 0) *x0 = 0;
  if (*y0 < 0) *y0 = 0;
}

// The handles are null until scr_create_backing has set up the first memory context.
void scr_initial_objects(void **pen, void **bitmap, void **palette) {
  *pen = g_initial.pen;
  *bitmap = g_initial.bitmap;
  *palette = g_initial.palette;
}

// The initial objects are selected back because GDI does not delete a bitmap or pen that a context
// still holds. Callers must therefore come here before they delete the slot's bitmap.
void scr_release_dc(void *dc) {
  if (!dc) return;
  if (g_initial.pen) gdi_select_object(dc, g_initial.pen);
  if (g_initial.bitmap) gdi_select_object(dc, g_initial.bitmap);
  if (gdi_dc_kind(dc) == kGdiDcMemory || gdi_dc_kind(dc) == kGdiDcWindow) gdi_delete_dc(dc);
}

void scr_enable_close(OutputRecord *r, int enable) {
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (wm && wm->current_window) win_enable_close(wm->current_window, enable);
}

// Sets up the drawing context of the current slot: a memory context holding a bitmap when
// backing_store is on, otherwise the window's own context. wm->memory_dc and slot.dc then name the
// same context.
void scr_create_backing(GlobalState *st, void *window) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  WindowSlot &slot = wm->slots[wm->current_slot & 7];
  GdiRect c{0, 0, 0, 0};
  win_get_client_rect(window, &c);
  const int cw = c.right, ch = c.bottom;
  int bw = cw, bh = ch;
  // The bitmap is never smaller than the client area, and each side grows on its own. A client of
  // 800 by 600 with an area of 1200 by 500 gets a bitmap of 1200 by 600.
  if (wm->external_mode && wm->scroll_bars) {
    if (r->area_width > bw) bw = r->area_width;
    if (r->area_height > bh) bh = r->area_height;
  }
  wm->client_size[0] = cw;
  wm->client_size[1] = ch;
  slot.view_width = cw;
  slot.view_height = ch;
  // OpenGL windows need no GDI context, but their view size has been recorded by now.
  if (r->opengl) return;
  GdiHandle window_dc = win_get_dc(window);
  if (wm->backing_store) {
    GdiHandle bitmap = gdi_create_compatible_bitmap(window_dc, bw, bh);
    if (!bitmap) {
      win_release_dc(window, window_dc);
      platform_message_box("Cannot create Bitmap", "kelini");
      win_post_quit(0);
      return;
    }
    wm->current_bitmap = slot.bitmap = bitmap;
    slot.bitmap_width = bw;
    slot.bitmap_height = bh;
    wm->memory_dc = gdi_create_compatible_dc(window_dc);
    GdiHandle replaced_bitmap = gdi_select_object(wm->memory_dc, bitmap);
    GdiHandle replaced_pen = wm->pen ? gdi_select_object(wm->memory_dc, wm->pen) : nullptr;
    // Only the first context of the process supplies these handles. If no pen was selected then,
    // the stored pen stays null and scr_release_dc skips it.
    std::call_once(g_initial_once, [&] {
      g_initial.pen = replaced_pen;
      g_initial.bitmap = replaced_bitmap;
    });
  } else {
    wm->memory_dc = window_dc;
    // The context now belongs to the slot; clearing the local handle keeps the release at the end
    // from giving it back.
    window_dc = nullptr;
    if (wm->pen) gdi_select_object(wm->memory_dc, wm->pen);
  }
  // A new context starts with the default font and an opaque background, so both settings are made
  // again here.
  if (wm->winfont_selected && wm->font) {
    gdi_select_object(wm->memory_dc, wm->font);
    gdi_set_bk_mode(wm->memory_dc, kGdiTransparent);
  }
  slot.dc = wm->memory_dc;
  if (wm->backing_store) {
    // An external window may already show something, so its client area is copied into the bitmap.
    // The program's own windows start with the whole bitmap filled, including the parts reached by
    // scrolling.
    if (wm->external_mode) gdi_bit_blt(wm->memory_dc, 0, 0, cw, ch, window_dc, 0, 0, kGdiSrcCopy);
    else scr_fill_rect(st, 0, 0, bw, bh, 0);
  }
  if (window_dc) win_release_dc(window, window_dc);
}

// The context and bitmap handles are copied, not duplicated, and the record becomes their owner.
// The caller must then mark the slot closed, as scr_finish_wait does, or both would release them.
void scr_keep_widget_backing(OutputRecord *r, int slot_index) {
  const WindowSlot &s = r->window_manager->slots[slot_index];
  auto *b = static_cast<WidgetBacking *>(std::calloc(1, sizeof(WidgetBacking)));
  if (!b) return;  // dropped for lack of memory
  *b = WidgetBacking{s.window, s.dc, s.bitmap, s.view_width, s.view_height, s.bitmap_width, s.bitmap_height,
                     s.scrollable};
  // Entries cleared by scr_free_widget_backing_of are used again before the array grows.
  for (int i = 0; i < r->widget_backing_count; ++i)
    if (r->widget_backings && !r->widget_backings[i]) {
      r->widget_backings[i] = b;
      return;
    }
  auto *grown = static_cast<WidgetBacking **>(
      std::realloc(r->widget_backings, sizeof(WidgetBacking *) * static_cast<size_t>(r->widget_backing_count + 1)));
  // A failed realloc leaves the old array valid, so the records already kept are not affected.
  if (!grown) {
    std::free(b);
    return;
  }
  r->widget_backings = grown;
  r->widget_backings[r->widget_backing_count++] = b;
}

// The context goes first, because the bitmap can be deleted only when it is no longer selected
// there.
void scr_free_widget_backing(GlobalState *, WidgetBacking *b) {
  if (!b) return;
  scr_release_dc(b->dc);
  if (b->bitmap) gdi_delete_object(b->bitmap);
  std::free(b);
}

void scr_free_widget_backing_of(OutputRecord *r, void *window) {
  for (int i = 0; i < r->widget_backing_count; ++i) {
    WidgetBacking *b = r->widget_backings ? r->widget_backings[i] : nullptr;
    if (!b || b->window != window) continue;
    scr_free_widget_backing(nullptr, b);
    // The entry is cleared but the count stays, so the other records keep their places and loops
    // over the array must allow for null.
    r->widget_backings[i] = nullptr;
    return;
  }
}

// Order matters throughout: contexts are released before the objects they hold are deleted, and
// windows are destroyed before their class is unregistered. External windows are left standing, as
// they belong to the calling program.
void scr_close_all(GlobalState *st) {
  OutputRecord *r = st ? st->output_record : nullptr;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm) return;
  if (r->opengl) scr_gl_close_all(r);
  for (WindowSlot &s : wm->slots) {
    std::free(s.title);
    s.title = nullptr;
  }
  auto release = [&](WindowSlot &s) {
    s.open = 0;
    scr_release_dc(s.dc);
    if (wm->backing_store && s.bitmap) gdi_delete_object(s.bitmap);
    // The handle is saved and the slot emptied before the window is destroyed, so code run by the
    // destroy message finds no stale handles there.
    WinHandle w = s.window;
    s.dc = nullptr;
    s.bitmap = nullptr;
    s.window = nullptr;
    win_destroy_window(w);
  };
  const int current = wm->current_slot & 7;
  // The current slot is left for last, since its destroy message can end a running final wait.
  for (int i = 0; i < 8; ++i) {
    WindowSlot &s = wm->slots[i];
    if (i != current && s.open && !s.external) release(s);
  }
  if (wm->winfont_selected && wm->font) {
    // The old font is put back while the memory context still exists; after the current slot is
    // released there would be nothing to select it into.
    if (wm->memory_dc && wm->old_font) gdi_select_object(wm->memory_dc, wm->old_font);
    gdi_delete_object(wm->font);
    wm->font = nullptr;
    wm->winfont_selected = 0;
  }
  WindowSlot &cur = wm->slots[current];
  if (cur.open && !cur.external) {
    // The destroy message of the current window ends a running final wait.
    cur.dc = wm->memory_dc ? wm->memory_dc : cur.dc;
    cur.window = wm->current_window ? wm->current_window : cur.window;
    release(cur);
    wm->memory_dc = nullptr;
    wm->current_bitmap = nullptr;
  }
  wm->current_window = nullptr;
  // By now scr_release_dc has exchanged the pen in the released contexts, so it can be deleted.
  if (wm->initialised) {
    gdi_delete_object(wm->pen);
    wm->pen = nullptr;
    wm->initialised = 0;
  }
  // Windows refuses to unregister a class while windows of it exist, so this follows the
  // destruction above.
  if (wm->class_registered) {
    win_unregister_class("kelmain");
    wm->class_registered = 0;
  }
  r->opengl = 0;
}

// The last digit of mode is the kind of wait and the rest its argument. 21 is kind 1 with key 2,
// and 30004 is kind 4 with a delay of 3000 ms.
void scr_finish_wait(GlobalState *st, int mode) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm) return;
  wm->wait_kind = static_cast<uint8_t>(mode % 10);
  const int delay_ms = wm->wait_kind == 4 ? mode / 10 : 0;
  if (wm->wait_kind != 4) wm->continue_key = static_cast<uint8_t>(mode / 10);
  scr_vector(st, 0, 0, 3);
  flush_pending_vectors(st, 1);
  if (r->clipping_on && !r->opengl && st->wmf_record && wm->memory_dc) gdi_restore_dc(wm->memory_dc, wm->saved_dc_state);
  show_pictures(wm);
  // Slots count from 0 but scr_select_window takes numbers from 1. The selection can change
  // current_slot, so cur is fetched only afterwards.
  if (wm->current_slot != wm->plot_slot) scr_select_window(st, wm->plot_slot + 1);
  scr_enable_close(r, 1);
  const WindowSlot &cur = wm->slots[wm->current_slot & 7];
  // A title set for the slot is left alone; only a default title gets the prompt.
  if (!cur.title && !wm->external_mode && wm->current_window) {
    char title[121];
    scr_default_title(r, wm->current_slot + 1, 0, title, 120);
    append_prompt(title, wm->wait_kind, wm->continue_key, delay_ms);
    win_set_title(wm->current_window, title);
  }
  // External windows hand their pictures over to the widget records, from which scr_update goes on
  // refreshing them. The slot is then closed, so scr_close_all no longer releases the same
  // handles.
  if (wm->backing_store && wm->external_mode) {
    for (int i = 0; i < 8; ++i) {
      if (!wm->slots[i].open || !wm->slots[i].external) continue;
      scr_keep_widget_backing(r, i);
      wm->slots[i].open = 0;
    }
  }
  std::free(r->alpha_raster);
  r->alpha_raster = nullptr;
  wm->plot_windows_opening = 0;
  if (wm->wait_kind != 2 && !wm->external_mode) {
    wm->final_wait = 1;
    // Kind 3 closes at once, and so does a plot whose windows are not shown, where nobody could
    // click to end the wait.
    if (wm->wait_kind == 3 || !wm->show_windows || cur.hidden) {
      scr_close_all(st);
    } else if (wm->wait_kind == 4) {
      // The delay passes with the messages handled, so the windows repaint.
      pump_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms));
      scr_close_all(st);
    }
    // winfin clears this flag, so a call of it from a message handled during the delay means that
    // no further loop is run.
    if (wm->final_wait) {
      // MB2 ends FULL and NOER waits; NOMB ends when the window is closed.
      const WinHandle main = wm->current_window;
      if (main) scr_message_loop(wm->wait_kind == 5 ? kWinEndClose : kWinEndRightClick, main);
      else {
        // Nothing is left to wait on: the quit posted by the destroy message is taken.
        WinMsg m;
        while (win_peek_message(&m, 1) && m.message != kWmQuit) {
          win_translate_message(&m);
          win_dispatch_message(&m);
        }
      }
    }
    wm->final_wait = 0;
    // mode % 10 cannot give 10, so this value stands for no wait in progress.
    wm->wait_kind = 10;
    return;
  }
  for (WindowSlot &s : wm->slots) {
    if (!s.open || s.external) continue;
    // Finished windows stay open, but scr_update skips them from here on.
    s.finished = 1;
    // The picture is released from the context; the window keeps showing
    // what its client surface holds.
    if (wm->backing_store && s.dc && g_initial.bitmap) gdi_select_object(s.dc, g_initial.bitmap);
  }
  wm->wait_kind = 10;
}

// Shows the finished page and waits for the right button. Windows that are not shown return
// without waiting, after the pending lines have been drawn. The result is 0 in every case.
int scr_new_page_wait(GlobalState *st) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm || !wm->current_window) return 0;
  char title[81];
  std::snprintf(title, sizeof title, "KELVOR %d / Click MB2 for next page ...", wm->current_slot + 1);
  win_set_title(wm->current_window, title);
  flush_pending_vectors(st, 1);
  const WindowSlot &s = wm->slots[wm->current_slot & 7];
  if (!wm->show_windows || s.hidden) return 0;
  // Invalidating and then updating makes the window paint now, so the page is complete before the
  // wait begins.
  win_invalidate(wm->current_window);
  win_update_window(wm->current_window);
  wm->page_wait = 1;
  scr_message_loop(kWinEndRightClick, wm->current_window);
  wm->page_wait = 0;
  // The window may have been closed during the wait, in which case there is no title left to
  // restore.
  if (!wm->current_window) return 0;
  if (s.title) {
    win_set_title(wm->current_window, s.title);
  } else {
    std::snprintf(title, sizeof title, "KELVOR %d", wm->current_slot + 1);
    win_set_title(wm->current_window, title);
  }
  return 0;
}

void screen_new_page(GlobalState *st) { scr_new_page_wait(st); }

void scr_call_resize_callback(GlobalState *st) {
  OutputRecord *r = st->output_record;
  if (!r || !r->window_manager || !r->window_size_callback || r->resized_window == 0) return;
  const int n = r->resized_window;
  // Cleared before the call, so a callback that leads back here does not report the same resize
  // again, and a new resize noted meanwhile is kept.
  r->resized_window = 0;
  const WindowSlot &s = r->window_manager->slots[(n - 1) & 7];
  // The values are copied, so a callback that takes its arguments by reference can write to them
  // without changing the slot.
  int args[5] = {n, s.frame_x, s.frame_y, s.client_width, s.client_height};
  if (r->callbacks_by_reference) {
    r->window_size_callback(&args[0], &args[1], &args[2], &args[3], &args[4]);
  } else {
    using ByValue = void (*)(int, int, int, int, int);
    // The stored pointer has the by-reference type, so it is cast back to the type the callback
    // really has before the call.
    auto by_value = reinterpret_cast<ByValue>(reinterpret_cast<void (*)()>(r->window_size_callback));
    by_value(args[0], args[1], args[2], args[3], args[4]);
  }
}

extern "C" KELVOR_API void winfin(void) {
  GlobalState *st = current_global_state();
  if (!st || !st->output_record || !st->output_record->window_manager) return;
  // Cleared before closing, so that a scr_finish_wait still running its delay does not start its
  // message loop afterwards.
  st->output_record->window_manager->final_wait = 0;
  scr_close_all(st);
}
