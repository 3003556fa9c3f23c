// The widget toolkit's per-thread context and its widget records, the frame
// every widget creator, query and setter stands on: the widget table with
// its parallel arrays, the windows and menus of the current main widget, the
// settings stored for widgets still to be made and the bookkeeping of up to
// eight nested dialogs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/state.h"
#include "platform/controls.h"
#include "platform/window.h"

// Widget type codes.
enum WgType : uint8_t {
  kWgMain = 1,
  kWgContainer = 2,
  kWgLabel = 3,
  kWgCheckBox = 4,
  kWgPushButton = 5,
  kWgCommandButton = 6,
  kWgList = 7,
  kWgDropList = 8,
  kWgRadio = 9,
  kWgText = 10,
  kWgScrolledText = 11,
  kWgLabelledText = 12,
  kWgDialogText = 13,
  kWgFileMenuEntry = 14,
  kWgFileField = 15,
  kWgHScale = 18,
  kWgVScale = 19,
  kWgOk = 20,
  kWgDialogOk = 21,
  kWgQuit = 22,
  kWgPopup = 23,
  kWgMenuEntry = 24,
  kWgDraw = 25,
  kWgProgressBar = 26,
  kWgTable = 27,
  kWgDialogCancel = 31,
  kWgSeparator = 32,
  kWgMenuSeparator = 33,
};

// Layout kinds of main widgets and containers.
enum WgLayout : uint8_t { kWgHori = 0, kWgVert = 1, kWgForm = 2 };

// Codings of the caller's texts.
enum WgCoding : uint8_t { kWgAnsi = 0, kWgUtf8 = 1, kWgRuss = 2, kWgGree = 3 };

// The menu commands of a main widget's menu bar.  They come from the layer's
// reserved block, apart from widget indexes, and arrive without a control.
constexpr int kWgCmdQuit = kMenuCommandBase + 0;
constexpr int kWgCmdOk = kMenuCommandBase + 1;
constexpr int kWgCmdIgnored = kMenuCommandBase + 2;
constexpr int kWgCmdHelp = kMenuCommandBase + 3;

constexpr int kWgMaxLevels = 8;
constexpr int kWgFontCache = 100;
constexpr int kWgGrowth = 100;

using WgCallback1 = void (*)(int id);
using WgCallback2 = void (*)(int id, void *user_data);
using WgCallback3 = void (*)(int id, int a, int b);
using WgCallback4 = void (*)(int id, int direction);

// Geometry block of a main widget or container.
struct WgGeometry {
  int32_t x, y, width, height, next_x, next_y;
};

struct WidgetRecord {
  uint8_t type;
  uint8_t layout;
  uint8_t fixed;
  uint8_t level;
  int64_t parent;  // index of the parent; a scrolling main widget: its frame window
  int32_t width, height;
  int64_t value;      // the value (integer or float32 in the low half) or owned data
  int64_t auxiliary;  // second value, owned buffer or handle, by type
  WgCallback1 first_callback;
  WgCallback2 second_callback;
  WgCallback3 third_callback;
  WgCallback4 fourth_callback;
  void *user_data;
  uint8_t state;  // 0 active, 1 inactive, 2 invisible
  uint8_t colour_flags;  // bit 0 own background and brush, bit 1 own text colour
  uint8_t coding;
};

// The parameter block of the Open/Save dialog.
struct WgFileDialogBlock {
  uint32_t size;
  WinHandle owner;
  const uint16_t *filter;       // pairs of terminated texts, ended by an empty one
  int filter_index;
  uint16_t *file;               // the proposed and then the chosen name
  int max_file;
  uint16_t *file_title;
  int max_file_title;
  const uint16_t *initial_dir;
  const uint16_t *title;
  uint32_t flags;
  int file_offset, extension_offset;
  const uint16_t *default_extension;
};

struct WidgetContext {
  WidgetRecord *records;
  WinHandle main_window;
  WinHandle frame_window;
  WinHandle *windows;
  WinMenu menu_bar;
  WinMenu file_menus[kWgMaxLevels];
  WgFileDialogBlock file_dialog;
  WinProc *previous_procs;
  GdiHandle *brushes;
  uint32_t default_colours[5];  // BACK, FORE, SCRO, LTEX, PBAR
  uint32_t *background_colours;
  uint32_t *text_colours;
  GdiHandle font_dc;
  GdiHandle widget_font;
  GdiHandle previous_font;
  GdiHandle font_cache[kWgFontCache];
  GdiHandle background_bitmap;
  float *column_widths;
  char *font_cache_names[kWgFontCache];
  uint16_t *help_text;
  uint16_t *level_help[kWgMaxLevels];
  uint16_t *level_titles[kWgMaxLevels];
  int32_t count;
  int32_t level_main_ids[kWgMaxLevels];
  int32_t level_start_counts[kWgMaxLevels];
  int32_t focus_index;
  int32_t capacity;
  int32_t level_client_widths[kWgMaxLevels];
  int32_t level_client_heights[kWgMaxLevels];
  int32_t margins[4];  // left, top, right, bottom
  int32_t item_separator;
  int32_t level;
  int32_t widget_width;
  int32_t window_x, window_y, window_width, window_height;
  int32_t line_height;
  int32_t char_width;
  int32_t dialog_extent[2];
  int32_t dialog_result;
  int32_t column_width_count;
  int32_t table_rows;
  int32_t list_rows;
  int32_t icon_id;
  int32_t font_state;
  int32_t font_cache_count;
  int32_t dropdown_width;
  float spacing_x, spacing_y;
  float scale_step;
  float draw_ratio;
  int16_t space_y, space_x;
  int16_t margin_y, margin_x;
  int16_t font_cache_heights[kWgFontCache];
  uint16_t title[133];
  char routine_name[9];
  // Option bytes.
  uint8_t mode;
  uint8_t main_created;
  uint8_t all_finished;
  uint8_t ok_entry, quit_entry, help_entry;
  uint8_t title_set;
  uint8_t draw_widget_present;
  uint8_t position_set, size_set;
  uint8_t centre;
  uint8_t centred;
  uint8_t shown;
  uint8_t background_bitmap_loaded;
  uint8_t list_kind, box_kind, scale_kind, draw_kind, file_dialog_kind;
  uint8_t label_justification, button_justification;
  uint8_t level_file_menu[kWgMaxLevels];
  uint8_t mask_kind;
  uint8_t closing_ends_program;
  const char *loop_routine;  // the routine whose loop runs (wgfin, dwglis, dwgtxt), for the end of input
  uint8_t dialog_position;
  uint8_t text_callback;
  uint8_t scale_callback;
  uint8_t close_action;
  uint8_t file_dialog_ready;
  uint8_t pbar_kind, pbar_smooth, pbar_background, pbar_label, pbar_frame;
  uint8_t table_editable, table_scroll, table_header, table_justification, table_grid, frame;
  uint8_t verify_mask;
  uint8_t text_guard;
  uint8_t restore_pending;
  uint8_t last_dialog_cancelled;
  uint8_t separator_kind, separator_style;
  uint8_t popup_kind;
  uint8_t text_kind;
  uint8_t main_fixed_size;
  uint8_t colour_set[5];
  uint8_t slider_value;
  uint8_t coding;
  uint8_t main_scrolls;
  uint8_t destroy_after_loop;
  uint8_t in_dropdown_callback;
  uint8_t file_field;
  // Not in the table of options: whether each level's wgfin has begun, so
  // that a second wgini before it nests from the current count.
  uint8_t level_running[kWgMaxLevels];
};

// Indexes of the default colours.
enum { kWgColBack = 0, kWgColFore = 1, kWgColScro = 2, kWgColLtex = 3, kWgColPbar = 4 };

// Owned data in the 64-bit value fields.
template <typename T>
inline T *wg_ptr(int64_t v) {
  return reinterpret_cast<T *>(static_cast<intptr_t>(v));
}
inline int64_t wg_from_ptr(const void *p) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(p)); }
inline WgGeometry *wg_geometry(WidgetContext *c, int index) { return wg_ptr<WgGeometry>(c->records[index].value); }

// ---- Context and records -----------------------------------------------------------------
// The thread's context, created on first use; records the routine's name
// (at most 8 characters) for the error boxes.  Null when there is no state
// or no memory (after an error box).
WidgetContext *wg_context(const char *routine);
// Room for n more widgets, growing the table in steps of 100: 0, or 1 after "Too many widgets".
int wg_reserve(WidgetContext *c, int n);
// Initialises the record at index count (the caller counts it afterwards).
void wg_init_record(WidgetContext *c, int parent, int type);
// Releases what the records from first to count - 1 own.
void wg_free_widget_data(WidgetContext *c, int first);
// The widget whose window entry is the window, else -1.
int wg_find_window(WidgetContext *c, WinHandle window);

// ---- Set-up, error boxes, keywords --------------------------------------------------------
struct WgPlatformValues {
  void *module;
  void *previous_instance;
  int show_command;
  int screen_width, screen_height;
  int caption_height, frame_height, frame_width;
};
void *platform_module_handle();
void *platform_previous_instance();
int platform_show_command();
// The process-wide values of the set-up (written once, by the first wgini).
const WgPlatformValues &wg_platform();
void wg_setup(WidgetContext *c);
// A message box ">>>> text!" captioned with the name.
void wg_error_box(const char *text, const char *caption);
// 1-based position of the keyword in "VERT+HORI+FORM"-style lists, else 0
// after "Not allowed parameter <keyword>".
int wg_match_keyword(const char *list, int count, const char *keyword, const char *routine);
void wg_file_dialog_init(WidgetContext *c, const uint16_t *filter, const uint16_t *default_extension);
// Runs the Open (or, with swgtyp "SAVE", the Save) dialog for the name in
// buffer (256 units); 1 when a name was chosen, which is then in buffer.
int wg_file_dialog(WidgetContext *c, WinHandle owner, uint16_t *buffer);

// ---- Codings and UTF-16 texts -------------------------------------------------------------------
// Newly allocated (std::malloc) results, null after an error box.
uint16_t *wg_to_wide(WidgetContext *c, const char *bytes, int coding);
char *wg_from_wide(WidgetContext *c, const uint16_t *text, int coding);
int wstr_copy(uint16_t *dst, const uint16_t *src, int n);
int wstr_append(uint16_t *dst, const uint16_t *src, int n);
void wstr_upper(uint16_t *text);
int wstr_length(const uint16_t *text);
int wstr_compare(const uint16_t *a, const uint16_t *b);
const uint16_t *wstr_find(const uint16_t *text, const uint16_t *pattern);
void exponent_d_to_e(char *text);

// ---- Layout and guards ---------------------------------------------------------------------
// The table index of a widget id (id - 1); -1 for ids below 1, which name none.
inline int wg_index(int id) { return id > 0 ? id - 1 : -1; }
// The size of an id whose sign chooses something (swgscl, gwgscl); 0 for
// INT_MIN, which has no positive counterpart.
inline int wg_id_magnitude(int id) { return id >= 0 ? id : id == INT32_MIN ? 0 : -id; }
// Pixel positions, sizes and margins given by the caller, saturated to what
// the screen can show (plus or minus its larger side; NaN gives 0): the
// layout's sums then stay far from overflow, and the windows they make from
// a few screens.
int wg_saturate_pixels(double v);
// A widget's width and height made from a layout, limited to what the
// screen can show before the widget's bitmap is made.
void wg_fit_screen(int *width, int *height);
// A spacing in pixels as the 16-bit gaps keep it: truncated toward zero,
// saturated to 16 bits (NaN gives 0).
int16_t wg_spacing_pixels(double pixels);
int wg_widget_width(const WidgetContext *c);
int wg_layout(WidgetContext *c, int parent, int *x, int *y, int *width, int *height);
// Widens the newest widget (laid out, its window made) towards wanted
// pixels, as far as the dialog's width allows (its given width, else the
// screen's) where nothing of the dialog lies to its right; a widget in a
// row moves the rest of the row.  Not in "FORM" parents.  Gives its width.
int wg_widen(WidgetContext *c, int i, int wanted);
int wg_check_parent(WidgetContext *c, int parent);
int wg_check_id(WidgetContext *c, int index);
int wg_check_id_type(WidgetContext *c, int index, int type);
int wg_check_started(WidgetContext *c);
int wg_check_open(WidgetContext *c);
// Gives the keyboard focus to the widget (the newest one by default) when no
// widget of the dialog has had it yet: the first focusable widget takes it.
void wg_initial_focus(WidgetContext *c, int index = -1);
void wg_apply_font(WidgetContext *c);
// Steps 3 to 8 of every creator: parent check, room, record, layout, the
// control window (a child of the current main window with the widget index
// as control id, kWsVisible added), and the finishing: the key procedure
// when flags has kWgKeyProc, the first focus with kWgTakesFocus, the widget
// font.  A null class makes a record without a window.  Gives the index of
// the counted record, or -1 after an error box.
enum { kWgKeyProc = 1, kWgTakesFocus = 2 };
int wg_create_widget(WidgetContext *c, int parent, int type, const char *class_name, const uint16_t *text,
                     uint32_t style, int proposed_height, int flags);
// Steps 3 to 6 alone, for creators that make their windows themselves: the
// counted record's index with the layout's x, y, width and height (height
// holds the proposed height on entry), or -1 after an error box.
int wg_place_widget(WidgetContext *c, int parent, int type, int *x, int *y, int *width, int *height);
// A creator whose window could not be made (the layer's window table full,
// or memory short) gives up the records from first on: their windows
// destroyed, their data released, the count as before; the routine's "Not
// enough memory" box; -1.
int wg_give_up_widgets(WidgetContext *c, int first);


// ---- Loop, procedures, painters ----------------------------------------------------------
void wg_run_callbacks(WidgetContext *c, int index, int row = 0, int column = 0);
intptr_t wg_window_proc(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t wg_key_proc(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t wg_cell_proc(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
void wg_read_text_fields(WidgetContext *c);
void wg_scroll_main(WidgetContext *c, int index);
void wg_table_place_cells(WidgetContext *c, int index);
void wg_paint_table_grids(WidgetContext *c, int index);
// The procedure of table windows: paints the cells, hands pointer input in a
// cell to the table's edit (moved there by a press) and passes the rest to
// wg_window_proc.
intptr_t wg_table_proc(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// The table's edit goes over the cell at position k, the text it held staying
// with its cell; with focus it takes the focus and selects the cell's text,
// so that typing replaces it.
void wg_table_edit_cell(WidgetContext *c, int index, int64_t k, bool focus);
// The cell at position k is shown anew after a setter changed it.
void wg_table_show_cell(WidgetContext *c, int index, int64_t k);
// The text the table's edit holds goes into its cell (at most 80 units).
void wg_table_keep_edit_text(WidgetContext *c, int index);
// A table scrolls by pixels: its bars' ranges are its total width and
// height, a page what its window shows.  set_bars gives the bars their
// ranges; scroll answers a request of a bar (a line goes to the next edge
// of a column or row; thumb is the request's 16 bits); scroll_into_view
// shows the cell at position k whole (its start where it is larger than
// the view).
void wg_table_set_bars(WidgetContext *c, int index);
intptr_t wg_table_scroll(WidgetContext *c, int index, bool horizontal, int request, int thumb);
void wg_table_scroll_into_view(WidgetContext *c, int index, int64_t k);
// Sets the text colour of a table cell on dc as the cell's control-colour
// message (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC for a read-only cell) would,
// and gives its brush (null: the edit's own background).
struct TableCell;
GdiHandle wg_table_cell_colours(GdiHandle dc, const TableCell *cell, uint32_t message);
void wg_paint_progress_bars(WidgetContext *c, int index);
void wg_paint_separators(WidgetContext *c, int index);
// The verify masks 0..13 ("NONE", "INTE", "FLOA", "DLOA", "EFLO", "DIGI",
// "ALPH", "NALP", "EMAI", "TIME", "DATE", "PHON", "HEXA", "OCT"): 1 when a
// character of the text is not allowed by the mask, else 0 (an empty text
// and mask 0 always pass; an unknown code passes too).
int wg_check_verify_mask(const uint16_t *text, int mask);
// The solid brush of the button face, made on first need and deleted by wgfin.
GdiHandle wg_button_face_brush();
void wg_delete_button_face_brush();
