// Curve attributes: symbols, thickness, gaps, NaN handling and interpolation,
// the colour, line-style and pattern cycles that curves, bars and pies step
// through, and the legend entries that data series record.
#include <cctype>

#include "axes/axes.h"
#include "draw/draw.h"
#include "draw/shield.h"
#include "kernel/kernel.h"

// Snapshots the current drawing attributes into legend entry k, counted from 1. Curves reach it
// through curve_cycle_begin, bars call it directly, so colour, line style and pattern must already
// be set when it runs.
void legend_record_curve(GlobalState *st, int k) {
  KeepRoutineName keep(st);
  // The legend's area is kept free of later lines from the first entry on.
  if (k == 1 && st->auto_shield[4] != 0) {
    int x = st->legend_position_x, y = st->legend_position_y;
    if (st->legend_auto_position != 0) {
      // With a margin factor of 1.5 and a character height of 36 the margin is 54, so a window
      // edge at 2000 and a legend 400 wide put x at 1546.
      const double margin = st->legend_values[1] * st->char_height;
      x = static_cast<int>(st->axis_window_right - st->legend_width - margin);
      y = static_cast<int>(st->axis_window_top + margin);
    }
    // Plot coordinates of our own: not mirrored for a bottom page origin.
    const uint8_t internal = st->internal_coordinates;
    // The old value is put back instead of 0, because bars calls this with the flag already at 1
    // and goes on drawing afterwards.
    st->internal_coordinates = 1;
    st->shield_owner = 5;
    shlrec(x, y, st->legend_width, st->legend_height);
    st->shield_owner = 0;
    st->internal_coordinates = internal;
  }
  // The shielding above still happens in this case, but neither the entries nor the curve count
  // change.
  if (st->legend_entries_from_legpat == 1) return;

  if (k >= 1 && k <= 80) {
    const int e = k - 1;
    // The sign of marker_increment decides what an entry shows: zero gives a line without symbol,
    // a positive value both, a negative one a symbol without line. The value -1 marks the absent
    // part.
    if (st->marker_increment >= 0) {
      st->legend_entry_line_style[e] = st->line_style;
      const int n = st->dash_pattern_length;
      // Slot 0 holds the count and the values follow from slot 1, at most ten of them.
      st->legend_entry_dash[e][0] = n;
      for (int i = 0; i < n && i < 10; ++i) st->legend_entry_dash[e][i + 1] = st->dash_pattern[i];
      const int c = st->dash_colour_count;
      st->legend_entry_dash_colours[e][0] = c;
      for (int i = 0; i < c && i < 10; ++i) st->legend_entry_dash_colours[e][i + 1] = st->dash_colours[i];
    } else {
      st->legend_entry_line_style[e] = -1;
    }
    st->legend_entry_symbol[e] = st->marker_increment != 0 ? st->curve_symbol : -1;
    st->legend_entry_thickness[e] = st->curve_thickness;
    st->legend_entry_line_width[e] = st->line_width;
    st->legend_entry_colour[e] = st->current_colour;
    st->legend_entry_marker_colour[e] = st->marker_colour;
    st->legend_entry_pattern[e] = st->legend_stores_pattern == 1 ? st->shade_pattern : -1;
  }
  // Numbers above 80 still count, though no entry holds them.
  if (st->legend_curve_count < k) st->legend_curve_count = k;
}

// Saves the attributes before the cycles replace them. Pair it with curve_cycle_end on the same
// saved record, which puts them back and counts the curve.
void curve_cycle_begin(GlobalState *st, CurveCycleSaved *saved) {
  KeepRoutineName keep(st);
  saved->colour = st->current_colour;
  saved->line_style = st->line_style;
  saved->dash_length = st->dash_pattern_length;
  for (int i = 0; i < 10; ++i) saved->dash_pattern[i] = st->dash_pattern[i];
  const int change = st->curve_attribute_change;
  const int slot = st->attribute_cycle_index - 1;
  saved->line_style_cycled = change == 2 || change == 3;
  if (change == 1 || change == 3) set_colour(st, st->colour_cycle[slot]);
  if (saved->line_style_cycled) lintyp(st->line_style_cycle[slot]);
  // This comes after the cycle colour and line style are set, since the entry copies the current
  // ones. The flag comes from chnatt or resatt, so curves sharing one attribute step record a
  // single entry.
  if (st->legend_record_pending == 1) {
    legend_record_curve(st, st->curve_legend_index);
    st->legend_record_pending = 0;
  }
}

void curve_cycle_end(GlobalState *st, const CurveCycleSaved *saved) {
  KeepRoutineName keep(st);
  if (st->current_colour != saved->colour) set_colour(st, saved->colour);
  if (saved->line_style_cycled) {
    if (saved->dash_length >= 1 && saved->dash_length <= 10) myline(saved->dash_pattern, saved->dash_length);
    // Written after myline, so the saved style number stands whatever that call leaves behind.
    st->line_style = saved->line_style;
  }
  // The counter starts at 1. With an interval of 2 the first curve raises it to 2, and the second
  // finds them equal and steps the attributes.
  if (st->curves_since_change == st->curve_change_interval) {
    // chnatt returns at once when the counter is 1, which is its value here for an interval of 1.
    // Zero lets the step go through, and chnatt then sets it to 1.
    st->curves_since_change = 0;
    chnatt();
  } else {
    st->curves_since_change += 1;
  }
}

// ---- Exported routines -------------------------------------------------------------

void chncrv(const char *copt) {
  GlobalState *st = enter_query("chncrv");
  const int k = match_keyword(st, copt, "NONE+COLO+LINE+BOTH", 4);
  if (k > 0) st->curve_attribute_change = k - 1;
}

void clrcyc(int index, int colour) {
  GlobalState *st = enter_query("clrcyc");
  // Both values are checked, so two bad values give two warnings.
  const int bad_index = check_range(st, index, 1, 30);
  const int bad_colour = check_range(st, colour, 0, -1);
  if (bad_index || bad_colour) return;
  st->colour_cycle[index - 1] = colour;
}

void lincyc(int index, int style) {
  GlobalState *st = enter_query("lincyc");
  // A bad index ends the test, so the style is then not checked.
  if (check_range(st, index, 1, 30) || check_range(st, style, 0, 7)) return;
  st->line_style_cycle[index - 1] = style;
}

void patcyc(int index, int pattern) {
  GlobalState *st = enter_query("patcyc");
  if (pattern < 0 || pattern > 180000) {
    warn(st, 2);
    return;
  }
  if (check_range(st, index, 1, 30)) return;
  st->pattern_cycle[index - 1] = pattern;
}

void inccrv(int n) {
  GlobalState *st = enter_query("inccrv");
  if (check_range(st, n, 1, 32000) == 0) st->curve_change_interval = n;
}

void incmrk(int n) {
  GlobalState *st = enter_query("incmrk");
  st->marker_increment = n;
}

void marker(int n) {
  GlobalState *st = enter_query("marker");
  // A defined user symbol may lie outside the built-in range, so its number skips the range check.
  const bool user_symbol = st->user_symbol_points != 0 && n == st->user_symbol_number;
  if (!user_symbol && check_range(st, n, -1, st->max_symbol_number)) return;
  st->curve_symbol = n;
}

void mrkclr(int colour) {
  GlobalState *st = enter_query("mrkclr");
  st->marker_colour = colour;
}

void thkcrv(int n) {
  GlobalState *st = enter_query("thkcrv");
  if (check_range(st, n, 1, 10000) == 0) st->curve_thickness = n;
}

void gapcrv(double size) {
  GlobalState *st = enter_query("gapcrv");
  st->gap_size[0] = size;
  st->gap_check_on[0] = 1;
}

void gapsiz(double size, const char *cax) {
  GlobalState *st = enter_query("gapsiz");
  char word[3] = {' ', ' ', ' '};
  // Missing characters stay blank, so a null or short string is accepted. Just the first three
  // characters count, in either case.
  for (int i = 0; i < 3 && cax && cax[i]; ++i) word[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(cax[i])));
  if (word[0] == 'R' && word[1] == 'E' && word[2] == 'S') {
    // RES switches the checks off for the three axes but keeps the sizes.
    for (int &on : st->gap_check_on) on = 0;
    return;
  }
  for (int a = 0; a < 3; ++a) {
    const char letter = static_cast<char>('X' + a);
    // Letters may come in any order: "zx" sets axes 0 and 2 and leaves 1 alone.
    if (word[0] == letter || word[1] == letter || word[2] == letter) {
      st->gap_size[a] = size;
      st->gap_check_on[a] = 1;
    }
  }
}

void nancrv(const char *copt) {
  GlobalState *st = enter_routine(1, 3, "nancrv");
  if (!st) return;
  const int k = match_keyword(st, copt, "OFF +ON  ", 2);
  if (k > 0) st->nan_handling = k - 1;
}

void polcrv(const char *copt) {
  GlobalState *st = enter_query("polcrv");
  const int k = match_keyword(st, copt, "LINE+STEP+BARS+SPLI+PSPL+STEM+STAI+FBAR+CURV", 9);
  // The number stored follows the keyword order, LINE being 0 and CURV 8, so reordering the list
  // would change what is stored.
  if (k > 0) st->curve_interpolation = k - 1;
}

void getsym(int *nsym, int *nsize) {
  GlobalState *st = enter_routine(1, 3, "getsym");
  if (!st) return;
  if (nsym) *nsym = st->curve_symbol;
  if (nsize) *nsize = st->symbol_size;
}

void chnatt(void) {
  GlobalState *st = current_global_state();
  if (!st || st->curves_since_change == 1) return;  // no curve since the last change
  // The index runs from 1 to 30: 29 becomes 30, and 30 becomes 1.
  st->attribute_cycle_index = st->attribute_cycle_index % 30 + 1;
  st->curve_legend_index += 1;
  st->curves_since_change = 1;
  if (st->marker_increment != 0) {
    const int m = st->max_symbol_number - 1;
    // Symbols run from 1 to m and wrap: with m = 20, 19 gives 20 and 20 gives 1. A non-positive m
    // avoids the modulo and gives 1.
    st->curve_symbol = (m > 0 ? st->curve_symbol % m : 0) + 1;
  }
  st->legend_record_pending = 1;
}

void resatt(void) {
  GlobalState *st = current_global_state();
  if (!st) return;
  // A counter of 1 also makes a chnatt called straight after this do nothing.
  st->curves_since_change = 1;
  st->attribute_cycle_index = 1;
  st->legend_record_pending = 1;
  // From 0, the next step in chnatt leads to symbol 1.
  st->curve_symbol = 0;
}
