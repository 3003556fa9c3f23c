// Conversions between the caller's bytes in one of the four widget codings
// and the UTF-16 text of the widget windows, and small UTF-16 string helpers.
#include <cstdlib>

#include "widgets/widget_context.h"

namespace {

// Windows code page 1251, bytes 0x80..0xFF (the undefined 0x98 stays U+0098).
constexpr uint16_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// ISO-8859-7 (2003), bytes 0xA0..0xFF; the undefined 0xAE, 0xD2 and 0xFF give a blank.
constexpr uint16_t kIso8859_7[96] = {
    0x00A0, 0x2018, 0x2019, 0x00A3, 0x20AC, 0x20AF, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x037A, 0x00AB, 0x00AC,
    0x00AD, 0x0020, 0x2015, 0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x0385, 0x0386, 0x00B7, 0x0388, 0x0389,
    0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, 0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396,
    0x0397, 0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, 0x03A0, 0x03A1, 0x0020, 0x03A3,
    0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, 0x03B0,
    0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, 0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD,
    0x03BE, 0x03BF, 0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7, 0x03C8, 0x03C9, 0x03CA,
    0x03CB, 0x03CC, 0x03CD, 0x03CE, 0x0020};

// Bytes below a table's start stand for themselves, so ASCII is the same in each coding. In the
// Russian coding 0xC0 takes entry 0x40, which is U+0410; in the Greek one the bytes 0x80 to 0x9F
// pass unchanged too.
uint16_t byte_to_unit(unsigned char b, int coding) {
  if (coding == kWgRuss && b >= 0x80) return kCp1251[b - 0x80];
  if (coding == kWgGree && b >= 0xA0) return kIso8859_7[b - 0xA0];
  return b;
}

// The byte of a unit in a one-byte coding; a blank when the coding has none.
char unit_to_byte(uint16_t u, int coding) {
  if (coding == kWgAnsi) return static_cast<char>(u <= 0xFF ? u : 0x20);
  // The byte value of the table's first entry. It gives the length of the table as well: 256 -
  // 0x80 = 128 entries or 256 - 0xA0 = 96.
  const int low = coding == kWgRuss ? 0x80 : 0xA0;
  if (u < low) return static_cast<char>(u);
  if (u == 0x20) return 0x20;
  const uint16_t *table = coding == kWgRuss ? kCp1251 : kIso8859_7;
  // The reverse of byte_to_unit, by a search through the table: entry k belongs to byte low + k.
  for (int k = 0; k < 256 - low; ++k)
    if (table[k] == u) return static_cast<char>(low + k);
  return 0x20;
}

// Continuation bytes have the top bits 10. The terminating 0 is not one, and decode_utf8 relies on
// that.
bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one UTF-8 character at p; the number of bytes, or 0 for a
// malformed, overlong, surrogate or out-of-range sequence.
int decode_utf8(const unsigned char *p, uint32_t *out) {
  // The bytes are tested from left to right and the first wrong one ends the test, so a sequence
  // cut short by the end of the string is not read past its terminator.
  const unsigned char c = p[0];
  if (c < 0x80) {
    *out = c;
    return 1;
  }
  if (c < 0xC2 || c >= 0xF5) return 0;  // continuation bytes, overlong two-byte leads, beyond U+10FFFF
  if (c < 0xE0) {
    // Five bits come from the lead and six from the next byte: C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    if (!continuation(p[1])) return 0;
    *out = (c & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    return 2;
  }
  if (c < 0xF0) {
    if (!continuation(p[1]) || !continuation(p[2])) return 0;
    const uint32_t v = (c & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    // Values below 0x800 would have fitted in two bytes, and the surrogate range holds no
    // characters.
    if (v < 0x800 || (v >= 0xD800 && v < 0xE000)) return 0;
    *out = v;
    return 3;
  }
  if (!continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return 0;
  const uint32_t v = (c & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
  // A lead of F0 can still be overlong and one of F4 can still go too high: F4 90 80 80 would be
  // 0x110000.
  if (v < 0x10000 || v > 0x10FFFF) return 0;
  *out = v;
  return 4;
}

// The conversions also run without a context; their error boxes then have an empty caption.
const char *caption(WidgetContext *c) { return c ? c->routine_name : ""; }

}  // namespace

uint16_t *wg_to_wide(WidgetContext *c, const char *bytes, int coding) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes ? bytes : "");
  size_t n = 0;
  while (s[n]) ++n;
  // One unit for each byte and the terminator is enough in every coding, because no UTF-8 sequence
  // gives more units than it has bytes.
  auto *out = static_cast<uint16_t *>(std::malloc((n + 1) * sizeof(uint16_t)));
  if (!out) {
    wg_error_box("Not enough memory", caption(c));
    return nullptr;
  }
  size_t k = 0;
  if (coding != kWgUtf8) {
    for (size_t i = 0; i < n; ++i) out[k++] = byte_to_unit(s[i], coding);
  } else {
    // Characters above U+FFFF take a surrogate pair: two units for four bytes.
    for (size_t i = 0; i < n;) {
      uint32_t v;
      const int used = decode_utf8(s + i, &v);
      if (used == 0) {
        // A malformed text is refused as a whole, so the part already converted is dropped.
        std::free(out);
        wg_error_box("Syntax error in UTF string", caption(c));
        return nullptr;
      }
      i += static_cast<size_t>(used);
      if (v >= 0x10000) {
        // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits
        // 0x200 give 0xDE00.
        out[k++] = static_cast<uint16_t>(0xD800 + ((v - 0x10000) >> 10));
        out[k++] = static_cast<uint16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
      } else {
        out[k++] = static_cast<uint16_t>(v);
      }
    }
  }
  out[k] = 0;
  return out;
}

char *wg_from_wide(WidgetContext *c, const uint16_t *text, int coding) {
  const int n = wstr_length(text);
  // One unit becomes at most three bytes in UTF-8. The two other one-byte codings use the larger
  // size too, though they need just one byte for each unit.
  const size_t cap = coding == kWgAnsi ? static_cast<size_t>(n) + 1 : 3 * static_cast<size_t>(n) + 1;
  auto *out = static_cast<char *>(std::malloc(cap));
  if (!out) {
    wg_error_box("Not enough memory", caption(c));
    return nullptr;
  }
  size_t k = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t u = text[i];
    if (coding != kWgUtf8) {
      // The halves of a surrogate pair are looked up one by one and have no byte here, so such a
      // character becomes two blanks.
      out[k++] = unit_to_byte(static_cast<uint16_t>(u), coding);
      continue;
    }
    // The pair counts only when its second half follows within the text; the test against n comes
    // before that unit is read.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // A pair is one character of four bytes: no more than its two units took.
      u = 0x10000 + ((u - 0xD800) << 10) + (text[++i] - 0xDC00u);
      out[k++] = static_cast<char>(0xF0 | (u >> 18));
      out[k++] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      out[k++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out[k++] = static_cast<char>(0x80 | (u & 0x3F));
      continue;
    }
    // Its replacement U+FFFD is written below as the three bytes EF BF BD, so the size reckoned
    // above still holds.
    if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;  // a lone surrogate is no character
    if (u < 0x80) {
      out[k++] = static_cast<char>(u);
    } else if (u < 0x800) {
      out[k++] = static_cast<char>(0xC0 | (u >> 6));
      out[k++] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      // Four, six and six bits: U+20AC becomes E2 82 AC.
      out[k++] = static_cast<char>(0xE0 | (u >> 12));
      out[k++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out[k++] = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  out[k] = '\0';
  return out;
}

// Here n counts the units without the terminator, so dst needs room for n + 1. The result is the
// length copied.
int wstr_copy(uint16_t *dst, const uint16_t *src, int n) {
  int k = 0;
  for (; k < n && src[k]; ++k) dst[k] = src[k];
  dst[k] = 0;
  return k;
}

// Unlike in wstr_copy, n is the whole size of dst with its terminator. Appending "xyz" to "ab"
// with n = 4 gives "abx" and returns 3. A dst already n units or longer is left as it is.
int wstr_append(uint16_t *dst, const uint16_t *src, int n) {
  int k = wstr_length(dst);
  for (int i = 0; src[i] && k + 1 < n; ++i) dst[k++] = src[i];
  if (k < n) dst[k] = 0;
  return k;
}

// Changes only a to z, in place; accented, Greek and Cyrillic letters stay as they are.
void wstr_upper(uint16_t *text) {
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<uint16_t>(*text - 32);
}

// A null text has length 0, which lets wg_from_wide turn null into an empty string.
int wstr_length(const uint16_t *text) {
  int n = 0;
  while (text && text[n]) ++n;
  return n;
}

// Negative, 0 or positive, by the first unit that differs. The order is that of the unit values,
// not an alphabetical one.
int wstr_compare(const uint16_t *a, const uint16_t *b) {
  for (;; ++a, ++b)
    if (*a != *b || !*a) return static_cast<int>(*a) - static_cast<int>(*b);
}

const uint16_t *wstr_find(const uint16_t *text, const uint16_t *pattern) {
  // An empty pattern is found at the start, even in an empty text.
  if (!*pattern) return text;
  for (; *text; ++text) {
    int k = 0;
    while (pattern[k] && text[k] == pattern[k]) ++k;
    // The end of the pattern was reached, so all of it matched here. Where the text ends first,
    // its terminator differs from the pattern and stops the inner loop.
    if (!pattern[k]) return text;
  }
  return nullptr;
}

// Turns a Fortran double exponent such as 1.5D3 into 1.5e3, which the C number readers accept.
// Each d in the text is replaced, so it suits numbers only.
void exponent_d_to_e(char *text) {
  for (; *text; ++text)
    if (*text == 'd' || *text == 'D') *text = 'e';
}
