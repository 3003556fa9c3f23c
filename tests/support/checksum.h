// Checksums of results that must not change, and random numbers that are the
// same with every standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

// FNV-1a over the bytes of everything added.
struct Checksum {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void *p, size_t n) {
    const unsigned char *c = static_cast<const unsigned char *>(p);
    for (size_t k = 0; k < n; ++k) h = (h ^ c[k]) * 1099511628211ull;
  }
  template <typename T>
  void add(const T &v) {
    bytes(&v, sizeof v);
  }
  void add(const std::string &s) { bytes(s.data(), s.size()); }
};

// Uniform doubles in [0, 1) from the 53 high bits of a 64-bit Mersenne twister.
struct Uniform {
  std::mt19937_64 rng;
  explicit Uniform(uint64_t seed) : rng(seed) {}
  double operator()() { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }
};
