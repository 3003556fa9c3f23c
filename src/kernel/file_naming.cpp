// Plot-file names and numbered versions of existing files.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "kernel/kernel.h"

namespace {
// Settles the name under which a plot file or an export is written. name_plot_file takes the name
// given to setfil or builds a default from the device code; choose_file_version then deletes the
// existing file, refuses, or finds a free numbered name, as filmod and filopt have set.
// lock_file_version and open_versioned_file make that choice under the global lock, so that two
// callers cannot pick the same free name before one of them creates the file.
bool file_exists(const char *name) {
  struct stat sb;
  return stat(name, &sb) == 0;
}
}  // namespace

// Devices, pipes and other special files (/dev/null, /dev/stdout, a FIFO) are
// written as they are: they are never versioned, replaced or removed.
bool is_special_file(const char *name) {
  struct stat sb;
  return stat(name, &sb) == 0 && !S_ISREG(sb.st_mode) && !S_ISDIR(sb.st_mode);
}

// The saved copy is needed because choosing a version rewrites the name it is given. Restoring it
// lets the next plot start again from the program's own name, not from a numbered one.
void name_plot_file(GlobalState *st) {
  if (st->plot_file_name_state == 1) {
    copy_string(st->saved_plot_file_name, st->plot_file_name, 256);
    st->plot_file_name_state = 2;
  }
  if (st->plot_file_name_state == 2) {
    copy_string(st->plot_file_name, st->saved_plot_file_name, 256);
  } else {
    char ext[8];
    default_extension(st->device_code, ext, 7);
    copy_string(st->plot_file_name, "kelvor.", 256);
    append_string(st->plot_file_name, ext, 256);
  }
}

// Returns 0 when name, possibly rewritten, can be opened; otherwise the warning number 168, 169 or
// 170, with its text already set for the caller's warn.
int choose_file_version(GlobalState *st, char *name) {
  // One look at the name tells both whether it exists and whether it is a
  // special file.
  struct stat sb;
  if (stat(name, &sb) != 0 || (!S_ISREG(sb.st_mode) && !S_ISDIR(sb.st_mode))) return 0;
  if (st->file_mode == 1) {
    if (std::remove(name) == 0) return 0;
    set_custom_message(st, "Plotfile cannot be deleted");
    return 168;
  }
  if (st->file_mode == 2) {
    set_custom_message(st, "Plotfile does exist");
    return 169;
  }
  // With 2 digits the limit is 100, so versions 1 to 99 are tried.
  long limit = 1;
  for (int i = 0; i < st->file_digits; ++i) limit *= 10;

  // The base name starts after the last directory separator, so a version of
  // a file in a directory stays in that directory.
  int len = static_cast<int>(std::strlen(name));
  int start = 0;
  for (int i = 0; i < len; ++i) {
    if (name[i] == '\\' || name[i] == '/') start = i + 1;
  }
  int dot = -1;
  // Starting at the base name keeps a dot in a directory from counting: "out.d/plot" has no
  // extension.
  for (int i = start; i < len; ++i) {
    if (name[i] == '.') dot = i;
  }
  const char *extension = dot >= 0 ? name + dot : "";
  if (dot < 0) {
    dot = len;
    while (dot > start && name[dot - 1] == ' ') --dot;
  }
  const char *separator = st->file_separator == 0 ? "_" : st->file_separator == 1 ? "-" : "";

  for (long k = 1;; ++k) {
    if (k >= limit) {
      set_custom_message(st, "Too many file versions");
      return 170;
    }
    char number[16];
    // LONG pads with zeros to file_digits, so version 1 with 3 digits is "001"; SHOR gives "1".
    format_integer(static_cast<int>(k), number, sizeof number,
                   st->file_number_form == 1 ? st->file_digits : 0, 1);
    char candidate[600];
    int cut = dot;
    // COUN holds stem, separator and number within 8 characters: "longplotname.pdf" becomes
    // "longpl_1.pdf", and version 10 is "longp_10.pdf". VERS keeps the whole stem.
    if (st->file_mode == 0) {
      int m = static_cast<int>(std::strlen(number)) + (st->file_separator == 2 ? 0 : 1);
      int keep = start + 8 - m;
      if (cut > keep) cut = keep;
      if (cut < start) cut = start;
    }
    std::memcpy(candidate, name, static_cast<size_t>(cut));
    candidate[cut] = '\0';
    std::strcat(candidate, separator);
    std::strcat(candidate, number);
    std::strcat(candidate, extension);
    // The first free number wins, so a gap left by a removed version is filled again.
    if (!file_exists(candidate)) {
      copy_string(name, candidate, 256);
      return 0;
    }
  }
}

bool lock_file_version(GlobalState *st, char *name) {
  global_lock(0);
  int r = choose_file_version(st, name);
  if (r == 0) return true;
  global_lock(1);
  warn(st, r);
  // At level 0 routines that need level 1 or higher are refused from here on.
  st->level = 0;
  return false;
}

FILE *open_versioned_file(GlobalState *st, const char *file_name, const char *mode, char *name) {
  copy_string(name, file_name ? file_name : "", 256);
  global_lock(0);
  const int refusal = choose_file_version(st, name);
  if (refusal != 0) {
    global_lock(1);
    warn(st, refusal);
    return nullptr;
  }
  FILE *file = std::fopen(name, mode);
  global_lock(1);
  if (!file) warn(st, 36);
  return file;
}

void setfil(const char *name) {
  GlobalState *st = enter_routine(0, 0, "setfil");
  if (!st) return;
  // A null name is stored as an empty one.
  copy_string(st->plot_file_name, name ? name : "", 256);
  st->plot_file_name_state = 1;
}

void filmod(const char *keyword) {
  GlobalState *st = enter_routine(0, 3, "filmod");
  if (!st) return;
  int k = match_keyword(st, keyword, "COUN+DELE+BREA+VERS", 4);
  // The stored code is the list position less one, so the order of the keywords must match the
  // codes of file_mode.
  if (k > 0) st->file_mode = static_cast<uint8_t>(k - 1);
}

void filopt(const char *value, const char *option) {
  GlobalState *st = enter_routine(0, 3, "filopt");
  if (!st) return;
  // The option is matched first because it decides which list the value is checked against.
  int opt = match_keyword(st, option, "SEPA+NUMB+DIGI+SCAL", 4);
  if (opt == 0) return;
  int k;
  switch (opt) {
    case 1:
      if ((k = match_keyword(st, value, "UNDE+HYPH+NONE", 3)) > 0) st->file_separator = static_cast<uint8_t>(k - 1);
      break;
    case 2:
      if ((k = match_keyword(st, value, "SHOR+LONG", 2)) > 0) st->file_number_form = static_cast<uint8_t>(k - 1);
      break;
    case 3:
      // The first item stands for 2 digits, hence k + 1.
      if ((k = match_keyword(st, value, "2   +3   +4   +5   +6   ", 5)) > 0) st->file_digits = static_cast<uint8_t>(k + 1);
      break;
    default:
      // ON is the fourth item and is stored as 1, the same as PAGE.
      if ((k = match_keyword(st, value, "OFF +PAGE+VIEW+ON  ", 4)) > 0)
        st->include_scaling = static_cast<uint8_t>(k - 1 == 3 ? 1 : k - 1);
      break;
  }
}

const char *getfil() {
  GlobalState *st = enter_routine(1, 3, "getfil");
  // A refused call still returns the name in the record, not null. The pointer leads into the
  // record, so its text changes with later naming.
  if (!st) st = current_global_state();
  return st->plot_file_name;
}
