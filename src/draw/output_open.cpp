// Opening the output of a plot file: format headers, the writers that keep
// files or records of their own, the device scale and the colour depth.
#include <algorithm>
#include <cstdio>

#include "draw/backends/gkskel_hpgl_java.h"
#include "draw/backends/writers.h"
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// Device scale of a pixel drawing of w x h pixels, with the DOWN bound.
double pixel_scale(const GlobalState *st, int w, int h, int Wd, int Hd, double f) {
  // The smaller ratio lets the whole page fit without distortion, and the - 1 keeps the far edge
  // on the last pixel. A 2970 x 2100 page in 801 x 601 pixels gives min(0.2694, 0.2857) = 0.2694.
  double s = std::min((w - 1) / static_cast<double>(Wd), (h - 1) / static_cast<double>(Hd));
  if (st->scale_mode == 0) {
    // Keeps a small page from being enlarged to fill the drawing. At f = 1 a 1485 x 1050 page in
    // 801 x 601 pixels would fit at 0.5387 but is held to 800 / 2969 = 0.2694.
    double b = (Wd <= Hd ? (h - 1) : (w - 1)) * f / 2969.0;
    s = std::min(s, b);
  }
  return s;
}

bool landscape_turned(const GlobalState *st) {
  return st->page_width > st->page_height && st->page_rotation != 2;
}

void open_pdf(GlobalState *st, double f) {
  const double W = st->page_width, H = st->page_height;
  double pw = 3900, ph = 5600;
  if (st->hardware_page_set) {
    pw = 2.0 * st->hardware_page[0];
    ph = 2.0 * st->hardware_page[1];
  }
  // Paper sides are in units of 0.05 mm up to here and in points afterwards; the default 3900 x
  // 5600 becomes about 552.8 x 793.7.
  pw *= 0.5 * 72 / 254;
  ph *= 0.5 * 72 / 254;
  bool turned = landscape_turned(st);
  // On a turned page the plot width runs along the paper height, so the sides are compared
  // crosswise. A 2970 x 2100 page on the default paper gives min(0.2672, 0.2632) = 0.2632.
  double s = turned ? std::min(ph / W, pw / H) : std::min(pw / W, ph / H);
  if (st->scale_mode == 0) s = std::min(s, f * 72 / 254);
  st->plot_to_pixel_scale = s;
  st->colour_depth = 24;
  int width = device_trunc((turned ? H * s : W * s) + 1.0);
  int height = device_trunc((turned ? W * s : H * s) + 1.0);
  int status = 0;
  if (!lock_file_version(st, st->plot_file_name)) return;
  pdf_open(st, st->plot_file_name, width, height, st->pdf_options, turned ? 1 : 0, &status);
  // Called before status is examined, so that neither error return skips it.
  global_lock(1);
  if (status == -1) {
    warn(st, 36);
    st->level = 0;
    return;
  }
  if (status == -2) {
    warn(st, 53);
    st->level = 0;
    return;
  }
  if (st->background_mode != 2) {
    pdf_set_colour(st, 0, 0, 0, 1);
    pdf_fill_rect(st, 0, 0, turned ? H * s : W * s, turned ? W * s : H * s);
  }
}

void open_wmf(GlobalState *st, double f, int Wd, int Hd) {
  const int d = st->device_code;
  double s;
  int large = 0;
  if (d == kDevWmf) {
    s = 5.6692914962768555 * f;
  } else {
    s = pixel_scale(st, st->window_width_pixels, st->window_height_pixels, Wd, Hd, f);
  }
  int ew = device_round(Wd * s), eh = device_round(Hd * s);
  // WMF stores coordinates as signed 16-bit numbers. At f = 1 a page 6000 wide would need 34016
  // units, so the scale drops to f, the extent becomes 6000 and the writer is told through large.
  if (d == kDevWmf && (ew > 32700 || eh > 32700)) {
    s = f;
    large = 1;
    ew = device_round(Wd * s);
    eh = device_round(Hd * s);
  }
  st->plot_to_pixel_scale = s;
  st->colour_depth = 24;
  if (!lock_file_version(st, st->plot_file_name)) return;
  int error = 0;
  wmf_open(st, d, st->plot_file_name, ew, eh, st->wmf_format, large, &error);
  global_lock(1);
  if (error == -1 || error == -2) {
    warn(st, error == -1 ? 36 : 53);
    st->level = 0;
    return;
  }
  // The extra unit covers the far edge; it is left out at the largest int, where adding it would
  // overflow.
  if (d == kDevEmf && st->background_mode != 2)
    wmf_fill_rect(st, 0, 0, ew < 2147483647 ? ew + 1 : ew, eh < 2147483647 ? eh + 1 : eh, 0, 0, 0);
}

}  // namespace

void open_screen_output(GlobalState *st) {
  const int d = st->device_code;
  st->current_window_number = d >= kDevScreen ? 1 : d - 71;
  const bool turned = st->page_rotation == 1;
  const int w = turned ? st->page_height : st->page_width;
  const int h = turned ? st->page_width : st->page_height;
  // Three settings packed as decimal digits: type 1, justification 2 and background mode 0 give
  // 120. The last two must stay below 10 to remain separable.
  const int options = st->window_type * 100 + st->window_justification * 10 + st->background_mode;
  int width = 0, height = 0;
  if (screen_entries().open_window(st, d, w, h, &st->window_geometry_mode, &st->window_x_pixels, &st->window_y_pixels,
               &st->window_width_pixels, &st->window_height_pixels, &st->colour_depth, st->screen_colour_mode, &width,
               &height, st->backing_store_mode, options) != 0) {
    st->level = 0;
    return;
  }
  // The scale uses the size that open_window reports in width and height, so it can only be set
  // after the window is open.
  st->plot_to_pixel_scale = pixel_scale(st, width, height, w, h, st->scale_factor * st->unit_factor);
  screen_entries().save_window_copies(st, st->current_window_number);
}

// Apart from the raster branch, which needs the size its writer settles on, each branch sets the
// scale before calling its writer.
void begin_plot_output(GlobalState *st) {
  const int d = st->device_code;
  const int W = st->page_width, H = st->page_height;
  const int Wd = st->page_rotation == 1 ? H : W;
  const int Hd = st->page_rotation == 1 ? W : H;
  const double f = st->scale_factor * st->unit_factor;
  const int w = st->window_width_pixels, h = st->window_height_pixels;
  const double mx = std::max(W, H), mn = std::min(W, H);

  if (d == kDevGkskel) {
    // The longer page side maps to 1.0, so page coordinates land between 0 and 1.
    st->plot_to_pixel_scale = 1.0 / mx;
    gkskel_header(st);
  } else if (d == kDevCgm) {
    st->colour_depth = 24;
    st->plot_to_pixel_scale = 2 * f;
    cgm_write_header(st, 1);
  } else if (is_metafile_context(d)) {
    open_wmf(st, f, Wd, Hd);
  } else if (is_hpgl(d)) {
    // Long and short drawing sides, indexed by d - kDevHpgl, so is_hpgl must not admit codes
    // beyond kDevHpgl + 4. Entry 0 is not read, as kDevHpgl itself keeps 4 * f. Matching long with
    // long makes the page orientation irrelevant.
    static const double kLong[5] = {0, 10870, 15970, 21360, 30280};
    static const double kShort[5] = {0, 7600, 10870, 13440, 21360};
    double s = 4 * f;
    if (d > kDevHpgl) s = std::min(kLong[d - kDevHpgl] / mx, kShort[d - kDevHpgl] / mn);
    if (st->scale_mode == 0) s = std::min(s, 4 * f);
    st->plot_to_pixel_scale = s;
    hpgl_header(st);
  } else if (is_postscript(d)) {
    double pw = 3900, ph = 5600;
    if (st->hardware_page_set) {
      pw = 2.0 * st->hardware_page[0];
      ph = 2.0 * st->hardware_page[1];
    }
    // Device units here are 0.05 mm, two per plot unit of 0.1 mm, which is why the bound below is
    // 2 * f.
    double s = landscape_turned(st) ? std::min(ph / W, pw / H) : std::min(pw / W, ph / H);
    if (st->scale_mode == 0) s = std::min(s, 2 * f);
    st->plot_to_pixel_scale = s;
    st->colour_depth = 24;
    ps_write_prolog(st, st->plot_file, 0);
  } else if (d == kDevPdf) {
    open_pdf(st, f);
  } else if (is_raster(d)) {
    int true_colour = (st->raster_colour_format == 1 || d == kDevPpm) ? 1 : 0;
    int pw = W, ph = H, gm = st->window_geometry_mode, bg = st->background_mode, error = 0;
    // The page size, geometry mode and background mode are passed as local copies, so changes to
    // them do not reach the state; the window size is passed directly, and the scale below reads
    // it back.
    raster_entries().open_raster(st, &pw, &ph, &st->window_width_pixels, &st->window_height_pixels, &gm, &bg, true_colour, &error);
    if (error) {
      warn(st, 53);
      st->level = 0;
      return;
    }
    if (true_colour) st->colour_depth = 24;
    st->plot_to_pixel_scale = pixel_scale(st, st->window_width_pixels, st->window_height_pixels, Wd, Hd, f);
  } else if (d == kDevJava) {
    st->colour_depth = 24;
    st->plot_to_pixel_scale = pixel_scale(st, w, h, Wd, Hd, f);
    java_header(st);
  } else if (d == kDevSvg) {
    st->colour_depth = 24;
    st->plot_to_pixel_scale = pixel_scale(st, w, h, Wd, Hd, f);
    svg_pen(st, w - 1, h - 1, 1);
    if (st->background_mode != 2) svg_fill_rect(st, 0, 0, w - 1, h - 1, 0, 0, 0);
  } else if (d == kDevIpe) {
    st->colour_depth = 24;
    // Points per plot unit; neither the window size nor the paper limits it.
    st->plot_to_pixel_scale = f * 72 / 254;
    ipe_pen(st, 0, 0, 1);
  }
}

void hworig(int nx, int ny) {
  GlobalState *st = enter_routine(0, 0, "hworig");
  if (!st) return;
  st->hardware_origin[0] = nx;
  st->hardware_origin[1] = ny;
  st->hardware_origin_set = 1;
}

void hwpage(int nw, int nh) {
  GlobalState *st = enter_routine(0, 0, "hwpage");
  if (!st) return;
  if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < 1 ? nw : nh);
    return;
  }
  // The paper in plot units must be an int.
  const bool wide = !(nw * st->unit_factor + 0.5 < 2147483648.0);
  // Converting a double outside the int range is undefined in C++, so the rounded size is tested
  // first. The negated comparison also refuses a NaN.
  if (wide || !(nh * st->unit_factor + 0.5 < 2147483648.0)) {
    warn_detail_integer(st, 2, wide ? nw : nh);
    return;
  }
  // Stored in plot units; opening the file doubles it to 0.05 mm. With unit_factor 1, a width of
  // 2100 becomes 4200, or about 595.3 points in PDF.
  st->hardware_page[0] = static_cast<int>(nw * st->unit_factor + 0.5);
  st->hardware_page[1] = static_cast<int>(nh * st->unit_factor + 0.5);
  st->hardware_page_set = 1;
}

void hwscal(double x) {
  GlobalState *st = enter_routine(0, 0, "hwscal");
  if (!st) return;
  // The factor is written with six decimals into the PostScript scale; beyond
  // these bounds it would print as 0 or make coordinates no reader takes.
  if (!(x >= kMinDeviceFactor && x <= kMaxDeviceFactor)) {
    // A NaN fails the negated test too, and the previous scale stays in force.
    warn(st, 2);
    return;
  }
  st->hardware_scale = x;
}
