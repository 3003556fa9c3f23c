// Streamlines of 2D fields on rectangular grids: the bilinear sampler, the
// tracer, the drawer with its arrows, the evenly spaced seeding (shared with
// the triangle routine), stream and stmpts.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axes.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "fields/fields.h"
#include "fields/stream_grid.h"
#include "fields/trace_core.h"
#include "kernel/kernel.h"

namespace {

// Candidate seeds are accepted a hair inside the separating distance.
constexpr double kAcceptFactor = 0.9990000128746033;

double distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// The streamline buffer: x part first, y part second, 2 x max_points each.
double *alloc_stream_buffer(int max_points) {
  // With max_points = 1000 this is room for 4000 doubles: x values from 0 and y values from 2000,
  // each half holding a downstream and an upstream part of up to 1000 points.
  return static_cast<double *>(std::malloc(sizeof(double) * 4 * static_cast<size_t>(max_points)));
}

// Adapts a rectangular grid to the interface through which the drawer and the even seeding trace
// lines, so neither needs to know the grid. It keeps the caller's pointers without copying, so the
// arrays must outlive the tracer.
class GridTracer final : public StreamTracer2D {
 public:
  GridTracer(GlobalState *st, const double *xv, const double *yv, int nx, int ny, const double *xp,
             const double *yp, double xmin, double xmax, double ymin, double ymax)
      : st_(st), xv_(xv), yv_(yv), nx_(nx), ny_(ny), xp_(xp), yp_(yp), xmin_(xmin), xmax_(xmax), ymin_(ymin),
        ymax_(ymax) {}
  void trace(double x0, double y0, int spacing_test, double *x, double *y, int *f, int *b) override {
    trace_streamline_2d(st_, xv_, yv_, nx_, ny_, xp_, yp_, x0, y0, spacing_test, x, y, f, b);
  }
  bool first_seed(long long k, double *x0, double *y0) override {
    // Number k walks the nodes with y running fastest, as in the field arrays: with ny = 4, k = 6
    // is node (1, 2). The false return past the last node ends the search loop in seed_evenly_2d.
    if (k >= static_cast<long long>(nx_) * ny_) return false;
    *x0 = xp_[k / ny_];
    *y0 = yp_[k % ny_];
    return true;
  }
  bool holds_seed(double x, double y) override { return x >= xmin_ && x <= xmax_ && y >= ymin_ && y <= ymax_; }

 private:
  GlobalState *st_;
  const double *xv_, *yv_;
  int nx_, ny_;
  const double *xp_, *yp_;
  double xmin_, xmax_, ymin_, ymax_;
};

// The arrows along one part of a drawn line, walked in plot coordinates.
void part_arrows(GlobalState *st, const double *x, const double *y, int n, bool downstream, double spacing) {
  // The divisor k is 2 until the first arrow is drawn and 1 afterwards: with a spacing of 200 the
  // first arrow comes once more than 100 has been walked, the next ones after more than 200.
  double s = 0, k = 2;
  bool tip = false;
  double tx = 0, ty = 0, px, py, qx, qy;
  user_to_plot_no_map(st, x[0], y[0], &px, &py);
  for (int cur = 1; cur < n; ++cur) {
    user_to_plot_no_map(st, x[cur], y[cur], &qx, &qy);
    s += distance(px, py, qx, qy);
    if (s > spacing / k) {
      // The previous point stays where it is while arrows would crowd.
      if (tip && distance(tx, ty, qx, qy) < spacing / 10) continue;
      // The upstream part is stored from the seed outward, against the field, so its arrows are
      // drawn with the ends exchanged to point along the flow.
      if (downstream) {
        draw_arrow(st, px, py, qx, qy, st->stream_arrow_code, 2, 0);
        tx = qx;
        ty = qy;
      } else {
        draw_arrow(st, qx, qy, px, py, st->stream_arrow_code, 2, 0);
        tx = px;
        ty = py;
      }
      tip = true;
      k = 1;
      s = 0;
    }
    px = qx;
    py = qy;
  }
}

}  // namespace

void order_min_max(double a, double b, double *min, double *max) {
  if (b >= a) {
    *min = a;
    *max = b;
  } else {
    *min = b;
    *max = a;
  }
}

// Returns i with value between array[i] and array[i + 1], or -1 outside the array. A value on an
// inner node belongs to the interval before it: in {0, 1, 2, 3} the value 1 gives 0, not 1.
int find_grid_interval(const double *array, int n, double value) {
  if (n < 2) return -1;
  // On a strictly monotonic array the first interval holding the value is
  // the first i whose upper node array[i + 1] is not short of the value: a
  // binary search finds it.
  if (array[n - 1] > array[0]) {
    // The search starts at the second node, so i is at least 0; a value short of the first node
    // also lands on i = 0 and is refused by the comparison with array[i]. NaN fails that
    // comparison too.
    const double *at = std::lower_bound(array + 1, array + n, value);
    if (at == array + n) return -1;
    const int i = static_cast<int>(at - array) - 1;
    return array[i] <= value ? i : -1;
  }
  // On a descending array the comparison is turned round: in {3, 2, 1, 0} the value 2 stops at
  // index 1 and gives interval 0.
  const double *at = std::lower_bound(array + 1, array + n, value, [](double a, double v) { return a > v; });
  if (at == array + n) return -1;
  const int i = static_cast<int>(at - array) - 1;
  return array[i] >= value ? i : -1;
}

// find_grid_interval, trying the intervals beside the previous one first: a
// line moves on to a neighbouring cell.  Interval i is the first to hold the
// value when the value lies in it and, unless i is 0, not on its lower node.
int find_grid_interval_near(const double *a, int n, double v, int hint) {
  // The hint affects speed, not the result. A hint of -1, as at the start of a trace, leaves
  // interval 0 as the one candidate before the full search.
  const bool up = a[n - 1] > a[0];
  for (int i : {hint, hint + 1, hint - 1}) {
    if (i < 0 || i > n - 2) continue;
    // The lower node is excluded so that the answer agrees with the full search: in {0, 1, 2} with
    // hint 1, the value 1 is refused by interval 1 and accepted by interval 0.
    const bool inside = up ? (i == 0 ? a[0] <= v : a[i] < v) && v <= a[i + 1]
                           : (i == 0 ? a[0] >= v : a[i] > v) && v >= a[i + 1];
    if (inside) return i;
  }
  return find_grid_interval(a, n, v);
}

// Gives the unit direction of the field at (x, y). ix and iy carry the cell from one call to the
// next and must be set before the first, -1 meaning none. On failure vx and vy are left untouched,
// so failed has to be read first.
void sample_field_2d(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                     double x, double y, double *vx, double *vy, int *ix, int *iy, int *failed) {
  *failed = 1;
  bool cached = *ix >= 0 && *iy >= 0 && *ix < nx - 1 && *iy < ny - 1;
  if (cached) {
    const double x1 = xp[*ix], x2 = xp[*ix + 1], y1 = yp[*iy], y2 = yp[*iy + 1];
    // Both borders count as inside, so a point on a shared edge stays in the cell already held;
    // the interpolation gives the same field there from either cell.
    cached = x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) && y <= std::max(y1, y2);
  }
  if (!cached) {
    *ix = find_grid_interval_near(xp, nx, x, *ix);
    *iy = find_grid_interval_near(yp, ny, y, *iy);
    // A point off the grid leaves -1 in an index, which makes the next call search again instead
    // of using the old cell.
    if (*ix < 0 || *iy < 0) return;
  }
  const int i = *ix, j = *iy;
  // tx and ty run from 0 to 1 on descending axes too, because both differences change sign: nodes
  // 10 and 8 with x = 9.5 give -0.5 / -2 = 0.25. Strictly monotonic coordinates keep the divisors
  // from being zero.
  const double tx = (x - xp[i]) / (xp[i + 1] - xp[i]);
  const double ty = (y - yp[j]) / (yp[j + 1] - yp[j]);
  // One step in x is ny elements and one step in y is a single element: for cell (2, 3) with ny =
  // 5 the corners are 13, 14, 18 and 19.
  const size_t k00 = static_cast<size_t>(i) * ny + j, k10 = k00 + ny;
  auto interpolate = [&](const double *v) {
    const double a = (1 - tx) * v[k00] + tx * v[k10];
    const double b = (1 - tx) * v[k00 + 1] + tx * v[k10 + 1];
    return a + ty * (b - a);
  };
  const double u = interpolate(xv), w = interpolate(yv);
  const double len = std::sqrt(u * u + w * w);
  // A vanishing field ends a line, and so does one that is not finite.
  if (!(len >= 1e-35) || !std::isfinite(len)) return;
  *vx = u / len;
  *vy = w / len;
  *failed = 0;
}

// Prepares the lengths and the two callbacks and leaves the walking to trace_passes_2d. The
// downstream points come first in x and y, the upstream points follow at forward_count.
void trace_streamline_2d(GlobalState *st, const double *xv, const double *yv, int nx, int ny, const double *xp,
                         const double *yp, double x0, double y0, int spacing_test, double *x, double *y,
                         int *forward_count, int *backward_count) {
  double xmin, xmax, ymin, ymax;
  order_min_max(xp[0], xp[nx - 1], &xmin, &xmax);
  order_min_max(yp[0], yp[ny - 1], &ymin, &ymax);
  // Step and closure distance are fractions of the x extent, so the line looks the same when the x
  // and y coordinates are scaled together.
  const double h = st->stream_step * (xmax - xmin);
  const double closure = st->stream_closure_distance * std::fabs(xp[nx - 1] - xp[0]);
  // The cell is shared by the samples of one trace, which are mostly close together, and is
  // forgotten when the trace ends.
  int ix = -1, iy = -1;
  auto sample = [&](double px, double py, double *vx, double *vy) {
    int failed;
    sample_field_2d(xv, yv, nx, ny, xp, yp, px, py, vx, vy, &ix, &iy, &failed);
    return failed == 0;
  };
  auto stop = [&](double qx, double qy) {
    // With the spacing test on, the grid limits are not compared here; a point off the grid is
    // then caught by sample, which fails there.
    if (spacing_test == 0) return qx < xmin || qx > xmax || qy < ymin || qy > ymax;
    int result;
    stream_grid_too_close(st, qx, qy, 0.0, st->stream_stop_factor, &result);
    return result == 1;
  };
  trace_passes_2d(st, h, closure, x0, y0, x, y, forward_count, backward_count, sample, stop);
}

// Gives the point at distance d from end 1 or 2 of a segment, square to it. A positive d lies to
// the left of the direction from 1 to 2: (0, 0) to (3, 4) with d = 5 gives the offset (-4, 3). On
// level and upright segments the side does not depend on the direction, so callers that want both
// sides pass d and -d.
void seed_offset_2d(double x1, double y1, double x2, double y2, int which, double d, double *sx, double *sy) {
  const double bx = which == 1 ? x1 : x2, by = which == 1 ? y1 : y2;
  if (std::fabs(y1 - y2) < 1e-35) {
    *sx = bx;
    *sy = by + d;
  } else if (std::fabs(x1 - x2) < 1e-35) {
    *sx = bx - d;
    *sy = by;
  } else {
    const double a = std::atan2(y2 - y1, x2 - x1);
    *sx = bx - d * std::sin(a);
    *sy = by + d * std::cos(a);
  }
}

int join_stream_parts(double *const *coords, int dimension, int f, int b) {
  // A single part already starts at index 0 and is left as it is, running outward from the seed.
  if (f == 0 || b == 0) return f + b;
  // The upstream part reversed without its repeated seed, then the
  // downstream part.
  for (int c = 0; c < dimension; ++c) {
    // With f = 3 and b = 3 the values S F1 F2 S B1 B2 become B2 B1 S F2 F1 S, then B2 B1 S S F1
    // F2, and the move by one place drops the second S, leaving 5 points in flow order. The ranges
    // overlap, hence memmove.
    double *v = coords[c];
    std::reverse(v, v + f + b);  // upstream end .. seed, downstream end .. seed
    std::reverse(v + b, v + b + f);
    std::memmove(v + b - 1, v + b, sizeof(double) * static_cast<size_t>(f));
  }
  return f + b - 1;
}

void draw_streamline(GlobalState *st, const double *x, const double *y, int forward_count, int backward_count) {
  const int colour = st->current_colour;
  const int starts[2] = {0, forward_count}, counts[2] = {forward_count, backward_count};
  for (int part = 0; part < 2; ++part) {
    if (counts[part] <= 0) continue;
    const double *u = x + starts[part], *v = y + starts[part];
    double px, py;
    user_to_plot_no_map(st, u[0], v[0], &px, &py);
    move_to(st, px, py);
    for (int k = 1; k < counts[part]; ++k) {
      user_to_plot_no_map(st, u[k], v[k], &px, &py);
      dash_line_to(st, px, py);
    }
    // The entry colour is put back after each part, so a change made while drawing reaches neither
    // the next part nor the caller.
    if (st->current_colour != colour) set_colour(st, colour);
  }
  if (st->stream_arrows == 1) {
    // A negative vector_colour leaves the arrows in the colour of the line.
    if (st->vector_colour >= 0) set_colour(st, st->vector_colour);
    const double spacing = st->stream_arrow_spacing * st->axis_length[0];
    for (int part = 0; part < 2; ++part)
      if (counts[part] > 0) part_arrows(st, x + starts[part], y + starts[part], counts[part], part == 0, spacing);
    if (st->current_colour != colour) set_colour(st, colour);
  }
}

// Grows the picture from one line: points beside it are tried as seeds, accepted lines are stored,
// and stream_grid_next_line then hands over a stored line to be treated the same way, until it
// sets finished.
void seed_evenly_2d(GlobalState *st, StreamTracer2D &tracer, double xmin, double xmax, double ymin, double ymax,
                    double d, double *line_x, double *line_y, double *new_x, double *new_y) {
  int error;
  stream_grid_control(st, xmin, xmax, ymin, ymax, 0, 0, d, 2, 0, &error);
  if (error) {
    warn(st, 53);
    return;
  }
  int f = 0, b = 0;
  double x0, y0;
  for (long long k = 0; tracer.first_seed(k, &x0, &y0); ++k) {
    tracer.trace(x0, y0, 0, line_x, line_y, &f, &b);
    if (f > 2 || b >= 3) {
      draw_streamline(st, line_x, line_y, f, b);
      stream_grid_add_line(st, line_x, line_y, nullptr, f, b, 0, &error);
      break;
    }
  }
  // With no qualifying first line the loop starts beside the last trace,
  // which is neither drawn nor stored.
  int finished = 0;
  while (!finished) {
    const int total = f + b;
    // A line of fewer than two points has no direction to set seeds beside, and index 1 is read
    // below.
    for (int side = 0; side < 2 && total >= 2; ++side) {
      const double s = side == 0 ? d : -d;
      for (int k = 0; k < total; ++k) {
        double sx, sy;
        // The segment runs from a point to the one before it. Point 0 has none, so the segment
        // from 1 to 0 is taken with its second end as the base, which keeps the same sense of
        // direction.
        if (k > 0)
          seed_offset_2d(line_x[k], line_y[k], line_x[k - 1], line_y[k - 1], 1, s, &sx, &sy);
        else
          seed_offset_2d(line_x[1], line_y[1], line_x[0], line_y[0], 2, s, &sx, &sy);
        int close;
        // A seed lies d away from its own line, so testing against the full distance could refuse
        // it through rounding alone.
        stream_grid_too_close(st, sx, sy, 0.0, kAcceptFactor, &close);
        if (close) continue;
        int nf, nb;
        // The trace goes into a second buffer because the loop still reads line_x and line_y.
        // Storing the line at once makes the following candidates keep their distance from it too.
        tracer.trace(sx, sy, 1, new_x, new_y, &nf, &nb);
        stream_grid_add_line(st, new_x, new_y, nullptr, nf, nb, 1, &error);
        draw_streamline(st, new_x, new_y, nf, nb);
      }
    }
    stream_grid_next_line(st, line_x, line_y, nullptr, &f, &b, &finished);
  }
  stream_grid_control(st, xmin, xmax, ymin, ymax, 0, 0, d, 2, 1, &error);
  if (error) warn(st, 53);
}

// Draws from the n given seeds, or spaces the lines evenly when n is 0; a negative n draws
// nothing. The second buffer is needed for the even spacing alone.
void draw_streamlines_2d(GlobalState *st, StreamTracer2D &tracer, double xmin, double xmax, double ymin,
                         double ymax, const double *xs, const double *ys, int n) {
  const int max_points = st->stream_max_points;
  double *line = alloc_stream_buffer(max_points);
  double *candidate = n == 0 && line ? alloc_stream_buffer(max_points) : nullptr;
  if (!line || (n == 0 && !candidate)) {
    std::free(line);
    warn(st, 53);
    return;
  }
  const size_t half = 2 * static_cast<size_t>(max_points);
  // The call with 1 below is the counterpart, so nothing between the two may return early.
  set_axis_clipping(st, 0);
  if (n > 0) {
    for (int k = 0; k < n; ++k) {
      if (!tracer.holds_seed(xs[k], ys[k])) {
        warn_message(st, 180, "Starting point is outside");
        continue;
      }
      int f, b;
      tracer.trace(xs[k], ys[k], 0, line, line + half, &f, &b);
      draw_streamline(st, line, line + half, f, b);
    }
  } else if (n == 0) {
    const double d = st->stream_separation * (xmax - xmin);
    seed_evenly_2d(st, tracer, xmin, xmax, ymin, ymax, d, line, line + half, candidate, candidate + half);
  }
  set_axis_clipping(st, 1);
  std::free(candidate);
  std::free(line);
}

// ---- Exported routines -------------------------------------------------------------

void stream(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
            const double *xs, const double *ys, int n) {
  GlobalState *st = enter_routine(2, 3, "stream");
  if (!st) return;
  if (nx <= 1 || ny <= 1) {
    warn_detail_integer(st, 2, nx <= 1 ? nx : ny);
    return;
  }
  // Seed arrays may be null when n is not positive. The null test must precede check_monotonic,
  // which reads the coordinates.
  if (missing_arrays(st, {xv, yv, xp, yp}) || (n > 0 && missing_arrays(st, {xs, ys}))) return;
  if (check_monotonic(st, xp, nx) || check_monotonic(st, yp, ny)) return;
  double xmin, xmax, ymin, ymax;
  order_min_max(xp[0], xp[nx - 1], &xmin, &xmax);
  order_min_max(yp[0], yp[ny - 1], &ymin, &ymax);
  GridTracer tracer(st, xv, yv, nx, ny, xp, yp, xmin, xmax, ymin, ymax);
  draw_streamlines_2d(st, tracer, xmin, xmax, ymin, ymax, xs, ys, n);
}

void stmpts(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp, double x0,
            double y0, double *xray, double *yray, int nmax, int *nray) {
  GlobalState *st = enter_routine(1, 3, "stmpts");
  if (!st) return;
  if (nx < 2 || ny < 2 || nmax < 4) {
    warn_detail_integer(st, 2, nx < 2 ? nx : (ny < 2 ? ny : nmax));
    return;
  }
  if (missing_arrays(st, {xv, yv, xp, yp, xray, yray, nray})) return;
  if (check_monotonic(st, xp, nx) || check_monotonic(st, yp, ny)) return;
  const int kept = st->stream_max_points;
  // Each part gets half of the caller's room: nmax = 101 allows 50 points per part, at most 99
  // after the repeated seed is dropped. The smallest nmax, 4, leaves 2 per part.
  st->stream_max_points = nmax / 2;
  double xmin, xmax, ymin, ymax;
  order_min_max(xp[0], xp[nx - 1], &xmin, &xmax);
  order_min_max(yp[0], yp[ny - 1], &ymin, &ymax);
  // Written as a negation so that a NaN start is refused like one outside the grid.
  if (!(x0 >= xmin && x0 <= xmax && y0 >= ymin && y0 <= ymax)) {
    warn_message(st, 180, "Starting point is outside");
    *nray = 0;
  } else {
    int f, b;
    trace_streamline_2d(st, xv, yv, nx, ny, xp, yp, x0, y0, 0, xray, yray, &f, &b);
    double *const coords[2] = {xray, yray};
    *nray = join_stream_parts(coords, 2, f, b);
  }
  st->stream_max_points = kept;
}
