// Check boxes, push buttons, OK and Quit buttons, icon and image buttons and
// the command button.
#include <cstdlib>

#include "kelvor.h"
#include "widgets/widget_creators.h"

namespace {

// An owner-drawn push button (OK, Quit, a text button); the record's
// alignment byte tells the painter where its text goes.
int owner_drawn(WidgetContext *c, int parent_id, int type, const uint16_t *title, int alignment) {
  const int i = wg_create_widget(c, wg_index(parent_id), type, "button", title, kWgChildVisible | kBsOwnerDraw,
                                 wg_button_height(c), kWgKeyProc | kWgTakesFocus);
  if (i < 0) return -1;
  c->records[i].fixed = static_cast<uint8_t>(alignment);
  return i + 1;
}

}  // namespace

int wgbut(int parent_id, const char *text, int state) {
  WgFrame frame("wgbut");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *wide = frame.text(text);
  if (!wide) return -1;
  const uint32_t style = kWgChildVisible | kBsAutoCheckBox | wg_image_alignment(c->button_justification);
  const int i = wg_create_widget(c, wg_index(parent_id), kWgCheckBox, "button", wide, style, c->line_height,
                                 kWgKeyProc | kWgTakesFocus);
  if (i < 0) return -1;
  c->records[i].value = state != 0 ? 1 : 0;
  if (c->windows[i]) win_send_message(c->windows[i], kBmSetCheck, state == 1 ? 1 : 0, 0);
  // As wide as its mark and text where the dialog's width allows it.
  wg_widen(c, i, win_text_extent(c->windows[i]));
  return i + 1;
}

int wgok(int parent_id) {
  WgFrame frame("wgok");
  WidgetContext *c = frame.context();
  return c ? owner_drawn(c, parent_id, kWgOk, reinterpret_cast<const uint16_t *>(u"OK"), 1) : -1;
}

int wgquit(int parent_id) {
  WgFrame frame("wgquit");
  WidgetContext *c = frame.context();
  return c ? owner_drawn(c, parent_id, kWgQuit, reinterpret_cast<const uint16_t *>(u"Quit"), 1) : -1;
}

int wgpbut(int parent_id, const char *text) {
  WgFrame frame("wgpbut");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *wide = frame.text(text);
  return wide ? owner_drawn(c, parent_id, kWgPushButton, wide, c->button_justification) : -1;
}

int wgpicon(int parent_id, const char *text, int width, int height, const char *file) {
  WgFrame frame("wgpicon");
  return wg_icon_widget(frame, parent_id, text, width, height, file, true);
}

int wgpimg(int parent_id, const char *text, const unsigned char *pixels, int width, int height) {
  WgFrame frame("wgpimg");
  return wg_image_widget(frame, parent_id, text, pixels, width, height, true);
}

int wgcmd(int parent_id, const char *label, const char *command) {
  WgFrame frame("wgcmd");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *wide_label = frame.text(label);
  const uint16_t *wide_command = wide_label ? frame.text(command) : nullptr;
  if (!wide_command) return -1;
  // The record owns a copy of the command; the frame's copy goes with the frame.
  const int n = wstr_length(wide_command);
  auto *owned = static_cast<uint16_t *>(std::malloc((static_cast<size_t>(n) + 1) * sizeof(uint16_t)));
  if (!owned) {
    wg_error_box("Not enough memory", "wgcmd");
    return -1;
  }
  wstr_copy(owned, wide_command, n);
  const int i = wg_create_widget(c, wg_index(parent_id), kWgCommandButton, "button", wide_label,
                                 kWgChildVisible | kBsPushButton, wg_button_height(c), 0);
  if (i < 0) {
    std::free(owned);
    return -1;
  }
  c->records[i].value = wg_from_ptr(owned);
  c->records[i].user_data = nullptr;
  return i + 1;
}
