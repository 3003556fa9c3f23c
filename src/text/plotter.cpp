// The character plotter: draws or measures one decoded code at the text pen
// with the vector alphabet or a device font, and advances the pen.
#include <cmath>
#include <cstdlib>

#include "draw/draw.h"
#include "text/draw_services.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// The fixed-pitch cell of the current line in plot units.
double fixed_pitch_cell(const GlobalState *st) {
  // Uses height minus 1, the same base that select_charset uses for the glyph scales.
  return st->fixed_pitch_factor * st->fixed_pitch_cell_factor * st->line_width_factor * (st->char_height - 1);
}

// Reads the signed coordinates of point i of a table.
inline void glyph_point(const GlobalState *st, const int16_t *xs, const int16_t *ys, int i, int *x, int *y) {
  // A packed table keeps both coordinates in one word, x in the low byte and y in the high byte.
  // ys is not read then, which is why callers may pass xs for both.
  if (st->glyph_packed) {
    int low, high;
    split_word_bytes(xs[i], &low, &high);
    *x = low;
    *y = high;
  } else {
    *x = xs[i];
    *y = ys[i];
  }
}

// Start of the record of glyph g (g >= 2) in the loaded index table, or -1
// when the record lies beyond the table.
int find_record(const GlobalState *st, int g) {
  // Each record begins with its own length in words, so a glyph is reached by adding up the
  // lengths before it. Glyph 2 owns the first record: with lengths 5 and 7 in front, glyph 4
  // starts at word 12. A length below 1 ends the walk, as it could not advance.
  const int16_t *it = st->glyph_index_table;
  int words = st->glyph_index_words;
  if (!it || words <= 0) return -1;
  int r = 0;
  for (int k = 0; k < g - 2; ++k) {
    int len = it[r];
    if (len < 1) return -1;
    r += len;
    if (r >= words) return -1;
  }
  int len = it[r];
  if (len < 1 || r + len > words) return -1;
  return r;
}

// The transformed plot point of a glyph point (u along the text, v up).
inline void glyph_plot_point(const GlobalState *st, double x, double y, double dx, double dy, double sx,
                             double sy, double *px, double *py) {
  // The baseline shift acts at right angles to the text. Plot y grows downward, so at angle 0 a
  // positive shift lowers y and raises the text.
  double bs = st->baseline_shift + st->baseline_shift_extra;
  double bx = st->text_pen_x - st->text_angle_sin * bs;
  double by = st->text_pen_y - st->text_angle_cos * bs;
  // v is scaled first because both slants move a point along the text in proportion to its height
  // above the baseline.
  double v = (y + dy) * sy;
  double u = (x + dx) * sx + st->line_slant * v;
  if (st->glyph_italic_slant == 1) u += v / st->italic_cotangent;
  *px = bx + u * st->text_angle_cos - v * st->text_angle_sin;
  *py = by - v * st->text_angle_cos - u * st->text_angle_sin;
}

// Checks that a stroke's coordinates lie inside the loaded table.
inline bool stroke_in_table(const GlobalState *st, int s, int n) {
  return s >= 0 && n >= 0 && s + n <= st->glyph_coordinate_count;
}

// The vector route: draws or measures glyph g of the current set; returns its
// advance without the trailing space.
double vector_glyph(GlobalState *st, int g) {
  // Set 1 uses glyph numbers as they are. For other sets the number is either kept and the glyph
  // slanted, or translated by substitute_glyph, which may send the character back to set 1.
  if (st->current_charset != 1) {
    int set = st->current_charset;
    if (set == 4 && st->alphabet_number != 3 && st->alphabet_number != 7) {
      st->glyph_italic_slant = 1;
    } else {
      int from_roman = 0;
      substitute_glyph(st, &g, &from_roman);
      if (from_roman == 1) {
        select_charset(st, 1);
        if (set == 5 && st->alphabet_number != 7) {
          st->glyph_italic_slant = 1;
          if (st->previous_glyph_from_roman == 0 && g != 1) {
            // select_charset has just recomputed the trailing space for set 1. The pen moves by it
            // once, when a run of set 1 glyphs begins inside set 5, and not before a blank.
            double t = st->glyph_trailing_space;
            st->text_pen_x += t * st->text_angle_cos;
            st->text_pen_y -= t * st->text_angle_sin;
          }
        }
        if (set == 4 && st->alphabet_number == 3) st->glyph_italic_slant = 1;
      }
      st->previous_glyph_from_roman = from_roman;
    }
  }
  int r = g >= 2 ? find_record(st, g) : -1;
  // Glyph 1 is the blank and has no record. A glyph whose record cannot be found is treated the
  // same way: nothing is drawn and the pen still advances.
  if (g <= 1 || r < 0) {
    if (st->fixed_pitch_active == 1) return fixed_pitch_cell(st);
    return st->blank_width_units * st->glyph_x_scale;
  }
  int length = st->glyph_index_table[r];
  bool outline = st->alphabet_number > 10 && st->glyph_index_start == 0;
  // The unit of the stroke displacements differs between the two kinds of table: 2 coordinate
  // units for outline glyphs, half a unit for the rest.
  double factor = outline ? 2.0 : 0.5;
  // Must come before drawing: with fixed pitch, glyph_width also moves the pen so that the glyph
  // sits centred in its cell.
  double w = glyph_width(st, length, r, factor);
  if (st->measuring_only != 0) return w;
  int count = 0;
  // Word 0 of the record is its length, so strokes start at 1. read_stroke_header moves j on by at
  // least 2 even for a bad stroke, so the loop ends.
  for (int j = 1; j < length;) {
    int s, n;
    double dx, dy;
    read_stroke_header(st, r, &j, factor, &s, &n, &dx, &dy);
    if (!stroke_in_table(st, s, n)) continue;
    const int16_t *xs = st->glyph_x_table + s;
    const int16_t *ys = st->glyph_packed ? xs : st->glyph_y_table + s;
    if (outline) {
      add_glyph_contour(st, xs, ys, n, dx, dy, st->glyph_x_scale, st->glyph_y_scale, &count);
    } else {
      draw_glyph_strokes(st, xs, ys, n, dx, dy, st->glyph_x_scale, st->glyph_y_scale);
    }
  }
  // Filling waits until the contours are all collected, since inner and outer contours must be
  // hatched as one polygon.
  if (outline) fill_glyph_outline(st, count);
  return w;
}

}  // namespace

// Both bytes are sign-extended, giving -128 to 127: the word 0xFB03 yields low 3 and high -5.
void split_word_bytes(int word, int *low, int *high) {
  *low = static_cast<int8_t>(static_cast<uint8_t>(word & 0xFF));
  *high = static_cast<int8_t>(static_cast<uint8_t>((word >> 8) & 0xFF));
}

// Swaps C with G and U with Y, in both cases, and leaves other codes alone. Applying it twice
// gives the code back.
int map_greek_to_symbol(int code) {
  switch (code) {
    case 67: return 71;
    case 71: return 67;
    case 85: return 89;
    case 89: return 85;
    case 99: return 103;
    case 103: return 99;
    case 117: return 121;
    case 121: return 117;
    default: return code;
  }
}

// Translates a glyph number into the dense numbering of a special set, whose table holds only the
// characters that differ from set 1. from_roman becomes 1 when the glyph must come from set 1
// instead; g then stays as it was or becomes the substitute 32. The ranges are tested from the top
// down, so each test relies on the ones before it having failed.
void substitute_glyph(GlobalState *st, int *g, int *from_roman) {
  int v = *g;
  int set = st->current_charset;
  *from_roman = 0;
  // The kept ranges of set 6 close up without gaps: 5 to 7 become 2 to 4, 29 to 31 become 5 to 7,
  // 34 to 63 become 8 to 37, and 66 to 95 become 38 to 67.
  if (set == 6) {
    if (v > 95) {
      *from_roman = 1;
      v = 32;
    } else if (v >= 66) {
      v -= 28;
    } else if (v >= 64) {
      *from_roman = 1;
    } else if (v >= 34) {
      v -= 26;
    } else if (v >= 32) {
      *from_roman = 1;
    } else if (v >= 29) {
      v -= 24;
    } else if (v >= 8) {
      *from_roman = 1;
    } else if (v >= 5) {
      v -= 3;
    } else {
      *from_roman = 1;
    }
  } else if (set == 4 && st->alphabet_number == 3) {
    // Here 66 to 91 become 2 to 27, and 99 to 101 follow as 28 to 30.
    if (v > 101) {
      *from_roman = 1;
    } else if (v >= 99) {
      v -= 71;
    } else if (v >= 92) {
      *from_roman = 1;
    } else if (v >= 66) {
      v -= 64;
    } else {
      *from_roman = 1;
    }
  } else if (set == 3 && v >= 96 && v <= st->charset_slots[2]) {
    v -= 42;
  } else {
    // In the general layout 34 to 59 become 2 to 27 and 66 to 91 become 28 to 53. Sets 2 and 5
    // continue from 96, which becomes 54.
    if (v > 95) {
      if (set == 5 || set == 2) {
        v -= 42;
      } else {
        *from_roman = 1;
        // Glyph 32 stands for internal code 63, as plot_char numbers glyphs by code minus 31.
        v = 32;
      }
    } else if (v >= 92) {
      *from_roman = 1;
    } else if (v >= 66) {
      v -= 38;
    } else if (v >= 60) {
      *from_roman = 1;
    } else if (v >= 34) {
      v -= 32;
    } else {
      *from_roman = 1;
    }
  }
  *g = v;
}

void select_charset(GlobalState *st, int s) {
  // Nothing is recomputed while the set stays loaded. Code that changes a value used below must
  // first clear loaded_charset, as height does.
  if (s == st->loaded_charset) return;
  if (s < 1 || s > 6) s = 1;
  // The modes agree with the routing in plot_char: 1 and 3 allow the Symbol font for set 2, 2 and
  // 3 allow the italic partner for set 4. ps_font_switched remembers that the user's font was
  // left, so that set 1 selects it again.
  if (st->font_kind == 1 && st->ps_font_mode != 0) {
    if (s == 2 && st->ps_font_mode != 2) {
      st->ps_font_switched = 1;
      select_ps_font(st, "Symbol");
    } else if (s == 4 && st->ps_font_mode != 1) {
      int partner = ps_italic_partner(st->ps_user_font_index);
      if (partner >= 0) select_ps_font(st, ps_font_table_name(partner));
      st->ps_font_switched = 1;
    } else if (s == 1 && st->ps_font_switched == 1) {
      select_ps_font(st, st->ps_user_font_name);
      st->ps_font_switched = 0;
    }
  }
  int k = s - 1;
  double h1 = st->char_height - 1;
  // The defaults keep the divisors positive when a set has no cell size. With height 43 and 21
  // units, the y scale is 42 / 21 = 2.
  int xu = st->charset_x_units[k] > 0 ? st->charset_x_units[k] : 20;
  int yu = st->charset_y_units[k] > 0 ? st->charset_y_units[k] : 21;
  st->glyph_x_scale = h1 * st->line_width_factor / xu;
  st->glyph_y_scale = h1 / yu;
  // The spacing of the set itself is left out with fixed pitch, since the cell width already
  // governs the advance.
  if (st->fixed_pitch_active == 1) {
    st->glyph_trailing_space = st->line_char_spacing * st->char_height;
  } else {
    st->glyph_trailing_space = (st->charset_spacing[k] + st->line_char_spacing) * st->char_height;
  }
  st->glyph_x_table = st->charset_x_table[k];
  st->glyph_y_table = st->charset_y_table[k];
  st->glyph_index_table = st->charset_index_table[k];
  st->glyph_packed = st->charset_packed[k];
  st->glyph_index_start = st->charset_index_start[k];
  // A set without tables gets sizes of 0, so find_record returns -1 and the glyph becomes a blank
  // instead of a read through a null pointer.
  st->glyph_index_words = st->charset_index_table[k] ? st->charset_index_words[k] : 0;
  st->glyph_coordinate_count = st->charset_x_table[k] ? st->charset_coordinate_count[k] : 0;
  st->loaded_charset = s;
}

// The width is the largest x reached by any stroke, displacement included, times the x scale. It
// starts at 0, so points left of the origin do not count.
double glyph_width(GlobalState *st, int length, int start, double factor) {
  double width = 0.0;
  if (st->alphabet_number == 1 && st->glyph_index_start == 0) {
    width = 6.0;
  } else {
    for (int j = 1; j < length;) {
      int s, n;
      double dx, dy;
      read_stroke_header(st, start, &j, factor, &s, &n, &dx, &dy);
      if (!stroke_in_table(st, s, n)) continue;
      const int16_t *xs = st->glyph_x_table + s;
      const int16_t *ys = st->glyph_packed ? xs : st->glyph_y_table + s;
      for (int i = 0; i < n; ++i) {
        int x, y;
        glyph_point(st, xs, ys, i, &x, &y);
        if (x + dx > width) width = x + dx;
      }
    }
  }
  width *= st->glyph_x_scale;
  if (st->fixed_pitch_active == 1) {
    double cell = fixed_pitch_cell(st);
    // The pen takes the left margin now and the returned width covers the rest. With a cell of 30
    // and a glyph of 20, the pen moves 5 and 25 is returned, 30 in total. A glyph wider than the
    // cell gives a negative shift and overlaps both sides evenly.
    double shift = (cell - width) / 2.0;
    st->text_pen_x += shift * st->text_angle_cos;
    st->text_pen_y -= shift * st->text_angle_sin;
    width = cell - shift;
  }
  return width;
}

// A stroke header is a point count and a first point counted from 1, followed by a displacement
// word if the count is negative. position is relative to the start of the record and is left at
// the next header.
void read_stroke_header(GlobalState *st, int start, int *position, double factor, int *coordinate,
                        int *count, double *dx, double *dy) {
  const int16_t *it = st->glyph_index_table;
  int j = *position;
  int end = start + it[start];
  *dx = 0.0;
  *dy = 0.0;
  if (start + j + 1 >= end) {
    // A stroke header cut by the record's end: nothing to draw.
    *coordinate = -1;
    *count = 0;
    *position = j + 2;
    return;
  }
  int n = it[start + j];
  *coordinate = it[start + j + 1] - 1;
  j += 2;
  if (n < 0) {
    // The words -12, 301, 0x0204 with factor 0.5 mean 12 points from index 300, displaced by dx =
    // 2 and dy = 1.
    n = -n;
    if (start + j < end) {
      int a, b;
      split_word_bytes(it[start + j], &a, &b);
      *dx = a * factor;
      *dy = b * factor;
    }
    // Advances even when the displacement word lies past the record's end, which stops the
    // caller's loop.
    j += 1;
  }
  *count = n;
  *position = j;
}

void draw_glyph_strokes(GlobalState *st, const int16_t *xs, const int16_t *ys, int n, double dx, double dy,
                        double sx, double sy) {
  for (int i = 0; i < n; ++i) {
    int x, y;
    glyph_point(st, xs, ys, i, &x, &y);
    double px, py;
    glyph_plot_point(st, x, y, dx, dy, sx, sy, &px, &py);
    // The first point opens a new polyline, so separate strokes are not joined by a line.
    if (i == 0) {
      polyline_start(st, px, py);
    } else {
      polyline_append(st, px, py);
    }
  }
}

void add_glyph_contour(GlobalState *st, const int16_t *xs, const int16_t *ys, int n, double dx, double dy,
                       double sx, double sy, int *count) {
  // Points past the 200 of the outline buffer are still drawn; the count
  // then exceeds 200 and the glyph is not filled.
  int k = *count;
  // Index of the last point stored by earlier contours, or -1 for the first contour. It is
  // repeated after this contour, so the path goes back the way it came and the contours form one
  // polygon. After a first contour of 5 points, a second of 4 takes indices 5 to 8, and index 9
  // repeats point 4.
  int a = k > 0 ? k - 1 : -1;
  for (int i = 0; i < n; ++i) {
    int x, y;
    glyph_point(st, xs, ys, i, &x, &y);
    double px, py;
    glyph_plot_point(st, x, y, dx, dy, sx, sy, &px, &py);
    if (i == 0) {
      polyline_start(st, px, py);
    } else {
      polyline_append(st, px, py);
    }
    if (k < 200) {
      st->outline_x[k] = px;
      st->outline_y[k] = py;
    }
    ++k;
  }
  if (a >= 0) {
    if (k < 200 && a < 200) {
      st->outline_x[k] = st->outline_x[a];
      st->outline_y[k] = st->outline_y[a];
    }
    // Counted even when the buffer is full, so that fill_glyph_outline sees the overflow.
    ++k;
  }
  *count = k;
}

void fill_glyph_outline(GlobalState *st, int count) {
  // Fewer than 3 points enclose no area, and a count above 200 means that the buffer holds only
  // part of the outline.
  if (!st->shaded_chars || count < 3 || count > 200) return;
  st->hatch_sin_cos[0] = 1.0;
  st->hatch_sin_cos[1] = 0.0;
  // The outline is turned by a quarter in place, (x, y) becoming (-y, x), so the buffer no longer
  // holds plot coordinates. The callback undoes the turn for each hatch segment.
  rotate_points(st->outline_x, st->outline_y, count, st->hatch_sin_cos[0], st->hatch_sin_cos[1]);
  double spacing = (st->device_code == kDevWmf ? 0.39999 : 0.99999) * st->shade_density_factor;
  // The array sizes go with the capacities passed below: count + 20 is at most 220, as count is at
  // most 200.
  int vertex_links[220];
  double crossings[210];
  int crossing_links[220];
  hatch_polygon(st, count, st->outline_x, st->outline_y, spacing, count + 20, vertex_links, 210, crossings, 220,
                crossing_links, draw_glyph_hatch_segment);
}

void draw_glyph_hatch_segment(GlobalState *st, double xs[2], double ys[2]) {
  // Sine -1 is the inverse of the quarter turn in fill_glyph_outline; the two must change
  // together.
  rotate_points(xs, ys, 2, -1.0, 0.0);
  polyline_start(st, xs[0], ys[0]);
  polyline_append(st, xs[1], ys[1]);
}

// Tests a single point, u along the text and v above the pen. plot_char passes the middle of the
// glyph, so a character is drawn whole or not at all. A point exactly on the circle counts as
// inside.
int char_outside_clip_circle(GlobalState *st, double px, double py, double u, double v) {
  if (!st->clip_chars_to_circle) return 0;
  double x = px + u * st->text_angle_cos - v * st->text_angle_sin;
  double y = py - u * st->text_angle_sin - v * st->text_angle_cos;
  double dx = x - st->clip_circle_x, dy = y - st->clip_circle_y;
  return std::sqrt(dx * dx + dy * dy) > st->clip_circle_radius ? 1 : 0;
}

void plot_char(GlobalState *st, uint32_t code) {
  // 1. Mixed alphabets may consume the code.
  if (mixed_alphabet_step(st, code, &st->current_charset)) return;

  // 2. Route: 0 vector alphabet, 1 PostScript, 2 Windows, 3 BDF, 4 TrueType.
  int route;
  // These states override any device font. Otherwise a device font serves set 1, and a PostScript
  // font also sets 2 and 4 where its mode allows.
  if (st->plane_active || st->plot_transform_on ||
      (is_screen_window(st->device_code) && st->font_kind == 2 && st->image_mode_open == 1)) {
    route = 0;
  } else if (st->font_kind != 0 && st->current_charset == 1) {
    route = st->font_kind;
  } else if (st->font_kind == 1 &&
             ((st->current_charset == 2 && (st->ps_font_mode == 1 || st->ps_font_mode == 3)) ||
              (st->current_charset == 4 && (st->ps_font_mode == 2 || st->ps_font_mode == 3)))) {
    route = 1;
  } else {
    route = 0;
  }

  // 3. Internal code and set; a set change holds for this character only.
  int s0 = st->current_charset;
  int c = map_char_code(st, code, &st->current_charset);
  if (st->current_charset != s0 && (route == 1 || route == 3) && st->current_charset != 1) route = 0;
  // 4. The copyright sign is drawn as vectors on PostScript and EPS.
  if (route == 1 && c == 264 && is_postscript(st->device_code))
    route = 0;
  // 5. Greek letters in the Symbol font.
  if (route == 1 && st->current_charset == 2 && (st->ps_font_mode == 1 || st->ps_font_mode == 3))
    c = map_greek_to_symbol(c);

  // 6., 7.
  int g = c - 31;
  // vector_glyph and its helpers only ever switch the slant on, so it has to be cleared for each
  // character.
  st->glyph_italic_slant = 0;
  int set = st->current_charset;
  if (set < 1 || set > 6) set = 1;
  // Numbers past the last slot of the set become the blank, glyph 1.
  if (g > st->charset_slots[set - 1]) g = 1;
  // Also sets the trailing space, which the vector route uses as it is and the device routes
  // replace.
  select_charset(st, st->current_charset);

  // 8. The glyph by route.
  double w = 0.0;
  double h = st->char_height;
  bool fixed = st->fixed_pitch_active == 1;
  switch (route) {
    case 1: {
      // Code 264 gets here only on devices for which is_postscript is false, since step 4 sent the
      // others to vectors. It takes slot 156, which is 187 - 31; other codes above 186 become
      // blanks.
      if (c == 264) {
        c = 187;
        g = 156;
      } else if (c > 186) {
        c = 32;
        g = 1;
      }
      // Both factors are rounded to single precision before the product. Computing them in double
      // would shift the advance slightly.
      float a = static_cast<float>(st->device_font_widths[g - 1] / 40.0);
      float b = static_cast<float>(st->char_height * 0.28346458 * (1000.0 / st->ps_font_scale));
      w = static_cast<double>(a) * static_cast<double>(b) * st->line_width_factor;
      st->glyph_trailing_space = (0.1 + st->line_char_spacing) * h;
      if (fixed) {
        w = fixed_pitch_cell(st);
        st->glyph_trailing_space = st->line_char_spacing * h;
      }
      // A character outside the circle is skipped, but its width still counts, so the following
      // text keeps its place.
      if (!char_outside_clip_circle(st, st->text_pen_x, st->text_pen_y, w / 2, h / 2) && !st->measuring_only) {
        if (st->device_code == kDevSvg) {
          svg_text(st, c, st->text_pen_x, st->text_pen_y, w);
        } else if (st->device_code == kDevIpe) {
          ipe_text(st, c, st->text_pen_x, st->text_pen_y, w);
        } else {
          place_ps_glyph(st, c, st->text_pen_x, st->text_pen_y, w);
        }
      }
      break;
    }
    case 2: {
      int glyph_code;
      if (st->char_coding == 0) {
        glyph_code = c;
        w = st->device_font_widths[g - 1];
      } else {
        // With a character coding set, the raw code is used instead of the mapped one. Codes below
        // 32 become blanks, as the width table starts at 32, and codes from 256 ask the font for
        // their width.
        glyph_code = static_cast<int>(code < 32 ? 32 : code);
        if (code >= 256) {
          w = winfont_char_width(st, glyph_code);
        } else {
          w = st->device_font_widths[glyph_code - 32];
        }
      }
      w = w / (st->plot_to_pixel_scale * 10.0);
      st->glyph_trailing_space = (0.1 + st->line_char_spacing) * h;
      if (fixed) {
        w = fixed_pitch_cell(st);
        st->glyph_trailing_space = st->line_char_spacing * h;
      }
      if (!char_outside_clip_circle(st, st->text_pen_x, st->text_pen_y, w / 2, h / 2) && !st->measuring_only)
        place_device_glyph(st, glyph_code, st->text_pen_x, st->text_pen_y, w);
      break;
    }
    case 3: {
      w = st->device_font_widths[g - 1] / (st->plot_to_pixel_scale * 10.0);
      double f = st->plot_to_pixel_scale < 0.3 ? 0.18 : 0.15;
      // Cut to whole plot units: height 36 with factor 0.15 gives 5.4, stored as 5.
      st->glyph_trailing_space = std::trunc((f + st->line_char_spacing) * h);
      if (fixed) {
        w = fixed_pitch_cell(st);
        st->glyph_trailing_space = st->line_char_spacing * h;
      }
      if (!char_outside_clip_circle(st, st->text_pen_x, st->text_pen_y, w / 2, h / 2) && !st->measuring_only)
        place_device_glyph(st, c, st->text_pen_x, st->text_pen_y, w);
      break;
    }
    case 4: {
      int glyph_code = st->char_coding != 0 ? static_cast<int>(code) : c;
      st->glyph_trailing_space = fixed ? st->line_char_spacing * h : (0.18 + st->line_char_spacing) * h;
      w = ttf_draw_glyph(st, glyph_code);
      break;
    }
    default:
      w = vector_glyph(st, g);
      break;
  }

  // 9. Advance the pen by the glyph and its trailing space.
  double d = w + st->glyph_trailing_space;
  // Runs when measuring too, so the pen's travel gives the text length. At 90 degrees only y
  // changes, and it decreases.
  st->text_pen_x += d * st->text_angle_cos;
  st->text_pen_y -= d * st->text_angle_sin;

  // 10.
  st->current_charset = s0;
}
