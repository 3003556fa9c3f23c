// The defaults of the axis settings, the axis system, the curves, legends, bars
// and pies, restored at every kelini and by reset.
#include "axes/axis_defaults.h"
#include "kernel/kernel.h"

namespace {

// Writes the starting values of a plot into the shared state, one function for each group: axis
// settings, axis system, curves, legends with bars and pies, axis lengths and the two style
// cycles. The functions do not call each other; each only overwrites its own fields. Lengths given
// as plain numbers go through pu into page units, and the circle spacing is divided by the unit
// factor, so the units must be settled before those groups run. The drawing code later reads these
// fields and changes some of them for a while, such as the signs of the tick lengths.
inline int pu(GlobalState *st, int n) { return convert_to_page_units(st, n); }

}  // namespace

void axis_settings_defaults(GlobalState *st) {
  for (int a = 0; a < 3; ++a) {
    st->axis_line_on[a] = 1;
    // The number of parts a step is divided into, not the number of ticks: 2 puts one minor tick
    // halfway between major ones, 1 leaves only major ticks and 0 draws none.
    st->tick_count[a] = 2;
    st->label_type[a] = 1;
    st->axis_log[a] = 0;
    st->label_log_form[a] = 2;
    st->label_exponent_style[a] = 0;
    st->label_digits_auto[a] = 0;
    st->label_digits[a] = 1;
    st->tick_position[a] = 0;
    st->label_position[a] = 0;
    st->label_orientation[a] = 0;
    st->label_justification[a] = 0;
    st->end_labels[a] = 0;
    st->name_justification[a] = 0;
    st->label_kind[a] = 0;
    st->label_distance[a] = pu(st, 24);
    st->name_distance[a] = pu(st, 30);
    st->date_order[a] = 0;
    st->date_language[a] = 0;
    st->month_form[a] = 0;
    st->year_form[a] = 0;
    st->date_label_step[a] = 0;
    st->date_case[a] = 0;
    st->date_tick_mode[a] = 0;
    st->day_form[a] = 1;
    st->date_separator[a] = '-';
    st->user_label_count[a] = 0;
    // An empty name makes draw_axis_name return before it measures or draws.
    st->axis_names[a][0] = '\0';
  }
  for (auto &label : st->user_labels) label[0] = '\0';
  // Stored as positive lengths. set_tick_direction gives them a sign while an axis is drawn and
  // makes them positive again at the end.
  st->minor_tick_length = pu(st, 16);
  st->major_tick_length = pu(st, 24);
  st->name_height = pu(st, 36);
  st->labels_right_justified = 0;
  st->reverse_y_name = 0;
  st->log_tick_mode = 0;
  st->time_label_colons = 0;
  st->colour_bar_label_extension = 0;
}

void axis_system_defaults(GlobalState *st) {
  st->colour_axis_system = 0;
  st->crossed_axes = 0;
  st->smith_admittance = 0;
  st->axes_suppressed = 0;
  st->upper_right_axes_off = 0;
  st->center_state = 0;
  st->axis_origin_given = 0;
  st->frame_thickness = 1;
  st->frame_colour = -1;
  st->axis_background_colour = -1;
  // -1 is no colour index here: part_colour skips it, so the part is drawn in the current colour.
  for (auto &axis : st->axis_part_colour)
    for (int &part : axis) part = -1;
  // Indexed by side - 1 and read by apply_axis_side_parts: sides 1 and 4 get line, ticks, labels
  // and name (4), sides 2 and 3 only line and ticks (2).
  const int parts[4] = {4, 2, 2, 4};
  for (int i = 0; i < 4; ++i) st->side_parts[i] = parts[i];
  st->title_position = 0;
  st->title_height = 0;
  st->title_shift = 0;
  st->title_justification = 0;
  st->time_label_form = 0;
  for (auto &line : st->title_lines) line[0] = '\0';
  st->grace_margin = -1;
  // With -1, set_axis_clipping widens the pixel window by one unit and takes one pixel back, so it
  // ends on the axis lines.
  st->active_grace_margin = -1;
  st->bar_series_count = 0;
  st->contour_count = 0;
  for (int &on : st->auto_scale_on) on = 0;
  st->buffer_mode = 1;
  // Starts the alternation in draw_tick_segment with a tick drawn from its base outwards.
  st->tick_direction_reversed = 0;
}

void curve_defaults(GlobalState *st) {
  st->curve_interpolation = 0;
  st->curve_attribute_change = 0;
  st->marker_increment = 0;
  st->dash_colour_count = 0;
  st->log_substitute_on = 0;
  st->log_substitute_exponent = 0.0;
  st->shaded_curve_count = 0;
  st->curve_thickness = 1;
  st->curve_change_interval = 1;
  st->curve_legend_index = 1;
  st->area_outline = 1;
  st->check_points = 1;
  st->symbol_size = pu(st, 36);
  st->marker_colour = -1;
  st->vector_colour = -1;
  st->circle_spacing = 10 / st->unit_factor;
  for (int &g : st->gap_check_on) g = 0;
  st->legend_stores_pattern = 0;
  st->spline_order = 3;
  st->spline_points = 200;
  st->parallel_line_offset = 0.0;
  st->arrow_head_angle = 20;
  st->arrow_head_length = 0.25;
  st->vector_scale = 0.0;
  st->arrow_size = 1.0;
  st->stream_method = 1;
  st->stream_max_points = 1000;
  st->stream_closure_check = 0;
  st->stream_closure_min_points = 10;
  st->stream_arrows = 0;
  st->stream_arrow_code = 1201;
  st->stream_ring_seeds = 4;
  // This and the similar long decimals below are single-precision values widened to double, here
  // 0.01; a rounded literal would shift results slightly.
  st->stream_step = 0.009999999776482582;
  st->stream_separation = 0.019999999552965164;
  st->stream_stop_factor = 0.5;
  st->stream_closure_distance = 0.004999999888241291;
  st->stream_arrow_spacing = 0.25;
  st->lic_min_hits = 1;
  st->lic_kernel_length = 10;
  st->lic_fast_length = 100;
  st->lic_fast = 1;
  st->lic_scale = 0;
  st->lic_step = 0.5;
}

void legend_bar_pie_defaults(GlobalState *st) {
  st->legend_initialised = 0;
  st->legend_text_in_curve_colour = 0;
  st->legend_multiline = 0;
  st->legend_layout = 0;
  st->legend_curve_count = 0;
  st->legend_background_colour = -1;
  st->legend_selection_count = -1;
  st->legend_entries_from_legpat = 0;
  st->legend_auto_position = 1;
  st->legend_width = 0;
  st->legend_height = 0;
  const double legend_values[6] = {4.0, 0.5, 1.0, 0.800000011920929, 2.0, 1.0};
  for (int i = 0; i < 6; ++i) st->legend_values[i] = legend_values[i];

  st->bar_label_digits = 1;
  st->bars_per_group = 1;
  st->financial_bar_style = 1;
  st->bar_group_index = 0;
  st->bar_direction = 0;
  st->bar_label_position = 0;
  st->bar_label_type = 0;
  st->bar_width_mode = 0;
  st->bars_from_axis = 0;
  st->bars_at_ticks = 0;
  st->bar_attribute_change = 0;
  st->bar_label_colour = -1;
  for (int &c : st->bar_colours) c = -1;
  st->bar_border_colour = -1;
  st->bar_width = 0.75;
  st->bar_3d_depth = -1.0;
  st->bar_3d_angle = 45.0;

  st->pie_percent_digits = 1;
  st->pie_data_digits = 1;
  st->pie_label_type = 1;
  st->pie_label_position = 0;
  st->pie_label_justification = 0;
  st->pie_vector_mode = 0;
  st->pie_3d = 0;
  st->pie_explode = 0;
  st->pie_colour_count = 0;
  st->pie_callback_on = 0;
  st->pie_label_colour = -1;
  st->pie_border_colour = -1;
  st->pie_attribute_change = 2;
  st->pie_vector_arrow = 2301;
  st->pie_3d_angle = 45.0;
  st->pie_3d_thickness = 0.20000000298023224;
  st->pie_rotation = 0.0;
  st->pie_distance[0] = st->pie_distance[1] = 1.0;
  st->pie_gap = 20.0;
  st->pie_label_left[0] = '\0';
  st->pie_label_right[0] = '\0';
  for (int &c : st->pie_top_colours) c = -1;
  for (int &c : st->pie_side_colours) c = -1;
}

// Without with_z the z length keeps its earlier value.
void default_axis_lengths(GlobalState *st, bool with_z) {
  st->axis_length[0] = st->default_axis_length_x;
  st->axis_length[1] = st->default_axis_length_y;
  if (with_z) st->axis_length[2] = st->default_axis_length_y;
}

void default_line_style_cycle(GlobalState *st) {
  for (int i = 1; i <= 30; ++i) {
    // Repeats the styles 0 to 7: i = 8 gives remainder 0, is raised to 8 and stores 7, i = 9
    // starts again at 0, and the last entry, i = 30, stores 5.
    int k = i % 8;
    if (k == 0) k = 8;
    st->line_style_cycle[i - 1] = k - 1;
  }
}

void default_pattern_cycle(GlobalState *st) {
  for (int i = 1; i <= 30; ++i) {
    // Repeats the patterns 0 to 17: i = 17 gives 16, i = 18 gives -1 and is stored as 17, i = 19
    // gives 0 again.
    int p = i % 18 - 1;
    st->pattern_cycle[i - 1] = p == -1 ? 17 : p;
  }
}
