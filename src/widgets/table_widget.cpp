// The table widget: a "TableWidget" window showing its cells as single-line
// edits (one edit control goes to the cell being edited, table_view.cpp),
// with an optional header row and column, grid lines painted in the
// one-pixel gaps between the cells, and scroll bars.
#include <algorithm>
#include <cstdlib>

#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_table.h"
#include "widgets/widget_values.h"

namespace {

// More cells than this are refused.
constexpr int64_t kMaxTableCells = 1000000;
// A column of the standard width shows at least this many characters, unless
// the table may not scroll: the columns beyond the window are scrolled to.
constexpr int kReadableCharacters = 5;

enum { kScrollAuto = 0, kScrollBoth = 1, kScrollNone = 2 };

// Column widths of the swgray list: characters (positive), percentages of
// the table's width (negative) or the standard width; the percentages' sum.
int column_widths(WidgetContext *c, TableRecord *t, int width) {
  int percent = 0;
  for (int k = 0; k < t->column_width_count; ++k) {
    const float v = c->column_widths[k];
    if (v > 0.001f) {
      t->column_widths[k] = static_cast<int>(v * static_cast<float>(c->char_width) + 0.5f);
    } else if (v < -0.001f) {
      t->column_widths[k] = static_cast<int>(-v * static_cast<float>(width) / 100.0f + 0.5f);
      percent += static_cast<int>(-v + 0.5f);
    } else {
      t->column_widths[k] = t->standard_column_width;
    }
  }
  return percent;
}

// The cells' options, header cells read-only without a mask.
void init_cells(WidgetContext *c, TableRecord *t) {
  const int columns = table_all_columns(t);
  const bool header_row = (t->header & 1) != 0, header_column = (t->header & 2) != 0;
  for (int64_t k = 0; k < t->cell_count; ++k) {
    TableCell &cell = t->cells[k];
    const bool header = (header_row && k < columns) || (header_column && k % columns == 0);
    cell.editable = header ? 0 : c->table_editable;
    cell.verify_mask = header ? 0 : c->verify_mask;
    cell.alignment = c->table_justification;
  }
}

// A table window made in vain goes without its procedure, which would end
// the dialog (or the program) with it.
void discard_window(WinHandle window) {
  win_set_window_proc(window, win_default_proc);
  win_destroy_window(window);
}

}  // namespace

int wgtbl(int parent_id, int rows, int columns) {
  WidgetContext *c = wg_context("wgtbl");
  const int parent = wg_index(parent_id);
  if (!c || wg_check_parent(c, parent) || wg_reserve(c, 1)) return -1;
  if (rows < 1 || columns < 1) {
    wg_error_box("Bad parameter", "wgtbl");
    return -1;
  }
  const int header = c->table_header;
  const int64_t all_rows = static_cast<int64_t>(rows) + ((header & 1) ? 1 : 0);
  const int64_t all_columns = static_cast<int64_t>(columns) + ((header & 2) ? 1 : 0);
  if (all_rows * all_columns > kMaxTableCells) {
    wg_error_box("Too many widgets", "wgtbl");
    return -1;
  }
  const int start = c->count;
  auto *t = static_cast<TableRecord *>(std::calloc(1, sizeof(TableRecord)));
  const int width_count = std::max(0, c->column_widths ? c->column_width_count : 0);
  auto *widths = width_count > 0 ? static_cast<int32_t *>(std::calloc(static_cast<size_t>(width_count), 4)) : nullptr;
  auto *cells = static_cast<TableCell *>(std::calloc(static_cast<size_t>(all_rows * all_columns), sizeof(TableCell)));
  const int64_t listed = std::min<int64_t>(width_count, all_columns);
  auto *column_x = static_cast<int64_t *>(std::calloc(static_cast<size_t>(listed) + 1, sizeof(int64_t)));
  if (!t || (width_count > 0 && !widths) || !cells || !column_x) {
    std::free(t);
    std::free(widths);
    std::free(cells);
    std::free(column_x);
    wg_error_box("Not enough memory", "wgtbl");
    return -1;
  }
  t->rows = rows;
  t->columns = columns;
  t->grid = c->table_grid;
  t->header = static_cast<uint8_t>(header);
  t->frame = c->frame;
  t->scroll_bars = c->table_scroll == kScrollBoth ? 3 : 0;
  t->column_width_count = width_count;
  t->column_widths = widths;
  t->cell_count = static_cast<int32_t>(all_rows * all_columns);
  t->cells = cells;
  t->column_x = column_x;
  if (c->font_state == 1 && c->widget_font) t->font = c->widget_font;
  const int L = c->line_height;
  t->row_height = 4 * L / 3;
  int visible = static_cast<int>(all_rows);
  if (all_rows > c->table_rows && c->table_scroll != kScrollNone) {
    visible = c->table_rows;
    if (t->scroll_bars == 0) t->scroll_bars = 2;
  }
  int x = 0, y = 0, width = 0;
  int height = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(visible) * t->row_height, 1 << 24));
  const int i = wg_place_widget(c, parent, kWgTable, &x, &y, &width, &height);
  if (i < 0) {
    table_free(t);
    return -1;
  }
  width -= 2;
  t->standard_column_width = width / static_cast<int>(all_columns);
  if (c->table_scroll != kScrollNone)
    t->standard_column_width =
        std::max(t->standard_column_width, kReadableCharacters * c->char_width + 2 * kCtlTextInset + 1);
  const int percent = column_widths(c, t, width);
  for (int j = 0; j < listed; ++j) column_x[j + 1] = column_x[j] + table_column_width(t, j);
  const int64_t total = table_column_x(t, static_cast<int>(all_columns));
  t->total_width = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
  if (percent != 100 && width_count != all_columns && total > width) t->scroll_bars = 3;
  WinMetrics m{};
  win_get_metrics(&m);
  if (t->scroll_bars == 2 && total > width - m.vscroll_width) t->scroll_bars = 3;
  uint32_t style = 0x50000000u;
  if (t->scroll_bars & 1) style |= kWsHScroll;
  if (t->scroll_bars & 2) style |= kWsVScroll;
  if (t->frame) style |= 0x00800000u;
  WinHandle window = win_create_child("TableWidget", "", style, x, y, width, height, c->main_window, i);
  if (!window) {
    table_free(t);
    wg_free_widget_data(c, start);
    c->count = start;
    wg_error_box("Not enough memory", "wgtbl");
    return -1;
  }
  win_set_window_proc(window, wg_table_proc);
  c->windows[i] = window;
  c->records[i].width = width;
  c->records[i].height = height;
  GdiRect client{};
  win_get_client_rect(window, &client);
  t->client_width = client.right - client.left + 1;
  t->client_height = client.bottom - client.top + 1;
  t->x = x;
  t->y = y;
  t->total_height = static_cast<int32_t>(std::min<int64_t>(all_rows * t->row_height, INT32_MAX));
  c->records[i].value = wg_from_ptr(t);
  wg_table_set_bars(c, i);
  init_cells(c, t);
  if (!table_make_edit(t, window, i)) {
    discard_window(window);
    c->windows[i] = nullptr;
    wg_free_widget_data(c, start);
    c->count = start;
    wg_error_box("Not enough memory", "wgtbl");
    return -1;
  }
  return i + 1;
}
