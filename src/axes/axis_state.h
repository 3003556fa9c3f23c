// Blocks of the per-thread state that belong to the 2D axis systems and plots.
#pragma once

#include <cstdint>

struct AxisSettingsState {
  int default_axis_length_x;
  int default_axis_length_y;
  int default_axis_position_x;
  int default_axis_position_y;
};

struct AxisSystemState {
  int axis_system_kind;      // 0 graf, 1 polar, 2 map, 3 3D, 4 Smith chart
};

struct CurveAttributeState {
  int nan_handling;
  int check_points;
};

struct LegendBarPieState {
  int legend_initialised;
};

struct DateState {
  int base_day, base_month, base_year;
  int base_day_of_year;
  int base_date_set;
};

struct QuickPlotState {
  int quick_scale_fixed[3];
};
