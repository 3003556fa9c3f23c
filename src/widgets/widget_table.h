// The table widget's record and cells, shared by the table creator, its
// queries and setters, and the window procedure that scrolls and paints it.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/window.h"

struct TableCell {
  int32_t x, y, width, height;
  int32_t row, column;  // data rows and columns from 1; the headers are 0
  uint16_t text[81];
  uint8_t editable;
  uint8_t alignment;    // 0 left, 1 centred, 2 right
  uint8_t colour_mode;  // 0 system, 1 own background, 2 own text colour, 3 both
  uint8_t verify_mask;
  WinHandle window;
  GdiHandle background_brush;
  uint32_t text_colour, background_colour;
  WinProc previous_proc;
};

struct TableRecord {
  int32_t rows, columns;
  int32_t x, y;
  int32_t client_width, client_height;
  int32_t total_width, total_height;
  uint8_t grid;    // 0 NONE, 1 BOTH, 2 ROWS, 3 COLU
  uint8_t header;  // 0 NONE, 1 COLU, 2 ROWS, 3 BOTH
  uint8_t frame;
  uint8_t scroll_bars;  // bit 0 horizontal, bit 1 vertical
  int32_t standard_column_width;
  int32_t row_height;
  int32_t column_width_count;
  int32_t horizontal_position, vertical_position;  // percent
  int32_t *column_widths;
  int32_t cell_count;
  TableCell **cells;
};

// Rows and columns of the cell array, the header row and column included.
inline int table_all_rows(const TableRecord *t) { return t->rows + ((t->header & 1) ? 1 : 0); }
inline int table_all_columns(const TableRecord *t) { return t->columns + ((t->header & 2) ? 1 : 0); }
// Width of a column of the cell array (header column first when there is one).
inline int table_column_width(const TableRecord *t, int c) {
  return c < t->column_width_count && t->column_widths ? t->column_widths[c] : t->standard_column_width;
}
// The cell whose edit control is the window (its position in *index when
// given), or null.  The cells' windows are made one after the other, so the
// handle's distance from the first cell's is tried before a search.
inline TableCell *table_cell_of_window(const TableRecord *t, WinHandle h, int *index = nullptr) {
  if (!t || !t->cells || t->cell_count < 1 || !h) return nullptr;
  const TableCell *first = t->cells[0];
  if (first) {
    const intptr_t k = reinterpret_cast<intptr_t>(h) - reinterpret_cast<intptr_t>(first->window);
    if (k >= 0 && k < t->cell_count && t->cells[k] && t->cells[k]->window == h) {
      if (index) *index = static_cast<int>(k);
      return t->cells[k];
    }
  }
  for (int k = 0; k < t->cell_count; ++k)
    if (t->cells[k] && t->cells[k]->window == h) {
      if (index) *index = k;
      return t->cells[k];
    }
  return nullptr;
}
// Releases the table with its cells.
void table_free(TableRecord *t);
