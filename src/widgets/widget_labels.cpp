// Labels, icons, images and separators.
#include <cstdlib>

#include "kelvor.h"
#include "widgets/widget_creators.h"

int wglab(int parent_id, const char *text) {
  WgFrame frame("wglab");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const int just = c->label_justification;
  const uint32_t style = kWgChildVisible | (just == 1 ? kSsCenter : just == 2 ? kSsRight : kSsLeft);
  const int i = wg_create_widget(c, wg_index(parent_id), kWgLabel, "static", nullptr, style, c->line_height, 0);
  if (i < 0) return -1;
  // The text comes after the window: a text that cannot be converted leaves
  // the label empty and the label stays.
  if (const uint16_t *wide = frame.text(text)) win_set_text(c->windows[i], wide);
  // As wide as its text where the dialog's width allows it.
  wg_widen(c, i, win_text_extent(c->windows[i]));
  return WgFrame::id(i);
}

namespace {

// The rest of the four image creators once the image is made: the record
// (a label, or a push button), the control showing the image, the tooltip.
// The record owns the image from here on (deleted when the dialog ends);
// the layer's controls do not own their images.
int image_control(WidgetContext *c, int parent_id, const uint16_t *tip, GdiHandle image, int image_height, bool icon,
                  bool button) {
  const int just = button ? c->button_justification : c->label_justification;
  const uint32_t kind = button ? (icon ? kBsIcon : kBsBitmap) : (icon ? kSsIcon : kSsBitmap);
  int x = 0, y = 0, w = 0, h = image_height;
  const int i = wg_place_widget(c, wg_index(parent_id), button ? kWgPushButton : kWgLabel, &x, &y, &w, &h);
  if (i < 0) {
    gdi_delete_object(image);
    return -1;
  }
  WinHandle window = wg_make_control(c, i, button ? "button" : "static", tip,
                                     kWgChildVisible | kind | wg_image_alignment(just), x, y, w, h,
                                     button ? kWgKeyProc | kWgTakesFocus : 0);
  if (!window) {
    gdi_delete_object(image);
    return wg_give_up_widgets(c, i);
  }
  c->records[i].auxiliary = wg_from_ptr(image);
  win_send_message(window, button ? kBmSetImage : kStmSetImage, icon ? 1 : 0, reinterpret_cast<intptr_t>(image));
  if (tip[0]) wg_add_tooltip(window, tip);
  return i + 1;
}

}  // namespace

int wg_icon_widget(WgFrame &frame, int parent_id, const char *text, int width, int height, const char *file,
                   bool button) {
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *tip = frame.text(text);
  const uint16_t *name = tip ? frame.text(file) : nullptr;
  if (!name || wg_check_parent_and_room(c, wg_index(parent_id), 1)) return -1;
  int w = c->icon_id != -1 ? 0 : width, h = c->icon_id != -1 ? 0 : height;
  if (w < 0 || h < 0) w = h = 0;
  GdiHandle icon = wg_load_icon(c, name, &w, &h);
  if (!icon) {
    wg_error_box("Icon could not be loaded", c->routine_name);
    return -1;
  }
  return image_control(c, parent_id, tip, icon, h, true, button);
}

int wg_image_widget(WgFrame &frame, int parent_id, const char *text, const unsigned char *pixels, int width,
                    int height, bool button) {
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *tip = frame.text(text);
  if (!tip || wg_check_parent_and_room(c, wg_index(parent_id), 1)) return -1;
  GdiHandle bitmap = wg_rgb_bitmap(c, pixels, width, height);
  return bitmap ? image_control(c, parent_id, tip, bitmap, height, false, button) : -1;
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
  const int parent = wg_index(parent_id);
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
