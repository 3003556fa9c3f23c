// The TeX renderer's frame: the two passes over a line, the main token loop
// with the order in which command names are tried, characters (automatic
// italics, operator spacing), switches of font, style, size and colour,
// function names, groups and the accents.  Scripts, fractions, roots and big
// operators are in tex_structures.cpp, sized brackets in tex_brackets.cpp.
//
// The pen moves only along the text direction; vertical offsets are kept in
// tex_baseline.  A point u along and v up from the pen is
// (x + u c - v s, y - u s - v c) with the sine s and cosine c of the angle.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/tex.h"
#include "text/text.h"

namespace {

// Size factors by script level. Levels 0 and 1 share the full height, which is why the level
// functions leave the height alone when moving between them.
constexpr double kLevelTable[4] = {1.0, 1.0, static_cast<double>(0.6f), 0.5};

int clamp_level(int level) { return level < 0 ? 0 : (level > 3 ? 3 : level); }

bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_operator_char(int c) { return c == '=' || c == '*' || c == '+' || c == '-' || c == '/'; }

bool is_accent(int code) {
  return code == kTexOverline || code == kTexUnderline || code == kTexVec || code == kTexHat ||
         code == kTexTilde || code == kTexDot;
}

int accent_index(int code) {
  switch (code) {
    case kTexOverline: return 0;
    case kTexUnderline: return 1;
    case kTexVec: return 2;
    case kTexHat: return 3;
    case kTexTilde: return 4;
    default: return 5;
  }
}

// Saves the set and draws the next glyph from another one.
void begin_temporary_set(GlobalState *st, TexPass *p, int set) {
  // An earlier save is kept, so character() returns to the set in force before the first temporary
  // switch.
  if (!p->temporary_charset) p->saved_charset = st->current_charset;
  p->temporary_charset = 1;
  st->current_charset = set;
}

// The point u along and v up from (x, y).
void offset_point(const GlobalState *st, double x, double y, double u, double v, double *px, double *py) {
  *px = x + u * st->text_angle_cos - v * st->text_angle_sin;
  *py = y - u * st->text_angle_sin - v * st->text_angle_cos;
}

// Shape flag of a group after a glyph of this code.
int next_shape(int shape, int code) {
  // Bit 1 records tall characters and bit 2 descenders, and neither is ever cleared. In a group
  // "agb" the shape goes 0, 2, 3. Characters not listed, such as digits and capitals, count as
  // tall.
  switch (code) {
    case 'g': case 'j': case 'p': case 'q': case 'y':
      return shape < 2 ? shape + 2 : shape;
    case 'a': case 'c': case 'e': case 'n': case 'o': case 'r': case 's': case 'u': case 'v': case 'w': case 'x':
      return shape;
    default:
      return shape == 0 ? 1 : (shape == 2 ? 3 : shape);
  }
}

// ---- Accents ----------------------------------------------------------------------

void finish_accent(GlobalState *st, TexPass *p, const TexGroup &g) {
  // Runs before close_group restores the outer state, so height and baseline are still those of
  // the accented group.
  const int kind = accent_index(g.structure);
  // The count of open accents of one kind separates nested lines. With h = 100 and baseline 0, the
  // inner of two underlines closes first with n = 2 at -60, and the outer one follows with n = 1
  // at -30.
  const int n = p->accents[kind] > 0 ? p->accents[kind] : 1;
  const double h = st->char_height;
  const double b = st->tex_baseline;
  const double gap = st->glyph_trailing_space;
  const double f3 = static_cast<double>(0.3f), f1 = static_cast<double>(0.1f);
  double level;
  const bool under = g.structure == kTexUnderline;
  if (g.structure == kTexOverline || g.structure == kTexVec) {
    level = g.top + b + n * f3 * h;
  } else if (under) {
    level = b - n * f3 * h;
  } else {
    level = g.top + b - n * f1 * h;
  }
  // Extents are updated in both passes, before the drawing test. The closing group is already off
  // the stack, so the helpers change only the groups around it.
  if (under) {
    if (level < st->tex_line_descent) st->tex_line_descent = level;
    if (level < st->tex_group_descent) st->tex_group_descent = level;
    tex_lower_groups(p, level);
  } else {
    if (level > st->tex_line_ascent) st->tex_line_ascent = level;
    if (level > st->tex_group_ascent) st->tex_group_ascent = level;
    tex_raise_groups(p, level);
  }
  if (st->measuring_only != 0) {
    p->accents[kind] -= 1;
    return;
  }
  // Without tall characters an accent above the group is drawn 0.3 h lower. The extents keep the
  // higher level: with h = 100 and top 100, an overline on "a" reserves 130 but is drawn at 100.
  if (!under && (g.shape == 0 || g.shape == 2)) level -= f3 * h;
  // The end of the group's glyphs: one glyph gap before the pen.
  double ex, ey;
  offset_point(st, st->text_pen_x, st->text_pen_y, -gap, 0.0, &ex, &ey);
  if (g.structure == kTexOverline || under || g.structure == kTexVec) {
    double x0, y0, x1, y1;
    offset_point(st, g.pen_x, g.pen_y, 0.0, level, &x0, &y0);
    offset_point(st, ex, ey, 0.0, level, &x1, &y1);
    polyline_start(st, x0, y0);
    polyline_append(st, x1, y1);
    // The arrowhead is two strokes from the tip, each going one glyph gap back and one gap up or
    // down, so it grows with the glyph spacing.
    if (g.structure == kTexVec) {
      double hx, hy;
      offset_point(st, ex, ey, -gap, level + gap, &hx, &hy);
      polyline_start(st, x1, y1);
      polyline_append(st, hx, hy);
      offset_point(st, ex, ey, -gap, level - gap, &hx, &hy);
      polyline_start(st, x1, y1);
      polyline_append(st, hx, hy);
    }
  } else {
    const double keep_x = st->text_pen_x, keep_y = st->text_pen_y;
    double mx = (g.pen_x + ex) / 2.0, my = (g.pen_y + ey) / 2.0;
    // The pen marks the start of a glyph, so the accent starts a fraction of the height before the
    // group's midpoint to appear centred.
    double back = g.structure == kTexDot ? 0.5 * h : static_cast<double>(0.4f) * h;
    double along = -back;
    // Slanted letters lean further right the higher the accent sits: a level of 90 adds 27.
    // character() sets the flag and it is used up here.
    if (p->italic) {
      along += f3 * level;
      p->italic = 0;
    }
    offset_point(st, mx, my, along, level, &st->text_pen_x, &st->text_pen_y);
    if (g.structure == kTexDot) {
      int set = st->current_charset;
      st->current_charset = 3;
      plot_char(st, 127);
      st->current_charset = set;
    } else {
      plot_char(st, g.structure == kTexHat ? '^' : '~');
    }
    st->text_pen_x = keep_x;
    st->text_pen_y = keep_y;
  }
  p->accents[kind] -= 1;
}

// ---- Commands -----------------------------------------------------------------------

struct FixedBracket {
  const char *name;
  // Multiple of the current height, before tex_bracket_height_factor is applied.
  double size;
};

const FixedBracket kFixedBrackets[] = {{"big", 1.25}, {"Big", 1.5}, {"bigg", 1.75}, {"Bigg", 2.0}, {"low", 0.8}};

void structure_command(GlobalState *st, TexPass *p, int code) {
  const int set = st->current_charset;
  st->current_charset = 3;
  switch (code) {
    case kTexSum:
    case kTexProd:
    case kTexInt:
    case kTexOint:
    case kTexLim:
      tex_big_operator(st, p, code);
      break;
    case kTexSqrt:
      tex_root(st, p);
      break;
    case kTexFrac:
      tex_fraction(st, p);
      break;
    default:
      // The brace is only peeked at. The main loop reads it next, and open_group recognises the
      // accent by the previous-token code set at the end of this function.
      if (tex_peek_nonblank(st) != '{') {
        const char *text = "Syntax error for overstrike";
        int number = 139;
        if (code == kTexHat) text = "Syntax error for hat";
        if (code == kTexTilde) text = "Syntax error for tilde";
        if (code == kTexDot) text = "Syntax error for dot";
        if (code == kTexVec) {
          number = 140;
          text = "Syntax error for vec";
        }
        if (code == kTexUnderline) {
          number = 141;
          text = "Syntax error for understrike";
        }
        tex_error(st, p, number, text);
      } else {
        // finish_accent takes this back when the group closes, in both passes.
        p->accents[accent_index(code)] += 1;
      }
      break;
  }
  st->current_charset = set;
  if (!p->error) p->previous = code;
}

// Runs a command token; returns the character code it stands for, or -1.
int run_command(GlobalState *st, TexPass *p) {
  const char *name = st->tex_command_name;
  double factor = 0.0;
  int v;
  // The first category that knows the name wins, so the order of these tests decides between equal
  // names. A code that is returned is drawn by character(), which also ends the temporary set; -1
  // means that the command has done its work here.
  if ((v = tex_lookup_command(name, kTexGreek, nullptr)) >= 0) {
    begin_temporary_set(st, p, 2);
    return v;
  }
  if (tex_lookup_command(name, kTexSpacing, &factor) == 0) {
    tex_advance(st, factor * st->char_height);
    return -1;
  }
  if (std::strcmp(name, "left") == 0) return tex_left_bracket(st, p);
  if (std::strcmp(name, "right") == 0) return tex_right_bracket(st, p);
  for (const FixedBracket &b : kFixedBrackets)
    if (std::strcmp(name, b.name) == 0) return tex_fixed_bracket(st, p, b.size);
  if ((v = tex_lookup_command(name, kTexSymbol, nullptr)) >= 0) {
    begin_temporary_set(st, p, 3);
    // Remembers the pen for code 149. character() moves back to it after the glyph, so the next
    // character is printed over it.
    if (v == 149) {
      p->not_pen_x = st->text_pen_x;
      p->not_pen_y = st->text_pen_y;
    }
    return v;
  }
  if ((v = tex_lookup_command(name, kTexFont, nullptr)) >= 0) {
    st->current_charset = v;
    // Turns off the automatic italics until the enclosing group closes and restores the old flag.
    p->explicit_font = 1;
    return -1;
  }
  if ((v = tex_lookup_command(name, kTexStyle, nullptr)) >= 0) {
    tex_set_level(st, v);
    return -1;
  }
  if (tex_lookup_command(name, kTexSize, &factor) == 0) {
    // Sizes refer to the height at the start of the line, so repeated size commands do not
    // multiply. From 36, a factor of 1.5 gives 54 however often it is given.
    st->tex_base_height = tex_int(p->start_height * factor + 0.5);
    tex_set_height(st, st->tex_base_height);
    return -1;
  }
  if (tex_lookup_command(name, kTexColour, nullptr) == 0) {
    color(name);
    return -1;
  }
  if (tex_lookup_command(name, kTexFunction, nullptr) == 0) {
    // The name is drawn letter by letter without character(), so it stays in set 1 and gets no
    // automatic italics. One glyph gap on each side sets it apart from its neighbours.
    const int set = st->current_charset;
    st->current_charset = 1;
    tex_advance(st, st->glyph_trailing_space);
    for (const char *c = name; *c; ++c) tex_draw_glyph(st, static_cast<unsigned char>(*c));
    tex_advance(st, st->glyph_trailing_space);
    st->current_charset = set;
    return -1;
  }
  if (tex_lookup_command(name, kTexCopyright, nullptr) == 0) {
    begin_temporary_set(st, p, 1);
    return st->char_coding != 0 ? 169 : 264;
  }
  if (tex_lookup_command(name, kTexDiameter, nullptr) == 0) {
    begin_temporary_set(st, p, 1);
    if (st->char_coding == 0) return 135;
    return (st->char_coding == 1 || st->char_coding == 6) ? 216 : 32;
  }
  if ((v = tex_lookup_command(name, kTexStructure, nullptr)) >= 0) {
    structure_command(st, p, v);
    return -1;
  }
  tex_error(st, p, 142, "Unknown TeX command");
  return -1;
}

// ---- Groups ---------------------------------------------------------------------------

void open_group(GlobalState *st, TexPass *p) {
  if (p->depth >= kTexMaxGroups) {
    tex_error(st, p, 146, "Too many nested parenthesis");
    return;
  }
  // The entry is filled before depth counts it, so an error below leaves the stack as it was.
  TexGroup &g = p->groups[p->depth];
  g = TexGroup{};
  g.pen_x = st->text_pen_x;
  g.pen_y = st->text_pen_y;
  g.baseline = st->tex_baseline;
  g.level = st->tex_script_level;
  g.base_height = st->tex_base_height;
  g.shift_small = st->tex_script_shift_small;
  // The token before the brace tells what the group belongs to. close_group reads it again to
  // choose the matching end routine.
  g.structure = p->previous;
  g.charset = st->current_charset;
  g.explicit_font = p->explicit_font;
  g.height = st->char_height;
  g.colour = st->current_colour;
  g.fraction = -1;
  // These calls come after the snapshot, so changes they make to the saved height, level or
  // baseline are undone at the closing brace.
  if (g.structure == kTexFrac || g.structure == kTexDenominator) {
    tex_fraction_open(st, p, &g, g.structure);
  } else if (g.structure == kTexExponentMark || g.structure == kTexIndexMark) {
    tex_script_start(st, p, g.structure, false);
  }
  if (p->error) return;
  p->depth += 1;
  p->previous = '{';
}

void close_group(GlobalState *st, TexPass *p) {
  if (p->depth == 0) {
    tex_error(st, p, 147, "Unbalanced parenthesis");
    return;
  }
  // Taking the group off first means that tex_raise_groups and tex_lower_groups pass its extents
  // to the enclosing groups only.
  p->depth -= 1;
  TexGroup g = p->groups[p->depth];
  // The straight distance between the pens gives the width at any text angle.
  g.width = std::hypot(st->text_pen_x - g.pen_x, st->text_pen_y - g.pen_y);
  if (is_accent(g.structure)) finish_accent(st, p, g);
  tex_release_slot(p);
  if (g.structure == kTexExponentMark || g.structure == kTexIndexMark) {
    tex_script_end(st, p, g.structure, g.width, g.pen_x, g.pen_y, false);
  } else if (g.structure == kTexFrac || g.structure == kTexDenominator) {
    tex_fraction_close(st, p, &g);
  } else if (g.structure == kTexSqrt) {
    tex_radicand_close(st, p, &g);
  }
  if (p->error) return;
  if (st->current_colour != g.colour) set_colour(st, g.colour);
  // The base height must be back before tex_set_level, which may compute the height from it.
  // Leaving level 2 for level 0 with a base of 36 gives 36; an inner size still in place would
  // give the wrong height.
  st->tex_base_height = g.base_height;
  tex_set_height(st, g.height);
  tex_set_level(st, g.level);
  st->tex_baseline = g.baseline;
  st->tex_script_shift_small = g.shift_small;
  st->current_charset = g.charset;
  p->explicit_font = g.explicit_font;
  // After a numerator the next group is the denominator.
  p->previous = g.structure == kTexFrac ? static_cast<int>(kTexDenominator) : static_cast<int>('}');
}

// ---- Characters -----------------------------------------------------------------------

void character(GlobalState *st, TexPass *p, int code) {
  bool auto_italic = false;
  // A set chosen by a command or a font switch takes precedence over automatic italics. Only
  // letters use set 4; digits and signs in math mode use set 1.
  if (!p->temporary_charset && st->tex_math_mode && !p->explicit_font && st->tex_italic == 1) {
    p->saved_charset = st->current_charset;
    auto_italic = true;
    if (is_letter(code)) {
      st->current_charset = 4;
      p->italic = 1;
    } else {
      st->current_charset = 1;
    }
  }
  const int mark = p->previous;
  const bool one_glyph = mark == kTexExponentMark || mark == kTexIndexMark;
  // A script without braces is this one character. Its level is entered before spacing and
  // drawing, so both use the script's size, and tex_script_end below receives its advance.
  if (one_glyph) {
    tex_script_start(st, p, mark, true);
    if (p->error) return;
  }
  const bool op = st->tex_math_mode && is_operator_char(code);
  // The same space goes before and after an operator. With a height of 40 the unit is 8, so an
  // operator space of 2 adds 16 on each side.
  if (op) tex_advance(st, st->tex_operator_space * st->tex_space_unit);
  double advance = 0.0;
  if (p->skip_next_glyph) {
    p->skip_next_glyph = 0;
  } else {
    advance = tex_draw_glyph(st, code);
    p->last_advance = advance;
  }
  // Evaluated before tex_bracket_done clears bracket_side, because the result is needed again at
  // the end.
  const bool bracket = p->previous == kTexSizedBracket && (p->bracket_side == 1 || p->bracket_side == 2);
  if (bracket) tex_bracket_done(st, p, code);
  if (st->current_charset == 3 && code == 127) tex_advance(st, static_cast<double>(0.25f) * st->char_height);
  if (st->current_charset == 3 && code == 149) {
    st->text_pen_x = p->not_pen_x;
    st->text_pen_y = p->not_pen_y;
  }
  if (op) tex_advance(st, st->tex_operator_space * st->tex_space_unit);
  // Only the innermost group is updated here; enclosing groups are raised by the accent code and
  // other callers of tex_raise_groups.
  if (p->depth > 0) {
    TexGroup &g = p->groups[p->depth - 1];
    if (st->char_height > g.top) g.top = st->char_height;
    g.shape = next_shape(g.shape, code);
  }
  if (one_glyph) tex_script_end(st, p, mark, advance, 0.0, 0.0, true);
  // Comes after the tests for codes 127 and 149, which depend on the set the glyph was drawn from.
  if (p->temporary_charset || auto_italic) {
    st->current_charset = p->saved_charset;
    p->temporary_charset = 0;
  }
  // After a sized bracket the previous token stays kTexSizedBracket, so a following script mark
  // can see it. With bracket_side at 0, the next character is not taken for a bracket.
  if (!bracket) p->previous = code;
}

void structural(GlobalState *st, TexPass *p, int token) {
  switch (token) {
    case '{': open_group(st, p); break;
    case '}': close_group(st, p); break;
    case '[': tex_root_index_open(st, p); break;
    case ']': tex_root_index_close(st, p); break;
    case kTexExponentMark:
    case kTexIndexMark: tex_script_mark(st, p, token); break;
    default: break;
  }
}

}  // namespace

// ---- Helpers shared by the renderer ---------------------------------------------------

int tex_int(double v) {
  // Converting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and large
  // values are cut at one billion. The rest is truncated towards zero, which is why callers add
  // 0.5 to round positive values.
  if (!(v == v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

double tex_fifth(int h) { return static_cast<double>(0.2f * static_cast<float>(h)); }

void tex_error(GlobalState *st, TexPass *p, int number, const char *text) {
  // Only the first error of a pass is reported. The stored number also ends the token loop and
  // makes callers return early.
  if (p->error) return;
  p->error = number;
  set_custom_message(st, text);
  // TeX errors name messag, whichever routine drew the text.
  if (enter_routine(1, 3, "messag")) warn_message_named(st, number, warning_text(st, number), "messag");
}

void tex_advance(GlobalState *st, double d) {
  st->text_pen_x += d * st->text_angle_cos;
  st->text_pen_y -= d * st->text_angle_sin;
}

double tex_draw_glyph(GlobalState *st, int code) {
  const double b = st->tex_baseline, s = st->text_angle_sin, c = st->text_angle_cos;
  // The pen is moved to the shifted baseline for the glyph and back afterwards, so offsets never
  // accumulate in the pen position.
  st->text_pen_x -= b * s;
  st->text_pen_y -= b * c;
  const double x0 = st->text_pen_x, y0 = st->text_pen_y;
  plot_char(st, static_cast<uint32_t>(code));
  // Projects the pen's movement onto the text direction. At 90 degrees a move of 20 up the page is
  // a y change of -20 and gives an advance of 20.
  const double d = (st->text_pen_x - x0) * c - (st->text_pen_y - y0) * s;
  st->text_pen_x += b * s;
  st->text_pen_y += b * c;
  // Extents use the full character height whatever the glyph, and they grow in both passes.
  const double top = b + st->char_height;
  if (top > st->tex_line_ascent) st->tex_line_ascent = top;
  if (top > st->tex_group_ascent) st->tex_group_ascent = top;
  if (b < st->tex_line_descent) st->tex_line_descent = b;
  if (b < st->tex_group_descent) st->tex_group_descent = b;
  return d;
}

void tex_set_height(GlobalState *st, int h) {
  if (h != st->char_height) height(h);
  st->tex_space_unit = tex_fifth(st->char_height);
}

void tex_set_level(GlobalState *st, int level) {
  level = clamp_level(level);
  const int current = clamp_level(st->tex_script_level);
  // Moving between levels 0 and 1 leaves the height alone, so a height set by other means survives
  // it.
  if (level != current && (level > 1 || current >= 2)) {
    int h = tex_int(kLevelTable[level] * st->tex_base_height + 0.5);
    if (h != st->char_height) height(h);
  }
  st->tex_script_level = level;
  st->tex_space_unit = tex_fifth(st->char_height);
}

void tex_enter_level(GlobalState *st, int kind) {
  const double f = (kind == 1 || kind == 2) ? st->tex_exponent_factor : 1.0;
  const int old = clamp_level(st->tex_script_level);
  int level = old == 3 ? 3 : old + 1;
  // Kinds 1 and 2 skip level 1, which would not shrink the text. From level 0 with a base of 36
  // and an exponent factor of 1 they reach level 2 and a height of 22. Level 3 is the last, so
  // deeper nesting shrinks no further.
  if ((kind == 1 || kind == 2) && level == 1) level = 2;
  if (level != old && level != 1) {
    int h = tex_int(kLevelTable[level] * st->tex_base_height * f + 0.5);
    if (h != st->char_height) height(h);
  }
  st->tex_script_level = level;
  // Makes later kind 1 shifts smaller, 0.9 instead of 1.1, until a closing group restores the
  // flag.
  if (kind == 2 || kind == 4) st->tex_script_shift_small = 1;
  st->tex_space_unit = tex_fifth(st->char_height);
}

void tex_shift_baseline(GlobalState *st, int kind) {
  const int level = clamp_level(st->tex_script_level);
  // Shifts scale with the nominal height of the current level, so the level must be set first. At
  // level 2 with a base of 100 and a factor of 1, s is 60; kind 1 then raises by 66 or 54 and kind
  // 2 lowers by 36.
  const double s = tex_int(kLevelTable[level] * st->tex_base_height * st->tex_exponent_factor + 0.5);
  switch (kind) {
    case 1:
      st->tex_baseline += (st->tex_script_shift_small == 1 ? static_cast<double>(0.9f) : static_cast<double>(1.1f)) * s;
      break;
    case 2: st->tex_baseline -= static_cast<double>(0.6f) * s; break;
    case 5: st->tex_baseline += static_cast<double>(2.3f) * s; break;
    case 6: st->tex_baseline -= static_cast<double>(1.8f) * s; break;
    case 7: st->tex_baseline += static_cast<double>(1.25f) * s; break;
    default: break;
  }
}

void tex_draw_root_sign(GlobalState *st, double x, double y, double width, double top, double depth,
                        double extra) {
  const double h = st->char_height;
  // Points are (along, up) pairs in steps of a quarter height. With h = 40, top 40 and no extra,
  // the foot is 20 along at -depth and the bar runs at 56 from 40 to 48 + width.
  const double q = static_cast<double>(0.25f) * h;
  const double t = static_cast<double>(0.4f) * h + top + extra;
  const double d1 = static_cast<double>(0.1f) * h;
  const double first[6][2] = {{0, 0.5 * h}, {q, 0.5 * h}, {2 * q, -depth}, {2 * q, -depth},
                              {4 * q, t},   {static_cast<double>(1.2f) * h + width, t}};
  // A second stroke, 0.1 h to the left, thickens the falling part of the sign.
  const double second[2][2] = {{q - d1, 0.5 * h}, {2 * q - d1, -depth}};
  double px, py;
  for (int i = 0; i < 6; ++i) {
    offset_point(st, x, y, first[i][0], first[i][1], &px, &py);
    if (i == 0) {
      polyline_start(st, px, py);
    } else {
      polyline_append(st, px, py);
    }
  }
  for (int i = 0; i < 2; ++i) {
    offset_point(st, x, y, second[i][0], second[i][1], &px, &py);
    if (i == 0) {
      polyline_start(st, px, py);
    } else {
      polyline_append(st, px, py);
    }
  }
}

void tex_raise_groups(TexPass *p, double v) {
  for (int i = 0; i < p->depth; ++i) {
    TexGroup &g = p->groups[i];
    // The level is measured from the pen line but top from the group's own baseline: a baseline of
    // 20, a top of 30 and a level of 60 give a top of 40.
    if (v > g.baseline + g.top) g.top = v - g.baseline;
  }
}

void tex_lower_groups(TexPass *p, double v) {
  for (int i = 0; i < p->depth; ++i) {
    TexGroup &g = p->groups[i];
    // Depth is a positive distance: a baseline of 10 and a level of -15 give 25. A group whose
    // baseline is not above the level is left alone.
    if (g.baseline > v && g.baseline - v > g.depth) g.depth = g.baseline - v;
  }
}

// ---- The renderer -----------------------------------------------------------------------

int tex_render_line(GlobalState *st, int pass) {
  TexPass pass_state;
  // Zero is the valid start for the counters, script slots and flags, so nothing carries over
  // between passes.
  std::memset(&pass_state, 0, sizeof pass_state);
  TexPass *p = &pass_state;
  p->pass = pass;
  const int measuring_at_entry = st->measuring_only;

  // Every pass starts on the line's baseline at text level, outside math mode
  // and outside a root index, whatever a line stopped by an error left.
  st->tex_math_mode = 0;
  st->tex_root_index_open = 0;
  st->tex_baseline = 0.0;
  st->tex_script_level = 0;
  st->tex_script_shift_small = 0;
  st->tex_line_ascent = st->tex_line_descent = 0.0;
  st->tex_group_ascent = st->tex_group_descent = 0.0;
  p->start_height = st->char_height;
  st->tex_base_height = st->char_height;
  st->tex_space_unit = tex_fifth(st->char_height);
  p->limits_mode = st->tex_limits_on == 1 ? 1 : 0;
  p->saved_width_factor = st->char_width_factor;
  p->saved_line_width_factor = st->line_width_factor;
  p->device_brackets = (st->font_kind == 1 || st->font_kind == 2) && st->tex_bracket_mode == 0;
  // The glyph gap of the line's set, for commands that advance by it
  // before any glyph is drawn.
  select_charset(st, st->current_charset);

  while (!p->error) {
    int token = tex_next_token(st);
    if (token == kTexEnd) break;
    int kind = st->tex_token_kind;
    if (kind == kTexCommand) {
      token = run_command(st, p);
      if (p->error || token < 0) continue;
      // A returned code is drawn even if it is a brace: the '{' of a left bracket must not open a
      // group.
      kind = kTexCharacter;
      st->tex_token_kind = kTexCharacter;
    }
    if (kind == kTexStructural) {
      structural(st, p, token);
    } else {
      character(st, p, token);
    }
  }

  // A pass that stops inside a sized bracket leaves nothing switched.
  if (measuring_at_entry == 0 && st->measuring_only == 2) st->measuring_only = 0;
  // Reached with the flag set when a pass ends after a set was switched but before character()
  // could restore it.
  if (p->temporary_charset) st->current_charset = p->saved_charset;
  // The factors still differ when a pass ends between the widening of a sized bracket and
  // tex_bracket_done.
  if (st->char_width_factor != p->saved_width_factor || st->line_width_factor != p->saved_line_width_factor) {
    st->char_width_factor = p->saved_width_factor;
    st->line_width_factor = p->saved_line_width_factor;
    st->loaded_charset = 0;
  }
  st->tex_root_index_open = 0;
  return p->error ? 1 : 0;
}
