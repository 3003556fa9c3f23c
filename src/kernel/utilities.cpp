// Sorting, bit fields and small string routines for callers.
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"

namespace {

// Works with gaps n/2, n/4 and so on down to 1, for n = 10 the gaps 5, 2, 1; y, when given, takes
// part in each exchange so pairs stay together. Equal values do not count as ordered and are
// exchanged too: x = {5, 5} with y = {1, 2} ends with y = {2, 1}.
void shell_sort(double *x, double *y, int n, bool ascending) {
  for (int gap = n / 2; gap >= 1; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        bool ordered = ascending ? x[j + gap] > x[j] : x[j] > x[j + gap];
        if (ordered) break;
        double t = x[j];
        x[j] = x[j + gap];
        x[j + gap] = t;
        if (y) {
          t = y[j];
          y[j] = y[j + gap];
          y[j + gap] = t;
        }
      }
    }
  }
}

// Decides by the first letter alone, in either case; a null or empty option gives 0, which callers
// report as a warning.
int sort_order(const char *option) {
  char c = option ? option[0] : '\0';
  if (c == 'A' || c == 'a') return 1;
  if (c == 'D' || c == 'd') return 2;
  return 0;
}

}  // namespace

void sortr1(double *x, int n, const char *option) {
  GlobalState *st = enter_routine(0, 3, "sortr1");
  if (!st) return;
  int order = sort_order(option);
  if (order == 0) {
    warn_detail_text(st, 2, option ? option : "");
    return;
  }
  if (n >= 2 && x) shell_sort(x, nullptr, n, order == 1);
}

void sortr2(double *x, double *y, int n, const char *option) {
  GlobalState *st = enter_routine(0, 3, "sortr2");
  if (!st) return;
  int order = sort_order(option);
  if (order == 0) {
    // emit drops each line while message_unit is 0, so at level 0 the unit is set first to get the
    // warning past that test.
    if (st->level == 0) st->message_unit = 6;
    warn_detail_text(st, 2, option ? option : "");
    return;
  }
  if (n >= 2 && x && y) shell_sort(x, y, n, order == 1);
}

// Bit fields are counted from the most significant bit.  Arguments outside the
// valid ranges (nbits 1..w, positions 0..w-1) give out unchanged, since the
// shifts they ask for are not defined.
int16_t bitsi2(int nbits, int16_t in, int ipos, int16_t out, int opos) {
  if (nbits < 1 || nbits > 16 || ipos < 0 || ipos > 15 || opos < 0 || opos > 15) return out;
  uint32_t mask = (0xffffu << (16 - nbits)) & 0xffffu;
  // The cast to uint16_t keeps the sign of a negative input out of the upper bits. With nbits 4,
  // ipos 4 and in 0x1234 the shift gives 0x12340 and the mask 0xf000 leaves 0x2000; opos 8 then
  // moves it to 0x20.
  uint32_t field = ((static_cast<uint32_t>(static_cast<uint16_t>(in)) << ipos) & mask) & 0xffffu;
  // The field is ORed in, so bits already set in out stay set.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(out) | (field >> opos)));
}

int32_t bitsi4(int nbits, int32_t in, int ipos, int32_t out, int opos) {
  if (nbits < 1 || nbits > 32 || ipos < 0 || ipos > 31 || opos < 0 || opos > 31) return out;
  uint64_t mask = (0xffffffffull << (32 - nbits)) & 0xffffffffull;
  uint64_t field = ((static_cast<uint64_t>(static_cast<uint32_t>(in)) << ipos) & mask) & 0xffffffffull;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint32_t>(out) | (field >> opos)));
}

void upstr(char *text) {
  if (!text) return;
  for (; *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

// Strips spaces only: "ab  " gives 2, a text of blanks 0, and a trailing tab counts as text.
int trmlen(const char *text) {
  if (!text) return 0;
  int len = static_cast<int>(std::strlen(text));
  while (len > 0 && text[len - 1] == ' ') --len;
  return len;
}

void freeptr(void *pointer) { std::free(pointer); }
