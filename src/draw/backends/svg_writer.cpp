// SVG 1.0 writer: document header, strokes collected in a 100-point buffer
// and written as line or polyline elements inside stroke groups, filled
// rectangles, and the end of the document.  Coordinates are device units
// (pixels of the drawing), y downwards.
#include "draw/backends/svg_writer.h"
#include "draw/draw.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "draw/backends/writers.h"
#include "kernel/kernel.h"

namespace {

constexpr int kBufferPoints = 100;

// The home page named in the header comment of every drawing.
constexpr const char *kHomePage = "https://kelvor.example.org";


// Writes the run but does not empty the buffer; each caller restarts it, keeps its last point or
// frees it. The stroke group takes the current colour and width when it opens, so this must run
// before either changes.
void write_buffer(GlobalState *st) {
  const int n = st->svg_ipe_point_count;
  if (n < 1 || !st->svg_ipe_points_x) return;
  if (st->svg_group_state != 1) svg_group(st, 1);
  const double *x = st->svg_ipe_points_x, *y = st->svg_ipe_points_y;
  // A lone point is only a start position and gives no element.
  if (n < 2) return;
  PlotText out(st);
  if (n == 2) {
    out.put("<line x1=\"");
    out.fixed(x[0], 2);
    out.put("\" y1=\"");
    out.fixed(y[0], 2);
    out.put("\" x2=\"");
    out.fixed(x[1], 2);
    out.put("\" y2=\"");
    out.fixed(y[1], 2);
    out.put("\"/>\n");
  } else {
    out.put("<polyline points=\"\n");
    svg_put_points(&out, x, y, n);
    out.put("\"/>\n");
  }
  out.flush();
}

// Requires an allocated buffer; callers have checked that before they get here.
void start_run(GlobalState *st, double x, double y) {
  st->svg_ipe_points_x[0] = x;
  st->svg_ipe_points_y[0] = y;
  st->svg_ipe_point_count = 1;
}

void write_header(GlobalState *st, double width, double height) {
  plot_printf(st, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\n");
  plot_printf(st, "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"\n");
  plot_printf(st, "  \"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n");
  plot_printf(st, "<!-- Created by KELVOR (%s)\n", kHomePage);
  plot_printf(st, "Version: %4.1f\n", getver());
  char date[11];
  // Ten characters of the date and the terminator fill the array exactly.
  copy_string(date, date_string(), 10);
  plot_printf(st, "Date   : %s %s\n", date, time_string());
  plot_printf(st, "-->\n");
  // The size is rounded and one pixel is added: 2969 becomes 2970.
  plot_printf(st, "<svg width=\"%d\" height=\"%d\"\n", static_cast<int>(width + 1.5), static_cast<int>(height + 1.5));
  plot_printf(st, "     xmlns=\"http://www.w3.org/2000/svg\"\n");
  plot_printf(st, "     xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n\n");
}

}  // namespace

// An existing buffer is reused. After a failed allocation the pointers stay null, and the routines
// that store or write points then do nothing.
void svg_ipe_alloc_buffer(GlobalState *st) {
  if (!st->svg_ipe_points_x) {
    auto *buffer = static_cast<double *>(std::calloc(2 * kBufferPoints, sizeof(double)));
    if (!buffer) {
      warn(st, 53);
    } else {
      st->svg_ipe_points_x = buffer;
      st->svg_ipe_points_y = buffer + kBufferPoints;
    }
  }
  st->svg_ipe_point_count = 0;
  st->svg_ipe_last_x = 0;
  st->svg_ipe_last_y = 0;
}

void svg_ipe_free_buffer(GlobalState *st) {
  std::free(st->svg_ipe_points_x);
  st->svg_ipe_points_x = st->svg_ipe_points_y = nullptr;
  st->svg_ipe_point_count = 0;
}

// On true the caller must write and restart the run before adding more: index 100 of x is already
// the first y, and index 100 of y lies past the allocation.
bool svg_ipe_buffer_point(GlobalState *st, double x, double y) {
  if (!st->svg_ipe_points_x) return false;
  if (st->svg_ipe_point_count == 0) start_run(st, st->svg_ipe_last_x, st->svg_ipe_last_y);
  st->svg_ipe_points_x[st->svg_ipe_point_count] = x;
  st->svg_ipe_points_y[st->svg_ipe_point_count] = y;
  return ++st->svg_ipe_point_count >= kBufferPoints;
}

// With an empty buffer the point remembered before stays in force.
void svg_ipe_keep_last(GlobalState *st) {
  if (st->svg_ipe_point_count > 0) {
    st->svg_ipe_last_x = st->svg_ipe_points_x[st->svg_ipe_point_count - 1];
    st->svg_ipe_last_y = st->svg_ipe_points_y[st->svg_ipe_point_count - 1];
  }
  st->svg_ipe_point_count = 0;
}

void svg_ipe_start_run(GlobalState *st, double x, double y) {
  if (st->svg_ipe_points_x) start_run(st, x, y);
}

// The meaning of x and y depends on the code: drawing size for 1, a draw point for 2, the new pen
// width in x for 6. Codes 9 and 999 ignore them, and any other code starts a run there.
void svg_pen(GlobalState *st, double x, double y, int code) {
  if (code == 1) {
    write_header(st, x, y);
    st->svg_group_state = 0;
    st->svg_ipe_pen_width = 1.0;
    svg_ipe_alloc_buffer(st);
    return;
  }
  if (code == 2) {
    if (svg_ipe_buffer_point(st, x, y)) {
      write_buffer(st);
      // The last point is repeated as the start of the next element, so a long line has no gap.
      start_run(st, x, y);
    }
    return;
  }
  // Codes other than 1 and 2 all end the current run, so it is written first, while its old width
  // still applies.
  write_buffer(st);
  if (code == 6) {
    // Closing the group makes the next stroke open one with the new width.
    svg_group(st, 0);
    st->svg_ipe_pen_width = x;
    svg_ipe_keep_last(st);
  } else if (code == 9) {
    svg_ipe_keep_last(st);
  } else if (code == 999) {
    svg_group(st, 0);
    plot_printf(st, "</svg>\n");
    svg_ipe_free_buffer(st);
  } else {
    svg_ipe_start_run(st, x, y);
  }
}

void svg_put_points(PlotText *out, const double *x, const double *y, int n) {
  for (int i = 0; i < n; ++i) {
    out->put_char(' ');
    out->fixed(x[i], 2);
    out->put(", ");
    out->fixed(y[i], 2);
    // No break follows the last point: 7 points have one after the fifth, and so do 10.
    if ((i + 1) % 5 == 0 && i != n - 1) out->put_char('\n');
  }
}

void svg_group(GlobalState *st, int mode) {
  if (mode == 0) {
    if (st->svg_group_state != 0) plot_write(st, "</g>\n", 5);
    st->svg_group_state = 0;
    return;
  }
  if (mode == 1) {
    if (st->svg_group_state == 2) {
      plot_write(st, "</g>\n", 5);
      st->svg_group_state = 0;
    }
    // An open stroke group is reused as it is, so whoever changes colour or width has to close it.
    if (st->svg_group_state != 1) {
      PlotText out(st);
      out.put("<g fill=\"none\" stroke=\"");
      out.hex_colour(st->svg_ipe_rgb[0], st->svg_ipe_rgb[1], st->svg_ipe_rgb[2]);
      out.put("\" stroke-width=\"");
      out.fixed(st->svg_ipe_pen_width, 3);
      out.put("\">\n");
      out.flush();
      st->svg_group_state = 1;
    }
    return;
  }
  svg_text_group(st);
}

void svg_set_colour(GlobalState *st, int red, int green, int blue) {
  // The order matters: pending strokes go out in the old colour, the group closes, and only then
  // are the new values stored for the next group.
  svg_pen(st, 0, 0, 9);
  svg_group(st, 0);
  st->svg_ipe_rgb[0] = static_cast<uint8_t>(red);
  st->svg_ipe_rgb[1] = static_cast<uint8_t>(green);
  st->svg_ipe_rgb[2] = static_cast<uint8_t>(blue);
}

void svg_fill_rect(GlobalState *st, double x, double y, double width, double height, int red, int green,
                   int blue) {
  // Lines still pending in the buffer follow the rectangle in the file.
  svg_group(st, 1);
  PlotText out(st);
  out.put("<rect x=\"");
  out.fixed(x, 2);
  out.put("\" y=\"");
  out.fixed(y, 2);
  out.put("\" width=\"");
  out.fixed(width, 2);
  out.put("\" height=\"");
  out.fixed(height, 2);
  // The rectangle's own fill and stroke override those inherited from the stroke group, which
  // stays open for the lines that follow.
  out.put("\"\n fill=\"");
  out.hex_colour(red & 0xff, green & 0xff, blue & 0xff);
  out.put("\" stroke=\"none\"/>\n");
  out.flush();
}
