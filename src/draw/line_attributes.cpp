// Line attributes: width, pen width, cap, join, miter limit and the hardware
// modes, each sent to the device in its own form.  A negative line_width
// records that the device draws the width itself; a positive one that the
// polyline flush draws wide lines as parallel passes.
#include <cmath>
#include <cstdio>

#include "draw/backends/writers.h"
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

constexpr double kPointsPerPsUnit = 0.5 * 72 / 254;  // points per 0.05 mm

inline int trunc_int(double v) { return device_trunc(v); }

// Sends a PDF attribute value through the dispatch, which multiplies by the
// device scale; the value lands in the writer whichever way the page is turned.
void pdf_attribute(GlobalState *st, double value, unsigned code) {
  const double s = st->plot_to_pixel_scale;
  if (s == 0) return;
  move_draw_device(st, value / s, value / s, code);
}


// The width in units of 0.05 mm to PostScript or PDF; then the miter limit
// again for sharp joins.
void send_vector_width(GlobalState *st, double d) {
  KeepRoutineName keep(st);
  if (is_postscript(st->device_code)) {
    char number[40];
    format_fixed(d * st->scale_factor, 2, number, sizeof number, 0);
    char text[80];
    int n = std::snprintf(text, sizeof text, "%s cm setlinewidth ", number);
    write_words(st, text, n);
  } else {
    pdf_attribute(st, d * st->scale_factor * kPointsPerPsUnit, 6);
  }
  if (st->line_join == 0) lnmlt(st->miter_limit);
}

int negated_rounded(double x) {
  int r = round_nearest(x);
  return r == 0 ? -1 : -r;
}

}  // namespace

void linwid(int n) {
  GlobalState *st = enter_routine(1, 3, "linwid");
  if (!st) return;
  flush_polyline(st);
  if (check_range(st, n, 1, 32000) != 0) return;
  st->line_width = n;
  const int d = st->device_code;
  const double s = st->plot_to_pixel_scale;
  const bool hw = st->hardware_lines != 0;
  if (is_pixel_device(d)) {
    int p = 1;
    if (hw && st->device_attributes_enabled) {
      p = device_round(s * n);
      if (p < 1) p = 1;
      st->line_width = -n;
    }
    set_backend_option(st, 26, p);
  } else if (is_postscript_or_pdf(d)) {
    if (is_postscript(d)) ps_polyline(st, 0, 0, 9);
    double w = 5;
    if (hw) {
      w = 2.0 * n > 5 ? 2.0 * n : 5;
      st->line_width = -n;
    }
    send_vector_width(st, w);
  } else if (d == kDevWmf) {
    st->pen_width = (n >= 3 && hw) ? trunc_int(s * n) : trunc_int(2.5 * s);
    set_colour(st, st->current_colour);
    if (hw) st->line_width = -n;
  } else if (d == kDevEmf) {
    if (!hw || !st->device_attributes_enabled) {
      st->pen_width = 1;
    } else {
      st->pen_width = trunc_int(s * n);
      if (st->pen_width < 1) st->pen_width = 1;
      set_colour(st, st->current_colour);
      st->line_width = -n;
    }
  } else if (d == kDevSvg) {
    // The width in plot units as PostScript and PDF draw it (at least their
    // 2.5-unit hairline), scaled to pixels like the coordinates.
    double v = 2.5;
    if (hw) {
      v = n > 2.5 ? n : 2.5;
      st->line_width = -n;
    }
    svg_pen(st, v * s, 0, 6);
  } else if (d == kDevIpe) {
    ipe_pen(st, 0, 0, 9);
    const double m = 2.5 * s / st->unit_factor;
    if (n != 1 && hw) {
      st->line_width = -n;
      st->svg_ipe_pen_width = n * s > m ? n * s : m;
    } else {
      st->svg_ipe_pen_width = m;
    }
  }
}

void penwid(double x) {
  GlobalState *st = enter_routine(1, 3, "penwid");
  if (!st) return;
  KeepRoutineName keep(st);
  flush_polyline(st);
  if (!(x > 0 && x <= 32000)) {
    warn(st, 2);
    return;
  }
  st->line_width = round_nearest(x);
  if (st->line_width < 1) st->line_width = 1;
  const int d = st->device_code;
  const double s = st->plot_to_pixel_scale;
  const bool hw = st->hardware_lines != 0;
  if (is_pixel_device(d)) {
    int p = 1;
    if (hw && st->device_attributes_enabled) {
      p = device_round(s * st->line_width);
      if (p < 1) p = 1;
      st->line_width = -st->line_width;
    }
    set_backend_option(st, 26, p);
  } else if (is_postscript_or_pdf(d)) {
    if (is_postscript(d)) ps_polyline(st, 0, 0, 9);
    double w = 5;
    if (hw) {
      st->line_width = negated_rounded(x);
      w = x < 0.99 ? 5 * x : (2 * x > 5 ? 2 * x : 5);
    }
    send_vector_width(st, w);
  } else if (d == kDevWmf) {
    if (!hw)
      st->pen_width = trunc_int(2.5 * s);
    else if (x < 0.99)
      st->pen_width = trunc_int(2.5 * s * x);
    else if (x < 3)
      st->pen_width = trunc_int(2.5 * s);
    else
      st->pen_width = trunc_int(s * x);
    set_colour(st, st->current_colour);
    if (hw) st->line_width = negated_rounded(x);
  } else if (d == kDevEmf) {
    if (!hw || !st->device_attributes_enabled) {
      st->pen_width = 1;
    } else {
      st->pen_width = device_round(s * st->line_width);
      if (st->pen_width < 1) st->pen_width = 1;
      st->line_width = -st->line_width;
    }
  } else if (d == kDevSvg) {
    // As PostScript and PDF, scaled to pixels like the coordinates.
    double v = 2.5;
    if (hw) {
      v = x < 0.99 ? 2.5 * x : (x > 2.5 ? x : 2.5);
      st->line_width = negated_rounded(x);
    }
    svg_pen(st, v * s, 0, 6);
  } else if (d == kDevIpe) {
    ipe_pen(st, 0, 0, 9);
    const double m = s / st->unit_factor;
    if (std::fabs(x - 1) < 0.001) {
      st->line_width = 1;
      st->svg_ipe_pen_width = 2.5 * m;
    } else if (hw) {
      st->line_width = negated_rounded(x);
      st->svg_ipe_pen_width = x < 0.99 ? 2.5 * x * m : (x * s > 2.5 * m ? x * s : 2.5 * m);
    } else {
      st->svg_ipe_pen_width = 2.5 * m;
    }
  }
}

namespace {

// Cap (opcode 27) or join (opcode 28) to the device after the setting.
void send_cap_or_join(GlobalState *st, bool cap) {
  KeepRoutineName keep(st);
  const int d = st->device_code;
  const int value = cap ? st->line_cap : st->line_join;
  if (is_screen_window(d) || is_metafile_context(d) || is_raster(d)) {
    if (st->device_attributes_enabled) set_backend_option(st, cap ? 27 : 28, value);
    if (st->line_width < 0) linwid(-st->line_width);
  } else if (is_postscript(d)) {
    ps_polyline(st, 0, 0, 9);
    char text[40];
    int n = std::snprintf(text, sizeof text, "%d %s", value, cap ? "setlinecap " : "setlinejoin ");
    write_words(st, text, n);
  } else if (d == kDevPdf) {
    pdf_attribute(st, value, cap ? 8 : 7);
  }
  if (!cap && value == 0 && (is_postscript_or_pdf(d))) lnmlt(st->miter_limit);
}

}  // namespace

void lncap(const char *keyword) {
  GlobalState *st = enter_routine(1, 3, "lncap");
  if (!st) return;
  flush_polyline(st);
  int i = match_keyword(st, keyword, "CUT +ROUN+LONG", 3);
  if (i > 0) st->line_cap = i - 1;
  send_cap_or_join(st, true);
}

void lnjoin(const char *keyword) {
  GlobalState *st = enter_routine(1, 3, "lnjoin");
  if (!st) return;
  flush_polyline(st);
  int i = match_keyword(st, keyword, "SHAR+ROUN+TRUN", 3);
  if (i > 0) st->line_join = i - 1;
  send_cap_or_join(st, false);
}

void lnmlt(double x) {
  GlobalState *st = enter_routine(1, 3, "lnmlt");
  if (!st) return;
  flush_polyline(st);
  // PostScript and PDF readers take a finite limit of at least 1; beyond
  // kMaxDeviceFactor it would no longer be written as a plain number.
  if (!(x >= 1.0 && x <= kMaxDeviceFactor)) {
    warn(st, 2);
    return;
  }
  const int d = st->device_code;
  // Both formats take the limit as the ratio of miter length to line width,
  // at least 1.
  if (is_postscript(d)) {
    ps_polyline(st, 0, 0, 9);
    char number[40];
    format_fixed(x, 3, number, sizeof number, 0);
    char text[80];
    int n = std::snprintf(text, sizeof text, "%s setmiterlimit ", number);
    write_words(st, text, n);
  } else if (d == kDevPdf) {
    pdf_attribute(st, x, 9);
  }
  st->miter_limit = x;
}

void hwmode(const char *mode, const char *option) {
  GlobalState *st = enter_query("hwmode");
  if (!st) return;
  KeepRoutineName keep(st);
  int m = match_keyword(st, mode, "OFF +ON  ", 2);
  if (m == 0) return;
  int o = match_keyword(st, option, "LINE+SHAD", 2);
  if (o == 0) return;
  if (o == 1) {
    st->hardware_lines = static_cast<uint8_t>(m - 1);
    if (st->line_width < 0) linwid(-st->line_width);
  } else {
    st->hardware_shading = static_cast<uint8_t>(m - 1);
  }
}

int getlin() {
  GlobalState *st = enter_routine(1, 3, "getlin");
  if (!st) return 0;
  return st->line_width < 0 ? -st->line_width : st->line_width;
}
