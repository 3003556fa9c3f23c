// The ten built-in vector alphabets: the table of six character sets, its
// registration, basalf and getalf.
#include "kernel/kernel.h"
#include "text/alphabets/alphabets.h"
#include "text/text.h"

namespace {

// Fills the character-set table in the global state, from which text in the current vector
// alphabet is drawn. Each alphabet routine enters through enter_routine, clears the table with
// init_alphabet, then registers six sets in a fixed order: roman, Greek, mathematical, italic,
// script, Russian. A set's number is its place in that order, so reordering the calls changes what
// basalf selects. basalf and getalf work on the selected set number alone, which loading another
// alphabet leaves as it was.
void register_set(GlobalState *st, const GlyphSetData &d) {
  register_charset(st, d.x_table, d.y_table, d.coordinate_count, d.index_table, d.index_words, d.slots);
}

// Sets shared by several alphabets.
void register_greek_set(GlobalState *st) { register_set(st, greek_set); }
void register_math_set(GlobalState *st) { register_set(st, math_set); }
// Zero counts make register_charset reuse the tables of set 1, so italic text takes the roman
// glyph data; only the slot count, 102, is its own.
void register_empty_italic_set(GlobalState *st) { register_charset(st, nullptr, nullptr, 0, nullptr, 0, 102); }
void register_script_set(GlobalState *st) { register_set(st, script_set); }
void register_cyrillic_set(GlobalState *st) { register_set(st, cyrillic_set); }
void register_complx_roman_set(GlobalState *st) { register_set(st, complx_roman_set); }
void register_complx_italic_set(GlobalState *st) { register_set(st, complx_italic_set); }
void register_gothic_roman_set(GlobalState *st) { register_set(st, gothic_roman_set); }
void register_gothic_italic_set(GlobalState *st) { register_set(st, gothic_italic_set); }
void register_gothic_script_set(GlobalState *st) { register_set(st, gothic_script_set); }

// The sets 2..6 of the alphabets whose Greek set is the shared one.
void register_common_sets(GlobalState *st) {
  // The roman set must already be registered: these calls append from set 2 on, and the italic one
  // copies entry 0.
  register_greek_set(st);
  register_math_set(st);
  register_empty_italic_set(st);
  register_script_set(st);
  register_cyrillic_set(st);
}

void outline_alphabet(const char *name, int number, const GlyphSetData &roman) {
  GlobalState *st = enter_routine(1, 3, name);
  if (!st) return;
  init_alphabet(st, number);
  register_set(st, roman);
  register_common_sets(st);
}

}  // namespace

// Must run before the sets are registered, since it resets the count that register_charset appends
// at. It also clears font_kind, which is why bmpfnt sets its own kind only after calling complx.
void init_alphabet(GlobalState *st, int number) {
  st->font_kind = 0;
  st->charset_count = 0;
  st->charset_index_total = 0;
  st->loaded_charset = 0;
  st->alphabet_number = number;
  for (int i = 0; i < 6; ++i) {
    int set = i + 1;
    // Set 4 shares the grid of set 1 because in these alphabets it borrows the roman tables;
    // alphabet 1 also has a Greek set of its own on the 6 by 7 grid.
    if (number == 1 && (set == 1 || set == 2 || set == 4)) {
      st->charset_x_units[i] = 6;
      st->charset_y_units[i] = 7;
      st->charset_spacing[i] = 0.0;
    } else if (number > 10 && (set == 1 || set == 4)) {
      st->charset_x_units[i] = 200;
      st->charset_y_units[i] = 200;
      // The single-precision constant is widened, giving about 0.200000003 rather than the double
      // 0.2.
      st->charset_spacing[i] = static_cast<double>(0.2f);
    } else {
      st->charset_x_units[i] = 20;
      st->charset_y_units[i] = 21;
      st->charset_spacing[i] = 0.25;
    }
  }
  // Script gets no extra spacing, except in alphabet 7, whose own script set keeps the 0.25 from
  // the loop.
  if (number != 7) st->charset_spacing[4] = 0.0;
  st->fixed_pitch_cell_factor = static_cast<double>(1.4f);
  st->blank_width_units = number == 1 ? 6 : number <= 10 ? 9 : 60;
}

// Appends one set; a seventh is ignored. The sign of nc carries the packing: 500 means 500 packed
// coordinates, -500 means 500 unpacked ones, and 0 shares those of set 1.
void register_charset(GlobalState *st, const int16_t *xt, const int16_t *yt, int nc, const int16_t *it,
                      int ni, int slots) {
  int k = st->charset_count;
  if (k >= 6) return;
  if (nc != 0) {
    st->charset_x_table[k] = xt;
    st->charset_y_table[k] = yt;
    st->charset_packed[k] = nc > 0 ? 1 : 0;
    st->charset_coordinate_count[k] = nc > 0 ? nc : -nc;
  } else {
    st->charset_x_table[k] = st->charset_x_table[0];
    st->charset_y_table[k] = st->charset_y_table[0];
    st->charset_packed[k] = st->charset_packed[0];
    st->charset_coordinate_count[k] = st->charset_coordinate_count[0];
  }
  if (ni != 0) {
    st->charset_index_table[k] = it;
    st->charset_index_words[k] = ni;
    // The start is the total before this set is added. With index sizes 100, 100, 100, 0, 100, 100
    // the starts are 0, 100, 200, 0, 300, 400.
    st->charset_index_start[k] = st->charset_index_total;
  } else {
    st->charset_index_table[k] = st->charset_index_table[0];
    st->charset_index_words[k] = st->charset_index_words[0];
    // A shared index begins where that of set 1 does, and its ni of 0 leaves the running total
    // unchanged.
    st->charset_index_start[k] = 0;
  }
  st->charset_slots[k] = slots;
  st->charset_count = k + 1;
  st->charset_index_total += ni;
}

// ---- Exported alphabet routines ----------------------------------------------

void kelalf() {
  GlobalState *st = enter_routine(1, 3, "kelalf");
  if (!st) return;
  init_alphabet(st, 1);
  register_set(st, kelalf_roman_set);
  register_set(st, kelalf_greek_set);
  register_math_set(st);
  register_empty_italic_set(st);
  register_script_set(st);
  register_cyrillic_set(st);
}

void complx() {
  GlobalState *st = enter_routine(1, 3, "complx");
  if (!st) return;
  init_alphabet(st, 3);
  register_complx_roman_set(st);
  register_greek_set(st);
  register_math_set(st);
  register_complx_italic_set(st);
  register_script_set(st);
  register_cyrillic_set(st);
}

void simplx() {
  GlobalState *st = enter_routine(1, 3, "simplx");
  if (!st) return;
  init_alphabet(st, 4);
  register_set(st, simplx_roman_set);
  register_set(st, simplx_greek_set);
  register_math_set(st);
  register_empty_italic_set(st);
  register_script_set(st);
  register_cyrillic_set(st);
}

void duplx() {
  GlobalState *st = enter_routine(1, 3, "duplx");
  if (!st) return;
  init_alphabet(st, 5);
  register_set(st, duplx_roman_set);
  register_common_sets(st);
}

void triplx() {
  GlobalState *st = enter_routine(1, 3, "triplx");
  if (!st) return;
  init_alphabet(st, 6);
  register_set(st, triplx_roman_set);
  register_common_sets(st);
}

void gothic() {
  GlobalState *st = enter_routine(1, 3, "gothic");
  if (!st) return;
  init_alphabet(st, 7);
  register_gothic_roman_set(st);
  register_greek_set(st);
  register_math_set(st);
  // Unlike the alphabets with an empty italic set, this one has its own italic and script data, so
  // nothing is borrowed from set 1.
  register_gothic_italic_set(st);
  register_gothic_script_set(st);
  register_cyrillic_set(st);
}

void helve() { outline_alphabet("helve", 11, helve_roman_set); }
void helves() { outline_alphabet("helves", 12, helves_roman_set); }
void helvet() { outline_alphabet("helvet", 13, helvet_roman_set); }
void serif() { outline_alphabet("serif", 14, serif_roman_set); }

void basalf(const char *keyword) {
  GlobalState *st = enter_query("basalf");
  int k = match_keyword(st, keyword, "STAN+GREE+MATH+ITAL+SCRI+RUSS", 6);
  // An unmatched keyword keeps the previous selection.
  if (k == 0) return;
  st->current_charset = k;
  st->base_charset = k;
}

const char *getalf() {
  static const char *const kNames[6] = {"STANDARD", "GREEK", "MATHEMATIC", "ITALIC", "SCRIPT", "RUSSIAN"};
  GlobalState *st = enter_routine(1, 3, "getalf");
  if (!st) return nullptr;
  int k = st->base_charset;
  // A set number outside 1..6 is reported as STANDARD; the stored value is not corrected.
  if (k < 1 || k > 6) k = 1;
  copy_string(st->alphabet_name_buffer, kNames[k - 1], 11);
  // The result points into the state, so the next getalf call overwrites it.
  return st->alphabet_name_buffer;
}
