// Geometry, frame and scaling options of the axis systems and their queries.
#include <cstring>

#include "axes/axes.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// The longest axis, in plot units: 2^30, so that an axis placed anywhere
// within as much of the page keeps its ends in the int range.
constexpr int kMaxAxisLength = 1 << 30;

// A plot position on the page: x + origin_x within 0..page_width, then
// y + origin_y within 0..page_height; warning 2 with the failing sum.
bool position_on_page(GlobalState *st, int x, int y) {
  // Both ends count as on the page: with origin_x 200, an x of -200 gives 0 and passes, while -201
  // gives -1 and is refused.
  const int sx = x + st->origin_x;
  if (sx < 0 || sx > st->page_width) {
    warn_detail_integer(st, 2, sx);
    return false;
  }
  const int sy = y + st->origin_y;
  if (sy < 0 || sy > st->page_height) {
    warn_detail_integer(st, 2, sy);
    return false;
  }
  return true;
}

}  // namespace

// Both lengths are checked before either is stored, so a refused call leaves the old pair intact.
// The minimum of 2 matters because the scale factor is (length - 1) / (e - a), which a length of 1
// would turn into zero.
void axslen(int nx, int ny) {
  GlobalState *st = enter_routine(1, 1, "axslen");
  if (!st) return;
  // Longer axes would carry their ends, ticks and frames out of the int
  // range of plot coordinates.
  if (nx < 2 || nx > kMaxAxisLength) {
    warn_detail_integer(st, 2, nx);
    return;
  }
  if (ny < 2 || ny > kMaxAxisLength) {
    warn_detail_integer(st, 2, ny);
    return;
  }
  st->axis_length[0] = nx;
  st->axis_length[1] = ny;
}

void axspos(int x, int y) {
  GlobalState *st = enter_routine(1, 1, "axspos");
  if (!st || !position_on_page(st, x, y)) return;
  st->axis_position_x = x;
  st->axis_position_y = apply_page_origin_y(st, y);
  // Whichever of axspos and axsorg ran last decides: with the flag at 0, graf keeps this position
  // and computes the crossing point of a crossed system from it.
  st->axis_origin_given = 0;
}

// For a crossed system graf derives the rectangle from this point and overwrites the axis
// position. With length 1001, scaling -10 to 10 and x = 1500, the left edge becomes 1000 * -10 /
// 20 + 1500 = 1000.
void axsorg(int x, int y) {
  GlobalState *st = enter_routine(1, 1, "axsorg");
  if (!st || !position_on_page(st, x, y)) return;
  st->axis_origin_x = x;
  st->axis_origin_y = apply_page_origin_y(st, y);
  st->axis_origin_given = 1;
}

void axstyp(const char *type) {
  GlobalState *st = enter_routine(1, 1, "axstyp");
  if (!st) return;
  // One keyword list serves two independent settings: the first pair sets crossed_axes to 0 or 1,
  // the second smith_admittance, and neither pair touches the other's field.
  const int k = match_keyword(st, type, "RECT+CROS+IMPE+ADMI", 4);
  if (k == 1 || k == 2) st->crossed_axes = k - 1;
  if (k == 3 || k == 4) st->smith_admittance = k - 3;
}

static void set_axis_scale(const char *routine, const char *type, const char *axes) {
  GlobalState *st = enter_query(routine);
  const int k = match_keyword(st, type, "LIN +LOG ", 2);
  // A stored 1 makes the later axis limits exponents of ten, so 0 to 3 then covers 1 to 1000.
  if (k > 0) store_axis_setting(axes, k - 1, &st->axis_log[0], &st->axis_log[1], &st->axis_log[2]);
}

void axsscl(const char *type, const char *axes) { set_axis_scale("axsscl", type, axes); }
void scale(const char *type, const char *axes) { set_axis_scale("scale", type, axes); }

void axends(const char *mode, const char *axes) {
  GlobalState *st = enter_query("axends");
  const int k = match_keyword(st, mode, "NONE+NOFI+NOLA+NOEN+ENDS+FIRS+LAST", 7);
  if (k > 0) store_axis_setting(axes, k - 1, &st->end_labels[0], &st->end_labels[1], &st->end_labels[2]);
}

void axclrs(int colour, const char *part, const char *axes) {
  GlobalState *st = enter_query("axclrs");
  const int k = match_keyword(st, part, "LINE+TICK+LABE+NAME+ALL ", 5);
  if (k == 0) return;
  if (check_range(st, colour, -1, -2) != 0) return;
  // Column p holds the part in keyword order: TICK gives k = 2 and so reaches column 1 alone,
  // while ALL gives 5 and fills the four columns.
  for (int p = 0; p < 4; ++p) {
    if (k != 5 && p != k - 1) continue;
    store_axis_setting(axes, colour, &st->axis_part_colour[0][p], &st->axis_part_colour[1][p],
                       &st->axis_part_colour[2][p]);
  }
}

void ax2grf() {
  GlobalState *st = enter_query("ax2grf");
  // graf then leaves out the upper and right sides, and the centring reserves no space for them.
  st->upper_right_axes_off = 1;
}

void axsbgd(int colour) {
  GlobalState *st = enter_query("axsbgd");
  // -1 means no fill when the axis system is set up, but axsers then erases with the page
  // background instead.
  st->axis_background_colour = colour;
}

void frame(int n) {
  GlobalState *st = enter_query("frame");
  st->frame_thickness = n;
}

void frmclr(int colour) {
  GlobalState *st = enter_query("frmclr");
  if (check_range(st, colour, -1, -2) == 0) st->frame_colour = colour;
}

void grace(int n) {
  GlobalState *st = enter_query("grace");
  // The margin widens the axis window on its four sides when that window is next set up; a window
  // already in place keeps its old limits.
  st->grace_margin = n;
}

void rvynam() {
  GlobalState *st = enter_query("rvynam");
  st->reverse_y_name = 1;
}

void center() {
  GlobalState *st = enter_query("center");
  // graf centres on state 1 and moves it to 2. Testing for 0 keeps a repeated call from requesting
  // the centring again once it has been done.
  if (st->center_state == 0) st->center_state = 1;
}

void box2d() {
  GlobalState *st = enter_routine(1, 3, "box2d");
  if (!st || st->frame_thickness == 0) return;
  const int nx = st->axis_length[0], ny = st->axis_length[1];
  // Plot y grows downwards and the position is the lower left corner, so the top row is y - ny +
  // 1: position 2000 and length 1000 cover rows 1001 to 2000.
  draw_rectangle_frame(st, st->axis_position_x, st->axis_position_y - ny + 1, nx, ny, st->frame_thickness, 0.0);
}

void axsers() {
  GlobalState *st = enter_routine(2, 3, "axsers");
  if (!st) return;
  KeepRoutineName keep(st);
  int e = 1;
  if (st->device_code != kDevGkskel) {
    // The inset is one pixel in plot units, so the erased area stays inside the axis lines: a
    // scale of 0.25 gives 4 units, and a scale of 4 rounds to 0 and is raised to 1.
    e = st->plot_to_pixel_scale > 0 ? device_round(1.0 / st->plot_to_pixel_scale) : 1;
    if (e < 1) e = 1;
  }
  const int nx = st->axis_length[0], ny = st->axis_length[1];
  // With position 300, length 1000 and e = 4, x runs from 304 to 1295, which is 992 units or the
  // length less 2e.
  const int x1 = st->axis_position_x + e, y1 = st->axis_position_y - ny + e + 1;
  const int x2 = st->axis_position_x + nx - 1 - e, y2 = st->axis_position_y - e;
  const int colour = st->axis_background_colour != -1 ? st->axis_background_colour : st->background_index;
  // The corners come from stored positions, whose y has already been through apply_page_origin_y;
  // the flag is raised just for the nested call and then put back.
  const uint8_t saved = st->internal_coordinates;
  st->internal_coordinates = 1;
  recfll(x1, y1, x2 - x1 + 1, y2 - y1 + 1, colour);
  st->internal_coordinates = saved;
}

void axgit() {
  GlobalState *st = enter_routine(2, 3, "axgit");
  if (st) draw_origin_lines(st, 3);
}

int getaxc() {
  GlobalState *st = enter_routine(1, 3, "getaxc");
  return st ? st->center_state : 0;
}

int getgrc() {
  GlobalState *st = enter_routine(1, 3, "getgrc");
  return st ? st->grace_margin : 0;
}

void getlen(int *nx, int *ny, int *nz) {
  GlobalState *st = enter_routine(1, 3, "getlen");
  if (!st) return;
  if (nx) *nx = st->axis_length[0];
  if (ny) *ny = st->axis_length[1];
  if (nz) *nz = st->axis_length[2];
}

void getpos(int *x, int *y) {
  GlobalState *st = enter_routine(1, 3, "getpos");
  if (!st) return;
  if (x) *x = st->axis_position_x;
  // The stored y goes through the same origin conversion that axspos applied on input.
  if (y) *y = apply_page_origin_y(st, st->axis_position_y);
}

void getscl(int *ix, int *iy, int *iz) {
  GlobalState *st = enter_routine(1, 3, "getscl");
  if (!st) return;
  if (ix) *ix = st->axis_log[0];
  if (iy) *iy = st->axis_log[1];
  if (iz) *iz = st->axis_log[2];
}

void getscm(int *ix, int *iy, int *iz) {
  GlobalState *st = enter_routine(1, 3, "getscm");
  if (!st) return;
  if (ix) *ix = st->auto_scale_on[0];
  if (iy) *iy = st->auto_scale_on[1];
  if (iz) *iz = st->auto_scale_on[2];
}

void getgrf(double *a, double *e, double *org, double *step, const char *axis) {
  GlobalState *st = enter_routine(2, 3, "getgrf");
  if (!st) return;
  const char c = axis ? axis[0] : '\0';
  const char letter = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (letter != 'X' && letter != 'Y' && letter != 'Z') {
    warn_detail_text(st, 2, axis ? axis : "");
    return;
  }
  // X and Y are available from level 2, but Z needs level 3, hence the second entry check with a
  // higher minimum.
  if (letter == 'Z' && !enter_routine(3, 3, "getgrf")) return;
  const int i = letter - 'X';
  // On log axes start, end, first label and step are returned as exponents, not as user values.
  double v[4] = {st->axis_scaling[i][0], st->axis_scaling[i][1], st->axis_scaling[i][2], st->axis_scaling[i][3]};
  // Inside a 3D system the box scaling of the 3D axes is returned.
  if (st->level == 3 && st->axis_system_kind == 3) {
    const double box[3][4] = {
        {st->box_x_start, st->box_x_end, st->box_x_label_origin, st->box_x_step},
        {st->box_y_start, st->box_y_end, st->box_y_label_origin, st->box_y_step},
        {st->box_z_start, st->box_z_end, st->box_z_label_origin, st->box_z_step},
    };
    // Replaces the four values together, for X and Y as well as Z, so a result does not mix 2D and
    // box scaling.
    std::memcpy(v, box[i], sizeof v);
  }
  if (a) *a = v[0];
  if (e) *e = v[1];
  if (org) *org = v[2];
  if (step) *step = v[3];
}
