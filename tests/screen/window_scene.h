// The drawing of the window checks: wide lines with caps and joins, filled
// polygons, the 24 symbols and text, in plot units of a 620 x 360 page.
#pragma once

#include "kelvor.h"

inline void window_scene() {
  const char *caps[3] = {"CUT", "ROUN", "LONG"};
  const char *joins[3] = {"SHAR", "ROUN", "TRUN"};
  for (int i = 0; i < 3; ++i) {
    linwid(9);
    lncap(caps[i]);
    lnjoin(joins[i]);
    const int xs[4] = {40 + 120 * i, 80 + 120 * i, 120 + 120 * i, 60 + 120 * i};
    const int ys[4] = {40, 110, 40, 20};
    for (int k = 0; k < 3; ++k) line(xs[k], ys[k], xs[k + 1], ys[k + 1]);
  }
  linwid(1);
  const int px[5] = {420, 520, 560, 470, 400}, py[5] = {30, 20, 120, 90, 140};
  areaf(px, py, 5);
  const int tx[3] = {420, 580, 500}, ty[3] = {300, 300, 200};
  areaf(tx, ty, 3);
  hsymbl(24);
  for (int s = 0; s < 24; ++s) symbol(s, 30 + 40 * (s % 12), 180 + 50 * (s / 12));
  height(30);
  messag("Kelvor 42", 40, 300);
}
