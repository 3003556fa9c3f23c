// Number texts: the formats and number modes of number and nlnumb, the
// exponent forms and the conversions between numbers, text and UTF-8.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// The settings a number call changes for its duration.
struct NumberSettings {
  // Filled by switch_settings and put back by restore_settings. For the mixed alphabets only slot
  // 0 is kept, the one that a number text uses.
  int script_control_chars_on;
  int fixed_spacing_on;
  double fixed_spacing_factor;
  int mixed_alphabets_on;
  int mixed_alphabet, mixed_start_char, mixed_end_char;
};

// Applies the number mode to the first n characters of text (the mantissa),
// writing the result into out (capacity size); -1 when the text does not fit
// into the work area.
int apply_number_mode(const GlobalState *st, const char *text, int n, char *out, int size) {
  // The four mode characters come from numode. A '0' as separator or sign means none.
  char decimal = st->number_mode[0];
  char separator = st->number_mode[1];
  char sign = st->number_mode[2];
  // The plain texts of number take up to 50 characters; grouping works in an
  // area of 40.
  const int area = separator != '0' ? 40 : 50;
  char work[51];
  if (n > area) return -1;
  int len = n;
  std::memcpy(work, text, static_cast<size_t>(len));
  work[len] = '\0';
  char *point = std::strchr(work, '.');
  // The character is replaced in place, so point_at still marks the end of the integer part when
  // the decimal sign is a comma.
  if (point) *point = decimal;
  int point_at = point ? static_cast<int>(point - work) : -1;

  char grouped[51];
  int g = 0;
  bool cut = false;
  auto put = [&](char c) {
    // A full area sets cut and drops the character. The caller then gets -1 and not a shortened
    // number that reads as another value.
    if (g < area)
      grouped[g++] = c;
    else
      cut = true;
  };
  if (separator != '0') {
    int int_end = point_at >= 0 ? point_at : len;
    // A leading minus is copied first, so that the groups count digits only.
    int first_digit = 0;
    while (first_digit < int_end && (work[first_digit] < '0' || work[first_digit] > '9')) put(work[first_digit++]);
    int digits = int_end - first_digit;
    for (int i = first_digit; i < int_end; ++i) {
      int left = int_end - i;
      // Groups are counted from the decimal sign to the left, and the first digit never gets a
      // separator before it: "123456" becomes "123 456" with a space as separator.
      if (i > first_digit && left % 3 == 0) put(separator);
      put(work[i]);
    }
    (void)digits;
    if (point_at >= 0) {
      put(work[point_at]);
      int k = 0;
      for (int i = point_at + 1; i < len; ++i, ++k) {
        // Decimals are grouped from the decimal sign to the right, so "1234567.8912" becomes "1
        // 234 567.891 2".
        if (k > 0 && k % 3 == 0) put(separator);
        put(work[i]);
      }
    }
  } else {
    for (int i = 0; i < len; ++i) put(work[i]);
  }
  grouped[g] = '\0';
  if (cut) return -1;

  int o = 0;
  // The sign is added after the area check and does not count towards the 40 or 50 characters.
  if (sign != '0' && o < size - 1) out[o++] = sign;
  for (int i = 0; i < g && o < size - 1; ++i) out[o++] = grouped[i];
  out[o] = '\0';
  return o;
}

// Switches the settings a number text needs for drawing or measuring
// (restored with restore_settings).
void switch_settings(GlobalState *st, NumberSettings *saved) {
  // All fields are saved whether or not they change below, so the restore needs no conditions.
  saved->script_control_chars_on = st->script_control_chars_on;
  saved->fixed_spacing_on = st->fixed_spacing_on;
  saved->fixed_spacing_factor = st->fixed_spacing_factor;
  saved->mixed_alphabets_on = st->mixed_alphabets_on;
  saved->mixed_alphabet = st->mixed_alphabet[0];
  saved->mixed_start_char = st->mixed_start_char[0];
  saved->mixed_end_char = st->mixed_end_char[0];
  int format = st->number_format;
  if (st->number_mode[3] == '1') {
    st->fixed_spacing_on = 1;
    st->fixed_spacing_factor = static_cast<double>(0.7f);
  }
  // The formats other than the plain one may hold control characters, which the line writer would
  // otherwise plot as glyphs.
  if (format != 0) st->script_control_chars_on = 1;
  // The braces become the start and end marks of slot 0, so that the "{D}" from format_pow10 is
  // set in alphabet 3.
  if (format == 4) {
    st->mixed_alphabets_on = 1;
    st->mixed_alphabet[0] = 3;
    st->mixed_start_char[0] = '{';
    st->mixed_end_char[0] = '}';
  }
}

void restore_settings(GlobalState *st, const NumberSettings &saved) {
  st->script_control_chars_on = saved.script_control_chars_on;
  st->fixed_spacing_on = saved.fixed_spacing_on;
  st->fixed_spacing_factor = saved.fixed_spacing_factor;
  st->mixed_alphabets_on = saved.mixed_alphabets_on;
  st->mixed_alphabet[0] = saved.mixed_alphabet;
  st->mixed_start_char[0] = saved.mixed_start_char;
  st->mixed_end_char[0] = saved.mixed_end_char;
}

}  // namespace

const char *non_finite_text(double x) {
  if (std::isnan(x)) return "NaN";
  // Returns null for a finite value, which callers use as the test that there are digits to
  // format.
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  return nullptr;
}

int number_text_fixed(double x, int ndig, char *out, int size) {
  if (size <= 0) return 0;
  if (const char *t = non_finite_text(x)) return copy_string(out, t, size - 1);
  return format_fixed(x, ndig, out, size, 0);
}

int format_pow10(GlobalState *st, double x, int ndig, char *out, int size, int form) {
  (void)st;
  double m = std::fabs(x);
  int e = 0;
  // Values without an exponent (zero, infinities, NaN) keep exponent 0.
  if (m != 0.0 && std::isfinite(m)) {
    // Brings the mantissa to at least 1 and below 10 while e counts the steps: 12345.678 becomes
    // 1.2345678 with e = 4.
    while (m >= 10.0) {
      m /= 10.0;
      ++e;
    }
    while (m < 1.0) {
      m *= 10.0;
      --e;
    }
  }
  double signed_m = x < 0 ? -m : m;
  char work[21];
  format_fixed(signed_m, ndig, work, sizeof work, 0);
  const char *digits = work[0] == '-' ? work + 1 : work;
  // Rounding can push the mantissa up to 10. With two decimals 999.6 gives 9.996 and then "10.00",
  // so the exponent goes from 2 to 3 and the text is made again as "1.00".
  if (digits[0] == '1' && digits[1] == '0' && (digits[2] == '\0' || digits[2] == '.')) {
    ++e;
    format_fixed(signed_m / 10.0, ndig, work, sizeof work, 0);
  }
  char exponent[16];
  format_integer(e, exponent, sizeof exponent, 0, 0);
  char control[2] = {static_cast<char>(st->exponent_control_char), '\0'};
  if (size <= 0) return 0;
  copy_string(out, work, size - 1);
  if (form == 1) {
    append_string(out, "*10", size - 1);
    append_string(out, control, size - 1);
  } else if (form == 4) {
    append_string(out, "{D}10", size - 1);
    append_string(out, control, size - 1);
  } else {
    append_string(out, "E", size - 1);
  }
  return append_string(out, exponent, size - 1);
}

bool number_string(GlobalState *st, double x, int ndig, char *text, int size) {
  if (size <= 0) return false;
  // The later parts are appended, so the text must start empty. It also stays empty when the
  // function returns false.
  text[0] = '\0';
  // NaN and the infinities have no digits to format: their names stand for
  // them in every format.
  if (const char *t = non_finite_text(x)) {
    copy_string(text, t, size - 1);
    return true;
  }
  int format = st->number_format;
  char raw[64];
  int mantissa_len;
  const char *exponent_part = "";
  if (format == 0 || format == 3) {
    format_fixed(x, ndig, raw, sizeof raw, 0);
    mantissa_len = static_cast<int>(std::strlen(raw));
  } else {
    int form = format == 1 ? 1 : format == 2 ? 2 : 4;
    format_pow10(st, x, ndig, raw, sizeof raw, form);
    // The first character of the exponent part. The text is split there because decimal sign,
    // grouping and leading sign apply to the mantissa alone.
    char mark = form == 1 ? '*' : form == 2 ? 'E' : '{';
    const char *p = std::strchr(raw, mark);
    mantissa_len = p ? static_cast<int>(p - raw) : static_cast<int>(std::strlen(raw));
    exponent_part = raw + mantissa_len;
  }
  // A text that does not fit (50 characters, 40 when grouped) is not cut into
  // another number.
  char mantissa[56];
  if (apply_number_mode(st, raw, mantissa_len, mantissa, sizeof mantissa) < 0) return false;
  // Here x is itself the exponent: it is written between the two control characters after a plain
  // "10", so 2 reads as 10 to the power 2.
  if (format == 3) {
    char e[2] = {static_cast<char>(st->exponent_control_char), '\0'};
    char r[2] = {static_cast<char>(st->reset_control_char), '\0'};
    append_string(text, "10", size - 1);
    append_string(text, e, size - 1);
    append_string(text, mantissa, size - 1);
    append_string(text, r, size - 1);
  } else {
    append_string(text, mantissa, size - 1);
    append_string(text, exponent_part, size - 1);
  }
  return true;
}

// Uses the plain fixed form and takes no notice of the number format and modes set by the user.
void draw_number(GlobalState *st, double x, int ndig, int nx, int ny) {
  char text[41];
  number_text_fixed(x, ndig, text, sizeof text);
  draw_text_line(st, text, nx, ny);
}

// ---- Exported routines ----------------------------------------------------------

void numfmt(const char *keyword) {
  GlobalState *st = enter_query("numfmt");
  // The place in the keyword list less one is the format code, so the order is fixed: FLOA is 0
  // and XEXP is 4. No match keeps the old format.
  int k = match_keyword(st, keyword, "FLOA+EXP +FEXP+LOG +XEXP", 5);
  if (k > 0) st->number_format = k - 1;
}

void numode(const char *decimal, const char *grouping, const char *sign, const char *spacing) {
  GlobalState *st = enter_routine(1, 3, "numode");
  if (!st) return;
  int k = match_keyword(st, decimal, "POIN+COMM", 2);
  // Each string lists its mode characters in the order of the keywords, and the two must be
  // changed together. An unmatched keyword leaves its own mode alone and the others still apply.
  if (k > 0) st->number_mode[0] = ".,"[k - 1];
  k = match_keyword(st, grouping, "NONE+SPAC+POIN+COMM", 4);
  if (k > 0) st->number_mode[1] = "0 .,"[k - 1];
  k = match_keyword(st, sign, "NONE+SPAC+PLUS", 3);
  if (k > 0) st->number_mode[2] = "0 +"[k - 1];
  k = match_keyword(st, spacing, "NOEQ+EQUA", 2);
  if (k > 0) st->number_mode[3] = "01"[k - 1];
}

void number(double x, int ndig, int nx, int ny) {
  GlobalState *st = enter_routine(1, 3, "number");
  if (!st) return;
  KeepRoutineName keep(st);
  if (check_range(st, ndig, -1, 100)) return;
  char text[160];
  // A number that does not fit gives warning 2 and no drawing at all.
  if (!number_string(st, x, ndig, text, sizeof text)) {
    warn(st, 2);
    return;
  }
  NumberSettings saved;
  // The switched settings must cover the whole messag call, which measures the text for
  // justification and then draws it. No return lies between switch and restore.
  switch_settings(st, &saved);
  messag(text, nx, ny);
  restore_settings(st, saved);
}

int nlnumb(double x, int ndig) {
  GlobalState *st = enter_routine(1, 3, "nlnumb");
  if (!st) return 0;
  KeepRoutineName keep(st);
  if (check_range(st, ndig, -1, 100)) return 0;
  char text[160];
  if (!number_string(st, x, ndig, text, sizeof text)) {
    warn(st, 2);
    return 0;
  }
  NumberSettings saved;
  switch_settings(st, &saved);
  // Text and settings are made as in number, so the length fits what number draws.
  int len = nlmess(text);
  restore_settings(st, saved);
  return len;
}

int fcha(double x, int ndig, char *out) {
  char text[81];
  int n = number_text_fixed(x, ndig, text, sizeof text);
  // The buffer needs room for 80 characters and the terminator; null asks for the length alone.
  if (out) copy_string(out, text, 80);
  return n;
}

int flen(double x, int ndig) {
  // The length of the text fcha gives, digit for digit; a negative value that
  // rounds to zero counts its minus sign, which fcha leaves out.
  char text[81];
  if (non_finite_text(x)) return number_text_fixed(x, ndig, text, sizeof text);
  int s = x < 0 ? 1 : 0;
  // The sign is counted apart from the digits: -0.04 with one decimal gives "0.0" and a minus, so
  // 4. The result is held at 80, the most that the text area takes.
  int n = s + format_fixed(std::fabs(x), ndig, text, sizeof text, 0);
  return n < 80 ? n : 80;
}

int intcha(int n, char *out) {
  char text[16];
  int len = format_integer(n, text, sizeof text, 0, 0);
  // Copies the digits and sign, so the buffer needs one place more than the length returned; null
  // is allowed.
  if (out) copy_string(out, text, len);
  return len;
}

int intlen(int n) {
  // Widened first because the smallest int has no positive counterpart in int: -2147483648 gives
  // 10 digits and a sign, so 11.
  int64_t m = n;
  int len = 0;
  if (m < 0) {
    len = 1;
    m = -m;
  }
  // Starts at 1 so that zero counts as one digit.
  int digits = 1;
  while (m >= 10) {
    m /= 10;
    ++digits;
  }
  return len + digits;
}

int utfint(const char *text, int *codes, int n) {
  GlobalState *st = enter_routine(0, 3, "utfint");
  if (!st) return -1;
  // int and uint32_t may alias: the decoder writes the code points in place.
  return decode_text(st, text, reinterpret_cast<uint32_t *>(codes), n < 0 ? 0 : n, 6);
}

int intutf(const int *codes, int n, char *text, int nmax) {
  GlobalState *st = enter_routine(0, 3, "intutf");
  if (!st) return -1;
  return encode_utf8(st, codes, n, text, nmax, 6);
}
