// reset: the keyword table and what each of the 133 groups restores, checked
// field by field against the defaults of kelini.
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "draw/draw.h"
#include "kernel/defaults_fields.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// Checks reset against the state that kelini leaves behind. A test opens a plot, spoils fields of
// the global state directly through st, calls reset with a keyword and looks at which fields came
// back. The table kGroups lists, for each keyword, the fields it must restore, and the first test
// walks through it; groups that need particular values, the matching of keywords, and the effects
// on clipping and messages have tests of their own. Each open is paired with a close, because the
// format can only be chosen outside a plot.
class ResetTest : public KelvorTest {
 protected:
  // metafl and setfil come before kelini, since metafl is refused once the plot is at level 1. st
  // is fetched after kelini, so it shows the values that kelini has set.
  void open(const char *format = "GKSK", const char *file = "plot.out") {
    metafl(format);
    setfil(file);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_EQ(st->level, 1);
  }
  // Ends the plot with kelfin and keeps its protocol box off the console. The state record stays
  // readable through st afterwards, which the level 0 check at the end of the last test relies on.
  void close() {
    capture_stdout([] { kelfin(); });
  }
  // The live state record, not a copy: what a test writes here is what reset sees.
  GlobalState *st = nullptr;
};

// The groups and the fields each restores to its kelini value.
const char *const kGroups[][2] = {
    {"ANGL", "text_angle"},
    {"AUTR", "colour_resolution_mode"},
    {"AX3L", "axis_length"},
    {"AXCL", "axis_part_colour"},
    {"AXEN", "end_labels"},
    {"AXIS", "box_length_x box_length_y box_length_z"},
    {"AXSP", "axis_position_x axis_position_y axis_origin_given"},
    {"BARD", "bar_label_type"},
    {"BARG", "bars_per_group"},
    {"BARP", "bars_at_ticks bars_from_axis"},
    {"BART", "bar_direction"},
    {"BARW", "bar_width"},
    {"BASA", "current_charset glyph_italic_slant base_charset"},
    {"CENT", "center_state"},
    {"CHAA", "char_slant_setting"},
    {"CHAS", "char_spacing_setting"},
    {"CHAW", "char_width_factor"},
    {"CHNC", "curve_attribute_change"},
    {"CHNP", "pie_attribute_change"},
    {"CIRC", "circle_spacing"},
    {"CLPB", "clip_shape clip_border clip_window"},
    {"CLPM", "clip_mode"},
    {"CLPW", "clip_shape clip_border clip_window"},
    {"CLRC", "colour_cycle"},
    {"COLQ", "logo_colour_set"},
    {"COLO", "current_colour"},
    {"COLR", "colour_scale_first colour_scale_last"},
    {"CONC", "contour_colour_count"},
    {"CONG", "contour_label_gap"},
    {"CONM", "contour_label_margin contour_label_arc_ratio"},
    {"DIGI", "label_digits bar_label_digits contour_label_digits pie_percent_digits pie_data_digits"},
    {"EUSH", "eushft_defined"},
    {"EXPZ", "colour_bar_label_extension"},
    {"FILB", "file_box_set"},
    {"FILC", "file_colour_mode"},
    {"FIXS", "fixed_spacing_on"},
    {"FLAB", "axis_end_labels_3d"},
    {"FRAM", "frame_thickness"},
    {"FRME", "message_frame"},
    {"GAPC", "gap_check_on"},
    {"GRAC", "grace_margin"},
    {"HEIG", "char_height"},
    {"HNAM", "name_height"},
    {"HTIT", "title_height"},
    {"IANG", "italic_cotangent"},
    {"IMGC", "image_clip_set"},
    {"INTA", "label_digits"},
    {"LABC", "bar_label_colour pie_label_colour contour_label_colour"},
    {"LABD", "label_distance contour_label_distance"},
    {"LABE", "label_type label_kind label_exponent_style label_log_form bar_label_type pie_label_type "
             "contour_label_mode"},
    {"LABJ", "label_justification"},
    {"LABP", "label_position bar_label_position pie_label_position"},
    {"LABT", "label_orientation pie_label_justification"},
    {"LEGC", "legend_text_in_curve_colour"},
    {"LEGE", "legend_initialised"},
    {"LFTT", "title_justification"},
    {"LINC", "line_style_cycle"},
    {"LINS", "line_spacing"},
    {"LOGT", "log_tick_mode"},
    {"MAPD", "map_directory_set"},
    {"MAPM", "map_line_mode"},
    {"MAPP", "map_centre_longitude map_centre_latitude"},
    {"MAPR", "map_parallel_mode"},
    {"MAPS", "map_visible_radius"},
    {"MDFM", "getmat_range_x getmat_range_y getmat_weight_exponent"},
    {"MIXA", "script_control_chars_on"},
    {"MIXL", "legend_multiline"},
    {"QXLA", "logo_angle"},
    {"QXLC", "logo_default_position"},
    {"QXLS", "logo_size"},
    {"MYLA", "user_labels user_label_count"},
    {"NAMD", "name_distance"},
    {"NAME", "axis_names"},
    {"NEGL", "log_substitute_on"},
    {"NEWM", "exponent_control_char index_control_char reset_control_char legend_line_break_char tex_escape_char"},
    {"NOAR", "area_outline"},
    {"NOBA", "colour_bar_enabled"},
    {"NOBG", "skip_background_points"},
    {"NOCH", "check_points"},
    {"NOCL", "clip_mode"},
    {"NOFI", "logo_filled"},
    {"NOGR", "axes_suppressed"},
    {"NOHI", "no_hidden_lines"},
    {"NOLI", "axis_line_on"},
    {"NUMF", "number_format"},
    {"NUMO", "number_mode"},
    {"ORIG", "origin_x origin_y"},
    {"PATC", "pattern_cycle"},
    {"PIEC", "pie_callback_on"},
    {"PIEE", "pie_explode"},
    {"PIEL", "pie_label_left pie_label_right"},
    {"PIEV", "pie_vector_arrow pie_vector_mode"},
    {"POLC", "curve_interpolation"},
    {"PROJ", "map_projection"},
    {"PSME", "ps_info_set"},
    {"RGTL", "labels_right_justified"},
    {"RVYN", "reverse_y_name"},
    {"SCAL", "axis_log"},
    {"SETC", "current_colour"},
    {"SETG", "side_parts"},
    {"SETM", "exponent_control_char index_control_char reset_control_char legend_line_break_char tex_escape_char"},
    {"SETR", "colour_point_width colour_point_height"},
    {"SETS", "auto_scale_on"},
    {"SHDC", "shaded_chars"},
    {"SHDP", "shade_pattern"},
    {"SHIE", "shield_table_used shield_owner shield_region_count auto_shield"},
    {"SHLS", "keep_horizon hidden_line_mode"},
    {"SMXA", "mixed_alphabets_on mixed_alphabet"},
    {"SPLM", "spline_order spline_points"},
    {"SURC", "surface_colours_set"},
    {"SURS", "surface_range_set"},
    {"SURV", "surface_visibility"},
    {"SYMR", "symbol_angle"},
    {"THKC", "curve_thickness"},
    {"TICK", "tick_count"},
    {"TICL", "major_tick_length minor_tick_length"},
    {"TICP", "tick_position"},
    {"TIMO", "time_label_colons"},
    {"TITL", "title_lines"},
    {"UNIT", "message_unit"},
    {"VIEW", "view_point_mode"},
    {"VKXB", "colour_bar_shift_x"},
    {"VKYB", "colour_bar_shift_y"},
    {"VKYT", "title_shift"},
    {"WIDB", "colour_bar_width"},
    {"WIND", "window_geometry_mode"},
    {"WINM", "window_finish_mode"},
    {"WINS", "window_geometry_mode"},
    {"ZSCA", "z_colour_scale_on"},
};

}  // namespace

// Proves both directions for each group: the listed fields return to their kelini values and the
// other fields stay as they were. With HEIG, for instance, char_height must match the snapshot
// while text_angle must still hold junk.
TEST_F(ResetTest, EachGroupRestoresItsFieldsAndNoOthers) {
  open();
  // Describes the fields by name, byte offset and size, so that they can be spoiled, compared and
  // copied in a loop without naming each one in code.
  std::vector<StateField> fields = default_fields(st);
  // Appends a field that kGroups or the checks need beside those of default_fields. The offset is
  // the distance in bytes from the start of the record, so p must point into st.
  auto add = [&](const char *name, void *p, size_t size) {
    fields.push_back({name, static_cast<size_t>(static_cast<char *>(p) - reinterpret_cast<char *>(st)), size, 0});
  };
  add("colour_scale_first", &st->colour_scale_first, sizeof st->colour_scale_first);
  add("colour_scale_last", &st->colour_scale_last, sizeof st->colour_scale_last);
  add("window_geometry_mode", &st->window_geometry_mode, sizeof st->window_geometry_mode);
  // A raw byte copy taken before anything is spoiled; it is the reference for field_restored and
  // the source for the repair after each group. It comes from malloc and is given back with free,
  // with no constructor or destructor run.
  GlobalState *snapshot = static_cast<GlobalState *>(std::malloc(sizeof(GlobalState)));
  ASSERT_NE(snapshot, nullptr);
  std::memcpy(snapshot, st, sizeof(GlobalState));
  std::map<std::string, const StateField *> by_name;
  // The map points into the vector, so the fields must all have been added by now: a later
  // push_back could move the elements and leave these pointers dangling.
  for (const StateField &f : fields) by_name[f.name] = &f;

  for (const auto &group : kGroups) {
    SCOPED_TRACE(group[0]);
    std::set<std::string> restored;
    std::istringstream words(group[1]);
    for (std::string w; words >> w;) {
      // A name in kGroups that matches no field would otherwise go unnoticed, because the loop
      // below looks only at the known fields.
      ASSERT_TRUE(by_name.count(w)) << w;
      restored.insert(w);
    }
    // Every field is spoiled, not just those of the group, so that a reset reaching too far shows
    // up as a field that no longer holds junk.
    for (const StateField &f : fields) junk_field(st, f);
    capture_stdout([&] { reset(group[0]); });
    for (const StateField &f : fields) {
      if (restored.count(f.name))
        EXPECT_TRUE(field_restored(st, snapshot, f)) << f.name << " is not restored";
      else
        EXPECT_TRUE(field_junk(st, f)) << f.name << " is changed too";
    }
    // Back to the plot's settings for the next group.
    for (const StateField &f : fields)
      std::memcpy(reinterpret_cast<char *>(st) + f.offset, reinterpret_cast<char *>(snapshot) + f.offset, f.size);
  }
  // With ALL, AXSL, SETB and SETE (below) these are the 133 groups.
  EXPECT_EQ(sizeof kGroups / sizeof kGroups[0] + 4, 133u);

  // ALL restores every field.
  for (const StateField &f : fields) junk_field(st, f);
  // WIND and WINS restore this field, but it is put back by hand here so that the loop after ALL
  // does not depend on ALL doing it.
  st->window_geometry_mode = snapshot->window_geometry_mode;  // not a per-plot field
  capture_stdout([] { reset("all"); });
  for (const StateField &f : fields) EXPECT_TRUE(field_restored(st, snapshot, f)) << f.name;
  std::free(snapshot);
  // The plot can be ended normally because ALL has cleared the junk from the fields.
  close();
}

TEST_F(ResetTest, GroupsWithValuesOfTheirOwn) {
  open();
  // AXSL restores the x and y lengths only.
  st->axis_length[0] = st->axis_length[1] = st->axis_length[2] = 5;
  // The z length keeps its 5, unlike with AX3L, which restores the whole array.
  reset("AXSL");
  EXPECT_EQ(st->axis_length[0], st->default_axis_length_x);
  EXPECT_EQ(st->axis_length[1], st->default_axis_length_y);
  EXPECT_EQ(st->axis_length[2], 5);
  // SETB and SETE give other values than kelini.
  reset("SETB");
  // This is 0.8 in single precision widened to double. The comparison is exact, so a plain 0.8
  // would fail.
  EXPECT_EQ(st->script_shift_factor, 0.800000011920929);
  reset("SETE");
  EXPECT_EQ(st->script_size_factor, 1.0);
  // INTA resets the axis label digits only, DIGI also those of bars, pies and
  // contours.
  for (int &d : st->label_digits) d = 4;
  // The 4 differs from the default 1, so a field that INTA leaves alone can be told from one that
  // was reset.
  st->bar_label_digits = st->pie_percent_digits = st->pie_data_digits = st->contour_label_digits = 4;
  reset("INTA");
  EXPECT_EQ(st->label_digits[2], 1);
  EXPECT_EQ(st->bar_label_digits, 4);
  reset("DIGI");
  EXPECT_EQ(st->bar_label_digits, 1);
  EXPECT_EQ(st->contour_label_digits, 1);
  // CLRC restores the last entry of the colour cycle as well.
  st->colour_cycle[29] = 77;
  reset("CLRC");
  // The 30 entries repeat the 8 curve colours: entry 29 takes curve colour 29 % 8 = 5.
  EXPECT_EQ(st->colour_cycle[29], st->curve_colours[(30 - 1) % 8]);
  // COLR from the below and above colours, whichever is larger.
  st->colour_below_index = 250;
  st->colour_above_index = 3;
  reset("COLR");
  EXPECT_EQ(st->colour_scale_first, 4);
  EXPECT_EQ(st->colour_scale_last, 249);
  close();
}

// Group keywords match on their first four letters in either case, so "tick_marks" works as TICK
// and "height" as HEIG. "HE" is too short, and ALL must stand alone, without a trailing blank or
// further letters.
TEST_F(ResetTest, Keywords) {
  open();
  // Both values differ from the defaults 2 and 36, which makes visible what each call did.
  st->tick_count[0] = 9;
  st->char_height = 99;
  std::string out = capture_stdout([] {
    reset("ALL ");
    reset("ALLE");
    reset("HE");
    reset("tick_marks");
  });
  size_t warnings = 0;
  // Counts the refusals; each search starts one character after the last hit, so the loop moves on
  // and ends.
  for (size_t at = out.find("Warning 2:"); at != std::string::npos; at = out.find("Warning 2:", at + 1)) ++warnings;
  EXPECT_EQ(warnings, 3u) << out;
  EXPECT_NE(out.find("ALL "), std::string::npos);
  EXPECT_NE(out.find("ALLE"), std::string::npos);
  EXPECT_EQ(st->tick_count[0], 2);  // "tick_marks" matched TICK
  // Had "ALL " or "ALLE" been taken for ALL, or "HE" for HEIG, this would be 36 again.
  EXPECT_EQ(st->char_height, 99);
  reset("height");
  EXPECT_EQ(st->char_height, 36);
  close();
}

TEST_F(ResetTest, ClippingAndMessages) {
  // CLPW while clipping at the axis system: back to the whole page, and the
  // device gets the page window.
  metafl("POST");
  setfil("clip.ps");
  // A page of 1001 by 1001 puts the last coordinate at 1000, the value expected in clip_window[2]
  // below.
  page(1001, 1001);
  capture_stdout([] { kelini(); });
  st = current_global_state();
  // Clipping is set up straight in the state, without calling the device, so clip commands in the
  // file are not owed to a separate setup call.
  st->clip_border = 2;
  st->clip_shape = 1;
  st->clip_window[0] = st->clip_window[1] = 100;
  reset("CLPW");
  EXPECT_EQ(st->clip_border, 0);
  EXPECT_EQ(st->clip_shape, 0);
  EXPECT_EQ(st->clip_window[0], 0);
  EXPECT_EQ(st->clip_window[2], 1000);
  line(0, 0, 100, 100);
  // The plot must be finished before its file is read, and also before open can choose another
  // format.
  close();
  std::string ps = read_file("clip.ps");
  EXPECT_NE(ps.find("initclip"), std::string::npos);
  EXPECT_NE(ps.find(" clp "), std::string::npos);

  // UNIT after unit(0): messages reach standard output again.
  open("GKSK", "plot.met");
  // Silences messages: the unknown keyword XXXX, which otherwise gives warning 2, prints nothing
  // until UNIT is reset.
  unit(nullptr);
  std::string out = capture_stdout([] { reset("XXXX"); });
  EXPECT_EQ(out, "");
  reset("UNIT");
  out = capture_stdout([] { reset("XXXX"); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  close();

  // At level 0 reset warns and still restores the group.
  st->tick_count[1] = 7;
  // Warning 3 reports the wrong level, where warning 2 reports a bad keyword. Unlike a bad
  // keyword, the wrong level does not stop the reset, so the tick count returns from 7 to 2.
  out = capture_stdout([] { reset("TICK"); });
  EXPECT_NE(out.find("Warning 3:"), std::string::npos);
  EXPECT_EQ(st->tick_count[1], 2);
}
