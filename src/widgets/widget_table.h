// The table widget's record and cells, shared by the table creator, its
// queries and setters, and the window procedures that scroll and paint it.
//
// The cells are data, not windows, so a table may hold 10^6 of them: the
// table window paints the cells it shows as edit controls look, and one edit
// control, a child of the table window, lies over the cell being edited (the
// cell clicked, or the one Tab reached) and shows it live.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/window.h"

struct TableCell {
  uint16_t *text;       // owned, null while empty; at most 80 units and a terminator
  GdiHandle background_brush;
  uint32_t text_colour, background_colour;
  uint8_t editable;
  uint8_t alignment;    // 0 left, 1 centred, 2 right
  uint8_t colour_mode;  // 0 system, 1 own background, 2 own text colour, 3 both
  uint8_t verify_mask;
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
  int32_t horizontal_position, vertical_position;  // pixels scrolled
  int32_t *column_widths;
  int32_t cell_count;
  TableCell *cells;     // row-major, the header row and column included
  int64_t *column_x;    // left edges of the columns with a width of their own, and the edge after them
  GdiHandle font;       // the cells' font, null: the system font
  WinHandle edit;       // the edit control, null when none could be made
  WinProc edit_proc;    // its own procedure, called on by the cell procedure
  int32_t edit_cell;    // the cell under the edit
  int32_t chosen_cell;  // the read-only cell Return or a click last reported
};

// Rows and columns of the cell array, the header row and column included.
inline int table_all_rows(const TableRecord *t) { return t->rows + ((t->header & 1) ? 1 : 0); }
inline int table_all_columns(const TableRecord *t) { return t->columns + ((t->header & 2) ? 1 : 0); }
// Width of a column of the cell array (header column first when there is one).
inline int table_column_width(const TableRecord *t, int c) {
  return c < t->column_width_count && t->column_widths ? t->column_widths[c] : t->standard_column_width;
}
// Left edge of a column of the cell array, unscrolled (c = all columns: the total width).
inline int64_t table_column_x(const TableRecord *t, int c) {
  const int listed = t->column_width_count < table_all_columns(t) ? t->column_width_count : table_all_columns(t);
  const int k = c < listed ? c : listed;
  return (t->column_x ? t->column_x[k] : 0) + static_cast<int64_t>(c - k) * t->standard_column_width;
}
// Data row and column of the cell at position k (the headers are 0).
inline int table_cell_row(const TableRecord *t, int64_t k) {
  return static_cast<int>(k / table_all_columns(t)) + ((t->header & 1) ? 0 : 1);
}
inline int table_cell_column(const TableRecord *t, int64_t k) {
  return static_cast<int>(k % table_all_columns(t)) + ((t->header & 2) ? 0 : 1);
}
// Where the cell at position k lies in the table window, unscrolled: its
// column's width and its row's height, each one pixel less where a grid line
// follows, or the frame after the last column or row.
void table_cell_rect(const TableRecord *t, int64_t k, int64_t *x, int64_t *y, int *width, int *height);
// The text of a cell, an empty one when it holds none.
inline const uint16_t *table_cell_text(const TableCell *cell) {
  static const uint16_t empty[1] = {0};
  return cell->text ? cell->text : empty;
}
// Stores at most 80 units of the text in the cell; false when memory ran
// out (the cell keeps its text).
bool table_set_cell_text(TableCell *cell, const uint16_t *text);
// The cell whose edit control is the window (its position in *index when
// given), or null: the cell under the table's edit.
inline TableCell *table_cell_of_window(const TableRecord *t, WinHandle h, int *index = nullptr) {
  if (!t || !t->cells || !h || h != t->edit || t->edit_cell < 0 || t->edit_cell >= t->cell_count) return nullptr;
  if (index) *index = t->edit_cell;
  return &t->cells[t->edit_cell];
}
// Makes the table's edit control over its first cell, a child of the table
// window with the widget index as control id, the cell procedure in front
// of its own; false when it could not be made.
bool table_make_edit(TableRecord *t, WinHandle table, int index);
// Releases the table with its cells.
void table_free(TableRecord *t);
