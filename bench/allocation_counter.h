// Counts the allocation calls of a timing program (one translation unit per
// program includes this): the hot paths must not allocate per point.
#pragma once

#include <cstddef>

extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
static long g_allocations = 0;
extern "C" void *malloc(size_t n) {
  ++g_allocations;
  return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t m) {
  ++g_allocations;
  return __libc_calloc(n, m);
}
extern "C" void *realloc(void *p, size_t n) {
  ++g_allocations;
  return __libc_realloc(p, n);
}
