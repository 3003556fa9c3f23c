// The option routines that store settings for the widgets still to be made
// (swgopt, swgtyp, swgjus, swgiop, swgpop, swghlp, swgmix, swgmod) and
// swgatt, which changes an attribute of an existing widget at once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "raster/loaded_image.h"
#include "widgets/widget_context.h"
#include "widgets/widget_items.h"

namespace {

// Up to n characters of the text, upper-cased (a..z only).
std::string upper(const char *text, size_t n) {
  std::string out;
  for (size_t k = 0; text && k < n && text[k]; ++k) {
    const char ch = text[k];
    out += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
  }
  return out;
}

void not_allowed(const char *text, const char *routine) {
  char line[81];
  std::snprintf(line, sizeof line, "Not allowed parameter %s", text ? text : "");
  wg_error_box(line, routine);
}

// Checks that the file is a bitmap the library's BMP reader takes.
bool bitmap_file(const char *name) {
  GlobalState *st = current_global_state();
  FILE *f = st ? std::fopen(name, "rb") : nullptr;
  if (!f) return false;
  const int status = read_bmp_file(st, f, kImageCheckOnly, 0, 0, 0, 0);
  std::fclose(f);
  return status == kImageOk;
}

// A file name in the caller's coding as UTF-8 for the file system; empty
// after the conversion's error box.
std::string file_name(WidgetContext *c, const char *value, bool *ok) {
  uint16_t *wide = wg_to_wide(c, value ? value : "", c->coding);
  *ok = wide != nullptr;
  if (!wide) return {};
  std::vector<char> out(static_cast<size_t>(3 * wstr_length(wide) + 4));
  win_utf16_to_utf8(wide, out.data(), static_cast<int>(out.size()));
  std::free(wide);
  return out.data();
}

struct KeywordOption {
  const char *name;
  const char *list;
  int count;
  uint8_t WidgetContext::*setting;
};

}  // namespace

void swgopt(const char *value, const char *option) {
  WidgetContext *c = wg_context("swgopt");
  if (!c) return;
  static const KeywordOption kOptions[] = {
      {"POSI", "STAN+CENT", 2, &WidgetContext::centre},
      {"FILE", "NOFI+FIEL", 2, &WidgetContext::file_field},
      {"MASK", "STAN+USER", 2, &WidgetContext::mask_kind},
      {"DWGF", "STAN+TOP ", 2, &WidgetContext::dialog_position},
      {"DIAL", "STAN+TOP ", 2, &WidgetContext::dialog_position},
      {"CALL", "RETU+CHAN+BOTH", 3, &WidgetContext::text_callback},
      {"SCRO", "BUTT+TRAC+END ", 3, &WidgetContext::scale_callback},
      {"CLOS", "QUIT+OK  ", 2, &WidgetContext::close_action},
      {"EDIT", "OFF +ON  ", 2, &WidgetContext::table_editable},
      {"FRAM", "OFF +ON  ", 2, &WidgetContext::frame},
      {"HEAD", "NONE+COLU+ROWS+BOTH", 4, &WidgetContext::table_header},
      {"BORD", "NONE+BOTH+ROWS+COLU", 4, &WidgetContext::table_grid},
      {"VERI", "NONE+INTE+FLOA+DLOA+EFLO+DIGI+ALPH+NALP+EMAI+TIME+DATE+PHON+HEXA+OCT ", 14,
       &WidgetContext::verify_mask},
      {"SEPA", "STAN+SING+DOUB+DASH+DDAS", 5, &WidgetContext::separator_style},
      {"SLID", "VALU+NOVA", 2, &WidgetContext::slider_value},
      {"CODI", "ANSI+UTF8+RUSS+GREE", 4, &WidgetContext::coding},
  };
  const std::string key = upper(option, 4);
  for (const KeywordOption &o : kOptions) {
    if (key != o.name) continue;
    const int k = wg_match_keyword(o.list, o.count, value, "swgopt");
    if (k > 0) c->*o.setting = static_cast<uint8_t>(k - 1);
    return;
  }
  if (key == "PBAR") {
    const int k = wg_match_keyword("NOSM+SMOO+NOBA+BACK+NOFR+FRAM+NOLA+LABE", 8, value, "swgopt");
    if (k == 0) return;
    uint8_t *settings[] = {&c->pbar_smooth, &c->pbar_background, &c->pbar_frame, &c->pbar_label};
    *settings[(k - 1) / 2] = static_cast<uint8_t>((k - 1) % 2);
    return;
  }
  if (key == "BACK") {
    bool converted;
    const std::string name = file_name(c, value, &converted);
    if (!converted) return;
    c->background_bitmap_loaded = 0;
    // The layer's window classes have a colour background and no pattern,
    // so the picture is checked and kept by name only: it is never shown.
    if (bitmap_file(name.c_str())) c->background_bitmap_loaded = 1;
    else wg_error_box("Cannot load bitmap file", "swgopt");
    return;
  }
  if (key == "MAIN") {
    if (wg_match_keyword("FULL", 1, value, "swgopt") == 0) return;
    int width = 0, height = 0;
    getscr(&width, &height);
    c->window_x = c->window_y = 0;
    c->window_width = width;
    c->window_height = height;
    c->position_set = c->size_set = 1;
    c->centre = 0;
    return;
  }
  not_allowed(option, "swgopt");
}

void swgtyp(const char *value, const char *kind) {
  WidgetContext *c = wg_context("swgtyp");
  if (!c) return;
  struct Class {
    const char *name;
    const char *list;
    int count;
    uint8_t WidgetContext::*setting;
  };
  static const Class kClasses[] = {
      {"LIS", "AUTO+SCRO+NOSC+VSCR", 4, &WidgetContext::list_kind},
      {"BOX", "VERT+HORI+GRID", 3, &WidgetContext::box_kind},
      {"SCA", "HORI+VERT", 2, &WidgetContext::scale_kind},
      {"DRA", "NOSC+SCRO", 2, &WidgetContext::draw_kind},
      {"PBA", "HORI+VERT", 2, &WidgetContext::pbar_kind},
      {"TAB", "AUTO+SCRO+NOSC", 3, &WidgetContext::table_scroll},
      {"MAI", "NOSC+SCRO+RESI+NORE", 4, nullptr},
      {"FIL", "OPEN+SAVE", 2, &WidgetContext::file_dialog_kind},
      {"SEP", "HORI+VERT", 2, &WidgetContext::separator_kind},
      {"POP", "MENU+STRI", 2, &WidgetContext::popup_kind},
      {"TEX", "EDIT+NOED+PASS", 3, &WidgetContext::text_kind},
  };
  const std::string key = upper(kind, 3);
  for (const Class &k : kClasses) {
    if (key != k.name) continue;
    const int position = wg_match_keyword(k.list, k.count, value, "swgtyp");
    if (position == 0) return;
    if (k.setting) c->*k.setting = static_cast<uint8_t>(position - 1);
    else if (position <= 2) c->main_scrolls = static_cast<uint8_t>(position - 1);
    else c->main_fixed_size = static_cast<uint8_t>(position - 3);
    return;
  }
  not_allowed(kind, "swgtyp");
}

void swgjus(const char *value, const char *kind) {
  WidgetContext *c = wg_context("swgjus");
  if (!c) return;
  const int justification = wg_match_keyword("LEFT+CENT+RIGH", 3, value, "swgjus");
  if (justification == 0) return;
  const int which = wg_match_keyword("LABE+BUTT+TABL", 3, kind, "swgjus");
  uint8_t *settings[] = {&c->label_justification, &c->button_justification, &c->table_justification};
  if (which > 0) *settings[which - 1] = static_cast<uint8_t>(justification - 1);
}

void swgiop(int value, const char *option) {
  WidgetContext *c = wg_context("swgiop");
  if (!c) return;
  const int k = wg_match_keyword("LIST+TABL+DLIS+VMAR+HMAR+ICON", 6, option, "swgiop");
  if (k == 0) return;
  if ((k == 1 || k == 2) && value < 1) {
    wg_error_box("Non positive parameter ", "swgiop");
    return;
  }
  switch (k) {
    case 1: c->list_rows = value; break;
    case 2: c->table_rows = value; break;
    case 3: c->dropdown_width = value; break;
    case 6: c->icon_id = value; break;
    default: break;  // VMAR and HMAR are accepted and store nothing
  }
}

void swgpop(const char *option) {
  WidgetContext *c = wg_context("swgpop");
  if (!c) return;
  const int k = wg_match_keyword("NOOK+NOQU+NOHE+OK  +QUIT+HELP", 6, option, "swgpop");
  if (k == 0) return;
  uint8_t *entries[] = {&c->ok_entry, &c->quit_entry, &c->help_entry};
  *entries[(k - 1) % 3] = k > 3 ? 1 : 0;
}

void swghlp(const char *text) {
  WidgetContext *c = wg_context("swghlp");
  if (!c) return;
  std::free(c->help_text);
  c->help_text = wg_to_wide(c, text ? text : "", c->coding);
  for (uint16_t *p = c->help_text; p && *p; ++p)
    if (*p == static_cast<uint16_t>(c->item_separator)) *p = 10;
}

void swgmix(const char *character, const char *option) {
  WidgetContext *c = wg_context("swgmix");
  if (!c || wg_match_keyword("SEP ", 1, option, "swgmix") == 0) return;
  c->item_separator = static_cast<signed char>(character ? character[0] : 0);
}

void swgmod(const char *option) {
  WidgetContext *c = wg_context("swgmod");
  if (!c) return;
  const int k = wg_match_keyword("AUTO+XWIN+ASCI", 3, option, "swgmod");
  if (k > 0) c->mode = static_cast<uint8_t>(k - 1);
}

namespace {

void apply_state(WidgetContext *c, int i, int state) {
  if (i < 0 || i >= c->count) return;
  c->records[i].state = static_cast<uint8_t>(state);
  WinHandle h = c->windows[i];
  if (!h || !win_is_window(h)) return;
  win_enable_window(h, state == 0 ? 1 : 0);
  win_show_window(h, state == 2 ? 0 : 1);
}

void set_state(WidgetContext *c, int i, int state) {
  WidgetRecord &r = c->records[i];
  switch (r.type) {
    case kWgRadio:
      for (int j = 0; j < c->count; ++j)
        if (c->records[j].type == kWgRadio && c->records[j].auxiliary == i) apply_state(c, j, state);
      return;
    case kWgMenuEntry:
      win_enable_menu_item(c->windows[i], static_cast<uintptr_t>(i), state == 0, 0);
      return;
    default:
      break;
  }
  apply_state(c, i, state);
  if (r.type == kWgLabelledText) apply_state(c, i - 1, state);
  if (r.type == kWgHScale || r.type == kWgVScale) {
    apply_state(c, i - 1, state);
    apply_state(c, i + 1, state);
  }
  if (r.type == kWgFileField && c->level >= 1 && c->file_menus[c->level - 1])
    win_enable_menu_item(c->file_menus[c->level - 1], static_cast<uintptr_t>(i - 1), state == 0, 0);
}

void set_list(WidgetContext *c, int i, const char *value) {
  WidgetRecord &r = c->records[i];
  if (r.type != kWgList && r.type != kWgDropList) return;
  // The items are read in the widget's own coding.
  std::vector<WgItem> items;
  const uint8_t coding = c->coding;
  c->coding = r.coding;
  const bool read = wg_list_items(c, value ? value : "", &items);
  c->coding = coding;
  if (!read) return;
  const int n = static_cast<int>(items.size());
  if (r.value > n) r.value = 1;
  WinHandle h = c->windows[i];
  if (!h) return;
  const bool list = r.type == kWgList;
  win_send_message(h, list ? kLbResetContent : kCbResetContent, 0, 0);
  if (!list) {
    // The drop-down list keeps its place and width; its dropped height follows the items.
    GdiRect outer{};
    win_get_window_rect(h, &outer);
    int x = outer.left, y = outer.top;
    win_screen_to_client(win_get_parent(h), &x, &y);
    win_move_window(h, x, y, r.width, (n + 3) * c->line_height);
  }
  for (const WgItem &item : items)
    win_send_message(h, list ? kLbAddString : kCbAddString, 0, reinterpret_cast<intptr_t>(item.text.c_str()));
  win_send_message(h, list ? kLbSetCurSel : kCbSetCurSel, static_cast<uintptr_t>(r.value - 1), 0);
}

// The window with the frame of a main widget: its frame window when it scrolls.
WinHandle frame_of(WidgetContext *c, int i) {
  return c->records[i].parent != 0 ? wg_ptr<void>(c->records[i].parent) : c->windows[i];
}

}  // namespace

void swgatt(int id, const char *value, const char *option) {
  WidgetContext *c = wg_context("swgatt");
  if (!c || wg_check_open(c) || wg_check_id(c, wg_index(id))) return;
  const int i = wg_index(id);
  const WidgetRecord &r = c->records[i];
  const std::string key = upper(option, 4);
  if (key == "STAT") {
    const int k = wg_match_keyword("ACTI+INAC+INVI", 3, value, "swgatt");
    if (k > 0) set_state(c, i, k - 1);
  } else if (key == "LIST") {
    set_list(c, i, value);
  } else if (key == "CLOS") {
    const int k = wg_match_keyword("ACTI+INAC+INVI", 3, value, "swgatt");
    if (k > 0 && r.type == kWgMain) win_enable_close(frame_of(c, i), k == 1);
  } else if (key == "MENU" || key == "MINI" || key == "MAXI") {
    const int k = wg_match_keyword("ON  +OFF ", 2, value, "swgatt");
    if (k == 0 || r.type != kWgMain) return;
    const uint32_t bit = key == "MENU" ? kWsSysMenu : key == "MINI" ? kWsMinimizeBox : kWsMaximizeBox;
    WinHandle h = frame_of(c, i);
    const uint32_t style = win_get_style(h);
    win_set_style(h, k == 1 ? style | bit : style & ~bit);
  } else if (key == "ICON") {
    bool converted;
    const std::string name = file_name(c, value, &converted);
    if (converted && c->windows[i]) win_set_icon(frame_of(c, i), name.c_str());
  } else if (key == "WGST") {
    if (wg_match_keyword("RESE", 1, value, "swgatt") == 0 || r.type != kWgScrolledText) return;
    if (c->windows[i]) win_send_message(c->windows[i], kLbResetContent, 0, 0);
    c->records[i].value = 0;
  } else {
    not_allowed(option, "swgatt");
  }
}
