// The choice widgets made from item lists (lists, drop-down lists, boxes of
// radio buttons) and the scrolled text.
#include <algorithm>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_items.h"

namespace {

// Builds list boxes, drop-down lists, radio button boxes and scrolled text as child controls of an
// open dialog. The first three split an item string into WgItem entries, bring the selection into
// range and keep it one-based in the record's value, while the controls themselves are told a
// zero-based index. A record and its window share one index in the context, and the creators
// return that index plus one, or -1 on failure. Scrolled text takes line counts instead of items
// and starts empty.
enum { kListAuto = 0, kListScroll = 1, kListNoScroll = 2, kListVScroll = 3 };
enum { kBoxVert = 0, kBoxHori = 1, kBoxGrid = 2 };

// A selection outside 0..n is noted and becomes the first item.
int checked_selection(WidgetContext *c, int selected, int n) {
  // Zero passes, meaning that no item is selected. With n = 3, the values 0 to 3 are kept, while
  // -1 and 4 become 1.
  if (selected >= 0 && selected <= n) return selected;
  wg_error_box("Selected list element out of range", c->routine_name);
  return 1;
}

// The pointer is valid only while the string lives unchanged, so callers pass it straight into a
// call.
const uint16_t *units(const std::u16string &s) { return reinterpret_cast<const uint16_t *>(s.c_str()); }

// The layout's vertical step between two widgets.
int vertical_step(const WidgetContext *c) { return c->space_y + c->margins[1] + c->margins[3]; }

}  // namespace

int wglis(int parent_id, const char *list, int selected) {
  WidgetContext *c = wg_context("wglis");
  if (!c || wg_check_parent(c, wg_index(parent_id)) || wg_reserve(c, 1)) return -1;
  std::vector<WgItem> items;
  if (!wg_list_items(c, list, &items)) return -1;
  const int n = static_cast<int>(items.size());
  const int mode = c->list_kind;
  // Automatic mode scrolls only when the items outnumber list_rows: with list_rows at 8, eight
  // items do not scroll and nine do.
  const bool scrolls = mode == kListScroll || mode == kListVScroll || (mode == kListAuto && n > c->list_rows);
  selected = checked_selection(c, selected, n);
  uint32_t style = 0x50800001u;
  if (scrolls) {
    style |= mode == kListVScroll ? 0x00200000u : 0x00300000u;
    if (mode == kListScroll || mode == kListVScroll) style |= 0x1000u;
  }
  // One spare line is added to the rows, so five items without scrolling get six line heights.
  const int height = ((scrolls ? c->list_rows : n) + 1) * c->line_height;
  const int i = wg_create_widget(c, wg_index(parent_id), kWgList, "listbox", nullptr, style, height,
                                 kWgKeyProc | kWgTakesFocus);
  if (i < 0) return -1;
  c->records[i].value = selected;
  size_t longest = 0;
  for (const WgItem &item : items) {
    longest = std::max(longest, item.text.size());
    win_send_message(c->windows[i], kLbAddString, 0, reinterpret_cast<intptr_t>(units(item.text)));
  }
  // The extent is an estimate in pixels, the longest item in UTF-16 units times the character
  // width.
  if (mode == kListAuto || mode == kListScroll)
    win_send_message(c->windows[i], kLbSetHorizontalExtent, static_cast<uintptr_t>(c->char_width * longest), 0);
  if (selected > 0) win_send_message(c->windows[i], kLbSetCurSel, static_cast<uintptr_t>(selected - 1), 0);
  return i + 1;
}

int wgdlis(int parent_id, const char *list, int selected) {
  WidgetContext *c = wg_context("wgdlis");
  if (!c || wg_check_parent(c, wg_index(parent_id)) || wg_reserve(c, 1)) return -1;
  std::vector<WgItem> items;
  if (!wg_list_items(c, list, &items)) return -1;
  const int n = static_cast<int>(items.size());
  selected = checked_selection(c, selected, n);
  // The closed control is one and a half lines high, for example 24 pixels for a line height of
  // 16.
  int x = 0, y = 0, w = 0, h = 3 * c->line_height / 2;
  const int i = wg_place_widget(c, wg_index(parent_id), kWgDropList, &x, &y, &w, &h);
  if (i < 0) return -1;
  WidgetRecord &r = c->records[i];
  r.value = selected;
  r.auxiliary = w;
  // The control's height takes in the dropped list; the record keeps the closed one.
  c->windows[i] = win_create_control("combobox", nullptr, 0x50800003u, x, y, w, (n + 3) * c->line_height,
                                     c->main_window, i);
  if (!c->windows[i]) return wg_give_up_widgets(c, i);
  // The key procedure lets Tab and Shift+Tab move on from the list.
  c->previous_procs[i] = win_set_window_proc(c->windows[i], wg_key_proc);
  wg_initial_focus(c);
  const int d = c->dropdown_width;
  // A negative width is in pixels and a positive one in characters: -150 gives 150 pixels, and 20
  // gives 160 with 8-pixel characters. Zero keeps the control's own width.
  if (d != 0 && c->windows[i])
    win_send_message(c->windows[i], kCbSetDroppedWidth, static_cast<uintptr_t>(d < 0 ? -d : d * c->char_width), 0);
  for (const WgItem &item : items)
    win_send_message(c->windows[i], kCbAddString, 0, reinterpret_cast<intptr_t>(units(item.text)));
  if (selected > 0) win_send_message(c->windows[i], kCbSetCurSel, static_cast<uintptr_t>(selected - 1), 0);
  wg_apply_font(c);
  return i + 1;
}

// Makes one record and one button per item, at consecutive indices. The id returned is that of the
// first button and stands for the whole box.
int wgbox(int parent_id, const char *list, int selected) {
  WidgetContext *c = wg_context("wgbox");
  const int parent = wg_index(parent_id);
  if (!c || wg_check_parent(c, parent)) return -1;
  std::vector<WgItem> items;
  if (!wg_list_items(c, list, &items)) return -1;
  const int n = static_cast<int>(items.size());
  selected = checked_selection(c, selected, n);
  // Room for all n records is made before the reference pr is taken, because growing the table
  // could move them.
  if (wg_reserve(c, n)) return -1;
  // This is also true for no items at all, so the early return below keeps w / n from dividing by
  // zero.
  const bool empty = std::all_of(items.begin(), items.end(), [](const WgItem &k) { return k.text.empty(); });
  const int kind = c->box_kind, L = c->line_height, S = vertical_step(c);
  const WidgetRecord &pr = c->records[parent];
  int columns = 1, total = L;
  if (kind == kBoxVert) {
    // Four items with L = 16 and S = 10 need 64 + 30 = 94 pixels, as gaps lie only between the
    // lines.
    total = n * L + (n - 1) * S;
  } else if (kind == kBoxGrid) {
    // The width to fill depends on the parent: the set window width on a form, the container's own
    // width in a horizontal container, otherwise the usual widget width.
    const int b = pr.layout == kWgForm ? c->window_width
                  : pr.layout == kWgHori && pr.type == kWgContainer ? pr.width
                                                                    : wg_widget_width(c);
    int longest = 0;
    for (const WgItem &item : items) longest = std::max(longest, item.bytes);
    // Empty items still take a cell of at least one pixel.
    const int cell = std::max(1, longest * (c->char_width + 5));
    // With b = 200, a longest item of 6 bytes and 8-pixel characters, a cell is 6 * 13 = 78 wide,
    // giving 2 columns; five items then take 3 rows. One column remains even when a cell is wider
    // than b.
    columns = std::max(1, b / cell);
    const int rows = n / columns + (n % columns ? 1 : 0);
    total = rows * L + (rows - 1) * S;
  }
  const int saved_height = c->window_height;
  const bool form = pr.layout == kWgForm;
  // On a form the height is raised only for the placement call, and restored before its result is
  // tested so that a failure leaves the setting unchanged.
  if (form && c->window_height < total) c->window_height = total;
  int x = 0, y = 0, w = 0, h = total;
  const int first = wg_place_widget(c, parent, kWgRadio, &x, &y, &w, &h);
  c->window_height = saved_height;
  if (first < 0) return -1;
  c->records[first].height = form ? std::max(saved_height, total) : total;
  // A box without any text is its frame alone: the laid-out first record.
  if (empty) {
    c->records[first].value = selected;
    c->records[first].auxiliary = first;
    return first + 1;
  }
  // Integer division drops the remainder, so three buttons in 100 pixels are 33 wide each.
  const int button_width = kind == kBoxVert ? w : kind == kBoxHori ? w / n : w / columns;
  const int left = x;
  for (int k = 0; k < n; ++k) {
    const int i = first + k;
    // The first record was laid out by wg_place_widget with the height of the whole box. Later
    // ones bypass the layout: they are only initialised and counted, and their positions are
    // stepped from the first.
    if (k > 0) {
      wg_init_record(c, parent, kWgRadio);
      c->count = i + 1;
      if (kind == kBoxVert) {
        y += L + S;
      } else if (kind == kBoxHori) {
        // A new grid row starts at each multiple of columns, so with three columns the button k =
        // 3 returns to the left edge.
        x += button_width;
      } else if (k % columns == 0) {
        y += L + S;
        x = left;
      } else {
        x += button_width;
      }
    }
    c->records[i].value = selected;
    // Every button carries the selection and the index of the first one, so the group can be found
    // from any member.
    c->records[i].auxiliary = first;
    c->windows[i] = win_create_control("button", units(items[static_cast<size_t>(k)].text), 0x50000004u, x, y,
                                       button_width, L, c->main_window, i);
    if (!c->windows[i]) return wg_give_up_widgets(c, first);
    c->previous_procs[i] = win_set_window_proc(c->windows[i], wg_key_proc);
    win_send_message(c->windows[i], kBmSetCheck, k == selected - 1 ? 1 : 0, 0);
    wg_apply_font(c);
  }
  // The box takes the first focus at its chosen button, else its first.
  wg_initial_focus(c, selected >= 1 && selected <= n ? first + selected - 1 : first);
  return first + 1;
}

int wgstxt(int parent_id, int visible_lines, int maximum_lines) {
  WidgetContext *c = wg_context("wgstxt");
  if (!c) return -1;
  if (visible_lines < 1 || maximum_lines < 1) {
    wg_error_box("Non positive paramter", "wgstxt");
    return -1;
  }
  // The product is formed in 64 bits and capped at 1 << 20, so a huge line count cannot overflow
  // the int height. Ten lines of 16 pixels give 12 * 16 = 192.
  const int64_t height = (static_cast<int64_t>(visible_lines) + 2) * c->line_height;
  const int i = wg_create_widget(c, wg_index(parent_id), kWgScrolledText, "listbox", nullptr, 0x50B04001u,
                                 static_cast<int>(std::min<int64_t>(height, 1 << 20)), 0);
  if (i < 0) return -1;
  c->records[i].value = 0;
  c->records[i].auxiliary = maximum_lines;
  win_send_message(c->windows[i], kLbSetHorizontalExtent, 1280, 0);
  return i + 1;
}
