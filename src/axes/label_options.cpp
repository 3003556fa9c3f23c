// Label, tick and name options of the axes, and the same routines' forms for
// bar, pie, contour and polar labels.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axes.h"
#include "kernel/kernel.h"

namespace {

// The first three characters of an option, upper-cased.
void option_word(const char *text, char word[4]) {
  // A null or empty text gives an empty word, and a text of one or two characters a shorter one.
  // At most three characters are taken, so the terminator always fits: "xyz" gives "XYZ", "Bars"
  // gives "BAR".
  int i = 0;
  for (; text && i < 3 && text[i] != '\0'; ++i) {
    const char c = text[i];
    // Only the ASCII letters a to z are changed; digits, blanks and other characters pass through.
    word[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  word[i] = '\0';
}

// The whole shortened word has to agree: "bar labels" matches "BAR", but "ba" does not. The word
// compared with must therefore be upper case and no longer than three characters.
bool is_option(const char *text, const char *word) {
  char w[4];
  option_word(text, w);
  return std::strcmp(w, word) == 0;
}

// Whether the axis string names axis letter (X, Y or Z) among its first three characters.
bool names_axis(const char *axes, char letter) {
  char w[4];
  option_word(axes, w);
  return std::strchr(w, letter) != nullptr;
}

// Elements 0, 1 and 2 of the field belong to X, Y and Z. Axes that are not named keep their value.
void store_setting(const char *axes, int value, int field[3]) {
  store_axis_setting(axes, value, &field[0], &field[1], &field[2]);
}

// Matches a keyword and stores its position - 1 into the named axes.
void store_keyword(GlobalState *st, const char *keyword, const char *list, int n, const char *axes, int field[3]) {
  // Positions count from 1 and 0 means no match, which leaves the fields as they were. With
  // "AUTO+LEFT+RIGH", LEFT is position 2 and is stored as 1.
  const int k = match_keyword(st, keyword, list, n);
  if (k > 0) store_setting(axes, k - 1, field);
}

// Indexed by the type code that set_label_type stores. The order must stay the same as in the
// keyword list of labels, or getlab would report another type than the one chosen.
const char *const kLabelTypeNames[17] = {"NONE", "FLOAT", "EXP",   "LOG",   "CLOG",  "ELOG", "MAP",  "DMAP", "LMAP",
                                         "TIME", "HOUR",  "SECONDS", "MYLAB", "FEXP", "DATE", "MAPN", "XEXP"};

// The axis index a is 0-based. The three dependent fields return to their defaults before the
// switch, so nothing of the former type remains: going from TIME (9) to FLOAT (1) sets the kind
// back from 1 to 0. NONE, FLOAT, MYLAB and FEXP use just these defaults.
void set_label_type(GlobalState *st, int a, int type) {
  st->label_type[a] = type;
  st->label_kind[a] = 0;
  st->label_exponent_style[a] = 0;
  st->label_log_form[a] = 2;
  switch (type) {
    case 2:
    case 16:
      st->label_exponent_style[a] = 1;
      break;
    case 3:
      st->label_log_form[a] = 1;
      break;
    // CLOG has the same form as LOG and differs from it only in the exponent style.
    case 4:
      st->label_log_form[a] = 1;
      st->label_exponent_style[a] = 1;
      break;
    case 5:
      st->label_log_form[a] = 3;
      break;
    case 6:
    case 7:
    case 8:
    case 15:
      st->label_kind[a] = 2;
      break;
    case 9:
    case 10:
    case 11:
      st->label_kind[a] = 1;
      break;
    case 14:
      st->label_kind[a] = 3;
      break;
    default:
      break;
  }
}

// The routine name is passed on to enter_query, so both callers share one body. Digits outside -2
// to 100 change nothing. The chart words are tried first; whatever is left is read as a string of
// axis letters.
void set_digits(const char *routine, int ndig, const char *cax) {
  GlobalState *st = enter_query(routine);
  if (check_range(st, ndig, -2, 100) != 0) return;
  if (is_option(cax, "BAR")) {
    st->bar_label_digits = ndig;
  } else if (is_option(cax, "CON")) {
    st->contour_label_digits = ndig;
  } else if (is_option(cax, "PIE")) {
    // PIE sets both counts together, while DAT and PER below set one each.
    st->pie_percent_digits = ndig;
    st->pie_data_digits = ndig;
  } else if (is_option(cax, "DAT")) {
    st->pie_data_digits = ndig;
  } else if (is_option(cax, "PER")) {
    st->pie_percent_digits = ndig;
  } else if (ndig == -2) {
    // -2 only switches the automatic choice on and leaves the stored count alone. Any other value
    // stores the count and switches it off, for the named axes only: after digits(-2, "XY"),
    // digits(3, "X") leaves Y automatic.
    store_setting(cax, 1, st->label_digits_auto);
  } else {
    store_setting(cax, ndig, st->label_digits);
    store_setting(cax, 0, st->label_digits_auto);
  }
}

}  // namespace

// The letters may come in any order and either case, but only within the first three characters. A
// slot is written only if its letter occurs, so the pointers of named axes must be valid.
void store_axis_setting(const char *axes, int value, int *x_slot, int *y_slot, int *z_slot) {
  char w[4];
  option_word(axes, w);
  if (std::strchr(w, 'X')) *x_slot = value;
  if (std::strchr(w, 'Y')) *y_slot = value;
  if (std::strchr(w, 'Z')) *z_slot = value;
}

void swap_axis_settings(GlobalState *st, int a, int b) {
  // Axis numbers are 1-based here, unlike the array indices below. Numbers outside 1 to 3, or an
  // axis paired with itself, leave everything unchanged.
  if (a < 1 || a > 3 || b < 1 || b > 3 || a == b) return;
  const int i = a - 1, j = b - 1;
  // A per-axis integer setting moves with its axis only if it is listed here.
  int *const fields[] = {st->label_kind,        st->axis_line_on,      st->label_type,       st->label_distance,
                         st->name_distance,     st->label_digits,      st->label_digits_auto, st->tick_count,
                         st->axis_log,          st->label_log_form,    st->label_exponent_style,
                         st->user_label_count,  st->tick_position,     st->label_position,   st->label_orientation,
                         st->end_labels,        st->name_justification, st->label_justification};
  int m = 0;
  {
    // The counts can be negative, so their size is used. The larger one decides, so that the
    // longer list moves completely: counts of -5 and 12 exchange 12 texts. The limit of 100 is the
    // number of text slots each axis has in user_labels; going beyond it would run into the next
    // axis.
    const int ci = std::abs(st->user_label_count[i]), cj = std::abs(st->user_label_count[j]);
    m = ci > cj ? ci : cj;
    if (m > 100) m = 100;
  }
  for (int *f : fields) {
    const int t = f[i];
    f[i] = f[j];
    f[j] = t;
  }
  // Room for the 32 characters copied at a time and the terminator.
  char scratch[33];
  for (int k = 0; k < m; ++k) {
    char *p = st->user_labels[100 * i + k];
    char *q = st->user_labels[100 * j + k];
    copy_string(scratch, p, 32);
    copy_string(p, q, 32);
    copy_string(q, scratch, 32);
  }
  for (int part = 0; part < 4; ++part) {
    const int t = st->axis_part_colour[i][part];
    st->axis_part_colour[i][part] = st->axis_part_colour[j][part];
    st->axis_part_colour[j][part] = t;
  }
}

// ---- Labels -------------------------------------------------------------------------

void labels(const char *clab, const char *cax) {
  GlobalState *st = enter_query("labels");
  if (is_option(cax, "BAR")) {
    const int k = match_keyword(st, clab, "NONE+SECO+FIRS+MAXI+MINI+DELT+POSI", 7);
    if (k > 0) st->bar_label_type = k - 1;
    return;
  }
  if (is_option(cax, "PIE")) {
    const int k = match_keyword(st, clab, "NONE+PERC+DATA+BOTH", 4);
    if (k > 0) st->pie_label_type = k - 1;
    return;
  }
  if (is_option(cax, "CON")) {
    const int k = match_keyword(st, clab, "NONE+FLOA+CONL", 3);
    if (k > 0) st->contour_label_mode = k - 1;
    return;
  }
  // Names of three letters are padded with a blank to keep every entry four characters wide. The
  // 17 entries and 16 plus signs take 84 characters, which fits the buffer.
  char list[100];
  copy_string(list, "NONE+FLOA+EXP +LOG +CLOG+ELOG+MAP +DMAP+", 99);
  append_string(list, "LMAP+TIME+HOUR+SECO+MYLA+FEXP+DATE+MAPN+XEXP", 99);
  const int k = match_keyword(st, clab, list, 17);
  if (k == 0) return;
  // The type goes through set_label_type rather than store_setting because the dependent fields
  // have to follow it.
  for (int a = 0; a < 3; ++a)
    if (names_axis(cax, static_cast<char>('X' + a))) set_label_type(st, a, k - 1);
}

void labdig(int ndig, const char *cax) { set_digits("labdig", ndig, cax); }
void digits(int ndig, const char *cax) { set_digits("digits", ndig, cax); }

void intax() {
  if (!enter_routine(1, 3, "intax")) return;
  // -1 is stored as the digit count of all three axes, which also ends the automatic choice there.
  digits(-1, "xyz");
}

void labdis(int ndis, const char *cax) {
  GlobalState *st = enter_query("labdis");
  if (is_option(cax, "CON")) {
    // Only the contour distance is range-checked; axis distances are stored as given.
    if (check_range(st, ndis, 1, 10000) == 0) st->contour_label_distance = ndis;
    return;
  }
  store_setting(cax, ndis, st->label_distance);
}

void labjus(const char *copt, const char *cax) {
  GlobalState *st = enter_query("labjus");
  store_keyword(st, copt, "AUTO+LEFT+RIGH+OUTW+INWA", 5, cax, st->label_justification);
}

void labmod(const char *ckey, const char *cval, const char *cax) {
  GlobalState *st = enter_query("labmod");
  char key[4];
  option_word(ckey, key);
  // One row for each keyword-valued date option. The count must agree with the number of names in
  // the list, and the list order defines the stored codes. The table is built on each call because
  // its last column points into the current state.
  struct DateKey {
    const char *key;
    const char *list;
    int n;
    int *field;
  } keys[] = {
      {"YEA", "FULL+SHOR+NONE", 3, st->year_form},
      {"DAY", "NAME+SHOR+NONE+FULL+LONG", 5, st->day_form},
      {"MON", "NAME+SHOR+NONE+FULL+LONG+TINY", 6, st->month_form},
      {"LAN", "ENGL+GERM+SPAN", 3, st->date_language},
      {"FOR", "DMY +DYM +MDY +MYD +YDM +YMD ", 6, st->date_order},
      {"CAS", "NONE+UPPE", 2, st->date_case},
      {"STE", "DAYS+MONT+QUAR+HALF+YEAR+DMON+DYEA+QYEA", 8, st->date_label_step},
  };
  if (std::strcmp(key, "SEP") == 0) {
    // The separator is the character itself, not a keyword. A null or empty value stores 0, and
    // the signed cast gives bytes above 127 a negative code on every platform.
    store_setting(cax, static_cast<signed char>(cval ? cval[0] : '\0'), st->date_separator);
    return;
  }
  for (const DateKey &k : keys) {
    if (std::strcmp(key, k.key) == 0) {
      store_keyword(st, cval, k.list, k.n, cax, k.field);
      return;
    }
  }
  warn_detail_text(st, 2, ckey ? ckey : "");
}

void labpos(const char *cpos, const char *cax) {
  GlobalState *st = enter_query("labpos");
  if (is_option(cax, "BAR")) {
    // Codes by keyword position. LEFT and ABOV share 21, RIGH and BELO share 23, so one code
    // serves two names.
    static const int kCodes[8] = {0, 22, 12, 21, 21, 23, 23, 32};
    const int k = match_keyword(st, cpos, "AUTO+INSI+OUTS+LEFT+ABOV+RIGH+BELO+CENT", 8);
    if (k > 0) st->bar_label_position = kCodes[k - 1];
    return;
  }
  if (is_option(cax, "PIE")) {
    const int k = match_keyword(st, cpos, "INTE+EXTE+ALIG", 3);
    if (k > 0) st->pie_label_position = k - 1;
    return;
  }
  store_keyword(st, cpos, "TICK+CENT+SHIF", 3, cax, st->label_position);
}

void labtyp(const char *ctype, const char *cax) {
  GlobalState *st = enter_query("labtyp");
  if (is_option(cax, "PIE")) {
    const int k = match_keyword(st, ctype, "CENT+LEFT+RIGH+TYPS+OUTW+INWA", 6);
    if (k > 0) st->pie_label_justification = k - 1;
    return;
  }
  if (is_option(cax, "POL")) {
    // HORI is the only keyword accepted here. The flag is cleared again by the axis form below
    // when it names Y.
    if (match_keyword(st, ctype, "HORI", 1) > 0) st->polar_labels_horizontal = 1;
    return;
  }
  if (is_option(cax, "CON")) {
    const int k = match_keyword(st, ctype, "HORI+VERT", 2);
    if (k > 0) st->contour_label_orientation = k - 1;
    return;
  }
  const int k = match_keyword(st, ctype, "HORI+VERT", 2);
  if (k == 0) return;
  store_setting(cax, k - 1, st->label_orientation);
  // Naming Y clears the polar flag for HORI as well as for VERT.
  if (names_axis(cax, 'Y')) st->polar_labels_horizontal = 0;
}

void labclr(int nclr, const char *copt) {
  GlobalState *st = enter_query("labclr");
  char key[5];
  option_word(copt, key);
  // The blank brings the three-letter word to the four characters of the targets: "bar" becomes
  // "BAR ". A shorter word such as "BA" still matches none.
  append_string(key, " ", 4);
  static const char *const kTargets[3] = {"BAR ", "PIE ", "CON "};
  int target = -1;
  for (int k = 0; k < 3; ++k)
    if (std::strcmp(key, kTargets[k]) == 0) target = k;
  if (target < 0) {
    warn_detail_text(st, 2, copt ? copt : "");
    return;
  }
  // An upper limit below the lower one means no upper bound, so every colour from -1 up is
  // accepted.
  if (check_range(st, nclr, -1, -2) != 0) return;
  if (target == 0) st->bar_label_colour = nclr;
  if (target == 1) st->pie_label_colour = nclr;
  if (target == 2) st->contour_label_colour = nclr;
}

void rgtlab() {
  GlobalState *st = enter_query("rgtlab");
  st->labels_right_justified = 1;
}

void timopt() {
  GlobalState *st = enter_query("timopt");
  st->time_label_colons = 1;
}

void neglog(double eps) {
  GlobalState *st = enter_query("neglog");
  // Written as a negation so that NaN is refused along with zero and negative values, before the
  // logarithm is taken.
  if (!(eps > 0)) {
    warn(st, 2);
    return;
  }
  st->log_substitute_on = 1;
  // The exponent is kept, not the value: 0.001 is stored as -3.
  st->log_substitute_exponent = std::log10(eps);
}

void nochek() {
  GlobalState *st = enter_query("nochek");
  st->check_points = 0;
}

void lsechk(const char *copt) {
  GlobalState *st = enter_routine(0, 0, "lsechk");
  if (!st) return;
  const int k = match_keyword(st, copt, "ON  +OFF ", 2);
  // ON is stored as 0 and OFF as 1, so a nonzero setting means off.
  if (k > 0) st->lsechk_setting = static_cast<uint8_t>(k - 1);
}

// ---- Ticks ------------------------------------------------------------------------------

void ticks(int nticks, const char *cax) {
  GlobalState *st = enter_query("ticks");
  if (check_range(st, nticks, 0, 1000) == 0) store_setting(cax, nticks, st->tick_count);
}

void ticlen(int nmaj, int nmin) {
  GlobalState *st = enter_query("ticlen");
  // Both lengths are checked before either is stored, so two bad values are both reported and one
  // bad value leaves both lengths unchanged.
  const int bad_major = check_range(st, nmaj, 1, 10000);
  const int bad_minor = check_range(st, nmin, 1, 10000);
  if (bad_major || bad_minor) return;
  st->major_tick_length = nmaj;
  st->minor_tick_length = nmin;
}

void ticmod(const char *copt, const char *cax) {
  GlobalState *st = enter_query("ticmod");
  // These codes differ from those of the STE option in labmod, where DAYS is 0: here NONE is 0 and
  // DAYS is 1.
  store_keyword(st, copt, "NONE+DAYS+MONT+QUAR+HALF+YEAR+DMON+HOUR", 8, cax, st->date_tick_mode);
}

void ticpos(const char *copt, const char *cax) {
  GlobalState *st = enter_query("ticpos");
  store_keyword(st, copt, "LABE+REVE+CENT", 3, cax, st->tick_position);
}

void logtic(const char *copt) {
  GlobalState *st = enter_query("logtic");
  const int k = match_keyword(st, copt, "AUTO+FULL", 2);
  if (k > 0) st->log_tick_mode = k - 1;
}

// ---- Names and the parts of the sides ------------------------------------------------------

void name(const char *cstr, const char *cax) {
  GlobalState *st = enter_query("name");
  // A null text is stored as an empty name. Several axes can receive the same name in one call.
  for (int a = 0; a < 3; ++a)
    if (names_axis(cax, static_cast<char>('X' + a))) copy_string(st->axis_names[a], cstr ? cstr : "", 132);
}

void namdis(int ndis, const char *cax) {
  GlobalState *st = enter_query("namdis");
  store_setting(cax, ndis, st->name_distance);
}

void namjus(const char *copt, const char *cax) {
  GlobalState *st = enter_query("namjus");
  store_keyword(st, copt, "CENT+LEFT+RIGH", 3, cax, st->name_justification);
}

void hname(int nhname) {
  GlobalState *st = enter_query("hname");
  if (check_range(st, nhname, 1, 10000) == 0) st->name_height = nhname;
}

void nograf() {
  GlobalState *st = enter_query("nograf");
  st->axes_suppressed = 1;
}

void noline(const char *cax) {
  GlobalState *st = enter_query("noline");
  store_setting(cax, 0, st->axis_line_on);
}

void setgrf(const char *c1, const char *c2, const char *c3, const char *c4) {
  GlobalState *st = enter_routine(1, 1, "setgrf");
  if (!st) return;
  // Lower x axis, left y axis, upper x axis, right y axis.
  const char *const given[4] = {c1, c2, c3, c4};
  // The sides are stored counter-clockwise from the lower x axis: lower, right, upper, left. The
  // second argument, the left y axis, therefore goes to element 3.
  static const int kSide[4] = {0, 3, 2, 1};
  for (int k = 0; k < 4; ++k) {
    const int v = match_keyword(st, given[k], "NONE+LINE+TICK+LABE+NAME", 5);
    // A keyword that does not match leaves its own side unchanged; the other sides are still set.
    if (v > 0) st->side_parts[kSide[k]] = v - 1;
  }
}

// ---- Queries ------------------------------------------------------------------------------------

void getdig(int *nx, int *ny, int *nz) {
  GlobalState *st = enter_routine(1, 3, "getdig");
  if (!st) return;
  // This is the stored count even while the automatic choice is on. As in the other queries, a
  // null pointer skips that axis.
  if (nx) *nx = st->label_digits[0];
  if (ny) *ny = st->label_digits[1];
  if (nz) *nz = st->label_digits[2];
}

int gethnm() {
  GlobalState *st = enter_routine(1, 3, "gethnm");
  // 0 means the routine could not be entered; hname itself accepts no height below 1.
  return st ? st->name_height : 0;
}

void getlab(char *cx, char *cy, char *cz) {
  GlobalState *st = enter_routine(1, 3, "getlab");
  if (!st) return;
  char *const out[3] = {cx, cy, cz};
  for (int a = 0; a < 3; ++a) {
    // A type outside the name table gives an empty string instead of reading past its end.
    const int type = st->label_type[a];
    if (out[a]) copy_string(out[a], type >= 0 && type < 17 ? kLabelTypeNames[type] : "", 7);
  }
}

void getsp1(int *nx, int *ny, int *nz) {
  GlobalState *st = enter_routine(1, 3, "getsp1");
  if (!st) return;
  if (nx) *nx = st->label_distance[0];
  if (ny) *ny = st->label_distance[1];
  if (nz) *nz = st->label_distance[2];
}

void getsp2(int *nx, int *ny, int *nz) {
  GlobalState *st = enter_routine(1, 3, "getsp2");
  if (!st) return;
  if (nx) *nx = st->name_distance[0];
  if (ny) *ny = st->name_distance[1];
  if (nz) *nz = st->name_distance[2];
}

void gettcl(int *nmaj, int *nmin) {
  GlobalState *st = enter_routine(1, 3, "gettcl");
  if (!st) return;
  if (nmaj) *nmaj = st->major_tick_length;
  if (nmin) *nmin = st->minor_tick_length;
}

void gettic(int *nx, int *ny, int *nz) {
  GlobalState *st = enter_routine(1, 3, "gettic");
  if (!st) return;
  if (nx) *nx = st->tick_count[0];
  if (ny) *ny = st->tick_count[1];
  if (nz) *nz = st->tick_count[2];
}
