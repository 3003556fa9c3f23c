// Filled areas: the shading patterns and their setters, the scan-line hatcher
// with its sorted linked lists, the hatch-line output, and the exported area
// routines.
#include "draw/areas.h"

#include <cmath>
#include <cstdlib>

#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// Codes of the 18 numbered patterns: angle x 1000 + kind x 100 + spacing
// digit x 10 + cross flag.
const int kPatternCodes[18] = {0,     45150, 150450, 135150, 45450, 45151, 135210, 45451, 30140,
                               45211, 151,   45310,  70470,  45311, 451,   45210,  100,    550};

// Appends index i to the list being built (head, last).
inline void list_append(int *link, int *head, int *last, int i) {
  if (*last == 0)
    *head = i;
  else
    link[*last - 1] = i;
  *last = i;
}

// Merges two sorted lists; a holds the earlier indices, so equal values keep
// a's entries first.
int merge_lists(const double *values, int *link, int a, int b) {
  int head = 0, last = 0;
  while (a != 0 && b != 0) {
    if (values[b - 1] < values[a - 1]) {
      int next = link[b - 1];
      list_append(link, &head, &last, b);
      b = next;
    } else {
      int next = link[a - 1];
      list_append(link, &head, &last, a);
      a = next;
    }
  }
  int rest = a != 0 ? a : b;
  if (last == 0) return rest;
  link[last - 1] = rest;
  return head;
}

}  // namespace

int remove_equal_pairs(const double *values, int *link, int head) {
  bool removed = true;
  while (removed) {
    removed = false;
    int prev = 0, cur = head;
    while (cur != 0) {
      int next = link[cur - 1];
      if (next != 0 && values[cur - 1] == values[next - 1]) {
        int after = link[next - 1];
        if (prev == 0)
          head = after;
        else
          link[prev - 1] = after;
        cur = after;
        removed = true;
      } else {
        prev = cur;
        cur = next;
      }
    }
  }
  return head;
}

// ---- Pattern model ------------------------------------------------------------

void set_hatch_pattern(GlobalState *st, int angle, int kind, int spacing_digit, int cross) {
  st->hatch_angle = angle;
  st->shade_kind = kind;
  st->shade_spacing_digit = spacing_digit;
  st->hatch_cross = cross;
  st->shade_pattern = angle * 1000 + kind * 100 + spacing_digit * 10 + cross;
  double base;
  switch (kind) {
    case 2:
      st->hatch_group_lines = 2;
      st->hatch_group_gap = spacing_digit;
      base = 20.0;
      break;
    case 3:
      st->hatch_group_lines = 3;
      st->hatch_group_gap = spacing_digit;
      base = 15.0;
      break;
    case 4:
      st->hatch_group_lines = 8;
      st->hatch_group_gap = 5 * spacing_digit + 4;
      base = 1.0;
      break;
    default:
      if (spacing_digit == 0)
        base = st->device_code == kDevWmf ? 0.3999899923801422 : 0.9999899864196777;
      else
        base = static_cast<float>(1.9999f + 5.0f * spacing_digit);
      break;
  }
  st->hatch_spacing = st->shade_density_factor * base / st->unit_factor;
}

void select_shade_pattern(GlobalState *st, int n) {
  const int code = n >= 0 && n < 18 ? kPatternCodes[n] : n;
  set_hatch_pattern(st, code / 1000, (code % 1000) / 100, (code % 100) / 10, code % 2);
  st->shade_pattern = n;
}

void rotate_points(double *x, double *y, int n, double s, double c) {
  for (int i = 0; i < n; ++i) {
    const double x0 = x[i], y0 = y[i];
    x[i] = c * x0 - s * y0;
    y[i] = s * x0 + c * y0;
  }
}

bool outline_within_blended_fill(const GlobalState *st) {
  if (st->shade_pattern != 16 || st->transparency_depth == 0 || st->alpha_value == 255 || st->zbuffer_active ||
      !is_pixel_device(st->device_code))
    return false;
  // Software lines are one line for a width of 1; a hardware pen is as wide
  // as the device draws it.
  const int w = st->line_width;
  return w == 1 || (w < 0 && device_round(st->plot_to_pixel_scale * -w) <= 1);
}

void polygon_outline(GlobalState *st, const double *x, const double *y, int n) {
  if (n < 1) return;
  const int colour = st->current_colour;
  move_to(st, x[0], y[0]);
  for (int i = 1; i < n; ++i) dash_line_to(st, x[i], y[i]);
  dash_line_to(st, x[0], y[0]);
  if (st->current_colour != colour) set_colour(st, colour);
}

// ---- The scan-line hatcher ------------------------------------------------------

void sort_vertex_list(const double *values, int n, int *link, int size) {
  if (n < 1 || size < n + 1) return;
  // Bottom-up merge of runs: level k of the stack holds a sorted run of 2^k
  // entries, earlier indices at higher levels.  64 levels serve any n.
  int stack[64] = {0};
  int top = 0;
  for (int i = 1; i <= n; ++i) {
    link[i - 1] = 0;
    int carry = i;
    int level = 0;
    while (level < 63 && stack[level] != 0) {
      carry = merge_lists(values, link, stack[level], carry);
      stack[level] = 0;
      ++level;
    }
    stack[level] = carry;
    if (level + 1 > top) top = level + 1;
  }
  int result = 0;
  for (int level = 0; level < top; ++level) {
    if (stack[level] == 0) continue;
    result = result == 0 ? stack[level] : merge_lists(values, link, stack[level], result);
  }
  link[n] = result;
}

namespace {

// The group counter of one scan line: groups of hatch_group_lines lines with
// gaps of hatch_group_gap lines.
void count_hatch_line(GlobalState *st) {
  if (st->hatch_line_skipped == 0) {
    if (++st->hatch_group_counter == st->hatch_group_lines) {
      st->hatch_group_counter = 0;
      st->hatch_line_skipped = 1;
    }
  } else if (++st->hatch_skip_counter == st->hatch_group_gap) {
    st->hatch_skip_counter = 0;
    st->hatch_line_skipped = 0;
  }
}

// The counters after `lines` scan lines from the start: the groups repeat
// every hatch_group_lines + hatch_group_gap lines.
void skip_hatch_lines(GlobalState *st, double lines) {
  const double group = st->hatch_group_lines > 0 ? st->hatch_group_lines : 0;
  if (st->hatch_group_gap > 0) {
    lines = std::fmod(lines, group + st->hatch_group_gap);
  } else if (lines > group + 1) {
    lines = group + 1;  // after the first group every line is left out
  }
  for (int i = 0; i < static_cast<int>(lines); ++i) count_hatch_line(st);
}

// Hatch lines closer than this (in plot units, far below any device's
// resolution) are drawn at this spacing.
constexpr double kMinHatchSpacing = 0.01;
// The most scan lines outside the window measured for a dashed pattern.
constexpr double kMeasuredLines = 1000000.0;

}  // namespace

int hatch_polygon(GlobalState *st, int n, const double *x, const double *y, double spacing, int link_size,
                  int *links, int crossing_capacity, double *crossings, int crossing_link_size,
                  int *crossing_links, HatchSegmentCallback callback, double scan_min, double scan_max) {
  st->hatching_active = 1;
  st->hatch_line_skipped = 0;
  st->hatch_group_counter = 0;
  st->hatch_skip_counter = 0;
  if (n < 2 || link_size < n + 1 || crossing_link_size < crossing_capacity + 1 || !(spacing > 0)) {
    st->hatching_active = 0;
    return 0;
  }
  if (spacing < kMinHatchSpacing) spacing = kMinHatchSpacing;
  sort_vertex_list(y, n, links, link_size);
  int tail = links[n];
  while (links[tail - 1] != 0) tail = links[tail - 1];
  const double ymin = y[links[n] - 1], ymax = y[tail - 1];
  if (!std::isfinite(ymin) || !std::isfinite(ymax)) {
    st->hatching_active = 0;
    return 0;
  }
  const double first = std::trunc(ymin / spacing - 0.5);
  const bool grouped = st->shade_kind != 1 && st->shade_kind != 5;
  // Only the scan lines that can reach the clipping window are drawn: from
  // one line before scan_min to one line after scan_max.  A dashed hatch
  // line's pattern runs on from line to line, so the lines left out are
  // measured (up to kMeasuredLines of them) and the pattern moved on by their
  // length, which keeps the dashes of the lines drawn where they were.
  double start = first;
  if (scan_min > ymin) {
    const double k = std::ceil((scan_min - spacing) / spacing);
    if (k > first) start = k;
  }
  const double last = scan_max + spacing;
  const bool dashed = st->dash_pattern_length > 1;
  double budget = dashed ? kMeasuredLines : 0;
  double k = first;
  if (start > first && start - first > budget) {
    if (grouped) skip_hatch_lines(st, start - first);
    k = start;
  }
  double left_out = 0;  // length of the measured lines not drawn
  for (;; k += 1) {
    const double Y = k * spacing;
    if (!(Y <= ymax + spacing / 2) || k + 1 == k) break;
    const bool drawn = k >= start && Y <= last;
    if (!drawn) {
      if (!(budget >= 1)) break;  // only lines after the window are left
      budget -= 1;
    }
    if (grouped) count_hatch_line(st);

    int count = 0;
    int prev = 0, v = links[n];
    while (v != 0 && y[v - 1] <= Y) {
      const int next = links[v - 1];
      const int w_next = v % n + 1, w_prev = (v + n - 2) % n + 1;
      const double yv = y[v - 1], yn = y[w_next - 1], yp = y[w_prev - 1];
      if ((yp <= Y && yn <= Y) || (yp <= yv && yn <= yv)) {
        if (prev == 0)
          links[n] = next;
        else
          links[prev - 1] = next;
      } else {
        const int neighbours[2] = {w_next, w_prev};
        for (int w : neighbours) {
          if (!(y[w - 1] > Y)) continue;
          if (count >= crossing_capacity) {
            warn_detail_integer(st, 26, crossing_capacity + 1);
            st->hatching_active = 0;
            return 26;
          }
          crossings[count++] = x[v - 1] + (x[w - 1] - x[v - 1]) * (Y - yv) / (y[w - 1] - yv);
        }
        prev = v;
      }
      v = next;
    }
    if (count == 0) continue;
    int c;
    if (count == 2) {
      // The usual scan line crosses two edges: the list sort_vertex_list and
      // remove_equal_pairs would leave, made directly (equal values keep
      // their order, and as a pair they go).
      const bool swapped = crossings[1] < crossings[0];
      const int a = swapped ? 2 : 1, b = swapped ? 1 : 2;
      crossing_links[a - 1] = b;
      crossing_links[b - 1] = 0;
      c = crossings[0] == crossings[1] ? 0 : a;
    } else {
      sort_vertex_list(crossings, count, crossing_links, crossing_link_size);
      c = remove_equal_pairs(crossings, crossing_links, crossing_links[count]);
    }
    if (drawn && left_out > 0) {
      dash_advance(st, left_out);
      left_out = 0;
    }
    while (c != 0) {
      const int d = crossing_links[c - 1];
      if (d == 0) break;
      if (!drawn) {
        if (st->hatch_line_skipped == 0) left_out += std::fabs(crossings[c - 1] - crossings[d - 1]);
      } else {
        double xs[2] = {crossings[d - 1], crossings[c - 1]};
        double ys[2] = {Y, Y};
        callback(st, xs, ys);
      }
      c = crossing_links[d - 1];
    }
  }
  if (left_out > 0) dash_advance(st, left_out);
  st->hatching_active = 0;
  return 0;
}

void draw_hatch_segment(GlobalState *st, double xs[2], double ys[2]) {
  if (st->hatch_line_skipped == 1) return;
  if (st->hatch_angle_current != 0) rotate_points(xs, ys, 2, -st->hatch_sin_cos[0], st->hatch_sin_cos[1]);
  const int colour = st->current_colour;
  move_to(st, xs[0], ys[0]);
  dash_line_to(st, xs[1], ys[1]);
  if (st->current_colour != colour) set_colour(st, colour);
}

// ---- Exported routines ------------------------------------------------------------

void shdpat(int n) {
  GlobalState *st = enter_query("shdpat");
  if (n < 0) {
    warn_detail_integer(st, 2, n);
    return;
  }
  select_shade_pattern(st, n);
}

void mypat(int iang, int itype, int idens, int icross) {
  GlobalState *st = enter_query("mypat");
  int bad = check_range(st, iang, 0, 179);
  bad += check_range(st, itype, 0, 7);
  bad += check_range(st, idens, 0, 9);
  bad += check_range(st, icross, 0, 1);
  if (bad) return;
  set_hatch_pattern(st, iang, itype, idens, icross);
}

void shdfac(double xfac) {
  GlobalState *st = enter_query("shdfac");
  if (!(xfac > 0)) {
    warn(st, 2);
    return;
  }
  st->shade_density_factor = xfac;
}

void noarln() {
  GlobalState *st = enter_query("noarln");
  st->area_outline = 0;
}

int getpat() {
  GlobalState *st = enter_routine(1, 3, "getpat");
  return st ? st->shade_pattern : 0;
}

void draw_area_polygon(GlobalState *st, double *x, double *y, int n) {
  bool single = true;
  for (int i = 1; i < n && single; ++i) single = x[i] == x[0] && y[i] == y[0];
  if (!single) {
    if (st->area_outline == 1 && !outline_within_blended_fill(st)) polygon_outline(st, x, y, n);
    if (st->shade_kind != 0) fill_polygon(st, x, y, n);
  } else if (st->area_outline == 1 || st->shade_kind != 0) {
    move_to(st, x[0], y[0]);
    dash_line_to(st, x[0], y[0]);
  }
}

void areaf(const int *nxray, const int *nyray, int n) {
  GlobalState *st = enter_routine(1, 3, "areaf");
  if (!st) return;
  // An area needs at least one point; without one there is nothing to read.
  if (check_range(st, n, 1, 0)) return;
  if (!nxray || !nyray) {
    warn(st, 2);
    return;
  }
  double small[20];
  double *x = small;
  if (n > 8) {
    x = static_cast<double *>(std::malloc(2 * static_cast<size_t>(n) * sizeof(double)));
    if (!x) {
      warn(st, 53);
      return;
    }
  }
  double *y = n > 8 ? x + n : small + 10;
  for (int i = 0; i < n; ++i) {
    x[i] = nxray[i];
    y[i] = apply_page_origin_y(st, nyray[i]);
  }
  const bool group = st->transparency_auto == 1 && st->alpha_value != 255;
  if (group) transparency_group(st, 1);
  draw_area_polygon(st, x, y, n);
  if (group) transparency_group(st, 2);
  if (x != small) std::free(x);
}

void trifll(const double *xray, const double *yray) {
  GlobalState *st = enter_routine(1, 3, "trifll");
  if (!st) return;
  if (!xray || !yray) {
    warn(st, 2);
    return;
  }
  const int pattern = st->shade_pattern;
  if (pattern != 16) select_shade_pattern(st, 16);
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = xray[i];
    y[i] = st->page_origin_bottom == 1 ? st->page_height - yray[i] : yray[i];
  }
  fill_device_triangle(st, x, y, st->current_colour);
  if (pattern != 16) select_shade_pattern(st, pattern);
}

void point(int nx, int ny, int nb, int nh, int ncol) {
  GlobalState *st = enter_routine(1, 3, "point");
  if (!st) return;
  const int colour = st->current_colour;
  const double y = apply_page_origin_y(st, ny);
  fill_rectangle(st, nx - nb / 2.0, y - nh / 2.0, nx + nb / 2.0, y + nh / 2.0, ncol);
  set_colour(st, colour);
}

void recfll(int nx, int ny, int nw, int nh, int ncol) {
  GlobalState *st = enter_routine(1, 3, "recfll");
  if (!st) return;
  const int colour = st->current_colour;
  const double y = apply_page_origin_y(st, ny);
  fill_rectangle(st, nx, y, static_cast<double>(nx) + nw - 1, y + nh - 1, ncol);
  set_colour(st, colour);
}
