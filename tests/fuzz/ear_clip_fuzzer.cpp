// libFuzzer target of the ear clipping of glyph outlines: the input gives up
// to eight contours of small integer points (so that repeated, collinear,
// crossing and nested rings are common); every triangle must index the
// points given, and the clipping must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/ear_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const int contours = 1 + data[0] % 8;
  std::vector<double> xs, ys;
  std::vector<int> counts(contours, 0);
  for (size_t i = 1; i + 1 < size && xs.size() < 4096; i += 2) {
    xs.push_back(static_cast<int8_t>(data[i]) / 4);
    ys.push_back(static_cast<int8_t>(data[i + 1]) / 4);
  }
  const int n = static_cast<int>(xs.size());
  // Points are dealt out to the contours in runs set by the first bytes.
  int left = n;
  for (int k = 0; k < contours; ++k) {
    const int share = k + 1 < contours ? (size > static_cast<size_t>(k + 1) ? data[k + 1] % (left + 1) : 0) : left;
    counts[k] = share;
    left -= share;
  }
  std::vector<int> triangles;
  ear_clip_contours(xs.data(), ys.data(), counts.data(), contours, &triangles);
  if (triangles.size() % 3 != 0) std::abort();
  for (int t : triangles)
    if (t < 0 || t >= n) std::abort();
  return 0;
}
