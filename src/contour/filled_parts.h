// The working records that the filled contours of grids, triangles and 3D
// surfaces share: the sorted levels of a call and the list of triangle
// pieces that a triangle is cut into.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "kernel/kernel.h"
#include "kernel/state.h"

// The levels of one call: the caller's positions in contour_level_numbers,
// the levels sorted ascending (carrying the positions) when asked.
struct FilledLevels {
  GlobalState *st;
  double *sorted = nullptr;

  bool make(const double *zlev, int nlev, bool sort) {
    st->contour_level_numbers = static_cast<double *>(std::calloc(nlev, sizeof(double)));
    if (sort) sorted = static_cast<double *>(std::malloc(sizeof(double) * nlev));
    if (!st->contour_level_numbers || (sort && !sorted)) {
      warn(st, 53);
      release();
      return false;
    }
    for (int k = 0; k < nlev; ++k) st->contour_level_numbers[k] = k + 1;
    if (sort) {
      for (int k = 0; k < nlev; ++k) sorted[k] = zlev[k];
      // Insertion sort, stable: equal levels keep the caller's order.
      for (int k = 1; k < nlev; ++k) {
        const double v = sorted[k], p = st->contour_level_numbers[k];
        int j = k - 1;
        for (; j >= 0 && sorted[j] > v; --j) {
          sorted[j + 1] = sorted[j];
          st->contour_level_numbers[j + 1] = st->contour_level_numbers[j];
        }
        sorted[j + 1] = v;
        st->contour_level_numbers[j + 1] = p;
      }
    }
    return true;
  }
  void release() {
    std::free(sorted);
    sorted = nullptr;
    std::free(st->contour_level_numbers);
    st->contour_level_numbers = nullptr;
  }
};

// The pieces of one triangle as it is cut at the levels: x, y, z of three
// vertices per piece.  Starts in the call's own storage and grows, so that a
// triangle across many levels is cut at every one of them.
struct TrianglePieces {
  static constexpr int kStart = 100;
  double own[3][3 * kStart];
  double *v[3] = {own[0], own[1], own[2]};
  int capacity = kStart, count = 0;
  bool grow_failed = false;

  ~TrianglePieces() {
    if (v[0] != own[0])
      for (double *p : v) std::free(p);
  }
  // Room for `more` further pieces; false when it cannot be had.
  bool reserve(int more) {
    if (count + more <= capacity) return true;
    if (grow_failed) return false;
    const int64_t grown = 2 * static_cast<int64_t>(capacity);
    if (grown > INT32_MAX / 3) return grow_failed = true, false;
    double *next[3] = {};
    for (int a = 0; a < 3; ++a) next[a] = static_cast<double *>(std::malloc(sizeof(double) * 3 * grown));
    if (!next[0] || !next[1] || !next[2]) {
      for (double *p : next) std::free(p);
      return grow_failed = true, false;
    }
    for (int a = 0; a < 3; ++a) {
      for (int i = 0; i < 3 * count; ++i) next[a][i] = v[a][i];
      if (v[a] != own[a]) std::free(v[a]);
      v[a] = next[a];
    }
    capacity = static_cast<int>(grown);
    return true;
  }
  void store(int k, const double (&p)[3][3]) {
    for (int a = 0; a < 3; ++a)
      for (int c = 0; c < 3; ++c) v[c][3 * k + a] = p[a][c];
  }
  void load(int k, double (&p)[3][3]) const {
    for (int a = 0; a < 3; ++a)
      for (int c = 0; c < 3; ++c) p[a][c] = v[c][3 * k + a];
  }
};

