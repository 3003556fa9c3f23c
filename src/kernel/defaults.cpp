// The per-plot defaults, restored at every kelini and by reset("ALL"): every
// plot setting of every subsystem.  The first-use settings (output options,
// page, file names, window geometry, error device) are not touched.
#include "draw/areas.h"
#include "draw/backends/ps_writer.h"
#include "draw/draw.h"
#include "kernel/defaults.h"
#include "kernel/kernel.h"
#include "kernel/plot.h"
#include "scene3d/scene3d.h"
#include "screen/output_record.h"
#include "text/text.h"

namespace {

inline int pu(GlobalState *st, int n) { return convert_to_page_units(st, n); }

void plot_core_defaults(GlobalState *st) {
  st->origin_x = 0;
  st->origin_y = 0;
  st->clip_border = 0;
  st->clip_mode = 0;
  st->page_origin_bottom = 0;
  st->window_finish_mode = 0;
  st->window_continue_key = 0;
  st->window_delay_ms = 10000;
  st->window_type = 0;
  st->cursor_shape = 1;
  st->cursor_position_mode = 0;
  st->cursor_units_pixels = 0;
  st->next_window_page_set = 0;
  st->zbuffer_resolution_factor = 1.5;
  st->zbuffer_depth_mode = 1;
  st->depth_sort_mode = 1;
  st->warnings_on = 1;
  st->protocol_mode = 1;
}

void line_defaults(GlobalState *st) {
  st->line_style = 0;
  st->line_join = 2;
  st->line_cap = 2;
  st->miter_limit = 2.0;
  st->hidden_line_mode = 0;
  st->max_symbol_number = 23;
  st->user_symbol_number = 0;
  st->symbol_angle = 0.0;
  st->hardware_lines = 1;
  st->hardware_shading = 1;
}

void axis_settings_defaults(GlobalState *st) {
  for (int a = 0; a < 3; ++a) {
    st->axis_line_on[a] = 1;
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
    st->axis_names[a][0] = '\0';
  }
  for (auto &label : st->user_labels) label[0] = '\0';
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
  for (auto &axis : st->axis_part_colour)
    for (int &part : axis) part = -1;
  const int parts[4] = {4, 2, 2, 4};
  for (int i = 0; i < 4; ++i) st->side_parts[i] = parts[i];
  st->title_position = 0;
  st->title_height = 0;
  st->title_shift = 0;
  st->title_justification = 0;
  st->time_label_form = 0;
  for (auto &line : st->title_lines) line[0] = '\0';
  st->grace_margin = -1;
  st->active_grace_margin = -1;
  st->bar_series_count = 0;
  st->contour_count = 0;
  for (int &on : st->auto_scale_on) on = 0;
  st->buffer_mode = 1;
  st->tick_direction_reversed = 0;
}

void colour_bar_defaults(GlobalState *st) {
  st->colour_bar_width = pu(st, 85);
  st->colour_bar_spacing = pu(st, 85);
  st->colour_bar_shift_x = 0;
  st->colour_bar_shift_y = 0;
  st->skip_background_points = 0;
  st->colour_resolution_mode = 0;
  st->colour_bar_frame = 0;
  st->colour_bar_position = 0;
  st->colour_bar_justification = 0;
  const int point = pu(st, 1) < 1 ? 1 : pu(st, 1);
  st->colour_point_width = point;
  st->colour_point_height = point;
  st->colour_bar_enabled = 1;
}

void view_3d_defaults(GlobalState *st) {
  st->box_length_x = st->box_length_y = st->box_length_z = 2.0;
  st->view_point_mode = 0;
  st->focus_mode = 0;
  for (double &f : st->focus_box) f = 0.0;
  st->label_style_3d = 0;
  st->plane_active = 0;
  st->no_hidden_lines = 0;
  st->clip_mode_3d = 0;
  st->tube_sides = 0;
  st->symbol_size_mode_3d = 0;
  st->view_up_angle = 0.0;
  st->view_half_angle = 0.24497869610786438;
  st->clip_front = 1.0;
  st->clip_back = -1.0;
  st->axis_end_labels_3d = 1;
  st->depth_sort_active = 0;
  st->object_matrix_active = 0;
  st->projection_mode = 0;
  st->getmat_range_x = 2;
  st->getmat_range_y = 2;
  st->getmat_weight_exponent = 2.0;
  st->symbol_size_3d = 0.07999999821186066;
  st->tube_thickness_3d = 0.03999999910593033;
  st->ortho_scale = 1.0;
  for (uint8_t &r : st->rotation_active) r = 0;
}

void map_defaults(GlobalState *st) {
  st->map_projection = 0;
  st->map_axis_option = 0;
  st->map_level = 0;
  st->map_base = 0;
  st->map_latitude_labels = 0;
  st->map_world_option = 0;
  st->map_parallel_mode = 0;
  st->map_no_limit_clip = 0;
  st->map_label_form = 0;
  st->map_file_type = 0;
  st->map_directory_set = 0;
  st->map_line_mode = 1;
  st->map_visible_radius = 1.57079635;
  st->map_centre_longitude = 0.0;
  st->map_centre_latitude = 0.0;
  st->map_southern_cone = 0;
  st->polar_start_direction = 0;
  st->polar_clockwise = 0;
  st->polar_labels_horizontal = 0;
  st->clip_shape = 0;
  st->hatching_active = 0;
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

void surface_contour_defaults(GlobalState *st) {
  st->keep_horizon = 0;
  st->surface_iso_lines = 0;
  st->surface_colours_set = 0;
  st->z_colour_scale_on = 0;
  st->surface_visibility = 0;
  st->contour_label_orientation = 0;
  st->contour_label_mode = 0;
  st->contour_label_active = 0;
  st->contour_colour_count = 0;
  st->mesh_edge_only = 0;
  st->contour_label_digits = 1;
  st->contour_label_distance = pu(st, 500);
  st->contour_label_colour = -1;
  st->contour_label_margin = 0.5;
  st->contour_label_arc_ratio = 1.5;
  st->contour_label_max_bend = 5.0;
  st->contour_label_gap = 0.5;
}

void transform_shield_defaults(GlobalState *st) {
  st->plot_transform_on = 0;
  st->shield_table_used = 0;
  st->shield_owner = 0;
  st->shield_region_count = 0;
  for (int &a : st->auto_shield) a = 0;
}

void output_file_defaults(GlobalState *st) {
  st->file_box_set = 0;
  st->file_colour_mode = 0;
  st->image_clip_set = 0;
  st->tiff_window_set = 0;
  st->colour_table_from_file = 0;
  st->ply_output_on = 0;
  st->file_window_set = 0;
  st->tiff_origin[0] = st->tiff_origin[1] = 0;
}

void image_lighting_defaults(GlobalState *st) {
  st->image_mode_open = 0;
  st->pixel_colour_mode = 0;
  st->pixel_row_order = 0;
  st->image_box_set = 0;
  st->image_size_set = 0;
  st->alpha_value = 255;
  st->transparency_depth = 0;
  st->transparency_auto = 0;
  st->transparency_background = 0;
  st->zbuffer_requested = 0;
  st->zbuffer_colour_plot = 0;
  st->image_transparent_colour = -1;
  st->lighting_on = 0;
  for (int i = 0; i < 8; ++i) {
    st->light_x[i] = 4.0;
    st->light_y[i] = -5.0;
    st->light_z[i] = 4.0;
    st->light_position_mode[i] = 1;
    st->light_later_mode[i] = 0;
    st->light_on[i] = i == 0 ? 1 : 0;
    for (int c = 0; c < 3; ++c) {
      st->light_ambient[i][c] = 0.0;
      st->light_diffuse[i][c] = 1.0;
      st->light_specular[i][c] = 1.0;
    }
    st->light_attenuation_constant[i] = 1.0;
    st->light_attenuation_linear[i] = 0.0;
    st->light_attenuation_quadratic[i] = 0.0;
  }
  for (int f = 0; f < 2; ++f) {
    for (int c = 0; c < 3; ++c) {
      st->material_ambient[f][c] = 0.20000000298023224;
      st->material_diffuse[f][c] = 0.800000011920929;
      st->material_specular[f][c] = 0.0;
    }
    st->material_shininess[f] = 0.0;
  }
  for (double &g : st->global_ambient) g = 0.20000000298023224;
}

void logo_defaults(GlobalState *st) {
  st->logo_default_position = 1;
  st->logo_filled = 1;
  st->logo_size = pu(st, 300);
  st->logo_colour_set = 0;
  st->logo_angle = 0.0;
}

}  // namespace

// ---- Helpers shared with reset ------------------------------------------------

void default_axis_lengths(GlobalState *st, bool with_z) {
  st->axis_length[0] = st->default_axis_length_x;
  st->axis_length[1] = st->default_axis_length_y;
  if (with_z) st->axis_length[2] = st->default_axis_length_y;
}

void default_message_destination(GlobalState *st) {
  st->message_file = st->error_file;
  st->message_unit = st->error_file ? 17 : 6;
}

void default_page_clip_window(GlobalState *st) {
  st->clip_window[0] = 0;
  st->clip_window[1] = 0;
  st->clip_window[2] = st->page_width;
  st->clip_window[3] = st->page_height;
}

void default_line_style_cycle(GlobalState *st) {
  for (int i = 1; i <= 30; ++i) {
    int k = i % 8;
    if (k == 0) k = 8;
    st->line_style_cycle[i - 1] = k - 1;
  }
}

void default_colour_cycle(GlobalState *st) {
  for (int i = 1; i <= 30; ++i) {
    int k = i % 8;
    if (k == 0) k = 8;
    st->colour_cycle[i - 1] = st->curve_colours[k - 1];
  }
}

void default_pattern_cycle(GlobalState *st) {
  for (int i = 1; i <= 30; ++i) {
    int p = i % 18 - 1;
    st->pattern_cycle[i - 1] = p == -1 ? 17 : p;
  }
}

// ---- The defaults ----------------------------------------------------------------

void set_default_attributes(GlobalState *st) {
  // 1. Solid lines.
  const int solid_pattern[1] = {1};
  myline(solid_pattern, 1);

  // 2. The colour table of the device.
  st->current_colour = 0;
  setvlt(st->device_code == kDevPost ? "rgrey" : "rainbo");

  // 3. Messages go to the error file when one is open, else to standard output.
  default_message_destination(st);

  // 4. Axis system and clipping window.
  st->axis_position_x = st->default_axis_position_x;
  st->axis_position_y = st->default_axis_position_y;
  default_axis_lengths(st, true);
  default_page_clip_window(st);

  // 5. The field defaults.
  plot_core_defaults(st);
  line_defaults(st);
  text_default_attributes(st);
  axis_settings_defaults(st);
  axis_system_defaults(st);
  colour_bar_defaults(st);
  view_3d_defaults(st);
  shading_mode_defaults(st);
  map_defaults(st);
  select_shade_pattern(st, 0);
  curve_defaults(st);
  st->shade_density_factor = 1.0;
  resatt();
  legend_bar_pie_defaults(st);
  surface_contour_defaults(st);
  transform_shield_defaults(st);
  output_file_defaults(st);
  image_lighting_defaults(st);
  logo_defaults(st);
  st->parallel_move_pending = 0;

  // 6. The 30-entry cycles.
  default_line_style_cycle(st);
  default_colour_cycle(st);
  default_pattern_cycle(st);

  // 7. NaN handling, unless the plot refused it.
  if (st->nan_handling != -1) st->nan_handling = 0;

  // 8. A psmeta line belongs to the plot whose header was just written.
  ps_info_free(st);

  // 9. The screen back end restores its own defaults.
  const int opcode = 99, value = 99;
  set_screen_option(st, &opcode, &value);

  // 10. Line width, then the default alphabet.
  linwid(1);
  text_default_alphabet(st);
}
