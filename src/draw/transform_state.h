// Plot transformation and shielded regions of the per-thread state.
#pragma once

#include <cstdint>

struct TransformShieldState {
  int plot_transform_on;
  double plot_transform[6];  // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5
  int shield_region_count;   // 0 switches shielding off everywhere
  int shield_table_used;     // words of the region table in use
  int shield_owner;          // owner code of regions being registered
  int shield_next_id;        // identifier of the newest region
  int shield_user_count;     // user regions (owner 0) in the table
  int saved_plot_transform_on;  // kept while a region frame is drawn
  int saved_plane_active;
  double shield_last_x;      // last point handed to shield_vector
  double shield_last_y;
  int auto_shield[5];        // messages, symbols, bars, pies, legends
  // The regions one after another: code (kind x 100 + owner x 10 + state),
  // identifier, then the values of the kind in plot units.
  int16_t shield_words[1000];
};
