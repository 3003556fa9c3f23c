// The modal loop of a dialog (wgfin), showing it early (reawgt), keeping
// windows alive during a computation (doevnt) and the callbacks.
#include <cstdlib>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "screen/screen.h"
#include "widgets/widget_context.h"

namespace {

// Fits the current main window to what the layout covered and shows it.
void fit_and_show(WidgetContext *c, bool from_wgfin) {
  const WgPlatformValues &p = wg_platform();
  // Main widget ids are one-based, so one is taken off to index the records.
  const int m = c->level_main_ids[c->level - 1] - 1;
  WgGeometry *g = wg_geometry(c, m);
  // The margins and frame are added to dialog_extent in place, so this must happen only once,
  // before the first showing. A fixed main widget keeps its size.
  if (!c->records[m].fixed && !c->shown) {
    c->dialog_extent[0] += c->margin_x;
    c->dialog_extent[1] += c->margin_y;
    // A scrolling main window sits at the origin of its frame window, so it gets no border
    // allowance and no centring.
    if (c->main_scrolls) {
      win_move_window(c->main_window, 0, 0, c->dialog_extent[0], c->dialog_extent[1]);
    } else {
      c->dialog_extent[0] += 2 * p.frame_width;
      c->dialog_extent[1] += 2 * (p.frame_height + p.caption_height);
      if (c->centred) {
        // A dialog 400 wide on a 1920-wide screen starts at x = 760. The result goes into the
        // geometry record, replacing the earlier position.
        g->x = (p.screen_width - c->dialog_extent[0]) / 2;
        g->y = (p.screen_height - c->dialog_extent[1]) / 2;
      }
      win_move_window(c->main_window, g->x, g->y, c->dialog_extent[0], c->dialog_extent[1]);
      win_invalidate(c->main_window);
    }
  }
  // After reawgt has shown the dialog, the later wgfin stops here and goes on to its loop.
  if (c->shown) return;
  const bool draw = from_wgfin && c->draw_widget_present;
  // The flag is held at zero while the window is shown and painted, then set again once the screen
  // has been updated. A call from reawgt leaves it alone.
  if (draw) c->draw_widget_present = 0;
  win_show_window(c->main_window, p.show_command);
  win_update_window(c->main_window);
  if (draw) {
    if (GlobalState *st = current_global_state()) scr_update(st);
    c->draw_widget_present = 1;
  }
  c->shown = 1;
}

bool dialog_open(const WidgetContext *c) { return c->main_created && !c->all_finished; }

}  // namespace

void wg_run_callbacks(WidgetContext *c, int i, int row, int column) {
  // Copies first: a callback may grow the table or open a nested dialog.
  const WidgetRecord r = c->records[i];
  // The callbacks run in this fixed order and get the one-based widget id, not the index.
  if (r.first_callback) r.first_callback(i + 1);
  if (r.second_callback) r.second_callback(i + 1, r.user_data);
  if (r.third_callback) r.third_callback(i + 1, row, column);
}

// Blocks until the current level's dialog closes, then releases what that level owned and makes
// the enclosing dialog current again.
void wgfin() {
  WidgetContext *c = wg_context("wgfin");
  if (!c) return;
  if (!dialog_open(c) || c->level < 1) {
    wg_error_box("No call to wgini before", "wgfin");
    return;
  }
  const int level = c->level;
  // The count marks where a nested dialog's records begin. If this level ends at 5 records and a
  // nested one adds 4, the nested cleanup covers indices 5 to 8.
  c->level_start_counts[level - 1] = c->count;
  c->level_running[level - 1] = 1;
  fit_and_show(c, true);
  c->size_set = c->position_set = 0;
  // The dialog is modal: the thread's other windows take no input while it
  // runs, so closing an outer dialog cannot end this loop.
  WinHandle mine = c->frame_window && c->main_scrolls ? c->frame_window : c->main_window;
  WinHandle others[64];
  int disabled[64];
  const int n = win_thread_windows(others, 64);
  // Enabling returns zero when the window was enabled before, so only windows this call really
  // disabled are marked. A nested dialog therefore does not re-enable those an outer one had
  // disabled.
  for (int k = 0; k < n; ++k) disabled[k] = others[k] != mine && win_enable_window(others[k], 0) == 0;
  const char *outer = c->loop_routine;
  c->loop_routine = "wgfin";
  win_run_message_loop(kWinEndClose, mine);
  c->loop_routine = outer;
  for (int k = 0; k < n; ++k)
    if (disabled[k]) win_enable_window(others[k], 1);
  // The other windows are enabled again before this, since destroying the active window while they
  // are disabled could hand activation to another application.
  if (c->destroy_after_loop) {
    win_destroy_window(c->main_window);
    c->destroy_after_loop = 0;
  }
  c->closing_ends_program = 1;
  c->level_running[level - 1] = 0;
  c->level = c->level > 0 ? c->level - 1 : 0;
  c->size_set = c->position_set = 0;
  c->focus_index = 0;
  // Only the end of the outermost level marks everything as finished, after which dialog_open
  // fails.
  if (c->level == 0) c->all_finished = 1;
  const int first = c->level >= 1 ? c->level_start_counts[c->level - 1] : 0;
  if (c->colour_set[kWgColBack])
    for (int i = first; i < c->count; ++i) {
      if ((c->records[i].colour_flags & 1) && c->brushes[i]) {
        gdi_delete_object(c->brushes[i]);
        c->brushes[i] = nullptr;
      }
      c->records[i].colour_flags = 0;
    }
  wg_delete_button_face_brush();
  for (int i = first; i < c->count; ++i) {
    const uint8_t t = c->records[i].type;
    // Only these types may keep a bitmap in auxiliary. Others store plain numbers there, such as a
    // radio box's first index, which must not be taken for a handle.
    if (t != kWgLabel && t != kWgPushButton && t != kWgPopup && t != kWgMenuEntry) continue;
    GdiHandle bitmap = wg_ptr<void>(c->records[i].auxiliary);
    if (bitmap && gdi_get_object_type(bitmap) == kGdiObjBitmap) {
      gdi_delete_object(bitmap);
      // Clearing the field keeps a later cleanup from deleting the same bitmap again.
      c->records[i].auxiliary = 0;
    }
  }
  // Fonts are shared by all levels, so they are released only when the outermost dialog ends.
  if (c->font_state != 0 && c->level == 0) {
    for (int k = 0; k < c->font_cache_count; ++k) {
      // The current widget font may also be in the cache; it is skipped here and deleted once
      // further down.
      if (c->font_cache[k] && c->font_cache[k] != c->widget_font) gdi_delete_object(c->font_cache[k]);
      c->font_cache[k] = nullptr;
      std::free(c->font_cache_names[k]);
      c->font_cache_names[k] = nullptr;
    }
    c->font_cache_count = 0;
    if (c->font_state == 1 && c->font_dc) {
      // The earlier font is selected back first, so that the metrics read next restore its
      // character width and line height.
      gdi_select_object(c->font_dc, c->previous_font);
      GdiTextMetrics tm{};
      gdi_get_text_metrics(c->font_dc, &tm);
      c->char_width = tm.average_char_width;
      c->line_height = tm.height + tm.external_leading;
    }
    if (c->widget_font) gdi_delete_object(c->widget_font);
    c->widget_font = nullptr;
    if (c->font_dc) gdi_delete_dc(c->font_dc);
    c->font_dc = nullptr;
    c->font_state = 0;
  }
  if (c->level >= 1) {
    // The search runs backwards from the enclosing level's last record, so the nearest main widget
    // is the one restored. For a main record, a nonzero parent is its frame window's handle, not
    // an index.
    for (int j = c->level_start_counts[c->level - 1] - 1; j >= 0; --j) {
      if (c->records[j].type != kWgMain) continue;
      c->main_window = c->windows[j];
      if (c->records[j].parent != 0) {
        c->frame_window = wg_ptr<void>(c->records[j].parent);
        c->main_scrolls = 1;
      }
      break;
    }
  }
}

// Shows the dialog without running a loop, so the level stays open and wgfin must still follow.
void reawgt() {
  WidgetContext *c = wg_context("reawgt");
  if (!c || wg_check_open(c) || c->level < 1) return;
  fit_and_show(c, false);
}

void doevnt() {
  GlobalState *st = enter_routine(0, 3, "doevnt");
  if (!st) return;
  WidgetContext *c = wg_context("doevnt");
  if (!c) return;
  // Besides an open dialog, a started graphics level with a device code from 1 to 100 is enough.
  if (!dialog_open(c) && !(st->level >= 1 && st->device_code > 0 && st->device_code <= 100)) return;
  // Input is pumped only when the queue is empty, and the routine returns at once if that brings
  // nothing.
  if (win_queue_status() == 0 && !win_pump_input()) return;
  WinMsg msg;
  // Peeking removes each message without waiting, so the computation resumes as soon as the queue
  // is drained.
  while (win_peek_message(&msg, 1)) {
    if (msg.message == kWmQuit) {
      // A quit belongs to the loop that waits for it: it stays posted.
      win_post_quit(static_cast<int>(msg.wparam));
      break;
    }
    win_translate_message(&msg);
    win_dispatch_message(&msg);
  }
}
