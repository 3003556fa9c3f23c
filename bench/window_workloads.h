// The workloads of the window benchmarks: 10^6 line segments, or 10^5
// triangles of areaf, into a window of kWindowWidth x kWindowHeight pixels
// with one plot unit to a pixel.  Solid triangles are filled without
// outlines, each in a colour of its own; otherwise areaf draws them in the
// current pattern.
#pragma once

#include "kelvor.h"

constexpr int kWindowWidth = 1280, kWindowHeight = 905;

inline void draw_window_workload(bool lines, bool solid) {
  constexpr int kW = kWindowWidth, kH = kWindowHeight;
  unsigned a = 1, b = 7;
  if (lines) {
    for (int i = 0; i < 1000000; ++i) {
      a = a * 1103515245u + 12345u;
      b = b * 1103515245u + 12345u;
      const int x0 = static_cast<int>((a >> 8) % kW), y0 = static_cast<int>((a >> 20) % kH);
      const int x1 = static_cast<int>((b >> 8) % kW), y1 = static_cast<int>((b >> 20) % kH);
      line(x0, y0, x1, y1);
    }
    return;
  }
  if (solid) {
    shdpat(16);
    noarln();
  }
  for (int i = 0; i < 100000; ++i) {
    a = a * 1103515245u + 12345u;
    const int x = static_cast<int>((a >> 8) % (kW - 20)), y = static_cast<int>((a >> 20) % (kH - 20));
    const int xs[3] = {x, x + 20, x + 7}, ys[3] = {y, y + 5, y + 19};
    if (solid) setclr(1 + i % 254);
    areaf(xs, ys, 3);
  }
}
