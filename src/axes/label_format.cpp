// Axis label texts: numbers, powers of ten, logarithms, times, map degrees,
// user labels and dates, and the measurements built on them.
#include <cmath>
#include <cstring>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// The rows are English, German and Spanish, in the order of the date_language values 0 to 2.
const char *const kMonthNames[3][12] = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Januar", "Februar", "M!arz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
     "Dezember"},
    {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
     "Noviembre", "Diciembre"},
};

// Each week starts with Monday because format_date indexes with the weekday number minus 1.
const char *const kWeekdayNames[3][7] = {
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Sonnabend", "Sonntag"},
    {"Lunes", "Martes", "Mi!ercoles", "Jueves", "Viernes", "S!abado", "Domingo"},
};

// The character that marks an accented letter in the names above.
constexpr char kAccentMark = '!';

void put_char(char *buf, int size, char c) {
  const char s[2] = {c, '\0'};
  append_string(buf, s, size - 1);
}

void put_two_digits(char *buf, int size, long long v) {
  char digits[24];
  format_integer(static_cast<int>(v), digits, sizeof digits, 2, 1);
  append_string(buf, digits, size - 1);
}

// The first n letters of a name; the accent mark and its letter count as one.
void copy_letters(char *out, int capacity, const char *name, int n, bool upper) {
  int len = 0, letters = 0;
  for (const char *p = name; *p && len < capacity - 1; ++p) {
    if (*p != kAccentMark) {
      // The test comes before the count, so a mark inside the first n letters is copied without
      // using one up: "M!arz" cut to 3 letters gives "M!ar".
      if (letters == n) break;
      ++letters;
    }
    char c = *p;
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    out[len++] = c;
  }
  out[len] = '\0';
}

// Appends a time of day, given in seconds, to buf: form 0 is hours and minutes, form 1 the rounded
// hour alone, form 2 hours, minutes and seconds.
void format_times(GlobalState *st, double x, int form, char *buf, int size) {
  long long s = round_half_away(x);
  if (s < 0) {  // 86400 added until the value is not negative
    // The remainder keeps the sign of s, so one addition is enough: -90000 becomes -3600 and then
    // 82800, which is 23 hours.
    s %= 86400;
    if (s < 0) s += 86400;
  }
  long long h = s / 3600, r = s - 3600 * h;
  // Minutes are cut off when seconds follow and rounded when they don't. Rounding can reach 60,
  // hence the carry below: 3599 seconds in form 0 give m = 60, which becomes hour 1, minute 0.
  long long m = form == 2 ? r / 60 : round_nearest(static_cast<double>(r) / 60);
  r -= 60 * m;
  if (m == 60) {
    m = 0;
    ++h;
  }
  // Brings the carry at the end of the day, hour 24, back to 0.
  h %= 24;
  const bool colons = st->time_label_colons == 1;
  if (form == 0) {
    put_two_digits(buf, size, h);
    if (colons) put_char(buf, size, ':');
    put_two_digits(buf, size, m);
  } else if (form == 1) {
    char digits[24];
    // The hour is rounded from s, since h is already cut off: 6000 seconds give 2 here while h is
    // 1.
    format_integer(static_cast<int>(round_half_away(static_cast<double>(s) / 3600) % 24), digits, sizeof digits, 0, 0);
    append_string(buf, digits, size - 1);
  } else {
    put_two_digits(buf, size, h);
    if (colons) put_char(buf, size, ':');
    put_two_digits(buf, size, m);
    if (colons) put_char(buf, size, ':');
    put_two_digits(buf, size, r);
  }
}

// Form 1 keeps the signed number, while forms 2 and 3 fold it into the map range and move the sign
// into a capital or small hemisphere letter. Type 15 is form 2 without the raised "o" that serves
// as degree sign.
void format_map_degrees(GlobalState *st, double x, int i, int type, char *buf, int size) {
  const int form = type == 7 ? 1 : type == 8 ? 3 : 2;
  const int D = st->label_digits[i];
  char number[64];
  if (form != 1) {
    if (i == 0) {
      // Longitudes are moved by a single turn: 190 becomes -170 and is shown as 170 W. The margin
      // of 0.001 keeps a 180 with rounding noise from changing sides.
      if (x > 180.001)
        x -= 360;
      else if (x < -180.001)
        x += 360;
    } else {
      // Latitudes are mirrored at the pole: 100 becomes 80, and -100 becomes -80.
      if (x > 90.001)
        x = 180 - x;
      else if (x < -90.001)
        x = -180 - x;
    }
    format_fixed(std::fabs(x), D, number, sizeof number, 0);
  } else {
    format_fixed(x, D, number, sizeof number, 0);
  }
  append_string(buf, number, size - 1);
  if (type != 15) {
    put_char(buf, size, static_cast<char>(st->exponent_control_char));
    put_char(buf, size, 'o');
    put_char(buf, size, static_cast<char>(st->reset_control_char));
  }
  // Hemisphere letters by axis (x, y; z counts as y) and map form 1..3.
  static const char kPositive[2][3] = {{' ', 'E', 'e'}, {' ', 'N', 'n'}};
  static const char kNegative[2][3] = {{' ', 'W', 'w'}, {' ', 'S', 's'}};
  const int a = i == 0 ? 0 : 1;
  // Values within 0.001 of zero, the equator or the zero meridian, get no letter. In form 1 the
  // table entry is a blank, so only blanks are added.
  if (x > 0.001) {
    put_char(buf, size, ' ');
    put_char(buf, size, kPositive[a][form - 1]);
  } else if (x < -0.001) {
    put_char(buf, size, ' ');
    put_char(buf, size, kNegative[a][form - 1]);
  }
}

// Builds day, month and year as separate texts, then joins them in the chosen order. A day number
// that can't be converted appends nothing.
void format_date(GlobalState *st, double v, int i, char *buf, int size) {
  // Day numbers are ints, as trfdat takes them.
  const int n = round_to_int(v);
  int day, month, year;
  if (!day_number_to_date(st, n, &day, &month, &year)) return;
  const int language = st->date_language[i] >= 0 && st->date_language[i] <= 2 ? st->date_language[i] : 0;
  const bool upper = st->date_case[i] == 1;
  char parts[3][24] = {"", "", ""};  // day, month, year

  switch (st->day_form[i]) {
    case 1:
      format_integer(day, parts[0], sizeof parts[0], 0, 0);
      break;
    case 4:
      format_integer(day, parts[0], sizeof parts[0], 2, 1);
      break;
    case 0:
    case 3: {
      const int w = weekday_of_date(day, month, year);
      const char *name = kWeekdayNames[language][w - 1];
      if (st->day_form[i] == 3)
        copy_letters(parts[0], sizeof parts[0], name, 100, upper);
      else if (language == 1 && w == 6)
        copy_letters(parts[0], sizeof parts[0], "Sa", 2, upper);
      else
        copy_letters(parts[0], sizeof parts[0], name, language == 1 ? 2 : 3, upper);
      break;
    }
    default:
      break;
  }

  switch (st->month_form[i]) {
    case 0:
      copy_letters(parts[1], sizeof parts[1], kMonthNames[language][month - 1], 3, upper);
      break;
    case 3:
      copy_letters(parts[1], sizeof parts[1], kMonthNames[language][month - 1], 100, upper);
      break;
    case 5:
      // German and English month initials are the same, so row 0 serves both languages.
      copy_letters(parts[1], sizeof parts[1], kMonthNames[language == 2 ? 2 : 0][month - 1], 1, upper);
      break;
    case 1:
      format_integer(month, parts[1], sizeof parts[1], 0, 0);
      break;
    case 4:
      format_integer(month, parts[1], sizeof parts[1], 2, 1);
      break;
    default:
      break;
  }

  switch (st->year_form[i]) {
    case 0:
      format_integer(year, parts[2], 5, 0, 0);
      break;
    case 1:
      // The second remainder keeps negative years within 0 to 99: -1 becomes 99.
      format_integer(((year % 100) + 100) % 100, parts[2], sizeof parts[2], 2, 1);
      break;
    default:
      break;
  }

  // Each row lists indices into parts: order 2 gives month, day, year. A form that left its part
  // empty drops out together with its separator.
  static const int kOrder[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  const int order = st->date_order[i] >= 0 && st->date_order[i] <= 5 ? st->date_order[i] : 0;
  bool first = true;
  for (int k = 0; k < 3; ++k) {
    const char *part = parts[kOrder[order][k]];
    if (part[0] == '\0') continue;
    if (!first) put_char(buf, size, static_cast<char>(st->date_separator[i]));
    append_string(buf, part, size - 1);
    first = false;
  }
}

}  // namespace

// The cases are tried in a fixed order: user labels, dates, exponents and the log form take
// precedence over label_kind. buf is emptied first because several of the formatters append to it.
void format_axis_label(GlobalState *st, double v, int index, int log, int axis, char *buf, int size) {
  if (!buf || size <= 0) return;
  buf[0] = '\0';
  if (axis < 1 || axis > 3) return;
  const int i = axis - 1;
  const int type = st->label_type[i];
  const int D = st->label_digits[i];
  // On a log axis v is the exponent and x the value itself: v = 2 gives x = 100.
  const double x = log == 1 ? std::pow(10.0, v) : v;

  if (type == 12) {  // MYLA
    const int count = std::abs(st->user_label_count[i]);
    // Each axis owns a block of 100 labels, so the limit on index keeps the access out of the next
    // axis's block.
    if (index >= 0 && index < count && index < 100) copy_string(buf, st->user_labels[100 * i + index], size - 1);
    return;
  }
  if (type == 14) {  // DATE
    format_date(st, v, i, buf, size);
    return;
  }
  if (type == 2 || type == 16 || type == 13) {  // EXP, XEXP, FEXP
    const int mode = type == 2 ? 1 : type == 16 ? 4 : 2;
    format_pow10(st, x, D, buf, size, mode);
    // The raised exponent ends with the reset character.
    if (mode != 2) put_char(buf, size, static_cast<char>(st->reset_control_char));
    return;
  }
  if (log == 1 && st->label_log_form[i] == 1) {  // LOG, CLOG
    char number[21];
    format_fixed(v, D, number, sizeof number, 0);
    append_string(buf, "10", size - 1);
    put_char(buf, size, static_cast<char>(st->exponent_control_char));
    append_string(buf, number, size - 1);
    put_char(buf, size, static_cast<char>(st->reset_control_char));
    return;
  }
  switch (st->label_kind[i]) {
    case 0:
      // On a log axis the value is printed only in log form 2; otherwise the exponent v is.
      format_fixed(log == 1 && st->label_log_form[i] == 2 ? x : v, D, buf, size, 0);
      return;
    case 1:
      format_times(st, x, type == 10 ? 1 : type == 11 ? 2 : 0, buf, size);
      return;
    case 2:
      format_map_degrees(st, x, i, type, buf, size);
      return;
    default:
      return;
  }
}

// Returns the decimals needed to show v, or -1 when none are needed or v is not finite. The value
// is scaled by a power of ten p, then k counts the tenfold steps, at most 5, until it is nearly
// whole. For 12.5, p = 1 and x = 1.25 needs k = 2, so the result is 1.
int label_digits_needed(double v) {
  double x = std::fabs(v);
  if (!std::isfinite(x)) return -1;
  int p = x > 0 ? static_cast<int>(std::trunc(std::log10(x))) : 0;
  if (p > 0)
    x /= std::pow(10.0, p);
  else if (p < 0)
    x *= std::pow(10.0, -p);
  // The tolerance grows tenfold with the scale, so it stays about 0.00001 of the scaled value.
  static const double kTolerance[5] = {9.999999747378752e-6, 9.999999747378752e-5, 0.0010000000474974513,
                                       0.009999999776482582, 0.10000000149011612};
  int k = 0;
  double scale = 1.0;
  for (int j = 0; j < 5; ++j, scale *= 10) {
    const double t = x * scale;
    const double r = std::trunc(t + 0.5);
    if (std::fabs(t - r) < kTolerance[j]) break;
    ++k;
  }
  const int digits = k - p;
  return digits < 1 ? -1 : digits;
}

// Labels are numbered 0 to n for n intervals. With n = 5, mode 3 gives labels 1 to 4 and mode 4
// only 0 and 5. Mode 4 with n = 0 returns a stride of 0, which a caller's loop must handle.
void end_label_selection(int n, int mode, int *first, int *last, int *stride) {
  *first = 0;
  *last = n;
  *stride = 1;
  switch (mode) {
    case 1:
      *first = 1;
      break;
    case 2:
      *last = n - 1;
      break;
    case 3:
      *first = 1;
      *last = n - 1;
      break;
    case 4:
      *stride = n;
      break;
    case 5:
      *last = 0;
      break;
    case 6:
      *first = n;
      break;
    default:
      break;
  }
}

int measure_label(GlobalState *st, const char *text) {
  KeepRoutineName keep(st);
  return nlmess(text);
}

// Formats every label that the end-label mode selects, as format_axis_label would write it, and
// returns the largest measured width.
int max_label_width(GlobalState *st, double e, double org, double step, int axis) {
  KeepRoutineName keep(st);
  if (axis < 1 || axis > 3) return 0;
  const int i = axis - 1;
  // The small addition guards against a quotient just below a whole number: 0.3 / 0.1 comes out
  // slightly under 3 and would lose the last label.
  const int n = trunc_to_int((e - org) / step + 0.0001);
  int first, last, stride;
  end_label_selection(n, st->end_labels[i], &first, &last, &stride);

  const int saved_script = st->script_control_chars_on, saved_tex = st->tex_mode;
  // These labels contain exponent and reset control characters, so script control is switched on
  // and TeX mode off while they are measured; both are set back after the loop.
  if ((st->axis_log[i] == 1 && st->label_log_form[i] == 1) || st->label_kind[i] == 2) {
    st->script_control_chars_on = 1;
    st->tex_mode = 0;
  }
  int widest = 0;
  // A long long counter can't overflow when the stride is added near the int limit.
  for (long long k = first; k <= last; k += stride) {
    const double v = org + static_cast<double>(k) * step;
    // With crossed axes, negative labels don't count towards the width.
    if (!(st->crossed_axes == 1 && v < 0)) {
      char text[81];
      format_axis_label(st, v, static_cast<int>(k), st->axis_log[i], axis, text, sizeof text);
      const int w = measure_label(st, text);
      if (w > widest) widest = w;
    }
    if (stride <= 0) break;  // ENDS with no interval: the single label once
  }
  st->script_control_chars_on = saved_script;
  st->tex_mode = saved_tex;
  return widest;
}
