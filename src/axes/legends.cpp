// Legends: the caller's buffer of fixed-length text lines, its layout in one
// column, one row or a table, the size of the whole legend, and the drawing
// of the samples (a piece of line with its symbol, or a filled rectangle)
// recorded by the series, the texts, a title, frame and background, and the
// shielded region that keeps later lines off the legend.
#include <cmath>
#include <cstring>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

constexpr int kMaxLines = 80;
constexpr int kMaxText = 256;  // characters of one text line drawn or measured

// Lengths and places are held within these many plot units (100 m), so that
// the sums of a legend stay well inside the int range.
constexpr int kMaxLength = 1000000;
constexpr long long kMaxPlace = 100000000;

// A length of legend_values: a multiple of a size when not negative, else an
// absolute length in plot units.
int legend_length(double value, double size) {
  const int v = trunc_to_int(value >= 0 ? value * size : -value);
  return v < 0 ? 0 : v > kMaxLength ? kMaxLength : v;
}

int clamp_int(long long v) {
  if (v > 2147483647LL) return 2147483647;
  if (v < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(v);
}

int clamp_place(long long v) { return static_cast<int>(v > kMaxPlace ? kMaxPlace : v < -kMaxPlace ? -kMaxPlace : v); }

// The shown lines, their cells and the spacings of one legend.
struct LegendLayout {
  int h;                             // character height
  int L, M, P, D, G, S, R, T;        // sample, margins, distance, gap, pitches, title advance
  int columns, rows, shown;
  int line[kMaxLines];               // buffer line of the i-th shown entry
  int column[kMaxLines], row[kMaxLines];  // its cell, 1-based
  int column_width[kMaxLines + 1];   // by column 1..80 (columns beyond hold nothing)
  int row_lines[kMaxLines + 1];      // text lines of the tallest entry of each row
  long long column_offset(int c) const {  // from the entry block's left edge
    long long x = 0;
    for (int i = 1; i < c; ++i) x += L + D + G + (i <= kMaxLines ? column_width[i] : 0);
    return x;
  }
  long long row_offset(int r) const {
    long long y = 0;
    for (int i = 1; i < r; ++i) y += R + (row_lines[i] - 1) * static_cast<long long>(S);
    return y;
  }
};

// Buffer line k (1-based) as a C string of at most its line length.
int buffer_line(const GlobalState *st, const char *buffer, int k, char *out) {
  const int n = st->legend_line_length;
  const char *p = buffer + static_cast<size_t>(k - 1) * n;
  int len = 0;
  while (len < n && p[len] != '\0') {
    out[len] = p[len];
    ++len;
  }
  out[len] = '\0';
  return len;
}

// Number of text lines of entry k: one, or one more than its break
// characters with mixleg.
int entry_line_count(const GlobalState *st, const char *buffer, int k) {
  if (st->legend_multiline != 1) return 1;
  char text[257];
  const int len = buffer_line(st, buffer, k, text);
  int lines = 1;
  for (int i = 0; i < len; ++i)
    if (text[i] == static_cast<char>(st->legend_line_break_char)) ++lines;
  return lines;
}

// Text line n (1-based) of entry k, at most 256 characters.
void entry_sub_line(const GlobalState *st, const char *buffer, int k, int n, char *out) {
  char text[257];
  const int len = buffer_line(st, buffer, k, text);
  int start = 0, end = len;
  if (st->legend_multiline == 1) {
    const char brk = static_cast<char>(st->legend_line_break_char);
    int line = 1;
    start = -1;
    for (int i = 0; i <= len; ++i) {
      if (line == n && start < 0) start = i;
      if (i == len || text[i] == brk) {
        if (line == n) {
          end = i;
          break;
        }
        ++line;
      }
    }
    if (start < 0) start = end = len;
  }
  int m = end - start;
  if (m > kMaxText) m = kMaxText;
  std::memcpy(out, text + start, static_cast<size_t>(m));
  out[m] = '\0';
}

int entry_width(GlobalState *st, const char *buffer, int k) {
  const int lines = entry_line_count(st, buffer, k);
  int widest = 0;
  char text[kMaxText + 1];
  for (int n = 1; n <= lines; ++n) {
    entry_sub_line(st, buffer, k, n, text);
    const int w = text[0] != '\0' ? measure_label(st, text) : 0;
    if (w > widest) widest = w;
  }
  return widest;
}

// The buffer line shown in place j, 0 for none.
int legend_slot_line(const GlobalState *st, int j) {
  if (st->legend_selection_count == -1) return j;
  if (j <= st->legend_selection_count && st->legend_selection[j - 1] <= st->legend_line_count)
    return st->legend_selection[j - 1];
  return 0;
}

void legend_layout(GlobalState *st, const char *buffer, LegendLayout *g) {
  const int h = st->char_height;
  const double s = st->line_spacing;
  const double *v = st->legend_values;  // PATT, MARG, LINE, SYMB, HSPA, DIST
  g->h = h;
  g->L = legend_length(v[0], h);
  g->M = legend_length(v[1], s * h);
  g->P = legend_length(v[1], h);
  g->D = legend_length(v[5], h);
  g->G = legend_length(v[4], h);
  g->S = legend_length(v[2], h * s);
  g->R = trunc_to_int(s * h);
  g->T = trmlen(st->legend_title) > 0 ? trunc_to_int(1.5 * s * h) : 0;

  g->shown = 0;
  bool any_line = false;
  for (int j = 1; j <= st->legend_line_count && j <= kMaxLines; ++j) {
    const int k = legend_slot_line(st, j);
    if (k < 1 || k > kMaxLines) continue;
    g->line[g->shown++] = k;
    if (st->legend_entry_line_style[k - 1] != -1) any_line = true;
  }
  // Samples are half as long when no shown entry has a line.
  if (!any_line) g->L /= 2;

  const int c = g->shown;
  const int layout = st->legend_layout;
  if (layout == 1) {
    g->columns = c;
    g->rows = 1;
  } else if (layout == 2) {
    g->columns = st->legend_table_size < 1 ? 1 : st->legend_table_size;
    g->rows = c / g->columns + (c % g->columns != 0 ? 1 : 0);
  } else {
    g->columns = 1;
    g->rows = c;
  }
  for (int i = 0; i <= kMaxLines; ++i) g->column_width[i] = 0, g->row_lines[i] = 0;
  // Cells in the order of the layout: down the column (VERT, and tables
  // filled by columns) or along the row.
  const bool by_columns = layout == 0 || (layout == 2 && st->legend_table_order == 0);
  int col = 1, row = 1;
  for (int i = 0; i < c; ++i) {
    const int k = g->line[i];
    g->column[i] = col;
    g->row[i] = row;
    const int w = entry_width(st, buffer, k);
    if (w > g->column_width[col]) g->column_width[col] = w;
    const int lines = entry_line_count(st, buffer, k);
    if (lines > g->row_lines[row]) g->row_lines[row] = lines;
    if (by_columns) {
      if (++row > g->rows && layout == 2) {
        row = 1;
        ++col;
      }
    } else if (++col > g->columns && layout == 2) {
      col = 1;
      ++row;
    }
  }
}

// Width W of the legend; stores the width of the entry block and whether the
// title is the wider part (recomputed with every measurement).
int legend_measure_width(GlobalState *st, const char *buffer, const LegendLayout &g) {
  long long w = 0;
  if (g.columns > 0) {
    w = (static_cast<long long>(g.columns) - 1) * g.G + static_cast<long long>(g.columns) * (g.L + g.D);
    for (int c = 1; c <= g.columns && c <= kMaxLines; ++c) w += g.column_width[c];
  }
  st->legend_entries_width = clamp_int(w);
  w += 2LL * g.M;
  const int title = st->legend_title[0] != '\0' ? measure_label(st, st->legend_title) : 0;
  st->legend_title_wider = 0;
  if (title > w) {
    w = title + 2LL * g.M;
    st->legend_title_wider = 1;
  }
  if (st->frame_thickness > 0) w += 2LL * st->frame_thickness;
  return clamp_int(w);
}

int legend_measure_height(GlobalState *st, const LegendLayout &g) {
  long long h = g.T + 2LL * g.M;
  if (g.rows > 0) {
    h += g.row_offset(g.rows);
    const int last = g.rows <= kMaxLines ? g.row_lines[g.rows] : 1;
    h += g.h + (last - 1) * static_cast<long long>(g.S);
  }
  if (st->frame_thickness > 0) h += 2LL * st->frame_thickness;
  return clamp_int(h);
}

// Upper left corner of a legend of W x H at position 1..10.
void legend_position(GlobalState *st, int nlpos, long long W, long long H, long long P, int *x, int *y) {
  if (st->legend_auto_position != 1) {
    *x = clamp_place(st->legend_position_x);
    *y = clamp_place(st->legend_position_y);
    return;
  }
  const int page_left = clamp_place(P - st->origin_x);
  const int page_right = clamp_place(static_cast<long long>(st->page_width) - st->origin_x - W - P + 2);
  const int page_top = clamp_place(P - st->origin_y);
  const int page_bottom = clamp_place(static_cast<long long>(st->page_height) - st->origin_y - H - P + 2);
  const int axis_left = clamp_place(st->axis_position_x + P);
  const int axis_right = clamp_place(st->axis_window_right - W - P + 2);
  const int axis_top = clamp_place(st->axis_window_top + P);
  const int axis_bottom = clamp_place(st->axis_position_y - H - P + 2);
  // Centred on the axis system, which is drawn with the same origin shift
  // as the legend.
  const int axis_middle = clamp_place(st->axis_position_y - st->axis_length[1] / 2 - H / 2);
  switch (nlpos) {
    case 1: *x = page_left, *y = page_bottom; break;
    case 2: *x = page_right, *y = page_bottom; break;
    case 3: *x = page_right, *y = page_top; break;
    case 4: *x = page_left, *y = page_top; break;
    case 5: *x = axis_left, *y = axis_bottom; break;
    case 6: *x = axis_right, *y = axis_bottom; break;
    case 7: *x = axis_right, *y = axis_top; break;
    case 8: *x = axis_left, *y = axis_top; break;
    case 9: *x = page_left, *y = axis_middle; break;
    default: *x = page_right, *y = axis_middle; break;
  }
}

// Warnings about lines without entries and selections without lines; the
// legend is drawn all the same.
void legend_check_lines(GlobalState *st) {
  const int count = st->legend_line_count;
  if (st->legend_entries_from_legpat == 1) {
    for (int k = 1; k <= count; ++k) {
      if (st->legend_entry_from_legpat[k - 1] == '1') continue;
      set_custom_message(st, "Undefined legend line");
      warn_detail_integer(st, 149, k);
    }
  } else if (count > st->legend_curve_count) {
    warn_detail_integer(st, 42, count - st->legend_curve_count);
  }
  for (int i = 0; i < st->legend_selection_count && i < kMaxLines; ++i) {
    if (st->legend_selection[i] <= count) continue;
    set_custom_message(st, "Undefined legend line by legsel");
    warn_detail_integer(st, 149, st->legend_selection[i]);
  }
}

void legend_line_sample(GlobalState *st, int e, int cx, int cy, const LegendLayout &g) {
  if (st->legend_entry_line_style[e] < 0) return;
  st->line_style = st->legend_entry_line_style[e];
  const int *dash = st->legend_entry_dash[e];
  if (dash[0] >= 1 && dash[0] <= 10) myline(dash + 1, dash[0]);
  const int *colours = st->legend_entry_dash_colours[e];
  if (colours[0] >= 0 && colours[0] <= 10) linclr(colours + 1, colours[0]);
  const int width = st->legend_entry_line_width[e], kept_width = st->line_width;
  const bool own_width = width != kept_width;
  if (own_width) linwid(width < 0 ? -width : width);
  const int y = cy + g.h / 2;
  for (int p = 1; p <= st->legend_entry_thickness[e]; ++p) {
    st->parallel_line_offset = p % 2 == 0 ? p / 2 : -(p / 2);
    dash_reset(st);
    draw_segment(st, cx, y, cx + g.L, y);
  }
  st->parallel_line_offset = 0.0;
  // Negative widths are hardware widths: linwid takes their size.
  if (own_width) linwid(kept_width < 0 ? -kept_width : kept_width);
}

void legend_symbol_sample(GlobalState *st, int e, int cx, int cy, const LegendLayout &g) {
  if (st->legend_entry_symbol[e] < 0 || st->symbol_size <= 0) return;
  const int colour = st->current_colour, marker = st->legend_entry_marker_colour[e];
  if (marker != -1) set_colour(st, marker);
  draw_symbol(st, st->legend_entry_symbol[e], cx + g.L / 2, cy + g.h / 2);
  if (marker != -1) set_colour(st, colour);
}

void legend_pattern_sample(GlobalState *st, int e, int cx, int cy, const LegendLayout &g) {
  select_shade_pattern(st, st->legend_entry_pattern[e]);
  lintyp(0);
  const int xs[4] = {cx, cx + g.L, cx + g.L, cx}, ys[4] = {cy, cy, cy + g.h - 1, cy + g.h - 1};
  areaf(xs, ys, 4);
}

// The measurement of nxlegn and nylegn with the lines counted so far.
GlobalState *enter_measure(const char *name, const char *buffer) {
  GlobalState *st = enter_routine(1, 3, name);
  if (!st) return nullptr;
  if (st->legend_initialised != 1) {
    warn(st, 15);
    return nullptr;
  }
  if (!buffer) {
    warn(st, 2);
    return nullptr;
  }
  return st;
}

}  // namespace

// ---- Exported routines -------------------------------------------------------------

void legini(char *cbuf, int nlin, int nmaxln) {
  GlobalState *st = enter_routine(1, 3, "legini");
  if (!st) return;
  if (check_range(st, nlin, 1, kMaxLines) || check_range(st, nmaxln, 1, 256)) return;
  if (!cbuf) {
    warn(st, 2);
    return;
  }
  std::memset(cbuf, ' ', static_cast<size_t>(nlin) * nmaxln);
  cbuf[0] = '\0';
  st->legend_initialised = 1;
  st->legend_entries_from_legpat = 0;
  st->legend_auto_position = 1;
  st->legend_line_length = nmaxln;
  st->legend_line_count = nlin;
  st->legend_width = 0;
  st->legend_height = 0;
  st->legend_title_wider = 0;
  st->legend_entries_width = 0;
  st->legend_table_size = 3;
  st->legend_table_order = 0;
  const double values[6] = {4.0, 0.5, 1.0, 0.800000011920929, 2.0, 1.0};
  for (int i = 0; i < 6; ++i) st->legend_values[i] = values[i];
  copy_string(st->legend_title, "Legende", 132);
  std::memset(st->legend_entry_from_legpat, ' ', sizeof st->legend_entry_from_legpat);
}

void leglin(char *cbuf, const char *cstr, int ilin) {
  GlobalState *st = enter_routine(1, 3, "leglin");
  if (!st) return;
  if (st->legend_initialised != 1) {
    warn(st, 15);
    return;
  }
  if (check_range(st, ilin, 1, st->legend_line_count)) return;
  if (!cbuf || !cstr) {
    warn(st, 2);
    return;
  }
  const int n = st->legend_line_length;
  const int len = trmlen(cstr);
  if (len > n) {
    warn_detail_text(st, 16, cstr);
    return;
  }
  char *line = cbuf + static_cast<size_t>(ilin - 1) * n;
  std::memcpy(line, cstr, static_cast<size_t>(len));
  std::memset(line + len, ' ', static_cast<size_t>(n - len));
  // The legend measured with the lines up to this one.
  const int count = st->legend_line_count;
  st->legend_line_count = ilin;
  LegendLayout g;
  legend_layout(st, cbuf, &g);
  const int w = legend_measure_width(st, cbuf, g), h = legend_measure_height(st, g);
  st->legend_line_count = count;
  if (w > st->legend_width) st->legend_width = w;
  if (h > st->legend_height) st->legend_height = h;
}

int nxlegn(const char *cbuf) {
  GlobalState *st = enter_measure("nxlegn", cbuf);
  if (!st) return 0;
  LegendLayout g;
  legend_layout(st, cbuf, &g);
  return legend_measure_width(st, cbuf, g);
}

int nylegn(const char *cbuf) {
  GlobalState *st = enter_measure("nylegn", cbuf);
  if (!st) return 0;
  LegendLayout g;
  legend_layout(st, cbuf, &g);
  return legend_measure_height(st, g);
}

void legend(const char *cbuf, int nlpos) {
  GlobalState *st = enter_routine(2, 3, "legend");
  if (!st) return;
  KeepRoutineName keep(st);
  if (st->legend_initialised != 1) {
    warn(st, 15);
    return;
  }
  if (st->legend_auto_position == 1 && check_range(st, nlpos, 1, 10)) return;
  if (!cbuf) {
    warn(st, 2);
    return;
  }
  st->internal_coordinates = 1;
  legend_check_lines(st);

  LegendLayout g;
  legend_layout(st, cbuf, &g);
  const int W = legend_measure_width(st, cbuf, g), H = legend_measure_height(st, g);
  int x, y;
  legend_position(st, nlpos, W, H, g.P, &x, &y);
  const bool samples = std::fabs(st->legend_values[0]) > 0.001;

  const bool shielded = st->auto_shield[4] != 0;
  if (shielded) {
    shield("LEGE", "DELE");
  }
  const int f = st->frame_thickness;
  int bx = x, by = y, bw = W, bh = H;
  if (f >= 1) {
    bx = clamp_place(x + static_cast<long long>(f) - 1);
    by = clamp_place(y + static_cast<long long>(f) - 1);
    bw = clamp_int(W - 2LL * f);
    bh = clamp_int(H - 2LL * f);
  }
  if (st->legend_background_colour != -1) recfll(bx, by, bw, bh, st->legend_background_colour);
  if (f != 0) draw_rectangle_frame(st, bx, by, bw, bh, f, 0.0);

  const int h = g.h;
  const int inset = f > 0 ? (f > kMaxLength ? kMaxLength : f) : 0;
  int yt = y + g.M + inset;
  const int title = st->legend_title[0] != '\0' ? measure_label(st, st->legend_title) : 0;
  if (title > 0) {
    draw_text_at_height_angle(st, st->legend_title, clamp_place(x + (static_cast<long long>(W) - title) / 2), yt, 0, h);
    yt += g.T;
  }
  int xe;
  if (st->legend_title_wider == 1)
    xe = clamp_place(x + (static_cast<long long>(W) - trunc_to_int((st->legend_values[0] + 1.0) * h +
                                                                    st->legend_entries_width)) / 2);
  else
    xe = x + g.M + inset;
  const int ye = yt;

  // What the samples change.
  const int colour = st->current_colour, symbol_size = st->symbol_size, line_style = st->line_style;
  const int pattern = st->shade_pattern;
  int dash[10], dash_colours[10];
  const int dash_count = st->dash_pattern_length, dash_colour_count = st->dash_colour_count;
  std::memcpy(dash, st->dash_pattern, sizeof dash);
  std::memcpy(dash_colours, st->dash_colours, sizeof dash_colours);
  st->symbol_size = trunc_to_int(h * st->legend_values[3]);

  if (samples) {
    for (int i = 0; i < g.shown; ++i) {
      const int k = g.line[i];
      if (st->legend_entries_from_legpat == 1 && st->legend_entry_from_legpat[k - 1] != '1') continue;
      const int cx = clamp_place(xe + g.column_offset(g.column[i]));
      const int cy = clamp_place(ye + g.row_offset(g.row[i]));
      const int e = k - 1;
      set_colour(st, st->legend_entry_colour[e]);
      if (st->legend_entry_pattern[e] != -1) {
        legend_pattern_sample(st, e, cx, cy, g);
      } else {
        legend_line_sample(st, e, cx, cy, g);
        legend_symbol_sample(st, e, cx, cy, g);
      }
    }
  }
  if (st->current_colour != colour) set_colour(st, colour);
  if (dash_count >= 1 && dash_count <= 10) myline(dash, dash_count);
  st->line_style = line_style;
  linclr(dash_colours, dash_colour_count);
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
  st->symbol_size = symbol_size;

  // The texts, in the same cells after the samples.
  const bool own_colours = st->legend_text_in_curve_colour == 1;
  char text[kMaxText + 1];
  for (int i = 0; i < g.shown; ++i) {
    const int k = g.line[i];
    const int cx = clamp_place(static_cast<long long>(xe) + g.L + g.D + g.column_offset(g.column[i]));
    const int cy = clamp_place(ye + g.row_offset(g.row[i]));
    if (own_colours) set_colour(st, st->legend_entry_colour[k - 1]);
    const int lines = entry_line_count(st, cbuf, k);
    for (int n = 1; n <= lines; ++n) {
      entry_sub_line(st, cbuf, k, n, text);
      if (trmlen(text) == 0) continue;
      draw_text_at_height_angle(st, text, cx, clamp_place(cy + static_cast<long long>(n - 1) * g.S), 0, h);
    }
  }
  if (own_colours) set_colour(st, colour);

  if (shielded) {
    st->shield_owner = 5;
    shlrec(bx, by, bw, bh);
    st->shield_owner = 0;
  }
  st->internal_coordinates = 0;
}
