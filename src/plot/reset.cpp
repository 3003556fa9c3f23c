// reset(keyword): restores one group of settings to its per-plot default
// while a plot is being built.  The keyword names the group, mostly by the
// first four letters of the routine that sets it.
#include <cstring>

#include "axes/axis_clipping.h"
#include "axes/axis_defaults.h"
#include "draw/areas.h"
#include "draw/backends/ps_writer.h"
#include "draw/draw.h"
#include "draw/draw_defaults.h"
#include "kernel/defaults.h"
#include "kernel/kernel.h"
#include "plot/plot.h"

namespace {

// Restores one group of plot settings through a table that pairs a short upper-case key with an
// action. reset cuts and upper-cases the caller's keyword, walks the table from the top, runs the
// action of the first equal key and returns; an unknown key only gives a warning. Most actions
// assign defaults straight to the fields of the GlobalState, while others go through public
// routines such as color or height, or flush the buffered polyline first. Lengths given in the
// library's base units pass through pu, so that the stored default matches the page units in
// force.
inline int pu(GlobalState *st, int n) { return convert_to_page_units(st, n); }

using Action = void (*)(GlobalState *st);

// Shared by INTA, which resets just these digits, and DIGI, which goes on to the bar, contour and
// pie labels.
void reset_label_digits(GlobalState *st) {
  for (int &d : st->label_digits) d = 1;
}

// Serves both CLPB and CLPW, so either keyword drops the border and the shape as well as the
// window. default_page_clip_window has to run before the device call, which is given clip_window
// as its new area.
void reset_clip_window(GlobalState *st) {
  st->clip_shape = 0;
  st->clip_border = 0;
  default_page_clip_window(st);
  set_device_clip_window(st, st->clip_window, 0);
}

// Serves CLPM and NOCL. With clip_border at 2, the border is set to 0 while axis clipping is
// switched on and off again, and then put back, so the caller finds the border setting unchanged.
// With another border value only the mode is cleared.
void reset_clip_mode(GlobalState *st) {
  st->clip_mode = 0;
  if (st->clip_border == 2) {
    st->clip_border = 0;
    set_axis_clipping(st, 1);
    set_axis_clipping(st, 0);
    st->clip_border = 2;
  }
}

// Serves NEWM and SETM. The five characters are restored together, so a text that relies on one
// changed character loses the others too.
void reset_control_chars(GlobalState *st) {
  st->exponent_control_char = '[';
  st->index_control_char = ']';
  st->reset_control_char = '$';
  st->legend_line_break_char = '/';
  st->tex_escape_char = '\\';
}

// Serves WIND and WINS. The requested position and size stay stored but are no longer used: with
// mode 0 size_window picks 853 by 603 pixels for a landscape page and 603 by 853 otherwise. That
// happens in kelini, so an open window keeps its size.
void reset_window_geometry(GlobalState *st) { st->window_geometry_mode = 0; }

// The key must be in upper case and at most four characters long, since reset compares it whole
// with a keyword cut in that way. The action is a plain function pointer, so a lambda in the table
// cannot capture anything and gets its data through st.
struct Entry {
  const char *key;
  Action action;
};

// The keyword table, in the order in which keys are compared.
const Entry kEntries[] = {
    {"ALL", [](GlobalState *st) { set_default_attributes(st); }},
    {"ANGL", [](GlobalState *) { angle(0); }},
    {"AUTR", [](GlobalState *st) { st->colour_resolution_mode = 0; }},
    {"AX3L", [](GlobalState *st) { default_axis_lengths(st, true); }},
    {"AXCL",
     [](GlobalState *st) {
       // The default is -1, not 0, for the parts of the axes; the label colours under LABC use the
       // same value.
       for (auto &axis : st->axis_part_colour)
         for (int &part : axis) part = -1;
     }},
    {"AXEN", [](GlobalState *st) { for (int &e : st->end_labels) e = 0; }},
    {"AXIS", [](GlobalState *st) { st->box_length_x = st->box_length_y = st->box_length_z = 2.0; }},
    {"AXSL", [](GlobalState *st) { default_axis_lengths(st, false); }},
    {"AXSP",
     [](GlobalState *st) {
       // The default position was worked out by kelini from the page size. For a page 2970 units
       // wide the axis length is 1981, and the position is (2970 - 1981) / 2 = 494. Clearing
       // axis_origin_given also drops the mark of an origin set by the user.
       st->axis_position_x = st->default_axis_position_x;
       st->axis_position_y = st->default_axis_position_y;
       st->axis_origin_given = 0;
     }},
    {"BARD", [](GlobalState *st) { st->bar_label_type = 0; }},
    {"BARG", [](GlobalState *st) { st->bars_per_group = 1; }},
    {"BARP",
     [](GlobalState *st) {
       // Both placement flags go together, so neither way of placing bars survives the reset.
       st->bars_at_ticks = 0;
       st->bars_from_axis = 0;
     }},
    {"BART", [](GlobalState *st) { st->bar_direction = 0; }},
    {"BARW", [](GlobalState *st) { st->bar_width = 0.75; }},
    {"BASA",
     [](GlobalState *st) {
       // Current and base character set return to 1 together, and the slant is cleared with them.
       st->current_charset = 1;
       st->glyph_italic_slant = 0;
       st->base_charset = 1;
     }},
    {"CENT", [](GlobalState *st) { st->center_state = 0; }},
    {"CHAA", [](GlobalState *st) { st->char_slant_setting = 0.0; }},
    {"CHAS", [](GlobalState *st) { st->char_spacing_setting = 0.0; }},
    {"CHAW", [](GlobalState *st) { st->char_width_factor = 1.0; }},
    {"CHNC", [](GlobalState *st) { st->curve_attribute_change = 0; }},
    {"CHNP", [](GlobalState *st) { st->pie_attribute_change = 2; }},
    {"CIRC", [](GlobalState *st) { st->circle_spacing = 10 / st->unit_factor; }},
    {"CLPB", reset_clip_window},
    {"CLPM", reset_clip_mode},
    {"CLPW", reset_clip_window},
    {"CLRC", default_colour_cycle},
    {"COLQ", [](GlobalState *st) { st->logo_colour_set = 0; }},
    {"COLO", [](GlobalState *) { color("fore"); }},
    {"COLR",
     [](GlobalState *st) {
       // The scale covers the indices strictly between the two outer colours, whichever of them is
       // larger. With 0 below and 255 above it becomes 1 to 254, and with 255 below and 0 above it
       // is also 1 to 254.
       const int b = st->colour_below_index, a = st->colour_above_index;
       st->colour_scale_first = b > a ? a + 1 : b + 1;
       st->colour_scale_last = b > a ? b - 1 : a - 1;
     }},
    {"CONC", [](GlobalState *st) { st->contour_colour_count = 0; }},
    {"CONG", [](GlobalState *st) { st->contour_label_gap = 0.5; }},
    {"CONM",
     [](GlobalState *st) {
       st->contour_label_margin = 0.5;
       st->contour_label_arc_ratio = 1.5;
     }},
    {"DIGI",
     [](GlobalState *st) {
       // The axis digits are reset as for INTA; the four lines after it cover the labels that
       // belong to no axis.
       reset_label_digits(st);
       st->bar_label_digits = 1;
       st->contour_label_digits = 1;
       st->pie_percent_digits = 1;
       st->pie_data_digits = 1;
     }},
    {"EUSH", [](GlobalState *st) { st->eushft_defined = 0; }},
    {"EXPZ", [](GlobalState *st) { st->colour_bar_label_extension = 0; }},
    {"FILB", [](GlobalState *st) { st->file_box_set = 0; }},
    {"FILC", [](GlobalState *st) { st->file_colour_mode = 0; }},
    {"FIXS", [](GlobalState *st) { st->fixed_spacing_on = 0; }},
    {"FLAB", [](GlobalState *st) { st->axis_end_labels_3d = 1; }},
    {"FRAM", [](GlobalState *st) { st->frame_thickness = 1; }},
    {"FRME", [](GlobalState *st) { st->message_frame = 0; }},
    {"GAPC", [](GlobalState *st) { for (int &g : st->gap_check_on) g = 0; }},
    {"GRAC", [](GlobalState *st) { st->grace_margin = -1; }},
    {"HEIG", [](GlobalState *st) { height(pu(st, 36)); }},
    {"HNAM", [](GlobalState *st) { st->name_height = pu(st, 36); }},
    {"HTIT", [](GlobalState *st) { st->title_height = 0; }},
    {"IANG", [](GlobalState *st) { st->italic_cotangent = 3.7320001125335693; }},
    {"IMGC", [](GlobalState *st) { st->image_clip_set = 0; }},
    {"INTA", reset_label_digits},
    {"LABC",
     [](GlobalState *st) {
       st->bar_label_colour = -1;
       st->pie_label_colour = -1;
       st->contour_label_colour = -1;
     }},
    {"LABD",
     [](GlobalState *st) {
       // The axis distances are converted by pu, while the contour distance is divided by
       // unit_factor, as kelini does with the page sides: a factor of 10 turns 500 into 50.
       for (int &d : st->label_distance) d = pu(st, 24);
       st->contour_label_distance = 500 / st->unit_factor;
     }},
    {"LABE",
     [](GlobalState *st) {
       // The loop covers the three axes, and the lines after it the bar, pie and contour labels.
       // Not every default is zero: the axis and pie label types are 1 and the logarithmic form is
       // 2.
       for (int a = 0; a < 3; ++a) {
         st->label_type[a] = 1;
         st->label_kind[a] = 0;
         st->label_exponent_style[a] = 0;
         st->label_log_form[a] = 2;
       }
       // BARD resets this same field, so LABE includes the effect of BARD.
       st->bar_label_type = 0;
       st->pie_label_type = 1;
       st->contour_label_mode = 0;
     }},
    {"LABJ", [](GlobalState *st) { for (int &j : st->label_justification) j = 0; }},
    {"LABP",
     [](GlobalState *st) {
       // The positions of bar and pie labels are reset along with those of the axes.
       for (int &p : st->label_position) p = 0;
       st->bar_label_position = 0;
       st->pie_label_position = 0;
     }},
    {"LABT",
     [](GlobalState *st) {
       // The justification of pie labels is reset here and not under LABJ, which touches the axis
       // labels only.
       for (int &o : st->label_orientation) o = 0;
       st->pie_label_justification = 0;
     }},
    {"LEGC", [](GlobalState *st) { st->legend_text_in_curve_colour = 0; }},
    {"LEGE", [](GlobalState *st) { st->legend_initialised = 0; }},
    {"LFTT", [](GlobalState *st) { st->title_justification = 0; }},
    {"LINC", default_line_style_cycle},
    {"LINS", [](GlobalState *st) { st->line_spacing = 1.5; }},
    {"LOGT", [](GlobalState *st) { st->log_tick_mode = 0; }},
    {"MAPD", [](GlobalState *st) { st->map_directory_set = 0; }},
    {"MAPM", [](GlobalState *st) { st->map_line_mode = 1; }},
    {"MAPP",
     [](GlobalState *st) {
       st->map_centre_longitude = 0.0;
       st->map_centre_latitude = 0.0;
     }},
    {"MAPR", [](GlobalState *st) { st->map_parallel_mode = 0; }},
    {"MAPS", [](GlobalState *st) { st->map_visible_radius = 1.57079635; }},
    {"MDFM",
     [](GlobalState *st) {
       // The range is two grid steps in both directions, and the weight exponent 2.0 belongs to
       // the same group, so the three values return together.
       st->getmat_range_x = 2;
       st->getmat_range_y = 2;
       st->getmat_weight_exponent = 2.0;
     }},
    {"MIXA", [](GlobalState *st) { st->script_control_chars_on = 0; }},
    {"MIXL", [](GlobalState *st) { st->legend_multiline = 0; }},
    {"QXLA", [](GlobalState *st) { st->logo_angle = 0.0; }},
    {"QXLC", [](GlobalState *st) { st->logo_default_position = 1; }},
    {"QXLS", [](GlobalState *st) { st->logo_size = pu(st, 300); }},
    {"MYLA",
     [](GlobalState *st) {
       // A label is emptied by its first character alone. The counters have to go back to 0 as
       // well, or they would still count labels that are now empty.
       for (auto &label : st->user_labels) label[0] = '\0';
       for (int &n : st->user_label_count) n = 0;
     }},
    {"NAMD", [](GlobalState *st) { for (int &d : st->name_distance) d = pu(st, 30); }},
    {"NAME", [](GlobalState *st) { for (auto &name : st->axis_names) name[0] = '\0'; }},
    {"NEGL", [](GlobalState *st) { st->log_substitute_on = 0; }},
    {"NEWM", reset_control_chars},
    {"NOAR", [](GlobalState *st) { st->area_outline = 1; }},
    {"NOBA", [](GlobalState *st) { st->colour_bar_enabled = 1; }},
    {"NOBG", [](GlobalState *st) { st->skip_background_points = 0; }},
    {"NOCH", [](GlobalState *st) { st->check_points = 1; }},
    {"NOCL", reset_clip_mode},
    {"NOFI", [](GlobalState *st) { st->logo_filled = 1; }},
    {"NOGR", [](GlobalState *st) { st->axes_suppressed = 0; }},
    {"NOHI",
     [](GlobalState *st) {
       // Points still in the buffer are sent out first, while the old setting stands. Changing the
       // flag before the flush would let it affect lines that were drawn earlier.
       flush_polyline(st);
       st->no_hidden_lines = 0;
     }},
    {"NOLI", [](GlobalState *st) { for (int &on : st->axis_line_on) on = 1; }},
    {"NUMF", [](GlobalState *st) { st->number_format = 0; }},
    {"NUMO", [](GlobalState *st) { std::memcpy(st->number_mode, ".000", 4); }},
    {"ORIG",
     [](GlobalState *st) {
       st->origin_x = 0;
       st->origin_y = 0;
     }},
    {"PATC", default_pattern_cycle},
    {"PIEC", [](GlobalState *st) { st->pie_callback_on = 0; }},
    {"PIEE", [](GlobalState *st) { st->pie_explode = 0; }},
    {"PIEL",
     [](GlobalState *st) {
       // Both strings around the pie label are emptied by their first character.
       st->pie_label_left[0] = '\0';
       st->pie_label_right[0] = '\0';
     }},
    {"PIEV",
     [](GlobalState *st) {
       // The arrow form and the mode of the pie vectors are reset as a pair.
       st->pie_vector_arrow = 2301;
       st->pie_vector_mode = 0;
     }},
    {"POLC", [](GlobalState *st) { st->curve_interpolation = 0; }},
    {"PROJ", [](GlobalState *st) { st->map_projection = 0; }},
    {"PSME", [](GlobalState *st) { ps_info_free(st); }},
    {"RGTL", [](GlobalState *st) { st->labels_right_justified = 0; }},
    {"RVYN", [](GlobalState *st) { st->reverse_y_name = 0; }},
    {"SCAL", [](GlobalState *st) { for (int &l : st->axis_log) l = 0; }},
    {"SETB", [](GlobalState *st) { st->script_shift_factor = 0.800000011920929; }},
    {"SETC", [](GlobalState *) { color("fore"); }},
    {"SETE", [](GlobalState *st) { st->script_size_factor = 1.0; }},
    {"SETG",
     [](GlobalState *st) {
       // The four sides get 4, 2, 2 and 4 in that order. The values differ, so they are copied
       // from a small array instead of set in one loop.
       const int parts[4] = {4, 2, 2, 4};
       for (int i = 0; i < 4; ++i) st->side_parts[i] = parts[i];
     }},
    {"SETM", reset_control_chars},
    {"SETR",
     [](GlobalState *st) {
       // A colour point is one by one again, so width and height must change together.
       st->colour_point_width = 1;
       st->colour_point_height = 1;
     }},
    {"SETS", [](GlobalState *st) { for (int &on : st->auto_scale_on) on = 0; }},
    {"SHDC", [](GlobalState *st) { st->shaded_chars = 0; }},
    {"SHDP", [](GlobalState *st) { select_shade_pattern(st, 0); }},
    {"SHIE",
     [](GlobalState *st) {
       // The flush comes before the shield data are cleared, so that lines already buffered are
       // still output with the shielded regions in place. Used regions, their owner and the
       // automatic shields are then dropped together.
       flush_polyline(st);
       st->shield_table_used = 0;
       st->shield_owner = 0;
       st->shield_region_count = 0;
       for (int &a : st->auto_shield) a = 0;
     }},
    {"SHLS",
     [](GlobalState *st) {
       // As with NOHI, buffered lines leave before the hidden-line settings change.
       flush_polyline(st);
       st->keep_horizon = 0;
       st->hidden_line_mode = 0;
     }},
    {"SMXA",
     [](GlobalState *st) {
       // The switch is turned off and the chosen alphabets are forgotten, so switching it on later
       // does not bring them back.
       st->mixed_alphabets_on = 0;
       for (int &set : st->mixed_alphabet) set = 0;
     }},
    {"SPLM",
     [](GlobalState *st) {
       // Order 3 and 200 points are one group, so a changed point count is lost when only the
       // order was to be restored.
       st->spline_order = 3;
       st->spline_points = 200;
     }},
    {"SURC", [](GlobalState *st) { st->surface_colours_set = 0; }},
    {"SURS", [](GlobalState *st) { st->surface_range_set = 0; }},
    {"SURV", [](GlobalState *st) { st->surface_visibility = 0; }},
    {"SYMR", [](GlobalState *st) { st->symbol_angle = 0.0; }},
    {"THKC", [](GlobalState *st) { st->curve_thickness = 1; }},
    {"TICK", [](GlobalState *st) { for (int &n : st->tick_count) n = 2; }},
    {"TICL",
     [](GlobalState *st) {
       // Major and minor ticks are converted separately from 24 and 16, which keeps them near a
       // ratio of 3 to 2 in the page units in force.
       st->major_tick_length = pu(st, 24);
       st->minor_tick_length = pu(st, 16);
     }},
    {"TICP", [](GlobalState *st) { for (int &p : st->tick_position) p = 0; }},
    {"TIMO", [](GlobalState *st) { st->time_label_colons = 0; }},
    {"TITL", [](GlobalState *st) { for (auto &line : st->title_lines) line[0] = '\0'; }},
    {"UNIT", default_message_destination},
    {"VIEW", [](GlobalState *st) { st->view_point_mode = 0; }},
    {"VKXB", [](GlobalState *st) { st->colour_bar_shift_x = 0; }},
    {"VKYB", [](GlobalState *st) { st->colour_bar_shift_y = 0; }},
    {"VKYT", [](GlobalState *st) { st->title_shift = 0; }},
    {"WIDB", [](GlobalState *st) { st->colour_bar_width = pu(st, 85); }},
    {"WIND", reset_window_geometry},
    {"WINM", [](GlobalState *st) { st->window_finish_mode = 0; }},
    {"WINS", reset_window_geometry},
    {"ZSCA", [](GlobalState *st) { st->z_colour_scale_on = 0; }},
};

// Adding or removing an entry needs a new number here, otherwise the build stops. This catches a
// line lost while editing, but not a misspelt or doubled key.
static_assert(sizeof kEntries / sizeof kEntries[0] == 133, "reset knows 133 keywords");

}  // namespace

// keep lives until the return and so spans the action, which may itself call public routines, as
// ANGL, COLO and HEIG do.
void reset(const char *keyword) {
  GlobalState *st = enter_query("reset");
  KeepRoutineName keep(st);
  // The key: at most four characters, a..z upper-cased, not padded.
  char key[5] = {0};
  // Characters after the fourth are ignored, so "height" and "HEIG" select the same entry. A null
  // keyword leaves the key empty; it then matches no entry and ends in the warning.
  for (int i = 0; i < 4 && keyword && keyword[i] != '\0'; ++i) {
    char c = keyword[i];
    key[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  for (const Entry &entry : kEntries) {
    // The comparison is exact, so a shorter form such as "HEI" finds nothing. The search stops at
    // the first match, and a second entry with the same key would not be reached.
    if (std::strcmp(entry.key, key) == 0) {
      entry.action(st);
      return;
    }
  }
  // The warning shows the cut, upper-cased key and not the caller's text: "gridding" is reported
  // as "GRID". No setting has been changed at this point.
  warn_detail_text(st, 2, key);
}
