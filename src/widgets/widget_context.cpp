// The widget context of a thread: creation with the defaults, the growth of
// the widget table, the common start of a record and the release of what
// records and the context own.
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "widgets/widget_context.h"
#include "widgets/widget_table.h"
#include "widgets/widgets.h"

namespace {

// Copies the name, cut to eight characters, so the caller's string need not outlive the call. The
// ninth byte is for the terminator.
void set_routine(WidgetContext *c, const char *name) {
  size_t n = 0;
  while (n < 8 && name[n]) ++n;
  std::memcpy(c->routine_name, name, n);
  c->routine_name[n] = '\0';
}

// The six parallel arrays, each of capacity entries; false when one failed
// (the others are then released, or kept as they were when growing).
bool grow_arrays(WidgetContext *c, int capacity) {
  const size_t n = static_cast<size_t>(capacity);
  auto *records = static_cast<WidgetRecord *>(std::realloc(c->records, n * sizeof(WidgetRecord)));
  // Stored at once, because a successful realloc has already given up the old block. If a later
  // array fails, the context still points at valid memory.
  if (records) c->records = records;
  auto *windows = static_cast<WinHandle *>(std::realloc(c->windows, n * sizeof(WinHandle)));
  if (windows) c->windows = windows;
  auto *procs = static_cast<WinProc *>(std::realloc(c->previous_procs, n * sizeof(WinProc)));
  if (procs) c->previous_procs = procs;
  auto *brushes = static_cast<GdiHandle *>(std::realloc(c->brushes, n * sizeof(GdiHandle)));
  if (brushes) c->brushes = brushes;
  auto *back = static_cast<uint32_t *>(std::realloc(c->background_colours, n * sizeof(uint32_t)));
  if (back) c->background_colours = back;
  auto *text = static_cast<uint32_t *>(std::realloc(c->text_colours, n * sizeof(uint32_t)));
  if (text) c->text_colours = text;
  // Capacity is unchanged after a failure. Arrays that did grow are merely larger than it says,
  // and a later attempt reallocates them again.
  if (!records || !windows || !procs || !brushes || !back || !text) return false;
  // New entries start empty, so that every slot of every array is defined.
  const size_t old = static_cast<size_t>(c->capacity);
  // The old capacity marks where the new entries begin, so callers must raise it only after this
  // function returns. On creation it is 0 and the whole of each array is cleared.
  std::memset(c->records + old, 0, (n - old) * sizeof(WidgetRecord));
  std::memset(c->windows + old, 0, (n - old) * sizeof(WinHandle));
  std::memset(c->previous_procs + old, 0, (n - old) * sizeof(WinProc));
  std::memset(c->brushes + old, 0, (n - old) * sizeof(GdiHandle));
  std::memset(c->background_colours + old, 0, (n - old) * sizeof(uint32_t));
  std::memset(c->text_colours + old, 0, (n - old) * sizeof(uint32_t));
  return true;
}

void free_arrays(WidgetContext *c) {
  std::free(c->records);
  std::free(c->windows);
  std::free(c->previous_procs);
  std::free(c->brushes);
  std::free(c->background_colours);
  std::free(c->text_colours);
}

WidgetContext *create(GlobalState *st, const char *name) {
  // Zeroed memory gives the fields not set below their start value and makes the first realloc of
  // each array a plain allocation.
  auto *c = static_cast<WidgetContext *>(std::calloc(1, sizeof(WidgetContext)));
  if (!c) {
    wg_error_box("Not enough memory", name);
    return nullptr;
  }
  if (!grow_arrays(c, kWgGrowth)) {
    // Arrays that were not allocated are still null, which std::free accepts.
    free_arrays(c);
    std::free(c);
    wg_error_box("Not enough memory", "wgini");
    return nullptr;
  }
  c->capacity = kWgGrowth;
  c->item_separator = '|';
  c->widget_width = 20;
  c->table_rows = 8;
  c->list_rows = 8;
  c->icon_id = -1;
  c->spacing_x = 4.0f;
  c->spacing_y = 0.5f;
  c->scale_step = -1.0f;
  c->draw_ratio = 1.0f;
  c->ok_entry = c->quit_entry = c->help_entry = 1;
  c->label_justification = 0;
  c->button_justification = 1;
  c->closing_ends_program = 1;
  c->pbar_background = 1;
  c->pbar_frame = 1;
  c->table_justification = 1;
  c->table_grid = 1;
  c->frame = 1;
  c->file_field = 1;
  set_routine(c, name);
  // The state gets the context only when it is complete; after a failure it has none, and the next
  // call tries again.
  st->widget_context = c;
  return c;
}

}  // namespace

WidgetContext *wg_context(const char *routine) {
  GlobalState *st = enter_routine(0, 3, routine);
  if (!st) return nullptr;
  if (st->widget_context) {
    // An existing context takes the new name each time, so error boxes are captioned with the
    // routine called last.
    set_routine(st->widget_context, routine);
    return st->widget_context;
  }
  return create(st, routine);
}

// Growing may move the arrays, so pointers or references to records taken before this call must
// not be used after it. With 99 widgets, capacity 100 and n = 2, the last new index would be 100,
// and the table grows to 200.
int wg_reserve(WidgetContext *c, int n) {
  int growth = 0;
  while (c->count + n - 1 >= c->capacity + growth) growth += kWgGrowth;
  if (growth == 0) return 0;
  if (!grow_arrays(c, c->capacity + growth)) {
    wg_error_box("Too many widgets", c->routine_name);
    return 1;
  }
  c->capacity += growth;
  return 0;
}

// Room must have been reserved beforehand, as the record is written at index count without a
// check.
void wg_init_record(WidgetContext *c, int parent, int type) {
  const int i = c->count;
  WidgetRecord &r = c->records[i];
  r = WidgetRecord{};
  r.type = static_cast<uint8_t>(type);
  r.level = static_cast<uint8_t>(c->level);
  r.parent = parent;
  r.coding = c->coding;
  // The slot may have served a widget that was given up later, so its old handles are cleared.
  c->windows[i] = nullptr;
  c->previous_procs[i] = nullptr;
  c->brushes[i] = nullptr;
  auto own_background = [&](uint32_t colour) {
    // A second colour replaces the first one's brush, which would otherwise be lost without being
    // deleted.
    if (c->brushes[i]) gdi_delete_object(c->brushes[i]);
    r.colour_flags |= 1;
    c->background_colours[i] = colour;
    c->brushes[i] = gdi_create_solid_brush(colour);
  };
  // The general background comes first, so that the special colours of scales and labelled texts
  // below win over it.
  if (c->colour_set[kWgColBack]) own_background(c->default_colours[kWgColBack]);
  if (c->colour_set[kWgColFore]) {
    c->text_colours[i] = c->default_colours[kWgColFore];
    r.colour_flags |= 2;
  }
  if ((type == kWgHScale || type == kWgVScale) && c->colour_set[kWgColScro]) own_background(c->default_colours[kWgColScro]);
  if (type == kWgLabelledText && c->colour_set[kWgColLtex]) own_background(c->default_colours[kWgColLtex]);
}

void table_free(TableRecord *t) {
  if (!t) return;
  // The test of cells covers a table whose cell array could not be made although its count was
  // set.
  for (int k = 0; k < t->cell_count && t->cells; ++k) {
    if (t->cells[k].background_brush) gdi_delete_object(t->cells[k].background_brush);
    std::free(t->cells[k].text);
  }
  std::free(t->cells);
  std::free(t->column_x);
  std::free(t->column_widths);
  std::free(t);
}

void wg_free_widget_data(WidgetContext *c, int first) {
  for (int i = first < 0 ? 0 : first; i < c->count; ++i) {
    WidgetRecord &r = c->records[i];
    // The type decides whether the fields are owned memory. In a check box or a list, value is a
    // plain number and must not be freed.
    switch (r.type) {
      case kWgText:
      case kWgLabelledText:
      case kWgDialogText:
      case kWgCommandButton:
      case kWgSeparator:
      case kWgMain:
      case kWgContainer:
        std::free(wg_ptr<void>(r.value));
        // Cleared after the release, so that a second pass over the same record frees a null
        // pointer and does no harm. The count stays as it is; lowering it is up to the caller.
        r.value = 0;
        break;
      case kWgFileField:
      case kWgProgressBar:
        std::free(wg_ptr<void>(r.value));
        std::free(wg_ptr<void>(r.auxiliary));
        r.value = r.auxiliary = 0;
        break;
      case kWgTable:
        table_free(wg_ptr<TableRecord>(r.value));
        r.value = 0;
        break;
      default:
        break;
    }
    // Brushes made for the record go with it.
    if (c->brushes[i]) {
      gdi_delete_object(c->brushes[i]);
      c->brushes[i] = nullptr;
    }
  }
}

int wg_find_window(WidgetContext *c, WinHandle window) {
  // Records without a window hold null and would match a null handle.
  if (!window) return -1;
  for (int i = 0; i < c->count; ++i)
    if (c->windows[i] == window) return i;
  return -1;
}

void wg_context_free(GlobalState *st) {
  WidgetContext *c = st->widget_context;
  // While a dialog is open the context is kept, since its windows and records are in use.
  if (!c || c->level != 0) return;
  // Must come before free_arrays, because it walks the records and brushes to find what they own.
  wg_free_widget_data(c, 0);
  std::free(c->help_text);
  for (int k = 0; k < kWgMaxLevels; ++k) {
    std::free(c->level_help[k]);
    std::free(c->level_titles[k]);
  }
  std::free(c->column_widths);
  for (int k = 0; k < kWgFontCache; ++k) std::free(c->font_cache_names[k]);
  free_arrays(c);
  std::free(c);
  st->widget_context = nullptr;
}
