// The table window at work: the cells it shows painted as edit controls
// look, the one edit control moved over the cell being edited, pointer input
// in a cell handed to that edit, scrolling and the grid lines.  Only the
// cells in view cost anything, so the size of the table does not matter.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "kernel/kernel.h"
#include "widgets/widget_context.h"
#include "widgets/widget_queries.h"
#include "widgets/widget_table.h"
#include "widgets/widget_values.h"

namespace {

// How far scrolling has moved the cells: the positions are pixels.
int64_t horizontal_offset(const TableRecord *t) { return t->horizontal_position; }
int64_t vertical_offset(const TableRecord *t) { return t->vertical_position; }

// Window coordinates are int: what lies farther out is off the window anyway.
int to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN / 4, INT_MAX / 4)); }

uint32_t cell_style(const TableCell &cell) {
  uint32_t style = kWsChild | kWsVisible | kEsAutoHScroll;
  if (!cell.editable) style |= kEsReadOnly;
  if (cell.alignment == 1) style |= kEsCenter;
  if (cell.alignment == 2) style |= kEsRight;
  return style;
}

// The last column whose left edge is at or before x (unscrolled), -1 before the first.
int column_at(const TableRecord *t, int64_t x) {
  int lo = 0, hi = table_all_columns(t) - 1, found = -1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (table_column_x(t, mid) <= x) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found;
}

// The cells in view: rows r0..r1 and columns j0..j1 (empty when r1 < r0).
struct View {
  int r0, r1, j0, j1;
};

View view_of(const TableRecord *t, int client_width, int client_height) {
  View v{0, -1, 0, -1};
  if (t->row_height <= 0 || t->cell_count < 1) return v;
  const int64_t dx = horizontal_offset(t), dy = vertical_offset(t);
  const int64_t rows = table_all_rows(t);
  v.r0 = static_cast<int>(std::clamp<int64_t>(dy / t->row_height, 0, rows - 1));
  v.r1 = static_cast<int>(std::clamp<int64_t>((dy + client_height - 1) / t->row_height, -1, rows - 1));
  v.j0 = std::max(0, column_at(t, dx));
  v.j1 = std::max(0, column_at(t, dx + client_width - 1));
  return v;
}

// The cell at a point of the table window where its edit would lie, or -1
// (a grid line, or beyond the cells).
int64_t cell_at_point(const TableRecord *t, int px, int py) {
  if (t->row_height <= 0 || t->cell_count < 1) return -1;
  const int64_t x = px + horizontal_offset(t), y = py + vertical_offset(t);
  if (x < 0 || y < 0) return -1;
  const int64_t r = y / t->row_height;
  const int j = column_at(t, x);
  if (r >= table_all_rows(t) || j < 0) return -1;
  const int64_t k = r * table_all_columns(t) + j;
  int64_t cx, cy;
  int w, h;
  table_cell_rect(t, k, &cx, &cy, &w, &h);
  // An edit is at least one pixel wide and high.
  return x < cx + std::max(1, w) && y < cy + std::max(1, h) ? k : -1;
}

TableRecord *table_of_window(WidgetContext **out, WinHandle h, int *index) {
  GlobalState *st = current_global_state();
  WidgetContext *c = st ? st->widget_context : nullptr;
  *out = c;
  const int i = h ? win_get_control_id(h) : -1;
  if (!c || i < 0 || i >= c->count || c->windows[i] != h) return nullptr;
  *index = i;
  return wg_table(c, i);
}

void place_edit(const TableRecord *t) {
  if (!t->edit) return;
  int64_t x, y;
  int w, h;
  table_cell_rect(t, t->edit_cell, &x, &y, &w, &h);
  win_move_window(t->edit, to_int(x - horizontal_offset(t)), to_int(y - vertical_offset(t)), w, h);
}

// The cells in view, painted as their edits would paint themselves, on the
// table's background; the grid lines follow in the gaps.
void paint_cells(TableRecord *t, WinHandle h) {
  GdiRect client{};
  if (!win_get_client_rect(h, &client)) return;
  GdiHandle dc = win_get_dc(h);
  if (!dc) return;
  gdi_fill_rect(dc, &client, wg_button_face_brush());
  const View v = view_of(t, client.right, client.bottom);
  const int64_t dx = horizontal_offset(t), dy = vertical_offset(t);
  const int columns = table_all_columns(t);
  const int listed = std::min(t->column_width_count, columns);
  for (int r = v.r0; r <= v.r1; ++r) {
    for (int j = v.j0; j <= v.j1; ++j) {
      // Columns of no width beyond the list lie on one another: the last shows.
      if (j >= listed && t->standard_column_width <= 0) j = std::max(j, v.j1);
      const int64_t k = static_cast<int64_t>(r) * columns + j;
      const TableCell &cell = t->cells[k];
      int64_t x, y;
      int w, hh;
      table_cell_rect(t, k, &x, &y, &w, &hh);
      gdi_set_text_colour(dc, kColourWindowText);
      gdi_set_bk_mode(dc, kGdiTransparent);
      GdiHandle brush = wg_table_cell_colours(dc, &cell, cell.editable ? kWmCtlColorEdit : kWmCtlColorStatic);
      win_paint_edit_face(dc, to_int(x - dx), to_int(y - dy), std::max(1, w), std::max(1, hh), table_cell_text(&cell),
                          cell_style(cell), t->font, brush);
    }
  }
  win_release_dc(h, dc);
}

bool pointer_message(uint32_t m) {
  return m == kWmMouseMove || m == kWmLButtonDown || m == kWmLButtonUp || m == kWmRButtonDown || m == kWmRButtonUp;
}

// Pointer input over a cell goes to the edit, as it went to the cell's own
// control: a press moves the edit there first; a release over a read-only
// cell elsewhere reports that cell.  True when it was taken.
bool route_pointer(WidgetContext *c, int i, TableRecord *t, uint32_t m, uintptr_t wp, intptr_t lp) {
  const int px = static_cast<int16_t>(win_low_word(lp)), py = static_cast<int16_t>(win_high_word(lp));
  const int64_t k = cell_at_point(t, px, py);
  if (k < 0 || !t->edit) return false;
  if (m == kWmLButtonDown && k != t->edit_cell) wg_table_edit_cell(c, i, k, false);
  if (k == t->edit_cell) {
    int64_t x, y;
    int w, h;
    table_cell_rect(t, k, &x, &y, &w, &h);
    const int ex = px - to_int(x - horizontal_offset(t)), ey = py - to_int(y - vertical_offset(t));
    win_send_message(t->edit, m, wp, win_make_lparam(ex, ey));
    return true;
  }
  if (m == kWmLButtonUp && !t->cells[k].editable) {
    t->chosen_cell = static_cast<int32_t>(k);
    win_post_message(c->windows[i], kWmCommand, static_cast<uintptr_t>(i) | (uintptr_t{0x202} << 16),
                     reinterpret_cast<intptr_t>(t->edit));
  }
  return true;
}

// What there is to scroll along an axis: the pixels in view and the last
// position, which shows the far end.
void extent(const TableRecord *t, WinHandle h, bool horizontal, int64_t *view, int64_t *last) {
  GdiRect r{};
  win_get_client_rect(h, &r);
  *view = horizontal ? r.right : r.bottom;
  *last = std::max<int64_t>(0, (horizontal ? t->total_width : t->total_height) - *view);
}

// A line of scrolling: to the next edge of a column or row, or the one
// before, a view's width at most.
int64_t line_step(const TableRecord *t, bool horizontal, int64_t p, int64_t view, bool forward) {
  int64_t edge;
  if (horizontal) {
    const int j = std::max(0, column_at(t, p));
    const int64_t here = table_column_x(t, j);
    edge = forward ? table_column_x(t, std::min(j + 1, table_all_columns(t)))
                   : (here < p ? here : table_column_x(t, std::max(0, j - 1)));
  } else {
    const int64_t r = std::max(1, t->row_height);
    edge = forward ? (p / r + 1) * r : (p % r ? p - p % r : p - r);
  }
  return forward ? std::min(edge, p + std::max<int64_t>(1, view)) : std::max(edge, p - std::max<int64_t>(1, view));
}

void scroll_to(WidgetContext *c, int i, TableRecord *t, bool horizontal, int64_t p) {
  int64_t view, last;
  WinHandle h = c->windows[i];
  extent(t, h, horizontal, &view, &last);
  const int v = static_cast<int>(std::clamp<int64_t>(p, 0, last));
  int32_t &position = horizontal ? t->horizontal_position : t->vertical_position;
  if (v == position) return;
  position = v;
  WinScrollInfo info{kSifPos, 0, 0, 0, v, 0, 0};
  win_set_scroll_info(h, horizontal ? kSbHorz : kSbVert, &info, 1);
  wg_table_place_cells(c, i);
}

// The wheel scrolls three rows a notch (a column a notch when the table
// scrolls only sideways); false when the table has nowhere to go.
bool wheel(WidgetContext *c, int i, TableRecord *t, uintptr_t wp) {
  int64_t view, last;
  extent(t, c->windows[i], false, &view, &last);
  const bool horizontal = last == 0;
  if (horizontal) extent(t, c->windows[i], true, &view, &last);
  if (last == 0) return false;
  const int delta = static_cast<int16_t>(win_high_word(static_cast<intptr_t>(wp)));
  const int notches = std::max(1, std::abs(delta) / 120);
  int64_t p = horizontal ? t->horizontal_position : t->vertical_position;
  for (int k = 0; k < (horizontal ? 1 : 3) * notches; ++k) p = line_step(t, horizontal, p, view, delta < 0);
  scroll_to(c, i, t, horizontal, p);
  return true;
}

}  // namespace

void wg_table_set_bars(WidgetContext *c, int i) {
  TableRecord *t = wg_table(c, i);
  WinHandle h = t ? c->windows[i] : nullptr;
  if (!h) return;
  GdiRect r{};
  win_get_client_rect(h, &r);
  // Ranges in pixels, a view's worth a page, so that the thumb shows the share in view.
  const WinScrollInfo across{kSifAll, 0, std::max(0, t->total_width - 1), r.right, t->horizontal_position, 0, 0};
  const WinScrollInfo down{kSifAll, 0, std::max(0, t->total_height - 1), r.bottom, t->vertical_position, 0, 0};
  if (t->scroll_bars & 1) win_set_scroll_info(h, kSbHorz, &across, 0);
  if (t->scroll_bars & 2) win_set_scroll_info(h, kSbVert, &down, 0);
}

intptr_t wg_table_scroll(WidgetContext *c, int i, bool horizontal, int request, int thumb) {
  TableRecord *t = wg_table(c, i);
  WinHandle h = t ? c->windows[i] : nullptr;
  if (!h) return 0;
  int64_t view, last;
  extent(t, h, horizontal, &view, &last);
  int64_t p = horizontal ? t->horizontal_position : t->vertical_position;
  WinScrollInfo s{};
  win_get_scroll_info(h, horizontal ? kSbHorz : kSbVert, &s);
  switch (request) {
    case kSbLineUp: p = line_step(t, horizontal, p, view, false); break;
    case kSbLineDown: p = line_step(t, horizontal, p, view, true); break;
    case kSbPageUp: p -= view; break;
    case kSbPageDown: p += view; break;
    // While the thumb is dragged its whole position, which 16 bits may not hold.
    case kSbThumbPosition:
    case kSbThumbTrack: p = s.tracking ? s.track_pos : thumb; break;
    case kSbTop: p = 0; break;
    case kSbBottom: p = last; break;
    default: return 0;
  }
  scroll_to(c, i, t, horizontal, p);
  return 0;
}

void wg_table_scroll_into_view(WidgetContext *c, int i, int64_t k) {
  TableRecord *t = wg_table(c, i);
  if (!t || !c->windows[i] || k < 0 || k >= t->cell_count) return;
  int64_t x, y;
  int w, h;
  table_cell_rect(t, k, &x, &y, &w, &h);
  for (const bool horizontal : {true, false}) {
    int64_t view, last;
    extent(t, c->windows[i], horizontal, &view, &last);
    const int64_t from = horizontal ? x : y, size = horizontal ? w : h;
    int64_t p = horizontal ? t->horizontal_position : t->vertical_position;
    // The cell's far edge into view, its near edge first where it is wider than the view.
    if (from + size > p + view) p = from + size - view;
    if (from < p) p = from;
    scroll_to(c, i, t, horizontal, p);
  }
}

void table_cell_rect(const TableRecord *t, int64_t k, int64_t *x, int64_t *y, int *width, int *height) {
  const int columns = table_all_columns(t), rows = table_all_rows(t);
  const int i = static_cast<int>(k / columns), j = static_cast<int>(k % columns);
  const bool row_lines = t->grid == 1 || t->grid == 2, column_lines = t->grid == 1 || t->grid == 3;
  *x = table_column_x(t, j);
  *y = static_cast<int64_t>(i) * t->row_height;
  *width = table_column_width(t, j) - (column_lines || (j == columns - 1 && t->frame) ? 1 : 0);
  *height = t->row_height - (row_lines || (i == rows - 1 && t->frame) ? 1 : 0);
}

bool table_set_cell_text(TableCell *cell, const uint16_t *text) {
  const int n = std::min(text ? wstr_length(text) : 0, 80);
  if (n == 0) {
    std::free(cell->text);
    cell->text = nullptr;
    return true;
  }
  auto *kept = static_cast<uint16_t *>(std::realloc(cell->text, (static_cast<size_t>(n) + 1) * sizeof(uint16_t)));
  if (!kept) return false;
  std::copy(text, text + n, kept);
  kept[n] = 0;
  cell->text = kept;
  return true;
}

bool table_make_edit(TableRecord *t, WinHandle table, int index) {
  int64_t x, y;
  int width, height;
  table_cell_rect(t, 0, &x, &y, &width, &height);
  t->edit_cell = 0;
  t->edit = win_create_control("edit", nullptr, cell_style(t->cells[0]), static_cast<int>(x), static_cast<int>(y), width,
                               height, table, index);
  if (!t->edit) return false;
  if (t->font) win_send_message(t->edit, kWmSetFont, reinterpret_cast<uintptr_t>(t->font), 1);
  t->edit_proc = win_set_window_proc(t->edit, wg_cell_proc);
  return true;
}

intptr_t wg_table_proc(WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  WidgetContext *c;
  int i = -1;
  TableRecord *t = table_of_window(&c, h, &i);
  if (t && message == kWmPaint) paint_cells(t, h);
  if (t && pointer_message(message) && route_pointer(c, i, t, message, wp, lp)) return 0;
  if (t && message == kWmMouseWheel && wheel(c, i, t, wp)) return 0;
  return wg_window_proc(h, message, wp, lp);
}

void wg_table_keep_edit_text(WidgetContext *c, int i) {
  TableRecord *t = wg_table(c, i);
  if (!t || !t->edit || t->edit_cell < 0 || t->edit_cell >= t->cell_count) return;
  uint16_t text[81];
  win_get_text(t->edit, text, 81);
  table_set_cell_text(&t->cells[t->edit_cell], text);
}

void wg_table_edit_cell(WidgetContext *c, int i, int64_t k, bool focus) {
  TableRecord *t = wg_table(c, i);
  if (!t || !t->edit || k < 0 || k >= t->cell_count) return;
  if (k != t->edit_cell) {
    wg_table_keep_edit_text(c, i);
    t->edit_cell = static_cast<int32_t>(k);
    const TableCell &cell = t->cells[k];
    if (win_get_style(t->edit) != cell_style(cell)) win_set_style(t->edit, cell_style(cell));
    wg_set_text_quietly(c, t->edit, table_cell_text(&cell));
    place_edit(t);
    // The cell left behind is painted as data again.
    win_invalidate(c->windows[i]);
  }
  if (focus) {
    wg_table_scroll_into_view(c, i, k);
    win_set_focus(t->edit);
    win_send_message(t->edit, kEmSetSel, 0, -1);
  }
}

void wg_table_show_cell(WidgetContext *c, int i, int64_t k) {
  TableRecord *t = wg_table(c, i);
  if (!t || k < 0 || k >= t->cell_count) return;
  if (t->edit && k == t->edit_cell) {
    const TableCell &cell = t->cells[k];
    if (win_get_style(t->edit) != cell_style(cell)) win_set_style(t->edit, cell_style(cell));
    uint16_t shown[81];
    win_get_text(t->edit, shown, 81);
    if (wstr_compare(shown, table_cell_text(&cell)) != 0) wg_set_text_quietly(c, t->edit, table_cell_text(&cell));
    win_invalidate(t->edit);
    return;
  }
  // Cells out of view are painted when they come into it.
  const int64_t r = k / table_all_columns(t);
  const int j = static_cast<int>(k % table_all_columns(t));
  const View v = view_of(t, t->client_width, t->client_height);
  if (r >= v.r0 && r <= v.r1 && j >= v.j0 && j <= v.j1) win_invalidate(c->windows[i]);
}

void wg_table_place_cells(WidgetContext *c, int i) {
  TableRecord *t = wg_table(c, i);
  if (!t) return;
  place_edit(t);
  win_invalidate(c->windows[i]);
}

void wg_paint_table_grids(WidgetContext *c, int index) {
  for (int i = index < 0 ? 0 : index; i < (index < 0 ? c->count : index + 1); ++i) {
    if (c->records[i].type != kWgTable || c->records[i].state == 2) continue;
    TableRecord *t = wg_ptr<TableRecord>(c->records[i].value);
    WinHandle w = c->windows[i];
    if (!t || !w) continue;
    win_update_window(w);
    if (t->grid == 0 && !t->frame) continue;
    GdiRect client{};
    win_get_client_rect(w, &client);
    const View v = view_of(t, client.right, client.bottom);
    if (v.r1 < v.r0) continue;
    GdiHandle dc = win_get_dc(w);
    GdiHandle pen = gdi_create_pen(kGdiPsSolid, 1, 0);
    GdiHandle old = gdi_select_object(dc, pen);
    const int rows = table_all_rows(t), columns = table_all_columns(t);
    const int64_t dx = horizontal_offset(t), dy = vertical_offset(t);
    const int row_lines = t->frame ? rows : rows - 1;
    const int column_lines = t->frame ? columns : columns - 1;
    // Lines below the rows in view (and the one above them), along each column in view.
    if (t->grid == 1 || t->grid == 2) {
      for (int col = v.j0; col <= v.j1; ++col) {
        const int x = to_int(table_column_x(t, col) - dx);
        for (int k = std::max(0, v.r0 - 1); k <= v.r1 && k < row_lines; ++k) {
          const int y = to_int(static_cast<int64_t>(k + 1) * t->row_height - 1 - dy);
          gdi_move_to(dc, x, y);
          gdi_line_to(dc, x + table_column_width(t, col), y);
        }
      }
    }
    // Lines right of the columns in view (and of the one before them), across each row in view.
    if (t->grid == 1 || t->grid == 3) {
      for (int r = v.r0; r <= v.r1; ++r) {
        const int top = to_int(static_cast<int64_t>(r) * t->row_height - dy);
        for (int col = std::max(0, v.j0 - 1); col <= v.j1 && col < column_lines; ++col) {
          const int x = to_int(table_column_x(t, col + 1) - 1 - dx);
          gdi_move_to(dc, x, top);
          gdi_line_to(dc, x, top + t->row_height);
        }
      }
    }
    gdi_select_object(dc, old);
    gdi_delete_object(pen);
    win_release_dc(w, dc);
  }
}
