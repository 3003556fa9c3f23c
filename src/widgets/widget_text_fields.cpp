// Text fields, labelled text fields, file fields and draw widgets, and the
// verify masks that restrict what text fields and table cells accept.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kelvor.h"
#include "widgets/widget_creators.h"
#include "widgets/widget_queries.h"

namespace {

bool digit(uint16_t ch) { return ch >= '0' && ch <= '9'; }
bool letter(uint16_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool one_of(uint16_t ch, const char *set) { return ch < 128 && ch != 0 && std::strchr(set, static_cast<char>(ch)); }

bool allowed(uint16_t ch, int mask) {
  switch (mask) {
    case 1: return digit(ch) || one_of(ch, "+-");
    case 2: return digit(ch) || one_of(ch, "+-.");
    case 3: return digit(ch) || one_of(ch, "+-.Dd");
    case 4: return digit(ch) || one_of(ch, "+-.Ee");
    case 5: return digit(ch);
    case 6: return letter(ch) || ch == ' ';
    case 7: return digit(ch) || letter(ch) || ch == ' ';
    case 8: return digit(ch) || letter(ch) || one_of(ch, ".@-");
    case 9: return digit(ch) || ch == ':';
    case 10: return digit(ch) || one_of(ch, "./");
    case 11: return digit(ch) || one_of(ch, "- /");
    case 12: return digit(ch) || one_of(ch, "ABCDEFabcdefxX");
    case 13: return (ch >= '0' && ch <= '7') || one_of(ch, "oO");
    default: return true;
  }
}

}  // namespace

int wg_check_verify_mask(const uint16_t *text, int mask) {
  if (!text || mask <= 0 || mask > 13) return 0;
  for (const uint16_t *p = text; *p; ++p)
    if (!allowed(*p, mask)) return 1;
  return 0;
}

namespace {

constexpr uint32_t kEditStyle = 0x50800080u;  // WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL
constexpr int kTextUnits = 257, kMaskUnits = 133;

uint32_t text_mode_bits(const WidgetContext *c) {
  return c->text_kind == 1 ? kEsReadOnly : c->text_kind == 2 ? kEsPassword : 0u;
}

uint16_t *new_buffer(int units) { return static_cast<uint16_t *>(std::calloc(static_cast<size_t>(units), 2)); }

// The caller's text into a field's buffer when it passes the verify mask;
// otherwise the notice and an empty buffer.
void fill_checked(const WidgetContext *c, uint16_t *buffer, const uint16_t *text) {
  if (wg_check_verify_mask(text, c->verify_mask)) {
    wg_error_box("String does not match verify mask", c->routine_name);
    buffer[0] = 0;
  } else {
    wstr_copy(buffer, text, kTextUnits - 1);
  }
}

// A new field's text, put in without its change handling; selected when the
// field took the first focus, as the focus selects it whenever it comes.
void show_text(WidgetContext *c, WinHandle edit, const uint16_t *text) {
  wg_set_text_quietly(c, edit, text);
  if (win_get_focus() == edit) win_send_message(edit, kEmSetSel, 0, -1);
}

}  // namespace

int wgtxt(int parent_id, const char *text) {
  WgFrame frame("wgtxt");
  WidgetContext *c = frame.context();
  if (!c || wg_check_parent_and_room(c, wg_index(parent_id), 1)) return -1;
  uint16_t *buffer = new_buffer(kTextUnits);
  if (!buffer) {
    wg_error_box("Not enough memory", "wgtxt");
    return -1;
  }
  const uint16_t *wide = frame.text(text);
  if (!wide) {
    std::free(buffer);
    return -1;
  }
  fill_checked(c, buffer, wide);
  frame.release();
  int x = 0, y = 0, w = 0, h = wg_button_height(c);
  const int i = wg_place_widget(c, wg_index(parent_id), kWgText, &x, &y, &w, &h);
  if (i < 0) {
    std::free(buffer);
    return -1;
  }
  c->records[i].value = wg_from_ptr(buffer);
  c->records[i].auxiliary = c->verify_mask;
  static const uint16_t kEmpty[1] = {0};
  WinHandle edit = wg_make_control(c, i, "edit", kEmpty, kEditStyle | text_mode_bits(c), x, y, w, h,
                                   kWgKeyProc | kWgTakesFocus | kWgWithFont);
  if (!edit) return wg_give_up_widgets(c, i);
  show_text(c, edit, buffer);
  return i + 1;
}

int wgltxt(int parent_id, const char *label, const char *text, int percent) {
  WgFrame frame("wgltxt");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *wide_label = frame.text(label);
  if (!wide_label || wg_check_parent_and_room(c, wg_index(parent_id), 2)) return -1;
  uint16_t *buffer = new_buffer(kTextUnits);
  if (!buffer) {
    wg_error_box("Not enough memory", "wgltxt");
    return -1;
  }
  // The label's row; the field takes its right-hand part.
  int x = 0, y = 0, w = 0, h = wg_button_height(c);
  const int li = wg_place_widget(c, wg_index(parent_id), kWgLabel, &x, &y, &w, &h);
  if (li < 0) {
    std::free(buffer);
    return -1;
  }
  static const uint16_t kEmpty[1] = {0};
  WinHandle l = wg_make_control(c, li, "static", kEmpty, kWgChildVisible, x, y, w, h, kWgWithFont);
  if (!l) {
    std::free(buffer);
    return wg_give_up_widgets(c, li);
  }
  win_set_text(l, wide_label);
  // The row grows where the dialog's width allows it, so that the label's
  // text stays clear of the field's share.
  const double part = std::clamp(percent, 0, 100) / 100.0;
  const int label_width = win_text_extent(l);
  if (label_width > 0 && part < 1) {
    const double wanted = std::ceil((label_width + c->char_width / 2) / (1 - part));
    w = wg_widen(c, li, static_cast<int>(std::min(wanted, 1e9)));
  }
  const int i = c->count;
  wg_init_record(c, wg_index(parent_id), kWgLabelledText);
  c->count = i + 1;
  c->records[i].width = w;
  c->records[i].height = h;
  c->records[i].value = wg_from_ptr(buffer);
  c->records[i].auxiliary = c->verify_mask;
  // The field lies within its row, whatever the percentage.
  const double share = static_cast<double>(w) * percent / 100.0;
  const int f = share > 0 ? static_cast<int>(std::min<double>(share, w)) : 0;
  // The label ends where the field begins: a text too long is cut at a
  // character's edge there, not covered.
  if (f > 0 && f < w) win_move_window(l, x, y, w - f, h);
  // A text that cannot be converted leaves the field empty.
  if (const uint16_t *wide = frame.text(text)) fill_checked(c, buffer, wide);
  WinHandle edit = wg_make_control(c, i, "edit", kEmpty, kEditStyle | text_mode_bits(c), x + w - f, y, f, h,
                                   kWgKeyProc | kWgTakesFocus | kWgWithFont);
  if (!edit) return wg_give_up_widgets(c, li);
  show_text(c, edit, buffer);
  return i + 1;
}

int wgfil(int parent_id, const char *label, const char *file, const char *mask) {
  WgFrame frame("wgfil");
  WidgetContext *c = frame.context();
  if (!c) return -1;
  const uint16_t *wide_label = frame.text(label);
  if (!wide_label || wg_check_parent_and_room(c, wg_index(parent_id), 2)) return -1;
  uint16_t *name = new_buffer(kTextUnits), *pattern = new_buffer(kMaskUnits);
  if (!name || !pattern) {
    std::free(name);
    std::free(pattern);
    wg_error_box("Not enough memory", "wgfil");
    return -1;
  }
  const int e = c->count;
  wg_init_record(c, wg_index(parent_id), kWgFileMenuEntry);
  c->count = e + 1;
  c->records[e].auxiliary = c->file_field;
  // One "File" drop-down per level of nested dialogs, before "&Help".
  const int level = c->level >= 1 ? c->level - 1 : 0;
  WinHandle top = c->frame_window && c->main_scrolls ? c->frame_window : c->main_window;
  if (!c->level_file_menu[level] || !c->file_menus[level]) {
    WinMenu bar = win_get_menu(top);
    if (!bar) {
      bar = win_create_menu();
      win_set_menu(top, bar);
    }
    c->file_menus[level] = win_create_popup_menu();
    c->level_file_menu[level] = 1;
    win_insert_menu(bar, kWgCmdHelp, kMfPopup, reinterpret_cast<uintptr_t>(c->file_menus[level]),
                    reinterpret_cast<const uint16_t *>(u"File"));
    win_draw_menu_bar(top);
  }
  win_append_menu(c->file_menus[level], kMfString, static_cast<uintptr_t>(e), wide_label);
  c->windows[e] = static_cast<WinHandle>(c->file_menus[level]);
  const int i = c->count;
  wg_init_record(c, wg_index(parent_id), kWgFileField);
  c->count = i + 1;
  c->records[i].value = wg_from_ptr(name);
  c->records[i].auxiliary = wg_from_ptr(pattern);
  if (const uint16_t *wide = frame.text(file)) wstr_copy(name, wide, kTextUnits - 1);
  if (const uint16_t *wide = frame.text(mask)) wstr_copy(pattern, wide, kMaskUnits - 1);
  if (c->file_field == 1) {
    // The field's record is the last one: the layout places it as usual.
    int x = 0, y = 0, w = 0, h = wg_button_height(c);
    wg_layout(c, wg_index(parent_id), &x, &y, &w, &h);
    c->records[i].width = w;
    c->records[i].height = h;
    static const uint16_t kEmpty[1] = {0};
    WinHandle edit = wg_make_control(c, i, "edit", kEmpty, kEditStyle, x, y, w, h,
                                     kWgKeyProc | kWgTakesFocus | kWgWithFont);
    if (!edit) {
      // The menu keeps its entry, greyed: it chooses nothing.
      win_enable_menu_item(c->file_menus[level], static_cast<uintptr_t>(e), 0, 0);
      return wg_give_up_widgets(c, e);
    }
    show_text(c, edit, name);
  }
  return i + 1;
}

int wgdraw(int parent_id) {
  WgFrame frame("wgdraw");
  WidgetContext *c = frame.context();
  if (!c || wg_check_parent_and_room(c, wg_index(parent_id), 1)) return -1;
  c->draw_widget_present = 1;
  const int parent = wg_index(parent_id);
  int h = 0;
  if (c->records[parent].layout != kWgForm) {
    const int estimate = c->records[parent].layout == kWgHori ? wg_geometry(c, parent)->width : wg_widget_width(c);
    // Saturated, as the ratio may be as large as a float holds; the layout
    // then limits the height to the screen.
    h = wg_saturate_pixels(c->draw_ratio * static_cast<float>(estimate));
  }
  int x = 0, y = 0, w = 0;
  const int i = wg_place_widget(c, parent, kWgDraw, &x, &y, &w, &h);
  if (i < 0) return -1;
  const bool scrolls = c->draw_kind == 1;
  c->records[i].value = scrolls ? 1 : 0;
  uint32_t style = kWgChildVisible;
  if (scrolls) style |= kWsVScroll | kWsHScroll;
  // The frame is a one-pixel border round the window inside the laid-out
  // rectangle, painted by the main widget.
  const int border = c->frame ? 1 : 0;
  if (c->frame) style |= kWsBorder;
  WinHandle window = win_create_child("DrawWidget", "", style, x + border, y + border, std::max(1, w - 2 * border),
                                      std::max(1, h - 2 * border), c->main_window, i);
  if (!window) return wg_give_up_widgets(c, i);
  c->windows[i] = window;
  if (window && (c->records[i].colour_flags & 1)) win_set_class_background("DrawWidget", c->background_colours[i]);
  if (window && scrolls) {
    win_set_scroll_range(window, kSbVert, 0, 100, 1);
    win_set_scroll_range(window, kSbHorz, 0, 100, 1);
  }
  return i + 1;
}
