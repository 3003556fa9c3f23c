// The depth-sort list of a 3D scene's faces, ordered by the kernel's index
// sort.
#include <cstdlib>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// Both the capacity of a new list when the caller asks for none and the step by which a full list
// grows.
constexpr int kListStep = 10000;
// The most vertices dsort_get_polygon copies into the caller's arrays.
constexpr int kMaxReadBack = kFaceCapacity;
// Floats per block of polygon storage.
constexpr int32_t kBlockFloats = 1 << 16;

// The polygon pointers point into the blocks, so only the blocks are freed, not each polygon.
// Callers must reset their own pointer to the list.
void free_list(DepthSortList *list) {
  if (!list) return;
  for (int i = 0; i < list->block_count; ++i) std::free(list->blocks[i]);
  std::free(list->blocks);
  std::free(list->polygons);
  std::free(list->outline_kinds);
  std::free(list->order);
  std::free(list->fill_colours);
  std::free(list->outline_words);
  std::free(list->keys);
  std::free(list);
}

// Room for m floats of polygon storage: the rest of the last block, or a new
// block; null when memory runs out.
float *take_floats(DepthSortList *list, int32_t m) {
  // block_used describes the last block only. With 6 floats left, a triangle, which needs 7,
  // starts a new block and the rest stays unused. Blocks never move, so stored polygon pointers
  // stay valid.
  if (list->block_count > 0 && kBlockFloats - list->block_used >= m) {
    float *p = list->blocks[list->block_count - 1] + list->block_used;
    list->block_used += m;
    return p;
  }
  if (list->block_count == list->block_capacity) {
    const int32_t grown = list->block_capacity > 0 ? 2 * list->block_capacity : 16;
    void *p = std::realloc(list->blocks, sizeof(float *) * static_cast<size_t>(grown));
    if (!p) return nullptr;
    list->blocks = static_cast<float **>(p);
    list->block_capacity = grown;
  }
  // A request larger than a block gets one of its own size; a polygon of 32768 vertices needs
  // 65537 floats, one more than kBlockFloats.
  const int32_t size = m > kBlockFloats ? m : kBlockFloats;
  auto *block = static_cast<float *>(std::malloc(sizeof(float) * static_cast<size_t>(size)));
  if (!block) return nullptr;
  list->blocks[list->block_count++] = block;
  list->block_used = m;
  return block;
}

// Grows (or first allocates) the six arrays to capacity entries; on failure
// the list keeps its arrays as they were.
bool size_arrays(DepthSortList *list, int64_t capacity) {
  // Keeps the byte size of the widest array, the keys, within 32-bit range.
  if (capacity > INT32_MAX / static_cast<int64_t>(sizeof(double))) return false;
  const size_t n = static_cast<size_t>(capacity);
  void *p;
  // Each new pointer is stored at once because realloc may have freed the old one. The capacity is
  // raised last, so after a failure halfway the list still works with its old limit.
  if (!(p = std::realloc(list->polygons, n * sizeof(float *)))) return false;
  list->polygons = static_cast<float **>(p);
  if (!(p = std::realloc(list->order, n * sizeof(int32_t)))) return false;
  list->order = static_cast<int32_t *>(p);
  if (!(p = std::realloc(list->fill_colours, n * sizeof(int32_t)))) return false;
  list->fill_colours = static_cast<int32_t *>(p);
  if (!(p = std::realloc(list->outline_words, n * sizeof(int32_t)))) return false;
  list->outline_words = static_cast<int32_t *>(p);
  if (!(p = std::realloc(list->keys, n * sizeof(double)))) return false;
  list->keys = static_cast<double *>(p);
  if (!(p = std::realloc(list->outline_kinds, n))) return false;
  list->outline_kinds = static_cast<uint8_t *>(p);
  list->capacity = static_cast<int32_t>(capacity);
  return true;
}

}  // namespace

// Mode 0 starts an empty list, 2 sorts it, 3 reports its length and 1 frees it. Polygons are added
// between 0 and 2 and read after 2.
void dsort_list_control(GlobalState *st, int *mode, int *capacity, int *error) {
  *error = 0;
  DepthSortList *&list = st->depth_sort_list;
  switch (*mode) {
    case 0: {
      // A list left from an earlier scene is dropped first.
      free_list(list);
      list = static_cast<DepthSortList *>(std::calloc(1, sizeof(DepthSortList)));
      const int64_t want = *capacity > 0 ? *capacity : kListStep;
      if (!list || !size_arrays(list, want)) {
        free_list(list);
        list = nullptr;
        *error = 1;
      }
      return;
    }
    case 1:
      free_list(list);
      list = nullptr;
      return;
    case 2:
      if (!list) return;
      // The index is rebuilt from scratch, so a second sort also covers polygons added since the
      // first.
      for (int i = 0; i < list->count; ++i) list->order[i] = i;
      if (list->count > 1) sort_index_by_key(list->keys, list->order, list->count);
      return;
    case 3:
      *capacity = list ? list->count : 0;
      return;
    default:
      return;
  }
}

void dsort_add_polygon(GlobalState *st, const double *x, const double *y, const int *n, const double *key,
                       const int *fill, const int *outline, int *error) {
  *error = 0;
  DepthSortList *list = st->depth_sort_list;
  const int m = *n < 0 ? 0 : *n;
  // The limit of 32768 vertices also keeps 2 * m + 1 far from overflow.
  if (!list || m > kBlockFloats / 2) {
    *error = 1;
    return;
  }
  if (list->count >= list->capacity && !size_arrays(list, static_cast<int64_t>(list->capacity) + kListStep)) {
    *error = 1;
    return;
  }
  float *polygon = take_floats(list, 2 * m + 1);
  if (!polygon) {
    *error = 1;
    return;
  }
  // The vertex count is stored in front of the coordinates as a float; the added 0.5 makes
  // truncation on reading give it back, so 3 is stored as 3.5 and read as 3.
  polygon[0] = static_cast<float>(m + 0.5);
  for (int k = 0; k < m; ++k) {
    polygon[1 + 2 * k] = static_cast<float>(x[k]);
    polygon[2 + 2 * k] = static_cast<float>(y[k]);
  }
  const int at = list->count;
  list->polygons[at] = polygon;
  list->keys[at] = *key;
  list->fill_colours[at] = *fill;
  list->outline_words[at] = *outline;
  // The kind comes from the state at the time of adding, so mesh_edge_only must be set before the
  // call.
  list->outline_kinds[at] = st->mesh_edge_only != 0 ? 1 : 0;
  list->order[at] = at;
  // The count rises only after every field is filled; the error returns above leave the list's
  // contents as they were.
  list->count = at + 1;
}

// Reads from the end of the sorted index: in a list of 5, i = 0 takes order[4]. For an index out
// of range n is 0 and the other outputs are not written.
void dsort_get_polygon(GlobalState *st, double *x, double *y, const int *i, int *fill, int *outline, int *n) {
  *n = 0;
  const DepthSortList *list = st->depth_sort_list;
  if (!list || *i < 0 || *i >= list->count) return;
  const int at = list->order[list->count - 1 - *i];
  const float *polygon = list->polygons[at];
  int m = static_cast<int>(polygon[0]);
  if (m > kMaxReadBack) m = kMaxReadBack;
  for (int k = 0; k < m; ++k) {
    x[k] = polygon[1 + 2 * k];
    y[k] = polygon[2 + 2 * k];
  }
  *fill = list->fill_colours[at];
  *outline = list->outline_words[at];
  *n = m;
}

// Uses the same reversed index as dsort_get_polygon, so the same i refers to the same polygon.
bool dsort_outline_is_edge(const GlobalState *st, int i) {
  const DepthSortList *list = st->depth_sort_list;
  if (!list || i < 0 || i >= list->count) return false;
  return list->outline_kinds[list->order[list->count - 1 - i]] != 0;
}
