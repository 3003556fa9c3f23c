// The setters that shape a legend: background, text colours, multi-line
// texts, sample sizes and spacings, a fixed position, the selection of lines,
// table layout, title, layout kind, and entries given by hand.  They only
// store values; legend draws them.
#include <cstring>

#include "axes/axes.h"
#include "kernel/kernel.h"

namespace {

// The setters that work on a started legend: warning 15 without legini.
GlobalState *enter_started(const char *name) {
  GlobalState *st = enter_query(name);
  if (st->legend_initialised != 1) {
    warn(st, 15);
    return nullptr;
  }
  return st;
}

}  // namespace

void legbgd(int nclr) {
  GlobalState *st = enter_query("legbgd");
  st->legend_background_colour = nclr;
}

void legclr(void) {
  GlobalState *st = enter_query("legclr");
  st->legend_text_in_curve_colour = 1;
}

void mixleg(void) {
  GlobalState *st = enter_query("mixleg");
  st->legend_multiline = 1;
}

void legopt(double x1, double x2, double x3) {
  GlobalState *st = enter_started("legopt");
  if (!st) return;
  if (!(x1 >= 0) || !(x2 > 0) || !(x3 > 0)) {
    warn(st, 2);
    return;
  }
  st->legend_values[0] = x1;
  st->legend_values[1] = x2;
  st->legend_values[2] = x3;
}

void legval(double x, const char *copt) {
  GlobalState *st = enter_started("legval");
  if (!st) return;
  const int k = match_keyword(st, copt, "PATT+MARG+LINE+SYMB+HSPA+DIST", 6);
  if (k > 0) st->legend_values[k - 1] = x;
}

void legpos(int nx, int ny) {
  GlobalState *st = enter_started("legpos");
  if (!st) return;
  st->legend_position_x = nx;
  st->legend_position_y = apply_page_origin_y(st, ny);
  st->legend_auto_position = 0;
}

void legsel(const int *nray, int n) {
  GlobalState *st = enter_query("legsel");
  if (check_range(st, n, -1, 30)) return;
  if (n > 0 && !nray) {
    warn(st, 2);
    return;
  }
  for (int i = 0; i < n; ++i)
    if (check_range(st, nray[i], 1, -1)) return;
  for (int i = 0; i < n; ++i) st->legend_selection[i] = nray[i];
  st->legend_selection_count = n;
}

void legtbl(int nclm, const char *copt) {
  GlobalState *st = enter_started("legtbl");
  if (!st) return;
  if (nclm < 1) {
    warn(st, 2);
    return;
  }
  const int k = match_keyword(st, copt, "VERT+HORI", 2);
  if (k == 0) return;
  st->legend_table_order = k - 1;
  st->legend_table_size = nclm;
}

void legtit(const char *ctitle) {
  GlobalState *st = enter_started("legtit");
  if (!st) return;
  copy_string(st->legend_title, ctitle ? ctitle : "", 80);
}

void legtyp(const char *copt) {
  GlobalState *st = enter_query("legtyp");
  if (st->legend_initialised == 1) {
    warn_message(st, 182, "legtyp must be called before legini");
    return;
  }
  const int k = match_keyword(st, copt, "VERT+HORI+TABL", 3);
  if (k > 0) st->legend_layout = k - 1;
}

void legpat(int ityp, int ithk, int isym, int iclr, int ipat, int ilin) {
  GlobalState *st = enter_started("legpat");
  if (!st) return;
  KeepRoutineName keep(st);
  // All five are checked, so that every bad value is reported.
  int bad = check_range(st, ityp, -1, 7);
  bad += check_range(st, ithk, 1, -1);
  bad += check_range(st, isym, -1, 23);
  bad += check_range(st, iclr, -1, -2);  // no upper bound
  bad += check_range(st, ilin, 1, 80);
  if (bad) return;
  const int k = ilin - 1;
  st->legend_entries_from_legpat = 1;
  st->legend_entry_from_legpat[k] = '1';
  st->legend_entry_line_style[k] = ityp;
  if (ityp >= 0) {
    // The style's dash pattern, loaded for the copy and put back after it.
    const int style = st->line_style, count = st->dash_pattern_length;
    int dash[10];
    std::memcpy(dash, st->dash_pattern, sizeof dash);
    lintyp(ityp);
    const int n = st->dash_pattern_length;
    st->legend_entry_dash[k][0] = n;
    for (int i = 0; i < n && i < 10; ++i) st->legend_entry_dash[k][i + 1] = st->dash_pattern[i];
    const int c = st->dash_colour_count;
    st->legend_entry_dash_colours[k][0] = c;
    for (int i = 0; i < c && i < 10; ++i) st->legend_entry_dash_colours[k][i + 1] = st->dash_colours[i];
    if (count >= 1 && count <= 10) myline(dash, count);
    st->line_style = style;
  }
  st->legend_entry_symbol[k] = isym;
  st->legend_entry_thickness[k] = 1;
  st->legend_entry_line_width[k] = ithk;
  st->legend_entry_colour[k] = iclr == -1 ? st->current_colour : iclr;
  st->legend_entry_marker_colour[k] = st->marker_colour;
  st->legend_entry_pattern[k] = ipat;
}
