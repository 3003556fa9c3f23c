// SVG text: characters of the standard PostScript fonts as single text
// elements inside a group that carries the font attributes.
#include <cstdio>

#include "draw/backends/svg_writer.h"
#include "draw/backends/writers.h"
#include "platform/ps_widths/standard_fonts.h"

namespace {

// The members point to string literals, so nothing has to be freed.
struct FontAttributes {
  const char *family;
  const char *weight;
  const char *style;
};

// Family, weight and style of a standard font index; fonts without an SVG
// family of their own are shown in Times.
FontAttributes font_attributes(int index) {
  // Within a family of four, the second and fourth fonts are bold, and the third and fourth are
  // slanted.
  static const char *const kWeight[4] = {"normal", "bold", "normal", "bold"};
  if (index >= 0 && index <= 3) {
    static const char *const kStyle[4] = {"normal", "normal", "italic", "italic"};
    return {"Times", kWeight[index], kStyle[index]};
  }
  static const char *const kOblique[4] = {"normal", "normal", "oblique", "oblique"};
  // Two runs of four share this family: 5 and 9 both leave remainder 1 and come out bold and
  // upright.
  if (index >= 4 && index <= 11) return {"Helvetica", kWeight[index % 4], kOblique[index % 4]};
  if (index >= 18 && index <= 21) return {"Courier", kWeight[index - 18], kOblique[index - 18]};
  if (index == 34) return {"Symbol", "normal", "normal"};
  return {"Times", "normal", "normal"};
}

}  // namespace

void svg_text_group(GlobalState *st) {
  FILE *f = st->plot_file;
  // Groups are never nested, so an open stroke group ends here. Strokes still buffered are not
  // written by this step; svg_text flushes them beforehand.
  if (st->svg_group_state == 1) {
    if (f) std::fputs("</g>\n", f);
    st->svg_group_state = 0;
  }
  // An open text group is kept even if the font has changed; svg_text compares the fonts and
  // closes it first.
  if (st->svg_group_state == 2) return;
  const FontAttributes a = font_attributes(st->ps_font_index);
  // A height of 36 at scale 1 gives 52.8, written as 53.
  const int size = static_cast<int>(22.0 * st->char_height * st->plot_to_pixel_scale / 15.0 + 0.5);
  if (f) {
    std::fprintf(f, "<g font-family=\"%s\" ", a.family);
    std::fprintf(f, "font-weight=\"%s\" ", a.weight);
    std::fprintf(f, "font-style=\"%s\"\n", a.style);
    std::fprintf(f, "font-size=\"%d\" ", size);
    std::fprintf(f, "stroke=\"none\" fill=\"#%02x%02x%02x\">\n", st->svg_ipe_rgb[0], st->svg_ipe_rgb[1],
                 st->svg_ipe_rgb[2]);
  }
  st->svg_group_state = 2;
  st->svg_group_font = st->ps_font_index;
}

void svg_text(GlobalState *st, int c, double x, double y, double w) {
  // Pending strokes belong inside the open stroke group, so they are written before it closes.
  // Code 9 also keeps the last point, and drawing can resume after the text.
  if (st->svg_group_state == 1) {
    svg_pen(st, 0, 0, 9);
    svg_group(st, 0);
  }
  if (st->svg_group_state == 2 && st->svg_group_font != st->ps_font_index) svg_group(st, 0);
  if (st->svg_group_state != 2) svg_group(st, 2);

  // In fixed pitch the character is centred: o is half of what the cell leaves beside the advance
  // w.
  double o = 0.0;
  if (st->fixed_pitch_active == 1)
    o = (st->fixed_pitch_factor * st->fixed_pitch_cell_factor * st->line_width_factor * (st->char_height - 1) - w) /
        2;
  const double b = st->baseline_shift + st->baseline_shift_extra;
  // The shift b acts across the text direction and o along it. At angle 0 the result is (x + o, y
  // - b), at 90 degrees (x - b, y - o).
  const double sn = st->text_angle_sin, co = st->text_angle_cos;
  const double px = x - sn * b + o * co;
  const double py = y - co * b - o * sn;
  const double s = st->plot_to_pixel_scale;
  double X = px * s, Y = py * s;
  if (st->page_rotation == 1) {
    X = py * s;
    Y = (st->page_width - px) * s;
  }

  if (!st->plot_file) return;
  PlotText out(st);
  out.put("<text x=\"");
  out.fixed(X, 2);
  out.put("\" y=\"");
  out.fixed(Y, 2);
  out.put_char('"');
  // Text angles run counterclockwise but SVG turns clockwise, hence the minus sign; the fraction
  // of a degree is dropped.
  if (st->text_angle != 0) {
    out.put(" rotate=\"");
    out.integer(-static_cast<int>(st->text_angle));
    out.put("\">");
  } else {
    out.put_char('>');
  }
  // The header declares ISO-8859-1, so internal codes 127 to 186 are mapped to it. Control codes
  // and codes from 187 up become blanks.
  int ch = c;
  if (c >= 127 && c <= 186)
    ch = internal_to_latin1(c);
  else if (c >= 187 || c < 32)
    ch = ' ';
  if (ch == '&')
    out.put("&amp;");
  else if (ch == '<')
    out.put("&lt;");
  else if (ch == '>')
    out.put("&gt;");
  else
    out.put_char(static_cast<char>(ch));
  out.put("</text>\n");
  out.flush();
}
