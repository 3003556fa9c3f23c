// Routine entry under the level protocol, keyword matching and range checks.
#include <cstring>

#include "kernel/kernel.h"

// Guards the public routines: each entry records the routine's name and tests the current level,
// so a warning can say which call was refused. Argument checks then run on the returned record;
// match_keyword and check_range give warning 2 themselves, and the caller only has to give up on
// their failure value.
GlobalState *enter_routine_full(int min_level, int max_level, const char *name) {
  int status = 1;
  GlobalState *st = global_state_table(0, &status);
  if (status == 0) write_first_use_defaults(st);
  copy_string(st->routine_name, name, 8);
  if (min_level <= st->level && st->level <= max_level) return st;
  // A call before kelini or after kelfin is reported even after unit(0).
  if (st->level == 0) st->message_unit = 6;
  warn_detail_integer(st, 3, st->level);
  return nullptr;
}

GlobalState *enter_query(const char *name) {
  GlobalState *st = current_global_state();
  if (st) {
    // The record is handed back even at a wrong level, so a query warns but can still answer.
    copy_string(st->routine_name, name, 8);
    if (st->level < 1 || st->level > 3) warn_detail_integer(st, 3, st->level);
    return st;
  }
  enter_routine_full(1, 3, name);
  return current_global_state();
}

void keyword_key(const char *text, char key[5]) {
  int i = 0;
  if (text) {
    // Only four characters count, so "dele" and "DELETE" both become "DELE"; null gives four
    // blanks.
    for (; i < 4 && text[i] != '\0'; ++i) {
      char c = text[i];
      key[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  for (; i < 4; ++i) key[i] = ' ';
  key[4] = '\0';
}

int match_keyword(GlobalState *st, const char *keyword, const char *list, int n) {
  char key[5];
  keyword_key(keyword, key);
  size_t list_len = std::strlen(list);
  for (int i = 0; i < n; ++i) {
    // Items lie five characters apart, four for the key and one for the separator, and the result
    // counts from 1.
    size_t at = static_cast<size_t>(5) * i;
    if (at + 4 > list_len) break;
    char item[5];
    keyword_key(list + at, item);
    if (std::memcmp(item, key, 4) == 0) return i + 1;
  }
  warn_detail_text(st, 2, keyword ? keyword : "");
  return 0;
}

int check_range(GlobalState *st, int value, int min, int max) {
  // A max below min means no upper limit: min 1 with max 0 accepts 1 and above.
  bool ok = value >= min && (max < min || value <= max);
  if (ok) return 0;
  warn_detail_integer(st, 2, value);
  return 1;
}

bool denser_than_page(const GlobalState *st, double count) {
  const double extent = st->page_width > st->page_height ? st->page_width : st->page_height;
  // Negating the comparison makes NaN come out true.
  return !(count <= extent);
}

int check_date(GlobalState *st, int day, int month, int year) {
  bool bad = false;
  int detail = 0;
  if (day < 1 || day > 31) {
    bad = true;
    detail = day;
  } else if (month < 1 || month > 12) {
    bad = true;
    detail = month;
  } else if (year < 1000) {
    bad = true;
    detail = year;
  }
  // This runs after a bad year too, so 30 February 999 reports 30, not 999.
  if (month == 2 && (day == 30 || day == 31 || (day == 29 && !is_leap_year(year)))) {
    bad = true;
    detail = day;
  }
  if (!bad) return 0;
  warn_detail_integer(st, 2, detail);
  return 1;
}

int getlev() {
  GlobalState *st = enter_routine(0, 3, "getlev");
  return st ? st->level : 0;
}
