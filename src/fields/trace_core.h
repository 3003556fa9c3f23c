// The two passes of a streamline trace, shared by the grid, the triangle
// and the 3D tracers: downstream with step +h, then upstream with -h, by the
// integrator of stream_method, into the streamline buffer.
#pragma once

#include <cmath>

#include "kernel/state.h"

// D coordinates: out[c] is the buffer of coordinate c.  sample(p, v) gives
// false where the field cannot be sampled at p; stop(q) gives true when the
// pass must end before the point q.  closure: the closure distance in user
// units, measured in D dimensions.
//
// A pass also ends at a critical point of the field, where unit steps no
// longer advance the line: the directions within a classical Runge-Kutta
// step cancel, so that it ends within a fraction of the step of its start,
// and Euler and midpoint steps, always of full length, swing between two
// spots.  Such a step ends the pass before its point is stored.
constexpr double kStuckStep = 0.1;      // of the step, from the point before
constexpr double kStuckSwing = 1e-3;    // of the step, from the one before that

template <int D, typename Sample, typename Stop>
void trace_passes(const GlobalState *st, double h, double closure, const double *p0, double *const *out,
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
    if (pass == 1 || *forward_count > 0)
      for (int c = 0; c < D; ++c) out[c][next] = p0[c];
    ++next;
    int count = 1;
    double p[D], q[D], before[D];
    for (int c = 0; c < D; ++c) p[c] = before[c] = p0[c];
    auto near = [&](const double *a, const double *b, double fraction) {
      double d2 = 0;
      for (int c = 0; c < D; ++c) d2 += (a[c] - b[c]) * (a[c] - b[c]);
      return d2 < fraction * fraction * h * h;
    };
    for (;;) {
      double v[D];
      if (!sample(p, v)) break;
      if (method == 0) {
        for (int c = 0; c < D; ++c) q[c] = p[c] + step * v[c];
      } else if (method == 1) {
        double m[D], vm[D];
        for (int c = 0; c < D; ++c) m[c] = p[c] + step * v[c] / 2;
        if (!sample(m, vm)) break;
        for (int c = 0; c < D; ++c) q[c] = p[c] + step * vm[c];
      } else {
        double k1[D], k2[D], k3[D], k4[D], a[D], w[D];
        for (int c = 0; c < D; ++c) {
          k1[c] = step * v[c];
          a[c] = p[c] + k1[c] / 2;
        }
        if (!sample(a, w)) break;
        for (int c = 0; c < D; ++c) {
          k2[c] = step * w[c];
          a[c] = p[c] + k2[c] / 2;
        }
        if (!sample(a, w)) break;
        for (int c = 0; c < D; ++c) {
          k3[c] = step * w[c];
          a[c] = p[c] + k3[c];
        }
        if (!sample(a, w)) break;
        for (int c = 0; c < D; ++c) {
          k4[c] = step * w[c];
          q[c] = p[c] + k1[c] / 6 + k2[c] / 3 + k3[c] / 3 + k4[c] / 6;
        }
      }
      if (stop(q)) break;
      if (near(q, p, kStuckStep) || (count >= 2 && near(q, before, kStuckSwing))) break;
      if (count >= max_points) break;
      for (int c = 0; c < D; ++c) out[c][next] = q[c];
      ++next;
      ++count;
      if (pass == 1 && st->stream_closure_check == 1 && count >= st->stream_closure_min_points) {
        double d2 = 0;
        for (int c = 0; c < D; ++c) d2 += (q[c] - out[c][0]) * (q[c] - out[c][0]);
        if (closure > std::sqrt(d2)) {
          *forward_count = count;
          return;
        }
      }
      for (int c = 0; c < D; ++c) {
        before[c] = p[c];
        p[c] = q[c];
      }
    }
    if (pass == 2) *backward_count = count == 1 ? 0 : count;
  }
}

// The 2D form: sample(px, py, &vx, &vy), stop(qx, qy).
template <typename Sample, typename Stop>
void trace_passes_2d(const GlobalState *st, double h, double closure, double x0, double y0, double *x, double *y,
                     int *forward_count, int *backward_count, Sample sample, Stop stop) {
  const double p0[2] = {x0, y0};
  double *const out[2] = {x, y};
  trace_passes<2>(
      st, h, closure, p0, out, forward_count, backward_count,
      [&](const double *p, double *v) { return sample(p[0], p[1], &v[0], &v[1]); },
      [&](const double *q) { return stop(q[0], q[1]); });
}
