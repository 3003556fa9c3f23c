// Helpers shared by the value queries, the value setters and the table
// cells: single-precision numbers kept in the 64-bit record fields, the
// byte-limited copy of converted texts, and whether a widget belongs to the
// dialog that runs now.
#pragma once

#include <cstdint>
#include <cstring>

#include "widgets/widget_context.h"

// The single-precision number in the low half of a record field.
inline float wg_float_of(int64_t field) {
  const auto bits = static_cast<uint32_t>(field);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
inline int64_t wg_float_field(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return static_cast<int64_t>(bits);
}

// Copies text into dst, at most max_bytes bytes and a terminator.  In UTF-8
// the cut falls before the character it would split.
void wg_copy_text_bytes(char *dst, const char *text, int max_bytes, int coding);

// True while a dialog is open and the widget belongs to its innermost level,
// whose windows are alive and show what the user types.
bool wg_in_running_dialog(const WidgetContext *c, int index);

// Sets the text of a field's window without running its change handling:
// no verify test, no callbacks, no copy into the buffer.
void wg_set_text_quietly(WidgetContext *c, WinHandle window, const uint16_t *text);

// Position in the table's cell array of data row r and column c (from 1;
// 0 is the header row or column where the table has one).
int wg_table_cell_index(const WidgetContext *c, int table, int row, int column);
