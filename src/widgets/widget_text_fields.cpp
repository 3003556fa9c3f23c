// Text fields, labelled text fields, file fields and draw widgets, and the
// verify masks that restrict what text fields and table cells accept.
#include <cstdlib>
#include <cstring>

#include "kelvor.h"
#include "widgets/widget_creators.h"

namespace {

bool digit(uint16_t ch) { return ch >= '0' && ch <= '9'; }
bool letter(uint16_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool one_of(uint16_t ch, const char *set) { return ch < 128 && ch != 0 && std::strchr(set, static_cast<char>(ch)); }

bool allowed(uint16_t ch, int mask) {
  switch (mask) {
    case 1: return digit(ch) || one_of(ch, "+-");
    case 2: return digit(ch) || one_of(ch, "+-.");
    case 3: return digit(ch) || one_of(ch, "+-.Dd");
    case 4: return digit(ch) || one_of(ch, "+-.Ee");
    case 5: return digit(ch);
    case 6: return letter(ch) || ch == ' ';
    case 7: return digit(ch) || letter(ch) || ch == ' ';
    case 8: return digit(ch) || letter(ch) || one_of(ch, ".@-");
    case 9: return digit(ch) || ch == ':';
    case 10: return digit(ch) || one_of(ch, "./");
    case 11: return digit(ch) || one_of(ch, "- /");
    case 12: return digit(ch) || one_of(ch, "ABCDEFabcdefxX");
    case 13: return (ch >= '0' && ch <= '7') || one_of(ch, "oO");
    default: return true;
  }
}

}  // namespace

int wg_check_verify_mask(const uint16_t *text, int mask) {
  if (!text || mask <= 0 || mask > 13) return 0;
  for (const uint16_t *p = text; *p; ++p)
    if (!allowed(*p, mask)) return 1;
  return 0;
}
