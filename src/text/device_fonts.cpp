// PostScript fonts on PostScript, EPS, PDF, SVG and IPE output: psfont,
// psmode, hwfont, x11fnt, and the placement of PostScript and PDF glyphs.
#include "text/device_fonts.h"

#include <cmath>
#include <cstring>

#include "draw/backends/svg_writer.h"
#include "draw/backends/writers.h"
#include "draw/backends/pdf_writer.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "platform/ps_widths/ps_font_widths.h"
#include "text/text.h"


namespace {

// Indexed like standard_font_names and kItalicPartner. The value becomes ps_font_scale, by which
// place_ps_glyph divides so that the capitals, not the font body, reach the plot's character
// height.
constexpr int16_t kCapHeight[kStandardFontCount] = {
    683, 676, 683, 699, 718, 718, 718, 718, 718, 718, 718, 718, 737, 737, 737, 737, 748, 685,
    629, 626, 629, 626, 740, 740, 740, 740, 717, 717, 725, 732, 726, 733, 720, 726, 685,
};

// Italic partners: -1 for fonts that are italic already or have none.
constexpr int8_t kItalicPartner[kStandardFontCount] = {
    2, 3, -1, -1, 6, 7, -1, -1, 10, 11, -1, -1, 13, -1, 15, -1, -1, -1,
    20, 21, -1, -1, 24, 25, -1, -1, 27, -1, 29, -1, 31, -1, 33, -1, -1,
};

// Base letters of the accented internal codes 134..186, in code order.
constexpr char kAccentBase[] =
    "AOAaoaNnCcEIei"
    "AEIOUaeiouAEIOUaeiouAEIOUaeiou"
    "AaOoYyy!?";
// The 14 + 30 + 9 letters must match the 53 codes that load_widths fills from this string; one
// letter too few or too many would shift the widths of those after it.
static_assert(sizeof kAccentBase - 1 == 53, "codes 134..186");

// The standard PostScript fonts serve PostScript, EPS, PDF, SVG and IPE.
bool ps_font_device(int d) { return is_postscript_or_pdf(d) || d == kDevSvg || d == kDevIpe; }

// The advance widths of a standard font for the codes 32..187.
void load_widths(GlobalState *st, int index) {
  // Entry i holds the width of code i + 32, so w[33] is A and w[65] is a.
  int16_t *w = st->device_font_widths;
  const int table = ps_font_width_table_of[index];
  if (table == 0) {
    // Table number 0 marks a font without a width table of its own: every code gets the same
    // width.
    for (int i = 0; i < 156; ++i) w[i] = 84;
    return;
  }
  for (int i = 0; i < 102; ++i) w[i] = static_cast<int16_t>(ps_width_byte(table, i + 32));
  // Accented letters take the width of their base letter, so this must follow the loop that loads
  // codes 32..133. Code 134 is entry 102 and copies the width of A.
  for (int i = 0; i < 53; ++i) w[102 + i] = w[kAccentBase[i] - 32];
  // Must come after the loop above, which has just given this code the plain width of A. With A 60
  // and E 55 the result is 30 + 55 = 85.
  w[104] = static_cast<int16_t>(w[33] / 2 + w[37]);      // AE: A / 2 + E
  w[107] = static_cast<int16_t>(w[65] * 2 / 3 + w[69]);  // ae: a 2/3 + e
  w[155] = static_cast<int16_t>(w[35] * 5 / 4);          // copyright: C 5/4
}

void write_text(GlobalState *st, const char *text) { write_words(st, text, static_cast<int>(std::strlen(text))); }

// Index of the standard font whose name equals the first 30 characters of
// name without trailing blanks, in any case; -1 when none.
int find_font(const char *name) {
  char key[31];
  copy_string(key, name ? name : "", 30);
  int n = static_cast<int>(std::strlen(key));
  while (n > 0 && key[n - 1] == ' ') key[--n] = '\0';
  for (int i = 0; i < kStandardFontCount; ++i) {
    const char *f = standard_font_names[i];
    // Lengths must agree before letters are compared, so "Times" does not select "Times-Roman".
    if (static_cast<int>(std::strlen(f)) != n) continue;
    bool same = true;
    for (int k = 0; k < n && same; ++k) {
      char a = key[k], b = f[k];
      // Both sides are folded to capitals for ASCII letters by hand, independent of the locale.
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
      same = a == b;
    }
    if (same) return i;
  }
  return -1;
}

}  // namespace

int standard_font_cap_height(int index) {
  // An index outside the table gives 1000, for which the factor 1000 / cap is 1 and the height
  // stays unscaled.
  return index >= 0 && index < kStandardFontCount ? kCapHeight[index] : 1000;
}

int ps_italic_partner(int index) {
  // The partner is itself a table index: 0 leads to 2, while 2 has none and gives -1.
  return index >= 0 && index < kStandardFontCount ? kItalicPartner[index] : -1;
}

const char *ps_font_table_name(int index) {
  // A bad index falls back to the first font's name, so the result is never null.
  return index >= 0 && index < kStandardFontCount ? standard_font_names[index] : standard_font_names[0];
}

void select_ps_font(GlobalState *st, const char *name) {
  KeepRoutineName keep(st);
  const int d = st->device_code;
  if (!ps_font_device(d)) {
    warn(st, 49);
    return;
  }
  int index = find_font(name);
  if (index >= 0 && d == kDevIpe && index > 3) {
    warn(st, 49);  // IPE labels are set in Times only
    return;
  }
  // An unknown name is not fatal: after the warning the first font is used. That index also passes
  // the IPE limit of 3.
  if (index < 0) {
    set_custom_message(st, "Not a standard PostScript font");
    warn_detail_text(st, 192, name ? name : "");
    index = 0;
  }
  char font_name[81];
  // The plain name is kept in a local copy, since the PostScript part needs it to build both names
  // and ps_font_name gains a suffix at the end.
  copy_string(font_name, standard_font_names[index], 80);
  copy_string(st->ps_font_name, font_name, 80);
  st->ps_font_index = index;
  st->ps_font_scale = kCapHeight[index];
  complx();
  load_widths(st, index);
  // The font definition is written just for real PostScript output; PDF, SVG, IPE and a measuring
  // run need no more than the fields set above.
  if (is_postscript(d) && st->measuring_only != 1) {
    char text[128];
    copy_string(text, "(", 127);
    append_string(text, font_name, 127);
    append_string(text, ") ", 127);
    // The words come out as "(Times-Roman) (Times-Roman-German) GermanVec ReEncodeSmall", operands
    // before the operator as PostScript requires. The new name is then written again ahead of the
    // size record.
    write_text(st, text);
    copy_string(text, "(", 127);
    append_string(text, font_name, 127);
    append_string(text, "-German) ", 127);
    write_text(st, text);
    write_text(st, "GermanVec ReEncodeSmall ");
    write_text(st, text);
    write_ps_size_record(st);
    // From here ps_font_name is no longer a table entry; ps_font_index still identifies the font.
    append_string(st->ps_font_name, "-German", 80);
  }
  // Set last, so the early returns above leave the previous font kind in force.
  st->font_kind = 1;
}

void psfont(const char *name) {
  GlobalState *st = enter_routine(1, 3, "psfont");
  if (!st) return;
  select_ps_font(st, name);
}

void psmode(const char *keyword) {
  GlobalState *st = enter_routine(0, 3, "psmode");
  if (!st) return;
  int k = match_keyword(st, keyword, "NONE+GREE+ITAL+BOTH+MULT+SING", 6);
  if (k >= 1 && k <= 4) {
    // The stored mode is 0 for NONE, 1 for GREE, 2 for ITAL and 3 for BOTH, so the bits of 1 and 2
    // combine in 3.
    st->ps_font_mode = static_cast<uint8_t>(k - 1);
  } else if (k >= 5) {
    // The document structure is chosen before the plot starts.
    if (!enter_routine(0, 0, "psmode")) return;
    // SING is the sixth keyword and gives 1, MULT the fifth and gives 0.
    st->ps_single_page = k == 6 ? 1 : 0;
  }
}

void x11fnt(const char *, const char *) {
  GlobalState *st = enter_routine(0, 3, "X11FNT");
  if (!st) return;
  // Both arguments are ignored and the current font stays selected.
  set_custom_message(st, "X11 fonts cannot be used");
  warn(st, 154);
}

void hwfont() {
  GlobalState *st = enter_routine(1, 3, "hwfont");
  if (!st) return;
  KeepRoutineName keep(st);
  const int d = st->device_code;
  // A window or metafile with its device attributes switched off does not get the Windows font and
  // goes on to the tests below.
  if ((is_screen_window(d) || is_metafile_context(d)) && st->device_attributes_enabled == 1)
    winfnt("Times New Roman");
  else if (ps_font_device(d))
    psfont("Times-Roman");
  else
    complx();
}

void svg_close_text_group(GlobalState *st) {
  svg_pen(st, 0, 0, 9);
  svg_group(st, 0);
}

void place_ps_glyph(GlobalState *st, int code, double px, double py, double w) {
  // The shift runs at right angles to the baseline. Plot y grows downwards, so at angle 0 a
  // positive shift of 5 lowers Y by 5 and raises the glyph.
  const double s = st->baseline_shift + st->baseline_shift_extra;
  const double sn = st->text_angle_sin, co = st->text_angle_cos;
  const bool fixed = st->fixed_pitch_active == 1;
  const double cell =
      st->fixed_pitch_factor * st->fixed_pitch_cell_factor * st->line_width_factor * (st->char_height - 1);
  const bool pdf = st->device_code == kDevPdf;
  double X, Y;
  if (pdf) {
    flush_polyline(st);
    // PDF glyphs are placed by their left edge. In fixed pitch, a cell of 20 and a glyph of 12
    // give an offset of 4, which centres the glyph.
    const double o = fixed ? (cell - w) / 2 : 0.0;
    X = px - sn * s + o * co;
    Y = py - co * s - o * sn;
  } else {
    // The other output places a glyph by its centre, so half the advance is added along the
    // baseline. Putting the cell in place of w moves that point to the middle of the cell.
    if (fixed) w = cell;
    X = px + w * co / 2 - sn * s;
    Y = py - w * sn / 2 - co * s;
  }
  int angle = st->text_angle;
  // A landscape page is turned by swapping the axes and adding 90 degrees; the swap already makes
  // y run upwards. The other pages need the explicit flip in the else branch.
  if (st->page_width > st->page_height && st->page_rotation != 2) {
    const double t = X;
    X = Y;
    Y = t;
    angle += 90;
  } else {
    Y = st->page_height - Y;
  }
  const double scale = st->plot_to_pixel_scale;
  const int cap = st->ps_font_scale > 0 ? st->ps_font_scale : 1000;
  if (pdf) {
    double m[7] = {0, 0, 0, 0, X * scale, Y * scale, st->char_width_factor};
    // For 0 and 90 degrees the four rotation entries stay zero; pdf_text is given the angle as
    // well.
    if (angle != 0 && angle != 90) {
      const double a = angle * st->deg_to_rad_factor;
      m[0] = std::cos(a);
      m[1] = std::sin(a);
      m[2] = -std::sin(a);
      m[3] = std::cos(a);
    }
    // With cap height 718, height 36 and scale 1 this is 360 * 1000 / 718, rounded to 501.
    const int size = device_round(10.0 * scale * st->char_height * (1000.0 / cap));
    pdf_text(st, code, m, angle, st->ps_font_index, size);
    return;
  }
  PsWords words;
  // Operands go first and the operator c last: code, x, y, angle.
  words.integer(code);
  words.integer(device_round(X * scale));
  words.integer(device_round(Y * scale));
  words.integer(angle);
  words.word("c");
  words.write(st);
}
