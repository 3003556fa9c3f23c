// The window procedure of main widgets and tables: notifications of the
// controls become widget values and callbacks; scales, tables and scrolling
// main widgets scroll; owner-drawn buttons and control colours are answered;
// the widgets without a window are painted; and the ending rules apply.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "widgets/widget_context.h"
#include "widgets/widget_table.h"

extern char **environ;

namespace {

// The resize state lives across messages; each thread has its own.
thread_local int t_last_resize_kind = -1;
thread_local int t_resize_pending = 0;
thread_local GdiHandle t_button_face_brush = nullptr;

constexpr int kSizeMaximized = 2;
constexpr int kSizeRestored = 0;

int main_of_window(WidgetContext *c, WinHandle h) {
  for (int i = 0; i < c->count; ++i) {
    if (c->records[i].type != kWgMain) continue;
    if (c->windows[i] == h || (c->records[i].parent != 0 && wg_ptr<void>(c->records[i].parent) == h)) return i;
  }
  return -1;
}

void end_dialog(WidgetContext *c, WinHandle h, bool ok) {
  if (ok) wg_read_text_fields(c);
  c->closing_ends_program = 0;
  if (ok) c->dialog_result = 1;
  win_send_message(h, kWmClose, 0, 0);
}

// The words of a command line: blanks separate them, double quotes keep
// blanks inside a word and are dropped ("" is an empty word).
std::vector<std::string> command_words(const char *line) {
  std::vector<std::string> words;
  const char *p = line;
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    std::string word;
    bool quoted = false;
    for (; *p && (quoted || *p != ' '); ++p) {
      if (*p == '"') quoted = !quoted;
      else word += *p;
    }
    words.push_back(word);
  }
  return words;
}

// Commands already started are reaped once they have ended, without waiting.
thread_local std::vector<pid_t> t_started;

void run_command(WidgetContext *c, int i) {
  char *bytes = wg_from_wide(c, wg_ptr<uint16_t>(c->records[i].value), c->records[i].coding);
  if (!bytes) return;
  t_started.erase(std::remove_if(t_started.begin(), t_started.end(),
                                 [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; }),
                  t_started.end());
  // The command line comes from the calling program; it is started as an
  // argument vector, never through a shell, and the dialog goes on.
  std::vector<std::string> words = command_words(bytes);
  std::vector<char *> argv;
  for (std::string &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (words.empty() || words[0].empty() || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    char text[81];
    std::snprintf(text, sizeof text, "Command %s failed", bytes);
    wg_error_box(text, "wgcmd");
  } else {
    t_started.push_back(pid);
  }
  std::free(bytes);
}

// A text that fails its mask is put back as it was, without callbacks.
bool refuse_text(WidgetContext *c, WinHandle h, const uint16_t *stored) {
  win_beep();
  uint32_t a = 0, b = 0;
  win_send_message(h, kEmGetSel, reinterpret_cast<uintptr_t>(&a), reinterpret_cast<intptr_t>(&b));
  c->restore_pending = 1;
  c->text_guard = 1;
  win_send_message(h, kWmSetText, 0, reinterpret_cast<intptr_t>(stored));
  c->text_guard = 0;
  win_send_message(h, kEmSetSel, a, b);
  return true;
}

intptr_t table_command(WidgetContext *c, int i, int code, WinHandle control) {
  if (c->text_guard) return 0;
  TableRecord *t = wg_ptr<TableRecord>(c->records[i].value);
  if (!t) return 0;
  int k = -1;
  if (!table_cell_of_window(t, control, &k)) return 0;
  // A selection the cell procedure or a release over a read-only cell posted.
  if (code == 0x202) k = t->chosen_cell;
  if (k < 0 || k >= t->cell_count) return 0;
  TableCell *cell = &t->cells[k];
  if (code == kEnUpdate) {
    uint16_t text[81];
    win_get_text(control, text, 81);
    if (wg_check_verify_mask(text, cell->verify_mask)) refuse_text(c, control, table_cell_text(cell));
    else table_set_cell_text(cell, text);
  }
  if (code == kEnChange && c->restore_pending) {
    c->restore_pending = 0;
    return 0;
  }
  if (code != kEnChange && !(code == 0x202 && !cell->editable)) return 0;
  const int row = table_cell_row(t, k), column = table_cell_column(t, k);
  if (row < 1 || column < 1) return 0;
  wg_run_callbacks(c, i, row, column);
  return 0;
}

intptr_t text_command(WidgetContext *c, int i, int code, WinHandle control) {
  if (c->text_guard) return 0;
  WidgetRecord &r = c->records[i];
  auto *buffer = wg_ptr<uint16_t>(r.value);
  if (code == kEnUpdate && buffer) {
    uint16_t text[257];
    win_get_text(control, text, 257);
    if (r.type != kWgFileField && wg_check_verify_mask(text, static_cast<int>(r.auxiliary)))
      refuse_text(c, control, buffer);
    else
      wstr_copy(buffer, text, 256);
  }
  if (code == kEnChange && c->restore_pending) {
    c->restore_pending = 0;
    return 0;
  }
  if (code != kEnChange) return 0;
  if (c->text_callback == 1 || c->text_callback == 2) wg_run_callbacks(c, i);
  return 0;
}

intptr_t file_menu_command(WidgetContext *c, WinHandle h, int i) {
  const int f = i + 1;
  if (f >= c->count) return 0;
  auto *name = wg_ptr<uint16_t>(c->records[f].value);
  const auto *mask = wg_ptr<uint16_t>(c->records[f].auxiliary);
  if (!name) return 0;
  std::u16string filter;
  const std::u16string m = mask ? std::u16string(reinterpret_cast<const char16_t *>(mask)) : u"";
  if (c->mask_kind == 1) filter = m;
  else filter = u"Mask (" + m + u")+" + m + u"+All Files (*.*)+*.*";
  filter += u'+';
  filter += u'+';
  std::replace(filter.begin(), filter.end(), u'+', u'\0');
  c->file_dialog.filter = reinterpret_cast<const uint16_t *>(filter.c_str());
  c->file_dialog.flags = 0;
  if (wg_file_dialog(c, h, name)) {
    if (c->windows[f]) win_set_text(c->windows[f], name);
    wg_run_callbacks(c, f);
  }
  c->file_dialog.filter = nullptr;
  return 0;
}

int dialog_cancel_of(const WidgetContext *c, WinHandle h);

intptr_t command(WidgetContext *c, WinHandle h, uintptr_t wp, intptr_t lp) {
  const int id = win_low_word(static_cast<intptr_t>(wp)), code = win_high_word(static_cast<intptr_t>(wp));
  // Menu commands come without a control, from the reserved block.
  if (lp == 0 && id >= kMenuCommandBase) {
    if (id == kWgCmdQuit) {
      win_send_message(h, kWmClose, 0, 0);
      platform_exit(0);
    }
    if (id == kWgCmdOk) {
      wg_read_text_fields(c);
      c->closing_ends_program = 0;
      win_send_message(h, kWmClose, 0, 0);
      return 0;
    }
    if (id == kWgCmdHelp) {
      const int m = main_of_window(c, h);
      const int level = m >= 0 ? c->records[m].level : 0;
      if (level >= 1 && c->level_help[level - 1]) {
        char text[1024], title[400];
        win_utf16_to_utf8(c->level_help[level - 1], text, sizeof text);
        win_utf16_to_utf8(c->level_titles[level - 1], title, sizeof title);
        win_message_box(text, title, kMbOk);
      }
    }
    return 0;
  }
  if (id < 0 || id >= c->count) return 0;
  const int i = id;
  WidgetRecord &r = c->records[i];
  WinHandle control = reinterpret_cast<WinHandle>(lp);
  switch (r.type) {
    case kWgCheckBox:
      r.value = win_send_message(c->windows[i], kBmGetCheck, 0, 0);
      break;
    case kWgPushButton:
      r.value = 1;
      break;
    case kWgList:
      // A double click on an item of a ready-made dialog's list chooses it.
      if (code == kLbnDblClk && dialog_cancel_of(c, control) >= 0) {
        end_dialog(c, h, true);
        return 0;
      }
      if (code != kLbnSelChange) return 0;
      r.value = win_send_message(c->windows[i], kLbGetCurSel, 0, 0) + 1;
      break;
    case kWgDropList:
      if (code != kCbnSelChange) return 0;
      c->in_dropdown_callback = 1;
      r.value = win_send_message(c->windows[i], kCbGetCurSel, 0, 0) + 1;
      wg_run_callbacks(c, i);
      c->in_dropdown_callback = 0;
      return 0;
    case kWgOk:
    case kWgDialogOk:
      end_dialog(c, h, true);
      return 0;
    case kWgDialogCancel:
      end_dialog(c, h, false);
      return 0;
    case kWgQuit:
      win_send_message(h, kWmClose, 0, 0);
      platform_exit(0);
    case kWgCommandButton:
      run_command(c, i);
      break;
    case kWgRadio: {
      const int64_t g = r.auxiliary;
      for (int j = 1; j < c->count; ++j) {
        if (c->records[j].type != kWgRadio || c->records[j].auxiliary != g) continue;
        win_send_message(c->windows[j], kBmSetCheck, j == i ? 1 : 0, 0);
        c->records[j].value = i - g + 1;
      }
      break;
    }
    case kWgTable:
      return table_command(c, i, code, control);
    case kWgText:
    case kWgLabelledText:
    case kWgDialogText:
    case kWgFileField:
      return text_command(c, i, code, control);
    case kWgFileMenuEntry:
      return file_menu_command(c, h, i);
    default:
      break;
  }
  wg_run_callbacks(c, i);
  return 0;
}

intptr_t scroll(WidgetContext *c, WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  const bool horizontal = message == kWmHScroll;
  const int request = win_low_word(static_cast<intptr_t>(wp));
  const int thumb = win_high_word(static_cast<intptr_t>(wp));
  WinHandle control = reinterpret_cast<WinHandle>(lp);
  int target = -1;
  enum { kMain, kScale, kTable } kind = kMain;
  for (int i = 0; i < c->count && target < 0; ++i)
    if (c->records[i].type == kWgMain && c->records[i].parent != 0 && wg_ptr<void>(c->records[i].parent) == h &&
        !control)
      target = i;
  if (target < 0 && control) {
    const int i = win_get_control_id(control);
    if (i >= 0 && i < c->count && c->records[i].type == (horizontal ? kWgHScale : kWgVScale)) {
      target = i;
      kind = kScale;
    }
  }
  if (target < 0) {
    const int i = win_get_control_id(h);
    if (i >= 0 && i < c->count && c->records[i].type == kWgTable) {
      target = i;
      kind = kTable;
    }
  }
  if (target < 0) return 0;
  if (kind == kTable) return wg_table_scroll(c, target, horizontal, request, thumb);
  WidgetRecord &r = c->records[target];
  const bool track_silent = kind == kScale && request == kSbThumbTrack && c->scale_callback == 0;
  int p, minimum = 0, maximum = 0;
  if (kind == kScale) {
    p = static_cast<int>(win_send_message(control, kSbmGetPos, 0, 0));
    win_send_message(control, kSbmGetRange, reinterpret_cast<uintptr_t>(&minimum), reinterpret_cast<intptr_t>(&maximum));
  } else {
    p = win_get_scroll_pos(h, horizontal ? kSbHorz : kSbVert);
    win_get_scroll_range(h, horizontal ? kSbHorz : kSbVert, &minimum, &maximum);
  }
  const int range = maximum;
  switch (request) {
    case kSbLineUp: p -= 1; break;
    case kSbLineDown: p += 1; break;
    case kSbPageUp: p -= 10; break;
    case kSbPageDown: p += 10; break;
    case kSbThumbPosition:
    case kSbThumbTrack: p = thumb; break;
    case kSbTop: p = 0; break;
    case kSbBottom: p = range; break;
    case kSbEndScroll:
      if (kind == kScale && horizontal && c->scale_callback == 2) wg_run_callbacks(c, target);
      return 0;
    default: return 0;
  }
  p = std::clamp(p, 0, std::max(0, range));
  if (kind == kMain) {
    win_set_scroll_pos(h, horizontal ? kSbHorz : kSbVert, p, 1);
    wg_scroll_main(c, target);
    return 0;
  }
  // Scales: the value of the position, shown in the value label.
  const int label = target + 1;
  if (label < c->count) {
    float m, mx;
    const auto lo = static_cast<int32_t>(c->records[label].value), hi = static_cast<int32_t>(c->records[label].auxiliary);
    std::memcpy(&m, &lo, sizeof m);
    std::memcpy(&mx, &hi, sizeof mx);
    const float value = range > 0 ? (horizontal ? m + p * (mx - m) / range : mx + p * (m - mx) / range) : m;
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    r.value = static_cast<uint32_t>(bits);
    win_send_message(control, kSbmSetPos, static_cast<uintptr_t>(p), 1);
    if (c->records[label].state != 2 && c->windows[label]) {
      char text[41];
      format_fixed(value, static_cast<int>(r.auxiliary), text, sizeof text, 0);
      if (uint16_t *wide = wg_to_wide(c, text, r.coding)) {
        win_set_text(c->windows[label], wide);
        std::free(wide);
      }
    }
  }
  if (track_silent) return 0;
  if (horizontal && c->scale_callback == 2) return 0;
  wg_run_callbacks(c, target);
  return 0;
}

intptr_t draw_item(WidgetContext *c, WinHandle h, uintptr_t wp, intptr_t lp) {
  auto *item = reinterpret_cast<WinDrawItem *>(lp);
  if (!item || item->control_id < 0 || item->control_id >= c->count) return win_default_proc(h, kWmDrawItem, wp, lp);
  GdiHandle dc = item->dc;
  const int right = item->rect.right, bottom = item->rect.bottom;
  if (item->action & kOdaDrawEntire) {
    uint16_t text[257];
    const int n = win_get_text(item->window, text, 257);
    int width = 0;
    for (int k = 0; k < n; ++k) {
      int w = 0;
      gdi_get_char_width(dc, text[k], text[k], &w);
      width += w;
    }
    const int top = (bottom - c->line_height) / 2;
    const int just = c->records[item->control_id].fixed;
    const int x = just == 0 ? 0 : just == 1 ? (right - width) / 2 : right - width;
    gdi_set_bk_mode(dc, kGdiTransparent);
    gdi_text_out_w(dc, x, top, text, n);
  }
  if (item->action & (kOdaDrawEntire | kOdaSelect)) {
    const bool selected = (item->state & kOdsSelected) != 0;
    GdiHandle first = gdi_create_solid_brush(selected ? kColourShadow : kColourHighlight);
    GdiHandle second = gdi_create_solid_brush(selected ? kColourHighlight : kColourShadow);
    const GdiRect top_edge{0, 0, right - 1, 2}, left_edge{0, 0, 2, bottom - 1};
    const GdiRect right_edge{right - 2, 0, right, bottom - 1}, bottom_edge{0, bottom - 2, right - 1, bottom};
    gdi_fill_rect(dc, &top_edge, first);
    gdi_fill_rect(dc, &left_edge, first);
    gdi_fill_rect(dc, &right_edge, second);
    gdi_fill_rect(dc, &bottom_edge, second);
    gdi_delete_object(first);
    gdi_delete_object(second);
  }
  if (item->action & kOdaFocus) {
    // Drawn by inversion, so that a second call removes it.
    const int old = gdi_set_rop2(dc, kGdiR2Not);
    GdiPoint ring[5] = {{3, 3}, {right - 4, 3}, {right - 4, bottom - 4}, {3, bottom - 4}, {3, 3}};
    gdi_polyline(dc, ring, 5);
    gdi_set_rop2(dc, old);
  }
  return 0;
}

// The answer to a control-colour message for a colour mode (own text colour
// and brush): the text colour set on dc, the brush to fill with; null for
// the control's own background.
GdiHandle colours(GdiHandle dc, int mode, uint32_t text_colour, GdiHandle brush, uint32_t message, bool inactive) {
  const uint32_t grey = kColourGreyText;
  switch (mode) {
    case 0:
      if (message != kWmCtlColorBtn) return nullptr;
      gdi_set_text_colour(dc, inactive ? grey : kColourWindowText);
      gdi_set_bk_mode(dc, kGdiTransparent);
      return wg_button_face_brush();
    case 1:
      gdi_set_text_colour(dc, inactive ? grey : kColourWindowText);
      gdi_set_bk_mode(dc, kGdiTransparent);
      return brush;
    case 2:
      gdi_set_text_colour(dc, inactive ? grey : text_colour);
      gdi_set_bk_mode(dc, kGdiTransparent);
      if (message == kWmCtlColorStatic || message == kWmCtlColorBtn) return wg_button_face_brush();
      return gdi_get_stock_object(kGdiWhiteBrush);
    default:
      gdi_set_text_colour(dc, inactive ? grey : text_colour);
      gdi_set_bk_mode(dc, kGdiTransparent);
      return brush;
  }
}

intptr_t control_colour(WidgetContext *c, WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  GdiHandle dc = reinterpret_cast<GdiHandle>(wp);
  WinHandle control = reinterpret_cast<WinHandle>(lp);
  const int i = message == kWmCtlColorListBox ? wg_find_window(c, control) : win_get_control_id(control);
  if (i < 0 || i >= c->count) return win_default_proc(h, message, wp, lp);
  if (c->records[i].type == kWgTable) {
    const TableCell *cell = table_cell_of_window(wg_ptr<TableRecord>(c->records[i].value), control);
    if (!cell) return win_default_proc(h, message, wp, lp);
    return reinterpret_cast<intptr_t>(wg_table_cell_colours(dc, cell, message));
  }
  const bool inactive = c->records[i].state == 1 && message == kWmCtlColorBtn;
  const int mode = c->records[i].colour_flags & 3;
  if (mode == 0 && message != kWmCtlColorBtn) return win_default_proc(h, message, wp, lp);
  return reinterpret_cast<intptr_t>(colours(dc, mode, c->text_colours[i], c->brushes[i], message, inactive));
}

intptr_t resize(WidgetContext *c, WinHandle h, uintptr_t kind) {
  const int i = wg_find_window(c, h);
  if (kind == kSizeMinimized || i < 0 || c->records[i].type != kWgMain || c->level < 1) {
    t_last_resize_kind = static_cast<int>(kind);
    return 0;
  }
  GdiRect r{};
  win_get_client_rect(h, &r);
  const int k = c->level - 1;
  if (c->level_client_widths[k] != 0 || c->level_client_heights[k] != 0) {
    if (c->level_client_widths[k] == r.right && c->level_client_heights[k] == r.bottom) {
      t_last_resize_kind = static_cast<int>(kind);
      return 0;
    }
    if (c->records[i].third_callback) {
      if (kind == kSizeMaximized || (kind == kSizeRestored && t_last_resize_kind == kSizeMaximized)) {
        c->level_client_widths[k] = r.right;
        c->level_client_heights[k] = r.bottom;
        t_last_resize_kind = static_cast<int>(kind);
        c->records[i].third_callback(i + 1, r.right, r.bottom);
        t_resize_pending = 0;
        return 0;
      }
      t_resize_pending = 1;
    }
  }
  c->level_client_widths[k] = r.right;
  c->level_client_heights[k] = r.bottom;
  t_last_resize_kind = static_cast<int>(kind);
  return 0;
}

// The button of a box of radio buttons that takes the focus for the box:
// its checked one, else its first.
int box_stop(const WidgetContext *c, int j) {
  const int first = static_cast<int>(c->records[j].auxiliary);
  const int64_t v = c->records[j].value;
  const int64_t k = first + v - 1;
  if (v >= 1 && k < c->count && c->records[k].type == kWgRadio && c->records[k].auxiliary == first)
    return static_cast<int>(k);
  return first;
}

bool focusable(const WidgetContext *c, int j, bool check_boxes) {
  if (!c->windows[j]) return false;
  switch (c->records[j].type) {
    case kWgText:
    case kWgLabelledText:
    case kWgPushButton:
    case kWgOk:
    case kWgQuit:
    case kWgDialogText:
    case kWgDialogOk:
    case kWgDialogCancel:
    case kWgList:
    case kWgDropList:
    case kWgHScale:
    case kWgVScale:
      return true;
    case kWgRadio:
      return box_stop(c, j) == j;  // a box is one stop
    case kWgCheckBox:
      return check_boxes;
    case kWgFileField:
      return j > 0 && c->records[j - 1].auxiliary == 1;
    default:
      return false;
  }
}

// The cancel entry of the ready-made dialog that holds a control; -1 when
// the control is in no such dialog.
int dialog_cancel_of(const WidgetContext *c, WinHandle h) {
  WinHandle dialog = win_get_parent(h);
  for (int j = c->count - 1; j >= 0 && dialog; --j)
    if (c->records[j].type == kWgDialogCancel && c->windows[j] && win_get_parent(c->windows[j]) == dialog) return j;
  return -1;
}

// Up and Left, Down and Right move to the box's neighbouring button (round
// its ends) and choose it, as a click does.
void move_in_box(WidgetContext *c, int i, int step) {
  const int64_t first = c->records[i].auxiliary;
  int last = i;
  while (last + 1 < c->count && c->records[last + 1].type == kWgRadio && c->records[last + 1].auxiliary == first)
    ++last;
  int j = i + step;
  if (j > last) j = static_cast<int>(first);
  if (j < first) j = last;
  if (j == i || !c->windows[j]) return;
  c->focus_index = j;
  win_set_focus(c->windows[j]);
  win_send_message(c->windows[j], kBmClick, 0, 0);
}

// The next widget that takes the focus, searching round from `from`; -1 when none.
int focus_ring(const WidgetContext *c, int from, bool backwards, bool check_boxes) {
  if (!backwards) {
    for (int j = from + 1; j < c->count; ++j)
      if (focusable(c, j, check_boxes)) return j;
    for (int j = 0; j < from; ++j)
      if (focusable(c, j, check_boxes)) return j;
  } else {
    for (int j = from - 1; j >= 0; --j)
      if (focusable(c, j, check_boxes)) return j;
    for (int j = c->count - 1; j > from; --j)
      if (focusable(c, j, check_boxes)) return j;
  }
  return -1;
}


// The frames of the draw widgets in a window: one pixel round each one's
// window, which the widget's layout rectangle holds.
void paint_draw_frames(const WidgetContext *c, WinHandle h, GdiHandle dc) {
  int ox = 0, oy = 0;
  win_client_to_screen(h, &ox, &oy);
  for (int i = 0; i < c->count; ++i) {
    if (c->records[i].type != kWgDraw || !c->windows[i] || win_get_parent(c->windows[i]) != h ||
        !(win_get_style(c->windows[i]) & kWsBorder))
      continue;
    GdiRect r{};
    win_get_window_rect(c->windows[i], &r);
    const GdiRect edges[4] = {{r.left - 1, r.top - 1, r.right + 1, r.top},
                              {r.left - 1, r.bottom, r.right + 1, r.bottom + 1},
                              {r.left - 1, r.top, r.left, r.bottom},
                              {r.right, r.top, r.right + 1, r.bottom}};
    GdiHandle brush = gdi_create_solid_brush(kColourFrame);
    for (GdiRect e : edges) {
      e = GdiRect{e.left - ox, e.top - oy, e.right - ox, e.bottom - oy};
      gdi_fill_rect(dc, &e, brush);
    }
    gdi_delete_object(brush);
  }
}

}  // namespace

GdiHandle wg_button_face_brush() {
  if (!t_button_face_brush) t_button_face_brush = gdi_create_solid_brush(kColourButtonFace);
  return t_button_face_brush;
}

GdiHandle wg_table_cell_colours(GdiHandle dc, const TableCell *cell, uint32_t message) {
  return colours(dc, cell->colour_mode, cell->text_colour, cell->background_brush, message, false);
}

void wg_delete_button_face_brush() {
  if (t_button_face_brush) gdi_delete_object(t_button_face_brush);
  t_button_face_brush = nullptr;
}

intptr_t wg_window_proc(WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  GlobalState *st = current_global_state();
  WidgetContext *c = st ? st->widget_context : nullptr;
  if (!c) return message == kWmDestroy || message == kWmCreate ? 0 : win_default_proc(h, message, wp, lp);
  std::memcpy(c->routine_name, "wgini", 6);
  switch (message) {
    case kWmCreate:
      return 0;
    case kWmDestroy: {
      if (WinMenu menu = win_get_menu(h)) {
        win_set_menu(h, nullptr);
        win_destroy_menu(menu);
      }
      if (!c->destroy_after_loop) win_post_quit(0);
      if (c->closing_ends_program) {
        // A batch job must tell this end from a confirmed dialog.
        if (win_ending_given() && c->loop_routine)
          std::fprintf(stderr, "[kelvor] no more input: %s ends the program\n", c->loop_routine);
        platform_exit(0);
      }
      return 0;
    }
    case kWmSize:
      return resize(c, h, wp);
    case kWmPaint: {
      GdiHandle dc = win_begin_paint(h);
      if (c->draw_widget_present) scr_update(st);
      wg_paint_progress_bars(c, -1);
      wg_paint_table_grids(c, -1);
      wg_paint_separators(c, -1);
      if (dc) paint_draw_frames(c, h, dc);
      if (dc) win_end_paint(h, dc);
      return 0;
    }
    case kWmClose: {
      const int m = main_of_window(c, h);
      if (m < 0) return win_default_proc(h, message, wp, lp);
      if (c->records[m].auxiliary == 1) {
        wg_read_text_fields(c);
        c->closing_ends_program = 0;
      }
      if (c->records[m].parent != 0) {
        win_destroy_window(wg_ptr<void>(c->records[m].parent));
        return 0;
      }
      return win_default_proc(h, message, wp, lp);
    }
    case kWmDrawItem:
      return draw_item(c, h, wp, lp);
    case kWmCommand:
      return command(c, h, wp, lp);
    case kWmHScroll:
    case kWmVScroll:
      return scroll(c, h, message, wp, lp);
    case kWmCtlColorEdit:
    case kWmCtlColorListBox:
    case kWmCtlColorBtn:
    case kWmCtlColorScrollBar:
    case kWmCtlColorStatic:
      return control_colour(c, h, message, wp, lp);
    case kWmMouseWheel: {
      const int x = static_cast<int16_t>(win_low_word(lp)), y = static_cast<int16_t>(win_high_word(lp));
      const int delta = static_cast<int16_t>(win_high_word(static_cast<intptr_t>(wp)));
      for (int i = 0; i < c->count; ++i) {
        if (c->records[i].type != kWgDraw) continue;
        GdiRect r{};
        if (!win_get_window_rect(c->windows[i], &r)) continue;
        if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
        if (!c->records[i].fourth_callback) {
          // Without one a draw widget with scroll bars scrolls, three lines a notch.
          if (c->records[i].value != 1) break;
          for (int k = 0; k < 3; ++k)
            win_send_message(c->windows[i], kWmVScroll, delta < 0 ? kSbLineDown : kSbLineUp, 0);
          return 0;
        }
        c->records[i].fourth_callback(i + 1, delta < 0 ? -1 : 1);
        return 0;
      }
      return win_default_proc(h, message, wp, lp);
    }
    case kWmParentNotify:
      if (win_low_word(static_cast<intptr_t>(wp)) == static_cast<int>(kWmLButtonDown)) {
        int x = static_cast<int16_t>(win_low_word(lp)), y = static_cast<int16_t>(win_high_word(lp));
        const int i = wg_find_window(c, win_child_at(h, &x, &y));
        if (i >= 0 && c->records[i].type == kWgDraw) wg_run_callbacks(c, i);
      }
      return win_default_proc(h, message, wp, lp);
    case kWmExitSizeMove: {
      const int i = wg_find_window(c, h);
      if (t_resize_pending && i >= 0) {
        const int k = c->level >= 1 ? c->level - 1 : 0;
        if (c->records[i].third_callback)
          c->records[i].third_callback(i + 1, c->level_client_widths[k], c->level_client_heights[k]);
        t_resize_pending = 0;
        t_last_resize_kind = -1;
      }
      return win_default_proc(h, message, wp, lp);
    }
    default:
      return win_default_proc(h, message, wp, lp);
  }
}

intptr_t wg_key_proc(WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  GlobalState *st = current_global_state();
  WidgetContext *c = st ? st->widget_context : nullptr;
  const int i = win_get_control_id(h);
  if (!c || i < 0 || i >= c->count) return win_default_proc(h, message, wp, lp);
  WinProc previous = c->previous_procs[i];
  auto pass = [&]() { return previous ? previous(h, message, wp, lp) : win_default_proc(h, message, wp, lp); };
  if (message == kWmSetFocus) c->focus_index = i;
  if (message == kWmKeyDown && wp == static_cast<uintptr_t>(kVkReturn)) {
    switch (c->records[i].type) {
      case kWgPushButton:
      case kWgOk:
      case kWgQuit:
        win_send_message(h, kBmSetState, 1, 0);
        win_send_message(c->main_window, kWmCommand, static_cast<uintptr_t>(i), reinterpret_cast<intptr_t>(h));
        return 0;
      case kWgText:
      case kWgLabelledText:
      case kWgFileField:
        if (c->text_callback != 1) wg_run_callbacks(c, i);
        return 0;
      case kWgList:
        // Return in a ready-made dialog's list chooses its item, as OK does.
        if (dialog_cancel_of(c, h) < 0) break;
        end_dialog(c, win_get_parent(h), true);
        return 0;
      case kWgDialogText:
      case kWgDialogOk:
        end_dialog(c, win_get_parent(h), true);
        return 0;
      case kWgDialogCancel:
        end_dialog(c, win_get_parent(h), false);
        return 0;
      default:
        break;
    }
  }
  if (message == kWmKeyDown && wp == static_cast<uintptr_t>(kVkEscape)) {
    // Escape cancels a ready-made dialog, as its Cancel button does.
    const int cancel = dialog_cancel_of(c, h);
    if (cancel >= 0) {
      end_dialog(c, win_get_parent(h), false);
      return 0;
    }
  }
  if (message == kWmKeyDown && c->records[i].type == kWgRadio) {
    const bool back = wp == static_cast<uintptr_t>(kVkUp) || wp == static_cast<uintptr_t>(kVkLeft);
    if (back || wp == static_cast<uintptr_t>(kVkDown) || wp == static_cast<uintptr_t>(kVkRight)) {
      move_in_box(c, i, back ? -1 : 1);
      return 0;
    }
  }
  if (message == kWmKeyDown && wp == static_cast<uintptr_t>(kVkTab)) {
    const int j = focus_ring(c, c->focus_index, win_key_down(kVkShift) != 0, true);
    if (j >= 0) {
      c->focus_index = j;
      win_set_focus(c->windows[j]);
    }
  }
  return pass();
}

intptr_t wg_cell_proc(WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  GlobalState *st = current_global_state();
  WidgetContext *c = st ? st->widget_context : nullptr;
  WinHandle table_window = win_get_parent(h);
  const int ti = table_window ? win_get_control_id(table_window) : -1;
  if (!c || ti < 0 || ti >= c->count || c->records[ti].type != kWgTable) return 0;
  TableRecord *t = wg_ptr<TableRecord>(c->records[ti].value);
  int k = -1;
  TableCell *cell = table_cell_of_window(t, h, &k);
  if (!cell) return 0;
  const WinProc previous = t->edit_proc;
  if (message == kWmKeyDown && wp == static_cast<uintptr_t>(kVkTab)) {
    const bool back = win_key_down(kVkShift) != 0;
    const int next = back ? k - 1 : k + 1;
    if (next >= 0 && next < t->cell_count) {
      wg_table_edit_cell(c, ti, next, true);
    } else {
      const int j = focus_ring(c, ti, back, false);
      if (j >= 0) {
        c->focus_index = j;
        win_set_focus(c->windows[j]);
      }
    }
  }
  if (((message == kWmKeyDown && wp == static_cast<uintptr_t>(kVkReturn)) || message == kWmLButtonUp) &&
      !cell->editable) {
    t->chosen_cell = k;
    win_post_message(table_window, kWmCommand, static_cast<uintptr_t>(ti) | (uintptr_t{0x202} << 16),
                     reinterpret_cast<intptr_t>(h));
  }
  return previous ? previous(h, message, wp, lp) : win_default_proc(h, message, wp, lp);
}

void wg_read_text_fields(WidgetContext *c) {
  for (int i = 0; i < c->count; ++i) {
    const WidgetRecord &r = c->records[i];
    const bool field = r.type == kWgText || r.type == kWgLabelledText || r.type == kWgDialogText ||
                       (r.type == kWgFileField && i > 0 && c->records[i - 1].auxiliary == 1);
    if (field && c->windows[i] && r.value) win_get_text(c->windows[i], wg_ptr<uint16_t>(r.value), 257);
    if (r.type == kWgTable) wg_table_keep_edit_text(c, i);
  }
}

void wg_scroll_main(WidgetContext *c, int i) {
  WinHandle inner = c->windows[i], frame = wg_ptr<void>(c->records[i].parent);
  GdiRect wc{}, fc{};
  if (!win_get_client_rect(inner, &wc) || !win_get_client_rect(frame, &fc)) return;
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  win_get_scroll_range(frame, kSbHorz, &min_x, &max_x);
  win_get_scroll_range(frame, kSbVert, &min_y, &max_y);
  const int px = win_get_scroll_pos(frame, kSbHorz), py = win_get_scroll_pos(frame, kSbVert);
  const int x = max_x > min_x ? std::max(0, (px - min_x) * (wc.right - fc.right) / (max_x - min_x)) : 0;
  const int y = max_y > min_y ? std::max(0, (py - min_y) * (wc.bottom - fc.bottom) / (max_y - min_y)) : 0;
  win_move_window(inner, -x, -y, wc.right, wc.bottom);
  win_invalidate(inner);
}

namespace {

int nearest_main_before(const WidgetContext *c, int i) {
  for (int j = i - 1; j >= 0; --j)
    if (c->records[j].type == kWgMain) return j;
  return -1;
}

void fill_box(GdiHandle dc, int l, int t, int r, int b, uint32_t colour) {
  GdiHandle brush = gdi_create_solid_brush(colour);
  const GdiRect rect{l, t, r, b};
  gdi_fill_rect(dc, &rect, brush);
  gdi_delete_object(brush);
}

int round_half(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

void wg_paint_progress_bars(WidgetContext *c, int index) {
  for (int b = index < 0 ? 0 : index; b < (index < 0 ? c->count : index + 1); ++b) {
    if (c->records[b].type != kWgProgressBar) continue;
    const int m = nearest_main_before(c, b);
    const auto *v = wg_ptr<float>(c->records[b].value);
    const auto *a = wg_ptr<int32_t>(c->records[b].auxiliary);
    if (m < 0 || !v || !a || !c->windows[m]) continue;
    const int x = static_cast<int>(v[4] + 0.5f), y = static_cast<int>(v[5] + 0.5f);
    const int w = static_cast<int>(v[6] + 0.5f), h = static_cast<int>(v[7] + 0.5f);
    const double span = static_cast<double>(v[1]) - v[0];
    const double f = span != 0 ? (static_cast<double>(v[3]) - v[0]) / span : 0;
    const bool vertical = (a[0] & 2) != 0;
    const int e = vertical ? round_half((y + h - 1) - (h - 1) * f) : round_half(x + (w - 1) * f);
    GdiHandle dc = win_get_dc(c->windows[m]);
    if (a[0] & 8) fill_box(dc, x, y, x + w, y + h, static_cast<uint32_t>(a[1]));
    if (a[0] & 16) {
      GdiHandle pen = gdi_create_pen(kGdiPsSolid, 1, 0);
      GdiHandle old = gdi_select_object(dc, pen);
      const GdiPoint outline[5] = {{x, y}, {x + w - 1, y}, {x + w - 1, y + h - 1}, {x, y + h - 1}, {x, y}};
      gdi_polyline(dc, outline, 5);
      gdi_select_object(dc, old);
      gdi_delete_object(pen);
    }
    const uint32_t bar = static_cast<uint32_t>(a[3]);
    if (a[0] & 1) {
      if (!vertical) {
        const int n = round_half((w - 2) * f);
        fill_box(dc, x + 1, y + 1, std::min(x + 1 + n + 1, x + w - 1), y + h - 1, bar);
      } else {
        const int n = round_half((h - 2) * f);
        fill_box(dc, x + 1, std::max(y + h - 1 - n, y + 1), x + w - 1, y + h - 1, bar);
      }
    } else {
      const int extent = vertical ? h : w;
      // More blocks than pixels draw as one pixel each: the count stays within the bar.
      const double blocks = std::floor((v[2] != 0 ? span / v[2] : 2) + 0.5);
      const int count = static_cast<int>(std::clamp(blocks, 2.0, std::max(2.0, static_cast<double>(extent))));
      const int pitch = (extent - 4 + count - 1) / count;
      for (int k = 0; k < count; ++k) {
        if (!vertical) {
          const int left = x + k * pitch + 1;
          if (left > e) break;
          const int right = std::min({left + pitch - 2, e, x + w - 1});
          fill_box(dc, left, y + 2, right, y + h - 2, bar);
        } else {
          const int bottom = y + h - 2 - k * pitch;
          if (bottom < e) break;
          const int top = std::max({bottom - pitch + 2, e, y + 1});
          fill_box(dc, x + 2, top, x + w - 2, bottom, bar);
        }
      }
    }
    if (a[0] & 4) {
      char text[32];
      std::snprintf(text, sizeof text, "%d %%", round_half(100 * f));
      if (vertical) {
        if (b >= 1 && c->windows[b - 1]) {
          uint16_t wide[32];
          int k = 0;
          for (; text[k]; ++k) wide[k] = static_cast<unsigned char>(text[k]);
          wide[k] = 0;
          win_set_text(c->windows[b - 1], wide);
          win_update_window(c->windows[b - 1]);
        }
      } else {
        GdiTextMetrics tm{};
        gdi_get_text_metrics(dc, &tm);
        const int asc = tm.ascent - tm.internal_leading;
        gdi_set_bk_mode(dc, kGdiTransparent);
        gdi_set_text_colour(dc, static_cast<uint32_t>(a[2]));
        const uint32_t align = gdi_set_text_align(dc, kGdiTaCenter | kGdiTaBaseline);
        gdi_text_out(dc, x + w / 2, y + asc + (h - asc) / 2, text, static_cast<int>(std::strlen(text)));
        gdi_set_text_align(dc, align);
      }
    }
    win_release_dc(c->windows[m], dc);
  }
}

void wg_paint_separators(WidgetContext *c, int index) {
  for (int s = index < 0 ? 0 : index; s < (index < 0 ? c->count : index + 1); ++s) {
    if (c->records[s].type != kWgSeparator) continue;
    const int m = nearest_main_before(c, s);
    const auto *d = wg_ptr<int32_t>(c->records[s].value);
    if (m < 0 || !d || !c->windows[m]) continue;
    const int x = d[0], y = d[1], w = d[2], h = d[3], vertical = d[4], style = d[5];
    uint32_t first = style != 0 ? 0 : 0x646464;
    if (c->records[s].colour_flags & 2) first = c->text_colours[s];
    GdiHandle dc = win_get_dc(c->windows[m]);
    // Dashed styles draw the gaps in the button face.
    const uint32_t pen_style = style > 2 ? 1u : kGdiPsSolid;
    if (style > 2) gdi_set_bk_mode(dc, kGdiOpaque);
    auto line = [&](int offset, uint32_t colour) {
      GdiHandle pen = gdi_create_pen(pen_style, 1, colour);
      GdiHandle old = gdi_select_object(dc, pen);
      if (!vertical) {
        gdi_move_to(dc, x, y + h / 2 + offset);
        gdi_line_to(dc, x + w - 1, y + h / 2 + offset);
      } else {
        gdi_move_to(dc, x + w / 2 + offset, y);
        gdi_line_to(dc, x + w / 2 + offset, y + h - 1);
      }
      gdi_select_object(dc, old);
      gdi_delete_object(pen);
    };
    line(0, first);
    if (style == 0) line(1, (c->records[s].colour_flags & 1) ? c->background_colours[s] : 0xFAFAFA);
    if (style == 2 || style == 4) line(2, first);
    win_release_dc(c->windows[m], dc);
  }
}
