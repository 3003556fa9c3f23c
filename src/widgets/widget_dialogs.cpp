// Message boxes and the ready-made dialogs: msgbox, dwgmsg and dwgbut show
// the layer's message box; dwglis and dwgtxt build a window of controls whose
// list or text field and OK/Cancel buttons are three temporary entries at the
// end of the widget table, handled by the widget window procedure; dwgfil
// runs the Open/Save dialog; dwgerr tells whether the last one was cancelled.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_items.h"

namespace {

constexpr int kTextUnits = 257;  // 256 characters and the terminator

// UTF-16 to the layer's UTF-8 in a buffer of its own size.
std::vector<char> utf8_of(const uint16_t *text) {
  std::vector<char> out(static_cast<size_t>(3 * wstr_length(text) + 4));
  win_utf16_to_utf8(text, out.data(), static_cast<int>(out.size()));
  return out;
}

void separators_to_line_feeds(const WidgetContext *c, uint16_t *text) {
  for (uint16_t *p = text; *p; ++p)
    if (*p == static_cast<uint16_t>(c->item_separator)) *p = 10;
}

// The message box of msgbox, dwgmsg and dwgbut: the layer's answer, or -1
// when the text cannot be converted.
int message_box(WidgetContext *c, const char *text, int type) {
  uint16_t *wide = wg_to_wide(c, text ? text : "", c->coding);
  if (!wide) return -1;
  separators_to_line_feeds(c, wide);
  if (!c->title_set) c->title[0] = 0;
  // The layer's boxes are always top-most, so the dialogs-on-top option
  // needs nothing more here.
  const std::vector<char> body = utf8_of(wide), title = utf8_of(c->title);
  std::free(wide);
  return win_message_box(body.data(), title.data(), type);
}

// The parts of a text between separators (an empty text is one empty part);
// false after the conversion's error box.
bool split(WidgetContext *c, const char *text, std::vector<std::u16string> *parts) {
  std::vector<WgItem> items;
  if (!wg_list_items(c, text ? text : "", &items)) return false;
  parts->clear();
  for (WgItem &item : items) parts->push_back(std::move(item.text));
  return true;
}

const uint16_t *units(const std::u16string &s) { return reinterpret_cast<const uint16_t *>(s.c_str()); }

// Width of the list or text field: the widget width in characters or in
// percent of the screen.
int field_width(const WidgetContext *c) { return wg_widget_width(c); }

void give_font(const WidgetContext *c, WinHandle h) {
  if (c->font_state == 1 && c->widget_font && h)
    win_send_message(h, kWmSetFont, reinterpret_cast<uintptr_t>(c->widget_font), 1);
}

// The window of dwglis and dwgtxt: centred, framed, without menu; its labels
// one line high below one another from the margins.  Gives the window and
// the y below the labels and the vertical spacing.
WinHandle dialog_window(WidgetContext *c, int width, int height, const std::vector<std::u16string> &lines, int *y) {
  const WgPlatformValues &p = wg_platform();
  const int x0 = (p.screen_width - width) / 2, y0 = (p.screen_height - height) / 2;
  const std::vector<char> title = utf8_of(c->title);
  WinHandle w = win_create_window("MainWidget", title.data(), kWsOverlappedWindow, x0, y0, width, height, nullptr,
                                  nullptr);
  if (!w) return nullptr;
  const int field = field_width(c);
  *y = c->margin_y;
  for (const std::u16string &line : lines) {
    WinHandle label = win_create_control("static", units(line), kWsVisible | kSsLeft, c->margin_x, *y, field,
                                         c->line_height, w, -1);
    give_font(c, label);
    *y += c->line_height;
  }
  *y += c->space_y;
  return w;
}

// Appends a temporary entry: no callbacks, no colours, the current coding.
int append_entry(WidgetContext *c, int type, int64_t value) {
  const int i = c->count;
  WidgetRecord &r = c->records[i];
  r = WidgetRecord{};
  r.type = static_cast<uint8_t>(type);
  r.level = static_cast<uint8_t>(c->level);
  r.coding = c->coding;
  r.value = value;
  c->windows[i] = nullptr;
  c->previous_procs[i] = nullptr;
  c->brushes[i] = nullptr;
  c->count = i + 1;
  return i;
}

WinHandle entry_control(WidgetContext *c, int i, const char *class_name, const uint16_t *text, uint32_t style, int x,
                        int y, int width, int height, WinHandle parent) {
  WinHandle h = win_create_control(class_name, text, kWsVisible | style, x, y, width, height, parent, i);
  c->windows[i] = h;
  give_font(c, h);
  if (h) c->previous_procs[i] = win_set_window_proc(h, wg_key_proc);
  return h;
}

// OK and Cancel at y: 8 characters wide, one and a half lines high.
void ok_and_cancel(WidgetContext *c, WinHandle w, int y) {
  const int C = c->char_width, h = static_cast<int>(1.5 * c->line_height), field = field_width(c);
  const int ok = append_entry(c, kWgDialogOk, 0);
  entry_control(c, ok, "button", reinterpret_cast<const uint16_t *>(u"OK"), kBsDefPushButton, c->margin_x + C, y, 8 * C,
                h, w);
  const int cancel = append_entry(c, kWgDialogCancel, 0);
  entry_control(c, cancel, "button", reinterpret_cast<const uint16_t *>(u"Cancel"), kBsDefPushButton,
                c->margin_x + field - 9 * C, y, 8 * C, h, w);
}

// Shows the window and runs the thread's messages until the dialog window
// is destroyed.  The frame's close (also the one the layer gives when the
// event script runs out, when the routine is named on standard error) ends
// the process while the flag says so, through the exit hook; otherwise the
// flag is left as it was found.
void run_dialog(WidgetContext *c, WinHandle w, const char *routine) {
  if (c->dialog_position == 1) win_set_topmost(w, 1);
  win_show_window(w, wg_platform().show_command);
  win_update_window(w);
  const uint8_t closing = c->closing_ends_program;
  const char *outer = c->loop_routine;
  c->dialog_result = 0;
  c->loop_routine = routine;
  win_run_message_loop(kWinEndClose, w);
  c->loop_routine = outer;
  if (win_is_window(w)) win_destroy_window(w);
  c->closing_ends_program = closing;
}

// The keyboard focus goes back where it was when a dialog ends: to the
// dialog that was running (a dialog from a callback), or to none, so that
// the next dialog gives it to its own first widget.
class KeepFocus {
 public:
  explicit KeepFocus(WidgetContext *c) : c_(c), index_(c->focus_index), window_(win_get_focus()) {}
  ~KeepFocus() {
    c_->focus_index = index_;
    if (window_ && win_is_window(window_)) win_set_focus(window_);
  }
  KeepFocus(const KeepFocus &) = delete;
  KeepFocus &operator=(const KeepFocus &) = delete;

 private:
  WidgetContext *c_;
  int32_t index_;
  WinHandle window_;
};

// Removes the three entries from first on (when a callback of another
// window added widgets meanwhile, they stay as records without a window).
void remove_entries(WidgetContext *c, int first) {
  for (int i = first; i < first + 3 && i < c->count; ++i) {
    c->windows[i] = nullptr;
    c->previous_procs[i] = nullptr;
  }
  if (c->count == first + 3) {
    c->count = first;
  } else {
    for (int i = first; i < first + 3; ++i) c->records[i].type = 0;
  }
}

int count_bytes(const char *text, int separator) {
  int n = 0;
  for (const char *p = text; p && *p; ++p) n += static_cast<signed char>(*p) == separator;
  return n;
}

}  // namespace

void msgbox(const char *text) {
  if (WidgetContext *c = wg_context("msgbox")) message_box(c, text, kMbOk);
}

void dwgmsg(const char *text) {
  if (WidgetContext *c = wg_context("dwgmsg")) message_box(c, text, kMbOk);
}

int dwgbut(const char *text, int yes_default) {
  WidgetContext *c = wg_context("dwgbut");
  if (!c) return -1;
  const int answer = message_box(c, text, kMbYesNo | (yes_default == 0 ? kMbDefButton2 : 0));
  return answer < 0 ? -1 : answer == kIdYes ? 1 : 0;
}

int dwglis(const char *label, const char *list, int selection) {
  WidgetContext *c = wg_context("dwglis");
  if (!c) return -1;
  const int label_lines = count_bytes(label, c->item_separator) + 1;
  wg_setup(c);
  std::vector<std::u16string> lines, items;
  if (!split(c, label, &lines) || !split(c, list, &items)) return -1;
  lines.resize(static_cast<size_t>(label_lines));
  const int n = static_cast<int>(items.size());
  if (selection < 1 || selection > n) {
    wg_error_box("Selected list element out of range", "dwglis");
    selection = 1;
  }
  const int rows = n + 1 < 12 ? n + 1 : 12;
  const WgPlatformValues &p = wg_platform();
  const int L = c->line_height, field = field_width(c);
  const int width = field + 2 * p.frame_width + 2 * c->margin_x;
  const int height = rows * L + 2 * p.caption_height + 2 * p.frame_height + 2 * c->margin_y + c->space_y +
                     (label_lines + 1) * L;
  if (wg_reserve(c, 3)) return selection;
  const KeepFocus keep(c);
  int y = 0;
  WinHandle w = dialog_window(c, width, height, lines, &y);
  if (!w) return selection;
  const int first = append_entry(c, kWgList, selection);
  WinHandle box = entry_control(c, first, "listbox", nullptr, kWsVScroll | kWsBorder | kLbsNotify, c->margin_x, y,
                                field, rows * L, w);
  y += rows * L;
  ok_and_cancel(c, w, y);
  for (const std::u16string &item : items)
    win_send_message(box, kLbAddString, 0, reinterpret_cast<intptr_t>(units(item)));
  win_send_message(box, kLbSetCurSel, static_cast<uintptr_t>(selection - 1), 0);
  // The list has the focus, so the arrow keys choose and Return confirms.
  win_set_focus(box);
  c->focus_index = first;
  run_dialog(c, w, "dwglis");
  const int chosen = static_cast<int>(c->records[first].value);
  const bool confirmed = c->dialog_result == 1;
  remove_entries(c, first);
  c->last_dialog_cancelled = confirmed ? 0 : 1;
  return confirmed ? chosen : selection;
}

char *dwgtxt(const char *label, const char *initial) {
  WidgetContext *c = wg_context("dwgtxt");
  if (!c) return nullptr;
  auto *result = static_cast<uint16_t *>(std::calloc(kTextUnits, sizeof(uint16_t)));
  if (!result) {
    wg_error_box("Not enough memory", "dwgtxt");
    return nullptr;
  }
  uint16_t *wide = wg_to_wide(c, initial ? initial : "", c->coding);
  if (!wide) {
    std::free(result);
    return nullptr;
  }
  wstr_copy(result, wide, kTextUnits - 1);
  std::free(wide);
  std::vector<std::u16string> lines;
  if (!split(c, label, &lines)) {
    std::free(result);
    return nullptr;
  }
  const int label_lines = static_cast<int>(lines.size());
  wg_setup(c);
  const WgPlatformValues &p = wg_platform();
  const int L = c->line_height, field = field_width(c);
  const int width = field + 2 * p.frame_width + 2 * c->margin_x;
  const int height = 2 * p.caption_height + 4 * L + 2 * p.frame_height + 2 * c->margin_y + label_lines * L +
                     c->space_y;
  auto *buffer = static_cast<uint16_t *>(std::calloc(kTextUnits, sizeof(uint16_t)));
  if (!buffer) {
    std::free(result);
    wg_error_box("Not enough memory", "dwgtxt");
    return nullptr;
  }
  int y = 0;
  const KeepFocus keep(c);
  WinHandle w = wg_reserve(c, 3) ? nullptr : dialog_window(c, width, height, lines, &y);
  if (w) {
    const int first = append_entry(c, kWgDialogText, wg_from_ptr(buffer));
    WinHandle edit = entry_control(c, first, "edit", result, kWsBorder | kEsAutoHScroll, c->margin_x, y, field,
                                   3 * L / 2, w);
    win_set_focus(edit);
    c->focus_index = first;
    // The initial text is selected, so what is typed replaces it.
    win_send_message(edit, kEmSetSel, 0, -1);
    y += static_cast<int>(2.5 * L);
    ok_and_cancel(c, w, y);
    run_dialog(c, w, "dwgtxt");
    const bool confirmed = c->dialog_result == 1;
    // The entry's buffer is released below, not with the records.
    c->records[first].value = 0;
    remove_entries(c, first);
    if (confirmed) wstr_copy(result, buffer, kTextUnits - 1);
    c->last_dialog_cancelled = confirmed ? 0 : 1;
  }
  std::free(buffer);
  char *text = wg_from_wide(c, result, c->coding);
  std::free(result);
  return text;
}

char *dwgfil(const char *label, const char *initial, const char *mask) {
  WidgetContext *c = wg_context("dwgfil");
  if (!c) return nullptr;
  uint16_t *wide = wg_to_wide(c, initial ? initial : "", c->coding);
  if (!wide) return nullptr;
  auto *buffer = static_cast<uint16_t *>(std::calloc(kTextUnits, sizeof(uint16_t)));
  if (!buffer) {
    std::free(wide);
    wg_error_box("Not enough memory", "dwgfil");
    return nullptr;
  }
  wstr_copy(buffer, wide, kTextUnits - 1);
  std::free(wide);
  wg_setup(c);
  uint16_t *m = wg_to_wide(c, mask ? mask : "", c->coding);
  uint16_t *title = m ? wg_to_wide(c, label ? label : "", c->coding) : nullptr;
  if (!m || !title) {
    std::free(m);
    std::free(buffer);
    return nullptr;
  }
  // Description and pattern pairs joined by "+": the caller's own with the
  // mask option "USER", else the mask and all files.
  const std::u16string pattern(reinterpret_cast<const char16_t *>(m));
  std::u16string filter = c->mask_kind == 1 ? pattern : u"Mask (" + pattern + u")+" + pattern + u"+All Files (*.*)+*.*";
  filter += u'+';
  for (char16_t &ch : filter)
    if (ch == u'+') ch = 0;
  WgFileDialogBlock &b = c->file_dialog;
  b.filter = reinterpret_cast<const uint16_t *>(filter.c_str());
  b.title = title;
  const uint32_t flags = b.flags;
  if (c->dialog_position == 1) b.flags = 0x80020;
  const int chosen = wg_file_dialog(c, nullptr, buffer);
  c->last_dialog_cancelled = chosen ? 0 : 1;
  b.title = nullptr;
  b.filter = nullptr;
  b.flags = flags;
  std::free(title);
  std::free(m);
  char *text = wg_from_wide(c, buffer, c->coding);
  std::free(buffer);
  return text;
}

int dwgerr() {
  WidgetContext *c = wg_context("dwgerr");
  return c ? c->last_dialog_cancelled : -1;
}
