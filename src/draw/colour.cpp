// Colour-table lookups.
#include <cstdlib>

#include "draw/draw.h"

int colour_table_search_size(const GlobalState *st) {
  return st->colour_table_kind == 0 ? 9 : st->colour_table_kind == 7 ? 16 : 256;
}

int nearest_table_colour(GlobalState *st, int red, int green, int blue) {
  int n = colour_table_search_size(st);
  int best = 0;
  int best_distance = 1 << 30;
  for (int i = 0; i < n; ++i) {
    int r, g, b;
    unpack_rgb(st->colour_table[i], &r, &g, &b);
    int d = std::abs(r - red) + std::abs(g - green) + std::abs(b - blue);
    if (d < best_distance) {
      best_distance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}
