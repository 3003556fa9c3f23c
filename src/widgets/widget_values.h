// Where the choice widgets, scales, progress bars, scrolled texts and tables
// keep their values in the widget records: written by their creators and the
// window procedure, read and changed by the value queries and setters.
//
//   list (7), drop-down list (8)  value: selected position from 1, 0 none
//   radio button (9)              value: selected position in its box (the
//                                 same in every button); auxiliary: index of
//                                 the box's first button
//   scrolled text (11)            value: lines held; auxiliary: lines kept
//   scale (18, 19) at index s     value: the number (float bits);
//                                 auxiliary: decimals of the value label;
//                                 s - 1 its label, s + 1 its value label with
//                                 value = minimum and auxiliary = maximum
//                                 (float bits), state 2 when not shown
//   progress bar (26)             value: float[8] min, max, step, current,
//                                 x, y, width, height; auxiliary: int32[4]
//                                 option bits, background, text, bar colour
//   table (27)                    value: the TableRecord (widget_table.h)
#pragma once

#include <cstdint>
#include <cstring>

#include "widgets/widget_context.h"
#include "widgets/widget_table.h"

// Single-precision numbers live in the low 32 bits of a value or auxiliary field.
inline float wg_float(int64_t field) {
  const auto bits = static_cast<uint32_t>(field);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
inline int64_t wg_float_field(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Option bits of a progress bar (auxiliary word 0).
enum { kWgBarSmooth = 1, kWgBarVertical = 2, kWgBarLabel = 4, kWgBarBackground = 8, kWgBarFrame = 16 };

// Thumb position of a scale of that many steps (its scroll range 0..steps)
// for the value, the top of a vertical scale being the maximum: rounded to
// the nearest step; 0 when the scale has no range (minimum = maximum).
int wg_scale_position(int steps, double minimum, double maximum, double value, int vertical);

// The table of a table widget's record, or null.
inline TableRecord *wg_table(WidgetContext *c, int index) {
  return c->records[index].type == kWgTable ? wg_ptr<TableRecord>(c->records[index].value) : nullptr;
}

// Position in the cell array of data row r (1..rows) and data column col
// (1..columns); a header row or column, when the table has one, is row or
// column 0 and the addressing takes it in.  -1 outside the table.
inline int64_t table_cell_index(const TableRecord *t, int r, int col) {
  const int top = (t->header & 1) ? 0 : 1, left = (t->header & 2) ? 0 : 1;
  if (r < top || r > t->rows || col < left || col > t->columns) return -1;
  return static_cast<int64_t>(r - top) * table_all_columns(t) + (col - left);
}
