// Labels, icons, images and separators.
#include <cstdlib>

#include "kelvor.h"
#include "widgets/widget_creators.h"

namespace {

constexpr uint32_t kChildVisible = 0x50000000u;  // WS_CHILD | WS_VISIBLE

// The record at the widget count is dropped again (nothing of it counted).
int uncount(WidgetContext *c, int index) {
  wg_free_widget_data(c, index);
  if (c->windows[index]) win_destroy_window(c->windows[index]);
  c->windows[index] = nullptr;
  c->count = index;
  return -1;
}

}  // namespace

int wglab(int parent_id, const char *text) {
  WgFrame frame("wglab");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const int just = c->label_justification;
  const uint32_t style = kChildVisible | (just == 1 ? kSsCenter : just == 2 ? kSsRight : kSsLeft);
  const int i = wg_create_widget(c, parent_id - 1, kWgLabel, "static", nullptr, style, c->line_height, 0);
  if (i < 0) return -1;
  // The text comes after the window: a text that cannot be converted leaves
  // the label empty and the label stays.
  if (const uint16_t *wide = frame.text(text)) win_set_text(c->windows[i], wide);
  return WgFrame::id(i);
}

int wg_icon_widget(WgFrame &frame, int parent_id, const char *text, int width, int height, const char *file,
                   bool button) {
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *tip = frame.text(text);
  if (!tip) return -1;
  const uint16_t *name = frame.text(file);
  if (!name) return -1;
  if (wg_check_parent_and_room(c, parent_id - 1, 1)) return -1;
  int w = c->icon_id != -1 ? 0 : width, h = c->icon_id != -1 ? 0 : height;
  if (w < 0 || h < 0) w = h = 0;
  GdiHandle icon = wg_load_icon(c, name, &w, &h);
  if (!icon) {
    wg_error_box("Icon could not be loaded", c->routine_name);
    return -1;
  }
  const int just = button ? c->button_justification : c->label_justification;
  const uint32_t style = button ? kChildVisible | kBsIcon | wg_image_alignment(just)
                                : kChildVisible | kSsIcon | wg_image_alignment(just);
  int x = 0, y = 0, cw = 0, ch = h;
  const int i = wg_place_widget(c, parent_id - 1, button ? kWgPushButton : kWgLabel, &x, &y, &cw, &ch);
  if (i < 0) {
    gdi_delete_object(icon);
    return -1;
  }
  if (!wg_make_control(c, i, button ? "button" : "static", tip, style, x, y, cw, ch,
                       button ? kWgKeyProc | kWgTakesFocus : 0)) {
    gdi_delete_object(icon);
    return uncount(c, i);
  }
  // The layer's controls do not own their images: the record keeps the
  // icon, so that it is deleted with the dialog like an image's bitmap.
  c->records[i].auxiliary = wg_from_ptr(icon);
  win_send_message(c->windows[i], button ? kBmSetImage : kStmSetImage, 1, reinterpret_cast<intptr_t>(icon));
  if (tip[0]) wg_add_tooltip(c->windows[i], tip);
  return WgFrame::id(i);
}

int wg_image_widget(WgFrame &frame, int parent_id, const char *text, const unsigned char *pixels, int width,
                    int height, bool button) {
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *tip = frame.text(text);
  if (!tip || wg_check_parent_and_room(c, parent_id - 1, 1)) return -1;
  GdiHandle bitmap = wg_rgb_bitmap(c, pixels, width, height);
  if (!bitmap) return -1;
  const int just = button ? c->button_justification : c->label_justification;
  const uint32_t style = button ? kChildVisible | kBsBitmap | wg_image_alignment(just)
                                : kChildVisible | kSsBitmap | wg_image_alignment(just);
  int x = 0, y = 0, cw = 0, ch = height;
  const int i = wg_place_widget(c, parent_id - 1, button ? kWgPushButton : kWgLabel, &x, &y, &cw, &ch);
  if (i < 0) {
    gdi_delete_object(bitmap);
    return -1;
  }
  // The widget owns the bitmap from here on (deleted when the dialog ends).
  c->records[i].auxiliary = wg_from_ptr(bitmap);
  if (WinHandle w = wg_make_control(c, i, button ? "button" : "static", tip, style, x, y, cw, ch,
                                    button ? kWgKeyProc | kWgTakesFocus : 0)) {
    win_send_message(w, button ? kBmSetImage : kStmSetImage, 0, reinterpret_cast<intptr_t>(bitmap));
    if (tip[0]) wg_add_tooltip(w, tip);
  }
  return WgFrame::id(i);
}

int wgicon(int parent_id, const char *text, int width, int height, const char *file) {
  WgFrame frame("wgicon");
  return wg_icon_widget(frame, parent_id, text, width, height, file, false);
}

int wgimg(int parent_id, const char *text, const unsigned char *pixels, int width, int height) {
  WgFrame frame("wgimg");
  return wg_image_widget(frame, parent_id, text, pixels, width, height, false);
}

int wgsep(int parent_id) {
  WgFrame frame("wgsep");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const int parent = parent_id - 1;
  if (!c->main_created || c->all_finished || c->level < 1) {
    wg_error_box("No call between wgini and wgfin", "wgsep");
    return -1;
  }
  if (parent < 0 || parent >= c->count) {
    wg_error_box("Not allowed parent ID", "wgsep");
    return -1;
  }
  if (c->records[parent].type == kWgPopup) {
    if (wg_reserve(c, 1)) return -1;
    const int i = c->count;
    wg_init_record(c, parent, kWgMenuSeparator);
    c->count = i + 1;
    // A pop-up menu keeps its menu in the window entry.
    win_append_menu(static_cast<WinMenu>(c->windows[parent]), kMfSeparator, 0, nullptr);
    return i + 1;
  }
  if (wg_check_parent_and_room(c, parent, 1)) return -1;
  auto *data = static_cast<int32_t *>(std::calloc(6, sizeof(int32_t)));
  if (!data) {
    wg_error_box("Not enough memory", "wgsep");
    return -1;
  }
  const int vertical = c->separator_kind == 1 ? 1 : 0;
  const int i = c->count;
  wg_init_record(c, parent, kWgSeparator);
  c->count = i + 1;
  int x = 0, y = 0, w = 0, h = static_cast<int>((vertical ? 5.5 : 0.5) * c->line_height);
  wg_layout(c, parent, &x, &y, &w, &h);
  WidgetRecord &r = c->records[i];
  r.value = wg_from_ptr(data);
  r.width = w;
  r.height = h;
  data[0] = x;
  data[1] = y;
  data[2] = w;
  data[3] = h;
  data[4] = vertical;
  data[5] = c->separator_style;
  return i + 1;
}
