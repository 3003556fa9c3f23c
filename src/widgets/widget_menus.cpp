// Menus of a dialog: pop-up menus in the main widget's menu bar or inside
// other pop-ups, and their entries, with a label or an RGB image.  The
// window entry of a pop-up or entry holds the menu the widget lives in (or
// its own menu), not a window.
#include <cstdlib>

#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_creators.h"

namespace {

bool dialog_open(WidgetContext *c) {
  if (c->main_created && !c->all_finished && c->level >= 1) return true;
  wg_error_box("No call between wgini and wgfin", c->routine_name);
  return false;
}

bool parent_is(WidgetContext *c, int parent, bool main_allowed) {
  if (parent >= 0 && parent < c->count &&
      (c->records[parent].type == kWgPopup || (main_allowed && c->records[parent].type == kWgMain)))
    return true;
  wg_error_box("Not allowed parent ID", c->routine_name);
  return false;
}

WinMenu menu_of(WidgetContext *c, int index) { return static_cast<WinMenu>(c->windows[index]); }

// The top-level window of a main widget: its frame when it scrolls.
WinHandle top_window(WidgetContext *c, int main) {
  return c->records[main].parent != 0 ? wg_ptr<void>(c->records[main].parent) : c->windows[main];
}

// A pop-up menu widget at the next index, as wgpop and wgpopb make it; the
// label is a UTF-16 text, or the bitmap with kMfBitmap.  The new index.
int add_popup(WidgetContext *c, int parent, uint32_t bitmap_flag, const uint16_t *label) {
  const int i = c->count;
  wg_init_record(c, parent, kWgPopup);
  c->count = i + 1;
  if (c->records[parent].type == kWgPopup) {
    WinMenu menu = win_create_popup_menu();
    win_append_menu(menu_of(c, parent), kMfPopup | bitmap_flag, reinterpret_cast<uintptr_t>(menu), label);
    c->windows[i] = menu;
    return i;
  }
  WinHandle top = top_window(c, parent);
  WinMenu bar = win_get_menu(top);
  if (!bar) bar = c->menu_bar;
  const bool command = c->popup_kind == 1;
  WinMenu menu = command ? nullptr : win_create_popup_menu();
  const uint32_t flags = (command ? kMfString : kMfPopup) | bitmap_flag;
  const uintptr_t item = command ? static_cast<uintptr_t>(i) : reinterpret_cast<uintptr_t>(menu);
  // Items go in front of Help while the bar has it.
  if (c->help_entry) win_insert_menu(bar, kWgCmdHelp, flags, item, label);
  else win_append_menu(bar, flags, item, label);
  c->windows[i] = command ? bar : menu;
  win_draw_menu_bar(top);
  return i;
}

int add_entry(WidgetContext *c, int parent, uint32_t flags, const uint16_t *label) {
  const int i = c->count;
  wg_init_record(c, parent, kWgMenuEntry);
  c->count = i + 1;
  win_append_menu(menu_of(c, parent), flags, static_cast<uintptr_t>(i), label);
  c->windows[i] = menu_of(c, parent);
  return i;
}

}  // namespace

int wgpop(int parent_id, const char *label) {
  WidgetContext *c = wg_context("wgpop");
  if (!c) return -1;
  uint16_t *text = wg_to_wide(c, label, c->coding);
  if (!text) return -1;
  int i = -1;
  if (dialog_open(c) && parent_is(c, wg_index(parent_id), true) && !wg_reserve(c, 1))
    i = add_popup(c, wg_index(parent_id), 0, text);
  std::free(text);
  return i < 0 ? -1 : i + 1;
}

int wgapp(int parent_id, const char *label) {
  WidgetContext *c = wg_context("wgapp");
  if (!c) return -1;
  uint16_t *text = wg_to_wide(c, label, c->coding);
  if (!text) return -1;
  int i = -1;
  if (dialog_open(c) && parent_is(c, wg_index(parent_id), false) && !wg_reserve(c, 1))
    i = add_entry(c, wg_index(parent_id), kMfString, text);
  std::free(text);
  return i < 0 ? -1 : i + 1;
}

int wgpopb(int parent_id, const unsigned char *pixels, int width, int height) {
  WidgetContext *c = wg_context("wgpopb");
  if (!c || !dialog_open(c) || !parent_is(c, wg_index(parent_id), true) || wg_reserve(c, 1)) return -1;
  GdiHandle bitmap = wg_rgb_bitmap(c, pixels, width, height);
  if (!bitmap) return -1;
  const int i = add_popup(c, wg_index(parent_id), kMfBitmap, static_cast<const uint16_t *>(bitmap));
  c->records[i].auxiliary = wg_from_ptr(bitmap);
  return i + 1;
}

int wgappb(int parent_id, const unsigned char *pixels, int width, int height) {
  WidgetContext *c = wg_context("wgappb");
  if (!c || !dialog_open(c) || !parent_is(c, wg_index(parent_id), false)) return -1;
  GdiHandle bitmap = wg_rgb_bitmap(c, pixels, width, height);
  if (!bitmap) return -1;
  if (wg_reserve(c, 1)) {
    gdi_delete_object(bitmap);
    return -1;
  }
  const int i = add_entry(c, wg_index(parent_id), kMfBitmap, static_cast<const uint16_t *>(bitmap));
  c->records[i].auxiliary = wg_from_ptr(bitmap);
  return i + 1;
}
