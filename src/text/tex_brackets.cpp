// Sized brackets of TeX lines: the fixed sizes big, Big, bigg, Bigg and low,
// and left ... right pairs that fit their contents.  A bracket is an
// ordinary glyph of the Roman or math set drawn at a larger height; the left
// one of a pair is output only when its right one has measured the contents.
#include <cmath>

#include "kernel/kernel.h"
#include "text/tex.h"
#include "text/text.h"

namespace {

// Keeps the rounding of a single-precision constant: f32(0.2f) is about 0.200000003, so products
// differ slightly from those with a plain 0.2.
constexpr double f32(float v) { return static_cast<double>(v); }

bool is_opening(int c) { return c == '(' || c == '[' || c == '{'; }
bool is_closing(int c) { return c == ')' || c == ']' || c == '}'; }

// The next token as a bracket character (escaped and structural braces
// count), or -1.
int next_bracket_token(GlobalState *st) {
  int t = tex_next_token(st);
  int kind = st->tex_token_kind;
  // The -1 is neither an opening nor a closing bracket nor a full stop, so the callers' own symbol
  // test turns it into an error. A full stop passes here and is accepted by the left and right
  // brackets, but not by the fixed sizes.
  if (t == kTexEnd || (kind != kTexCharacter && kind != kTexStructural)) return -1;
  if (t == kTexExponentMark || t == kTexIndexMark) return -1;
  return t;
}

// A space of k fifths of h0.
void fifths(GlobalState *st, double k, int h0) { tex_advance(st, k * f32(0.2f) * h0); }

bool nonzero(const GlobalState *st, double v) { return std::fabs(v) > st->epsilon; }

// The bracket glyph's set: stroke brackets of the math set (VECT) or the
// Roman set of the alphabet or device font (STAN).
void bracket_set(GlobalState *st, TexPass *p) {
  // Saving again while a temporary set is active would store that set, and character() would later
  // restore the wrong one.
  if (!p->temporary_charset) p->saved_charset = st->current_charset;
  p->temporary_charset = 1;
  st->current_charset = st->tex_bracket_mode == 1 ? 3 : 1;
}

void set_width_factor(GlobalState *st, double w) {
  st->char_width_factor = w;
  st->line_width_factor = w;
}

// Must run before the baseline or height changes, because tex_bracket_done restores both from
// these fields. The previous-token code is what makes character() call it.
void save_bracket_start(GlobalState *st, TexPass *p) {
  p->previous = kTexSizedBracket;
  p->bracket_baseline = st->tex_baseline;
  p->bracket_height = st->char_height;
}

}  // namespace

int tex_fixed_bracket(GlobalState *st, TexPass *p, double size) {
  const int t = next_bracket_token(st);
  if (!is_opening(t) && !is_closing(t)) {
    tex_error(st, p, 143, "Not allowed bracket symbol");
    return -1;
  }
  const double s = size * st->tex_bracket_height_factor;
  save_bracket_start(st, p);
  const int h0 = p->bracket_height;
  if (is_opening(t)) {
    p->bracket_side = 1;
    if (nonzero(st, st->tex_bracket_outer_space)) fifths(st, st->tex_bracket_outer_space, h0);
  } else {
    p->bracket_side = 2;
    if (nonzero(st, st->tex_bracket_inner_space)) fifths(st, st->tex_bracket_inner_space, h0);
  }
  // Lowers the glyph by half its extra height so that it stays centred on the text. With h0 = 100
  // and s = 1.5 the baseline drops 25, and the bracket spans -25 to 125 around the same middle,
  // 50.
  if (st->font_kind != 3) st->tex_baseline -= (s - 1.0) * h0 / 2.0;
  if (st->font_kind == 1 || st->font_kind == 2) st->tex_baseline += f32(0.09f) * h0;
  if (nonzero(st, st->tex_bracket_width_factor - 1.0)) set_width_factor(st, st->tex_bracket_width_factor);
  height(tex_int(s * h0));
  bracket_set(st, p);
  return t;
}

int tex_left_bracket(GlobalState *st, TexPass *p) {
  const int t = next_bracket_token(st);
  if (!is_opening(t) && t != '.') {
    tex_error(st, p, 176, "Not allowed bracket symbol");
    return -1;
  }
  // Closed pairs keep their entries, so the limit is on left brackets in one pass, not on nesting.
  if (p->left_count >= kTexMaxLeftBrackets) {
    tex_error(st, p, 177, "Too many brackets");
    return -1;
  }
  p->bracket_side = 1;
  save_bracket_start(st, p);
  const int h0 = p->bracket_height;
  if (nonzero(st, st->tex_bracket_outer_space) && t != '.') fifths(st, st->tex_bracket_outer_space, h0);
  TexLeftBracket &b = p->lefts[p->left_count];
  b = TexLeftBracket{};
  b.pen_x = st->text_pen_x;
  b.pen_y = st->text_pen_y;
  b.kind = t == '(' ? 1 : t == '[' ? 2 : t == '{' ? 3 : 4;
  b.baseline = st->tex_baseline;
  // Pairs still open take over the extents gathered so far, relative to their own baselines,
  // because the reset below would lose them.
  for (int j = 0; j < p->left_count; ++j) {
    TexLeftBracket &e = p->lefts[j];
    if (e.closed) continue;
    e.top = std::fmax(e.top, st->tex_group_ascent - e.baseline);
    e.bottom = std::fmin(e.bottom, st->tex_group_descent - e.baseline);
  }
  p->left_count += 1;
  // Measuring restarts for the contents of this pair. The placeholder glyph is drawn after this
  // and raises the ascent again, so an empty pair is normally still sized from the text height.
  st->tex_group_descent = st->tex_baseline;
  st->tex_group_ascent = 0.0;
  if (p->device_brackets && st->device_code != kDevPdf && t != '.') tex_advance(st, f32(0.2f) * h0);
  if (t == '{') tex_advance(st, f32(0.3f) * h0);
  bracket_set(st, p);
  // The glyph only reserves its place; the right bracket draws it.
  if (p->pass == 0 && st->measuring_only == 0) st->measuring_only = 2;
  return t;
}

int tex_right_bracket(GlobalState *st, TexPass *p) {
  const int t = next_bracket_token(st);
  if (!is_closing(t) && t != '.') {
    tex_error(st, p, 176, "Not allowed bracket symbol");
    return -1;
  }
  int r = -1;
  for (int j = p->left_count - 1; j >= 0; --j) {
    if (!p->lefts[j].closed) {
      r = j;
      break;
    }
  }
  if (r < 0) {
    tex_error(st, p, 176, "Missing left bracket symbol");
    return -1;
  }
  TexLeftBracket &b = p->lefts[r];
  b.closed = 1;
  save_bracket_start(st, p);
  const int h0 = p->bracket_height;
  // Extents become relative to the left bracket's baseline. With top 150, bottom -50, f = 0.9 and
  // vbra = 1, size is 200 and z is 180; the baseline moves down 45, so the bracket spans -45 to
  // 135.
  b.top = std::fmax(b.top, st->tex_group_ascent - b.baseline);
  b.bottom = std::fmin(b.bottom, st->tex_group_descent - b.baseline);
  const double f = p->device_brackets ? 1.0 : f32(0.9f);
  const double vbra = st->tex_bracket_height_factor;
  const int size = tex_int(b.top - b.bottom + 0.5);
  const int z = tex_int(f * vbra * size + 0.5);
  // Contents that stay above the baseline leave bottom at 0, so just the enlargement is shared
  // out: top 100, f = 1 and vbra = 1.2 give z = 120 and a baseline 10 lower.
  if (std::fabs(b.bottom) < st->epsilon) {
    st->tex_baseline -= f * b.top * (vbra - 1.0) / 2.0;
  } else {
    st->tex_baseline += f * vbra * b.bottom;
  }
  if (nonzero(st, st->tex_bracket_width_factor - 1.0)) set_width_factor(st, st->tex_bracket_width_factor);
  height(z);
  if (p->device_brackets) st->tex_baseline += f32(0.09f) * z;
  // The left bracket is drawn now, from its recorded pen position at the height just found. The
  // pen then returns here for the right one, which character() draws from the returned code.
  const double end_x = st->text_pen_x, end_y = st->text_pen_y;
  st->text_pen_x = b.pen_x;
  st->text_pen_y = b.pen_y;
  bracket_set(st, p);
  const bool pdf = st->device_code == kDevPdf;
  if (p->device_brackets && !pdf && z > 2 * h0 && b.kind != 4) tex_advance(st, -f32(0.3f) * h0);
  p->bracket_side = 1;
  static const int kOpening[4] = {'(', '[', '{', '.'};
  if (b.kind != 4) tex_draw_glyph(st, kOpening[b.kind - 1]);
  // character() still runs for the full stop: it clears this flag, draws nothing and lets
  // tex_bracket_done restore the state.
  if (t == '.') p->skip_next_glyph = 1;
  st->text_pen_x = end_x;
  st->text_pen_y = end_y;
  p->bracket_side = 2;
  if (!p->skip_next_glyph) {
    if (t == '}' && (!p->device_brackets || pdf)) tex_advance(st, f32(0.2f) * h0);
    if (nonzero(st, st->tex_bracket_inner_space)) fifths(st, st->tex_bracket_inner_space, h0);
    if (z > h0) tex_advance(st, -(0.1 + st->line_char_spacing) * (z - h0));
  }
  return t;
}

void tex_bracket_done(GlobalState *st, TexPass *p, int code) {
  const int h0 = p->bracket_height;
  if (p->pass == 0 && st->measuring_only == 2) st->measuring_only = 0;
  // A changed width factor needs height() even if the height already equals h0, a case in which
  // tex_set_height would skip the call.
  if (std::fabs(st->char_width_factor - p->saved_width_factor) > st->epsilon) {
    st->char_width_factor = p->saved_width_factor;
    st->line_width_factor = p->saved_line_width_factor;
    height(h0);
    st->tex_space_unit = tex_fifth(h0);
  } else {
    tex_set_height(st, h0);
  }
  st->tex_baseline = p->bracket_baseline;
  // Mirrors the space put before the glyph: outer space follows a closing bracket and inner space
  // an opening one. A full stop gets neither.
  if (is_closing(code)) {
    if (nonzero(st, st->tex_bracket_outer_space)) fifths(st, st->tex_bracket_outer_space, h0);
  } else if (is_opening(code)) {
    if (nonzero(st, st->tex_bracket_inner_space)) fifths(st, st->tex_bracket_inner_space, h0);
  }
  p->bracket_side = 0;
}
