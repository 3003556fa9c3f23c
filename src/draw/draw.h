// Internal interface of the drawing layer: device dispatch, the polyline
// buffer and its flush, clipping, and the line buffer of the text formats.
// Coordinates are doubles in plot units (0.1 mm at scale 1, y downwards)
// unless a routine says otherwise.
#pragma once

#include "kernel/state.h"

// ---- Device dispatch -------------------------------------------------------
// Converts a point to device units and hands it with a pen code (2 draw,
// 3 move, and the writer codes of the vector formats) to the one back end of
// the current device code.
void move_draw_device(GlobalState *st, double x, double y, unsigned pen);
// Makes a colour word (index 0..255, or 0x01BBGGRR) the current colour.
void set_colour(GlobalState *st, int colour);
// Passes the colour table to the back ends that keep palettes.
void send_palette(GlobalState *st);
// Splits a table word 0x00RRGGBB.
void unpack_rgb(int word, int *red, int *green, int *blue);
// Red, green and blue (0..255) of a colour word: an explicit colour
// directly, an index (modulo 256) through the colour table.
void colour_word_components(const GlobalState *st, int colour, int *red, int *green, int *blue);
// The same as fractions 0..1.
void colour_to_fractions(GlobalState *st, int colour, double *red, double *green, double *blue);
// The 30-entry colour cycle of the curves, from the curve colours.
void default_colour_cycle(GlobalState *st);
// The same as the file back ends receive it: indices are looked up only
// while the device works in true colour (depth above 8), else 0, 0, 0.
void device_colour_components(const GlobalState *st, int colour, int *red, int *green, int *blue);

// ---- Opening the output ----------------------------------------------------
void begin_plot_output(GlobalState *st);
// The screen step of kelini: opens the plot's graphics window and the device scale.
void open_screen_output(GlobalState *st);

// ---- Line buffer of the text formats ---------------------------------------
// Length of a text line (and of a binary CGM record) in the line buffer.
constexpr int kLineRecord = 80;
void qqsbuf(GlobalState *st, const char *bytes, int n);
void write_words(GlobalState *st, const char *text, int n);
// write_words for a text that starts with a word and has exactly one blank
// after each word, as the PostScript writers build it: the same lines, without
// looking for blanks to drop when the text fits on the current line.
void write_word_run(GlobalState *st, const char *text, int n);

// Integers and operators of the PostScript writers, each followed by one
// blank, handed to write_word_run as one piece.
struct PsWords {
  int len = 0;
  char text[160];
  void integer(long long v);
  template <int N>
  void word(const char (&s)[N]) {
    for (int i = 0; i < N - 1; ++i) text[len + i] = s[i];
    len += N - 1;
    text[len++] = ' ';
  }
  void write(GlobalState *st) { write_word_run(st, text, len); }
};
// Writes a text line straight to the plot file (headers before any buffered
// output, the Java statements).
void write_plot_text(GlobalState *st, const char *text);
// Formatted output straight to the plot file (the SVG and IPE writers).
void plot_printf(GlobalState *st, const char *format, ...) __attribute__((format(printf, 2, 3)));
// n bytes straight to the plot file.
void plot_write(GlobalState *st, const char *bytes, int n);

// Text of the writers that print straight to the plot file, built in memory
// and written in large pieces; the numbers come out as printf would write
// them ("%.2f", "%02x", "%d").  Written out when full and by flush.
struct PlotText {
  static constexpr int kCapacity = 8192;
  static constexpr int kNumberRoom = 330;  // the longest "%.Nf" of a double
  GlobalState *st;
  int len;
  char text[kCapacity];

  explicit PlotText(GlobalState *state) : st(state), len(0) {}
  void flush() {
    plot_write(st, text, len);
    len = 0;
  }
  void room(int n) {
    if (len + n > kCapacity) flush();
  }
  void put(const char *s, int n) {
    if (n > kCapacity - len) {
      flush();
      if (n > kCapacity) {
        plot_write(st, s, n);
        return;
      }
    }
    for (int i = 0; i < n; ++i) text[len + i] = s[i];
    len += n;
  }
  template <int N>
  void put(const char (&s)[N]) {
    put(s, N - 1);
  }
  void put_char(char c) {
    room(1);
    text[len++] = c;
  }
  void fixed(double v, int decimals);
  void integer(long long v);
  void hex_colour(int red, int green, int blue);  // "#rrggbb"
};

// ---- Polyline buffer and pen moves -----------------------------------------
void move_to(GlobalState *st, double x, double y);
void dash_line_to(GlobalState *st, double x, double y);
void dash_reset(GlobalState *st);
// Moves the dash pattern on by a length without drawing, as the walker would.
void dash_advance(GlobalState *st, double length);
void polyline_start(GlobalState *st, double x, double y);
void polyline_append(GlobalState *st, double x, double y);
void polyline_segment(GlobalState *st, const double xs[2], const double ys[2]);
void draw_segment(GlobalState *st, int x1, int y1, int x2, int y2);
// Applies the plane projection and the plot transformation to a stored point.
void transform_stored_point(GlobalState *st, double *x, double *y);

// ---- Flush and thick lines -------------------------------------------------
void flush_polyline(GlobalState *st);
double safe_atan2(double dy, double dx);

// ---- Clipping --------------------------------------------------------------
int point_outside_clip(GlobalState *st, double x, double y);
int clip_region_codes(double x, double y, int *code_x, int *code_y, int x1, int y1, int x2, int y2);
void clip_segment(GlobalState *st, double x1, double y1, double x2, double y2);
void draw_visible_segment(GlobalState *st, double x1, double y1, double x2, double y2, int flag);
int ellipse_line_intersections(double a, double b, double x1, double y1, double x2, double y2,
                               double xs[2], double ys[2]);
// The box, in the plot units of points entering the polyline buffer (origin
// included, before the plot transformation), outside which no point reaches
// the clipping window widened by margin.  False when it is not known (a
// plane projection, a singular transformation): then nothing may be left out.
bool visible_plot_box(GlobalState *st, double margin, double box[4]);
// Sends the clip rectangle (plot units) to the devices that clip themselves;
// reset 1 removes the device clip.
void set_device_clip_window(GlobalState *st, const int window[4], int reset);

// ---- Hidden-line horizon of the 3D scenes and the shielded regions ---------
void floating_horizon_pen(GlobalState *st, double x, double y, int mode);
// Draws the segment from the device pen at (x1, y1) to (x2, y2) with the
// parts inside shielded regions passed as pen moves.
void shield_clip_segment(GlobalState *st, double x1, double y1, double x2, double y2);

// ---- Transparency groups ---------------------------------------------------
// Mode 1 begins, 2 ends; nested groups only count.
void transparency_group(GlobalState *st, int mode);

// ---- Colour table lookups --------------------------------------------------
// Number of entries nearest-colour searches look at: 9, 16 or 256.
int colour_table_search_size(const GlobalState *st);
int nearest_table_colour(GlobalState *st, int red, int green, int blue);

// v truncated toward zero; values beyond the int range (and NaN) are held at
// the range's ends instead of overflowing.
inline int device_trunc(double r) {
  if (!(r > -2147483648.0)) return r != r ? 0 : -2147483647 - 1;
  if (r >= 2147483647.0) return 2147483647;
  return static_cast<int>(r);
}

// Integer device coordinate: v + 0.5 truncated toward zero, held within the
// int range as device_trunc.
inline int device_round(double v) { return device_trunc(v + 0.5); }
