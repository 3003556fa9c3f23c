// The main widget (wgini), containers (wgbas), the placement of new widgets
// in their parent and the guards every widget routine uses.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kelvor.h"
#include "widgets/widget_context.h"

namespace {

constexpr const char *kLayouts = "VERT+HORI+FORM";

// Takes the keyword's place in kLayouts, counted from 1. Callers turn away 0, the value for no
// match, before coming here, as it would otherwise read as FORM.
uint8_t layout_of(int position) { return position == 1 ? kWgVert : position == 2 ? kWgHori : kWgForm; }

// The caller owns the copy and frees it; null means the allocation failed.
uint16_t *wide_copy(const uint16_t *s) {
  const int n = wstr_length(s);
  auto *out = static_cast<uint16_t *>(std::malloc((static_cast<size_t>(n) + 1) * sizeof(uint16_t)));
  if (out) wstr_copy(out, s, n);
  return out;
}

// Copies the default colour into the widget's own entries, so a later swgclr affects new widgets
// and not this one.
void own_background(WidgetContext *c, int i) {
  if (!c->colour_set[kWgColBack]) return;
  c->records[i].colour_flags |= 1;
  c->background_colours[i] = c->default_colours[kWgColBack];
  if (c->brushes[i]) gdi_delete_object(c->brushes[i]);
  c->brushes[i] = gdi_create_solid_brush(c->default_colours[kWgColBack]);
}

void append_item(WinMenu menu, uint32_t flags, uintptr_t item, const char *text) {
  uint16_t wide[32];
  int k = 0;
  // Widens byte by byte, which is enough for the plain ASCII menu texts, and keeps one of the 32
  // units for the final zero.
  for (; text[k] && k < 31; ++k) wide[k] = static_cast<unsigned char>(text[k]);
  wide[k] = 0;
  win_append_menu(menu, flags, item, wide);
}

// The menu bar of a new main widget: "&Exit" with OK and Quit, and "&Help".
WinMenu main_menu(WidgetContext *c) {
  WinMenu bar = win_create_menu();
  // The "&Exit" menu appears only when it would have an entry. For a pop-up, the item argument
  // carries the submenu's handle in place of a command number.
  if (c->ok_entry || c->quit_entry) {
    WinMenu exit = win_create_popup_menu();
    if (c->ok_entry) append_item(exit, kMfString, kWgCmdOk, "&OK");
    if (c->quit_entry) append_item(exit, kMfString, kWgCmdQuit, "&Quit");
    append_item(bar, kMfPopup, reinterpret_cast<uintptr_t>(exit), "&Exit");
  }
  if (c->help_entry) append_item(bar, kMfString, kWgCmdHelp, "&Help");
  return bar;
}

// Searches backwards from the given index. Index 0 holds the outermost main widget and is no
// sibling, so 0 can stand for "none".
int latest_sibling(const WidgetContext *c, int from, int parent) {
  for (int j = from; j >= 1; --j)
    if (c->records[j].parent == parent) return j;
  return 0;
}

}  // namespace

// The limit is the larger screen side, for both signs: on 1920 by 1080, 5000 becomes 1920 and
// -5000 becomes -1920. NaN becomes 0.
int wg_saturate_pixels(double v) {
  const WgPlatformValues &p = wg_platform();
  const int limit = std::max(p.screen_width, p.screen_height);
  if (!(v > -limit)) return v != v ? 0 : -limit;
  return v < limit ? static_cast<int>(v) : limit;
}

void wg_fit_screen(int *width, int *height) {
  const WgPlatformValues &p = wg_platform();
  *width = std::min(*width, p.screen_width);
  *height = std::min(*height, p.screen_height);
}

int wg_widget_width(const WidgetContext *c) {
  // Computed in 64 bits because swgwth sets no upper limit and the product could overflow an int.
  // With 8 pixel characters, 20 gives 160; -30 on a 1920 pixel screen gives 576.
  const int64_t s = c->widget_width;
  const int64_t w = s > 0 ? s * c->char_width : -s * wg_platform().screen_width / 100;
  return static_cast<int>(std::min<int64_t>(w, wg_platform().screen_width));
}

namespace {

// The main widget's window could not be made: the dialog of this level is
// given up and the outer one, if any, stays the current one.
int main_window_failed(WidgetContext *c, int i) {
  win_destroy_menu(c->menu_bar);
  c->menu_bar = nullptr;
  wg_free_widget_data(c, i);
  c->count = i;
  // If this was the outermost dialog the level drops to 0, at which wg_check_parent refuses new
  // children and the next wgini starts again at level 1.
  c->level -= 1;
  c->main_window = c->frame_window = nullptr;
  // The nearest main widget below i is the outer dialog. A nonzero parent there is its scrolling
  // frame's handle, and then the menu hangs on the frame instead of the main window.
  for (int j = i - 1; j >= 0 && c->level >= 1; --j) {
    if (c->records[j].type != kWgMain) continue;
    c->main_window = c->windows[j];
    c->menu_bar = win_get_menu(c->records[j].parent != 0 ? wg_ptr<void>(c->records[j].parent) : c->windows[j]);
    if (c->records[j].parent != 0) {
      c->frame_window = wg_ptr<void>(c->records[j].parent);
      c->main_scrolls = 1;
    }
    break;
  }
  wg_error_box("Not enough memory", "wgini");
  return -1;
}

}  // namespace

int wgini(const char *layout) {
  WidgetContext *c = wg_context("wgini");
  if (!c || wg_reserve(c, 1)) return -1;
  const int kind = wg_match_keyword(kLayouts, 3, layout, "wgini");
  if (kind == 0) return -1;
  if (c->main_created && !c->all_finished) {
    // Tested before anything changes, so a refused call leaves the running dialog as it was. The
    // arrays kept for each level are indexed by level - 1.
    if (c->level >= kWgMaxLevels) {
      wg_error_box("Too many nested widgets", "wgini");
      return -1;
    }
    // A dialog runs and this comes from one of its callbacks: the widgets of
    // an earlier nested dialog at this depth are dropped.  Before the current
    // level's wgfin has begun the new dialog nests from the current count.
    if (c->level >= 1 && c->level_running[c->level - 1]) {
      // If the running dialog ended at count 5, a second nested dialog starts at index 5 again,
      // after the data of the first has been freed.
      wg_free_widget_data(c, c->level_start_counts[c->level - 1]);
      c->count = c->level_start_counts[c->level - 1];
    } else if (c->level >= 1) {
      c->level_start_counts[c->level - 1] = c->count;
    }
    c->level += 1;
  } else if (c->all_finished) {
    // The previous outermost dialog has ended, so its widgets are dropped only now and the indices
    // start again from 0.
    wg_free_widget_data(c, 0);
    c->count = 0;
    c->level = 1;
    c->all_finished = 0;
  } else {
    c->level = 1;
  }
  const int level = c->level;
  c->level_running[level - 1] = 0;
  // A new dialog gives the focus to its own first focusable widget,
  // whatever dialog had it before.
  c->focus_index = 0;
  const int i = c->count;
  WidgetRecord &r = c->records[i];
  r = WidgetRecord{};
  r.type = kWgMain;
  r.level = static_cast<uint8_t>(level);
  r.auxiliary = c->close_action;
  r.layout = layout_of(kind);
  r.coding = c->coding;
  // These slots may still hold values of a dropped widget. They are cleared before own_background,
  // which would otherwise delete a stale brush and whose new brush must survive.
  c->windows[i] = nullptr;
  c->previous_procs[i] = nullptr;
  c->brushes[i] = nullptr;
  c->level_main_ids[level - 1] = i + 1;
  c->level_client_widths[level - 1] = c->level_client_heights[level - 1] = 0;
  own_background(c, i);
  c->level_file_menu[level - 1] = 0;
  wg_setup(c);
  c->count = i + 1;
  c->main_created = 1;
  c->draw_widget_present = 0;
  if (c->help_text) {
    // Help text and title are copied for each level, so changing the settings for a nested dialog
    // leaves the outer one's texts intact.
    std::free(c->level_help[level - 1]);
    c->level_help[level - 1] = wide_copy(c->help_text);
  }
  std::free(c->level_titles[level - 1]);
  c->level_titles[level - 1] = wide_copy(c->title);
  auto *g = static_cast<WgGeometry *>(std::calloc(1, sizeof(WgGeometry)));
  if (!g) {
    wg_error_box("Not enough memory", "wgini");
    // Undoes the count and level taken above, as no geometry means no usable main widget.
    c->count = i;
    c->level -= 1;
    return -1;
  }
  r.value = wg_from_ptr(g);
  const WgPlatformValues &p = wg_platform();
  if (c->position_set) {
    g->x = c->window_x;
    g->y = c->window_y;
  } else if (level > 1) {
    // A nested dialog without a position is shifted from the outer one. dialog_extent still
    // describes the outer dialog here: at (100, 50) with an extent of 400 by 300, the new one
    // starts at (400, 250).
    const WgGeometry *outer = wg_geometry(c, c->level_main_ids[level - 2] - 1);
    g->x = outer->x + 3 * c->dialog_extent[0] / 4;
    g->y = outer->y + 2 * c->dialog_extent[1] / 3;
  }
  // Without a given size the dialog starts one line high and grows in wg_layout. A scrolling one
  // grows as well, since the given size then belongs to its frame.
  if (!c->size_set || c->main_scrolls) {
    g->width = wg_widget_width(c);
    g->height = c->line_height;
    r.fixed = 0;
  } else {
    g->width = c->window_width;
    g->height = c->window_height;
    wg_fit_screen(&g->width, &g->height);
    r.fixed = 1;
  }
  if (r.layout != kWgForm) {
    g->next_x = c->margin_x;
    g->next_y = c->margin_y;
  }
  // Must follow the placement above, which reads the outer dialog's extent; from here on it
  // measures the new dialog.
  c->dialog_extent[0] = c->dialog_extent[1] = 0;
  c->menu_bar = main_menu(c);
  c->shown = 0;
  int wd = g->width, hd = g->height;
  if (c->main_scrolls) {
    // The frame's outer size: two thirds of the screen by default, so 1280 by 720 on a 1920 by
    // 1080 screen.
    wd = c->size_set ? c->window_width : 2 * p.screen_width / 3;
    hd = c->size_set ? c->window_height : 2 * p.screen_height / 3;
    wg_fit_screen(&wd, &hd);
  }
  c->centred = c->centre;
  // Centring overrides a position found above and uses the size of the outer window: 1280 on a
  // 1920 pixel screen gives x = 320.
  if (c->centre) {
    g->x = (p.screen_width - wd) / 2;
    g->y = (p.screen_height - hd) / 2;
  }
  const uint32_t style = c->main_fixed_size ? 0xCB0000u : 0xCF0000u;
  // Large enough for the 132 units swgtit keeps: at most 3 bytes each in UTF-8 makes 396, plus the
  // final zero.
  char title[400];
  win_utf16_to_utf8(c->title, title, sizeof title);
  if (!c->main_scrolls) {
    c->main_window = win_create_window("MainWidget", title, style, g->x, g->y, wd, hd, nullptr, nullptr);
    c->frame_window = nullptr;
    win_set_menu(c->main_window, c->menu_bar);
  } else {
    WinHandle frame = win_create_window("MainWidget", title, style | 0x300000u, g->x, g->y, wd, hd, nullptr, nullptr);
    // A scrolling main widget holds its frame's handle in parent, not a record index. Code that
    // climbs the parents must stop at a main widget.
    r.parent = wg_from_ptr(frame);
    c->frame_window = frame;
    win_set_menu(frame, c->menu_bar);
    win_set_scroll_range(frame, kSbHorz, 0, 100, 0);
    win_set_scroll_range(frame, kSbVert, 0, 100, 0);
    c->main_window = frame ? win_create_child("MainWidget", "", 0x50000000u, 0, 0, g->width, g->height, frame, i)
                           : nullptr;
    if (c->main_window) {
      win_show_window(frame, p.show_command);
      win_update_window(frame);
    } else if (frame) {
      // The default procedure takes over first, so destroying the half-made frame does not run the
      // dialog's own handling.
      win_set_window_proc(frame, win_default_proc);
      win_destroy_window(frame);
    }
  }
  if (!c->main_window) return main_window_failed(c, i);
  c->windows[i] = c->main_window;
  // From here g->width is the room for children, as a VERT parent hands it to them: 400 with a
  // margin of 10 and a frame of 4 leaves 372. It comes after the window is made, which needed the
  // full width.
  if (c->size_set) g->width = c->window_width - 2 * (c->margin_x + p.frame_width);
  // The background belongs to the window class that the main widgets share, so only the outermost
  // dialog sets it.
  if ((r.colour_flags & 1) && level == 1) win_set_class_background("MainWidget", c->background_colours[i]);
  return i + 1;
}

int wgbas(int parent_id, const char *layout) {
  WidgetContext *c = wg_context("wgbas");
  if (!c || wg_check_parent(c, wg_index(parent_id)) || wg_reserve(c, 1)) return -1;
  const int i = c->count;
  const int kind = wg_match_keyword(kLayouts, 3, layout, "wgbas");
  if (kind == 0) return -1;
  auto *g = static_cast<WgGeometry *>(std::calloc(1, sizeof(WgGeometry)));
  if (!g) {
    wg_error_box("Not enough memory", "wgbas");
    return -1;
  }
  // Nothing before this point touches the record, so a bad keyword or a failed allocation leaves
  // no trace.
  wg_init_record(c, wg_index(parent_id), kWgContainer);
  WidgetRecord &r = c->records[i];
  // A container has no window and no colours of its own.
  if (c->brushes[i]) gdi_delete_object(c->brushes[i]);
  c->brushes[i] = nullptr;
  r.colour_flags = 0;
  r.layout = layout_of(kind);
  r.value = wg_from_ptr(g);
  const int pi = wg_index(parent_id);
  WidgetRecord &pr = c->records[pi];
  WgGeometry *pg = wg_geometry(c, pi);
  if (pr.layout != kWgForm) {
    // The new container is not counted yet, so the search starts at i - 1; wg_layout runs after
    // counting and starts at count - 2.
    const int j = latest_sibling(c, i - 1, pi);
    // A container's size is known only once its children are in, so the parent's cursor moves past
    // it when the next sibling arrives.
    if (j > 0 && (c->records[j].type == kWgMain || c->records[j].type == kWgContainer)) {
      if (pr.layout == kWgVert) pg->next_y += c->records[j].height + c->space_y;
      else pg->next_x += c->records[j].width + c->space_x;
    }
    g->x = pg->next_x;
    g->y = pg->next_y;
    g->width = wg_widget_width(c);
    g->height = 0;
    r.fixed = 0;
  } else {
    // A container has no window, so its children are placed in the main window's coordinates and
    // its origin has to be added.
    g->x = c->window_x + (pr.type == kWgContainer ? pg->x : 0);
    g->y = c->window_y + (pr.type == kWgContainer ? pg->y : 0);
    g->width = c->window_width;
    g->height = c->window_height;
    r.fixed = 1;
  }
  // Children start at the container's own origin, again in the main window's coordinates.
  g->next_x = g->x;
  g->next_y = g->y;
  // The record's own width and height follow its geometry as it grows.
  r.width = g->width;
  r.height = g->height;
  c->count = i + 1;
  return i + 1;
}

// Expects the new widget to be counted already and *h to hold the proposed height. It returns the
// final rectangle and moves the parent's cursor for the next child.
int wg_layout(WidgetContext *c, int parent, int *x, int *y, int *w, int *h) {
  WidgetRecord &pr = c->records[parent];
  WgGeometry *pg = wg_geometry(c, parent);
  const int left = c->margins[0], top = c->margins[1], right = c->margins[2], bottom = c->margins[3];
  wg_fit_screen(w, h);
  if (pr.layout == kWgForm) {
    *x = c->window_x + (pr.type == kWgContainer ? pg->x : 0);
    *y = c->window_y + (pr.type == kWgContainer ? pg->y : 0);
    *w = c->window_width;
    *h = c->window_height;
  } else {
    const int j = latest_sibling(c, c->count - 2, parent);
    // The previous sibling was a container, whose final size is taken into account only now.
    if (j > 0 && (c->records[j].type == kWgMain || c->records[j].type == kWgContainer)) {
      if (pr.layout == kWgVert) pg->next_y += c->records[j].height;
      else pg->next_x += c->records[j].width;
    }
    *x = pg->next_x;
    *y = pg->next_y;
    if (pr.layout == kWgVert) {
      // With next_y 10, height 20, spacing 5 and margins 2 and 3, the next child starts from 40.
      // The widget itself lands at 12, once the top margin is added below.
      pg->next_y = *h + c->space_y + top + bottom + pg->next_y;
      *w = pg->width;
    } else {
      *w = wg_widget_width(c);
      pg->next_x = *w + c->space_x + left + right + pg->next_x;
      // A row does not add to its own height, so a column holding it is pushed down here, below
      // the lowest widget of the row. The comparison keeps a shorter widget from pulling the
      // cursor back up.
      if (pr.type == kWgContainer) {
        const int gi = static_cast<int>(pr.parent);
        if (c->records[gi].layout == kWgVert) {
          WgGeometry *gg = wg_geometry(c, gi);
          const int below = *y + *h + c->space_y + top + bottom;
          if (below > gg->next_y) gg->next_y = below;
        }
      }
    }
  }
  // Repeated because the branches above may have replaced width and height.
  wg_fit_screen(w, h);
  *x += left;
  *y += top;
  // Keeps the farthest right and bottom edges, margins included; wgini uses them to offset a
  // nested dialog.
  c->dialog_extent[0] = std::max(c->dialog_extent[0], *x + *w + right);
  c->dialog_extent[1] = std::max(c->dialog_extent[1], *y + *h + bottom);
  // A parent with a given size keeps it; others grow along their stacking direction, or in FORM to
  // the farthest corner.
  if (!pr.fixed) {
    if (pr.layout == kWgVert) {
      pg->height += *h + c->space_y;
    } else if (pr.layout == kWgHori) {
      pg->width += *w + c->space_x;
    } else {
      pg->height = std::max(pg->height, c->window_y + c->window_height + c->space_y);
      pg->width = std::max(pg->width, c->window_x + c->window_width + c->space_x);
    }
  }
  if (pr.type == kWgContainer) {
    // The record mirrors the geometry because the step past a container reads the record.
    pr.width = pg->width;
    pr.height = pg->height;
  }
  return 0;
}

int wg_widen(WidgetContext *c, int i, int wanted) {
  WidgetRecord &r = c->records[i];
  const int parent = static_cast<int>(r.parent);
  // Only the newest widget may grow, as later ones are already placed relative to its old width.
  // In FORM the caller's size stands.
  if (wanted <= r.width || i != c->count - 1 || c->records[parent].layout == kWgForm || c->level < 1) return r.width;
  // Only where nothing of the dialog lies to the right: the parent and the
  // containers above it stacked in columns, or a row the widget ends.
  for (int a = parent; c->records[a].type == kWgContainer; a = static_cast<int>(c->records[a].parent))
    if (c->records[static_cast<int>(c->records[a].parent)].layout != kWgVert) return r.width;
  GdiRect box{};
  WinHandle w = c->windows[i];
  if (!win_get_window_rect(w, &box)) return r.width;
  // The rectangle is in screen coordinates, while moving a child needs those of its parent window.
  int x = box.left, y = box.top;
  win_screen_to_client(win_get_parent(w), &x, &y);
  // As far as the dialog's width allows: its given width, else the screen's.
  const int m = c->level_main_ids[c->level - 1] - 1;
  int limit;
  if (c->records[m].fixed && !c->main_scrolls) {
    GdiRect client{};
    win_get_client_rect(c->main_window, &client);
    limit = client.right - c->margin_x;
  } else {
    limit = wg_platform().screen_width - c->margin_x - 2 * wg_platform().frame_width;
  }
  // With a limit of 1000, a right margin of 10 and x at 100, at most 890 pixels remain.
  const int width = std::min(wanted, limit - c->margins[2] - x);
  if (width <= r.width) return r.width;
  const int extra = width - r.width;
  win_move_window(w, x, y, width, box.bottom - box.top);
  r.width = width;
  c->dialog_extent[0] = std::max(c->dialog_extent[0], x + width + c->margins[2]);
  WidgetRecord &pr = c->records[parent];
  // In a row the next widget follows to the right, so the cursor moves by the same amount; in a
  // column the width does not affect the next position.
  if (pr.layout == kWgHori) {
    WgGeometry *pg = wg_geometry(c, parent);
    pg->next_x += extra;
    if (!pr.fixed) pg->width += extra;
    if (pr.type == kWgContainer) pr.width = pg->width;
  }
  return width;
}

// Takes a zero-based index. Like the guards below, it returns 1 after showing its box and 0 when
// the call may go on.
int wg_check_parent(WidgetContext *c, int parent) {
  if (!c->main_created || c->all_finished || c->level < 1) {
    wg_error_box("No call between wgini and wgfin", c->routine_name);
    return 1;
  }
  if (parent < 0 || parent >= c->count ||
      (c->records[parent].type != kWgMain && c->records[parent].type != kWgContainer)) {
    wg_error_box("Not allowed parent ID", c->routine_name);
    return 1;
  }
  return 0;
}

int wg_check_id(WidgetContext *c, int index) {
  if (index < 0 || index >= c->count) {
    wg_error_box("Not allowed widget ID", c->routine_name);
    return 1;
  }
  return 0;
}

int wg_check_id_type(WidgetContext *c, int index, int type) {
  if (index < 0 || index >= c->count || c->records[index].type != type) {
    wg_error_box("Not allowed ID", c->routine_name);
    return 1;
  }
  return 0;
}

// Still passes after the dialogs have finished, unlike wg_check_open.
int wg_check_started(WidgetContext *c) {
  if (!c->main_created) {
    wg_error_box("No call to wgini before", c->routine_name);
    return 1;
  }
  return 0;
}

int wg_check_open(WidgetContext *c) {
  if (!c->main_created || c->all_finished) {
    wg_error_box("No call between wgini and wgfin", c->routine_name);
    return 1;
  }
  return 0;
}

int wg_create_widget(WidgetContext *c, int parent, int type, const char *class_name, const uint16_t *text,
                     uint32_t style, int proposed_height, int flags) {
  int x = 0, y = 0, w = 0, h = proposed_height;
  const int i = wg_place_widget(c, parent, type, &x, &y, &w, &h);
  // Without a class name the widget is only recorded and placed, and its window entry is left for
  // the caller.
  if (i < 0 || !class_name) return i;
  c->windows[i] = win_create_control(class_name, text, style | kWsVisible, x, y, w, h, c->main_window, i);
  if (!c->windows[i]) return wg_give_up_widgets(c, i);
  // The old procedure is kept under the widget's index when wg_key_proc takes its place.
  if (flags & kWgKeyProc) c->previous_procs[i] = win_set_window_proc(c->windows[i], wg_key_proc);
  if (flags & kWgTakesFocus) wg_initial_focus(c);
  wg_apply_font(c);
  return i;
}

int wg_give_up_widgets(WidgetContext *c, int first) {
  for (int i = first; i < c->count; ++i) {
    WinHandle w = c->windows[i];
    // Cleared before the window is destroyed, so nothing that runs meanwhile finds the dying
    // handle in the table.
    c->windows[i] = nullptr;
    if (!win_is_window(w)) continue;  // no window, or a menu
    // A dialog's own windows would take the dialog, or the program, with them.
    const WinProc proc = win_get_window_proc(w);
    if (proc == wg_window_proc || proc == wg_table_proc) win_set_window_proc(w, win_default_proc);
    win_destroy_window(w);
  }
  wg_free_widget_data(c, first);
  c->count = first;
  // The focus entry may name a widget just dropped; 0 lets the next focusable one claim it.
  if (c->focus_index >= first) c->focus_index = 0;
  wg_error_box("Not enough memory", c->routine_name);
  // The result is -1 so that a creator can return it directly as its own failure value.
  return -1;
}

int wg_place_widget(WidgetContext *c, int parent, int type, int *x, int *y, int *width, int *height) {
  if (wg_check_parent(c, parent) || wg_reserve(c, 1)) return -1;
  const int i = c->count;
  wg_init_record(c, parent, type);
  // The count goes up before wg_layout, which looks for the previous sibling from count - 2.
  c->count = i + 1;
  wg_layout(c, parent, x, y, width, height);
  c->records[i].width = *width;
  c->records[i].height = *height;
  return i;
}

void wg_initial_focus(WidgetContext *c, int index) {
  // A negative index means the newest widget.
  if (index < 0) index = c->count - 1;
  // Index 0 is a main widget and so stands for "no focus yet". The first widget to claim it keeps
  // it, and later calls do nothing.
  if (c->focus_index != 0 || index < 0 || index >= c->count || !c->windows[index]) return;
  win_set_focus(c->windows[index]);
  c->focus_index = index;
}

void wg_apply_font(WidgetContext *c) {
  // Reaches only the newest widget, so it has to be called before another one is recorded. In
  // state 2, or after a failed font load, nothing is sent.
  if (c->font_state == 1 && c->widget_font && c->count > 0 && c->windows[c->count - 1])
    win_send_message(c->windows[c->count - 1], kWmSetFont, reinterpret_cast<uintptr_t>(c->widget_font), 1);
}
