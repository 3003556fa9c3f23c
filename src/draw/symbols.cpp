// Marker symbols in plot coordinates and the symbol attributes: size,
// rotation and the one user-defined symbol.
#include <cstdlib>

#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

// Keeps the symbol attributes in GlobalState and passes each marker to draw_symbol. A nonzero
// user_symbol_points marks a user symbol as present: mysymb sets it last but for number and fill,
// symbol tests it, and user_symbol_free clears it with the pointers, so freeing twice does no
// harm.
void user_symbol_free(GlobalState *st) {
  std::free(st->user_symbol_x);
  std::free(st->user_symbol_y);
  st->user_symbol_x = nullptr;
  st->user_symbol_y = nullptr;
  st->user_symbol_points = 0;
}

void symbol(int nsym, int nx, int ny) {
  GlobalState *st = enter_routine(1, 3, "symbol");
  if (!st) return;
  // The user symbol is matched first because its number may exceed max_symbol_number.
  const bool user = st->user_symbol_points != 0 && nsym == st->user_symbol_number;
  if (!user && check_range(st, nsym, 0, st->max_symbol_number)) return;
  const int y = apply_page_origin_y(st, ny);
  // Widened before adding so that large coordinates cannot overflow int.
  const long long px = static_cast<long long>(nx) + st->origin_x, py = static_cast<long long>(y) + st->origin_y;
  // Only a warning depends on this test; the symbol is drawn either way.
  if ((px < 0 || px > st->page_width || py < 0 || py > st->page_height) && st->message_unit != 0 &&
      st->warnings_on) {
    char text[81] = "(";
    char number[16];
    format_integer(nx, number, sizeof number, 0, 0);
    append_string(text, number, 80);
    append_string(text, "/", 80);
    format_integer(y, number, sizeof number, 0, 0);
    append_string(text, number, 80);
    append_string(text, ") out of page", 80);
    set_custom_message(st, text);
    warn(st, 193);
  }
  draw_symbol(st, nsym, nx, y);
}

void hsymbl(int nhsym) {
  GlobalState *st = enter_query("hsymbl");
  // A size outside 1..10000 leaves the previous one in effect.
  if (check_range(st, nhsym, 1, 10000)) return;
  st->symbol_size = nhsym;
}

void symrot(double xrot) {
  GlobalState *st = enter_query("symrot");
  st->symbol_angle = xrot;
}

void mysymb(const double *xray, const double *yray, int n, int isym, int iflag) {
  GlobalState *st = enter_routine(1, 3, "mysymb");
  if (!st) return;
  if (n < 1 || (iflag != 0 && iflag != 1) || isym < 0 || !xray || !yray) {
    warn(st, 2);
    return;
  }
  constexpr double kLimit = 1.0000009536743164;
  bool outside = false;
  for (int i = 0; i < n && !outside; ++i)
    outside = !(xray[i] >= -kLimit && xray[i] <= kLimit && yray[i] >= -kLimit && yray[i] <= kLimit);
  if (outside) warn_message(st, 108, "values out of range");
  // The old symbol goes before the new buffers are requested, so a failed allocation leaves no
  // user symbol.
  user_symbol_free(st);
  double *x = static_cast<double *>(std::calloc(static_cast<size_t>(n), sizeof(double)));
  double *y = static_cast<double *>(std::calloc(static_cast<size_t>(n), sizeof(double)));
  if (!x || !y) {
    std::free(x);
    std::free(y);
    warn(st, 53);
    return;
  }
  for (int i = 0; i < n; ++i) {
    x[i] = xray[i];
    y[i] = yray[i];
  }
  st->user_symbol_x = x;
  st->user_symbol_y = y;
  st->user_symbol_points = n;
  st->user_symbol_number = isym;
  st->user_symbol_fill = iflag;
}
