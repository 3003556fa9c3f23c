// What the user did with the widgets: states, selections, scale values,
// texts and numbers of text fields, file names, sizes and window ids; sendok
// to end a dialog from a callback; and the draw-widget question of setxid.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "screen/screen.h"
#include "widgets/widget_queries.h"

void wg_copy_text_bytes(char *dst, const char *text, int max_bytes, int coding) {
  int n = 0;
  while (n < max_bytes && text[n]) ++n;
  if (coding == kWgUtf8 && text[n]) {
    // Back to the lead byte of the character the limit cuts.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(dst, text, static_cast<size_t>(n));
  dst[n] = '\0';
}

bool wg_in_running_dialog(const WidgetContext *c, int index) {
  if (!c->main_created || c->all_finished || c->level < 1) return false;
  return index >= c->level_main_ids[c->level - 1] - 1 && c->windows[index] != nullptr;
}

void wg_set_text_quietly(WidgetContext *c, WinHandle window, const uint16_t *text) {
  // The control repaints itself with its new text.  Its notification passes
  // the window procedure, which names itself: the routine keeps its name
  // for the error boxes it shows after.
  char name[sizeof c->routine_name];
  std::memcpy(name, c->routine_name, sizeof name);
  c->text_guard = 1;
  win_set_text(window, text);
  c->text_guard = 0;
  std::memcpy(c->routine_name, name, sizeof name);
}

bool wg_type_in(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (type == t) return true;
  return false;
}

int wg_typed_index(WidgetContext *c, int id, std::initializer_list<int> types) {
  const int i = wg_index(id);
  if (i < 0 || i >= c->count || !wg_type_in(c->records[i].type, types)) {
    wg_error_box("Not allowed ID", c->routine_name);
    return -1;
  }
  return i;
}

int wg_text_integer(WidgetContext *c, const char *text) {
  errno = 0;
  const long long v = std::strtoll(text, nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
    wg_error_box("Value is out of range", c->routine_name);
    return 0;
  }
  return static_cast<int>(v);
}

namespace {

// The context once wgini has been called, else null (after an error box).
WidgetContext *query_context(const char *name) {
  WidgetContext *c = wg_context(name);
  return c && !wg_check_started(c) ? c : nullptr;
}

// The text of a text or file field in the widget's coding (newly
// allocated), read from its window while its dialog runs.
char *field_text(WidgetContext *c, int i, bool live) {
  auto *buffer = wg_ptr<uint16_t>(c->records[i].value);
  if (!buffer) return nullptr;
  if (live && wg_in_running_dialog(c, i)) win_get_text(c->windows[i], buffer, 256);
  return wg_from_wide(c, buffer, c->records[i].coding);
}

}  // namespace

int gwgxid(int id) {
  WidgetContext *c = query_context("gwgxid");
  if (!c || wg_check_id(c, wg_index(id))) return -1;
  return handle_to_id(c->windows[wg_index(id)]);
}

int gwgatt(int id, const char *keyword) {
  WidgetContext *c = wg_context("gwgatt");
  if (!c || wg_check_open(c) || wg_check_id(c, wg_index(id))) return -1;
  if (wg_match_keyword("STAT", 1, keyword, c->routine_name) == 0) return -1;
  return c->records[wg_index(id)].state;
}

int gwgbut(int id) {
  WidgetContext *c = query_context("gwgbut");
  const int i = c ? wg_typed_index(c, id, {kWgCheckBox, kWgPushButton}) : -1;
  return i < 0 ? -1 : static_cast<int>(c->records[i].value);
}

int gwglis(int id) {
  WidgetContext *c = query_context("gwglis");
  const int i = c ? wg_typed_index(c, id, {kWgList, kWgDropList}) : -1;
  return i < 0 ? -1 : static_cast<int>(c->records[i].value);
}

int gwgbox(int id) {
  WidgetContext *c = query_context("gwgbox");
  const int i = wg_index(id);
  if (!c || wg_check_id_type(c, i, kWgRadio)) return -1;
  // The box keeps its selection in its first button.
  const int64_t first = c->records[i].auxiliary;
  const int j = first >= 0 && first < c->count && c->records[first].type == kWgRadio ? static_cast<int>(first) : i;
  return static_cast<int>(c->records[j].value);
}

int gwggui() { return 3; }

double gwgscl(int id) {
  WidgetContext *c = query_context("gwgscl");
  const int i = c ? wg_typed_index(c, wg_id_magnitude(id), {kWgHScale, kWgVScale, kWgDraw}) : -1;
  if (i < 0) return -1.0;
  const WidgetRecord &r = c->records[i];
  if (r.type != kWgDraw) return wg_float(r.value);
  if (r.value == 0 || !c->windows[i]) return 0.0;
  return win_get_scroll_pos(c->windows[i], id > 0 ? kSbHorz : kSbVert);
}

void gwgsiz(int id, int *width, int *height) {
  WidgetContext *c = query_context("gwgsiz");
  const int i = wg_index(id);
  if (!c) return;
  if (i < 0 || i >= c->count || wg_type_in(c->records[i].type, {kWgMain, kWgContainer, kWgPopup, kWgMenuEntry})) {
    wg_error_box("Not allowed ID", c->routine_name);
    return;
  }
  if (width) *width = c->records[i].width;
  if (height) *height = c->records[i].height;
}

int gwgint(int id) {
  WidgetContext *c = query_context("gwgint");
  const int i = c ? wg_typed_index(c, id, {kWgText, kWgLabelledText}) : -1;
  if (i < 0) return 0;
  char *text = field_text(c, i, true);
  if (!text) return 0;
  const int v = wg_text_integer(c, text);
  std::free(text);
  return v;
}

double gwgflt(int id) {
  WidgetContext *c = query_context("gwgflt");
  const int i = c ? wg_typed_index(c, id, {kWgText, kWgLabelledText}) : -1;
  if (i < 0) return 0.0;
  char *text = field_text(c, i, true);
  if (!text) return 0.0;
  exponent_d_to_e(text);
  const double v = std::strtod(text, nullptr);
  std::free(text);
  return v;
}

void gwgtxt(int id, char *text) {
  WidgetContext *c = query_context("gwgtxt");
  const int i = c ? wg_typed_index(c, id, {kWgText, kWgLabelledText}) : -1;
  if (i < 0 || !text) return;
  char *bytes = field_text(c, i, true);
  if (!bytes) return;
  wg_copy_text_bytes(text, bytes, 256, c->records[i].coding);
  std::free(bytes);
}

void gwgfil(int id, char *file) {
  WidgetContext *c = query_context("gwgfil");
  const int i = wg_index(id);
  if (!c || wg_check_id_type(c, i, kWgFileField) || !file) return;
  // Only a field with an edit box shows a name the user can type.
  const bool edit_box = i > 0 && c->records[i - 1].auxiliary == 1;
  char *bytes = field_text(c, i, edit_box);
  if (!bytes) return;
  wg_copy_text_bytes(file, bytes, 256, c->records[i].coding);
  std::free(bytes);
}

void sendok() {
  WidgetContext *c = wg_context("sendok");
  // Outside a dialog there is nothing to end, and the next dialog keeps its
  // closing rule.
  if (!c || !c->main_created || c->all_finished || c->level < 1) return;
  wg_read_text_fields(c);
  c->closing_ends_program = 0;
  if (c->in_dropdown_callback) {
    c->destroy_after_loop = 1;
    win_post_quit(0);
  } else {
    win_send_message(c->main_window, kWmClose, 0, 0);
  }
}

void wg_draw_widget_scroll_flag(GlobalState *st, int window_id, int *flag) {
  *flag = 0;
  WidgetContext *c = st ? st->widget_context : nullptr;
  if (!c) return;
  for (int i = 0; i < c->count; ++i)
    if (c->records[i].type == kWgDraw && c->windows[i] && handle_to_id(c->windows[i]) == window_id) {
      *flag = static_cast<int>(c->records[i].value);
      return;
    }
}
