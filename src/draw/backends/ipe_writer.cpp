// IPE writer: an XML drawing in the file format of the Ipe drawing editor
// (format version 70010) with one layer "alpha" per page, strokes as path
// elements, filled rectangles as filled paths, and characters as LaTeX text
// labels.  Device units are points, y upwards.
#include "draw/backends/ipe_writer.h"
#include "draw/draw.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "draw/backends/svg_writer.h"
#include "draw/backends/writers.h"
#include "kernel/kernel.h"

namespace {


void write_buffer(GlobalState *st) {
  const int n = st->svg_ipe_point_count;
  if (n < 2 || !st->svg_ipe_points_x) return;
  char colour[32];
  ipe_colour_string(st->svg_ipe_rgb[0], st->svg_ipe_rgb[1], st->svg_ipe_rgb[2], colour, sizeof colour);
  PlotText out(st);
  out.put("<path layer=\"alpha\" stroke=\"");
  out.put(colour, static_cast<int>(std::strlen(colour)));
  out.put("\" pen=\"");
  out.fixed(st->svg_ipe_pen_width, 3);
  out.put("\">\n");
  for (int i = 0; i < n; ++i) {
    out.fixed(st->svg_ipe_points_x[i], 1);
    out.put_char(' ');
    out.fixed(st->svg_ipe_points_y[i], 1);
    out.put(i == 0 ? " m\n" : " l\n", 3);
  }
  out.put("</path>\n");
  out.flush();
}

// Ipe's time stamp: "D:" and yyyymmddhhmmss in local time.
void time_stamp(char out_text[24]) {
  time_t t;
  current_time(&t);
  const struct tm *lt = local_time(&t);
  // strftime bounds every field, so the stamp always fits.
  std::strftime(out_text, 24, "D:%Y%m%d%H%M%S", lt);
}

void write_header(GlobalState *st) {
  const double s = st->plot_to_pixel_scale;
  // The paper is the page as drawn: its sides exchange on a turned page, as
  // the drawing's coordinates do.
  const bool turned = st->page_rotation == 1;
  const int paper_w = device_round((turned ? st->page_height : st->page_width) * s);
  const int paper_h = device_round((turned ? st->page_width : st->page_height) * s);
  // Accented labels are written in UTF-8, which the declaration names.
  plot_printf(st, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  plot_printf(st, "<!DOCTYPE ipe SYSTEM \"ipe.dtd\">\n");
  plot_printf(st, "<ipe version=\"70010\" creator=\"Kelvor %4.1f\">\n", getver());
  char stamp[24];
  time_stamp(stamp);
  plot_printf(st, "<info created=\"%s\" modified=\"%s\"/>\n", stamp, stamp);
  plot_printf(st, "<preamble>\\usepackage{times,graphicx}</preamble>\n");
  plot_printf(st, "<ipestyle name=\"basic\">\n");
  plot_printf(st, "<layout paper=\"%d %d\" frame=\"%d %d\" origin=\"0 0\"/>\n", paper_w, paper_h, paper_w, paper_h);
  plot_printf(st, "</ipestyle>\n");
  ipe_begin_page(st);
}

}  // namespace

void ipe_colour_string(int red, int green, int blue, char *text, int capacity) {
  if (capacity <= 0) return;
  text[0] = '\0';
  const int c[3] = {red & 0xff, green & 0xff, blue & 0xff};
  for (int i = 0; i < 3; ++i) {
    char part[16];
    if (c[i] == 255)
      copy_string(part, "1", 15);
    else if (c[i] == 0)
      copy_string(part, "0", 15);
    else
      std::snprintf(part, sizeof part, "%.3f", c[i] / 255.0);
    if (i > 0) append_string(text, " ", capacity - 1);
    append_string(text, part, capacity - 1);
  }
}

void ipe_begin_page(GlobalState *st) {
  // Every page declares its layer and view: the objects of a page may only
  // name layers of that page.
  plot_printf(st, "<page>\n");
  plot_printf(st, "<layer name=\"alpha\"/>\n");
  plot_printf(st, "<view layers=\"alpha\" active=\"alpha\"/>\n");
  st->ipe_page_count++;
}

void ipe_new_page(GlobalState *st) {
  ipe_pen(st, 0, 0, 9);
  plot_printf(st, "</page>\n");
  ipe_begin_page(st);
}

void ipe_pen(GlobalState *st, double x, double y, int code) {
  if (code == 1) {
    st->ipe_page_count = 0;
    write_header(st);
    st->svg_ipe_pen_width = 2.5 * st->plot_to_pixel_scale / st->unit_factor;
    svg_ipe_alloc_buffer(st);
    return;
  }
  if (code == 2) {
    if (svg_ipe_buffer_point(st, x, y)) {
      write_buffer(st);
      svg_ipe_start_run(st, x, y);
    }
    return;
  }
  write_buffer(st);
  if (code == 999) {
    plot_printf(st, "</page>\n");
    plot_printf(st, "</ipe>\n");
    svg_ipe_free_buffer(st);
  } else if (code == 6 || code == 9) {
    svg_ipe_keep_last(st);
  } else {
    svg_ipe_start_run(st, x, y);
  }
}

void ipe_set_colour(GlobalState *st, int red, int green, int blue) {
  ipe_pen(st, 0, 0, 9);
  st->svg_ipe_rgb[0] = static_cast<uint8_t>(red);
  st->svg_ipe_rgb[1] = static_cast<uint8_t>(green);
  st->svg_ipe_rgb[2] = static_cast<uint8_t>(blue);
}

void ipe_fill_rect(GlobalState *st, double x1, double y1, double x2, double y2, int red, int green, int blue) {
  ipe_pen(st, 0, 0, 9);
  char colour[32];
  ipe_colour_string(red, green, blue, colour, sizeof colour);
  plot_printf(st, "<path layer=\"alpha\" fill=\"%s\">\n", colour);
  plot_printf(st, "%.1f %.1f m\n", x1, y1);
  plot_printf(st, "%.1f %.1f l\n", x1, y2);
  plot_printf(st, "%.1f %.1f l\n", x2, y2);
  plot_printf(st, "%.1f %.1f l\n", x2, y1);
  plot_printf(st, "%.1f %.1f l\n", x1, y1);
  plot_printf(st, "</path>\n");
}
