// The streamline grid of the evenly spaced seeding.
#include "fields/stream_grid.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Cells per axis: trunc(range / cell + 1.5), computed in double so that a
// tiny cell cannot overflow the count before it is refused.
double axis_cells(double lo, double hi, double cell) { return std::trunc((hi - lo) / cell + 1.5); }

// Truncates the offset from the lower bound, in units of cell_size, to get each index. In 2D z is
// ignored and iz is 0. When a point fails the bounds test the indices are left unset, so callers
// must check the result first.
bool locate(const StreamGrid *g, double x, double y, double z, long long *ix, long long *iy, long long *iz) {
  // The negated form also turns away NaN, which fails each comparison and must not reach the
  // integer casts.
  if (!(x >= g->x_min && x <= g->x_max && y >= g->y_min && y <= g->y_max)) return false;
  if (g->dimension == 3 && !(z >= g->z_min && z <= g->z_max)) return false;
  *ix = static_cast<long long>((x - g->x_min) / g->cell_size);
  *iy = static_cast<long long>((y - g->y_min) / g->cell_size);
  *iz = g->dimension == 3 ? static_cast<long long>((z - g->z_min) / g->cell_size) : 0;
  // A point exactly on an upper bound still has a cell, because axis_cells adds 1.5: a range of 10
  // with cell size 1 gives 11 cells, and x_max falls in index 10.
  return *ix >= 0 && *ix < g->cells_x && *iy >= 0 && *iy < g->cells_y && *iz >= 0 && *iz < g->cells_z;
}

// Numbers run fastest along z, then y, then x. With 5 cells in y and 4 in z, cell (2, 3, 1) is (2
// * 5 + 3) * 4 + 1 = 53. The indices are not checked here.
long long cell_number(const StreamGrid *g, long long ix, long long iy, long long iz) {
  return g->dimension == 3 ? (ix * g->cells_y + iy) * g->cells_z + iz : ix * g->cells_y + iy;
}

// The cast comes first so that the whole product is formed in 64 bits. In 2D cells_z is 1, so the
// same product holds.
long long total_cells(const StreamGrid *g) {
  return static_cast<long long>(g->cells_x) * g->cells_y * g->cells_z;
}

// When memory runs out the point is dropped, the list stays usable and store_failed is set;
// stream_grid_control reports it when the grid is destroyed.
void append_point(StreamGrid *g, StreamCell *c, const double *p) {
  const int dim = g->dimension;
  if (c->point_count == c->capacity) {
    // Lists grow by doubling, so that registering a line costs O(1) a point.
    const int capacity = c->capacity ? 2 * c->capacity : 4;
    // A failed realloc leaves the old block valid, so c->points is replaced only after the check.
    // For an empty list the pointer is null and this acts as malloc.
    void *grown = std::realloc(c->points, sizeof(double) * static_cast<size_t>(capacity) * dim);
    if (!grown) {
      g->store_failed = 1;
      return;
    }
    c->points = static_cast<double *>(grown);
    c->capacity = capacity;
  }
  std::memcpy(c->points + static_cast<size_t>(c->point_count) * dim, p, sizeof(double) * dim);
  c->point_count++;
}

}  // namespace

void stream_grid_control(GlobalState *st, double x_min, double x_max, double y_min, double y_max, double z_min,
                         double z_max, double cell_size, int dimension, int mode, int *error) {
  *error = 0;
  // Mode 1 destroys; any other value goes on to create a grid.
  if (mode == 1) {
    StreamGrid *g = st->stream_grid;
    if (!g) return;
    const long long n = total_cells(g);
    for (long long k = 0; k < n; ++k) std::free(g->cells[k].points);
    // Lines the seeding did not reach (an interrupted loop) are released too.
    for (int k = 0; k < g->line_count; ++k) std::free(g->lines[k].points);
    *error = g->store_failed;
    // The point blocks are reached through these arrays, and the arrays through g, so the order of
    // release is fixed.
    std::free(g->lines);
    std::free(g->cells);
    std::free(g);
    // With the pointer cleared, the other functions take their branches for a missing grid.
    st->stream_grid = nullptr;
    return;
  }
  const double cx = axis_cells(x_min, x_max, cell_size), cy = axis_cells(y_min, y_max, cell_size);
  const double cz = dimension == 3 ? axis_cells(z_min, z_max, cell_size) : 1.0;
  // Written as a negation so that NaN is refused, as is the infinity from a zero cell size. Each
  // factor is at least 1, so a product within the limit also means each count fits an int.
  if (!(cx >= 1 && cy >= 1 && cz >= 1 && cx * cy * cz <= kStreamGridMaxCells)) {
    *error = 1;
    return;
  }
  // The zeroed block supplies the starting values of line_count, current_line and store_failed,
  // which are not set below.
  StreamGrid *g = static_cast<StreamGrid *>(std::calloc(1, sizeof(StreamGrid)));
  const size_t n = static_cast<size_t>(cx * cy * cz);
  StreamCell *cells = g ? static_cast<StreamCell *>(std::calloc(n, sizeof(StreamCell))) : nullptr;
  StreamLineEntry *lines = cells ? static_cast<StreamLineEntry *>(std::calloc(100, sizeof(StreamLineEntry))) : nullptr;
  // Each allocation is tried only if the one before succeeded, so this one test covers all three.
  if (!lines) {
    std::free(cells);
    std::free(g);
    *error = 1;
    return;
  }
  g->x_min = x_min;
  g->x_max = x_max;
  g->y_min = y_min;
  g->y_max = y_max;
  g->z_min = dimension == 3 ? z_min : 0.0;
  g->z_max = dimension == 3 ? z_max : 0.0;
  g->cell_size = cell_size;
  g->dimension = dimension;
  g->cells_x = static_cast<int>(cx);
  g->cells_y = static_cast<int>(cy);
  g->cells_z = static_cast<int>(cz);
  g->line_capacity = 100;
  g->cells = cells;
  g->lines = lines;
  st->stream_grid = g;
}

// Keeps two copies of each point inside the bounds: one in the line's own block for
// stream_grid_next_line, one in a cell for stream_grid_too_close. A line can thus be released
// while its points still hold others away.
void stream_grid_add_line(GlobalState *st, const double *x, const double *y, const double *z, int forward_count,
                          int backward_count, int keep_current, int *error) {
  *error = 0;
  StreamGrid *g = st->stream_grid;
  const int total = forward_count + backward_count;
  if (!g || total <= 0) return;
  const int dim = g->dimension;
  // Entries of released lines stay in the array, so it grows with the number of lines added, 100
  // at a time.
  if (g->line_count == g->line_capacity) {
    const int capacity = g->line_capacity + 100;
    void *grown = std::realloc(g->lines, sizeof(StreamLineEntry) * static_cast<size_t>(capacity));
    if (!grown) {
      *error = 1;
      return;
    }
    g->lines = static_cast<StreamLineEntry *>(grown);
    g->line_capacity = capacity;
  }
  double *copy = static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(total) * dim));
  if (!copy) {
    *error = 1;
    return;
  }
  for (int k = 0; k < total; ++k) {
    double *p = copy + static_cast<size_t>(k) * dim;
    p[0] = x[k];
    p[1] = y[k];
    if (dim == 3) p[2] = z[k];
  }
  StreamLineEntry &line = g->lines[g->line_count];
  line.points = copy;
  line.forward_count = forward_count;
  line.backward_count = backward_count;
  // Must precede the increment, since line_count is still the index of the new entry.
  if (keep_current == 0) g->current_line = g->line_count;
  g->line_count++;
  for (int k = 0; k < total; ++k) {
    const double *p = copy + static_cast<size_t>(k) * dim;
    long long ix, iy, iz;
    // Points outside the bounds stay in the stored line but enter no cell, so the proximity test
    // does not see them.
    if (!locate(g, p[0], p[1], dim == 3 ? p[2] : 0.0, &ix, &iy, &iz)) continue;
    append_point(g, &g->cells[cell_number(g, ix, iy, iz)], p);
  }
}

// The result starts at 1 and becomes 0 only after the full scan, so each early return means too
// close, including for a missing grid or a point outside it.
void stream_grid_too_close(GlobalState *st, double x, double y, double z, double factor, int *result) {
  *result = 1;
  const StreamGrid *g = st->stream_grid;
  long long ix, iy, iz;
  if (!g || !locate(g, x, y, z, &ix, &iy, &iz)) return;
  // One cell to each side is enough for factors up to 1: with cell size 0.5 and factor 0.8 the
  // limit is 0.4, less than a cell.
  const double limit = factor * g->cell_size;
  const long long total = total_cells(g);
  const int dim = g->dimension;
  const int z_span = dim == 3 ? 1 : 0;
  // Neighbours are addressed by cell number alone: off the y or z edge the
  // scan reaches cells of the adjacent column, which only adds points to test.
  for (long long a = ix - 1; a <= ix + 1; ++a)
    for (long long b = iy - 1; b <= iy + 1; ++b)
      for (long long c = iz - z_span; c <= iz + z_span; ++c) {
        const long long k = cell_number(g, a, b, c);
        // With 5 cells in y, the neighbour (2, -1) gets number 9, which is cell (1, 4), and is
        // harmless. Only numbers outside 0..total-1 would read beyond the array.
        if (k < 0 || k >= total) continue;
        const StreamCell &cell = g->cells[k];
        for (int p = 0; p < cell.point_count; ++p) {
          const double *q = cell.points + static_cast<size_t>(p) * dim;
          const double dx = q[0] - x, dy = q[1] - y, dz = dim == 3 ? q[2] - z : 0.0;
          // The comparison is strict, so a point exactly at the limit is allowed.
          if (limit > std::sqrt(dx * dx + dy * dy + dz * dz)) return;
        }
      }
  *result = 0;
}

// The caller's arrays must have room for the forward and backward points of the next line
// together.
void stream_grid_next_line(GlobalState *st, double *x, double *y, double *z, int *forward_count,
                           int *backward_count, int *finished) {
  *finished = 0;
  StreamGrid *g = st->stream_grid;
  if (!g || g->line_count == 0) {
    *finished = 1;
    return;
  }
  StreamLineEntry &done = g->lines[g->current_line];
  std::free(done.points);
  done.points = nullptr;
  // On the last line the index stays put, so a line added later with keep_current nonzero is found
  // by the next call. The cleared pointer makes a repeated release harmless.
  if (g->current_line >= g->line_count - 1) {
    *finished = 1;
    return;
  }
  g->current_line++;
  const StreamLineEntry &line = g->lines[g->current_line];
  const int dim = g->dimension, total = line.forward_count + line.backward_count;
  for (int k = 0; k < total; ++k) {
    const double *p = line.points + static_cast<size_t>(k) * dim;
    x[k] = p[0];
    y[k] = p[1];
    if (dim == 3) z[k] = p[2];
  }
  *forward_count = line.forward_count;
  *backward_count = line.backward_count;
}
