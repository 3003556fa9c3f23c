// 3D face output and the hidden-surface machinery above the back ends: every
// filled 3D face leaves through draw_polygon_3d, which captures it for PLY
// output, clips and projects it, and then stores it in the depth-sort list,
// rasterises it into the z-buffered picture or fills it on the device; the
// z-buffer and depth-sort switches; single shaded triangles and z-buffered
// lines; the PLY collector.
#pragma once

#include <cstdint>

#include "kernel/state.h"

// Room of every face array handed to the face output (and of the depth-sort
// read-back): a face clipped near a box corner gains up to six vertices.
constexpr int kFaceCapacity = 16;

// ---- Face output ---------------------------------------------------------------
// One face of n (3..kFaceCapacity) vertices in box coordinates, with colour
// fractions per vertex (read only under a z-buffer or in image mode; they
// may be null otherwise) and one colour word (otherwise).  The face is
// clipped and fanned in copies: the caller's arrays are not changed.
void draw_polygon_3d(GlobalState *st, const double *x, const double *y, const double *z, const double *r,
                     const double *g, const double *b, int n, int colour);
// The edges of a face in one colour (mesh mode LINE); the arrays are not changed.
void draw_polygon_edges_3d(GlobalState *st, const double *x, const double *y, const double *z, int n, int colour);
// A small cross at each vertex in the vertex's colour (mesh mode POIN).
void draw_points_3d(GlobalState *st, const double *x, const double *y, const double *z, const int *colours, int n);

// A segment between two box points clipped by the 3D clip mode and
// projected: plot coordinates (without the origin shift) and depths; false
// when nothing of it remains.  The end points are clipped in place.
bool project_segment_3d(GlobalState *st, double x[2], double y[2], double z[2], double px[2], double py[2],
                        double d[2]);
// Plot coordinates (without the origin shift) to the pixels of the
// z-buffered picture, the turned page included.
void plot_to_zbuffer_pixel(const GlobalState *st, double px, double py, double *x, double *y);

// ---- Z-buffer and depth sorting ---------------------------------------------------
// mode 0 begins a z-buffer, 1 ends it, 2 resets the depths, 3 erases the
// picture; error 0, 1 (begin or end refused, no memory) or 2 (reset or erase
// without a depth buffer).
void zbuf_control(GlobalState *st, int mode, int *error);
// mode 0 begins a depth-sorted collection for capacity faces (0: 10000; a
// capacity beyond what the list can hold gives warning 53 and error 1), 1
// ends it: sorts the faces, draws them back to front and frees the list.
void dsort_control(GlobalState *st, int mode, int64_t capacity, int *error);

// ---- Shaded triangles and z-buffered lines -------------------------------------------
// One triangle of triflc in plot coordinates with a colour word per vertex.
void fill_shaded_triangle_z(GlobalState *st, const double x[3], const double y[3], const int colours[3]);
// One line between two box points (after the object matrix) under the
// z-buffer, in one colour word.
void zbuf_draw_line_3d(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2,
                       int colour);

// ---- PLY capture ----------------------------------------------------------------------
// The coloured vertices and faces gathered for a PLY file.  Vertices are
// shared: a vertex with the same three floats and three bytes as one stored
// before takes that one's number (found through a hash of the six values).
struct PlyCollector {
  float *ply_x, *ply_y, *ply_z;
  uint8_t *ply_red, *ply_green, *ply_blue;
  int32_t *face_list;      // per face: n, then its n vertex numbers (0-based)
  int32_t vertex_count;
  int32_t list_length;
  int32_t face_count;
  int32_t vertex_capacity; // 10000 at creation, grows by 10000
  int32_t list_capacity;   // 40000 at creation, grows by 40000
  int32_t *hash_heads;     // per hash slot the first vertex number, -1 for none
  int32_t *hash_next;      // per vertex the next vertex of its slot
  int32_t hash_size;       // a power of two
};
// Adds a face of n vertices in user coordinates with colour fractions;
// error 1 when memory ran out (the face is not added, the collection kept).
void ply_add_polygon(GlobalState *st, const double *x, const double *y, const double *z, const double *r,
                     const double *g, const double *b, const int *n, int *error);
// mode 0 writes the collection as the file file_name and releases it; any
// other mode only releases it.  error 1 when the file cannot be written (the
// collection is released all the same).
void ply_write(GlobalState *st, const char *file_name, const char *object_name, int *mode, int *error);
