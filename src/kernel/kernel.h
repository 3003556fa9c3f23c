// Internal interface of the kernel: routine entry, argument checks, warnings,
// string and number helpers, file naming and page conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "kelvor.h"
#include "kernel/device_codes.h"
#include "kernel/state.h"

// ---- Routine entry and argument checks ------------------------------------
// The whole entry protocol: finds or creates the caller's record, records the
// routine's name (at most 8 characters) and checks the level; null when the
// call is refused.
GlobalState *enter_routine_full(int min_level, int max_level, const char *name);
// The same, with the common case in line: an existing record at an accepted
// level.  The names are literals, so their copy comes down to a few stores.
inline GlobalState *enter_routine(int min_level, int max_level, const char *name) {
  GlobalState *st = current_global_state();
  if (st && min_level <= st->level && st->level <= max_level) {
    size_t n = 0;  // clang has no __builtin_strnlen; the loop folds for literals
    while (n < 8 && name[n]) ++n;
    __builtin_memcpy(st->routine_name, name, n);
    st->routine_name[n] = '\0';
    return st;
  }
  return enter_routine_full(min_level, max_level, name);
}
GlobalState *enter_query(const char *name);
// Keeps the name of the routine the program called in every warning while the
// library calls public routines itself: their entries still record their own
// names, but warnings name the caller's routine until the outermost keeper
// ends, which puts the caller's name back.  A public routine makes its keeper
// after its own entry; the entry itself stays as it is.
class KeepRoutineName {
 public:
  explicit KeepRoutineName(GlobalState *st) : st_(st), outermost_(st && st->caller_routine_name[0] == '\0') {
    if (outermost_) __builtin_memcpy(st->caller_routine_name, st->routine_name, sizeof st->routine_name);
  }
  ~KeepRoutineName() {
    if (!outermost_) return;
    __builtin_memcpy(st_->routine_name, st_->caller_routine_name, sizeof st_->routine_name);
    st_->caller_routine_name[0] = '\0';
  }
  KeepRoutineName(const KeepRoutineName &) = delete;
  KeepRoutineName &operator=(const KeepRoutineName &) = delete;

 private:
  GlobalState *st_;
  bool outermost_;
};
int match_keyword(GlobalState *st, const char *keyword, const char *list, int n);
int check_range(GlobalState *st, int value, int min, int max);
int check_date(GlobalState *st, int day, int month, int year);
// True when count lines, points or labels along one direction are more than
// the page has plot units along its longer side: so many cannot be told
// apart on the page, and the routines that check their arguments refuse
// them (NaN counts too).
bool denser_than_page(const GlobalState *st, double count);
// 0 when the n grid coordinates are strictly increasing or strictly
// decreasing (one value passes); else 1 after warning 124.  NaN fails.
int check_monotonic(GlobalState *st, const double *array, int n);

// ---- Warnings and messages -------------------------------------------------
const char *warning_text(GlobalState *st, int n);
void set_custom_message(GlobalState *st, const char *text);
void warn(GlobalState *st, int n);
void warn_detail_integer(GlobalState *st, int n, int value);
void warn_detail_text(GlobalState *st, int n, const char *text);
void warn_message(GlobalState *st, int n, const char *text);
// warn_message under the given routine name, whichever routine is running.
void warn_message_named(GlobalState *st, int n, const char *text, const char *routine);
void write_message(GlobalState *st, const char *line);
void open_error_file(GlobalState *st);
void close_error_file(GlobalState *st);

// ---- Output formats --------------------------------------------------------
int format_keyword_to_code(GlobalState *st, const char *keyword);
int default_extension(int code, char *buffer, int capacity);

// ---- Installation directory ------------------------------------------------
void find_install_dir(const char *selector, char *buffer, int capacity);
int read_install_dir_registry(char *buffer, int capacity);
// The directory the data-file readers use: kelenv's when set, else the lookup.
void installation_directory(GlobalState *st, char *buffer, int capacity);

// ---- Strings ---------------------------------------------------------------
int copy_string(char *dst, const char *src, int n);
int copy_string_twin(char *dst, const char *src, int n);
int append_string(char *dst, const char *src, int n);
int append_integer(char *dst, int value, int n);
int append_number(char *dst, double x, int decimals, int n);
int substring_position(const char *text, const char *pattern);
const char *find_substring(const char *text, const char *pattern);
const char *find_char(const char *text, int c);
int nth_word_integer(const char *text, int n);
const char *empty_string_pointer();
// Upper-cases a..z of at most four characters of text and pads with blanks.
void keyword_key(const char *text, char key[5]);

// ---- Numbers ---------------------------------------------------------------
int format_integer(int value, char *dst, int capacity, int width, int zero_fill);
int format_fixed(double x, int decimals, char *dst, int capacity, int width);
// The fast number writers of the plot-file formats.  Each writes the text and a
// terminator into out and returns the length (without the terminator).
// Plain decimal of v; out needs 21 bytes.
int put_decimal(char *out, long long v);
// Fixed point with the library's rounding, as format_fixed (half away from zero
// of the scaled value, no "-" on a value that rounds to zero), held within
// +-10^12; out needs 33 bytes.
int put_fixed(char *out, double x, int decimals);
// Exactly what printf's "%.<decimals>f" writes (the binary value rounded to
// nearest, exact ties to even, "-0.00" kept); out needs 330 bytes for any value.
int put_printf_fixed(char *out, double x, int decimals);
int round_nearest(double x);
// True when every value is finite (neither NaN nor infinite): v - v is 0
// exactly for a finite v and NaN otherwise, so that the loops over points pay
// a subtraction per value for the test.
inline bool finite_values(double a, double b) { return (a - a) + (b - b) == 0.0; }
inline bool finite_values(double a, double b, double c) { return (a - a) + (b - b) + (c - c) == 0.0; }
double degrees_to_radians(double a);
double normalise_angle(double a);
double min_double(double a, double b);
// x where the line through (x1, y1) and (x2, y2) reaches y; x1 for a level line.
double interpolate_x_at(double x1, double y1, double x2, double y2, double y);
// y where the line reaches x; y1 for an upright line.
double interpolate_y_at(double x1, double y1, double x2, double y2, double x);
// Permutes index[0..n-1] so that keys[index[0]] <= keys[index[1]] <= ...;
// equal keys come in decreasing index value.
void sort_index_by_key(const double *keys, int32_t *index, int n);
int handle_to_id(void *h);
void *id_to_handle(int id);

// ---- Time ------------------------------------------------------------------
void current_time(time_t *t);
struct tm *local_time(const time_t *t);
const char *date_string();
const char *time_string();

// ---- Plot-file naming ------------------------------------------------------
void name_plot_file(GlobalState *st);
int choose_file_version(GlobalState *st, char *name);
// A device, pipe or socket: written as it is, never versioned, replaced or removed.
bool is_special_file(const char *name);
// Enters the global lock and chooses the version of name.  Returns true with
// the lock held, so that the caller opens the file and then leaves the lock;
// on a refusal the lock is left, the warning given and the plot closed (level 0).
bool lock_file_version(GlobalState *st, char *name);
// Opens an output file of a routine (an image export) under the global lock,
// after choosing its version: name (257 bytes) gets the name used.  Null
// after the warning of a refusal or 36; the plot goes on either way.
FILE *open_versioned_file(GlobalState *st, const char *file_name, const char *mode, char *name);

// ---- Page conversions ------------------------------------------------------
// The range of the device factors sclfac and hwscal accept.
constexpr double kMinDeviceFactor = 1e-6;
constexpr double kMaxDeviceFactor = 1e6;
int convert_to_page_units(GlobalState *st, int length);
int apply_page_origin_y(GlobalState *st, int y);
double apply_page_origin_y(GlobalState *st, double y);

// ---- Calendar --------------------------------------------------------------
int is_leap_year(int year);
int days_in_month(int month, int year);
