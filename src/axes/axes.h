// Internal interface of the 2D axis systems as the other subsystems use it.
// Axis numbers are 1 x, 2 y, 3 z; per-axis fields are indexed x = 0, y = 1, z = 2.
#pragma once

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
// Non-zero (after warning 27) when a value is not positive on a logarithmic
// axis without a substitute; the caller then draws nothing.
int check_log_positive_xy(GlobalState *st, const double *x, const double *y, int n);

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

// ---- Label, tick and name options -------------------------------------------------
// Writes value into the slots of the axes named by X, Y and Z among the first
// three characters of axes (either case).
void store_axis_setting(const char *axes, int value, int *x_slot, int *y_slot, int *z_slot);
// Exchanges the per-axis label and tick settings of axes a and b (1..3).
void swap_axis_settings(GlobalState *st, int a, int b);

// ---- Lines through the user origin ------------------------------------------------
// which: 1 the line y = 0, 2 the line x = 0, 3 both.
void draw_origin_lines(GlobalState *st, int which);

// ---- Calendar -----------------------------------------------------------------------
// is_leap_year and days_in_month are declared with the kernel's seams.
// The date of day number n of the base date; false (after warning 111) when no
// base date is set.
bool day_number_to_date(GlobalState *st, long long n, int *day, int *month, int *year);
// Day number of a date counted from the base date (which must be set).
long long day_number_of_date(const GlobalState *st, int day, int month, int year);
// Weekday 1 = Monday .. 7 = Sunday of a date of the proleptic Gregorian calendar.
int weekday_of_date(int day, int month, int year);
