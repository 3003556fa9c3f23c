// The test for missing arrays of the vector and streamline routines.
#include "fields/fields.h"
#include "kernel/kernel.h"

bool missing_arrays(GlobalState *st, std::initializer_list<const void *> arrays) {
  for (const void *a : arrays)
    if (!a) {
      warn(st, 2);
      return true;
    }
  return false;
}
