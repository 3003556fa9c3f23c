// The TeX-like text language: tokens of the decoded line, the command tables
// and the working state of one pass of the renderer.  The renderer is split
// over tex_render.cpp (passes, groups, characters, accents),
// tex_structures.cpp (scripts, fractions, roots, big operators) and
// tex_brackets.cpp (sized brackets); they share TexPass.
#pragma once

#include <cstdint>

#include "kernel/state.h"

// ---- Tokens ------------------------------------------------------------------
enum : int {
  kTexEnd = -1,
  kTexCharacter = 256,
  kTexCommand = 257,
  kTexStructural = 258,
  kTexExponentMark = 267,
  kTexIndexMark = 268,
  kTexSizedBracket = 269,
};

// Structure codes of the structure commands (and the denominator's group).
enum : int {
  kTexFrac = 259,
  kTexDenominator = 260,
  kTexLim = 261,
  kTexLimits = 262,
  kTexNoLimits = 263,
  kTexOverline = 264,
  kTexUnderline = 265,
  kTexVec = 266,
  kTexHat = 270,
  kTexTilde = 271,
  kTexDot = 272,
  kTexSum = 314,
  kTexProd = 315,
  kTexInt = 318,
  kTexOint = 319,
  kTexSqrt = 320,
};

// Command categories of tex_lookup_command.
enum : int {
  kTexGreek = 1,
  kTexSpacing = 2,
  kTexSymbol = 3,
  kTexStructure = 4,
  kTexLimitsCategory = 5,
  kTexFont = 6,
  kTexStyle = 7,
  kTexSize = 8,
  kTexColour = 9,
  kTexFunction = 10,
  kTexCopyright = 11,
  kTexDiameter = 12,
};

// The next token of the line; advances tex_token_pos.
int tex_next_token(GlobalState *st);
// The first non-blank code at or after tex_token_pos, 0 at the end.
int tex_peek_nonblank(GlobalState *st);
// The row value of name in a category, -1 when it is not there; spacing and
// sizes return 0 and write their factor.
int tex_lookup_command(const char *name, int category, double *factor);

// ---- Working state of one pass ------------------------------------------------
constexpr int kTexMaxGroups = 8;
constexpr int kTexMaxRoots = 8;
constexpr int kTexMaxOpenFractions = 8;
constexpr int kTexMaxFractions = 20;
constexpr int kTexMaxLeftBrackets = 20;
constexpr int kTexMaxOperators = 20;
constexpr int kTexMaxScriptSlots = 8;

struct TexGroup {
  double pen_x, pen_y;     // pen at the opening brace
  double baseline;         // tex_baseline at the opening brace
  double top, depth;       // extents above and below that baseline
  double width;            // set at the closing brace
  int level, base_height, shift_small;
  int structure;           // previous-token code at the opening brace
  int charset, explicit_font, height, colour;
  int shape;               // 0 none, 1 tall characters, 2 descenders, 3 both
  int fraction;            // the fraction of a numerator or denominator group
};

struct TexScriptSlot {
  int state;               // 0 free, 1 first script read, 2 second script read
  int mark;                // mark of the first script
  int depth;               // brace depth at which the slot was opened
  int base;                // previous-token code before the first mark
  double pen_x, pen_y;     // pen at the first mark
  double first_advance, second_advance;
};

struct TexFraction {
  double pen_x, pen_y;     // start pen P
  int depth;               // nesting depth
  int part;                // 1 numerator, 2 denominator
  double height;           // hf: the height when the numerator starts
  double bar;              // L: level of the bar
};

struct TexRoot {
  double pen_x, pen_y;
  int level;
  double extra;            // extra height from roots opened inside it
  double saved_baseline;   // baseline at the start of the index
};

struct TexLeftBracket {
  double pen_x, pen_y;
  int kind;                // 1 (, 2 [, 3 {, 4 . (none)
  int closed;
  double baseline;
  double top, bottom;
};

struct TexPass {
  int pass;                // 1 measuring, 0 drawing
  int error;
  int depth;
  TexGroup groups[kTexMaxGroups];
  int previous;            // previous-token code
  int temporary_charset, saved_charset;
  int explicit_font;
  int italic;
  int accents[6];          // open accent groups by kind
  double last_advance;
  double not_pen_x, not_pen_y;
  int start_height;

  // Scripts.
  TexScriptSlot slots[kTexMaxScriptSlots];
  int slot;                // current slot index
  int saved_level, saved_shift_small;  // of a one-glyph script
  double saved_baseline;

  // Big operators.
  int limits_mode;         // 0 or 1 from the setting, 1 limits, 2 nolimits
  int operator_count;      // operators with limits
  double operator_width, operator_gap, operator_end_x, operator_end_y;
  int operator_code;

  // Fractions.
  int fraction_count, fraction_depth;
  TexFraction fractions[kTexMaxFractions];
  int denominator_fraction;  // fraction whose denominator comes next

  // Roots.
  int root_count;
  TexRoot roots[kTexMaxRoots];

  // Sized brackets.
  int device_brackets;
  int bracket_side;        // 0 none, 1 opening, 2 closing
  double bracket_baseline;
  int bracket_height;      // h0
  double saved_width_factor, saved_line_width_factor;
  int skip_next_glyph;
  int left_count;
  TexLeftBracket lefts[kTexMaxLeftBrackets];
};

// ---- Helpers shared by the renderer's files --------------------------------------
// Stops the pass with a warning under the name "messag".
void tex_error(GlobalState *st, TexPass *p, int number, const char *text);
void tex_advance(GlobalState *st, double d);
double tex_draw_glyph(GlobalState *st, int code);
void tex_set_height(GlobalState *st, int h);
void tex_set_level(GlobalState *st, int level);
void tex_enter_level(GlobalState *st, int kind);
void tex_shift_baseline(GlobalState *st, int kind);
void tex_draw_root_sign(GlobalState *st, double x, double y, double width, double top, double depth,
                        double extra);
// Raises the tops of the open groups to level v (up from the pen line).
void tex_raise_groups(TexPass *p, double v);
// Lowers the depths of the open groups to level v.
void tex_lower_groups(TexPass *p, double v);
// A plot position held in the int range (settings may be extreme).
int tex_int(double v);
// 0.2 h, the product in single precision.
double tex_fifth(int h);

// Scripts, fractions, roots and big operators.
void tex_script_mark(GlobalState *st, TexPass *p, int mark);
void tex_script_start(GlobalState *st, TexPass *p, int mark, bool one_glyph);
void tex_script_end(GlobalState *st, TexPass *p, int mark, double advance, double start_x, double start_y,
                    bool one_glyph);
void tex_release_slot(TexPass *p);
void tex_big_operator(GlobalState *st, TexPass *p, int code);
void tex_fraction(GlobalState *st, TexPass *p);
void tex_fraction_open(GlobalState *st, TexPass *p, TexGroup *g, int structure);
void tex_fraction_close(GlobalState *st, TexPass *p, TexGroup *g);
void tex_root(GlobalState *st, TexPass *p);
void tex_root_index_open(GlobalState *st, TexPass *p);
void tex_root_index_close(GlobalState *st, TexPass *p);
void tex_radicand_close(GlobalState *st, TexPass *p, TexGroup *g);

// Sized brackets: returns the bracket code to draw as a character, or -1
// when nothing is to be drawn (or after an error).
int tex_fixed_bracket(GlobalState *st, TexPass *p, double size);
int tex_left_bracket(GlobalState *st, TexPass *p);
int tex_right_bracket(GlobalState *st, TexPass *p);
// Post-processing after the glyph of a sized bracket.
void tex_bracket_done(GlobalState *st, TexPass *p, int code);
