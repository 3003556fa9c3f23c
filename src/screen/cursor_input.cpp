// Cursor input in the current graphics window: positions, keys, lines,
// rectangles, point lists, mouse tracks and polygons read with the mouse.
// Each routine shows the picture, sets the input mode that the window
// procedure serves, runs the message loop until the procedure ends it, and
// hands back the pixels, corrected for scrolling and converted to plot
// units unless pixels were chosen.
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "platform/window.h"
#include "screen/screen.h"

namespace {

enum InputMode { kPoints = 1, kMoves, kPoint, kPosition, kRectangle, kLine, kPolygon };

WindowManager *manager(GlobalState *st) {
  return st->output_record ? st->output_record->window_manager : nullptr;
}

// Steps 1 to 4 of every input routine; the state, or null when the routine
// cannot run (a level error, or warning 161 off the screen).
GlobalState *begin_input(const char *name, bool cursor) {
  GlobalState *st = enter_routine(1, 3, name);
  if (!st) return nullptr;
  if (st->device_code > 100) {
    warn_message(st, 161, "Bad output device");
    return nullptr;
  }
  flush_polyline(st);
  scr_update(st);
  if (cursor) {
    const int opcode = 20;
    set_screen_option(st, &opcode, &st->cursor_shape);
  }
  return manager(st) && manager(st)->current_window ? st : nullptr;
}

int to_plot(const GlobalState *st, int c) {
  return st->cursor_units_pixels ? c : static_cast<int>(c / st->plot_to_pixel_scale + 0.5);
}

int to_pixels(const GlobalState *st, int c) {
  return st->cursor_units_pixels ? c : static_cast<int>(c * st->plot_to_pixel_scale + 0.5);
}

void raise_window(WindowManager *wm) {
  win_set_foreground(wm->current_window);
  win_set_focus(wm->current_window);
}

// Runs the loop of the mode set; a window that is not the plot's main window
// has its Close item greyed meanwhile.
void run_loop(OutputRecord *r) {
  WindowManager *wm = r->window_manager;
  const bool other = wm->current_slot != wm->plot_slot;
  if (other) scr_enable_close(r, 0);
  scr_message_loop(kWinEndRightClick, wm->current_window);
  if (other) scr_enable_close(r, 1);
}

// Common frame of the loops of modes 1..3 and 5..7.
void input_loop(GlobalState *st, int mode, int32_t *xs, int32_t *ys, int nmax) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  wm->input_mode = static_cast<uint8_t>(mode);
  wm->input_x = xs;
  wm->input_y = ys;
  wm->input_count = 0;
  wm->input_max = nmax;
  wm->input_overflow = 0;
  if (mode >= kRectangle) {
    wm->band_state = 0;
    wm->band_x1 = wm->band_y1 = wm->band_x2 = wm->band_y2 = 0;
  }
  if (mode == kRectangle || mode == kLine) {
    raise_window(wm);
    int x = 0, y = 0;
    win_get_cursor_pos(&x, &y);
    win_screen_to_client(wm->current_window, &x, &y);
    if (x >= 0 && x < r->area_width && y >= 0 && y < r->area_height) scr_set_cursor(wm->input_cursor);
  }
  run_loop(r);
}

void end_loop(WindowManager *wm) {
  wm->input_mode = 0;
  wm->input_x = wm->input_y = nullptr;
}

// A list routine: csrpts, csrmov, csrpol.
void read_list(const char *name, int mode, int *xs, int *ys, int nmax, int *n, int *overflow) {
  GlobalState *st = begin_input(name, true);
  if (n) *n = 0;
  if (overflow) *overflow = 0;
  if (!st) return;
  // The window procedure stores every point it is given into the arrays,
  // so there must be room for one at least.
  if (nmax < 1 || !xs || !ys) {
    warn_detail_integer(st, 2, nmax);
    return;
  }
  WindowManager *wm = manager(st);
  input_loop(st, mode, xs, ys, nmax);
  const int count = wm->input_count < nmax ? wm->input_count : nmax;
  scr_scroll_adjust(st->output_record, xs, ys, count, 0);
  for (int i = 0; i < count; ++i) {
    xs[i] = to_plot(st, xs[i]);
    ys[i] = to_plot(st, ys[i]);
  }
  if (n) *n = count;
  if (overflow) *overflow = wm->input_overflow;
  end_loop(wm);
}

// csrlin and csrrec: the two points of the band, in the order dragged.
void read_band(const char *name, int mode, int *x1, int *y1, int *x2, int *y2) {
  GlobalState *st = begin_input(name, true);
  if (!st) return;
  WindowManager *wm = manager(st);
  input_loop(st, mode, nullptr, nullptr, 0);
  int32_t xs[2] = {wm->band_x1, wm->band_x2}, ys[2] = {wm->band_y1, wm->band_y2};
  scr_scroll_adjust(st->output_record, xs, ys, 2, 0);
  if (x1) *x1 = to_plot(st, xs[0]);
  if (y1) *y1 = to_plot(st, ys[0]);
  if (x2) *x2 = to_plot(st, xs[1]);
  if (y2) *y2 = to_plot(st, ys[1]);
  end_loop(wm);
}

// The mouse position in client pixels of the current window, scroll included.
void mouse_position(OutputRecord *r, int *x, int *y) {
  WindowManager *wm = r->window_manager;
  int px = 0, py = 0;
  win_get_cursor_pos(&px, &py);
  win_screen_to_client(wm->current_window, &px, &py);
  int32_t xs[1] = {px}, ys[1] = {py};
  scr_scroll_adjust(r, xs, ys, 1, 0);
  *x = xs[0];
  *y = ys[0];
}

}  // namespace

void scr_scroll_adjust(OutputRecord *r, int32_t *xs, int32_t *ys, int n, int direction) {
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm) return;
  int x0 = 0, y0 = 0;
  scr_slot_scroll_offsets(wm, wm->slots[wm->current_slot & 7], &x0, &y0);
  if (direction == 1) {
    x0 = -x0;
    y0 = -y0;
  }
  for (int i = 0; i < n; ++i) {
    xs[i] += x0;
    ys[i] += y0;
  }
}

void scr_input_position(GlobalState *st, int *x, int *y, int *key, int mode) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  *key = 0;
  if (mode == 0 || mode == 1) {
    int32_t xs[1] = {*x}, ys[1] = {*y};
    scr_scroll_adjust(r, xs, ys, 1, 1);
    int px = xs[0] < r->clip_x1 ? r->clip_x1 : xs[0] > r->clip_x2 ? r->clip_x2 : xs[0];
    int py = ys[0] < r->clip_y1 ? r->clip_y1 : ys[0] > r->clip_y2 ? r->clip_y2 : ys[0];
    win_client_to_screen(wm->current_window, &px, &py);
    win_set_cursor_pos(px, py);
    if (mode == 1) return;
  }
  if (mode == 4) {
    *key = wm->input_code == 5 || wm->input_code == 6 ? 0 : wm->input_code;
    wm->input_code = 0;
    return;
  }
  raise_window(wm);
  if (mode == 3) {
    mouse_position(r, x, y);
    *key = wm->input_code;
    wm->input_code = 0;
    return;
  }
  wm->input_code = -1;
  wm->input_mode = kPosition;
  run_loop(r);
  *key = wm->input_code;
  mouse_position(r, x, y);
  wm->input_mode = 0;
}

int csrpos(int *x, int *y) {
  GlobalState *st = begin_input("csrpos", true);
  if (!st || !x || !y) return -1;
  const int px = to_pixels(st, *x), py = to_pixels(st, *y);
  int nx = px, ny = py, key = 0;
  scr_input_position(st, &nx, &ny, &key, st->cursor_position_mode);
  if (nx != px || ny != py) {
    *x = to_plot(st, nx);
    *y = to_plot(st, ny);
  }
  return key;
}

int csrkey() {
  GlobalState *st = begin_input("csrpos", false);
  if (!st) return -1;
  int x = 0, y = 0, key = 0;
  scr_input_position(st, &x, &y, &key, 4);
  return key;
}

void csrpt1(int *x, int *y) {
  GlobalState *st = begin_input("csrpt1", true);
  if (!st) return;
  WindowManager *wm = manager(st);
  int32_t px = 0, py = 0;
  input_loop(st, kPoint, &px, &py, 1);
  scr_scroll_adjust(st->output_record, &px, &py, 1, 0);
  if (x) *x = to_plot(st, px);
  if (y) *y = to_plot(st, py);
  end_loop(wm);
}

void csrlin(int *x1, int *y1, int *x2, int *y2) { read_band("csrlin", kLine, x1, y1, x2, y2); }

void csrrec(int *x1, int *y1, int *x2, int *y2) { read_band("csrrec", kRectangle, x1, y1, x2, y2); }

void csrpts(int *xs, int *ys, int nmax, int *n, int *overflow) {
  read_list("csrpts", kPoints, xs, ys, nmax, n, overflow);
}

void csrmov(int *xs, int *ys, int nmax, int *n, int *overflow) {
  read_list("csrmov", kMoves, xs, ys, nmax, n, overflow);
}

void csrpol(int *xs, int *ys, int nmax, int *n, int *overflow) {
  read_list("csrpol", kPolygon, xs, ys, nmax, n, overflow);
}

void csruni(const char *keyword) {
  GlobalState *st = enter_query("csruni");
  if (!st) return;
  const int k = match_keyword(st, keyword, "PLOT+PIXE", 2);
  if (k != 0) st->cursor_units_pixels = k - 1;
}

void csrtyp(const char *keyword) {
  GlobalState *st = enter_query("csrtyp");
  if (!st) return;
  const int k = match_keyword(st, keyword, "NONE+CROS+ARRO+VARR", 4);
  if (k != 0) st->cursor_shape = k - 1;
}

void csrmod(const char *keyword, const char *option) {
  GlobalState *st = enter_query("csrmod");
  if (!st) return;
  const int k = match_keyword(st, keyword, "STAN+SET +READ+GET ", 4);
  if (k == 0) return;
  char key[4] = {0, 0, 0, 0};
  const char *o = option ? option : "";
  for (int i = 0; i < 3 && o[i]; ++i) key[i] = static_cast<char>(o[i] >= 'a' && o[i] <= 'z' ? o[i] - 32 : o[i]);
  if (std::strcmp(key, "POS") != 0) {
    warn_detail_text(st, 2, o);
    return;
  }
  st->cursor_position_mode = k - 1;
}

void setcsr(const char *keyword) {
  GlobalState *st = enter_routine(1, 3, "setcsr");
  if (!st) return;
  const int k = match_keyword(st, keyword, "CROS+ARRO+VARR", 3);
  if (k == 0 || st->device_code > 100) return;
  flush_polyline(st);
  scr_update(st);
  const int opcode = 30;
  set_screen_option(st, &opcode, &k);
}
