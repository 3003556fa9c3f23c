// The test that grid coordinates are strictly monotonic, made by the
// streamline routines and the iso-surfaces before they use a grid, and the
// test for missing arrays of the vector and streamline routines.
#include "fields/fields.h"
#include "kernel/kernel.h"

int check_monotonic(GlobalState *st, const double *array, int n) {
  bool failed = false;
  if (n >= 2) {
    // The direction follows the end values; every pair is compared.
    const bool increasing = array[n - 1] > array[0];
    for (int i = 0; i + 1 < n; ++i) {
      const bool ok = increasing ? array[i] < array[i + 1] : array[i] > array[i + 1];
      if (!ok) failed = true;
    }
  }
  if (!failed) return 0;
  warn_message(st, 124, "Arrays must be monoton");
  return 1;
}

bool missing_arrays(GlobalState *st, std::initializer_list<const void *> arrays) {
  for (const void *a : arrays)
    if (!a) {
      warn(st, 2);
      return true;
    }
  return false;
}
