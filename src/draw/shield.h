// Shielded regions: areas of the page that lines must not cross.  The region
// table lives in the state record (TransformShieldState); lines are cut
// against it on their way to the device.
#pragma once

#include "kelvor.h"
#include "kernel/state.h"

// Region kinds of the table's code words.
enum ShieldKind {
  kShieldRectangle = 1,
  kShieldRotatedRectangle = 2,
  kShieldCircle = 3,
  kShieldEllipse = 4,
  kShieldPie = 5,
  kShieldPolygon = 6,
};

// Appends a region of the current shield_owner.  Kinds 1..5 store the count
// values of x (plot units, origin shift included; angles in milliradians);
// kind 6 stores count and then the count points of x and y.  Warning 47 when
// the table has no room; values are held within 16 bits.
void shield_add_region(GlobalState *st, int kind, const double *x, const double *y, int count);

// Pen-code entry of the hidden-line pen: passes through when no region is
// registered, cuts draws against the regions otherwise.
void shield_vector(GlobalState *st, double x, double y, int pen);
// 3 when (x, y) lies inside a region in effect, else 2.
int point_in_shield(GlobalState *st, double x, double y);
// Intersection of the line through a0-a1 with the line through b0-b1;
// returns 1 with the point, 0 for parallel lines.
int line_intersection(double xa0, double ya0, double xa1, double ya1, double xb0, double yb0, double xb1,
                      double yb1, double *x, double *y);
