// Blocks of the per-thread state that belong to the 2D axis systems and plots.
// Per-axis arrays are indexed x = 0, y = 1, z = 2; side arrays bottom = 0,
// right = 1, top = 2, left = 3.
#pragma once

#include <cstdint>

struct AxisSettingsState {
  int default_axis_length_x;
  int default_axis_length_y;
  int default_axis_position_x;
  int default_axis_position_y;

  int axis_length[3];
  int axis_line_on[3];
  int tick_count[3];
  int label_type[3];
  int axis_log[3];
  int label_log_form[3];
  int label_exponent_style[3];
  int label_digits[3];
  int label_digits_auto[3];
  int tick_position[3];
  int label_position[3];
  int label_orientation[3];
  int label_justification[3];
  int end_labels[3];
  int label_distance[3];
  int name_distance[3];
  int name_justification[3];
  int label_kind[3];
  int date_order[3];
  int date_language[3];
  int month_form[3];
  int day_form[3];
  int year_form[3];
  int date_label_step[3];
  int date_case[3];
  int date_separator[3];
  int date_tick_mode[3];
  int user_label_count[3];
  char user_labels[300][33]; // 100 per axis, 32 characters and a terminator
  char axis_names[3][133];   // 132 characters and a terminator

  int minor_tick_length;
  int major_tick_length;
  int labels_right_justified;
  int reverse_y_name;
  int log_tick_mode;
  int time_label_colons;
  int name_height;
  uint8_t lsechk_setting;    // 0 ON, 1 OFF; kept for the life of the state
};

struct AxisSystemState {
  int axis_system_kind;      // 0 graf, 1 polar, 2 map, 3 3D, 4 Smith chart
  int axis_position_x;       // lower left corner of the axis rectangle
  int axis_position_y;
  int axis_origin_given;
  int crossed_axes;
  int smith_admittance;
  int axes_suppressed;
  int upper_right_axes_off;
  int center_state;
  int frame_thickness;
  int frame_colour;
  int axis_background_colour;
  int axis_part_colour[3][4]; // line, ticks, labels, name of each axis
  int side_parts[4];
  int grace_margin;
  int active_grace_margin;
  int colour_axis_system;
  int auto_scale_on[3];
  int bar_series_count;
  int contour_count;
  int buffer_mode;
  int polar_start_direction;
  int polar_clockwise;
  int polar_labels_horizontal;

  // Titles.
  char title_lines[4][133];
  int title_position;
  int title_height;
  int title_shift;
  int title_justification;
  int time_label_form;

  int axis_origin_x;         // user origin of crossed systems; centre of polar and Smith charts
  int axis_origin_y;

  // Scaling of the current axis system, kept after endgrf until the next set-up.
  double axis_scaling[3][4]; // start, end, first label, step (exponents on log axes)
  double scaling_range[4];   // x min, x max, y min, y max in user units
  double axis_scale_factor[2]; // plot units per scaling unit of x and y
  double plot_origin_x;      // plot position of the scaling start
  double plot_origin_y;
  double auto_scale_min[3];  // data ranges given by setscl
  double auto_scale_max[3];
  int axis_window[4];        // x1, y1, x2, y2 with the origin shift
  int saved_clip_window[4];
  int axis_window_right;
  int axis_window_top;
  int saved_side_line_on;    // side-part exchange set
  int saved_side_tick_count;
  int saved_side_label_type;
  char saved_side_name[133];
  int tick_direction_reversed; // the next tick is drawn from its second point to its first
  char title_underline[4];   // '1' underline the title line, '0' plain
};

struct CurveAttributeState {
  int nan_handling;
  int check_points;

  // Shading pattern and the hatch lines derived from it.
  int shade_pattern;         // as selected: 0..17, a code of 18 or more, or a mypat code
  double shade_density_factor;
  double hatch_sin_cos[2];
  int hatch_angle;           // degrees 0..179
  int hatch_cross;
  int shade_kind;            // 0 no fill
  int shade_spacing_digit;
  double hatch_spacing;      // plot units
  int hatch_group_lines, hatch_group_gap;
  int hatch_line_skipped;
  int hatch_group_counter, hatch_skip_counter;
  int hatch_angle_current;   // angle of the pass being hatched
  int area_outline;

  // The 30-entry cycles of curves, bars and pies.
  int line_style_cycle[30];
  int colour_cycle[30];
  int pattern_cycle[30];
  int curves_since_change;
  int attribute_cycle_index;

  // Symbols.
  int symbol_size;           // plot units
  double symbol_angle;       // degrees, counter-clockwise
  int max_symbol_number;
  int user_symbol_number;
  double *user_symbol_x;     // heap arrays of user_symbol_points entries
  double *user_symbol_y;
  int user_symbol_fill;
  int curve_symbol;

  // Curves.
  int curve_interpolation;
  int curve_attribute_change;
  int curve_change_interval;
  int curve_legend_index;
  int curve_thickness;
  int marker_increment;
  int marker_colour;
  int log_substitute_on;
  double log_substitute_exponent; // log10 of the neglog value
  int shaded_curve_count;
  int gap_check_on[3];
  double gap_size[3];        // user units, read only while the flag of the axis is on
  int legend_stores_pattern; // 1: the next legend entry keeps the shading pattern
  int spline_order, spline_points;
  double circle_spacing;     // plot units per segment of circles and arcs

  // Vector fields, streamlines and line integral convolution.
  int vector_colour;
  int arrow_head_angle;
  double arrow_head_length;
  double vector_scale;
  double arrow_size;
  int stream_method;
  int stream_max_points;
  int stream_closure_check;
  int stream_closure_min_points;
  int stream_arrows;
  int stream_arrow_code;
  int stream_ring_seeds;
  double stream_step;
  double stream_separation;
  double stream_stop_factor;
  double stream_closure_distance;
  double stream_arrow_spacing;
  int lic_min_hits;
  int lic_kernel_length;
  int lic_fast_length;
  int lic_fast;
  int lic_scale;
  double lic_step;
};

struct LegendBarPieState {
  int legend_initialised;
  int legend_text_in_curve_colour;
  int legend_multiline;
  int legend_layout;
  int legend_curve_count;
  int legend_background_colour;
  int legend_selection_count;
  int legend_record_pending;
  int legend_entries_from_legpat;
  int legend_auto_position;
  int legend_position_x, legend_position_y;
  int legend_width, legend_height;
  double legend_values[6];   // PATT, MARG, LINE, SYMB, HSPA, DIST
  // Legend entries recorded by the curves, bars, pies and contours.
  int legend_entry_line_style[80];       // -1 no line
  int legend_entry_dash[80][11];         // element count, then the elements
  int legend_entry_dash_colours[80][11]; // colour count, then the colours
  int legend_entry_symbol[80];           // -1 no symbol
  int legend_entry_thickness[80];
  int legend_entry_line_width[80];
  int legend_entry_colour[80];
  int legend_entry_marker_colour[80];
  int legend_entry_pattern[80];          // -1 none
  char legend_entry_from_legpat[80];     // '1' for entries given by legpat

  // The caller's legend buffer as legini set it up, and the layout.
  int legend_line_length;    // characters per buffer line
  int legend_line_count;     // lines of the buffer
  int legend_title_wider;    // 1 while the title is wider than the entries
  int legend_entries_width;  // entry block without margins and frame
  int legend_table_size;     // columns of a table legend
  int legend_table_order;    // 0 entries fill the columns, 1 the rows
  int legend_selection[80];  // line numbers of legsel
  char legend_title[133];

  int bar_label_digits;
  int bars_per_group;
  int financial_bar_style;
  int bar_group_index;
  int bar_direction;
  int bar_label_position;
  int bar_label_type;
  int bar_width_mode;
  int bars_from_axis;
  int bars_at_ticks;
  int bar_attribute_change;
  int bar_label_colour;
  int bar_colours[3];
  int bar_border_colour;
  double bar_width;
  double bar_3d_depth;
  double bar_3d_angle;
  double bar_group_gap;      // set only by bargrp; kept by kelini and reset

  int pie_percent_digits;
  int pie_data_digits;
  int pie_label_type;
  int pie_label_position;
  int pie_label_justification;
  int pie_vector_mode;
  int pie_3d;
  int pie_explode;
  int pie_colour_count;
  int pie_callback_on;
  int pie_label_colour;
  int pie_border_colour;
  int pie_attribute_change;
  int pie_vector_arrow;
  double pie_3d_angle;
  double pie_3d_thickness;
  double pie_rotation;
  double pie_distance[2];
  double pie_gap;
  char pie_label_left[21];   // texts before and after pie labels
  char pie_label_right[21];
  int pie_top_colours[30];   // pieclr: segment faces and 3D walls; -1 none
  int pie_side_colours[30];
};

struct DateState {
  int base_day, base_month, base_year;
  int base_day_of_year;
  int base_date_set;
};

struct QuickPlotState {
  int quick_scale_fixed[3];
  // The scalings of qplscl: start, end, first label and step per axis.
  double quick_scale_start[3];
  double quick_scale_end[3];
  double quick_scale_first[3];
  double quick_scale_step[3];
};
