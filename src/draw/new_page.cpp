// newpag: a page break inside an open plot, in the form of each output
// format.  The page size, the device scale and every setting stay.
#include <cstdio>

#include "draw/backends/ipe_writer.h"
#include "draw/backends/writers.h"
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// The line width in device units of 0.05 mm, at least 5.
int device_line_width(const GlobalState *st) {
  int w = static_cast<int>((st->line_width < 0 ? -st->line_width : st->line_width) * 2 * st->unit_factor);
  return w < 5 ? 5 : w;
}

void postscript_page(GlobalState *st) {
  const int d = st->device_code;
  ps_polyline(st, 0, 0, 9);
  write_words(st, "copypage ", 9);
  write_words(st, "", -1);
  char text[96];
  int n = std::snprintf(text, sizeof text, "%%%%Page: 1 %d ", st->page_number);
  write_words(st, text, n);
  write_words(st, "", -1);
  if ((d == kDevPscl || d == kDevPs) && st->background_mode != 2)
    recfll(0, 0, st->page_width + 1, st->page_height + 1, 0);
  else
    write_words(st, "erasepage ", 10);
  write_words(st, "", -1);
  n = std::snprintf(text, sizeof text, "%d setlinecap %d setlinejoin %d cm setlinewidth", st->line_cap,
                    st->line_join, device_line_width(st));
  write_words(st, text, n);
  write_words(st, "", -1);
}

void pdf_page(GlobalState *st) {
  const double s = st->plot_to_pixel_scale;
  move_draw_device(st, 0, 0, 4);
  if (st->background_mode != 2) recfll(0, 0, st->page_width + 1, st->page_height + 1, 0);
  // The value goes in both coordinates: on a landscape page turned onto the
  // portrait sheet the dispatch hands the writer y, not x.
  const double join = st->line_join / s, cap = st->line_cap / s;
  const double width = device_line_width(st) * 0.5 * 72 / (254 * s);
  move_draw_device(st, join, join, 7);
  move_draw_device(st, cap, cap, 8);
  move_draw_device(st, width, width, 6);
  // A PDF page starts from the default graphics state: the miter limit of
  // sharp joins and a clipping window narrower than the page are set again,
  // so that the new page draws as the one before.
  if (st->line_join == 0) move_draw_device(st, st->miter_limit / s, st->miter_limit / s, 9);
  if (st->clip_border != 0) set_device_clip_window(st, st->clip_window, 0);
}

}  // namespace

void newpag() {
  GlobalState *st = enter_routine(1, 1, "newpag");
  if (!st) return;
  KeepRoutineName keep(st);
  flush_polyline(st);
  st->page_number++;
  const int d = st->device_code;
  if (is_screen_window(d)) {
    if (st->window_finish_mode != 2 && st->window_finish_mode != 3) screen_entries().new_page(st);
    erase();
  } else if (d == kDevCgm) {
    cgm_write_header(st, 2);
    // A new picture starts from the default attributes: the line colour is
    // sent again so that the page draws in the colour of the one before.
    set_colour(st, st->current_colour);
  } else if (d == kDevPost || d == kDevPscl || d == kDevPs || d == kDevPdf) {
    st->internal_coordinates = 1;
    if (d == kDevPdf)
      pdf_page(st);
    else
      postscript_page(st);
    st->internal_coordinates = 0;
    set_colour(st, st->current_colour);
  } else if (d == kDevIpe) {
    ipe_new_page(st);
  }
}
