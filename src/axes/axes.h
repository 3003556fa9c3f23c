// Internal interface of the 2D axis systems as the other subsystems use it.
// Axis numbers are 1 x, 2 y, 3 z; per-axis fields are indexed x = 0, y = 1, z = 2.
#pragma once

#include "axes/axis_clipping.h"
#include "kernel/state.h"

// ---- User-to-plot transforms ----------------------------------------------------
// Converts a user point of the current axis system to plot coordinates
// (plot units of the page, y downwards, without the origin shift): linear and
// logarithmic axes (clamped to +-1e6), polar, Smith-chart and map systems.
void user_to_plot(GlobalState *st, double x, double y, double *xp, double *yp);
// The same without the map branch: a map system is treated as linear.
void user_to_plot_no_map(GlobalState *st, double x, double y, double *xp, double *yp);
// A user length as plot units in polar and Smith-chart systems, 0 in others.
int user_length_to_plot(GlobalState *st, double r);
// 1 when NaN handling is on and v is not a number.
int is_missing_value(GlobalState *st, double v);

// ---- Data checks of the curves ----------------------------------------------------
// Warns about points outside the axis scaling and counts missing values;
// drawing goes on.
void check_points_in_scaling(GlobalState *st, const double *x, const double *y, int n);
// 0 when the user point lies within the axis scaling; 1 or 2 when x or y is
// missing or outside (after its message); such points are not drawn.
int check_point_in_scaling(GlobalState *st, double x, double y);
// 1 (after warning 27) when one of the n values is not positive on axis 1..3
// while that axis is logarithmic and has no neglog substitute; else 0.
int check_log_positive(GlobalState *st, const double *values, int n, int axis);
// check_log_positive on x for the x axis plus on y for the y axis: 0, 1 or 2;
// the caller draws nothing when it is not 0.
int check_log_positive_xy(GlobalState *st, const double *x, const double *y, int n);
// 1 when a curve breaks between two consecutive points: their difference
// along x or y (user units) exceeds the gap size of an axis whose gap check
// is on.
int gap_exceeded(GlobalState *st, double x1, double x2, double y1, double y2);

// ---- Curves and splines -------------------------------------------------------------
// The interpolating spline of the current mode (SPLI or PSPL) through n
// points, drawn with pen moves through the transform of the axis system.
void draw_spline_curve(GlobalState *st, const double *x, const double *y, int n);
// The CURV mode of Smith charts: straight segments in user coordinates,
// followed in chords of at most 10 plot units.
void draw_smith_curve(GlobalState *st, const double *x, const double *y, int n);
void draw_smith_segment(GlobalState *st, double x1, double y1, double x2, double y2);

// ---- Automatic scaling ----------------------------------------------------------
// Replaces start, end, first label and step of axis 1..3 by values chosen from
// the setscl data range, when automatic scaling is on for that axis.
void auto_scale_axis(GlobalState *st, double *a, double *e, double *org, double *step, int axis);
// Whole date steps of mode 1..7 (months, quarters ...) from day d1 towards d2.
int count_month_steps(GlobalState *st, double d1, double d2, int mode);
// The day number k date steps of mode 0..7 from d1 (towards d2); nominal gets
// the step's nominal length in days.
double date_step_offset(GlobalState *st, double d1, double d2, double *nominal, int k, int mode);

// ---- Label texts ------------------------------------------------------------------
// The text of label number index with value v (the exponent on logarithmic
// axes) on axis 1..3, by the axis's label settings; at most size - 1 characters.
void format_axis_label(GlobalState *st, double v, int index, int log, int axis, char *buf, int size);
// Decimals needed to print v exactly, -1 for none.
int label_digits_needed(double v);
// Length in plot units of a label text as nlmess measures it (levels 1..3).
int measure_label(GlobalState *st, const char *text);
// Length in plot units of the longest label of the axis.
int max_label_width(GlobalState *st, double e, double org, double step, int axis);
// Which label indices an end_labels mode draws among 0..n.
void end_label_selection(int n, int mode, int *first, int *last, int *stride);

// ---- The axis system and its frame -----------------------------------------------
// 1 when an axis with these parameters cannot be drawn (warnings 9, 10, 11);
// reports a start outside the page (4, 5), a first label outside the scaling
// (12) and a step of the wrong sign (50) without refusing.  (px, py) is the
// plot position of the axis start without the origin shift.
int check_axis_params(GlobalState *st, double a, double e, double org, double step, int n, int px, int py);
// Stores the x and y scaling of the current axis system.
void set_axis_scaling(GlobalState *st, double xa, double xe, double xorg, double xstep, double ya, double ye,
                      double yorg, double ystep);
// The axis window (clipping window of the system) and the clipping circle.
void set_axis_window(GlobalState *st, int nx, int ny);
// Fills the inside of the system with the axis background colour.
void fill_axis_background(GlobalState *st);
// Shifts the global origin so that the system with its surroundings is centred.
void center_axis_system(GlobalState *st);
// Space outside side 0 bottom, 1 right, 2 top, 3 left taken by ticks, labels and name.
int axis_outer_space(GlobalState *st, int side);
void swap_doubles(double *a, double *b);
void swap_ints(int *a, int *b);
// Exchanges two texts of at most n characters through tmp (n + 1 bytes each).
void swap_strings(char *a, char *b, char *tmp, int n);

// ---- Axis drawing -------------------------------------------------------------------
// Text settings that the labels of some types change for their duration.
struct LabelTextModes {
  int script, tex, mixed_on, mixed_set, mixed_start, mixed_end, eushft_defined;
  int eushft_chars[8];
};
void keep_text_modes(const GlobalState *st, LabelTextModes *m);
void restore_text_modes(GlobalState *st, const LabelTextModes *m);
// Label types EXP, FEXP and XEXP.
bool exponent_type(int type);
// Sets the colour of an axis part unless it is -1 (the current colour).
void part_colour(GlobalState *st, int colour);
// Sets colour again when the current colour differs from it.
void back_to(GlobalState *st, int colour);
// One axis of n plot units starting at (x, y): axis 1 horizontal with the x
// settings, 2 vertical with the y settings; flip 1 puts the labels and the
// name above or to the left.
void draw_axis(GlobalState *st, double a, double e, double org, double step, int n, const char *name, int flip,
               int x, int y, int log, int axis);
void draw_axis_ticks(GlobalState *st, double a, double e, double org, double step, int n, int minor, int major,
                     int ticks, int x, int y, int log, int tick_position, int axis);
// Returns the labels' extent across the axis.
int draw_axis_labels(GlobalState *st, double a, double e, double org, double step, int n, int flip, int x, int y,
                     int log, int axis);
void draw_axis_name(GlobalState *st, const char *name, int n, int flip, int x, int y, int w, int axis);
// Gives both tick lengths the sign of the side: positive points down or right.
void set_tick_direction(GlobalState *st, int flip, int tick_position);
// Mode 0 before side 1..4 reduces the axis's parts to the side's setgrf
// level; mode 1 after it puts them back.
void apply_axis_side_parts(GlobalState *st, int side, int mode);
// One tick; consecutive ticks are drawn in alternating directions.
void draw_tick_segment(GlobalState *st, int x1, int y1, int x2, int y2);

// ---- Curve attributes and their cycles ----------------------------------------------
// Copies the attributes of the series being drawn into legend entry k (1..80;
// larger numbers are only counted).
void legend_record_curve(GlobalState *st, int k);
// What a data series changes for its duration.
struct CurveCycleSaved {
  int colour;
  int line_style;
  int dash_pattern[10];
  int dash_length;
  bool line_style_cycled;
};
// Start of a series: applies the cycled colour and line style and records
// the pending legend entry.
void curve_cycle_begin(GlobalState *st, CurveCycleSaved *saved);
// End of a series: restores colour and line style and advances the cycle.
void curve_cycle_end(GlobalState *st, const CurveCycleSaved *saved);

// ---- Label, tick and name options -------------------------------------------------
// Writes value into the slots of the axes named by X, Y and Z among the first
// three characters of axes (either case).
void store_axis_setting(const char *axes, int value, int *x_slot, int *y_slot, int *z_slot);
// Exchanges the per-axis label and tick settings of axes a and b (1..3).
void swap_axis_settings(GlobalState *st, int a, int b);

// ---- Lines through the user origin ------------------------------------------------
// which: 1 the line y = 0, 2 the line x = 0, 3 both.
void draw_origin_lines(GlobalState *st, int which);
// The same codes, drawing axes with ticks but without labels and name.
void draw_crossing_axes(GlobalState *st, int which);

// ---- Polar axis systems and Smith charts ----------------------------------------------
// All in plot units round the centre (cx, cy) with radius r; angles phi in
// radians counter-clockwise on the page.
// One angle axis with the y settings: circle, ticks, labels and name.
void draw_polar_angle_axis(GlobalState *st, double a, double b, double org, double step, int cx, int cy, int r,
                           const char *name);
void draw_polar_axis_circle(GlobalState *st, int cx, int cy, int r);
void draw_polar_tick(GlobalState *st, int cx, int cy, int r, int length, double phi);
// The text modes of angle labels round a circle: labels of kind 2 or type 2
// take script control characters without TeX; the label colour is set.
// end_angle_labels restores the modes and the colour.
struct AngleLabelModes {
  int script, tex;
};
AngleLabelModes begin_angle_labels(GlobalState *st);
void end_angle_labels(GlobalState *st, const AngleLabelModes &kept, int colour);
// Returns the label's length.
int draw_polar_angle_label(GlobalState *st, int cx, int cy, int r, int index, double v, double phi);
void draw_polar_angle_name(GlobalState *st, int cx, int cy, int r, int widest, const char *name);
void draw_polar_frame(GlobalState *st, int cx, int cy, int r);
// Centres the circle of side l in the caller's lx x ly rectangle (or the
// rectangle on the centre given by axsorg) and makes the square's lower-left
// corner the plot origin.
void place_square_system(GlobalState *st, int lx, int ly, int l);
// grdpol after its argument checks: nrad circles per radius step, nang radial lines.
void draw_polar_grid(GlobalState *st, int nrad, int nang);
// Reflection coefficient g = (z - 1) / (z + 1) of the impedance z = x + iy;
// admittance charts take 1 / z first.
void reflection_coefficient(const GlobalState *st, double x, double y, double *gr, double *gi);
void draw_smith_real_axis(GlobalState *st, const double *xray, int nx, int x0, int y, int l, const char *name);
void draw_smith_circle_labels(GlobalState *st, const double *yray, int ny, int cx, int cy, int r, const char *name);

// ---- Calendar -----------------------------------------------------------------------
// is_leap_year and days_in_month are the kernel's.
// The date of day number n of the base date; false (after warning 111) when no
// base date is set.
bool day_number_to_date(GlobalState *st, long long n, int *day, int *month, int *year);
// Day number of a date counted from the base date (which must be set).
long long day_number_of_date(const GlobalState *st, int day, int month, int year);
// Weekday 1 = Monday .. 7 = Sunday of a date of the proleptic Gregorian calendar.
int weekday_of_date(int day, int month, int year);
