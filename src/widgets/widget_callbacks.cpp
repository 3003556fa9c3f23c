// Callbacks attached to widgets, and the setters that change what a widget
// shows while its dialog runs, as the user would.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "kelvor.h"
#include "kernel/kernel.h"
#include "screen/screen.h"
#include "widgets/widget_queries.h"

namespace {

// The context of a dialog that is open, else null (after an error box).
WidgetContext *open_context(const char *name) {
  WidgetContext *c = wg_context(name);
  // The caller has one null to test, whether there was no context or no open dialog.
  return c && !wg_check_open(c) ? c : nullptr;
}

// The index for swgcbk and swgcb: any widget but parents and labels.
int callback_index(WidgetContext *c, int id) {
  // The id is checked before it is used as an index: wg_index gives -1 for ids below 1, and
  // records must not be read there. Id 5 is record 4.
  if (wg_check_id(c, wg_index(id))) return -1;
  const int type = c->records[wg_index(id)].type;
  if (type == kWgMain || type == kWgContainer) {
    wg_error_box("Callbacks cannot be defined for parent widgets", c->routine_name);
    return -1;
  }
  if (type == kWgLabel) {
    wg_error_box("Callbacks cannot be defined for label widgets", c->routine_name);
    return -1;
  }
  return wg_index(id);
}

// The buttons of a box follow its first one and name it as their box.
template <typename Set>
void for_box_from(WidgetContext *c, int i, Set set) {
  set(c->records[i]);
  // The walk stops at the first record that is no radio button or names another box. With a box at
  // index 4 and its buttons at 4, 5 and 6, a call for 4 reaches all three; a call for 5 changes
  // record 5 alone, because record 6 names 4.
  if (c->records[i].type != kWgRadio) return;
  for (int j = i + 1; j < c->count && c->records[j].type == kWgRadio && c->records[j].auxiliary == i; ++j)
    set(c->records[j]);
}

// Just state 1 counts, so invisible widgets (state 2) still take new values.
bool inactive(const WidgetContext *c, int i) { return c->records[i].state == 1; }

// The caller's text in the widget's coding as UTF-16, checked against a text
// field's mask; null when it cannot be used (after an error box).
uint16_t *field_wide(WidgetContext *c, int i, const char *bytes) {
  // A null pointer counts as an empty text. The result belongs to the caller, who must free it.
  uint16_t *wide = wg_to_wide(c, bytes ? bytes : "", c->records[i].coding);
  if (!wide) return nullptr;
  const int type = c->records[i].type;
  // Only these two types keep a mask in auxiliary. In a scrolled text it is the line limit, and in
  // a label or push button a value other than 0 stands for a picture, so the type has to be tested
  // first.
  if ((type == kWgText || type == kWgLabelledText) &&
      wg_check_verify_mask(wide, static_cast<int>(c->records[i].auxiliary))) {
    wg_error_box("String does not match verify mask", c->routine_name);
    // The caller sees just the null, so the text has to be released here.
    std::free(wide);
    return nullptr;
  }
  return wide;
}

// A text field takes the text into its buffer and shows it.
void put_field_text(WidgetContext *c, int i, const uint16_t *wide, int max_units) {
  if (auto *buffer = wg_ptr<uint16_t>(c->records[i].value)) wstr_copy(buffer, wide, max_units);
  // The window gets the buffer and not the caller's text, so that both hold the same text when it
  // was cut at max_units.
  if (c->windows[i]) wg_set_text_quietly(c, c->windows[i], wg_ptr<uint16_t>(c->records[i].value));
}

// Shared end of swgint and swgflt: the number arrives as text and goes through the same mask check
// as a typed string, so a field whose mask forbids one of its characters refuses it.
void set_number_text(const char *name, int id, const char *text) {
  WidgetContext *c = open_context(name);
  if (!c) return;
  const int i = wg_typed_index(c, id, {kWgText, kWgLabelledText});
  if (i < 0 || inactive(c, i)) return;
  uint16_t *wide = field_wide(c, i, text);
  if (!wide) return;
  // Both callers format into 81 bytes, so 80 units hold the longest text.
  put_field_text(c, i, wide, 80);
  std::free(wide);
}

// A scrolled text keeps its last lines and shows the newest.
void add_line(WidgetContext *c, int i, const uint16_t *wide) {
  WidgetRecord &r = c->records[i];
  WinHandle list = c->windows[i];
  if (!list) return;
  // The test for more than 0 keeps a limit of 0 from deleting out of an empty list; such a widget
  // then shows one line at a time.
  if (r.value >= r.auxiliary && r.value > 0) {
    win_send_message(list, kLbDeleteString, 0, 0);
    r.value -= 1;
  }
  win_send_message(list, kLbAddString, 0, reinterpret_cast<intptr_t>(wide));
  // Value is raised only further down, so here it is still the zero-based index of the line just
  // added.
  win_send_message(list, kLbSetCurSel, static_cast<uintptr_t>(r.value), 0);
  GdiRect client{};
  win_get_client_rect(list, &client);
  // At least 1, since the height divides the client area next.
  const int item = std::max<int>(1, static_cast<int>(win_send_message(list, kLbGetItemHeight, 0, 0)));
  const int rows = std::max(1, client.bottom / item);
  win_send_message(list, kLbSetTopIndex, static_cast<uintptr_t>(std::max<int64_t>(0, r.value + 1 - rows)), 0);
  r.value += 1;
  win_invalidate(list);
}

}  // namespace

// ---- Callbacks -----------------------------------------------------------------------------------

void swgcbk(int id, void (*routine)(int)) {
  WidgetContext *c = open_context("swgcbk");
  const int i = c ? callback_index(c, id) : -1;
  if (i < 0) return;
  // Given the id of a box, the routine goes into each of its buttons.
  for_box_from(c, i, [&](WidgetRecord &r) { r.first_callback = routine; });
}

void swgcb(int id, void (*routine)(int, void *), void *user_data) {
  WidgetContext *c = open_context("swgcb");
  const int i = c ? callback_index(c, id) : -1;
  if (i < 0) return;
  // Routine and pointer change together, so a new routine is not paired with an older pointer. The
  // pointer is stored as it is: what it points to must live as long as the callback can run.
  for_box_from(c, i, [&](WidgetRecord &r) {
    r.second_callback = routine;
    r.user_data = user_data;
  });
}

void swgcb2(int id, void (*routine)(int, int, int)) {
  WidgetContext *c = open_context("swgcb2");
  if (!c || wg_check_id(c, wg_index(id))) return;
  WidgetRecord &r = c->records[wg_index(id)];
  // Of the parents only the main widget passes; a container gets the error box.
  if (r.type != kWgTable && r.type != kWgMain) {
    wg_error_box("Widget is not a Table or Parent widget", c->routine_name);
    return;
  }
  r.third_callback = routine;
}

void swgcb3(int id, void (*routine)(int, int)) {
  WidgetContext *c = open_context("swgcb3");
  if (!c || wg_check_id(c, wg_index(id))) return;
  WidgetRecord &r = c->records[wg_index(id)];
  if (r.type != kWgDraw) {
    wg_error_box("Widget is not a DRAW widget", c->routine_name);
    return;
  }
  r.fourth_callback = routine;
}

// ---- Value setters --------------------------------------------------------------------------------

void swgbut(int id, int value) {
  WidgetContext *c = open_context("swgbut");
  const int i = c ? wg_typed_index(c, id, {kWgCheckBox, kWgPushButton}) : -1;
  if (i < 0 || inactive(c, i)) return;
  // Only the value 1 presses a push button; any other value goes on to the plain check below.
  if (c->records[i].type == kWgPushButton && value == 1) {
    // A press is a click: the window procedure sets the value and calls back.
    win_post_message(c->main_window, kWmCommand, static_cast<uintptr_t>(i), reinterpret_cast<intptr_t>(c->windows[i]));
    // The message is posted and not sent, so the record's value is still the old one when swgbut
    // returns.
    return;
  }
  // Anything but 1 clears the check, so 2 counts as 0.
  const int v = value == 1 ? 1 : 0;
  if (c->windows[i]) win_send_message(c->windows[i], kBmSetCheck, static_cast<uintptr_t>(v), 0);
  c->records[i].value = v;
}

void swgfoc(int id) {
  WidgetContext *c = open_context("swgfoc");
  const int i = c ? wg_typed_index(c, id,
                                {kWgText, kWgLabelledText, kWgFileField, kWgList, kWgPushButton, kWgQuit, kWgOk,
                                 kWgCheckBox})
                  : -1;
  // Stricter than the value setters: an invisible widget is refused as well as an inactive one.
  if (i < 0 || c->records[i].state != 0 || !c->windows[i]) return;
  win_set_focus(c->windows[i]);
  c->focus_index = i;
}

void swglis(int id, int selection) {
  WidgetContext *c = open_context("swglis");
  const int i = c ? wg_typed_index(c, id, {kWgList, kWgDropList}) : -1;
  if (i < 0 || inactive(c, i) || !c->windows[i]) return;
  const bool combo = c->records[i].type == kWgDropList;
  const auto count = static_cast<int>(win_send_message(c->windows[i], combo ? kCbGetCount : kLbGetCount, 0, 0));
  // Selections count from 1, and 0 is allowed: it stands for no selection.
  if (selection < 0 || selection > count) {
    wg_error_box("Not allowed value", c->routine_name);
    return;
  }
  // The control counts from 0: selection 3 becomes entry 2, and 0 becomes -1, which clears the
  // selection. The record keeps the number as the caller gave it.
  win_send_message(c->windows[i], combo ? kCbSetCurSel : kLbSetCurSel, static_cast<uintptr_t>(selection - 1), 0);
  c->records[i].value = selection;
  win_invalidate(c->windows[i]);
}

void swgbox(int id, int selection) {
  WidgetContext *c = open_context("swgbox");
  const int i = wg_index(id);
  // The context is tested first, because the checks that follow need it.
  if (!c || wg_check_id_type(c, i, kWgRadio) || inactive(c, i)) return;
  int k = 0;
  for (int j = i; j < c->count; ++j) {
    // Records of other types or boxes are skipped without being counted, so k is the 1-based place
    // of a button within its own box. Selection 2 in a box of three sends 0, 1, 0; a number that
    // no button has clears them all.
    if (c->records[j].type != kWgRadio || c->records[j].auxiliary != i) continue;
    ++k;
    if (c->windows[j]) {
      win_send_message(c->windows[j], kBmSetCheck, k == selection ? 1 : 0, 0);
      win_invalidate(c->windows[j]);
    }
    // Every button of a box holds its selection, as a click leaves it.
    c->records[j].value = selection;
  }
  c->records[i].value = selection;
}

void swgscl(int id, double value) {
  WidgetContext *c = open_context("swgscl");
  // The sign of the id chooses the bar of a draw widget: 7 moves the horizontal bar of widget 7
  // and -7 its vertical one. The magnitude finds the record.
  const int i = c ? wg_typed_index(c, wg_id_magnitude(id), {kWgHScale, kWgVScale, kWgDraw}) : -1;
  if (i < 0) return;
  WidgetRecord &r = c->records[i];
  WinHandle bar = c->windows[i];
  if (r.type == kWgDraw) {
    if (r.value == 0 || !bar) return;
    const int which = id > 0 ? kSbHorz : kSbVert;
    int low = 0, high = 0;
    win_get_scroll_range(bar, which, &low, &high);
    // Clamped before the conversion: NaN and the infinities are no position.
    const int top = std::max(low, high);
    const double v = value + 0.5;
    // The added 0.5 rounds to the nearest position: 12.6 becomes 13.1 and then 13. NaN fails both
    // comparisons and ends at low.
    const int p = v >= top ? top : v > low ? static_cast<int>(v) : low;
    win_set_scroll_pos(bar, which, p, 1);
    if (GlobalState *st = current_global_state()) scr_update(st);
    return;
  }
  // A scale needs the record after it, which holds its limits and shows its number, so a scale at
  // the end of the table is left alone. Draw widgets have returned by now and are not held back by
  // the inactive state.
  if (inactive(c, i) || i + 1 >= c->count) return;
  const WidgetRecord &display = c->records[i + 1];
  const float low = wg_float(display.value), high = wg_float(display.auxiliary);
  if (!(value >= low && value <= high)) {  // NaN is out of range too
    wg_error_box("Value is out of range", c->routine_name);
    return;
  }
  int minimum = 0, maximum = 0;
  if (bar) win_send_message(bar, kSbmGetRange, reinterpret_cast<uintptr_t>(&minimum), reinterpret_cast<intptr_t>(&maximum));
  // A scale without extent keeps its thumb at the start.
  int thumb = 0;
  const double lo = low, hi = high;
  // The test avoids a division by zero. With limits 0 to 10, a maximum of 100 and the value 2.5, a
  // horizontal scale gets 25. A vertical one gets 100 * (2.5 - 10) / (0 - 10) = 75, since its
  // thumb counts down from the high end at the top.
  if (hi != lo)
    thumb = r.type == kWgHScale ? static_cast<int>(maximum * (value - lo) / (hi - lo))
                                : static_cast<int>(maximum * (value - hi) / (lo - hi));
  if (bar) {
    win_send_message(bar, kSbmSetPos, static_cast<uintptr_t>(thumb), 1);
    win_invalidate(bar);
  }
  // The field is an integer, so the float goes in through wg_float_field; a plain assignment would
  // cut off the fraction.
  r.value = wg_float_field(static_cast<float>(value));
  if (display.state == 2 || !c->windows[i + 1]) return;
  char text[41];
  // Auxiliary of the scale's own record is the number of decimals, while auxiliary of the display
  // record is the upper limit.
  format_fixed(static_cast<float>(value), static_cast<int>(r.auxiliary), text, sizeof text, 0);
  if (uint16_t *wide = wg_to_wide(c, text, r.coding)) {
    win_set_text(c->windows[i + 1], wide);
    win_invalidate(c->windows[i + 1]);
    std::free(wide);
  }
}

void swgval(int id, double value) {
  WidgetContext *c = open_context("swgval");
  const int i = c ? wg_typed_index(c, id, {kWgProgressBar}) : -1;
  if (i < 0) return;
  // The bar owns an array of floats: entries 0 and 1 are the limits and entry 3 is the value
  // shown.
  auto *data = wg_ptr<float>(c->records[i].value);
  if (!data) return;
  if (!(value >= data[0] && value <= data[1])) {  // NaN is out of range too
    wg_error_box("Value is out of range", c->routine_name);
    return;
  }
  // The comparison is made in float because the stored value is one: 0.1 as a double would differ
  // from its stored copy and repaint the bar at each call.
  if (inactive(c, i) || static_cast<float>(value) == data[3]) return;
  // Stored before painting, since the painter is given only the index and not the value.
  data[3] = static_cast<float>(value);
  wg_paint_progress_bars(c, i);
  if (win_queue_status() == 0) return;
  // A long computation that moves the bar keeps the windows answering.
  WinMsg msg;
  // Dispatching can run the program's own callbacks, which may call setters again. The loop
  // therefore comes last, and no record is used after it.
  while (win_peek_message(&msg, 1)) {
    if (msg.message == kWmQuit) {
      win_post_quit(static_cast<int>(msg.wparam));  // it belongs to the loop that waits for it
      // Without the break the loop would find the quit message it has just posted, again and
      // again.
      break;
    }
    win_translate_message(&msg);
    win_dispatch_message(&msg);
  }
}

void swgint(int id, int value) {
  char text[81];
  format_integer(value, text, sizeof text, 0, 0);
  set_number_text("swgint", id, text);
}

void swgflt(int id, double value, int decimals) {
  // The context is needed here for the error box about the digits; set_number_text fetches it
  // again for the field itself.
  WidgetContext *c = open_context("swgflt");
  if (!c) return;
  if (decimals < -2) {
    wg_error_box("Bad number of digits", c->routine_name);
    return;
  }
  char text[81];
  // With -2 the number of digits is worked out from the value; -1 and above go to format_fixed
  // unchanged.
  format_fixed(value, decimals == -2 ? label_digits_needed(value) : decimals, text, sizeof text, 0);
  set_number_text("swgflt", id, text);
}

void swgtxt(int id, const char *text) {
  WidgetContext *c = open_context("swgtxt");
  const int i = c ? wg_typed_index(c, id,
                                {kWgText, kWgLabelledText, kWgScrolledText, kWgLabel, kWgCheckBox, kWgPushButton,
                                 kWgQuit, kWgOk})
                  : -1;
  if (i < 0 || inactive(c, i)) return;
  const int type = c->records[i].type;
  // Labels and push buttons that show a picture keep it.
  if ((type == kWgLabel || type == kWgPushButton) && c->records[i].auxiliary != 0) return;
  uint16_t *wide = field_wide(c, i, text);
  if (!wide) return;
  if (type == kWgText || type == kWgLabelledText) {
    // Text given by the caller may be longer than a formatted number: up to 256 units instead of
    // 80.
    put_field_text(c, i, wide, 256);
  } else if (type == kWgScrolledText) {
    add_line(c, i, wide);
  } else if (c->windows[i]) {
    win_set_text(c->windows[i], wide);
    win_invalidate(c->windows[i]);
  }
  std::free(wide);
}

void swgfil(int id, const char *file) {
  WidgetContext *c = open_context("swgfil");
  const int i = wg_index(id);
  if (!c || wg_check_id_type(c, i, kWgFileField) || inactive(c, i)) return;
  // Converted without field_wide, as a file name has no mask; auxiliary of a file field is an
  // owned buffer.
  uint16_t *wide = wg_to_wide(c, file ? file : "", c->records[i].coding);
  if (!wide) return;
  auto *buffer = wg_ptr<uint16_t>(c->records[i].value);
  if (buffer) wstr_copy(buffer, wide, 256);
  // The record before the field tells whether the name is shown in an edit box. If it is not, the
  // name goes into the buffer alone. The test of i keeps the index from falling below 0.
  const bool edit_box = i > 0 && c->records[i - 1].auxiliary == 1;
  if (buffer && edit_box && c->windows[i]) wg_set_text_quietly(c, c->windows[i], buffer);
  std::free(wide);
}
