// Streamlines of 2D fields given at the points of a triangulation: point
// location with a cached triangle and a bucket grid, the linear sampler,
// the tracer and stmtri.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fields/fields.h"
#include "fields/trace_core.h"
#include "fields/stream_grid.h"
#include "kernel/kernel.h"

// Solves for the point as corner 1 plus s times the edge to corner 3 plus t times the edge to
// corner 2. For corners (0,0), (1,0), (0,1) and point (0.25, 0.5) this gives s = 0.5 and t = 0.25,
// inside since their sum is at most 1. Edges count as inside, and either winding works.
int barycentric_inside(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3,
                       double *s, double *t) {
  const double e0x = x3 - x1, e0y = y3 - y1, e1x = x2 - x1, e1y = y2 - y1, wx = px - x1, wy = py - y1;
  const double d00 = e0x * e0x + e0y * e0y, d01 = e0x * e1x + e0y * e1y, d02 = e0x * wx + e0y * wy;
  const double d11 = e1x * e1x + e1y * e1y, d12 = e1x * wx + e1y * wy;
  const double den = d00 * d11 - d01 * d01;
  // den is the square of twice the area, so it vanishes for collinear corners. In that case s and
  // t are not written.
  if (!(std::fabs(den) >= 1e-35)) return 0;
  *s = (d11 * d02 - d01 * d12) / den;
  *t = (d00 * d12 - d01 * d02) / den;
  return *s >= 0 && *t >= 0 && *s + *t <= 1 ? 1 : 0;
}

// Only points that a triangle uses count towards the box. The start value comes from the first
// triangle, so ntri must be at least 1; point numbers are 1-based.
void triangle_bounds(const double *xp, const double *yp, const int *i1, const int *i2, const int *i3, int ntri,
                     double *xmin, double *xmax, double *ymin, double *ymax) {
  *xmin = *xmax = xp[i1[0] - 1];
  *ymin = *ymax = yp[i1[0] - 1];
  for (int k = 0; k < ntri; ++k)
    for (int v : {i1[k] - 1, i2[k] - 1, i3[k] - 1}) {
      *xmin = std::min(*xmin, xp[v]);
      *xmax = std::max(*xmax, xp[v]);
      *ymin = std::min(*ymin, yp[v]);
      *ymax = std::max(*ymax, yp[v]);
    }
}

namespace {

// Buckets hold at most this many entries per triangle on average; beyond it
// (many large overlapping triangles) the locator scans the list.
constexpr long long kItemsPerTriangle = 16;

}  // namespace

// Builds the buckets in two passes over the triangles: the first counts the entries of each
// bucket, the second fills one shared list. Each early return gives up the buckets only, and
// locate then scans all triangles.
TriangleLocator::TriangleLocator(const double *xp, const double *yp, const int *i1, const int *i2, const int *i3,
                                 int ntri)
    : xp_(xp), yp_(yp), i1_(i1), i2_(i2), i3_(i3), ntri_(ntri) {
  if (ntri < 64) return;  // the plain scan is as quick
  double xmin, xmax, ymin, ymax;
  triangle_bounds(xp, yp, i1, i2, i3, ntri, &xmin, &xmax, &ymin, &ymax);
  const double w = xmax - xmin, h = ymax - ymin;
  // A flat box would divide by zero in the aspect ratios below.
  if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) return;
  // Each triangle's box is widened by a margin far above the rounding of
  // the barycentric test, so no triangle that could contain a point is
  // missing from that point's bucket.
  const double pad = 1e-9 * std::max(w, h);
  const double cells = std::sqrt(static_cast<double>(ntri));
  // Aims at about one bucket per triangle, shaped to the box: 10000 triangles over a 4 by 1 area
  // give 200 columns and 50 rows.
  cols_ = std::max(1, std::min(4096, static_cast<int>(cells * std::sqrt(w / h))));
  rows_ = std::max(1, std::min(4096, static_cast<int>(cells * std::sqrt(h / w))));
  x0_ = xmin - pad;
  y0_ = ymin - pad;
  cell_w_ = (w + 2 * pad) / cols_;
  cell_h_ = (h + 2 * pad) / rows_;
  const size_t buckets = static_cast<size_t>(cols_) * rows_;
  // Gives the inclusive range of buckets that a triangle's box touches. Both passes must use it
  // alike, or the fill would overrun the counted space.
  auto span = [&](int k, int *c0, int *c1, int *r0, int *r1) {
    const int a = i1_[k] - 1, b = i2_[k] - 1, c = i3_[k] - 1;
    const double lx = std::min({xp_[a], xp_[b], xp_[c]}) - pad, hx = std::max({xp_[a], xp_[b], xp_[c]}) + pad;
    const double ly = std::min({yp_[a], yp_[b], yp_[c]}) - pad, hy = std::max({yp_[a], yp_[b], yp_[c]}) + pad;
    *c0 = std::clamp(static_cast<int>((lx - x0_) / cell_w_), 0, cols_ - 1);
    *c1 = std::clamp(static_cast<int>((hx - x0_) / cell_w_), 0, cols_ - 1);
    *r0 = std::clamp(static_cast<int>((ly - y0_) / cell_h_), 0, rows_ - 1);
    *r1 = std::clamp(static_cast<int>((hy - y0_) / cell_h_), 0, rows_ - 1);
  };
  // Each count goes one slot beyond its bucket, so that summing turns counts into start offsets.
  // The extra slot ends up holding the total.
  int *start = static_cast<int *>(std::calloc(buckets + 1, sizeof(int)));
  if (!start) return;
  long long items = 0;
  for (int k = 0; k < ntri; ++k) {
    int c0, c1, r0, r1;
    span(k, &c0, &c1, &r0, &r1);
    items += static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1);
    // Leaving the loop here keeps items above the limit, which makes the next statement skip the
    // list. For 100 triangles the limit is 1600 entries.
    if (items > kItemsPerTriangle * ntri) break;
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) start[static_cast<size_t>(c) * rows_ + r + 1]++;
  }
  int *list = items <= kItemsPerTriangle * ntri
                  ? static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(std::max(items, 1LL))))
                  : nullptr;
  if (!list) {
    std::free(start);
    return;
  }
  // Counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5: bucket 1 is empty and bucket 2
  // owns entries 2 to 4.
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  // The fill positions move as entries are written, so they need their own copy; start must keep
  // the offsets for locate.
  int *fill = static_cast<int *>(std::malloc(sizeof(int) * buckets));
  if (!fill) {
    std::free(start);
    std::free(list);
    return;
  }
  std::copy(start, start + buckets, fill);
  // Triangles enter in list order, so every bucket lists them ascending.
  for (int k = 0; k < ntri; ++k) {
    int c0, c1, r0, r1;
    span(k, &c0, &c1, &r0, &r1);
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) list[fill[static_cast<size_t>(c) * rows_ + r]++] = k;
  }
  std::free(fill);
  // Both pointers are set only once the list is complete, so locate need test only bucket_start_.
  bucket_start_ = start;
  bucket_items_ = list;
}

TriangleLocator::~TriangleLocator() {
  std::free(bucket_start_);
  std::free(bucket_items_);
}

// Triangle numbers count from 0 here, while the point numbers they hold count from 1.
bool TriangleLocator::inside(int k, double x, double y, double *s, double *t) const {
  const int a = i1_[k] - 1, b = i2_[k] - 1, c = i3_[k] - 1;
  return barycentric_inside(x, y, xp_[a], yp_[a], xp_[b], yp_[b], xp_[c], yp_[c], s, t) == 1;
}

// Tries the cached triangle first, as successive points of a trace tend to be close together.
// Otherwise the lowest-numbered triangle holding the point wins, by bucket or by scan. The cache
// is updated on success and set to -1 on failure.
int TriangleLocator::locate(double x, double y, int *triangle, double *s, double *t) const {
  if (*triangle >= 0 && inside(*triangle, x, y, s, t)) return *triangle;
  *triangle = -1;
  if (!bucket_start_) {
    for (int k = 0; k < ntri_; ++k)
      if (inside(k, x, y, s, t)) return *triangle = k;
    return -1;
  }
  const double u = (x - x0_) / cell_w_, v = (y - y0_) / cell_h_;
  // Checked before the casts, so negative values and NaN never become an index. A point outside
  // the padded box is in no triangle.
  if (!(u >= 0 && u < cols_ && v >= 0 && v < rows_)) return -1;
  // Column first, as the constructor numbered them.
  const size_t b = static_cast<size_t>(u) * rows_ + static_cast<size_t>(v);
  for (int at = bucket_start_[b]; at < bucket_start_[b + 1]; ++at)
    if (inside(bucket_items_[at], x, y, s, t)) return *triangle = bucket_items_[at];
  return -1;
}

namespace {

// Supplies trace_passes_2d with a field sampler and a stop test. Both locate points through the
// same cached triangle, so each call leaves a starting guess for the next.
class TriangleTracer final : public StreamTracer2D {
 public:
  TriangleTracer(GlobalState *st, const double *xv, const double *yv, const double *xp, const double *yp,
                 const int *i1, const int *i2, const int *i3, int ntri, double h)
      : st_(st), xv_(xv), yv_(yv), xp_(xp), yp_(yp), i1_(i1), i2_(i2), i3_(i3), ntri_(ntri), h_(h),
        locator_(xp, yp, i1, i2, i3, ntri) {}
  // The unit field at (x, y); false (and no triangle) outside the
  // triangulation or where the field vanishes.
  bool sample(double x, double y, double *vx, double *vy) {
    double s, t;
    if (locator_.locate(x, y, &triangle_, &s, &t) < 0) return false;
    const int a = i1_[triangle_] - 1, b = i2_[triangle_] - 1, c = i3_[triangle_] - 1;
    // s belongs to the third corner and t to the second, as barycentric_inside defines them. With
    // s = 0.5 and t = 0.25 the corners a, b, c weigh 0.25, 0.25 and 0.5.
    const double u = xv_[a] + s * (xv_[c] - xv_[a]) + t * (xv_[b] - xv_[a]);
    const double w = yv_[a] + s * (yv_[c] - yv_[a]) + t * (yv_[b] - yv_[a]);
    const double len = std::sqrt(u * u + w * w);
    // A vanishing vector has no direction and could not be normalised; NaN and overflowed lengths
    // are refused too.
    if (!(len >= 1e-35) || !std::isfinite(len)) {
      triangle_ = -1;
      return false;
    }
    *vx = u / len;
    *vy = w / len;
    return true;
  }
  bool contains(double x, double y) {
    double s, t;
    return locator_.locate(x, y, &triangle_, &s, &t) >= 0;
  }
  bool holds_seed(double x, double y) override { return contains(x, y); }
  void trace(double x0, double y0, int spacing_test, double *x, double *y, int *f, int *b) override {
    // h_ is the step setting times the width of the data, so dividing by the setting leaves the
    // closure distance as a fraction of that width. For width 10, step 0.02 and distance 0.04, h_
    // is 0.2 and closure 0.4.
    const double closure = st_->stream_closure_distance * h_ / st_->stream_step;
    auto sample_at = [&](double px, double py, double *vx, double *vy) { return sample(px, py, vx, vy); };
    // Leaving the triangulation ends a pass whatever spacing_test is. A nonzero spacing_test needs
    // the stream grid to exist, as without one each point counts as too close.
    auto stop = [&](double qx, double qy) {
      if (!contains(qx, qy)) return true;
      if (spacing_test == 0) return false;
      int result;
      stream_grid_too_close(st_, qx, qy, 0.0, st_->stream_stop_factor, &result);
      return result == 1;
    };
    trace_passes_2d(st_, h_, closure, x0, y0, x, y, f, b, sample_at, stop);
  }
  // Offers the first corner of triangle k, so a corner shared by several triangles can come up
  // more than once. False tells the caller that the candidates have run out.
  bool first_seed(long long k, double *x0, double *y0) override {
    if (k >= ntri_) return false;
    *x0 = xp_[i1_[k] - 1];
    *y0 = yp_[i1_[k] - 1];
    return true;
  }
 private:
  GlobalState *st_;
  const double *xv_, *yv_;
  const double *xp_, *yp_;
  const int *i1_, *i2_, *i3_;
  int ntri_;
  double h_;
  int triangle_ = -1;  // the cached triangle, carried from trace to trace
  TriangleLocator locator_;
};

}  // namespace

// Validates all input before triangle_bounds and the locator, which index the arrays without
// checks of their own, then hands the tracer to draw_streamlines_2d.
void stmtri(const double *xv, const double *yv, const double *xp, const double *yp, int n, const int *i1,
            const int *i2, const int *i3, int ntri, const double *xs, const double *ys, int nray) {
  GlobalState *st = enter_routine(2, 3, "stmtri");
  if (!st) return;
  if (n <= 3 || ntri <= 1) {
    // The warning carries the count that failed, with n taking precedence when both are too small.
    warn_detail_integer(st, 2, n <= 3 ? n : ntri);
    return;
  }
  // Seed arrays are required only when nray is positive.
  if (missing_arrays(st, {xv, yv, xp, yp, i1, i2, i3}) || (nray > 0 && missing_arrays(st, {xs, ys}))) return;
  // Point numbers outside 1..n would read outside the caller's arrays.
  for (int k = 0; k < ntri; ++k)
    for (int v : {i1[k], i2[k], i3[k]})
      if (v < 1 || v > n) {
        warn_detail_integer(st, 2, v);
        return;
      }
  double xmin, xmax, ymin, ymax;
  triangle_bounds(xp, yp, i1, i2, i3, ntri, &xmin, &xmax, &ymin, &ymax);
  // The step length is a fraction of the x extent alone: a setting of 0.02 over a width of 5 gives
  // 0.1, whatever the height.
  TriangleTracer tracer(st, xv, yv, xp, yp, i1, i2, i3, ntri, st->stream_step * (xmax - xmin));
  draw_streamlines_2d(st, tracer, xmin, xmax, ymin, ymax, xs, ys, nray);
}
