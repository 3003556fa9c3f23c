// Item lists: counting and taking items, and appending one to a list the
// caller builds in a character array.
#include <cstdlib>
#include <cstring>

#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_items.h"

namespace {

// Bytes a UTF-16 text takes in the coding (UTF-8: 1 to 3 a unit, 4 a pair).
int coded_length(const std::u16string &s, int coding) {
  if (coding != kWgUtf8) return static_cast<int>(s.size());
  int n = 0;
  for (size_t k = 0; k < s.size(); ++k) {
    const char16_t u = s[k];
    if (u < 0x80) n += 1;
    else if (u < 0x800) n += 2;
    else if (u >= 0xD800 && u < 0xDC00 && k + 1 < s.size() && s[k + 1] >= 0xDC00 && s[k + 1] < 0xE000) n += 4, ++k;
    else n += 3;
  }
  return n;
}

// The separator as the unit it becomes in the list's UTF-16 form: a byte
// (kept as a signed char by swgmix) goes through the one-byte codings as the
// list's bytes do.
uint32_t separator_unit(WidgetContext *c) {
  const int v = c->item_separator;
  if (v >= 0 && v < 0x80) return static_cast<uint32_t>(v);
  if (v < -128 || v > 0xFF) return static_cast<uint32_t>(v);
  const char byte[2] = {static_cast<char>(v & 0xFF), 0};
  if (c->coding == kWgUtf8) return static_cast<uint32_t>(v & 0xFF);
  uint16_t *wide = wg_to_wide(c, byte, c->coding);
  const uint32_t unit = wide ? wide[0] : static_cast<uint32_t>(v & 0xFF);
  std::free(wide);
  return unit;
}

}  // namespace

bool wg_list_items(WidgetContext *c, const char *list, std::vector<WgItem> *items) {
  items->clear();
  uint16_t *wide = wg_to_wide(c, list, c->coding);
  if (!wide) return false;
  const uint32_t separator = separator_unit(c);
  std::u16string current;
  for (const uint16_t *p = wide;; ++p) {
    if (*p == 0 || *p == separator) {
      items->push_back(WgItem{current, coded_length(current, c->coding)});
      current.clear();
      if (*p == 0) break;
    } else {
      current.push_back(static_cast<char16_t>(*p));
    }
  }
  std::free(wide);
  return true;
}

int itmcnt(const char *list) {
  WidgetContext *c = wg_context("itmcnt");
  if (!c) return -1;
  uint16_t *wide = wg_to_wide(c, list, c->coding);
  if (!wide) return -1;
  const uint32_t separator = separator_unit(c);
  int n = 1;
  for (const uint16_t *p = wide; *p; ++p)
    if (*p == separator) ++n;
  std::free(wide);
  return n;
}

char *itmstr(const char *list, int n) {
  WidgetContext *c = wg_context("itmstr");
  if (!c) return nullptr;
  uint16_t *wide = wg_to_wide(c, list, c->coding);
  if (!wide) return nullptr;
  const uint32_t separator = separator_unit(c);
  const uint16_t *start = wide;
  int seen = 1;
  const uint16_t *p = wide;
  for (; *p && seen < n; ++p)
    if (*p == separator) {
      ++seen;
      start = p + 1;
    }
  if (n < 1 || seen < n) {
    std::free(wide);
    wg_error_box("Not allowed index", "itmstr");
    return nullptr;
  }
  const uint16_t *end = start;
  while (*end && *end != separator) ++end;
  const size_t length = static_cast<size_t>(end - start);
  auto *item = static_cast<uint16_t *>(std::malloc((length + 1) * sizeof(uint16_t)));
  if (!item) {
    std::free(wide);
    wg_error_box("Not enough memory", "itmstr");
    return nullptr;
  }
  std::memcpy(item, start, length * sizeof(uint16_t));
  item[length] = 0;
  std::free(wide);
  char *out = wg_from_wide(c, item, c->coding);
  std::free(item);
  return out;
}

void itmcat(char *list, const char *item) {
  WidgetContext *c = wg_context("itmcat");
  if (!c || !list) return;
  int position = trmlen(list);
  const int m = trmlen(item);
  if (position > 0) list[position++] = static_cast<char>(c->item_separator & 0xFF);
  if (m > 0) std::memcpy(list + position, item, static_cast<size_t>(m));
  list[position + m] = '\0';
}

void itmncat(char *list, int capacity, const char *item) {
  WidgetContext *c = wg_context("itmncat");
  if (!c || !list) return;
  const int l = trmlen(list), m = trmlen(item);
  if (static_cast<int64_t>(l) + m + 2 > capacity) wg_error_box("Not enough space in first parameter", "itmncat");
  // The last byte the capacity leaves for text (in 64 bits: any capacity is accepted).
  const int64_t last = static_cast<int64_t>(capacity) - 1;
  int position = l;
  if (l > 0 && l < last) list[position++] = static_cast<char>(c->item_separator & 0xFF);
  for (int k = 0; k < m && position < last; ++k) list[position++] = item[k];
  list[position] = '\0';
}
