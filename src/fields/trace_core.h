// The two passes of a 2D streamline trace, shared by the grid and the
// triangle tracers: downstream with step +h, then upstream with -h, by the
// integrator of stream_method, into the streamline buffer.
#pragma once

#include <cmath>

#include "kernel/state.h"

// sample(px, py, &vx, &vy) gives false where the field cannot be sampled;
// stop(px, py) gives true when the pass must end before the point p'.
// closure: the closure distance in user units.
template <typename Sample, typename Stop>
void trace_passes_2d(const GlobalState *st, double h, double closure, double x0, double y0, double *x, double *y,
                     int *forward_count, int *backward_count, Sample sample, Stop stop) {
  *forward_count = 0;
  *backward_count = 0;
  const int method = st->stream_method, max_points = st->stream_max_points;
  int next = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    const double step = pass == 1 ? h : -h;
    if (pass == 2) {
      *forward_count = next == 1 ? 0 : next;
      if (*forward_count == 0) next = 0;
    }
    if (pass == 1 || *forward_count > 0) {
      x[next] = x0;
      y[next] = y0;
    }
    ++next;
    int count = 1;
    double px = x0, py = y0;
    for (;;) {
      double vx, vy;
      if (!sample(px, py, &vx, &vy)) break;
      double qx, qy;
      if (method == 0) {
        qx = px + step * vx;
        qy = py + step * vy;
      } else if (method == 1) {
        double mx, my;
        if (!sample(px + step * vx / 2, py + step * vy / 2, &mx, &my)) break;
        qx = px + step * mx;
        qy = py + step * my;
      } else {
        const double k1x = step * vx, k1y = step * vy;
        double v2x, v2y, v3x, v3y, v4x, v4y;
        if (!sample(px + k1x / 2, py + k1y / 2, &v2x, &v2y)) break;
        const double k2x = step * v2x, k2y = step * v2y;
        if (!sample(px + k2x / 2, py + k2y / 2, &v3x, &v3y)) break;
        const double k3x = step * v3x, k3y = step * v3y;
        if (!sample(px + k3x, py + k3y, &v4x, &v4y)) break;
        const double k4x = step * v4x, k4y = step * v4y;
        qx = px + k1x / 6 + k2x / 3 + k3x / 3 + k4x / 6;
        qy = py + k1y / 6 + k2y / 3 + k3y / 3 + k4y / 6;
      }
      if (stop(qx, qy)) break;
      if (count >= max_points) break;
      x[next] = qx;
      y[next] = qy;
      ++next;
      ++count;
      if (pass == 1 && st->stream_closure_check == 1 && count >= st->stream_closure_min_points &&
          closure > std::sqrt((qx - x[0]) * (qx - x[0]) + (qy - y[0]) * (qy - y[0]))) {
        *forward_count = count;
        return;
      }
      px = qx;
      py = qy;
    }
    if (pass == 2) *backward_count = count == 1 ? 0 : count;
  }
}
