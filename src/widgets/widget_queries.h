// Helpers shared by the value queries, the value setters and the table
// cells: the byte-limited copy of converted texts, whether a widget belongs
// to the dialog that runs now, and quiet text replacement.
#pragma once

#include <initializer_list>

#include "widgets/widget_values.h"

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
// 0 is the header row or column where the table has one), -1 outside.
int wg_table_cell_index(const WidgetContext *c, int table, int row, int column);

// The index of the widget when it is of one of the types, else -1 after
// "Not allowed ID" (captioned with the routine's name).
int wg_typed_index(WidgetContext *c, int id, std::initializer_list<int> types);
bool wg_type_in(int type, std::initializer_list<int> types);

// The integer a text starts with, as strtol reads it in base 10 (0 when it
// starts with none); a number outside the int range gives 0 after "Value is
// out of range".
int wg_text_integer(WidgetContext *c, const char *text);
