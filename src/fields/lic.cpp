// Line integral convolution: the mean of a texture along the streamline
// through every pixel of a field's grid, with the sliding window of the fast
// variant, and the random texture it is usually given.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "fields/fields.h"
#include "kernel/kernel.h"

namespace {

// The pixel of a point in index space; false outside the image.
bool pixel_of(double x, double y, int nx, int ny, size_t *k) {
  // The tests are negated conditions so that a NaN coordinate, for which each comparison is false,
  // is refused as well.
  if (!(x >= 0 && y >= 0)) return false;
  const double i = std::trunc(x), j = std::trunc(y);
  // The bounds are compared as doubles before the cast, so a huge coordinate is refused rather
  // than converted. With nx = 4 and ny = 5 the point (2.7, 0.4) gives k = 2 * 5 + 0 = 10.
  if (!(i < nx && j < ny)) return false;
  *k = static_cast<size_t>(i) * ny + static_cast<size_t>(j);
  return true;
}

// Adds the texture value at buffer point p to (sum, n) with the sign.
void add_point(const double *x, const double *y, int p, const int *texture, int nx, int ny, int sign, double *sum,
               int *n) {
  size_t k;
  // A point outside the image changes neither sum nor n, so the mean covers the points inside, and
  // such a point is skipped alike on entering and on leaving the window.
  if (!pixel_of(x[p], y[p], nx, ny, &k)) return;
  *sum += sign * texture[k];
  *n += sign;
}

// One window move along a part that starts at buffer position own with
// count own_n, the other part at other with count other_n.
void slide(const double *x, const double *y, int own, int own_n, int other, int other_n, int m, int K,
           const int *texture, int *hits, double *result, int nx, int ny, double *mean, int *count) {
  int n = *count;
  // The sum is not kept between moves but rebuilt from mean and count, so those two must be handed
  // on together.
  double sum = *mean * n;
  size_t here;
  if (!pixel_of(x[own + m], y[own + m], nx, ny, &here)) return;
  // With K = 3 and m = 2 the window covers places -1 to 5: place 5 enters and place -2 leaves,
  // found at other + 2 because the other part counts upward from its own copy of the seed.
  if (m + K < own_n) add_point(x, y, own + m + K, texture, nx, ny, 1, &sum, &n);
  // The point K + 1 places behind m along the whole line.
  if (m - K - 1 >= 0)
    add_point(x, y, own + m - K - 1, texture, nx, ny, -1, &sum, &n);
  else if (K + 1 - m < other_n)
    add_point(x, y, other + K + 1 - m, texture, nx, ny, -1, &sum, &n);
  *mean = n > 0 ? sum / n : sum;
  *count = n;
  result[here] += *mean;
  hits[here] += 1;
}

}  // namespace

void lic_convolve_streamline(GlobalState *st, const double *x, const double *y, int forward_count,
                             int backward_count, const int *texture, int *hits, double *result, int nx, int ny,
                             double *mean, int *count) {
  *mean = 0;
  *count = 0;
  if (forward_count == 0 && backward_count == 0) return;
  size_t seed;
  if (!pixel_of(x[0], y[0], nx, ny, &seed)) return;
  const int K = st->lic_kernel_length;
  double sum = texture[seed];
  int n = 1;
  // Both loops start at 1 because place 0 of either part is the seed, already counted. With K =
  // 10, 4 points forward and 20 backward, n becomes 1 + 3 + 10 = 14 if they all lie in the image.
  for (int m = 1; m <= K && m < forward_count; ++m) add_point(x, y, m, texture, nx, ny, 1, &sum, &n);
  for (int m = 1; m <= K && m < backward_count; ++m)
    add_point(x, y, forward_count + m, texture, nx, ny, 1, &sum, &n);
  *mean = sum / n;
  result[seed] += *mean;
  hits[seed] += 1;
  *count = n;
}

// Calls must come with m = 1, 2, 3 and so on below forward_count, starting from the mean and count
// of lic_convolve_streamline, since a move shifts the previous window by one place.
void lic_fast_forward(GlobalState *st, const double *x, const double *y, int forward_count, int backward_count,
                      int m, const int *texture, int *hits, double *result, int nx, int ny, double *mean,
                      int *count) {
  slide(x, y, 0, forward_count, forward_count, backward_count, m, st->lic_kernel_length, texture, hits, result,
        nx, ny, mean, count);
}

void lic_fast_backward(GlobalState *st, const double *x, const double *y, int forward_count, int backward_count,
                       int m, const int *texture, int *hits, double *result, int nx, int ny, double *mean,
                       int *count) {
  slide(x, y, forward_count, backward_count, 0, forward_count, m, st->lic_kernel_length, texture, hits, result,
        nx, ny, mean, count);
}

void licpts(const double *xv, const double *yv, int nx, int ny, const int *itmat, int *iwmat, double *wmat) {
  GlobalState *st = enter_routine(1, 3, "licpts");
  if (!st) return;
  if (nx < 2 || ny < 2) {
    warn_detail_integer(st, 2, nx < 2 ? nx : ny);
    return;
  }
  if (missing_arrays(st, {xv, yv, itmat, iwmat, wmat})) return;
  const long long pixels = static_cast<long long>(nx) * ny;
  // One part holds the seed, the places the window centre moves to and K more ahead of it: K = 20
  // with 10 moves needs 31 points.
  const long long points = static_cast<long long>(st->lic_kernel_length) + st->lic_fast_length + 1;
  if (points > INT_MAX / 4) {
    warn(st, 53);
    return;
  }
  // trace_streamline_2d reads its settings from st, so they are borrowed here and must be put back
  // on leaving, after a failed allocation too.
  const int kept_points = st->stream_max_points;
  const double kept_step = st->stream_step;
  st->stream_max_points = static_cast<int>(points);
  const size_t half = 2 * static_cast<size_t>(points);
  double *buffer = static_cast<double *>(std::malloc(sizeof(double) * (2 * half + nx + ny)));
  if (!buffer) {
    st->stream_max_points = kept_points;
    warn(st, 53);
    return;
  }
  double *bx = buffer, *by = buffer + half, *xp = by + half, *yp = xp + nx;
  for (int i = 0; i < nx; ++i) xp[i] = i;
  for (int j = 0; j < ny; ++j) yp[j] = j;
  for (long long k = 0; k < pixels; ++k) {
    iwmat[k] = 0;
    wmat[k] = 0;
  }
  double vmax = 0;
  if (st->lic_scale == 1)
    for (long long k = 0; k < pixels; ++k) {
      const double len = std::sqrt(xv[k] * xv[k] + yv[k] * yv[k]);
      if (len > vmax) vmax = len;
    }
  // The tracer multiplies stream_step by the x extent, here nx - 1, so lic_step is a length in
  // pixels: 0.5 with nx = 101 gives 0.005, and 0.005 * 100 is 0.5 again.
  st->stream_step = st->lic_step / (nx - 1);
  const int fast_length = st->lic_fast_length;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      // Hits left by lines from earlier pixels count here, so a pixel they have crossed often
      // enough needs no trace of its own.
      if (iwmat[static_cast<size_t>(i) * ny + j] >= st->lic_min_hits) continue;
      int f, b;
      trace_streamline_2d(st, xv, yv, nx, ny, xp, yp, i + 0.5, j + 0.5, 0, bx, by, &f, &b);
      if (f == 0 && b == 0) continue;
      double mean;
      int count;
      lic_convolve_streamline(st, bx, by, f, b, itmat, iwmat, wmat, nx, ny, &mean, &count);
      if (st->lic_fast != 1) continue;
      double m_mean = mean;
      int m_count = count;
      for (int m = 1; m <= fast_length && m < f; ++m)
        lic_fast_forward(st, bx, by, f, b, m, itmat, iwmat, wmat, nx, ny, &m_mean, &m_count);
      // The backward moves start again from the window about the seed, not from where the forward
      // moves ended.
      m_mean = mean;
      m_count = count;
      for (int m = 1; m <= fast_length && m < b; ++m)
        lic_fast_backward(st, bx, by, f, b, m, itmat, iwmat, wmat, nx, ny, &m_mean, &m_count);
    }
  // A pixel without hits keeps its 0 instead of becoming 0 / 0.
  for (long long k = 0; k < pixels; ++k)
    if (iwmat[k] > 0) wmat[k] /= iwmat[k];
  if (st->lic_scale == 1 && vmax > st->epsilon)
    for (long long k = 0; k < pixels; ++k) wmat[k] *= std::sqrt(xv[k] * xv[k] + yv[k] * yv[k]) / vmax;
  st->stream_max_points = kept_points;
  st->stream_step = kept_step;
  std::free(buffer);
}

void txture(int *itmat, int nx, int ny) {
  // The entry is needed only to report a missing array.
  if (!itmat && nx > 0 && ny > 0) {
    if (GlobalState *st = enter_routine(0, 3, "txture")) warn(st, 2);
    return;
  }
  // Park-Miller minimal standard generator, by Schrage's decomposition so
  // that nothing overflows 32 bits; the same texture at every call.
  constexpr int kA = 16807, kM = 2147483647, kQ = 127773, kR = 2836;
  int value = 1;
  for (long long i = 0; i < nx; ++i)
    for (long long j = 0; j < ny; ++j) {
      // From 1 the first values are 16807 and 282475249; the second gives u of about 0.1315 and g
      // of about 33.54, stored as 34.
      value = kA * (value % kQ) - kR * (value / kQ);
      if (value < 0) value += kM;
      const float u = static_cast<float>(value * 4.656612875245797e-10);
      const float g = u * 255.0f;
      itmat[i * ny + j] = static_cast<int>(g + 0.5);
    }
}
