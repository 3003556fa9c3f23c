// Device dispatch of pen moves and draws, colours and palettes.  Every line,
// colour and palette change of the library ends here and is handed to the one
// back end chosen by the device code.
#include <cstdio>

#include "draw/backends/gkskel_hpgl_java.h"
#include "draw/backends/writers.h"
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

// Takes a 0x00RRGGBB word as the colour table holds it; the top byte is ignored. 0x00FF8000 gives
// 255, 128, 0.
void unpack_rgb(int word, int *red, int *green, int *blue) {
  *red = (word >> 16) & 0xff;
  *green = (word >> 8) & 0xff;
  *blue = word & 0xff;
}

// A top byte of 1 marks a direct colour, which has red in its lowest byte, the reverse of the
// table's order: 0x010000FF is pure red. Any other word is taken as a table index.
void colour_word_components(const GlobalState *st, int colour, int *red, int *green, int *blue) {
  if ((colour >> 24) == 1) {
    *red = colour & 0xff;
    *green = (colour >> 8) & 0xff;
    *blue = (colour >> 16) & 0xff;
  } else {
    // The second remainder brings negative words into 0..255, so the table is never read outside
    // its bounds: -1 gives -1, then 255.
    unpack_rgb(st->colour_table[((colour % 256) + 256) % 256], red, green, blue);
  }
}

void device_colour_components(const GlobalState *st, int colour, int *red, int *green, int *blue) {
  // At a depth of 8 bits or less a table colour gives 0, 0, 0 whatever the table holds; only
  // direct colours keep their components there.
  if ((colour >> 24) == 1 || st->colour_depth > 8) {
    colour_word_components(st, colour, red, green, blue);
  } else {
    *red = *green = *blue = 0;
  }
}

void move_draw_device(GlobalState *st, double x, double y, unsigned pen) {
  const int d = st->device_code;
  const double s = st->plot_to_pixel_scale;
  const double W = st->page_width;
  const double H = st->page_height;
  const bool turned = st->page_rotation == 1;
  if (pen == 2) st->vector_count++;

  // OpenGL is handed whole segments in unrounded coordinates, so the last point is kept here.
  // Moves must update it too, or the next draw would start from the wrong place.
  if (d == kDevOpenGl) {
    double u = turned ? s * y : s * x;
    double v = turned ? s * (W - x) : s * y;
    if (pen == 2) screen_entries().gl_line(st, st->opengl_last_x, st->opengl_last_y, u, v);
    st->opengl_last_x = u;
    st->opengl_last_y = v;
    return;
  }
  if (is_screen_device(d) || is_raster(d) || is_metafile_context(d) || d == kDevJava) {
    // A turned page swaps the axes and counts x back from the page width: with W 2000 and s 0.5,
    // the point (200, 300) goes to (150, 900).
    int X = turned ? device_round(s * y) : device_round(s * x);
    int Y = turned ? device_round(s * (W - x)) : device_round(s * y);
    if (is_screen_device(d))
      screen_entries().vector(st, X, Y, static_cast<int>(pen));
    else if (is_raster(d))
      raster_entries().vector(st, X, Y, static_cast<int>(pen));
    else if (d == kDevJava)
      java_point(st, X, Y, pen);
    else
      wmf_pen(st, X, Y, static_cast<int>(pen));
    return;
  }
  // Here y counts from the opposite edge on an unturned page: with H 2000 and s 0.5, y 300 gives
  // 850. A turned page needs only the swap of axes.
  if (d == kDevGkskel || d == kDevCgm || d == kDevIpe) {
    double u = turned ? y * s : x * s;
    double v = turned ? x * s : (H - y) * s;
    if (d == kDevGkskel)
      gkskel_point(st, u, v, pen);
    else if (d == kDevCgm)
      cgm_polyline(st, u, v, static_cast<int>(pen));
    else
      ipe_pen(st, u, v, static_cast<int>(pen));
    return;
  }
  if (is_hpgl(d)) {
    int X, Y;
    if (d == kDevHpgl) {
      X = turned ? device_round(s * y) : device_round(s * x);
      Y = turned ? device_round(s * x) : device_round(s * (H - y));
    } else if (W <= H) {
      // This case goes by the page's shape and not by its rotation: with W 2000, H 3000 and s 1,
      // the origin goes to (3000, 2000).
      X = device_round(s * (H - y));
      Y = device_round(s * (W - x));
    } else {
      X = device_round(s * x);
      Y = device_round(s * (H - y));
    }
    hpgl_point(st, X, Y, pen);
    return;
  }
  if (is_postscript_or_pdf(d)) {
    double u, v;
    // A landscape page is turned by default, and only rotation 2 prevents it.
    if (W > H && st->page_rotation != 2) {
      u = y * s;
      v = x * s;
    } else {
      u = x * s;
      v = (H - y) * s;
    }
    if (d == kDevPdf)
      pdf_pen(st, u, v, static_cast<int>(pen));
    else
      ps_polyline(st, u, v, static_cast<int>(pen));
    return;
  }
  if (d == kDevSvg) {
    double u = turned ? s * y : s * x;
    double v = turned ? s * (W - x) : s * y;
    svg_pen(st, u, v, static_cast<int>(pen));
  }
}

void set_colour(GlobalState *st, int colour) {
  // Pending lines must go out before the colour changes, or they would be drawn in the new one.
  // During a flush this is skipped, so that a colour set from within it does not start another.
  if (!st->flush_in_progress) flush_polyline(st);
  st->current_colour = colour;
  const int d = st->device_code;
  if (is_screen_device(d)) {
    screen_entries().set_colour(st, colour);
    return;
  }
  if (is_raster(d)) {
    raster_entries().set_colour(st, colour);
    return;
  }
  int red, green, blue;
  device_colour_components(st, colour, &red, &green, &blue);
  int index = ((colour % 256) + 256) % 256;
  // The low byte of a direct colour is its red part and no index, so the remainder above is
  // replaced: by the nearest table entry at 8 bits or less, otherwise by 0.
  if ((colour >> 24) == 1) index = st->colour_depth <= 8 ? nearest_table_colour(st, red, green, blue) : 0;

  if (d == kDevGkskel) {
    gkskel_colour(st, index);
  } else if (d == kDevCgm) {
    cgm_polyline(st, 0, 0, 9);
    // The length is passed explicitly because a colour component may be 0, which would end a
    // string early.
    const char element[6] = {0x50, static_cast<char>(0x83), static_cast<char>(red), static_cast<char>(green),
                             static_cast<char>(blue), 0};
    qqsbuf(st, element, 6);
  } else if (is_metafile_context(d)) {
    wmf_set_colour(st, red, green, blue, st->pen_width);
  } else if (is_hpgl(d)) {
    char text[16];
    int n = std::snprintf(text, sizeof text, "SP%d;", index);
    qqsbuf(st, text, n);
  } else if (d == kDevPdf) {
    pdf_set_colour(st, red, green, blue, 0);
    pdf_set_colour(st, red, green, blue, 1);
  } else if (is_postscript(d)) {
    ps_polyline(st, 0, 0, 9);
    // PostScript reads operands before their operator, so the components precede the word f.
    PsWords words;
    words.integer(red);
    words.integer(green);
    words.integer(blue);
    words.word("f");
    words.write(st);
  } else if (d == kDevJava) {
    char text[64];
    std::snprintf(text, sizeof text, "  g.setColor (new Color (%d,%d,%d));\n", red, green, blue);
    java_statement(st, text);
  } else if (d == kDevSvg) {
    svg_set_colour(st, red, green, blue);
  } else if (d == kDevIpe) {
    ipe_set_colour(st, red, green, blue);
  }
}

// PostScript and PDF also get their table through the raster entries. Devices outside both
// branches are sent nothing.
void send_palette(GlobalState *st) {
  const int d = st->device_code;
  if (is_screen_window(d))
    screen_entries().load_colour_table(st, st->colour_table_kind, st->colour_table);
  else if (is_postscript_or_pdf(d) || is_raster(d))
    raster_entries().load_colour_table(st, st->colour_table_kind, st->colour_table);
}

void erase() {
  GlobalState *st = enter_routine(1, 3, "erase");
  if (!st) return;
  // Lines still in the buffer belong to the old picture; flushed later, they would appear on the
  // erased page.
  flush_polyline(st);
  const int d = st->device_code;
  if (is_screen_device(d)) {
    // Colour 0 goes straight to the back end, past set_colour, so current_colour keeps its value
    // and can be restored after the erase.
    screen_entries().set_colour(st, 0);
    screen_entries().erase(st);
    screen_entries().set_colour(st, st->current_colour);
  } else if (is_raster(d)) {
    raster_entries().erase(st);
  } else if (d == kDevJava) {
    char text[64];
    std::snprintf(text, sizeof text, "  g.clearRect (0,0,%d,%d);\n", st->window_width_pixels,
                  st->window_height_pixels);
    java_statement(st, text);
  }
}

namespace {
// The state of a pixel query, or null (after warning 161) on a device that
// does not work in pixels.
GlobalState *pixel_query(const char *name) {
  GlobalState *st = enter_routine(1, 3, name);
  if (!st) return nullptr;
  const int d = st->device_code;
  if (is_pixel_device(d) || is_metafile_context(d)) return st;
  set_custom_message(st, "Bad output device");
  warn_message(st, 161, "Bad output device");
  return nullptr;
}
}  // namespace

// Both coordinates are needed because a turned page takes its horizontal pixel from iy. The result
// is 0 when the query fails.
int nxpixl(int ix, int iy) {
  GlobalState *st = pixel_query("nxpixl");
  if (!st) return 0;
  const double s = st->plot_to_pixel_scale;
  return st->page_rotation == 1 ? device_round(s * iy) : device_round(s * ix);
}

int nypixl(int ix, int iy) {
  GlobalState *st = pixel_query("nypixl");
  if (!st) return 0;
  const double s = st->plot_to_pixel_scale;
  // This must stay in step with the pixel branch of move_draw_device, or queries would disagree
  // with where lines are drawn.
  return st->page_rotation == 1 ? device_round(s * (st->page_width - ix)) : device_round(s * iy);
}
