// The TeX-like text language: its settings (texmod, texopt, texval), the
// tokenizer over the decoded codes of a line and the command tables.
#include <cstring>

#include "kernel/kernel.h"
#include "text/tex.h"

namespace {

// The meaning of value depends on the table, but -1 is reserved: find_value returns it for an
// unknown name.
struct NameValue {
  const char *name;
  int value;
};

// For tables whose result is a scale and does not fit an integer.
struct NameFactor {
  const char *name;
  double factor;
};

// The letter is not always the initial: theta gives 'q', chi 'g' and psi 'u'. A capital name gives
// the capital of the same letter, as Theta gives 'Q'. Names such as Alpha have no row and are not
// found.
const NameValue kGreek[] = {
    {"alpha", 'a'},   {"beta", 'b'},  {"gamma", 'c'},   {"delta", 'd'},  {"epsilon", 'e'}, {"zeta", 'z'},
    {"eta", 'h'},     {"theta", 'q'}, {"iota", 'i'},    {"kappa", 'k'},  {"lambda", 'l'},  {"mu", 'm'},
    {"nu", 'n'},      {"xi", 'x'},    {"pi", 'p'},      {"rho", 'r'},    {"sigma", 's'},   {"tau", 't'},
    {"upsilon", 'y'}, {"phi", 'f'},   {"chi", 'g'},     {"psi", 'u'},    {"omega", 'w'},   {"Gamma", 'C'},
    {"Delta", 'D'},   {"Theta", 'Q'}, {"Lambda", 'L'},  {"Xi", 'X'},     {"Pi", 'P'},      {"Sigma", 'S'},
    {"Upsilon", 'Y'}, {"Phi", 'F'},   {"Psi", 'U'},     {"Omega", 'W'},
};

// Eighteenths of the character height.
const NameValue kSpacing[] = {{"quad", 18}, {"qquad", 36}, {",", 3}, {":", 4}, {";", 5}, {"!", -3}};

// Codes of the mathematical character set.
const NameValue kSymbols[] = {
    {"pm", 70},          {"mp", 71},          {"times", 68},        {"div", 69},          {"cdot", 127},
    {"ast", 42},         {"star", 42},        {"cap", 76},          {"cup", 77},          {"vee", 112},
    {"wedge", 113},      {"setminus", 92},    {"odot", 106},        {"oplus", 104},       {"ominus", 105},
    {"le", 72},          {"leq", 72},         {"subset", 78},       {"subseteq", 82},     {"in", 87},
    {"ge", 74},          {"geq", 74},         {"supset", 79},       {"supseteq", 83},     {"ni", 89},
    {"neq", 73},         {"cong", 122},       {"equiv", 66},        {"parallel", 84},     {"sim", 126},
    {"mid", 124},        {"notin", 88},       {"not=", 73},         {"leftarrow", 99},    {"Leftarrow", 102},
    {"rightarrow", 97},  {"to", 101},         {"Rightarrow", 101},  {"Leftrightarrow", 103},
    {"uparrow", 98},     {"downarrow", 100},  {"emptyset", 121},    {"nabla", 110},       {"surd", 120},
    {"partial", 109},    {"forall", 107},     {"exists", 85},       {"backslash", 92},    {"infty", 108},
    {"perp", 75},        {"approx", 128},     {"leqslant", 129},    {"geqslant", 130},    {"nless", 131},
    {"ngtr", 132},       {"nleq", 133},       {"ngeq", 134},        {"prec", 137},        {"succ", 138},
    {"nprec", 139},      {"nsucc", 140},      {"preceq", 141},      {"succeq", 142},      {"npreceq", 143},
    {"nsucceq", 144},    {"ll", 145},         {"gg", 146},          {"lll", 147},         {"ggg", 148},
    {"not", 149},        {"sqsubset", 152},   {"sqsupset", 153},    {"doteq", 156},       {"simeq", 157},
    {"propto", 158},     {"angle", 159},      {"nleqslant", 135},   {"ngeqslant", 136},   {"nsubseteq", 150},
    {"nsupseteq", 151},  {"sqsubseteq", 154}, {"sqsupseteq", 155},  {"measuredangle", 160},
    {"sphericalangle", 161}, {"circ", 162},
};

// The values are the structure codes that the layout functions compare with, so a new row also
// needs handling there.
const NameValue kStructures[] = {
    {"sum", kTexSum},          {"int", kTexInt},        {"oint", kTexOint},        {"prod", kTexProd},
    {"sqrt", kTexSqrt},        {"frac", kTexFrac},      {"lim", kTexLim},          {"overline", kTexOverline},
    {"underline", kTexUnderline}, {"vec", kTexVec},     {"hat", kTexHat},          {"tilde", kTexTilde},
    {"dot", kTexDot},
};

// Kept apart from the structures because tex_big_operator looks these up itself, directly after an
// operator.
const NameValue kLimits[] = {{"limits", kTexLimits}, {"nolimits", kTexNoLimits}};

// The values are not consecutive; no name gives 3.
const NameValue kFonts[] = {{"rm", 1}, {"gr", 2}, {"it", 4}, {"cal", 5}, {"ru", 6}};

// Long and short names share the values 0 to 3. The comparison heeds case, so "d" is not found.
const NameValue kStyles[] = {{"displaystyle", 0}, {"textstyle", 1}, {"scriptstyle", 2}, {"scriptscriptstyle", 3},
                             {"D", 0},            {"T", 1},         {"S", 2},           {"SS", 3}};

// Factors on the line's starting height, as single-precision values.
const NameFactor kSizes[] = {
    {"tiny", 0.482f},  {"scriptsize", 0.578f}, {"footnotesize", 0.695f}, {"small", 0.83f}, {"normalsize", 1.0f},
    {"large", 1.2f},   {"Large", 1.44f},       {"LARGE", 1.728f},        {"huge", 2.0736f}, {"Huge", 2.488f},
};

// A lookup tells just whether the name is listed, not its position, so the order carries no
// meaning and the caller must work from the name.
const char *const kColours[] = {"black", "red", "green", "blue", "cyan", "yellow",
                                "orange", "magenta", "white", "fore", "back"};

const char *const kFunctions[] = {"arccos", "arcsin", "arctan", "arg", "cos", "cosh", "cot", "coth", "csc", "dec",
                                  "dim",    "exp",    "hom",    "ln",  "log", "sec",  "sin", "sinh", "tan", "tanh"};

// The table size is deduced, so rows can be added without keeping a count. The search is linear
// and the first match wins.
template <typename T, size_t N>
int find_value(const T (&table)[N], const char *name) {
  for (const T &row : table)
    if (std::strcmp(row.name, name) == 0) return row.value;
  return -1;
}

template <size_t N>
int find_member(const char *const (&table)[N], const char *name) {
  // A hit gives 0, not an index; test the result against -1 and not for truth.
  for (const char *row : table)
    if (std::strcmp(row, name) == 0) return 0;
  return -1;
}

bool is_escape(const GlobalState *st, uint32_t c) { return static_cast<int32_t>(c) == st->tex_escape_char; }

// Codes that end a command name.
bool ends_name(const GlobalState *st, uint32_t c) {
  // Digits and commas do not end a name: \alpha2 is read as the single name "alpha2", and \, can
  // be a name of its own.
  if (is_escape(st, c)) return true;
  switch (c) {
    case 0: case ' ': case '{': case '}': case '^': case '_': case '$': case '[': case ']':
    case '-': case '+': case '/': case '*': case '=': case '(': case ')':
      return true;
    default:
      return false;
  }
}

int code_count(const GlobalState *st) {
  // The count is held to 0..256, which bounds the index in the loops over line_codes.
  int n = st->line_code_count;
  if (n < 0) return 0;
  return n > 256 ? 256 : n;
}

// Reads a command at the escape character at position pos.
int read_command(GlobalState *st, int pos) {
  const int n = code_count(st);
  const uint32_t *codes = st->line_codes;
  if (pos + 1 >= n) {
    // An escape character at the end of the line: an empty name.
    st->tex_token_pos = n;
    st->tex_command_name[0] = '\0';
    st->tex_token_kind = kTexCommand;
    return kTexCommand;
  }
  uint32_t d = codes[pos + 1];
  // An escaped structural character is plain text, so \{ gives the character '{' and opens no
  // group.
  if (is_escape(st, d) || d == '{' || d == '}' || d == '^' || d == '_' || d == '$' || d == '[' || d == ']') {
    st->tex_token_pos = pos + 2;
    st->tex_token_kind = kTexCharacter;
    return static_cast<int>(d);
  }
  int p = pos + 1;
  int len = 0;
  bool overlong = false;
  // Runs on past 32 characters without storing them, so that the whole name is consumed. If the
  // first code already ends a name, as in \-, the name is empty and '-' remains for the next
  // token.
  while (p < n && !ends_name(st, codes[p])) {
    if (len < 32) {
      // Codes outside ASCII are kept as a byte no command name holds.
      uint32_t c = codes[p];
      st->tex_command_name[len++] = (c >= 32 && c < 127) ? static_cast<char>(c) : '\x7F';
    } else {
      overlong = true;
    }
    ++p;
  }
  st->tex_command_name[len] = '\0';
  // A name longer than the 32 characters kept matches no command.
  if (overlong) st->tex_command_name[0] = '\x7F';
  // The loop stops at '=', so \not= arrives here as "not" and is joined by hand. With a blank
  // between them the name stays "not".
  if (std::strcmp(st->tex_command_name, "not") == 0 && p < n && codes[p] == '=') {
    std::strcpy(st->tex_command_name, "not=");
    ++p;
  }
  // One blank after the name only separates it from the text and is swallowed; a second one
  // remains.
  if (p < n && codes[p] == ' ') ++p;
  st->tex_token_pos = p;
  st->tex_token_kind = kTexCommand;
  return kTexCommand;
}

}  // namespace

// ---- Settings -----------------------------------------------------------------

void texmod(const char *keyword) {
  GlobalState *st = enter_query("texmod");
  int k = match_keyword(st, keyword, "OFF +ON  ", 2);
  // The match counts from 1, so OFF stores 0 and ON 1; an unknown keyword leaves the mode
  // unchanged.
  if (k > 0) st->tex_mode = k - 1;
}

void texopt(const char *value, const char *option) {
  GlobalState *st = enter_query("texopt");
  // The option is matched first because it decides which values are allowed: STAN or VECT for
  // BRAC, OFF or ON for the other two.
  int k = match_keyword(st, option, "LIMI+ITAL+BRAC", 3);
  if (k == 0) return;
  if (k == 3) {
    int v = match_keyword(st, value, "STAN+VECT", 2);
    if (v > 0) st->tex_bracket_mode = static_cast<char>(v - 1);
    return;
  }
  int v = match_keyword(st, value, "OFF +ON  ", 2);
  if (v == 0) return;
  if (k == 1) {
    st->tex_limits_on = v - 1;
  } else {
    st->tex_italic = v - 1;
  }
}

void texval(double x, const char *keyword) {
  GlobalState *st = enter_query("texval");
  int k = match_keyword(st, keyword, "EXP +H1BR+H2BR+VBRA+OPER+WBRA", 6);
  if (k == 0) return;
  // The two bracket factors must be positive. Written as a negation, the test also turns away NaN,
  // which x <= 0.0 would let through. The other settings take zero and negative values.
  if ((k == 4 || k == 6) && !(x > 0.0)) {
    warn(st, 2);
    return;
  }
  switch (k) {
    case 1: st->tex_exponent_factor = x; break;
    case 2: st->tex_bracket_inner_space = x; break;
    case 3: st->tex_bracket_outer_space = x; break;
    case 4: st->tex_bracket_height_factor = x; break;
    case 5: st->tex_operator_space = x; break;
    default: st->tex_bracket_width_factor = x; break;
  }
}

// ---- Tokenizer ------------------------------------------------------------------

int tex_next_token(GlobalState *st) {
  // Delivers one token and leaves tex_token_pos behind it. Characters come back as their codes
  // with the kind set beside them; kTexEnd leaves the kind as it was.
  const int n = code_count(st);
  const uint32_t *codes = st->line_codes;
  int pos = st->tex_token_pos;
  if (pos < 0) pos = 0;
  if (st->tex_math_mode) {
    while (pos < n && codes[pos] == ' ') ++pos;
    if (pos >= n) {
      st->tex_token_pos = n;
      return kTexEnd;
    }
  }
  for (;;) {
    if (pos >= n) {
      st->tex_token_pos = n;
      return kTexEnd;
    }
    uint32_t c = codes[pos];
    // Tested before the switch, so the escape character wins even if it is set to one of the
    // characters handled there.
    if (is_escape(st, c)) return read_command(st, pos);
    // The characters with a special role end at '}', code 125; anything above is ordinary text.
    if (c > 125) {
      st->tex_token_pos = pos + 1;
      st->tex_token_kind = kTexCharacter;
      // A code too large for a positive int would turn negative, so it becomes a blank.
      return static_cast<int>(c > 0x7FFFFFFFu ? 32 : c);
    }
    if (c == 0) {
      // The position stays on the zero code, so further calls report the end again.
      st->tex_token_pos = pos;
      return kTexEnd;
    }
    ++pos;
    st->tex_token_pos = pos;
    switch (c) {
      case ' ':
        // Blanks carry no meaning in math mode; the continue belongs to the outer loop and goes on
        // to the next code.
        if (st->tex_math_mode) continue;
        st->tex_token_kind = kTexCharacter;
        return ' ';
      case '$':
        // The dollar sign switches the mode without giving a token, so a call may return with
        // another mode than it began with.
        st->tex_math_mode = !st->tex_math_mode;
        continue;
      case '[':
      case ']':
        // Brackets are structural just while a root index is open; elsewhere they are printed.
        st->tex_token_kind = st->tex_root_index_open == 1 ? kTexStructural : kTexCharacter;
        return static_cast<int>(c);
      case '^':
      case '_':
        // Outside math mode these two are ordinary characters.
        if (!st->tex_math_mode) {
          st->tex_token_kind = kTexCharacter;
          return static_cast<int>(c);
        }
        st->tex_token_kind = kTexStructural;
        return c == '^' ? kTexExponentMark : kTexIndexMark;
      case '{':
      case '}':
        st->tex_token_kind = kTexStructural;
        return static_cast<int>(c);
      default:
        st->tex_token_kind = kTexCharacter;
        return static_cast<int>(c);
    }
  }
}

// Looks ahead without changing the tokenizer's state. The result is the raw code, so an exponent
// shows as '^' and not as kTexExponentMark, and a dollar sign is not acted on. At the end of the
// line it is 0.
int tex_peek_nonblank(GlobalState *st) {
  const int n = code_count(st);
  for (int pos = st->tex_token_pos < 0 ? 0 : st->tex_token_pos; pos < n; ++pos) {
    uint32_t c = st->line_codes[pos];
    if (c != ' ') return c > 0x7FFFFFFFu ? 32 : static_cast<int>(c);
  }
  return 0;
}

// Returns -1 for a name not in the category. Otherwise the result is the row's value, or 0 where
// the name alone matters or the number goes to *factor, which may be null.
int tex_lookup_command(const char *name, int category, double *factor) {
  switch (category) {
    case kTexGreek: return find_value(kGreek, name);
    case kTexSpacing: {
      int v = find_value(kSpacing, name);
      if (v == -1) return -1;  // no row has the value -1
      // In character heights: "quad" gives 18 / 18 = 1, "," gives 3 / 18, about 0.167, and "!"
      // moves back by the same amount.
      if (factor) *factor = v / 18.0;
      return 0;
    }
    case kTexSymbol: return find_value(kSymbols, name);
    case kTexStructure: return find_value(kStructures, name);
    case kTexLimitsCategory: return find_value(kLimits, name);
    case kTexFont: return find_value(kFonts, name);
    case kTexStyle: return find_value(kStyles, name);
    case kTexSize:
      for (const NameFactor &row : kSizes) {
        if (std::strcmp(row.name, name) == 0) {
          // The factor goes through the pointer because the return value is an int and would cut
          // 0.83 to 0.
          if (factor) *factor = row.factor;
          return 0;
        }
      }
      return -1;
    case kTexColour: return find_member(kColours, name);
    case kTexFunction: return find_member(kFunctions, name);
    case kTexCopyright: return std::strcmp(name, "copyright") == 0 ? 0 : -1;
    case kTexDiameter: return std::strcmp(name, "diameter") == 0 ? 0 : -1;
    default: return -1;
  }
}
