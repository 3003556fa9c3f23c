// 3D view and lighting blocks of the per-thread state.
#pragma once

#include <cstdint>

struct View3DState {
  int zbuffer_active;
  uint8_t depth_sort_active;
  double zbuffer_image_scale;
  // The window size while a PostScript or PDF page image replaces it.
  int zbuffer_saved_window_width, zbuffer_saved_window_height;
  uint8_t zbuffer_page_image;  // 1 while the z-buffer's page image is open
  int plane_active;          // 1 while a grfini plane maps 2D output into 3D

  // The grfini plane (box coordinates) and the view that projects it.
  double plane_origin[3];
  double plane_edge_u[3];
  double plane_edge_v[3];
  double view_matrix[16];    // row-major 4 x 4; rows 0, 1, 3 give x, y and the divisor
  double projection_scale;
  double projection_centre_x;
  double projection_centre_y;

  // Box, view and object settings.
  double box_length_x, box_length_y, box_length_z;
  int view_point_mode;
  int focus_mode;
  int label_style_3d;
  int no_hidden_lines;
  int clip_mode_3d;
  double view_up_angle;
  double view_half_angle;
  double clip_front, clip_back;
  int axis_end_labels_3d;    // 1: in-plane axes take the end labels of the placement table
  uint8_t projection_mode;   // 0 perspective, 1 orthographic
  int getmat_range_x, getmat_range_y;
  double getmat_weight_exponent;
  double ortho_scale;

  // Scaling of the current 3D axis system (exponents on logarithmic axes).
  double box_x_start, box_x_end, box_x_label_origin, box_x_step;
  double box_y_start, box_y_end, box_y_label_origin, box_y_step;
  double box_z_start, box_z_end, box_z_label_origin, box_z_step;
  // The range of each axis in user units, smaller value first.
  double box_x_user_min, box_x_user_max;
  double box_y_user_min, box_y_user_max;
  double box_z_user_min, box_z_user_max;

  // The eye (box coordinates once graf3d has run) and the focus: as given to
  // vfoc3d, and in box coordinates for the current system.
  double view_point[3];
  double focus_point[3];
  double focus_box[3];

  // The 3D pen: the last point (box coordinates, or homogeneous X, Y, Z, W
  // when clipping against the view volume) and whether it was visible.
  double last_point_3d[4];
  int last_point_outside;
};

// The drawing modes of shdmod and the face chosen by setfce; the colour
// plots, filled contours, shaded surfaces and 3D objects read them.
struct ShadingModeState {
  int smooth_shading;            // SURF: 0 flat, 1 smooth (per-vertex colours)
  int contour_shading_method;    // CONT: 0 cell by cell, 1 from contour polygons
  int curve_colour_mode;         // CURV: 0 rectangles, 1 symbols, 2 pixels
  int contour_outer_bands;       // CELL: 0 both, 1 upper, 2 lower, 3 none
  int contour_band_colour;       // COLO: 0 lower, 1 middle, 2 upper level
  uint8_t tube_curves_3d;        // CURV: 0 lines, 1 tubes
  uint8_t cull_mode;             // CULL: 0 off, 1 away from the eye, 2 towards it
  uint8_t solid_symbols_3d;      // SYMB: 0 flat markers, 1 3D solids
  uint8_t zscale_colours_off;    // ZSCA: 1 = no vertex colours from the z scale
  uint8_t material_face;         // 0 front (top), 1 back (bottom), 2 both
};

// Surface settings that the matrix routines read besides the surfaces: the
// mesh drawn over faces and the x/y range that replaces the axis scaling.
struct SurfaceSettingsState {
  int surface_mesh_mode;         // 0 off, 1 on, 2 only (hidden-line mesh), 3 edges, 4 corners
  int mesh_colour_front, mesh_colour_back;  // colour words, -1 = the current colour
  int surface_range_set;         // 1 = the range below replaces the axis scaling
  double surface_x_min, surface_x_max, surface_y_min, surface_y_max;  // as given
  // surclr: the colours of the upper and lower side (-1 = the current colour),
  // in force while surface_colours_set is 1.
  int surface_top_colour, surface_bottom_colour;
};

struct LightingState {
  int lighting_on;
  double light_x[8], light_y[8], light_z[8];
  int light_position_mode[8];  // 1 ABS box coordinates, 2 USER, 3 ANGL
  // A USER or ANGL position given inside a 3D system is converted for it at
  // once; the position and mode as given wait here for the next graf3d
  // (mode 0: nothing waits).
  int light_later_mode[8];
  double light_later_position[8][3];
  int light_on[8];
  double light_ambient[8][3], light_diffuse[8][3], light_specular[8][3];
  double light_attenuation_constant[8];
  double light_attenuation_linear[8];
  double light_attenuation_quadratic[8];
  // Index 0 the front material, 1 the back one.
  double material_ambient[2][3], material_diffuse[2][3], material_specular[2][3];
  double material_shininess[2];
  double global_ambient[3];
};

// The floating horizon of hidden-line drawings and the side colours of the
// line surfaces.  The two arrays are one block of 2 x horizon_columns values
// (the largest y raised into each plot-unit column, then the smallest).
struct HiddenLineState {
  int horizon_mode;              // 0 test only, 1 test, draw and raise, 2 raise only
  int32_t *horizon_max_y;
  int32_t *horizon_min_y;
  int64_t horizon_columns;       // entries of each array
  int horizon_pen_x, horizon_pen_y;
  int surface_side_drawn;        // side whose colour is on the pen: 0 none, 1 upper, 2 lower
  int surface_current_colour;    // the colour when the line surface started
};
