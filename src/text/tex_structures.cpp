// The vertical layout of TeX lines: exponents and indices with their size
// levels and baseline shifts, big operators with limits above and below,
// fractions with their bar, and roots with an optional index.  The
// measuring pass stores the widths and heights that the drawing pass reads
// to centre numerators, denominators and limits.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/tex.h"
#include "text/text.h"

namespace {

// The constant is rounded to single precision before it is widened, so f32(0.42f) is about
// 0.41999999 and not 0.42; a plain double literal in its place would shift positions slightly.
constexpr double f32(float v) { return static_cast<double>(v); }

bool is_operator_base(int code) {
  return code == kTexSum || code == kTexProd || code == kTexInt || code == kTexOint || code == kTexLim;
}

// Limits above and below apply to the script of an operator base.
bool with_limits(const TexPass *p, int base) {
  // The count must be above zero because the script functions index the limit tables with
  // operator_count - 1.
  return p->limits_mode == 1 && is_operator_base(base) && p->operator_count > 0;
}

// Sets the pen at distance d from (x, y) along the text direction; the sine term is subtracted
// because y grows downwards.
void move_along(GlobalState *st, double x, double y, double d) {
  st->text_pen_x = x + d * st->text_angle_cos;
  st->text_pen_y = y - d * st->text_angle_sin;
}

// Both extents of the open groups at the start of a script or fraction part.
void raise_open_groups(GlobalState *st, TexPass *p) {
  // Call this after the new level and baseline are set, as both are read here.
  tex_raise_groups(p, st->tex_baseline + st->char_height);
  tex_lower_groups(p, st->tex_baseline);
}

// The fraction that fraction k lies in: the latest before it one level up.
int parent_fraction(const TexPass *p, int k) {
  // An outermost fraction has depth 1 and no parent. With depths 1, 2, 2 the search for k = 2
  // passes over its sibling 1 and returns 0.
  const int depth = p->fractions[k].depth - 1;
  if (depth < 1) return -1;
  for (int i = k - 1; i >= 0; --i)
    if (p->fractions[i].depth == depth) return i;
  return -1;
}

}  // namespace

// ---- Scripts -------------------------------------------------------------------------

void tex_script_mark(GlobalState *st, TexPass *p, int mark) {
  // A slot serves one group depth: state 0 has no script pending, 1 has seen one script, 2 has
  // both. A mark at another depth takes a further slot, so the outer base keeps its own state.
  if (p->slots[p->slot].depth != p->depth) {
    if (p->slot + 1 >= kTexMaxScriptSlots) {
      tex_error(st, p, 143, "Too many nested exponents/indices");
      return;
    }
    p->slot += 1;
    p->slots[p->slot].state = 0;
  }
  TexScriptSlot &s = p->slots[p->slot];
  if (s.state == 0) {
    s.state = 1;
    s.mark = mark;
    s.depth = p->depth;
    // Base and pen are recorded at the first mark alone, so a second script is still placed by the
    // base and not by the first script.
    s.base = p->previous;
    s.pen_x = st->text_pen_x;
    s.pen_y = st->text_pen_y;
    s.first_advance = s.second_advance = 0.0;
  } else if (s.state == 1 && s.mark != mark) {
    s.state = 2;
  } else {
    // Reached by a repeated mark, as in x^a^b, or by a mark while state 2 still holds.
    tex_error(st, p, 144, "Syntax error for Indices/Exponents");
    return;
  }
  p->previous = mark;
}

void tex_script_start(GlobalState *st, TexPass *p, int mark, bool one_glyph) {
  const TexScriptSlot &s = p->slots[p->slot];
  if (one_glyph) {
    // A script without braces keeps the surrounding level, shift and baseline in p, from where
    // tex_script_end restores them; they must be saved before the level changes below.
    p->saved_level = st->tex_script_level;
    p->saved_shift_small = st->tex_script_shift_small;
    p->saved_baseline = st->tex_baseline;
  }
  const bool upper = mark == kTexExponentMark;
  if (!with_limits(p, s.base)) {
    tex_enter_level(st, upper ? 1 : 2);
    tex_shift_baseline(st, upper ? 1 : 2);
  } else {
    // Read before tex_enter_level, so the shift for integrals follows the size of the operator and
    // not that of the script.
    const double h = st->char_height;
    st->text_pen_x = p->operator_end_x;
    st->text_pen_y = p->operator_end_y;
    if (p->pass == 0) {
      const int k = p->operator_count - 1;
      const double width = upper ? st->tex_limit_above_width[k] : st->tex_limit_below_width[k];
      // Centres the limit on the operator, counting back from its end. With operator width 10, gap
      // 1 and limit width 4 the pen moves by -5 - 1 - 2 = -8, so the limit covers 3 to 7 of the
      // operator's 0 to 10. The measuring pass skips this, as it is still finding the widths.
      tex_advance(st, -(p->operator_width / 2) - p->operator_gap - width / 2);
      if (s.base == kTexInt || s.base == kTexOint) tex_advance(st, upper ? 0.5 * h : -0.5 * h);
    }
    tex_enter_level(st, upper ? 1 : 2);
    tex_shift_baseline(st, upper ? 5 : 6);
  }
  raise_open_groups(st, p);
}

void tex_script_end(GlobalState *st, TexPass *p, int mark, double advance, double start_x, double start_y,
                    bool one_glyph) {
  TexScriptSlot &s = p->slots[p->slot];
  const bool limits = with_limits(p, s.base);
  const bool op = is_operator_base(s.base);
  const double g = st->glyph_trailing_space;
  if (limits && p->pass == 1) {
    // The trailing space is taken off so that centring uses the visible width; the drawing pass
    // reads the same index in tex_script_start.
    const int k = p->operator_count - 1;
    (mark == kTexExponentMark ? st->tex_limit_above_width : st->tex_limit_below_width)[k] = advance - g;
  }
  if (one_glyph) {
    start_x = s.pen_x;
    start_y = s.pen_y;
  }
  if (s.state == 1) {
    s.first_advance = advance;
    // If another script mark follows, the slot stays in state 1 and the pen goes back for the
    // second script; otherwise the base is finished.
    const int next = tex_peek_nonblank(st);
    if (next != '^' && next != '_') {
      s.state = 0;
      if (op) {
        if (limits) {
          st->text_pen_x = p->operator_end_x;
          st->text_pen_y = p->operator_end_y;
        } else {
          tex_advance(st, g);
        }
      }
      tex_advance(st, g);
    } else {
      // Both scripts begin at the same place.
      st->text_pen_x = start_x;
      st->text_pen_y = start_y;
    }
  } else if (s.state == 2) {
    s.state = 0;
    s.second_advance = advance;
    if (!limits) {
      // The line goes on after the longer script. With advances 12 and 7 the pen is set 12 beyond
      // the slot's start; with 7 and 12 it already stands at the right place.
      if (s.first_advance > advance) {
        move_along(st, s.pen_x, s.pen_y, s.first_advance);
        if (op) tex_advance(st, g);
      }
    } else {
      st->text_pen_x = p->operator_end_x;
      st->text_pen_y = p->operator_end_y;
    }
    tex_advance(st, g);
  }
  if (one_glyph) {
    tex_set_level(st, p->saved_level);
    st->tex_baseline = p->saved_baseline;
    st->tex_script_shift_small = p->saved_shift_small;
  }
}

void tex_release_slot(TexPass *p) {
  TexScriptSlot &s = p->slots[p->slot];
  // Expects p->depth to be lowered already, and drops at most one slot; slot 0 is reset but stays
  // in use.
  if (s.depth > p->depth) {
    s.state = 0;
    if (p->slot > 0) p->slot -= 1;
  }
}

// ---- Big operators ------------------------------------------------------------------------

void tex_big_operator(GlobalState *st, TexPass *p, int code) {
  if (tex_peek_nonblank(st) == st->tex_escape_char) {
    // Looking for \limits or \nolimits overwrites the tokenizer's state, so position, mode, kind
    // and name are kept for a rewind.
    const int pos = st->tex_token_pos, math = st->tex_math_mode, kind = st->tex_token_kind;
    char name[sizeof st->tex_command_name];
    std::memcpy(name, st->tex_command_name, sizeof name);
    int token = tex_next_token(st);
    int v = token == kTexCommand ? tex_lookup_command(st->tex_command_name, kTexLimitsCategory, nullptr) : -1;
    if (v == kTexLimits) {
      p->limits_mode = 1;
    } else if (v == kTexNoLimits) {
      p->limits_mode = 2;
    } else {
      // Some other command follows; after the rewind the next call of tex_next_token delivers it
      // again.
      st->tex_token_pos = pos;
      st->tex_math_mode = math;
      st->tex_token_kind = kind;
      std::memcpy(st->tex_command_name, name, sizeof name);
    }
  }
  const double g0 = st->glyph_trailing_space;
  tex_advance(st, g0);
  double sum = 0.0;
  if (code == kTexLim) {
    const int set = st->current_charset;
    st->current_charset = 1;
    for (const char *c = "lim"; *c; ++c) sum += tex_draw_glyph(st, *c);
    st->current_charset = set;
  } else {
    sum = tex_draw_glyph(st, code - 200);
  }
  // The sum ends with one trailing space, which is no part of the visible width.
  p->operator_width = sum - g0;
  p->operator_gap = g0;
  p->operator_code = code;
  if (p->limits_mode == 1) {
    // The limit tables hold 20 operators; a line with more is refused.
    if (p->operator_count >= kTexMaxOperators) {
      tex_error(st, p, 143, "Too many operators with limits");
      return;
    }
    p->operator_end_x = st->text_pen_x;
    p->operator_end_y = st->text_pen_y;
    if (p->pass == 1) {
      // Cleared while measuring only, because the drawing pass reads what was stored here.
      st->tex_limit_above_width[p->operator_count] = 0.0;
      st->tex_limit_below_width[p->operator_count] = 0.0;
    }
    // Counted in both passes, so that an operator finds its own widths under the same index.
    p->operator_count += 1;
  }
}

// ---- Fractions -----------------------------------------------------------------------------

void tex_fraction(GlobalState *st, TexPass *p) {
  if (tex_peek_nonblank(st) != '{') {
    tex_error(st, p, 137, "Syntax error for fractions");
    return;
  }
  // The first bound covers all fractions of the line, the second those still open around this one.
  if (p->fraction_count >= kTexMaxFractions || p->fraction_depth >= kTexMaxOpenFractions) {
    tex_error(st, p, 138, "Too many fractions");
    return;
  }
  tex_advance(st, st->glyph_trailing_space);
  const int k = p->fraction_count;
  TexFraction &f = p->fractions[k];
  f = TexFraction{};
  f.pen_x = st->text_pen_x;
  f.pen_y = st->text_pen_y;
  f.depth = p->fraction_depth + 1;
  if (p->pass == 1) {
    // Entry k is filled by the measuring pass; clearing it while drawing would lose the results.
    st->tex_frac_num_width[k] = st->tex_frac_den_width[k] = 0.0;
    st->tex_frac_num_depth[k] = st->tex_frac_den_rise[k] = 0.0;
  }
  p->fraction_count += 1;
  // Lowered again when the denominator closes, so both parts count as inside the fraction.
  p->fraction_depth += 1;
}

void tex_fraction_open(GlobalState *st, TexPass *p, TexGroup *g, int structure) {
  // Fractions nested in the numerator raise fraction_count, so the denominator relies on the index
  // that the closing numerator left behind.
  const int k = structure == kTexFrac ? p->fraction_count - 1 : p->denominator_fraction;
  if (k < 0 || k >= p->fraction_count) return;
  TexFraction &f = p->fractions[k];
  g->fraction = k;
  const double widest = std::fmax(st->tex_frac_num_width[k], st->tex_frac_den_width[k]);
  if (structure == kTexFrac) {
    f.part = 1;
    tex_enter_level(st, 3);
    const double h = st->char_height;
    // Provisional heights of one character, replaced by the measured ones when the parts close.
    if (p->pass == 1) st->tex_frac_num_height[k] = st->tex_frac_den_height[k] = h;
    f.height = h;
    const int i = parent_fraction(p, k);
    if (i < 0) {
      // The bar of an outermost fraction lies 0.42 of the part's character height above the
      // baseline: 4.2 for h = 10.
      f.bar = st->tex_baseline + f32(0.42f) * h;
    } else if (p->fractions[i].part == 1) {
      // Inside a numerator the bar goes up far enough for its own denominator. With parent bar
      // 4.2, parent height 10, denominator height 8 and h = 8 it is 4.2 + 3 + 8 + 2.4 = 17.6.
      f.bar = p->fractions[i].bar + f32(0.3f) * p->fractions[i].height + st->tex_frac_den_height[k] + f32(0.3f) * h;
    } else {
      f.bar = p->fractions[i].bar - f32(0.3f) * p->fractions[i].height - st->tex_frac_num_height[k] - f32(0.3f) * h;
    }
    if (p->pass == 0) {
      // The measured depth lifts the numerator further, so that parts reaching below its baseline
      // clear the bar.
      st->tex_baseline = f.bar + f32(0.3f) * h + st->tex_frac_num_depth[k];
      raise_open_groups(st, p);
      tex_advance(st, (widest - st->tex_frac_num_width[k]) / 2);
    }
  } else {
    tex_enter_level(st, 4);
    f.part = 2;
    if (p->pass == 0) {
      const double h = st->char_height;
      // One h brings ordinary character tops to 0.3 h below the bar; the rise adds room for taller
      // contents.
      st->tex_baseline = f.bar - f32(0.3f) * h - h - st->tex_frac_den_rise[k];
      raise_open_groups(st, p);
      // The narrower part is moved in by half the difference: widths 20 and 30 give 5.
      tex_advance(st, (widest - st->tex_frac_den_width[k]) / 2);
    }
  }
}

void tex_fraction_close(GlobalState *st, TexPass *p, TexGroup *g) {
  const int k = g->fraction;
  if (k < 0 || k >= p->fraction_count) return;
  TexFraction &f = p->fractions[k];
  const double gap = st->glyph_trailing_space;
  const double h = st->char_height;
  if (g->structure == kTexFrac) {
    if (p->pass == 1) {
      // A nested fraction may already have stored a larger depth here, so the maximum is kept.
      st->tex_frac_num_depth[k] = std::fmax(st->tex_frac_num_depth[k], g->depth);
      st->tex_frac_num_width[k] = g->width - gap;
      st->tex_frac_num_height[k] = g->top + g->depth;
    }
    // Both parts start from the same pen position, and the denominator has yet to come.
    st->text_pen_x = f.pen_x;
    st->text_pen_y = f.pen_y;
    p->denominator_fraction = k;
    if (p->pass == 1 && tex_peek_nonblank(st) != '{')
      tex_error(st, p, 148, "Missing denominator for fractions");
    return;
  }
  if (p->pass == 1) {
    st->tex_frac_den_rise[k] = std::fmax(st->tex_frac_den_rise[k], g->top - h);
    st->tex_frac_den_width[k] = g->width - gap;
    st->tex_frac_den_height[k] = g->top + g->depth;
  }
  const double m = std::fmax(st->tex_frac_num_width[k], st->tex_frac_den_width[k]);
  const int i = parent_fraction(p, k);
  if (i >= 0 && p->pass == 1) {
    // A nested fraction pushes its parent's part away from the parent's bar. In a numerator,
    // denominator height 8, h = 8 and parent height 10 give a depth of 8 + 2.4 - 5 = 5.4.
    const double half = p->fractions[i].height / 2;
    if (p->fractions[i].part == 1) {
      st->tex_frac_num_depth[i] = std::fmax(st->tex_frac_num_depth[i], st->tex_frac_den_height[k] + f32(0.3f) * h - half);
    } else {
      st->tex_frac_den_rise[i] = std::fmax(st->tex_frac_den_rise[i], st->tex_frac_num_height[k] + f32(0.3f) * h - half);
    }
  }
  p->fraction_depth -= 1;
  st->text_pen_x = f.pen_x;
  st->text_pen_y = f.pen_y;
  // The line continues behind the wider part with a gap on both sides.
  tex_advance(st, m + 2 * gap);
  if (st->measuring_only == 0) {
    const double s = st->text_angle_sin, c = st->text_angle_cos;
    // The bar's height is laid off at right angles to the text: at angle 0 the start is straight
    // above the pen, at 90 degrees to its left.
    const double x0 = f.pen_x - f.bar * s, y0 = f.pen_y - f.bar * c;
    polyline_start(st, x0, y0);
    polyline_append(st, x0 + m * c, y0 - m * s);
  }
}

// ---- Roots -----------------------------------------------------------------------------------

void tex_root(GlobalState *st, TexPass *p) {
  if (p->root_count >= kTexMaxRoots) {
    tex_error(st, p, 136, "Too many nested roots");
    return;
  }
  tex_advance(st, st->glyph_trailing_space);
  TexRoot &r = p->roots[p->root_count];
  r = TexRoot{};
  r.pen_x = st->text_pen_x;
  r.pen_y = st->text_pen_y;
  r.level = st->tex_script_level;
  // The roots still in the stack enclose this one, so their bars must rise to clear the new bar.
  for (int j = 0; j < p->root_count; ++j) p->roots[j].extra += f32(0.4f) * st->char_height;
  p->root_count += 1;
  if (tex_peek_nonblank(st) != '[') {
    tex_advance(st, f32(1.2f) * st->char_height);
  } else {
    // Makes the tokenizer deliver the brackets as structural tokens until the index closes.
    st->tex_root_index_open = 1;
  }
}

void tex_root_index_open(GlobalState *st, TexPass *p) {
  if (p->root_count == 0) {
    tex_error(st, p, 145, "Syntax error - missing root");
    return;
  }
  p->roots[p->root_count - 1].saved_baseline = st->tex_baseline;
  tex_enter_level(st, 1);
  tex_shift_baseline(st, 7);
}

void tex_root_index_close(GlobalState *st, TexPass *p) {
  if (p->root_count == 0) {
    tex_error(st, p, 145, "Syntax error - missing root");
    return;
  }
  const TexRoot &r = p->roots[p->root_count - 1];
  // The level comes first, since the advance below must use the character height of the radicand,
  // as for a root without an index.
  tex_set_level(st, r.level);
  st->tex_baseline = r.saved_baseline;
  st->text_pen_x = r.pen_x;
  st->text_pen_y = r.pen_y;
  tex_advance(st, 1.2 * st->char_height);
  st->tex_root_index_open = 0;
  // A script mark or group that follows then sees the root, not the index, as the previous item.
  p->previous = kTexSqrt;
}

void tex_radicand_close(GlobalState *st, TexPass *p, TexGroup *g) {
  if (p->root_count == 0) return;
  p->root_count -= 1;
  const TexRoot &r = p->roots[p->root_count];
  // Top of the root: the contents, 0.4 of a character height, and the extra gathered from roots
  // opened inside.
  const double v = st->tex_baseline + f32(0.4f) * st->char_height + g->top + r.extra;
  if (v > st->tex_line_ascent) st->tex_line_ascent = v;
  if (v > st->tex_group_ascent) st->tex_group_ascent = v;
  tex_raise_groups(p, v);
  if (st->measuring_only == 0) {
    const double b = st->tex_baseline;
    tex_draw_root_sign(st, r.pen_x - b * st->text_angle_sin, r.pen_y - b * st->text_angle_cos, g->width, g->top,
                       g->depth, 0.0);
  }
  tex_advance(st, st->glyph_trailing_space);
}
