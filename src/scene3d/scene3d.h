// Internal interface of the 3D scenes: the view, the coordinate pipeline,
// the clippers and the 3D pen, the surface settings and the lighting model,
// and the parts that the drawing layer and kelfin call.
#pragma once

#include <cstdint>

#include "kernel/state.h"
#include "scene3d/face_output.h"

// ---- View ------------------------------------------------------------------------
// Stores the limits of the 3D system and the user-unit range of each axis.
void set_box_scaling_3d(GlobalState *st, double xa, double xe, double ya, double ye, double za, double ze);
// Converts focus, view point and lights to box coordinates and checks the
// view point against the box (warning 33, then the default eye).
void set_view_3d(GlobalState *st, double xa, double xe, double ya, double ye, double za, double ze);
// The 4 x 4 row-major matrix that turns box points (x, y, z, 1) into
// homogeneous projected points; depends on its arguments only.
void build_view_matrix(const double eye[3], const double focus[3], double up_angle, double half_angle, double front,
                       double back, double ortho_scale, int projection_mode, double matrix[16]);
void check_points_in_scaling_3d(GlobalState *st, const double *x, const double *y, const double *z, int n);
// Non-zero (after warning 27) when one of the points has a non-positive
// coordinate on a logarithmic axis; x, y and z are checked in this order.
int check_log_positive_3d(GlobalState *st, const double *x, const double *y, const double *z, int n);
// Opens and closes a plane of the box into which 2D output is mapped.
void open_box_plane(GlobalState *st, const double p1[3], const double p2[3], const double p3[3]);
void close_box_plane(GlobalState *st);

// ---- Coordinate pipeline -----------------------------------------------------------
void user_to_box_3d(GlobalState *st, double x, double y, double z, double *bx, double *by, double *bz);
void user_to_box_transformed(GlobalState *st, double x, double y, double z, double *bx, double *by, double *bz);
void user_points_to_box_transformed(GlobalState *st, double *x, double *y, double *z, int n);
void user_size_to_box(GlobalState *st, double dx, double dy, double dz, double *bx, double *by, double *bz);
// A direction d at the user point p (a tangent of a surface there) as a box
// direction: scaled by the slope of each axis map, then turned by the object
// matrix without its shift.
void user_direction_to_box(GlobalState *st, const double p[3], const double d[3], double out[3]);
void box_to_user_3d(GlobalState *st, double bx, double by, double bz, double *x, double *y, double *z);
// Plot coordinates of a user point, with the page-origin flip of y.
void user_to_plot_3d(GlobalState *st, double x, double y, double z, double *px, double *py);
// The homogeneous projected point of a box point: rows 0..3 of the view
// matrix times (x, y, z, 1).
void apply_view_matrix(GlobalState *st, double x, double y, double z, double *X, double *Y, double *Z, double *W);
// Plot coordinates of a box point (without the page-origin flip and shift).
void project_box_point(const GlobalState *st, double x, double y, double z, double *px, double *py);
void transform_points_3x4(double *x, double *y, double *z, int n, const double m[12]);
// The object transformation of one box point, in place, when it is active.
void apply_object_matrix(const GlobalState *st, double *x, double *y, double *z);
void place_primitive_vertices(GlobalState *st, double *x, double *y, double *z, int n, double cx, double cy,
                              double cz);
void segment_orientation_matrix(double x1, double y1, double z1, double x2, double y2, double z2, double length,
                                double m[12]);
void closest_point_on_line(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                           double z3, double x4, double y4, double z4, double *x, double *y, double *z);
int sphere_inside_box(GlobalState *st, double cx, double cy, double cz, double r);
// 0 to go on, 1 to stop (the warning given); flushes the pending polyline.
int check_3d_output(GlobalState *st, int need_zbuffer);
void set_face_colour(GlobalState *st, int *colour, double *r, double *g, double *b, int n);
void light_face_flat(GlobalState *st, const double *x, const double *y, const double *z, double *r, double *g,
                     double *b, int n, int *colour, int flip);
// The colours of lit vertices as the face output takes them: kept per vertex
// under smooth shading into a z-buffer or image mode, else their mean, packed
// into the colour word when neither takes fractions.
void finish_lit_face(GlobalState *st, double *r, double *g, double *b, int n, int *colour);
void light_face_radial(GlobalState *st, const double *x, const double *y, const double *z, const double *cx,
                       const double *cy, const double *cz, double *r, double *g, double *b, int n, int *colour,
                       int flip);

// ---- Clipping and the 3D pen ---------------------------------------------------------
// Room of the polygon clipper's buffers: a triangle or quadrilateral cut near
// a box corner gains up to six vertices.
constexpr int kClipPolygonCapacity = 16;
int box_outcode_3d(const GlobalState *st, double x, double y, double z, int *cx, int *cy, int *cz);
int outside_view_volume(double X, double Y, double Z, double W);
int inside_box_plane(double x, double y, double z, double c, int plane);
int clip_segment_plane_x(double x1, double y1, double z1, double x2, double y2, double z2, double c, double *y,
                         double *z);
int clip_segment_plane_y(double x1, double y1, double z1, double x2, double y2, double z2, double c, double *x,
                         double *z);
int clip_segment_plane_z(double x1, double y1, double z1, double x2, double y2, double z2, double c, double *x,
                         double *y);
int clip_line_box_3d(const GlobalState *st, double x[2], double y[2], double z[2]);
int clip_line_view_volume(double x[2], double y[2], double z[2], double w[2]);
int clip_polygon_plane_3d(GlobalState *st, const double *xi, const double *yi, const double *zi, const double *ri,
                          const double *gi, const double *bi, int n, double *xo, double *yo, double *zo, double *ro,
                          double *go, double *bo, int capacity, double c, int plane);
// The arrays hold at least kClipPolygonCapacity entries.
int clip_polygon_box_3d(GlobalState *st, double *x, double *y, double *z, double *r, double *g, double *b, int n);
void move_to_3d(GlobalState *st, double x, double y, double z);
void draw_to_3d(GlobalState *st, double x, double y, double z);
void draw_polyline_3d(GlobalState *st, const double *x, const double *y, const double *z, int n);
int exceeds_gap_3d(GlobalState *st, double xa, double xb, double ya, double yb, double za, double zb);

// ---- Hidden lines ----------------------------------------------------------------------
// Frees the horizon arrays (the next reset makes them again).
void release_horizon(GlobalState *st);

// ---- 3D axes ---------------------------------------------------------------------------
void draw_3d_axes_in_planes(GlobalState *st, const double s[12]);
void draw_3d_axes_projected(GlobalState *st, const double s[12]);

// ---- Surface settings, face routines and lighting ---------------------------------------
// 1 when the face (first three corners, box coordinates) is turned away
// from the eye, 2 when it is turned towards it or seen edge-on.
int face_side(GlobalState *st, const double x[3], const double y[3], const double z[3], int reverse);
void triangle_normal(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                     double z2, double *nx, double *ny, double *nz, int reverse);
// Colour fractions of a lit surface point (box coordinates, unit normal).
void light_colour(GlobalState *st, double x, double y, double z, double nx, double ny, double nz, double *r,
                  double *g, double *b);
void swap_front_back_material(GlobalState *st);
// Converts a USER or ANGL position to box coordinates for the system of
// the given limits (a = start, e = end of each axis as passed to graf3d).
void convert_view_position(const GlobalState *st, int mode, const double lim[6], double *x, double *y, double *z);

// ---- Depth-sort list ---------------------------------------------------------
// The faces of a depth-sorted collection: each a projected polygon in plot
// units (2n + 1 floats: n + 0.5, then x0, y0, x1, y1 ...) with its depth key,
// fill colour word and outline word.  The polygons lie in large blocks, so
// that storing a face costs no allocation of its own.
struct DepthSortList {
  float **polygons;
  int32_t *order;
  int32_t *fill_colours;
  int32_t *outline_words;
  double *keys;
  // 1 where the outline word is an edge number (mesh_edge_only was set when
  // the face was stored), 0 where it is a colour.
  uint8_t *outline_kinds;
  int32_t capacity;
  int32_t count;
  float **blocks;
  int32_t block_count, block_capacity;
  int32_t block_used;  // floats used in the last block
};
// mode 0 creates the list for capacity faces (10000 when 0; error 1 when it
// cannot be had), 1 frees it, 2 sorts it by key, 3 returns the count in capacity.
void dsort_list_control(GlobalState *st, int *mode, int *capacity, int *error);
// Stores one polygon of n points (error 1 when memory runs out).
void dsort_add_polygon(GlobalState *st, const double *x, const double *y, const int *n, const double *key,
                       const int *fill, const int *outline, int *error);
// Polygon i counted from the far end of the sorted order (0 = the largest
// key), at most kFaceCapacity points; n = 0 when i is not below the count.
void dsort_get_polygon(GlobalState *st, double *x, double *y, const int *i, int *fill, int *outline, int *n);
// Whether the outline word of polygon i (counted as by dsort_get_polygon) is an edge number.
bool dsort_outline_is_edge(const GlobalState *st, int i);
