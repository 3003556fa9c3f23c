// The window routines of a program: several graphics windows in one plot,
// each with its own page size and scale, switched, hidden, titled and
// closed; the picture pushed to the screen; and the desktop, depth, display
// and window-id queries.
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "screen/screen.h"

namespace {

// A plot on a graphics window (device codes 72..100).
bool on_window(const GlobalState *st) { return st->device_code >= kDevScreenWindow1 && st->device_code <= 100; }

// The checks of opnwin, clswin, selwin and hidwin: a window number and a
// plot on a window.
bool window_call(GlobalState *st, int n) {
  // Both checks come before any window state is touched, so a refused call leaves the plot
  // unchanged.
  if (check_range(st, n, 1, 8) != 0) return false;
  if (!on_window(st)) {
    warn(st, 56);
    return false;
  }
  return true;
}

// Only state 1 counts as open; the initial 0 stands if no state is written.
bool window_open(GlobalState *st, int n) {
  int state = 0;
  scr_window_state(st, n, &state);
  return state == 1;
}

// Builds texts such as "Window 3 is already open"; anything beyond 80 characters is cut off.
void window_message(GlobalState *st, int number, const char *before, int n, const char *after) {
  char text[81];
  std::snprintf(text, sizeof text, "%s %d%s", before, n, after);
  warn_message(st, number, text);
}

// The plot's main window: the device's window, 1 for XWND, CONS and GL.
int main_window(const GlobalState *st) {
  // Codes 72 to 79 give windows 1 to 8, so 75 gives 4; codes from 80 on give 9 or more and fall
  // back to 1.
  const int n = st->device_code - 71;
  return n > 8 ? 1 : n;
}

// Makes window n's copies of scale, geometry and page the plot's.
void restore_window_copies(GlobalState *st, int n) {
  // Counterpart of scr_save_window_copies. The clip limits are not saved with the rest but follow
  // from the restored page.
  const int i = n - 1;
  st->current_window_number = n;
  st->plot_to_pixel_scale = st->saved_plot_to_pixel_scale[i];
  st->window_x_pixels = st->saved_window_x[i];
  st->window_y_pixels = st->saved_window_y[i];
  st->window_width_pixels = st->saved_window_width[i];
  st->window_height_pixels = st->saved_window_height[i];
  st->page_width = st->saved_page_width[i];
  st->page_height = st->saved_page_height[i];
  st->clip_window[2] = st->page_width;
  st->clip_window[3] = st->page_height;
}

// A switch of the current window: the pending lines drawn and shown, the
// change made, and the current colour given to the window now current.
template <typename Change>
void switch_window(GlobalState *st, Change change) {
  // Pending lines belong to the old window and its scale, so they must be drawn before the change.
  // The colour is set again afterwards, when the new window is the one to receive it.
  const int colour = st->current_colour;
  flush_polyline(st);
  scr_update(st);
  change();
  set_colour(st, colour);
}

// Scale of a window of client size w x h for a page extent ex x ey.
double window_scale(const GlobalState *st, int w, int h, int ex, int ey) {
  // Extents and pixels are both counted to the last coordinate, hence the - 1. The smaller ratio
  // makes the whole page fit: 801 x 601 pixels for 2969 x 2099 give 800/2969 = 0.269, not 600/2099
  // = 0.286.
  const float wm1 = static_cast<float>(w - 1), hm1 = static_cast<float>(h - 1);
  double s = wm1 / static_cast<double>(ex);
  const double sy = hm1 / static_cast<double>(ey);
  if (sy < s) s = sy;
  if (st->scale_mode == 0) {
    // Keeps a small page from being blown up to fill the window: extent 999 x 999 in 1001 x 1001
    // pixels would give 1.001, but with factor 1 the bound is 1000/2969 = 0.337.
    const double bound = (ex > ey ? wm1 : hm1) * st->scale_factor / 2969.0;
    if (bound < s) s = bound;
  }
  return s;
}

}  // namespace

// Window n uses index n - 1. Position and size are narrowed to 16 bits, while the page and the
// scale are stored as they are.
void scr_save_window_copies(GlobalState *st, int n) {
  const int i = n - 1;
  st->saved_plot_to_pixel_scale[i] = st->plot_to_pixel_scale;
  st->saved_window_x[i] = static_cast<int16_t>(st->window_x_pixels);
  st->saved_window_y[i] = static_cast<int16_t>(st->window_y_pixels);
  st->saved_window_width[i] = static_cast<int16_t>(st->window_width_pixels);
  st->saved_window_height[i] = static_cast<int16_t>(st->window_height_pixels);
  st->saved_page_width[i] = st->page_width;
  st->saved_page_height[i] = st->page_height;
}

void opnwin(int n) {
  GlobalState *st = enter_routine(1, 3, "opnwin");
  if (!st || !window_call(st, n)) return;
  if (window_open(st, n)) {
    window_message(st, 133, "Window", n, " is already open");
    return;
  }
  // The page set by pagwin takes effect here; the flag is not cleared, so windows opened later use
  // it too.
  if (st->next_window_page_set) {
    st->page_width = st->next_window_page_width;
    st->page_height = st->next_window_page_height;
  }
  // A turned page swaps the extents for the window's shape and scale only; page_width and
  // page_height keep their order.
  const bool turned = st->page_rotation == 1;
  const int ex = turned ? st->page_height : st->page_width;
  const int ey = turned ? st->page_width : st->page_height;
  const int colour = st->current_colour;
  flush_polyline(st);
  scr_update(st);
  // Mode 1 asks for position and size, mode 2 for size alone; otherwise the current values are
  // passed on.
  if (st->window_geometry_mode == 1) {
    st->window_x_pixels = st->requested_window_x;
    st->window_y_pixels = st->requested_window_y;
  }
  if (st->window_geometry_mode == 1 || st->window_geometry_mode == 2) {
    st->window_width_pixels = st->requested_window_width;
    st->window_height_pixels = st->requested_window_height;
  }
  int w = 0, h = 0;
  // Geometry goes in by address, so whatever the call writes there is what gets saved below. The
  // scale has to wait for the client size w x h returned here.
  scr_open_window(st, n + 71, ex, ey, st->window_geometry_mode, &st->window_x_pixels, &st->window_y_pixels,
                  &st->window_width_pixels, &st->window_height_pixels, &w, &h);
  set_colour(st, colour);
  st->plot_to_pixel_scale = window_scale(st, w, h, ex, ey);
  st->current_window_number = n;
  // Saved only after scale and geometry are final, since selwin and clswin bring the window back
  // from these copies.
  scr_save_window_copies(st, n);
  st->clip_window[2] = st->page_width;
  st->clip_window[3] = st->page_height;
}

void clswin(int n) {
  GlobalState *st = enter_routine(1, 3, "clswin");
  if (!st || !window_call(st, n)) return;
  // The main window has to stay, because closing any other one returns the plot to it.
  if (n == main_window(st)) {
    window_message(st, 134, "The Main Window", n, " cannot be closed");
    return;
  }
  if (!window_open(st, n)) {
    window_message(st, 135, "Window", n, " is not open");
    return;
  }
  switch_window(st, [&] { scr_close_window(st, n); });
  // The plot goes on in the main window even if n was not the current one: closing 3 while drawing
  // in 2 leads to the main window, not back to 2.
  restore_window_copies(st, main_window(st));
}

void selwin(int n) {
  GlobalState *st = enter_routine(1, 3, "selwin");
  if (!st || !window_call(st, n)) return;
  if (!window_open(st, n)) {
    window_message(st, 135, "Window", n, " is not open");
    return;
  }
  switch_window(st, [&] { scr_select_window(st, n); });
  // Restored after the switch, because the flush inside it still needs the old window's scale.
  restore_window_copies(st, n);
}

void hidwin(int n, const char *keyword) {
  GlobalState *st = enter_routine(1, 3, "hidwin");
  if (!st || !window_call(st, n)) return;
  const int k = match_keyword(st, keyword, "NO  +YES ", 2);
  if (k == 0) return;
  if (!window_open(st, n)) {
    window_message(st, 135, "Window", n, " is not open");
    return;
  }
  // Keyword numbers start at 1, so NO is passed as 0 and YES as 1.
  scr_hide_window(st, n, k - 1);
}

int winid() {
  GlobalState *st = enter_routine(1, 3, "winid");
  return st ? st->current_window_number : 0;
}

void wintit(const char *text) {
  GlobalState *st = enter_routine(1, 3, "wintit");
  if (!st) return;
  if (!on_window(st)) {
    warn(st, 56);
    return;
  }
  scr_set_title(st, text ? text : "");
}

void winico(const char *file) {
  GlobalState *st = enter_routine(1, 3, "winico");
  if (!st) return;
  if (!on_window(st)) {
    warn(st, 56);
    return;
  }
  if (scr_set_icon(st, file ? file : "") != 0) warn_message(st, 56, "Icon file could not be loaded");
}

void pagwin(int nx, int ny) {
  GlobalState *st = enter_query("pagwin");
  if (!st) return;
  if (nx < 1 || ny < 1) {
    warn(st, 2);
    return;
  }
  // Kept as the last coordinate, not the count: 2970 is stored as 2969. The open windows are not
  // changed.
  st->next_window_page_width = nx - 1;
  st->next_window_page_height = ny - 1;
  st->next_window_page_set = 1;
}

void winupd() {
  GlobalState *st = enter_routine(0, 3, "winupd");
  if (st && is_screen_device(st->device_code)) scr_update(st);
}

void sendmb() {
  GlobalState *st = current_global_state();
  if (st) scr_send_mb2(st);
}

void getscr(int *width, int *height) {
  GlobalState *st = enter_routine(0, 3, "getscr");
  if (!st) return;
  int w = 0, h = 0, depth = 0, kind = 0;
  scr_get_metrics(st, &w, &h, &depth, &kind);
  if (width) *width = w;
  if (height) *height = h;
}

int getbpp() {
  GlobalState *st = enter_routine(0, 3, "getbpp");
  if (!st) return 0;
  // At a nonzero level the plot's own depth is the answer; at level 0 the display is asked.
  if (st->level != 0) return st->colour_depth;
  int w = 0, h = 0, depth = 0, kind = 0;
  scr_get_metrics(st, &w, &h, &depth, &kind);
  return depth;
}

// The outputs are written even when the routine may not be called, and are then all 0.
void getwin(int *x, int *y, int *width, int *height) {
  GlobalState *st = enter_routine(1, 3, "getwin");
  int px = 0, py = 0, w = 0, h = 0, depth = 0;
  if (st) {
    // The same call returns the position for kind 2 and the size for kind 1, in the same two
    // arguments.
    int kind = 2;
    scr_get_metrics(st, &px, &py, &depth, &kind);
    kind = 1;
    scr_get_metrics(st, &w, &h, &depth, &kind);
  }
  if (x) *x = px;
  if (y) *y = py;
  if (width) *width = w;
  if (height) *height = h;
}

const char *getdsp() {
  int type = 0;
  screen_display_type(&type);
  static const char *const kNames[4] = {"NONE", "XWIN", "WIND", "MAC"};
  // Types 0 to 2 index the table directly and any other takes the last name; screen_display_type
  // sets 2, which gives WIND.
  return kNames[type >= 0 && type <= 2 ? type : 3];
}

void screen_display_type(int *type) {
  // The library describes the Windows desktop's interface on every display.
  *type = 2;
}

int getxid(const char *keyword) {
  GlobalState *st = enter_routine(1, 3, "getxid");
  if (!st) return -1;
  const int k = match_keyword(st, keyword, "WIND+SCRE+PIXM", 3);
  // SCRE is a valid keyword but has no id to return, so it gets the same -1 as an unknown one.
  if (k == 0 || k == 2) return -1;
  // WIND asks with opcode 0 and PIXM with 2; value starts at -1, which stands if the query writes
  // nothing.
  const int opcode = k == 1 ? 0 : 2;
  int value = -1;
  get_screen_value(st, &opcode, &value);
  return value;
}
