// The index sort that orders the depth-sort list of a 3D scene's faces and
// the points of the Delaunay triangulation.
#include <cstdint>

#include "kernel/kernel.h"

namespace {

// a comes before b: the smaller key, and of equal keys the larger index value.
inline bool comes_before(const double *keys, int32_t a, int32_t b) {
  return keys[a] < keys[b] || (keys[a] == keys[b] && a > b);
}

}  // namespace

void sort_index_by_key(const double *keys, int32_t *index, int n) {
  if (n < 2) return;
  constexpr int kShort = 12;
  int stack[32][2];
  int top = 0;
  int lo = 0, hi = n - 1;
  for (;;) {
    if (hi - lo >= kShort) {
      const int mid = lo + (hi - lo) / 2;
      const int32_t pivot = index[mid];
      int i = lo, j = hi;
      for (;;) {
        while (comes_before(keys, index[i], pivot)) ++i;
        while (comes_before(keys, pivot, index[j])) --j;
        if (i >= j - 1) break;
        const int32_t t = index[i];
        index[i] = index[j];
        index[j] = t;
        ++i;
        --j;
      }
      if (i <= j) {
        if (i < j) {
          const int32_t t = index[i];
          index[i] = index[j];
          index[j] = t;
        }
        ++i;
        --j;
      }
      // The larger part waits on the stack, so it never holds more than
      // log2(n) ranges.
      if (top == 32) break;
      if (j < mid) {
        stack[top][0] = i;
        stack[top][1] = hi;
        hi = j;
      } else {
        stack[top][0] = lo;
        stack[top][1] = j;
        lo = i;
      }
      ++top;
    } else {
      if (top == 0) break;
      --top;
      lo = stack[top][0];
      hi = stack[top][1];
    }
  }
  // The first entry among the first positions goes to the front; the
  // insertion sort then finishes the short ranges.
  const int m = n < kShort ? n : kShort;
  int first = 0;
  for (int k = 1; k < m; ++k)
    if (comes_before(keys, index[k], index[first])) first = k;
  const int32_t t = index[0];
  index[0] = index[first];
  index[first] = t;
  for (int k = 1; k < n; ++k) {
    const int32_t v = index[k];
    int p = k;
    while (p > 0 && comes_before(keys, v, index[p - 1])) {
      index[p] = index[p - 1];
      --p;
    }
    index[p] = v;
  }
}
