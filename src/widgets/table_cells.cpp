// The cells of table widgets: one cell read as integer, number or text, rows,
// columns and whole tables moved through arrays of numbers, and the setters
// of texts, numbers, editability, alignment, verify masks and colours.  The
// column widths of later tables.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "axes/axes.h"
#include "kelvor.h"
#include "kernel/kernel.h"
#include "widgets/widget_table.h"
#include "widgets/widget_queries.h"

int wg_table_cell_index(const WidgetContext *c, int table, int r, int col) {
  const TableRecord *t = wg_ptr<TableRecord>(c->records[table].value);
  return t ? static_cast<int>(table_cell_index(t, r, col)) : -1;
}

namespace {

constexpr double kMaxColumnWidth = 10000;
constexpr const char *kArrayKinds = "ROW +COLU+RTAB+CTAB";
constexpr const char *kMasks = "NONE+INTE+FLOA+DLOA+EFLO+DIGI+ALPH+NALP+EMAI+TIME+DATE+PHON+HEXA+OCT ";
enum { kRow = 1, kColumn = 2, kRowsOfTable = 3, kColumnsOfTable = 4 };

TableRecord *table_of(const WidgetContext *c, int i) { return wg_ptr<TableRecord>(c->records[i].value); }

TableCell *cell_at(const WidgetContext *c, int i, int r, int col) {
  TableRecord *t = table_of(c, i);
  const int k = wg_table_cell_index(c, i, r, col);
  return t && t->cells && k >= 0 && k < t->cell_count ? &t->cells[k] : nullptr;
}

int64_t position_of(const WidgetContext *c, int i, const TableCell *cell) { return cell - table_of(c, i)->cells; }

// The text a cell's edit would give for a read of that many units: the
// table's edit over it holds it live.
void shown_text(const WidgetContext *c, int i, const TableCell *cell, uint16_t *out, int units) {
  const TableRecord *t = table_of(c, i);
  if (t->edit && position_of(c, i, cell) == t->edit_cell) {
    win_get_text(t->edit, out, units);
    return;
  }
  const uint16_t *text = table_cell_text(cell);
  int n = 0;
  for (; n < units - 1 && text[n]; ++n) out[n] = text[n];
  out[n] = 0;
}

// The table of a query, else -1 after an error box.
int query_table(const char *name, int id, WidgetContext **out) {
  WidgetContext *c = wg_context(name);
  *out = c;
  if (!c || wg_check_started(c)) return -1;
  const int i = wg_index(id);
  if (i < 0 || i >= c->count) {
    wg_error_box("Not allowed ID", c->routine_name);
    return -1;
  }
  if (c->records[i].type != kWgTable || !table_of(c, i)) {
    wg_error_box("Widget is not a Table Widget", c->routine_name);
    return -1;
  }
  return i;
}

// A data cell of a query, else null after "Parameter is out of range".
TableCell *query_cell(WidgetContext *c, int i, int r, int col) {
  const TableRecord *t = table_of(c, i);
  if (r < 1 || r > t->rows || col < 1 || col > t->columns) {
    wg_error_box("Parameter is out of range", c->routine_name);
    return nullptr;
  }
  return cell_at(c, i, r, col);
}

// The text of a cell in the table's coding (newly allocated): what its
// window shows while its dialog runs, else what it holds.
char *cell_text(WidgetContext *c, int i, const TableCell *cell, int units) {
  uint16_t live[257];
  const uint16_t *text = table_cell_text(cell);
  if (wg_in_running_dialog(c, i)) {
    shown_text(c, i, cell, live, units);
    text = live;
  }
  return wg_from_wide(c, text, c->records[i].coding);
}

bool cell_number(WidgetContext *c, int i, const TableCell *cell, double *v) {
  char *text = cell_text(c, i, cell, 256);
  if (!text) return false;
  exponent_d_to_e(text);
  *v = std::strtod(text, nullptr);
  std::free(text);
  return true;
}

// The table of a setter, else -1 after an error box.
int setter_table(const char *name, int id, WidgetContext **out) {
  WidgetContext *c = wg_context(name);
  *out = c;
  if (!c || wg_check_open(c)) return -1;
  const int i = wg_index(id);
  if (i < 0 || i >= c->count || c->records[i].type != kWgTable || !table_of(c, i)) {
    wg_error_box("Not allowed ID", c->routine_name);
    return -1;
  }
  return i;
}

bool in_setter_range(WidgetContext *c, const TableRecord *t, int row, int column) {
  if (row < -1 || row > t->rows || column < -1 || column > t->columns) {
    wg_error_box("Parameter out of range", c->routine_name);
    return false;
  }
  return true;
}

// Calls act(cell) for each cell the row and column arguments select: -1 all
// (the header where there is one), 0 the header alone.
template <typename Act>
void visit_cells(WidgetContext *c, int i, int row, int column, bool data_only, Act act) {
  const TableRecord *t = table_of(c, i);
  const int r0 = row == -1 ? 0 : row, r1 = row == -1 ? t->rows : row;
  const int c0 = column == -1 ? 0 : column, c1 = column == -1 ? t->columns : column;
  for (int r = r0; r <= r1; ++r) {
    if (r == 0 && (data_only || !(t->header & 1))) continue;
    for (int col = c0; col <= c1; ++col) {
      if (col == 0 && (data_only || !(t->header & 2))) continue;
      if (TableCell *cell = cell_at(c, i, r, col)) act(cell);
    }
  }
}

enum { kWritten, kRefused, kNoMemory };

// Writes the text into the cell unless its mask refuses it.
int write_cell(WidgetContext *c, int i, TableCell *cell, const uint16_t *wide) {
  if (wg_check_verify_mask(wide, cell->verify_mask)) return kRefused;
  if (!table_set_cell_text(cell, wide)) return kNoMemory;
  const TableRecord *t = table_of(c, i);
  const int64_t k = position_of(c, i, cell);
  // The edit over the cell shows the text anew, as a cell's own edit would.
  if (t->edit && k == t->edit_cell) wg_set_text_quietly(c, t->edit, table_cell_text(cell));
  else wg_table_show_cell(c, i, k);
  return kWritten;
}

// The outcome of writing into several cells: a refusal is told after the
// cells, memory running out at once.
struct Writes {
  bool refused = false, short_of_memory = false;
  // False when the writing stops.
  bool add(WidgetContext *c, int outcome) {
    refused |= outcome == kRefused;
    if (outcome == kNoMemory && !short_of_memory) {
      short_of_memory = true;
      wg_error_box("Not enough memory", c->routine_name);
    }
    return !short_of_memory;
  }
};

// Writes the text (in the table's coding) into every selected cell; true
// when a mask refused it somewhere.
bool write_cells(WidgetContext *c, int i, int row, int column, const char *text) {
  uint16_t *wide = wg_to_wide(c, text, c->records[i].coding);
  if (!wide) return false;
  Writes writes;
  visit_cells(c, i, row, column, false, [&](TableCell *cell) {
    if (!writes.short_of_memory) writes.add(c, write_cell(c, i, cell, wide));
  });
  std::free(wide);
  return writes.refused;
}

void format_value(double v, int decimals, char text[81]) {
  format_fixed(v, decimals == -2 ? label_digits_needed(v) : decimals, text, 81, 0);
}

// The cells an array of n elements covers, in its order, never more than
// the row, column or table has; 0 after an error box that stops the routine.
int array_cells(WidgetContext *c, int i, int n, int index, int kind, std::vector<TableCell *> *cells) {
  const TableRecord *t = table_of(c, i);
  const int wanted = kind == kRow ? t->columns : kind == kColumn ? t->rows : t->rows * t->columns;
  if (n < 1 || n != wanted) {
    wg_error_box("Number of elements does not match", c->routine_name);
    // Nothing to move for no elements.
    if (n < 1) return 0;
  }
  if ((kind == kRow && (index < 1 || index > t->rows)) || (kind == kColumn && (index < 1 || index > t->columns))) {
    wg_error_box("Index does not match", c->routine_name);
    return 0;
  }
  const int count = std::min(n, wanted);
  cells->reserve(static_cast<size_t>(count));
  for (int e = 0; e < count; ++e) {
    int r, col;
    switch (kind) {
      case kRow: r = index, col = e + 1; break;
      case kColumn: r = e + 1, col = index; break;
      case kRowsOfTable: r = e / t->columns + 1, col = e % t->columns + 1; break;
      default: r = e % t->rows + 1, col = e / t->rows + 1; break;
    }
    cells->push_back(cell_at(c, i, r, col));
  }
  return count;
}

}  // namespace

// ---- Queries ----------------------------------------------------------------------------------------

int gwgtbi(int id, int row, int column) {
  WidgetContext *c;
  const int i = query_table("gwgtbi", id, &c);
  const TableCell *cell = i < 0 ? nullptr : query_cell(c, i, row, column);
  if (!cell) return 0;
  char *text = cell_text(c, i, cell, 256);
  if (!text) return 0;
  const int v = wg_text_integer(c, text);
  std::free(text);
  return v;
}

double gwgtbf(int id, int row, int column) {
  WidgetContext *c;
  const int i = query_table("gwgtbf", id, &c);
  const TableCell *cell = i < 0 ? nullptr : query_cell(c, i, row, column);
  double v = 0.0;
  if (!cell || !cell_number(c, i, cell, &v)) return 0.0;
  return v;
}

void gwgtbs(int id, int row, int column, char *text) {
  WidgetContext *c;
  const int i = query_table("gwgtbs", id, &c);
  const TableCell *cell = i < 0 ? nullptr : query_cell(c, i, row, column);
  if (!cell || !text) return;
  char *bytes = cell_text(c, i, cell, 80);
  if (!bytes) return;
  wg_copy_text_bytes(text, bytes, 80, c->records[i].coding);
  std::free(bytes);
}

void gwgtbl(int id, double *values, int n, int index, const char *keyword) {
  WidgetContext *c;
  const int i = query_table("gwgtbl", id, &c);
  if (i < 0) return;
  const int kind = wg_match_keyword(kArrayKinds, 4, keyword, c->routine_name);
  if (kind == 0) return;
  std::vector<TableCell *> cells;
  const int count = array_cells(c, i, n, index, kind, &cells);
  if (!values) return;
  for (int e = 0; e < count; ++e) {
    double v;
    if (cells[e] && cell_number(c, i, cells[e], &v)) values[e] = v;
  }
}

// ---- Setters ----------------------------------------------------------------------------------------

void swgtbs(int id, const char *text, int row, int column, const char *keyword) {
  WidgetContext *c;
  const int i = setter_table("swgtbs", id, &c);
  if (i < 0) return;
  const int option = wg_match_keyword("VALU+EDIT+ALIG+VERI", 4, keyword, "SWGTBS");
  if (option == 0) return;
  const TableRecord *t = table_of(c, i);
  if (!in_setter_range(c, t, row, column)) return;
  int choice = 0;
  if (option == 2) choice = wg_match_keyword("OFF +ON  ", 2, text, "SWGTBS");
  if (option == 3) choice = wg_match_keyword("LEFT+CENT+RIGH", 3, text, "SWGTBS");
  if (option == 4) choice = wg_match_keyword(kMasks, 14, text, "SWGTBS");
  if (option != 1 && choice == 0) return;
  if (c->records[i].state == 1) return;
  if (option == 1) {
    if (write_cells(c, i, row, column, text ? text : ""))
      wg_error_box("String does not match verify mask", c->routine_name);
    return;
  }
  bool mismatch = false;
  visit_cells(c, i, row, column, option == 2, [&](TableCell *cell) {
    if (option == 2) {
      cell->editable = choice == 2 ? 1 : 0;
    } else if (option == 3) {
      // The edit over the cell takes the new alignment as its style.
      cell->alignment = static_cast<uint8_t>(choice - 1);
    } else {
      uint16_t present[256];
      shown_text(c, i, cell, present, 256);
      if (!wg_check_verify_mask(present, choice - 1)) cell->verify_mask = static_cast<uint8_t>(choice - 1);
      else mismatch = true;
    }
    wg_table_show_cell(c, i, position_of(c, i, cell));
  });
  if (mismatch) wg_error_box("Verify mask does not match current cell value", c->routine_name);
}

void swgtbf(int id, double value, int decimals, int row, int column, const char *keyword) {
  WidgetContext *c;
  const int i = setter_table("swgtbf", id, &c);
  if (i < 0 || wg_match_keyword("VALU", 1, keyword, c->routine_name) == 0) return;
  if (!in_setter_range(c, table_of(c, i), row, column)) return;
  if (decimals < -2) {
    wg_error_box("Bad number of digits", c->routine_name);
    return;
  }
  // A number without digits (NaN, an infinity) is no cell value.
  if (!std::isfinite(value)) {
    wg_error_box("Bad value", c->routine_name);
    return;
  }
  if (c->records[i].state == 1) return;
  char text[81];
  format_value(value, decimals, text);
  if (write_cells(c, i, row, column, text)) wg_error_box("Value does not match verify mask", c->routine_name);
}

void swgtbi(int id, int value, int row, int column, const char *keyword) {
  WidgetContext *c;
  const int i = setter_table("swgtbi", id, &c);
  if (i < 0) return;
  const int option = wg_match_keyword("VALU+BACK+FORE+SYST", 4, keyword, c->routine_name);
  if (option == 0 || !in_setter_range(c, table_of(c, i), row, column) || c->records[i].state == 1) return;
  if (option == 1) {
    char text[81];
    format_integer(value, text, sizeof text, 0, 0);
    if (write_cells(c, i, row, column, text)) wg_error_box("Value does not match verify mask", c->routine_name);
    return;
  }
  const uint32_t colour = static_cast<uint32_t>(value) & 0xFFFFFFu;
  visit_cells(c, i, row, column, false, [&](TableCell *cell) {
    if (option == 2) {
      if (cell->background_brush) gdi_delete_object(cell->background_brush);
      cell->colour_mode |= 1;
      cell->background_colour = colour;
      cell->background_brush = gdi_create_solid_brush(colour);
    } else if (option == 3) {
      cell->text_colour = colour;
      cell->colour_mode |= 2;
    } else {
      if ((cell->colour_mode & 1) && cell->background_brush) gdi_delete_object(cell->background_brush);
      cell->background_brush = nullptr;
      cell->colour_mode = 0;
    }
    wg_table_show_cell(c, i, position_of(c, i, cell));
  });
}

void swgtbl(int id, const double *values, int n, int decimals, int index, const char *keyword) {
  WidgetContext *c;
  const int i = setter_table("swgtbl", id, &c);
  if (i < 0) return;
  const int kind = wg_match_keyword(kArrayKinds, 4, keyword, c->routine_name);
  if (kind == 0) return;
  std::vector<TableCell *> cells;
  const int count = array_cells(c, i, n, index, kind, &cells);
  if (count == 0) return;
  if (decimals < -2) {
    wg_error_box("Bad number of digits", c->routine_name);
    return;
  }
  if (c->records[i].state == 1 || !values) return;
  Writes writes;
  bool bad = false;
  for (int e = 0; e < count; ++e) {
    if (!cells[e]) continue;
    // Elements without digits leave their cells, told once after the others.
    if (!std::isfinite(values[e])) {
      bad = true;
      continue;
    }
    char text[81];
    format_value(values[e], decimals, text);
    uint16_t *wide = wg_to_wide(c, text, c->records[i].coding);
    if (!wide) continue;
    const bool going_on = writes.add(c, write_cell(c, i, cells[e], wide));
    std::free(wide);
    if (!going_on) return;
  }
  if (bad) wg_error_box("Bad value", c->routine_name);
  if (writes.refused) wg_error_box("Value does not match verify mask", c->routine_name);
}

void swgray(const double *values, int n, const char *keyword) {
  WidgetContext *c = wg_context("swgray");
  if (!c || wg_check_open(c)) return;
  // Widths beyond kMaxColumnWidth characters or percent, and NaN, are no
  // widths a table can be given.
  if (n < 1 || !values ||
      !std::all_of(values, values + n, [](double v) { return std::fabs(v) <= kMaxColumnWidth; })) {
    wg_error_box("Bad value", c->routine_name);
    return;
  }
  if (wg_match_keyword("TABL", 1, keyword, c->routine_name) == 0) return;
  std::free(c->column_widths);
  c->column_widths = static_cast<float *>(std::calloc(static_cast<size_t>(n), sizeof(float)));
  c->column_width_count = 0;
  if (!c->column_widths) {
    wg_error_box("Not enough memory", c->routine_name);
    return;
  }
  for (int k = 0; k < n; ++k) c->column_widths[k] = static_cast<float>(values[k]);
  c->column_width_count = n;
}
