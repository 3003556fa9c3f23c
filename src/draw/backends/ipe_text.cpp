// IPE text: each character of the standard PostScript fonts as a LaTeX text
// label.  Labels are XML text holding LaTeX source, so a character is escaped
// twice over: for LaTeX (its special characters) and for XML (& and <).
#include <cstdio>
#include <cstring>

#include "draw/backends/ipe_writer.h"
#include "draw/backends/writers.h"
#include "platform/ps_widths/standard_fonts.h"

namespace {

// LaTeX source of one character, XML-escaped; multi-byte is set when the
// text is a UTF-8 sequence (a single token to LaTeX only inside braces).
void label_text(int c, char out[24], bool *multi_byte) {
  *multi_byte = false;
  int ch = c;
  if (c >= 127 && c <= 186)
    ch = internal_to_latin1(c);
  else if (c >= 187 || c < 32)
    ch = ' ';
  if (ch >= 128) {
    // Latin-1 letters as UTF-8, the encoding the file declares.
    out[0] = static_cast<char>(0xC0 | (ch >> 6));
    out[1] = static_cast<char>(0x80 | (ch & 0x3F));
    out[2] = '\0';
    *multi_byte = true;
    return;
  }
  const char *text = nullptr;
  switch (ch) {
    case '>': text = "\\textgreater"; break;
    case '<': text = "\\textless"; break;
    case '\\': text = "\\textbackslash"; break;
    case '~': text = "\\textasciitilde"; break;
    case '^': text = "\\textasciicircum"; break;
    case '&': text = "\\&amp;"; break;
    case '}': text = "\\}"; break;
    case '{': text = "\\{"; break;
    case '$': text = "\\$"; break;
    case '%': text = "\\%"; break;
    case '#': text = "\\#"; break;
    case '_': text = "\\_"; break;
    default: break;
  }
  if (text) {
    std::strcpy(out, text);
  } else {
    out[0] = static_cast<char>(ch);
    out[1] = '\0';
  }
}

}  // namespace

void ipe_text(GlobalState *st, int c, double x, double y, double w) {
  ipe_pen(st, 0, 0, 9);
  double o = 0.0;
  if (st->fixed_pitch_active == 1)
    o = (st->fixed_pitch_factor * st->fixed_pitch_cell_factor * st->line_width_factor * (st->char_height - 1) - w) /
        2;
  const double b = st->baseline_shift + st->baseline_shift_extra;
  const double sn = st->text_angle_sin, co = st->text_angle_cos;
  const double px = x - sn * b + o * co;
  const double py = y - co * b - o * sn;
  const double s = st->plot_to_pixel_scale;
  double X = px * s, Y = (st->page_height - py) * s;
  if (st->page_rotation == 1) {
    X = py * s;
    Y = px * s;
  }

  FILE *f = st->plot_file;
  if (!f) return;
  std::fprintf(f, "<text pos=\"%.1f %.1f\" type=\"label\" valign=\"baseline\" ", X, Y);
  const uint8_t *rgb = st->svg_ipe_rgb;
  if (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0) {
    char colour[32];
    ipe_colour_string(rgb[0], rgb[1], rgb[2], colour, sizeof colour);
    std::fprintf(f, "stroke=\"%s\" ", colour);
  }
  // The font size from the cap height; a font without one is taken at 1000.
  const float ratio = st->ps_font_scale > 0 ? 1000.0f / static_cast<float>(st->ps_font_scale) : 1.0f;
  std::fprintf(f, "size=\"%.1f\"", st->char_height * s * ratio);

  char text[24];
  bool multi_byte = false;
  label_text(c, text, &multi_byte);
  const int angle = static_cast<int>(st->text_angle);
  if (angle == 0) {
    std::fprintf(f, ">%s</text>\n", text);
    return;
  }
  std::fputs("\n", f);
  if (angle == 90 || angle == 180) std::fputs("halign=\"right\" ", f);
  if (multi_byte)
    std::fprintf(f, ">\\rotatebox{%d}{%s}</text>\n", angle, text);
  else
    std::fprintf(f, ">\\rotatebox{%d}%s</text>\n", angle, text);
}
