// 3D objects block of the per-thread state: the object transformation that
// the 3D pipeline applies, the rotation of primitives about their centres,
// and the settings of 3D tubes and solid symbols.
#pragma once

#include <cstdint>

struct Objects3DState {
  // rot3d: angles in degrees about x, y and z, their sines and cosines, and
  // which of the three rotations apply.
  double rotation_angles[3];
  double rotation_sin[3], rotation_cos[3];
  uint8_t rotation_active[3];
  // The object matrix (row-major 3 x 4, the fourth column the translation)
  // and whether it applies.
  double object_matrix[12];
  uint8_t object_matrix_active;

  // Tubes of 3D curves: the radius in box units and the number of sides
  // (0 = chosen from the radius).
  double tube_thickness_3d;
  int tube_sides;

  // Solid symbols: the base size in box units and how cube sides are found
  // (0 from the size, 1 from symbol_cell_size, 2 from symbol_cells).
  double symbol_size_3d;
  int symbol_size_mode_3d;
  double symbol_cell_size[3];
  int symbol_cells[3];
};
