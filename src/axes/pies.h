// Internal interface of the pie charts: the values of one segment that the
// user routine of piecbk may change, the label step of each segment and the
// callback's two calling conventions.
#pragma once

#include "kernel/state.h"

// One segment while it is drawn, in the order of the user routine's arguments.
struct PieSegment {
  int number;        // 1..n, read only
  double value;      // absolute data value, read only
  double percentage; // value x 100 / sum, read only
  int radius;        // plot units; ignored by 3D pies
  int offset;        // plot units away from the centre
  double direction;  // degrees of that move
  int label_dx;      // plot units added to an outside label box
  int label_dy;
  int draw;          // 0: no face, wall or outline
  int label;         // 0: no label
};

// The user routine as piecbk takes it (the by-value convention of a plot).
using PieRoutine = void (*)(int, double, double, int *, int *, double *, int *, int *, int *, int *);
// Keeps the user routine in the back-end record (created when missing);
// false after warning 53 when the record cannot be allocated.
bool store_pie_callback(GlobalState *st, PieRoutine routine);
// Calls the stored routine with the segment's values: all by address when
// callbacks_by_reference is 1, else the first three by value.
void invoke_pie_routine(GlobalState *st, int *number, double *value, double *percentage, int *radius, int *offset,
                        double *direction, int *label_dx, int *label_dy, int *draw, int *label);

// What the label step of a segment needs to know of the chart.
struct PieLabelPlace {
  int cx, cy;        // chart centre
  int dx, dy;        // the segment's offset vector
  int r;             // base radius
  int R;             // segment radius (r for 3D pies)
  bool pie_3d;
  int ry, depth;     // 3D pies: y semi-axis and wall height
  double middle;     // middle angle, degrees
  double half_sweep; // degrees
  int aligned_width; // widest label of the chart, for aligned labels
};

// Box size of a segment's label in plot units; both 0 without lines.
void measure_pie_label(GlobalState *st, const char *labels, int lines_per_segment, int segment, double value,
                       double percentage, int *width, int *height);
// The label step of one segment; true when the box was placed inside, which
// leaves one user shielding rectangle registered for the caller to remove.
bool draw_pie_label(GlobalState *st, const char *labels, int lines_per_segment, const PieSegment &seg,
                    const PieLabelPlace &place);
// One value line: prefix, the number, " % " or a blank, suffix; at most
// capacity - 1 characters.
void format_pie_value(char *line, int capacity, const char *prefix, const char *suffix, double number, int digits,
                      bool percentage);
