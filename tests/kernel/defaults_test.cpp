// The per-plot defaults of every kelini: every field of the default tables is
// restored whatever the previous plot left in it, lengths follow the unit
// system, and the few settings that outlive a plot do.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "draw/draw.h"
#include "kernel/defaults_fields.h"
#include "kernel/kernel.h"
#include "plot/plot.h"
#include "support/test_support.h"

namespace {

class DefaultsTest : public KelvorTest {
 protected:
  void open(const char *format = "GKSK", const char *file = "plot.out") {
    metafl(format);
    setfil(file);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_EQ(st->level, 1);
  }
  void close() {
    capture_stdout([] { kelfin(); });
  }
  GlobalState *st = nullptr;
};

}  // namespace

TEST_F(DefaultsTest, EveryFieldIsRestored) {
  open();
  GlobalState *snapshot = static_cast<GlobalState *>(std::malloc(sizeof(GlobalState)));
  ASSERT_NE(snapshot, nullptr);
  std::memcpy(snapshot, st, sizeof(GlobalState));
  std::vector<StateField> fields = default_fields(st);
  EXPECT_GT(fields.size(), 370u);
  for (const StateField &f : fields) junk_field(st, f);
  capture_stdout([&] { set_default_attributes(st); });
  for (const StateField &f : fields) EXPECT_TRUE(field_restored(st, snapshot, f)) << f.name;
  std::free(snapshot);
  close();
}

TEST_F(DefaultsTest, TheDefaultValues) {
  open();
  // A few values of each table, as given.
  EXPECT_EQ(st->window_delay_ms, 10000);
  EXPECT_EQ(st->zbuffer_resolution_factor, 1.5);
  EXPECT_EQ(st->line_join, 2);
  EXPECT_EQ(st->miter_limit, 2.0);
  EXPECT_EQ(st->max_symbol_number, 23);
  EXPECT_EQ(st->label_distance[2], 24);
  EXPECT_EQ(st->date_separator[1], '-');
  EXPECT_EQ(st->side_parts[0], 4);
  EXPECT_EQ(st->side_parts[1], 2);
  EXPECT_EQ(st->axis_part_colour[2][3], -1);
  EXPECT_EQ(st->view_half_angle, 0.24497869610786438);
  EXPECT_EQ(st->map_visible_radius, 1.57079635);
  EXPECT_EQ(st->stream_step, 0.009999999776482582);
  EXPECT_EQ(st->pie_vector_arrow, 2301);
  EXPECT_EQ(st->pie_3d_thickness, 0.20000000298023224);
  EXPECT_EQ(st->contour_label_distance, 500);
  EXPECT_EQ(st->light_on[0], 1);
  EXPECT_EQ(st->light_on[7], 0);
  EXPECT_EQ(st->light_y[5], -5.0);
  EXPECT_EQ(st->material_diffuse[1][2], 0.800000011920929);
  EXPECT_EQ(st->global_ambient[2], 0.20000000298023224);
  EXPECT_EQ(st->logo_size, 300);
  EXPECT_EQ(st->alpha_value, 255);
  EXPECT_EQ(st->image_transparent_colour, -1);
  EXPECT_EQ(st->symbol_size, 36);
  EXPECT_EQ(st->shade_pattern, 0);
  EXPECT_EQ(st->shade_density_factor, 1.0);
  EXPECT_EQ(st->area_outline, 1);
  EXPECT_EQ(st->dash_pattern_length, 1);
  EXPECT_EQ(st->curves_since_change, 1);
  // The axis system and the window of the page.
  EXPECT_EQ(st->axis_position_x, st->default_axis_position_x);
  EXPECT_EQ(st->axis_length[2], st->default_axis_length_y);
  EXPECT_EQ(st->clip_window[2], st->page_width);
  EXPECT_EQ(st->clip_window[3], st->page_height);
  // The 30-entry cycles, counting entries from 1.
  EXPECT_EQ(st->colour_cycle[8], st->colour_cycle[0]);
  EXPECT_EQ(st->line_style_cycle[7], 7);
  EXPECT_EQ(st->line_style_cycle[8], 0);
  EXPECT_EQ(st->pattern_cycle[17], 17);
  EXPECT_EQ(st->pattern_cycle[18], 0);
  EXPECT_EQ(st->pattern_cycle[0], 0);
  EXPECT_EQ(st->pattern_cycle[29], 11);
  // Messages to standard output while no error file is open.
  EXPECT_EQ(st->message_unit, 6);
  close();
}

TEST_F(DefaultsTest, LengthsInPageUnits) {
  units("INCH");
  open();
  EXPECT_EQ(st->char_height, 14);
  EXPECT_EQ(st->symbol_size, 14);
  EXPECT_EQ(st->label_distance[0], 9);
  EXPECT_EQ(st->logo_size, 118);
  EXPECT_DOUBLE_EQ(st->circle_spacing, 10 / 2.5399999618530273);
  EXPECT_EQ(st->contour_label_distance, 197);
  EXPECT_EQ(st->colour_point_width, 1);  // pu(1) is 0 in inches, but at least 1
  close();
}

TEST_F(DefaultsTest, WhatOutlivesAPlot) {
  // The colour table follows the device: reversed grey on PostScript.
  open("POST", "plot.ps");
  EXPECT_EQ(st->colour_table_kind, 6);
  EXPECT_EQ(st->colour_cycle[0], st->curve_colours[0]);
  close();
  open("GKSK", "plot.met");
  EXPECT_EQ(st->colour_table_kind, 1);
  // A refused NaN handling stays refused; any other value is reset.
  st->nan_handling = -1;
  st->user_symbol_number = 7;
  close();
  open("GKSK", "plot2.met");
  EXPECT_EQ(st->nan_handling, -1);
  EXPECT_EQ(st->user_symbol_number, 0);
  st->nan_handling = 1;
  close();
  open("GKSK", "plot3.met");
  EXPECT_EQ(st->nan_handling, 0);
  close();

  // A PostScript INFO text applies to the next plot only.
  capture_stdout([] { psmeta("%%Title: first", "INFO"); });
  open("POST", "info.ps");
  EXPECT_EQ(st->ps_info_set, 0);
  EXPECT_EQ(st->ps_info_text, nullptr);
  close();
}
