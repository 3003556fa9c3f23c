// Settings of the graphics windows: position, size and placement, frame,
// what kelfin does with the windows, the continue key and delay, backing
// store, background and colour reduction, buffering, line smoothing,
// drawing into an external window, and the routine called after a resize.
#include <cstring>

#include "kernel/kernel.h"
#include "platform/message_window.h"
#include "platform/window.h"
#include "screen/screen.h"

namespace {

// The four characters of an option such as "SEND", upper-cased: true when
// they match; else warning 2 with the option text.
bool option_is(GlobalState *st, const char *option, const char *expected) {
  char key[5] = {' ', ' ', ' ', ' ', '\0'};
  const char *o = option ? option : "";
  for (int i = 0; i < 4 && o[i]; ++i) key[i] = static_cast<char>(o[i] >= 'a' && o[i] <= 'z' ? o[i] - 32 : o[i]);
  if (std::strncmp(key, expected, 4) == 0) return true;
  warn_detail_text(st, 2, o);
  return false;
}

// x, y >= 0 and w, h >= 1, else warning 2 with the smaller bad pair.
bool geometry_valid(GlobalState *st, int x, int y, int w, int h) {
  if (x < 0 || y < 0) {
    warn_detail_integer(st, 2, x < y ? x : y);
    return false;
  }
  if (w < 1 || h < 1) {
    warn_detail_integer(st, 2, w < h ? w : h);
    return false;
  }
  return true;
}

}  // namespace

void store_window_callback(GlobalState *st, WindowSizeCallback routine, int position) {
  OutputRecord *r = ensure_output_record(st);
  if (!r) {
    warn(st, 53);
    return;
  }
  r->window_size_callback = position == 1 ? routine : nullptr;
}

void window(int x, int y, int w, int h) {
  GlobalState *st = enter_routine(0, 3, "window");
  if (!st || !geometry_valid(st, x, y, w, h)) return;
  st->window_geometry_mode = 1;
  st->window_justification = 0;
  st->requested_window_x = x;
  st->requested_window_y = y;
  st->requested_window_width = w;
  st->requested_window_height = h;
}

void winsiz(int w, int h) {
  GlobalState *st = enter_routine(0, 3, "winsiz");
  if (!st || !geometry_valid(st, 0, 0, w, h)) return;
  st->window_geometry_mode = 2;
  st->requested_window_width = w;
  st->requested_window_height = h;
}

void winjus(const char *keyword) {
  GlobalState *st = enter_routine(0, 3, "winjus");
  if (!st) return;
  const int k = match_keyword(st, keyword, "RBOT+RTOP+LTOP+LBOT+CENT", 5);
  if (k == 0) return;
  st->window_justification = static_cast<uint8_t>(k);
  if (st->window_geometry_mode == 1) st->window_geometry_mode = 0;
}

void wintyp(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "wintyp");
  if (!st) return;
  const int k = match_keyword(st, keyword, "STAN+POPU", 2);
  if (k != 0) st->window_type = static_cast<uint8_t>(k - 1);
}

void winmod(const char *keyword) {
  GlobalState *st = enter_query("winmod");
  if (!st) return;
  const int k = match_keyword(st, keyword, "FULL+NOER+NONE+NOHO+DELA+NOMB", 6);
  if (k != 0) st->window_finish_mode = static_cast<uint8_t>(k - 1);
}

void winkey(const char *keyword) {
  GlobalState *st = enter_query("winkey");
  if (!st) return;
  const int k = match_keyword(st, keyword, "NONE+RETU+ESCA", 3);
  if (k != 0) st->window_continue_key = k - 1;
}

void winopt(int n, const char *keyword) {
  GlobalState *st = enter_query("winopt");
  if (!st || check_range(st, n, 0, -1) != 0) return;
  const int k = match_keyword(st, keyword, "DELA+MDEL", 2);
  if (k == 1) st->window_delay_ms = n > 2147483 ? 2147483647 : n * 1000;
  else if (k == 2) st->window_delay_ms = n;
}

void winapp(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "winapp");
  if (!st) return;
  const int k = match_keyword(st, keyword, "CONS+WIND", 2);
  if (k != 0) st->messages_to_window = static_cast<uint8_t>(k - 1);
  // Back to console messages: the message window has nothing more to show.
  if (k == 1) win_message_window_close();
}

void winini() {
  GlobalState *st = enter_routine(0, 0, "winini");
  if (st) st->messages_to_window = 1;
}

void x11mod(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "x11mod");
  if (!st) return;
  const int k = match_keyword(st, keyword, "STOR+NOST+AUTO+PIXM", 4);
  if (k != 0) st->backing_store_mode = k - 1;
}

void scrmod(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "scrmod");
  if (!st) return;
  const int k = match_keyword(st, keyword, "ERAS+NOER+REVE+NORE+AUTO", 5);
  if (k != 0) st->screen_mode = static_cast<uint8_t>(k == 4 ? 0 : k - 1);
}

void clrmod(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "clrmod");
  if (!st) return;
  const int k = match_keyword(st, keyword, "NONE+FULL+CONT", 3);
  if (k != 0) st->screen_colour_mode = k - 1;
}

void bufmod(const char *keyword, const char *option) {
  GlobalState *st = enter_query("bufmod");
  if (!st) return;
  const int k = match_keyword(st, keyword, "OFF +ON  ", 2);
  if (k == 0 || !option_is(st, option, "SEND")) return;
  st->buffer_mode = k - 1;
}

void linmod(const char *keyword, const char *option) {
  GlobalState *st = enter_routine(1, 3, "linmod");
  if (!st) return;
  const int k = match_keyword(st, keyword, "OFF +ON  ", 2);
  if (k == 0 || !option_is(st, option, "SMOO")) return;
  const int opcode = 34;
  set_screen_option(st, &opcode, &k);
}

void setxid(int id, const char *keyword) {
  GlobalState *st = enter_routine(0, 3, "setxid");
  if (!st) return;
  KeepRoutineName keep(st);
  const int k = match_keyword(st, keyword, "NONE+WIND+PIXM+WIDG", 4);
  if (k == 0) return;
  const int kind = k - 1;
  // Only the layer's own windows (draw widgets are such windows too) can
  // be drawn into: any other id would be taken for a handle.
  if (kind == 1 && !win_is_window(id_to_handle(id))) {
    warn_detail_integer(st, 2, id);
    return;
  }
  st->external_window_kind = kind;
  st->external_window_id = id;
  int window_id = id;
  if (kind == 3) {
    window_id = gwgxid(id);
    if (window_id == -1) return;
  }
  const int opcode = kind == 0 ? 0 : kind == 2 ? 2 : 1;
  set_screen_option(st, &opcode, &window_id);
  int scroll = 0;
  if (kind != 0) wg_draw_widget_scroll_flag(st, window_id, &scroll);
  const int scroll_opcode = 5;
  set_screen_option(st, &scroll_opcode, &scroll);
  if (st->backing_store_mode != 3) st->backing_store_mode = 0;
}

void wincbk(void (*routine)(int, int, int, int, int), const char *keyword) {
  GlobalState *st = enter_routine(1, 3, "wincbk");
  if (!st) return;
  const int k = match_keyword(st, keyword, "SIZE+NOSI", 2);
  if (k == 0) return;
  // Stored in the by-reference form; the call takes the convention set.
  store_window_callback(st, reinterpret_cast<WindowSizeCallback>(reinterpret_cast<void (*)()>(routine)), k);
}
