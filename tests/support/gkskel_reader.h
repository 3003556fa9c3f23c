// Reads the own metafile GKSKEL back into pen moves, draws and colours, in
// plot units of a square page, for tests of the drawing layer.
#pragma once

#include <string>
#include <vector>

struct MetafileOp {
  char kind;      // 'M' move, 'D' draw, 'C' colour
  double x, y;    // plot units (y downwards) for moves and draws
  int colour;     // colour index for 'C'
};

struct Metafile {
  double width_cm = 0, height_cm = 0;
  std::vector<MetafileOp> ops;
  bool ended = false;        // the end field 9 was read
  bool well_formed = true;   // every data line is a whole number of 10-character fields
};

// page: the longer page side in plot units (the coordinate unit of the file).
// page_height: the page height, to turn the file's upward y into plot y.
Metafile read_gkskel(const std::string &text, double page, double page_height);
