// The per-plot fields that set_default_attributes restores: every field of the
// default tables and the steps of the defaults.  Texts are restored by
// emptying them, so only their first characters are compared.
#pragma once

// Names fields of the state record in one macro and turns that list into byte ranges, so that
// values of different types can be overwritten and compared by the same code. The list takes two
// macros as arguments: F receives the names whose bytes are compared in full, T the names of
// character arrays that count as restored once emptied. default_fields expands it into StateField
// entries, and the other functions each take one entry and a GlobalState. junk_field leaves a byte
// pattern in a field, field_junk tells whether that pattern is still whole, and field_restored
// compares with a snapshot, which has to be taken before the junk is written.
#define KELVOR_DEFAULT_FIELDS(F, T) \
  F(origin_x) F(origin_y) F(clip_border) F(clip_mode) F(page_origin_bottom) F(window_finish_mode) \
  F(window_continue_key) F(window_delay_ms) F(window_type) F(cursor_shape) F(cursor_position_mode) \
  F(cursor_units_pixels) F(next_window_page_set) F(zbuffer_resolution_factor) F(zbuffer_depth_mode) \
  F(depth_sort_mode) F(warnings_on) F(protocol_mode) F(line_style) F(line_join) F(line_cap) \
  F(miter_limit) F(hidden_line_mode) F(max_symbol_number) F(user_symbol_number) F(symbol_angle) \
  F(hardware_lines) F(hardware_shading) F(char_slant_setting) F(char_spacing_setting) \
  F(char_width_factor) F(line_spacing) F(script_shift_factor) F(script_size_factor) \
  F(script_control_chars_on) F(tex_mode) F(fixed_spacing_on) F(glyph_italic_slant) F(message_frame) \
  F(number_format) F(tex_limits_on) F(tex_exponent_factor) F(text_justify_horizontal) \
  F(text_justify_vertical) F(text_background_colour) F(tex_baseline) F(tex_bracket_inner_space) \
  F(tex_bracket_outer_space) F(tex_bracket_height_factor) F(tex_bracket_width_factor) \
  F(tex_operator_space) F(tex_root_index_open) F(tex_script_level) F(tex_script_shift_small) \
  F(tex_bracket_mode) F(exponent_control_char) F(index_control_char) F(reset_control_char) \
  F(legend_line_break_char) F(tex_escape_char) F(number_mode) F(char_height) F(text_angle) \
  F(current_charset) F(alphabet_number) F(base_charset) F(eushft_defined) F(font_kind) \
  F(mixed_alphabets_on) F(shaded_chars) F(char_coding) F(mixed_alphabet) F(tex_italic) \
  F(italic_cotangent) F(ps_font_switched) F(ps_font_mode) F(axis_line_on) F(tick_count) \
  F(label_type) F(axis_log) F(label_log_form) F(label_exponent_style) F(label_digits_auto) \
  F(label_digits) F(tick_position) F(label_position) F(label_orientation) F(label_justification) \
  F(end_labels) F(name_justification) F(label_kind) F(label_distance) F(name_distance) \
  F(date_order) F(date_language) F(month_form) F(year_form) F(date_label_step) F(date_case) \
  F(date_tick_mode) F(day_form) F(date_separator) F(user_label_count) T(user_labels) T(axis_names) \
  F(minor_tick_length) F(major_tick_length) F(name_height) F(labels_right_justified) \
  F(reverse_y_name) F(log_tick_mode) F(time_label_colons) F(colour_bar_label_extension) \
  F(colour_axis_system) F(crossed_axes) F(smith_admittance) F(axes_suppressed) \
  F(upper_right_axes_off) F(center_state) F(axis_origin_given) F(frame_thickness) F(frame_colour) \
  F(axis_background_colour) F(axis_part_colour) F(side_parts) F(title_position) F(title_height) \
  F(title_shift) F(title_justification) F(time_label_form) T(title_lines) F(grace_margin) \
  F(active_grace_margin) F(bar_series_count) F(contour_count) F(auto_scale_on) F(buffer_mode) \
  F(colour_bar_width) F(colour_bar_spacing) F(colour_bar_shift_x) F(colour_bar_shift_y) \
  F(skip_background_points) F(colour_resolution_mode) F(colour_bar_frame) F(colour_bar_position) \
  F(colour_bar_justification) F(colour_point_width) F(colour_point_height) F(colour_bar_enabled) \
  F(box_length_x) F(box_length_y) F(box_length_z) F(view_point_mode) F(focus_mode) F(focus_box) \
  F(label_style_3d) F(plane_active) F(no_hidden_lines) F(clip_mode_3d) F(surface_range_set) \
  F(tube_sides) F(symbol_size_mode_3d) F(view_up_angle) F(view_half_angle) F(clip_front) \
  F(clip_back) F(mesh_colour_front) F(mesh_colour_back) F(axis_end_labels_3d) \
  F(depth_sort_active) F(object_matrix_active) F(solid_symbols_3d) F(zscale_colours_off) \
  F(tube_curves_3d) F(projection_mode) F(cull_mode) F(material_face) F(getmat_range_x) \
  F(getmat_range_y) F(getmat_weight_exponent) F(symbol_size_3d) F(tube_thickness_3d) F(ortho_scale) \
  F(rotation_active) F(map_projection) F(map_axis_option) F(map_level) F(map_base) \
  F(map_latitude_labels) F(map_world_option) F(map_parallel_mode) F(map_no_limit_clip) \
  F(map_label_form) F(map_file_type) F(map_directory_set) F(map_line_mode) F(map_visible_radius) \
  F(map_centre_longitude) F(map_centre_latitude) F(map_southern_cone) F(polar_start_direction) F(polar_clockwise) \
  F(polar_labels_horizontal) F(clip_shape) F(hatching_active) F(curve_interpolation) \
  F(curve_attribute_change) F(marker_increment) F(dash_colour_count) F(log_substitute_on) F(log_substitute_exponent) \
  F(shaded_curve_count) F(surface_mesh_mode) F(curve_colour_mode) F(smooth_shading) \
  F(curve_thickness) F(curve_change_interval) F(curve_legend_index) F(area_outline) F(check_points) \
  F(symbol_size) F(marker_colour) F(vector_colour) F(circle_spacing) F(gap_check_on) \
  F(spline_order) F(spline_points) F(shade_density_factor) F(parallel_line_offset) \
  F(arrow_head_angle) F(arrow_head_length) F(vector_scale) F(arrow_size) F(stream_method) \
  F(stream_max_points) F(stream_closure_check) F(stream_closure_min_points) F(stream_arrows) \
  F(stream_arrow_code) F(stream_ring_seeds) F(stream_step) F(stream_separation) \
  F(stream_stop_factor) F(stream_closure_distance) F(stream_arrow_spacing) F(lic_min_hits) \
  F(lic_kernel_length) F(lic_fast_length) F(lic_fast) F(lic_scale) F(lic_step) \
  F(legend_initialised) F(legend_text_in_curve_colour) F(legend_multiline) F(legend_layout) \
  F(legend_curve_count) F(legend_background_colour) F(legend_selection_count) F(legend_entries_from_legpat) F(legend_auto_position) \
  F(legend_width) F(legend_height) F(legend_values) F(legend_stores_pattern) F(tick_direction_reversed) F(bar_label_digits) \
  F(bars_per_group) F(financial_bar_style) F(bar_group_index) F(bar_direction) \
  F(bar_label_position) F(bar_label_type) F(bar_width_mode) F(bars_from_axis) F(bars_at_ticks) \
  F(bar_attribute_change) F(bar_label_colour) F(bar_colours) F(bar_border_colour) F(bar_width) \
  F(bar_3d_depth) F(bar_3d_angle) F(pie_percent_digits) F(pie_data_digits) F(pie_label_type) \
  F(pie_label_position) F(pie_label_justification) F(pie_vector_mode) F(pie_3d) F(pie_explode) \
  F(pie_colour_count) F(pie_callback_on) F(pie_label_colour) F(pie_border_colour) \
  F(pie_attribute_change) F(pie_vector_arrow) F(pie_3d_angle) F(pie_3d_thickness) F(pie_rotation) \
  F(pie_distance) F(pie_gap) T(pie_label_left) T(pie_label_right) F(keep_horizon) \
  F(surface_iso_lines) F(surface_colours_set) F(z_colour_scale_on) F(contour_band_colour) \
  F(surface_visibility) F(contour_label_orientation) F(contour_label_mode) F(contour_outer_bands) \
  F(contour_shading_method) F(contour_label_active) F(contour_colour_count) F(mesh_edge_only) \
  F(contour_label_digits) F(contour_label_distance) F(contour_label_colour) F(contour_label_margin) \
  F(contour_label_arc_ratio) F(contour_label_max_bend) F(contour_label_gap) F(plot_transform_on) \
  F(shield_table_used) F(shield_owner) F(shield_region_count) F(auto_shield) F(file_box_set) \
  F(file_colour_mode) F(image_clip_set) F(tiff_window_set) F(colour_table_from_file) \
  F(ply_output_on) F(file_window_set) F(ps_info_set) F(tiff_origin) F(image_mode_open) \
  F(pixel_colour_mode) F(pixel_row_order) F(image_box_set) F(image_size_set) F(alpha_value) \
  F(transparency_depth) F(transparency_auto) F(transparency_background) F(zbuffer_requested) \
  F(zbuffer_colour_plot) F(image_transparent_colour) F(lighting_on) F(light_x) \
  F(light_y) F(light_z) F(light_position_mode) F(light_later_mode) F(light_on) F(light_ambient) \
  F(light_diffuse) F(light_specular) F(light_attenuation_constant) F(light_attenuation_linear) \
  F(light_attenuation_quadratic) F(material_ambient) F(material_diffuse) F(material_specular) \
  F(material_shininess) F(global_ambient) F(logo_default_position) F(logo_filled) F(logo_size) \
  F(logo_colour_set) F(logo_angle) F(current_colour) F(message_unit) F(axis_position_x) \
  F(axis_position_y) F(axis_length) F(clip_window) F(line_style_cycle) F(colour_cycle) \
  F(pattern_cycle) F(nan_handling) F(dash_pattern[0]) F(dash_pattern_length) F(curves_since_change) \
  F(attribute_cycle_index) F(legend_record_pending) F(curve_symbol) F(shade_pattern) F(line_width)

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "kernel/state.h"

// One field of the state record: where it lies, how large it is, and, for
// texts, how many texts of which length it holds.
struct StateField {
  // The name is the list's own spelling, so an element entry appears as "dash_pattern[0]". The
  // macros in default_fields fill the members by position, and exchanging two of the size_t
  // members would still compile.
  std::string name;
  // Both are in bytes, the offset counted from the start of GlobalState.
  size_t offset, size;
  // For a T field this is the distance from the start of one text to the start of the next, so
  // size / text_length is the number of texts.
  size_t text_length;  // 0 for other fields
};

// Builds the table by expanding KELVOR_DEFAULT_FIELDS with two local macros, each of which appends
// one entry per name. Only addresses and sizes are taken from st, not values. The offsets are
// relative, so the result serves another GlobalState as well, as field_restored does with the
// snapshot.
inline std::vector<StateField> default_fields(GlobalState *st) {
  std::vector<StateField> fields;
  // Subtracting the addresses as char pointers gives the distance in bytes. The lambda also
  // accepts an array element, which the entry dash_pattern[0] needs.
  auto at = [st](const void *p) {
    return static_cast<size_t>(static_cast<const char *>(p) - reinterpret_cast<const char *>(st));
  };
// sizeof covers the whole member, so an array listed under F is compared in all its elements,
// while dash_pattern[0] covers its first element alone. The address is taken, so a bit-field can't
// be listed.
#define KELVOR_FIELD(n) fields.push_back({#n, at(&st->n), sizeof st->n, 0});
// A two-dimensional array holds one text per row, a one-dimensional array is a single text. For
// example, char[4][133] gives size 532 and text_length 133, and char[81] gives 81 for both. Both
// branches have to compile, so a plain number can't be listed under T.
#define KELVOR_TEXT(n)                                                                            \
  fields.push_back({#n, at(&st->n), sizeof st->n,                                                 \
                    std::rank<decltype(st->n)>::value == 2 ? sizeof st->n[0] : sizeof st->n});
  // The expansion uses the local names st, fields and at, so it works only inside this function.
  // The entries come out in the order of the list.
  KELVOR_DEFAULT_FIELDS(KELVOR_FIELD, KELVOR_TEXT)
#undef KELVOR_FIELD
#undef KELVOR_TEXT
  return fields;
}

// Overwrites the whole field, whatever its type, so a later look can tell a field that was written
// from one that was left alone. A text loses its terminating zero too and must not be read as a
// string until it has been set again.
inline void junk_field(GlobalState *st, const StateField &f) {
  // The fill byte is not zero, so a junked text doesn't pass for an empty one in field_restored.
  // field_junk looks for the same value, and the two have to change together.
  std::memset(reinterpret_cast<char *>(st) + f.offset, 0x5A, f.size);
}

// A field holds its value of the snapshot (texts: every text empty again).
inline bool field_restored(const GlobalState *st, const GlobalState *snapshot, const StateField &f) {
  const char *p = reinterpret_cast<const char *>(st) + f.offset;
  // The comparison is of bytes, not of values: 0.0 and -0.0 differ here, and a NaN equals a NaN
  // with the same bits.
  if (f.text_length == 0) return std::memcmp(p, reinterpret_cast<const char *>(snapshot) + f.offset, f.size) == 0;
  // Looks at the first character of each text: with size 532 and text_length 133 these are bytes
  // 0, 133, 266 and 399. The step can't be zero, because fields with text_length 0 have returned
  // above.
  for (size_t i = 0; i < f.size; i += f.text_length)
    if (p[i] != '\0') return false;
  return true;
}

// A field still holds the junk of junk_field.
inline bool field_junk(const GlobalState *st, const StateField &f) {
  // Unsigned bytes keep the comparison with the fill value independent of whether plain char is
  // signed.
  const unsigned char *p = reinterpret_cast<const unsigned char *>(st) + f.offset;
  // One changed byte is enough for false. A junked text that was emptied by its first character
  // alone is therefore no longer junk, though the rest of its bytes still hold the pattern, and
  // field_restored accepts it.
  for (size_t i = 0; i < f.size; ++i)
    if (p[i] != 0x5A) return false;
  return true;
}
