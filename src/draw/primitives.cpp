// Device primitives: filled rectangles, points, rectangular frames, filled
// polygons and triangles, and the marker symbols.  Each dispatches by device
// family to the fastest form the back end has; devices without one get lines.
#include "draw/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "draw/areas.h"
#include "draw/backends/gkskel_hpgl_java.h"
#include "draw/backends/ipe_writer.h"
#include "draw/backends/svg_writer.h"
#include "draw/backends/wmf.h"
#include "draw/backends/writers.h"
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "draw/transform.h"
#include "kernel/kernel.h"

#include "draw/shield.h"

namespace {


// PostScript device point of a plot point (origin shift included), rounded.
void postscript_point(const GlobalState *st, double x, double y, int *X, int *Y) {
  const double s = st->plot_to_pixel_scale;
  if (st->page_width > st->page_height && st->page_rotation != 2) {
    *X = device_round(s * y);
    *Y = device_round(s * x);
  } else {
    *X = device_round(s * x);
    *Y = device_round(s * (st->page_height - y));
  }
}

// Integer pixel corners of the screen, raster, WMF/EMF and Java.
void pixel_point(const GlobalState *st, double x, double y, int *X, int *Y) {
  const double s = st->plot_to_pixel_scale;
  if (st->page_rotation == 1) {
    *X = device_round(s * y);
    *Y = device_round(s * (st->page_width - x));
  } else {
    *X = device_round(s * x);
    *Y = device_round(s * y);
  }
}


// A rectangle without a filled form of its own: horizontal lines 1.4 tenths
// of a millimetre apart, and the last one on the lower edge.
void fill_rectangle_with_lines(GlobalState *st, double x1, double y1, double x2, double y2) {
  const double d = 1.4 / st->unit_factor;
  for (long k = 0;; ++k) {
    const double y = y1 + k * d;
    if (!(y <= y2)) break;
    move_draw_device(st, x1, y, 3);
    move_draw_device(st, x2, y, 2);
  }
  move_draw_device(st, x1, y2, 3);
  move_draw_device(st, x2, y2, 2);
}

// Polygon points of the SVG and IPE writers must lie inside the clipping
// window; otherwise the polygon is hatched, which clips it.
bool polygon_inside_window(const GlobalState *st, const double *xs, const double *ys, int n) {
  const int *w = st->clip_window;
  for (int i = 0; i < n; ++i) {
    const double fx = xs[i] + st->origin_x + 0.5, fy = ys[i] + st->origin_y + 0.5;
    if (!(fx >= -2e9 && fx <= 2e9 && fy >= -2e9 && fy <= 2e9)) return false;
    const int X = static_cast<int>(fx), Y = static_cast<int>(fy);
    if (X < w[0] || X > w[2] || Y < w[1] || Y > w[3]) return false;
  }
  return true;
}

void svg_polygon(GlobalState *st, const double *xs, const double *ys, int n) {
  const double s = st->plot_to_pixel_scale, W = st->page_width;
  svg_group(st, 1);
  PlotText out(st);
  out.put("<polygon fill=\"");
  out.hex_colour(st->svg_ipe_rgb[0], st->svg_ipe_rgb[1], st->svg_ipe_rgb[2]);
  out.put("\" points=\"\n");
  // The device points in pieces of the size of the SVG point buffer.
  constexpr int kPiece = 100;
  double px[kPiece], py[kPiece];
  for (int i = 0; i < n; i += kPiece) {
    const int m = n - i < kPiece ? n - i : kPiece;
    for (int k = 0; k < m; ++k) {
      const double x = xs[i + k] + st->origin_x, y = ys[i + k] + st->origin_y;
      px[k] = st->page_rotation == 1 ? s * y : s * x;
      py[k] = st->page_rotation == 1 ? s * (W - x) : s * y;
    }
    svg_put_points(&out, px, py, m);
    // The line break after every fifth point goes on across the pieces.
    if (i + m < n) out.put_char('\n');
  }
  out.put("\"/>\n");
  out.flush();
}

void ipe_polygon(GlobalState *st, const double *xs, const double *ys, int n) {
  const double s = st->plot_to_pixel_scale, H = st->page_height;
  ipe_pen(st, 0, 0, 9);
  char colour[40];
  ipe_colour_string(st->svg_ipe_rgb[0], st->svg_ipe_rgb[1], st->svg_ipe_rgb[2], colour, sizeof colour);
  PlotText out(st);
  const int colour_length = static_cast<int>(std::strlen(colour));
  out.put("<path layer=\"alpha\" fill=\"");
  out.put(colour, colour_length);
  out.put("\" stroke=\"");
  out.put(colour, colour_length);
  out.put("\">\n");
  for (int i = 0; i <= n; ++i) {
    const int k = i < n ? i : 0;
    const double x = xs[k] + st->origin_x, y = ys[k] + st->origin_y;
    const double u = st->page_rotation == 1 ? y * s : x * s;
    const double v = st->page_rotation == 1 ? x * s : (H - y) * s;
    out.fixed(u, 1);
    out.put_char(' ');
    out.fixed(v, 1);
    out.put(i == 0 ? " m\n" : " l\n", 3);
  }
  out.put("</path>\n");
  out.flush();
}

// The hardware fill of fill_polygon; false when the device has none and the
// polygon is to be hatched.
bool hardware_polygon(GlobalState *st, double *xs, double *ys, int n) {
  const int d = st->device_code;
  const double s = st->plot_to_pixel_scale, W = st->page_width, H = st->page_height;
  if (is_pixel_device(d)) {
    for (int i = 0; i < n; ++i) {
      const double x = xs[i] + st->origin_x, y = ys[i] + st->origin_y;
      if (st->page_rotation == 1) {
        xs[i] = s * y;
        ys[i] = s * (W - x);
      } else {
        xs[i] = s * x;
        ys[i] = s * y;
      }
    }
    int count = n, error = 0;
    if (is_raster(d)) {
      raster_entries().fill_polygon(st, xs, ys, &count, &error);
      if (error == 1) warn(st, 26);
    } else {
      screen_entries().fill_polygon(st, xs, ys, &count, &error);
      if (error == 1) warn(st, 53);
    }
    return true;
  }
  if (is_metafile_context(d)) {
    // A WMF polygon record counts its vertices in 16 bits: a larger polygon
    // is filled by hatching instead.
    if (d == kDevWmf && n > kWmfMaxPolygonPoints) return false;
    wmf_draw_polygon(st, xs, ys, n);
    return true;
  }
  if (d == kDevPdf) {
    for (int i = 0; i < n; ++i) {
      xs[i] += st->origin_x;
      ys[i] += st->origin_y;
      double u, v;
      if (W > H && st->page_rotation != 2) {
        u = ys[i] * s;
        v = xs[i] * s;
      } else {
        u = xs[i] * s;
        v = (H - ys[i]) * s;
      }
      pdf_pen(st, u, v, i == 0 ? 3 : 2);
    }
    pdf_pen(st, 0, 0, 5);
    return true;
  }
  if (is_postscript(d)) {
    int X0 = 0, Y0 = 0;
    for (int i = 0; i < n; ++i) {
      int X, Y;
      postscript_point(st, xs[i] + st->origin_x, ys[i] + st->origin_y, &X, &Y);
      if (i == 0) {
        X0 = X;
        Y0 = Y;
      }
      PsWords words;
      words.integer(X);
      words.integer(Y);
      if (i == 0)
        words.word("u");
      else
        words.word("d");
      words.write(st);
    }
    PsWords words;
    words.integer(X0);
    words.integer(Y0);
    words.word("d");
    words.word("eofill");
    words.write(st);
    return true;
  }
  if (d == kDevSvg || d == kDevIpe) {
    // Projected points (plane_active 2) are not tested; a projected polygon
    // with a corner outside the window (3) is.
    if (st->plane_active != 2 && !polygon_inside_window(st, xs, ys, n)) return false;
    if (d == kDevSvg)
      svg_polygon(st, xs, ys, n);
    else
      ipe_polygon(st, xs, ys, n);
    return true;
  }
  return false;
}

// Line style of the hatch lines of each shading kind.
int hatch_line_style(int kind) {
  switch (kind) {
    case 5:
      return 6;
    case 6:
      return 5;
    case 7:
      return 4;
    default:
      return 0;
  }
}

void hatch_pass(GlobalState *st, double *xs, double *ys, int n, int *work, double *crossings) {
  double sn = 0, cs = 1;
  if (st->hatch_angle_current != 0) {
    const double a = st->hatch_angle_current * st->deg_to_rad_factor;
    st->hatch_sin_cos[0] = std::sin(a);
    st->hatch_sin_cos[1] = std::cos(a);
    sn = st->hatch_sin_cos[0];
    cs = st->hatch_sin_cos[1];
    rotate_points(xs, ys, n, sn, cs);
  }
  // The scan range that can reach the clipping window, in the rotated frame
  // of the polygon (whose points are without the origin shift).
  double lo = -HUGE_VAL, hi = HUGE_VAL, box[4];
  if (visible_plot_box(st, std::fabs(static_cast<double>(st->line_width)) + 10.0, box)) {
    lo = HUGE_VAL;
    hi = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
      const double bx = box[i % 2 == 0 ? 0 : 2] - st->origin_x, by = box[i < 2 ? 1 : 3] - st->origin_y;
      const double v = sn * bx + cs * by;
      lo = std::fmin(lo, v);
      hi = std::fmax(hi, v);
    }
  }
  hatch_polygon(st, n, xs, ys, st->hatch_spacing, n + 20, work, 100, crossings, 110, work + n + 20,
                draw_hatch_segment, lo, hi);
}

void hatch_fill(GlobalState *st, double *xs, double *ys, int n) {
  KeepRoutineName keep(st);
  if (st->shade_pattern == 16) {
    const int colour = st->current_colour;
    polygon_outline(st, xs, ys, n);
    if (st->current_colour != colour) set_colour(st, colour);
  }
  const size_t entries = static_cast<size_t>(n) + 20 + 110;
  int *work = static_cast<int *>(std::malloc(entries * sizeof(int)));
  if (!work) {
    warn(st, 53);
    return;
  }
  const int style = hatch_line_style(st->shade_kind);
  const bool style_changed = st->line_style != style;
  int saved_style = st->line_style, saved_length = st->dash_pattern_length;
  int saved_pattern[10];
  std::memcpy(saved_pattern, st->dash_pattern, sizeof saved_pattern);
  if (style_changed) lintyp(style);

  double crossings[100];
  st->hatch_angle_current = st->hatch_angle;
  hatch_pass(st, xs, ys, n, work, crossings);
  if (st->hatch_cross == 1) {
    if (st->hatch_angle_current != 0) rotate_points(xs, ys, n, -st->hatch_sin_cos[0], st->hatch_sin_cos[1]);
    const int a = st->hatch_angle;
    st->hatch_angle_current = a < 90 ? a + 90 : 180 - a;
    hatch_pass(st, xs, ys, n, work, crossings);
  }

  if (style_changed) {
    st->line_style = saved_style;
    myline(saved_pattern, saved_length);
  }
  std::free(work);
}

// ---- Symbols ---------------------------------------------------------------

struct GridPoint {
  signed char x, y;
};
struct Shape {
  const GridPoint *points;
  int count;
};

const GridPoint kSquare[] = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}, {-50, -50}};
const GridPoint kOctagon[] = {{-20, -50}, {-50, -20}, {-50, 20}, {-20, 50}, {20, 50},
                              {50, 20},   {50, -20},  {20, -50}, {-20, -50}};
const GridPoint kTriangleUp[] = {{0, -50}, {50, 50}, {-50, 50}, {0, -50}};
const GridPoint kTriangleDown[] = {{-50, -50}, {0, 50}, {50, -50}, {-50, -50}};
const GridPoint kDiamond[] = {{0, -50}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}};
const GridPoint kPlusH[] = {{-50, 0}, {50, 0}};
const GridPoint kPlusV[] = {{0, -50}, {0, 50}};
const GridPoint kCrossA[] = {{-50, -50}, {50, 50}};
const GridPoint kCrossB[] = {{50, -50}, {-50, 50}};
const GridPoint kCircle[] = {{49, 0},   {49, -9},  {42, -27}, {27, -42}, {9, -49},  {-9, -49}, {-27, -42},
                             {-42, -27}, {-49, -9}, {-49, 0},  {-49, 9},  {-42, 27}, {-27, 42}, {-9, 49},
                             {9, 49},   {27, 42},  {42, 27},  {49, 9},   {49, -9}};
const GridPoint kHalfCircle[] = {{49, 0},   {49, -9},  {42, -27}, {27, -42}, {9, -49}, {-9, -49},
                                 {-27, -42}, {-42, -27}, {-49, -9}, {-49, 0}, {49, 0}};

#define SHAPE(a) Shape{a, static_cast<int>(sizeof a / sizeof a[0])}
#define PLUS SHAPE(kPlusH), SHAPE(kPlusV)
#define CROSS SHAPE(kCrossA), SHAPE(kCrossB)

// The polylines of each symbol; a plus and a cross are two lines each.
struct Symbol {
  int count;
  Shape shapes[4];
  bool filled;
};

const Symbol kSymbols[24] = {
    {1, {SHAPE(kSquare)}, false},                            // 0
    {1, {SHAPE(kOctagon)}, false},                           // 1
    {1, {SHAPE(kTriangleUp)}, false},                        // 2
    {2, {PLUS}, false},                                      // 3
    {2, {CROSS}, false},                                     // 4
    {1, {SHAPE(kDiamond)}, false},                           // 5
    {1, {SHAPE(kTriangleDown)}, false},                      // 6
    {3, {SHAPE(kSquare), CROSS}, false},                     // 7
    {4, {PLUS, CROSS}, false},                               // 8
    {3, {SHAPE(kDiamond), PLUS}, false},                     // 9
    {3, {SHAPE(kOctagon), PLUS}, false},                     // 10
    {2, {SHAPE(kTriangleDown), SHAPE(kTriangleUp)}, false},  // 11
    {3, {SHAPE(kSquare), PLUS}, false},                      // 12
    {3, {SHAPE(kOctagon), CROSS}, false},                    // 13
    {2, {SHAPE(kSquare), SHAPE(kTriangleUp)}, false},        // 14
    {1, {SHAPE(kCircle)}, false},                            // 15
    {1, {SHAPE(kSquare)}, true},                             // 16
    {1, {SHAPE(kOctagon)}, true},                            // 17
    {1, {SHAPE(kTriangleUp)}, true},                         // 18
    {1, {SHAPE(kDiamond)}, true},                            // 19
    {1, {SHAPE(kTriangleDown)}, true},                       // 20
    {1, {SHAPE(kCircle)}, true},                             // 21
    {1, {SHAPE(kHalfCircle)}, false},                        // 22
    {1, {SHAPE(kHalfCircle)}, true},                         // 23
};

#undef PLUS
#undef CROSS
#undef SHAPE

// Draws points (plot units, origin shift included) as one polyline.
void draw_points_polyline(GlobalState *st, const double *x, const double *y, int n) {
  if (n < 1) return;
  polyline_start(st, x[0], y[0]);
  for (int i = 1; i < n; ++i) polyline_append(st, x[i], y[i]);
}

// Fills points given with the origin shift in the solid pattern.
void fill_solid_shifted(GlobalState *st, double *x, double *y, int n) {
  for (int i = 0; i < n; ++i) {
    x[i] -= st->origin_x;
    y[i] -= st->origin_y;
  }
  const int pattern = st->shade_pattern;
  if (pattern != 16) select_shade_pattern(st, 16);
  fill_polygon(st, x, y, n);
  if (pattern != 16) select_shade_pattern(st, pattern);
}

}  // namespace

// ---- Rectangles, points and frames ------------------------------------------

void fill_rectangle(GlobalState *st, double x1, double y1, double x2, double y2, int colour) {
  // A missing coordinate has no area to fill.
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  x1 += st->origin_x;
  x2 += st->origin_x;
  y1 += st->origin_y;
  y2 += st->origin_y;
  const int *w = st->clip_window;

  if (st->plane_active == 1) {
    st->plane_active = 2;
    double px[4] = {x1, x2, x2, x1}, py[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
      project_plane_point(st, &px[i], &py[i]);
      if (!(px[i] >= w[0] && px[i] <= w[2] && py[i] >= w[1] && py[i] <= w[3])) st->plane_active = 3;
      px[i] -= st->origin_x;
      py[i] -= st->origin_y;
    }
    const int pattern = st->shade_pattern;
    if (pattern != 16) select_shade_pattern(st, 16);
    set_colour(st, colour);
    fill_polygon(st, px, py, 4);
    if (pattern != 16) select_shade_pattern(st, pattern);
    st->plane_active = 1;
    return;
  }

  if (x1 < w[0]) x1 = w[0];
  if (y1 < w[1]) y1 = w[1];
  if (x2 > w[2]) x2 = w[2];
  if (y2 > w[3]) y2 = w[3];
  if (x1 > x2 || y1 > y2) return;

  const int d = st->device_code;
  const double s = st->plot_to_pixel_scale, W = st->page_width, H = st->page_height;
  const bool turned = st->page_rotation == 1;
  int X1, Y1, X2, Y2;
  if (turned) {
    X1 = device_round(s * y1);
    Y1 = device_round(s * (W - x2));
    X2 = device_round(s * y2);
    Y2 = device_round(s * (W - x1));
  } else {
    X1 = device_round(s * x1);
    Y1 = device_round(s * y1);
    X2 = device_round(s * x2);
    Y2 = device_round(s * y2);
  }
  int red, green, blue;
  device_colour_components(st, colour, &red, &green, &blue);

  if (is_screen_device(d)) {
    flush_polyline(st);
    screen_entries().fill_rect(st, X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1, colour);
  } else if (is_raster(d)) {
    flush_polyline(st);
    raster_entries().fill_rect(st, X1, Y1, X2, Y2, colour);
  } else if (d == kDevJava) {
    set_colour(st, colour);
    char text[96];
    std::snprintf(text, sizeof text, "  g.fillRect (%d,%d,%d,%d);\n", X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1);
    java_statement(st, text);
  } else if (d == kDevGkskel || d == kDevCgm || is_hpgl(d)) {
    set_colour(st, colour);
    fill_rectangle_with_lines(st, x1, y1, x2, y2);
  } else if (is_metafile_context(d)) {
    flush_polyline(st);
    wmf_fill_rect(st, X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1, red, green, blue);
  } else if (is_postscript(d) || d == kDevPdf) {
    double a, b, c, e;
    if (W > H && st->page_rotation != 2) {
      a = y1, b = x1, c = y2, e = x2;
    } else {
      a = x1, b = H - y2, c = x2, e = H - y1;
    }
    if (d == kDevPdf) {
      flush_polyline(st);
      pdf_set_colour(st, red, green, blue, 1);
      pdf_fill_rect(st, a * s, b * s, (c - a) * s, (e - b) * s);
    } else {
      int P1 = device_round(a * s), Q1 = device_round(b * s), P2 = device_round(c * s), Q2 = device_round(e * s);
      // Even a degenerate rectangle shows.
      if (P1 == P2) P1 -= 2, P2 += 2;
      if (Q1 == Q2) Q1 -= 2, Q2 += 2;
      PsWords words;
      for (int v : {P1, Q1, P2, Q2, red, green, blue}) words.integer(v);
      words.word("e");
      words.write(st);
    }
  } else if (d == kDevSvg) {
    double a, b, c, e;
    if (turned) {
      a = s * y1, b = s * (W - x2), c = s * y2, e = s * (W - x1);
    } else {
      a = s * x1, b = s * y1, c = s * x2, e = s * y2;
    }
    flush_polyline(st);
    svg_fill_rect(st, a, b, c - a + 1, e - b + 1, red, green, blue);
  } else if (d == kDevIpe) {
    double a, b, c, e;
    if (turned) {
      a = y1, b = x1, c = y2, e = x2;
    } else {
      a = x1, b = H - y2, c = x2, e = H - y1;
    }
    flush_polyline(st);
    ipe_fill_rect(st, a * s, b * s, c * s, e * s, red, green, blue);
  }
}

void draw_point(GlobalState *st, double x, double y, int colour) {
  x += st->origin_x;
  y += st->origin_y;
  if (st->plane_active == 1) project_plane_point(st, &x, &y);
  int X, Y;
  pixel_point(st, x, y, &X, &Y);
  if (!is_screen_device(st->device_code))
    raster_entries().point(st, X, Y, colour);
  else
    screen_entries().point(st, X, Y, colour);
}

void draw_rectangle_frame(GlobalState *st, int x, int y, int width, int height, int thickness, double angle) {
  if (thickness == 0) return;
  const int saved_colour = st->current_colour;
  const bool own_colour = st->frame_colour != -1;
  if (own_colour) set_colour(st, st->frame_colour);

  const double x0 = static_cast<double>(x) + st->origin_x;
  const double y0 = static_cast<double>(y) + st->origin_y;
  const bool rotated = std::fabs(angle) > 0.001;
  // Counter-clockwise on the page, whose y grows downwards.
  const double rs = -std::sin(angle * st->deg_to_rad_factor), rc = std::cos(angle * st->deg_to_rad_factor);
  const int d = st->device_code;
  const int *w = st->clip_window;
  const int k = thickness > 0 ? thickness - 1 : thickness + 1;
  const bool pixel_device = is_gdi_window(d) || is_raster(d);
  const bool inside = x0 - k >= w[0] && x0 + width - 1 + k <= w[2] && y0 - k >= w[1] && y0 + height - 1 + k <= w[3];

  if (!rotated && st->plane_active == 0 && st->plot_transform_on == 0 && st->shield_region_count == 0 &&
      pixel_device && inside) {
    const double s = st->plot_to_pixel_scale, W = st->page_width;
    int passes = device_round(s * (x0 + std::fabs(static_cast<double>(thickness)) - 1)) - device_round(s * x0) + 1;
    int X1, Y1, X2, Y2;
    if (st->page_rotation == 1) {
      X1 = device_round(s * y0);
      Y1 = device_round(s * (W - x0));
      X2 = device_round(s * (y0 + height - 1));
      Y2 = device_round(s * (W - (x0 + width - 1)));
    } else {
      X1 = device_round(s * x0);
      Y1 = device_round(s * y0);
      X2 = device_round(s * (x0 + width - 1));
      Y2 = device_round(s * (y0 + height - 1));
    }
    // Passes whose four sides all lie beyond the picture (an inward frame
    // turns inside out and grows again) are left out.
    const long long side = std::max(st->window_width_pixels, st->window_height_pixels);  // either way round
    const long long beyond =
        std::max({0LL + X1, 0LL + X2, 0LL + Y1, 0LL + Y2, side - X1, side - X2, side - Y1, side - Y2}) + 2;
    if (passes > beyond) passes = static_cast<int>(beyond);
    for (int i = 0; i < passes; ++i) {
      const int o = thickness > 0 ? i : -i;
      const int px[5] = {X1 - o, X2 + o, X2 + o, X1 - o, X1 - o};
      const int py[5] = {Y1 - o, Y1 - o, Y2 + o, Y2 + o, Y1 - o};
      st->vector_count += 4;
      for (int j = 0; j < 5; ++j) {
        if (is_raster(d))
          raster_entries().vector(st, px[j], py[j], j == 0 ? 3 : 2);
        else
          screen_entries().vector(st, px[j], py[j], j == 0 ? 3 : 2);
      }
    }
  } else {
    double count = std::floor(std::fabs(static_cast<double>(thickness)) * st->unit_factor + 0.5);
    auto draw_pass = [&](long long i) {
      const double o = thickness > 0 ? static_cast<double>(i) : -static_cast<double>(i);
      double cx[4] = {-o, width - 1 + o, width - 1 + o, -o};
      double cy[4] = {-o, -o, height - 1 + o, height - 1 + o};
      if (rotated) rotate_points(cx, cy, 4, rs, rc);
      polyline_start(st, cx[0] + x0, cy[0] + y0);
      for (int j = 1; j <= 4; ++j) polyline_append(st, cx[j % 4] + x0, cy[j % 4] + y0);
    };
    // Only the passes with a side in the visible box are drawn.  An upright
    // pass i has its sides at x0 -+ i, x0 + width - 1 +- i and likewise in y
    // (the signs swapped for inward frames, which turn inside out and grow
    // again): each side crosses the box during one run of passes.  A turned
    // pass encloses the box once its offset exceeds the distance from the
    // frame's centre to the box's farthest corner by half the frame's larger
    // side.
    double box[4];
    const long long total = count < 1 ? 1 : count > 2147483647.0 ? 2147483647 : static_cast<long long>(count);
    if (!visible_plot_box(st, std::fabs(static_cast<double>(st->line_width)) + 10.0, box)) {
      for (long long i = 0; i < total; ++i) draw_pass(i);
    } else if (!rotated) {
      const double right = x0 + width - 1.0, bottom = y0 + height - 1.0;
      const int out = thickness > 0 ? 1 : -1;  // the direction of the sides x0 + width - 1 and y0 + height - 1
      const struct {
        double at;
        int moves;
        double lo, hi;
      } sides[4] = {{x0, -out, box[0], box[2]}, {right, out, box[0], box[2]}, {y0, -out, box[1], box[3]},
                    {bottom, out, box[1], box[3]}};
      std::pair<long long, long long> runs[4];
      for (int k = 0; k < 4; ++k) {
        const auto &e = sides[k];
        const double first = e.moves > 0 ? e.lo - e.at : e.at - e.hi, last = e.moves > 0 ? e.hi - e.at : e.at - e.lo;
        const double a = std::fmax(std::ceil(first), 0.0), b = std::fmin(std::floor(last), total - 1.0);
        runs[k] = a <= b ? std::make_pair(static_cast<long long>(a), static_cast<long long>(b)) : std::make_pair(1LL, 0LL);
      }
      std::sort(runs, runs + 4);
      long long next = 0;  // the first pass not drawn yet
      for (const auto &r : runs)
        for (long long i = std::max(r.first, next); i <= r.second; ++i, next = i) draw_pass(i);
    } else {
      double mx = (width - 1.0) / 2.0, my = (height - 1.0) / 2.0;
      rotate_points(&mx, &my, 1, rs, rc);
      mx += x0;
      my += y0;
      double far = 0;
      for (int i = 0; i < 4; ++i)
        far = std::fmax(far, std::hypot(box[i % 2 == 0 ? 0 : 2] - mx, box[i < 2 ? 1 : 3] - my));
      const double limit =
          far + std::fmax(std::fabs(static_cast<double>(width)), std::fabs(static_cast<double>(height))) / 2.0;
      const long long passes = std::min(total, static_cast<long long>(std::fmax(std::ceil(limit), 0.0)) + 2);
      for (long long i = 0; i < passes; ++i) draw_pass(i);
    }
  }
  if (own_colour) set_colour(st, saved_colour);
}

// ---- Polygons and triangles -------------------------------------------------

void fill_polygon(GlobalState *st, double *xs, double *ys, int n) {
  flush_polyline(st);
  if (n < 1 || !xs || !ys) return;
  // Missing (NaN) and infinite points are dropped: they have no place on the
  // page, and no writer or the hatcher can use them.
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) continue;
    xs[kept] = xs[i];
    ys[kept] = ys[i];
    ++kept;
  }
  n = kept;
  if (n < 1) return;
  const bool hardware = st->hardware_shading && st->shade_pattern == 16 && st->shield_region_count == 0 &&
                        st->plane_active != 1 && st->map_projection < 30;
  if (hardware && hardware_polygon(st, xs, ys, n)) return;
  hatch_fill(st, xs, ys, n);
}

namespace {

// The triangles gathered for one tile fill: the PDF corners of each, and
// the colour of each run of triangles that came in one colour.
struct TileBatch {
  struct Run {
    size_t first;  // its first triangle
    int colour;
  };
  // The corners in blocks of a fixed number of triangles, so that growing
  // never holds two copies.
  static constexpr size_t kBlock = 8192;
  std::vector<std::vector<float>> blocks;
  std::vector<Run> runs;
  size_t n = 0;
  void add(const float *uv) {
    if (n % kBlock == 0) {
      blocks.emplace_back();
      blocks.back().reserve(6 * kBlock);
    }
    blocks.back().insert(blocks.back().end(), uv, uv + 6);
    ++n;
  }
  const float *at(size_t t) const { return &blocks[t / kBlock][6 * (t % kBlock)]; }
};

// Keeps a triangle of a solid fill in the PDF's device fill (the caller
// checks the device and its fill); false for one with a point that is not
// finite, or when memory runs out.
bool gather_tile(GlobalState *st, const double xs[3], const double ys[3], int colour) {
  if (st->shade_pattern != 16) return false;
  const double s = st->plot_to_pixel_scale, W = st->page_width, H = st->page_height;
  float uv[6];
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return false;
    const double x = xs[i] + st->origin_x, y = ys[i] + st->origin_y;
    const bool turned = W > H && st->page_rotation != 2;
    uv[2 * i] = static_cast<float>(turned ? y * s : x * s);
    uv[2 * i + 1] = static_cast<float>(turned ? x * s : (H - y) * s);
  }
  // All turned one way, so that the nonzero rule fills their union.
  const double area = (static_cast<double>(uv[2]) - uv[0]) * (static_cast<double>(uv[5]) - uv[1]) -
                      (static_cast<double>(uv[4]) - uv[0]) * (static_cast<double>(uv[3]) - uv[1]);
  if (area < 0) {
    std::swap(uv[2], uv[4]);
    std::swap(uv[3], uv[5]);
  }
  TileBatch &b = *static_cast<TileBatch *>(st->tile_batch);
  const size_t n = b.n;
  try {
    if (b.runs.empty() || b.runs.back().colour != colour) b.runs.push_back(TileBatch::Run{n, colour});
    b.add(uv);
  } catch (const std::bad_alloc &) {
    if (!b.runs.empty() && b.runs.back().first == n) b.runs.pop_back();
    return false;
  }
  return true;
}

}  // namespace

void begin_tile_fill(GlobalState *st) {
  if (st->tile_batch || st->device_code != kDevPdf) return;
  st->tile_batch = new (std::nothrow) TileBatch;
}

void end_tile_fill(GlobalState *st) {
  TileBatch *b = static_cast<TileBatch *>(st->tile_batch);
  if (!b) return;
  st->tile_batch = nullptr;
  const size_t n = b->n, m = b->runs.size();
  // The triangles first .. end-1 into the path, in pieces that lie in one
  // block; the last piece fills the path when asked.
  auto add = [&](size_t first, size_t end, bool fill) {
    for (size_t t = first; t < end;) {
      const size_t count = std::min(end - t, TileBatch::kBlock - t % TileBatch::kBlock);
      pdf_fill_triangles(st, b->at(t), static_cast<int>(count), fill && t + count == end);
      t += count;
    }
  };
  auto end_of = [&](size_t r) { return r + 1 < m ? b->runs[r + 1].first : n; };
  // The runs by colour, the colours in the order they first came and each
  // colour's runs in the order they came: one path per colour.
  std::vector<size_t> order;
  try {
    order.resize(m);
  } catch (const std::bad_alloc &) {
    // Without room to sort them, each run is a path of its own.
    for (size_t r = 0; r < m; ++r) {
      set_colour(st, b->runs[r].colour);
      add(b->runs[r].first, end_of(r), true);
    }
    delete b;
    return;
  }
  for (size_t r = 0; r < m; ++r) order[r] = r;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t p, size_t q) { return b->runs[p].colour < b->runs[q].colour; });
  // Each colour's runs are together now; their groups go in the order of
  // their first runs.
  std::vector<std::pair<size_t, size_t>> groups;  // first run, start in order
  for (size_t k = 0; k < m; ++k)
    if (k == 0 || b->runs[order[k]].colour != b->runs[order[k - 1]].colour) groups.emplace_back(order[k], k);
  std::sort(groups.begin(), groups.end());
  for (const auto &group : groups) {
    const int colour = b->runs[group.first].colour;
    set_colour(st, colour);
    for (size_t k = group.second; k < m && b->runs[order[k]].colour == colour; ++k) {
      const size_t r = order[k];
      add(b->runs[r].first, end_of(r), k + 1 == m || b->runs[order[k + 1]].colour != colour);
    }
  }
  delete b;
}

void fill_device_triangle(GlobalState *st, const double xs[3], const double ys[3], int colour) {
  const int d = st->device_code;
  const bool hardware = st->hardware_shading && st->shield_region_count == 0 && st->plane_active != 1 &&
                        st->map_projection < 30;
  if (hardware && d == kDevPdf && st->tile_batch && gather_tile(st, xs, ys, colour)) return;
  if (hardware && (is_screen_window(d) || is_raster(d))) {
    int X[3], Y[3];
    for (int i = 0; i < 3; ++i) pixel_point(st, xs[i] + st->origin_x, ys[i] + st->origin_y, &X[i], &Y[i]);
    int c = colour;
    if (is_screen_window(d) && st->transparency_depth == 0)
      screen_entries().fill_triangle(st, X, Y, &c);
    else
      raster_entries().fill_triangle(st, X, Y, &c);
    return;
  }
  if (hardware && is_postscript(d)) {
    int X[3], Y[3];
    for (int i = 0; i < 3; ++i) postscript_point(st, xs[i] + st->origin_x, ys[i] + st->origin_y, &X[i], &Y[i]);
    set_colour(st, colour);
    PsWords words;
    for (int i = 0; i < 3; ++i) {
      words.integer(X[i]);
      words.integer(Y[i]);
    }
    words.word("tri");
    words.write(st);
    return;
  }
  set_colour(st, colour);
  double x[3] = {xs[0], xs[1], xs[2]}, y[3] = {ys[0], ys[1], ys[2]};
  fill_polygon(st, x, y, 3);
}

// ---- Symbols ------------------------------------------------------------------

void draw_symbol(GlobalState *st, int n, int x, int y) {
  if (n == -1) return;
  const bool user = st->user_symbol_points != 0 && n == st->user_symbol_number;
  // Numbers that are neither a table symbol nor the user symbol draw nothing.
  if (!user && (n < 0 || n > 23)) return;
  const double x0 = static_cast<double>(x) + st->origin_x;
  const double y0 = static_cast<double>(y) + st->origin_y;
  const bool rotated = std::fabs(st->symbol_angle) > 0.001;
  const double ra = -st->symbol_angle * 3.1415927 / 180;
  const double rs = std::sin(ra), rc = std::cos(ra);
  const int d = st->device_code;

  const bool device_symbol = !rotated && !user && st->plane_active == 0 && st->plot_transform_on == 0 &&
                             st->shield_region_count == 0 && (is_screen_window(d) || is_raster(d)) &&
                             !(d == kDevOpenGl && (n == 15 || n >= 21));
  if (device_symbol) {
    const double s = st->plot_to_pixel_scale;
    int X, Y;
    pixel_point(st, x0, y0, &X, &Y);
    const int size = device_round(s * st->symbol_size);
    if (is_raster(d))
      raster_entries().symbol(st, n, X, Y, size);
    else
      screen_entries().symbol(st, n, X, Y, size);
  } else if (user) {
    const int count = st->user_symbol_points;
    double *px = static_cast<double *>(std::malloc(2 * static_cast<size_t>(count) * sizeof(double)));
    if (!px) {
      warn(st, 53);
      return;
    }
    double *py = px + count;
    const float scale = static_cast<float>(st->symbol_size) / 2.0f;
    for (int i = 0; i < count; ++i) {
      px[i] = st->user_symbol_x[i] * scale;
      py[i] = -st->user_symbol_y[i] * scale;
    }
    if (rotated) rotate_points(px, py, count, rs, rc);
    for (int i = 0; i < count; ++i) {
      px[i] += x0;
      py[i] += y0;
    }
    draw_points_polyline(st, px, py, count);
    if (st->user_symbol_fill == 1) fill_solid_shifted(st, px, py, count);
    std::free(px);
  } else {
    const float scale = static_cast<float>(st->symbol_size) / 100.0f;
    const Symbol &symbol = kSymbols[n];
    for (int k = 0; k < symbol.count; ++k) {
      const Shape &shape = symbol.shapes[k];
      double px[20], py[20];
      for (int i = 0; i < shape.count; ++i) {
        px[i] = shape.points[i].x * scale;
        py[i] = shape.points[i].y * scale;
      }
      if (rotated) rotate_points(px, py, shape.count, rs, rc);
      for (int i = 0; i < shape.count; ++i) {
        px[i] += x0;
        py[i] += y0;
      }
      draw_points_polyline(st, px, py, shape.count);
      if (symbol.filled) fill_solid_shifted(st, px, py, shape.count);
    }
  }

  if (st->auto_shield[1] == 1) {
    const int t = static_cast<int>(0.6 * st->symbol_size), u = static_cast<int>(1.2 * st->symbol_size);
    KeepRoutineName keep(st);
    st->shield_owner = 2;
    shlrct(x - t, apply_page_origin_y(st, y - t), u, u, 0);
    st->shield_owner = 0;
  }
}
