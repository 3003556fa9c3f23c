// PLY capture: every filled 3D face of a plot, in user coordinates with a
// colour per vertex, gathered as one polygon mesh with shared vertices and
// written as an ASCII PLY file by plyfin (kelfin only releases it).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"

namespace {

// Both steps count entries. A face takes one list entry for its corner count and one per corner,
// so a quadrilateral uses five.
constexpr int32_t kVertexStep = 10000;
constexpr int32_t kListStep = 40000;
// Must be a power of two, because slots are picked with hash & (size - 1); doubling keeps it one.
constexpr int32_t kFirstHashSize = 1 << 14;

// Accepts null and half-built collectors, since std::free ignores null pointers. The caller has to
// clear its own pointer afterwards.
void free_collector(PlyCollector *c) {
  if (!c) return;
  std::free(c->ply_x);
  std::free(c->ply_y);
  std::free(c->ply_z);
  std::free(c->ply_red);
  std::free(c->ply_green);
  std::free(c->ply_blue);
  std::free(c->face_list);
  std::free(c->hash_heads);
  std::free(c->hash_next);
  std::free(c);
}

template <typename T>
bool grow(T **array, int64_t count) {
  // A failed realloc leaves the old block valid, so *array is replaced only on success. A null
  // *array simply gets its first block.
  void *p = std::realloc(*array, sizeof(T) * static_cast<size_t>(count));
  if (!p) return false;
  *array = static_cast<T *>(p);
  return true;
}

// The vertex arrays (and the hash chain links) for capacity vertices; on a
// failure the arrays already grown stay valid and the capacity is kept.
bool grow_vertices(PlyCollector *c, int64_t capacity) {
  // Vertex indices are kept as int32_t, so the capacity must stay in that range.
  if (capacity > INT32_MAX) return false;
  if (!grow(&c->ply_x, capacity) || !grow(&c->ply_y, capacity) || !grow(&c->ply_z, capacity) ||
      !grow(&c->ply_red, capacity) || !grow(&c->ply_green, capacity) || !grow(&c->ply_blue, capacity) ||
      !grow(&c->hash_next, capacity))
    return false;
  c->vertex_capacity = static_cast<int32_t>(capacity);
  return true;
}

// The bits of a float for hashing: both zeros alike, as == compares them.
uint32_t float_bits(float f) {
  // -0.0f equals 0.0f but differs in its sign bit; without this line the same point could land in
  // two slots and be stored twice.
  if (f == 0.0f) f = 0.0f;
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Has to use the same six values that ply_add_polygon compares, or equal vertices would not meet
// in one chain. The colour is packed into one word: red 1, green 2, blue 3 give 1 + 512 + 196608 =
// 197121.
uint32_t vertex_hash(float x, float y, float z, uint8_t r, uint8_t g, uint8_t b) {
  uint64_t h = 1469598103934665603ull;
  const uint64_t parts[4] = {float_bits(x), float_bits(y), float_bits(z),
                             static_cast<uint64_t>(r) | static_cast<uint64_t>(g) << 8 | static_cast<uint64_t>(b) << 16};
  for (uint64_t p : parts) {
    h ^= p;
    h *= 1099511628211ull;
    // Brings high bits down, as the slot mask keeps only the low bits of the result.
    h ^= h >> 29;
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// Rebuilds the hash slots for size slots (a power of two); false when memory runs out.
bool rehash(PlyCollector *c, int32_t size) {
  // The old slots are freed only after the new ones are filled, so a failure leaves the table
  // usable.
  auto *heads = static_cast<int32_t *>(std::malloc(sizeof(int32_t) * static_cast<size_t>(size)));
  if (!heads) return false;
  for (int32_t i = 0; i < size; ++i) heads[i] = -1;
  const uint32_t mask = static_cast<uint32_t>(size) - 1;
  for (int32_t v = 0; v < c->vertex_count; ++v) {
    const uint32_t s =
        vertex_hash(c->ply_x[v], c->ply_y[v], c->ply_z[v], c->ply_red[v], c->ply_green[v], c->ply_blue[v]) & mask;
    // Puts each vertex at the front of its chain, overwriting the old link. The order within a
    // chain does not matter, because stored vertices are distinct.
    c->hash_next[v] = heads[s];
    heads[s] = v;
  }
  std::free(c->hash_heads);
  c->hash_heads = heads;
  c->hash_size = size;
  return true;
}

PlyCollector *new_collector() {
  // The zeroed memory lets realloc make the first blocks, lets free_collector undo a partial
  // build, and gives rehash a vertex count of 0, so it only empties the slots.
  auto *c = static_cast<PlyCollector *>(std::calloc(1, sizeof(PlyCollector)));
  if (!c) return nullptr;
  if (!grow_vertices(c, kVertexStep) || !grow(&c->face_list, kListStep) || !rehash(c, kFirstHashSize)) {
    free_collector(c);
    return nullptr;
  }
  c->list_capacity = kListStep;
  return c;
}

// Rounds a colour fraction to the nearest byte and clamps it: 0.5 gives 128, 1.0 gives 255.5 and
// so 255.
uint8_t colour_byte(double c) {
  const double v = c * 255 + 0.5;
  // Written as a negation so that NaN also ends up as 0 instead of reaching the integer cast.
  if (!(v > 0)) return 0;
  return v >= 255 ? 255 : static_cast<uint8_t>(v);
}

}  // namespace

// Reserves room for the worst case, in which each corner is a new vertex, before it stores
// anything; a failure therefore sets error and leaves the mesh unchanged. A negative count is
// ignored without an error.
void ply_add_polygon(GlobalState *st, const double *x, const double *y, const double *z, const double *r,
                     const double *g, const double *b, const int *n, int *error) {
  *error = 0;
  const int m = *n;
  if (m < 0) return;
  PlyCollector *c = st->ply_collector;
  if (!c) {
    c = new_collector();
    if (!c) {
      *error = 1;
      return;
    }
    st->ply_collector = c;
  }
  // With 39995 of 40000 entries used, a quadrilateral would end exactly at 40000, which already
  // triggers growth to 80000. A face that one step cannot hold is refused.
  if (c->list_capacity <= int64_t{c->list_length} + 1 + m) {
    const int64_t want = int64_t{c->list_capacity} + kListStep;
    if (want < int64_t{c->list_length} + 1 + m || want > INT32_MAX || !grow(&c->face_list, want)) {
      *error = 1;
      return;
    }
    c->list_capacity = static_cast<int32_t>(want);
  }
  if (c->vertex_capacity <= int64_t{c->vertex_count} + m) {
    const int64_t want = int64_t{c->vertex_capacity} + kVertexStep;
    if (want < int64_t{c->vertex_count} + m || !grow_vertices(c, want)) {
      *error = 1;
      return;
    }
  }
  // Chains stay short: the slots double once there are as many vertices.
  if (int64_t{c->vertex_count} + m > c->hash_size && c->hash_size < (1 << 30) && !rehash(c, 2 * c->hash_size)) {
    *error = 1;
    return;
  }
  c->face_list[c->list_length++] = m;
  // Taken after the possible rehash, which changes hash_size.
  const uint32_t mask = static_cast<uint32_t>(c->hash_size) - 1;
  for (int i = 0; i < m; ++i) {
    // Narrowed before the search, so corners that differ only beyond float precision share a
    // vertex.
    const float fx = static_cast<float>(x[i]), fy = static_cast<float>(y[i]), fz = static_cast<float>(z[i]);
    const uint8_t br = colour_byte(r[i]), bg = colour_byte(g[i]), bb = colour_byte(b[i]);
    // Points at the link being followed, first the slot and then a hash_next entry. If the search
    // fails it is the link that ended the chain, so storing v there appends the vertex.
    int32_t *link = &c->hash_heads[vertex_hash(fx, fy, fz, br, bg, bb) & mask];
    int32_t v;
    while ((v = *link) >= 0) {
      if (c->ply_x[v] == fx && c->ply_y[v] == fy && c->ply_z[v] == fz && c->ply_red[v] == br &&
          c->ply_green[v] == bg && c->ply_blue[v] == bb)
        break;
      link = &c->hash_next[v];
    }
    // Stored vertices never equal one another, so the match found is the
    // one a search from vertex 0 upwards would find.
    if (v < 0) {
      v = c->vertex_count++;
      c->ply_x[v] = fx;
      c->ply_y[v] = fy;
      c->ply_z[v] = fz;
      c->ply_red[v] = br;
      c->ply_green[v] = bg;
      c->ply_blue[v] = bb;
      c->hash_next[v] = -1;
      *link = v;
    }
    c->face_list[c->list_length++] = v;
  }
  c->face_count++;
}

// Writes the file only in mode 0, but releases the collector in any mode and even after an error.
// Without a collector the file has a header with zero counts.
void ply_write(GlobalState *st, const char *file_name, const char *object_name, int *mode, int *error) {
  *error = 0;
  PlyCollector *c = st->ply_collector;
  if (*mode == 0) {
    FILE *f = std::fopen(file_name ? file_name : "", "w");
    if (!f) {
      *error = 1;
    } else {
      const int32_t vertices = c ? c->vertex_count : 0, faces = c ? c->face_count : 0;
      std::fprintf(f,
                   "ply\nformat ascii 1.0\ncomment author: Kelvor\ncomment object: %s\nelement vertex %d\n"
                   "property float x\nproperty float y\nproperty float z\nproperty uchar red\n"
                   "property uchar green\nproperty uchar blue\nelement face %d\n"
                   "property list uchar int vertex_indices\nend_header\n",
                   object_name ? object_name : "", vertices, faces);
      for (int32_t v = 0; v < vertices; ++v)
        std::fprintf(f, "%f %f %f %d %d %d\n", static_cast<double>(c->ply_x[v]), static_cast<double>(c->ply_y[v]),
                     static_cast<double>(c->ply_z[v]), c->ply_red[v], c->ply_green[v], c->ply_blue[v]);
      char line[16 * 12 + 16];
      for (int32_t at = 0; c && at < c->list_length;) {
        const int32_t n = c->face_list[at++];
        int len = std::snprintf(line, sizeof line, "%d", n);
        for (int32_t k = 0; k < n; ++k) {
          // An index needs at most 12 bytes with its space and terminator. Flushing early lets
          // long faces pass through the buffer and still form one text line.
          if (len > static_cast<int>(sizeof line) - 13) {
            std::fwrite(line, 1, static_cast<size_t>(len), f);
            len = 0;
          }
          len += std::snprintf(line + len, sizeof line - static_cast<size_t>(len), " %d", c->face_list[at++]);
        }
        line[len++] = '\n';
        std::fwrite(line, 1, static_cast<size_t>(len), f);
      }
      // A file that could not be written whole counts as not written.
      const bool failed = std::ferror(f) != 0;
      // fclose writes out buffered data and can fail itself, so it is called first and its result
      // counts too.
      if (std::fclose(f) != 0 || failed) *error = 1;
    }
  }
  free_collector(c);
  st->ply_collector = nullptr;
}

// ---- Exported routines -----------------------------------------------------------

void plyini(const char *opt) {
  GlobalState *st = enter_query("plyini");
  if (!st) return;
  if (st->ply_output_on) {
    warn_message(st, 190, "Output to PLY format is already enabled");
    return;
  }
  if (match_keyword(st, opt, "STAN", 1) > 0) st->ply_output_on = 1;
}

void plyfin(const char *file, const char *object) {
  GlobalState *st = enter_routine(1, 3, "plyfin");
  if (!st) return;
  if (!st->ply_output_on) {
    warn_message(st, 191, "Output to PLY format is not enabled");
    return;
  }
  // Cleared before the file is tried, so plyini can start a new capture even after a failure.
  st->ply_output_on = 0;
  char name[257], object_name[81];
  copy_string(name, file ? file : "", 256);
  copy_string(object_name, object ? object : "", 80);
  int mode = 0, error = 0;
  global_lock(0);
  const int refusal = choose_file_version(st, name);
  if (refusal != 0) {
    global_lock(1);
    warn(st, refusal);
    // Mode 1 makes ply_write skip the file and just drop the captured mesh.
    mode = 1;
    ply_write(st, nullptr, nullptr, &mode, &error);
    return;
  }
  ply_write(st, name, object_name, &mode, &error);
  global_lock(1);
  if (error) warn_detail_text(st, 36, name);
}
