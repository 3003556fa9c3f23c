// Character decoding: the eight codings up to UTF-8, accent-shift characters,
// the mapping of decoded codes to the library's internal codes and character
// sets, the device-font codes and the UTF-8 encoder.
#include <cstring>

#include "kernel/kernel.h"
#include "text/coding_tables.h"
#include "text/text.h"

namespace {

// Unicode values of the internal codes 127..264.
const uint16_t kInternalUnicode[138] = {
    0x00C4, 0x00D6, 0x00DC, 0x00E4, 0x00F6, 0x00FC, 0x00DF, 0x00C5, 0x00D8, 0x00C6, 0x00E5, 0x00F8,
    0x00E6, 0x00D1, 0x00F1, 0x00C7, 0x00E7, 0x00CB, 0x00CF, 0x00EB, 0x00EF, 0x00C1, 0x00C9, 0x00CD,
    0x00D3, 0x00DA, 0x00E1, 0x00E9, 0x00ED, 0x00F3, 0x00FA, 0x00C0, 0x00C8, 0x00CC, 0x00D2, 0x00D9,
    0x00E0, 0x00E8, 0x00EC, 0x00F2, 0x00F9, 0x00C2, 0x00CA, 0x00CE, 0x00D4, 0x00DB, 0x00E2, 0x00EA,
    0x00EE, 0x00F4, 0x00FB, 0x00C3, 0x00E3, 0x00D5, 0x00F5, 0x00DD, 0x00FD, 0x00FF, 0x00A1, 0x00BF,
    0x00D0, 0x00F0, 0x00DE, 0x00FE, 0x0104, 0x0141, 0x013D, 0x015A, 0x0160, 0x015E, 0x0164, 0x0179,
    0x017D, 0x017B, 0x0105, 0x0142, 0x013E, 0x015B, 0x0161, 0x015F, 0x0165, 0x017A, 0x017E, 0x017C,
    0x0154, 0x0102, 0x0139, 0x0106, 0x010C, 0x0118, 0x011A, 0x010E, 0x0143, 0x0147, 0x0150, 0x0158,
    0x016E, 0x0170, 0x0162, 0x0155, 0x0103, 0x013A, 0x0107, 0x010D, 0x0119, 0x011B, 0x010F, 0x0144,
    0x0148, 0x0151, 0x0159, 0x016F, 0x0171, 0x0163, 0x011E, 0x0130, 0x011F, 0x0131, 0x0120, 0x0121,
    0x0124, 0x0125, 0x0126, 0x0127, 0x0134, 0x0135, 0x016C, 0x016D, 0x0108, 0x0109, 0x010A, 0x010B,
    0x011C, 0x011D, 0x015C, 0x015D, 0x00A4, 0x00A9,
};

// Internal code of a Unicode character, 0 when it has none.
int internal_code_of(int u) {
  // ASCII codes are their own internal codes, so the table search is needed just for the codes
  // above 126.
  if (u >= 32 && u <= 126) return u;
  for (int i = 0; i < 138; ++i) {
    // The position in the table gives the code: 0x0141 stands at index 65 and becomes 192.
    // Inserting or reordering table entries would therefore renumber the internal codes.
    if (kInternalUnicode[i] == u) return 127 + i;
  }
  return 0;
}

// Cyrillic set codes of А..я (U+0410..U+044F).
const uint8_t kCyrillicCodes[64] = {
    65, 66, 86, 71, 68, 91, 72, 90, 73, 69, 75, 76, 77, 78, 79, 80,       // А..П
    82, 83, 84, 89, 70, 88, 93, 74, 81, 87, 36, 37, 38, 67, 85, 94,       // Р..Я
    97, 98, 118, 103, 100, 123, 104, 122, 105, 101, 107, 108, 109, 110, 111, 112,  // а..п
    114, 115, 116, 121, 102, 120, 125, 106, 113, 119, 60, 61, 62, 99, 117, 126,   // р..я
};

// Greek set codes of U+0386..U+03CE (0: no Greek letter).
const uint8_t kGreekCodes[73] = {
    127, 0, 128, 129, 130, 0, 131, 0, 132, 133, 134,                     // Ά · Έ Ή Ί - Ό - Ύ Ώ ΐ
    65, 66, 67, 68, 69, 90, 72, 81, 73, 75, 76, 77, 78, 88, 79, 80, 82,  // Α..Ρ
    0, 83, 84, 89, 70, 71, 85, 87, 135, 136,                             // - Σ Τ Υ Φ Χ Ψ Ω Ϊ Ϋ
    137, 138, 139, 140, 141,                                             // ά έ ή ί ΰ
    97, 98, 99, 100, 101, 122, 104, 113, 105, 107, 108, 109, 110, 120, 111, 112, 114,  // α..ρ
    147, 115, 116, 121, 102, 103, 117, 119, 142, 143, 144, 145, 146,     // ς σ..ω ϊ ϋ ό ύ ώ
};

// Cyrillic set code of a Unicode character with the set it needs (6, or 1 for
// the Roman look-alikes); 0 when the character has none.
int cyrillic_code_of(int u, int *set) {
  *set = 6;
  // The set is already 6 when this returns. The table follows Unicode order while its values do
  // not: В (U+0412) is entry 2 and gives 86.
  if (u >= 0x0410 && u <= 0x044F) return kCyrillicCodes[u - 0x0410];
  switch (u) {
    case 0x0401: return 92;   // Ё
    case 0x0451: return 124;  // ё
    // Shares code 93 with Ц, so the two letters can no longer be told apart after mapping.
    case 0x040F: return 93;   // Џ as Ц
    case 0x045F: return 125;  // џ as ц
    default: break;
  }
  *set = 1;
  switch (u) {
    case 0x0405: return 83;   // Ѕ
    case 0x0406: return 73;   // І
    // From here on the results for accented letters are internal Roman codes: 145 is 127 + 18, and
    // entry 18 of kInternalUnicode is 0x00CF.
    case 0x0407: return 145;  // Ї as Ï
    case 0x0408: return 74;   // Ј
    case 0x0455: return 115;  // ѕ
    case 0x0456: return 105;  // і
    case 0x0457: return 147;  // ї as ï
    case 0x0458: return 106;  // ј
    case 0x0400: return 159;  // Ѐ as È
    case 0x0450: return 164;  // ѐ as è
    // On this path *set has already become 1 although nothing was found, so a caller has to test
    // the result before it relies on the set.
    default: return 0;
  }
}

int greek_code_of(int u) {
  // The range has 73 characters, the size of kGreekCodes. Gaps inside it such as U+0387 yield 0,
  // just like characters outside it.
  if (u >= 0x0386 && u <= 0x03CE) return kGreekCodes[u - 0x0386];
  return 0;
}

// Accent-shift classes: base letters and the codes written for STAN, for
// ISO1 and UTF8, for ISO2 and for ISO3.
struct ShiftClass {
  // A letter's position in this string is also the index into the four code arrays, so all five
  // must keep the same order. Array places past the last letter are zero and are not reached.
  const char *letters;
  uint8_t stan[12];
  uint8_t iso1[12];
  uint8_t iso2[12];
  uint8_t iso3[12];
};

// The rows stand in the order of kShiftKeywords, because eushft stores a shift character under the
// keyword's number less 1 and apply_accent_shifts uses that same index here. A 32 writes a blank
// where the coding has no such letter, as for the whole DANI row in ISO2. The stan values are
// internal codes; the others are byte values of their coding.
const ShiftClass kShiftClasses[8] = {
    {"AOUaous",
     {127, 128, 129, 130, 131, 132, 133},
     {196, 214, 220, 228, 246, 252, 223},
     {196, 214, 220, 228, 246, 252, 223},
     {196, 214, 220, 228, 246, 252, 223}},
    {"AOEaoe",
     {134, 135, 136, 137, 138, 139},
     {197, 216, 198, 229, 248, 230},
     {32, 32, 32, 32, 32, 32},
     {32, 32, 32, 32, 32, 32}},
    {"Nn!?", {140, 141, 185, 186}, {209, 241, 161, 191}, {32, 32, 32, 32}, {209, 241, 32, 32}},
    {"CcEIei",
     {142, 143, 144, 145, 146, 147},
     {199, 231, 203, 207, 235, 239},
     {199, 231, 32, 32, 235, 32},
     {199, 231, 203, 207, 235, 239}},
    {"AEIOUaeiou",
     {148, 149, 150, 151, 152, 153, 154, 155, 156, 157},
     {193, 201, 205, 211, 218, 225, 233, 237, 243, 250},
     {193, 201, 205, 211, 218, 225, 233, 237, 243, 250},
     {193, 201, 205, 211, 218, 225, 233, 237, 243, 250}},
    {"AEIOUaeiou",
     {158, 159, 160, 161, 162, 163, 164, 165, 166, 167},
     {192, 200, 204, 210, 217, 224, 232, 236, 242, 249},
     {32, 32, 32, 32, 32, 32, 32, 32, 32, 32},
     {192, 200, 204, 210, 217, 224, 232, 236, 242, 249}},
    {"AEIOUaeiou",
     {168, 169, 170, 171, 172, 173, 174, 175, 176, 177},
     {194, 202, 206, 212, 219, 226, 234, 238, 244, 251},
     {194, 32, 206, 212, 32, 226, 32, 238, 244, 32},
     {194, 202, 206, 212, 219, 226, 234, 238, 244, 251}},
    {"CcGgIiOoSsUu",
     {142, 143, 241, 243, 242, 244, 128, 131, 196, 206, 129, 132},
     {199, 231, 32, 32, 32, 32, 214, 246, 32, 32, 220, 252},
     {199, 231, 32, 32, 32, 32, 214, 246, 170, 186, 220, 252},
     {199, 231, 171, 187, 169, 185, 214, 246, 170, 186, 220, 252}},
};

const char kShiftKeywords[] = "GERM+DANI+SPAN+FREN+ACUT+GRAV+CIRC+TURK";

// The code an accent shift writes for a base letter in the current coding.
int shifted_letter(const ShiftClass &k, int position, int coding) {
  switch (coding) {
    case 0: return k.stan[position];
    case 1:
    // UTF8 can share the ISO1 column because decoded UTF-8 text holds Unicode values, and these
    // equal the ISO1 bytes from 160 to 255.
    case 6: return k.iso1[position];
    case 2: return k.iso2[position];
    case 3: return k.iso3[position];
    default: return k.stan[position];
  }
}

}  // namespace

int internal_code_unicode(int code) {
  // ASCII codes also give 0 here, since the table starts at 127; a caller has to handle them
  // itself.
  if (code >= 127 && code <= 264) return kInternalUnicode[code - 127];
  return 0;
}

// ---- Decoding ----------------------------------------------------------------

int decode_text(GlobalState *st, const char *text, uint32_t *codes, int max, int coding) {
  // A null text is decoded as an empty string and gives a count of 0.
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text ? text : "");
  int n = 0;
  while (*p != 0) {
    uint32_t code;
    // Outside UTF8 each byte becomes one code unchanged; its meaning is settled later by
    // map_char_code. In UTF8 the bytes below 128 take the same short way.
    if (coding != 6 || *p < 128) {
      code = *p++;
    } else {
      int extra;
      unsigned b = *p;
      // The lead byte tells how many continuation bytes follow and supplies the top bits of the
      // code. For C3 84 the lead leaves 3 and asks for one more byte.
      if (b >= 192 && b <= 223) {
        extra = 1;
        code = b & 0x1F;
      } else if (b >= 224 && b <= 239) {
        extra = 2;
        code = b & 0x0F;
      } else if (b >= 240 && b <= 247) {
        extra = 3;
        code = b & 0x07;
      } else {
        // Reached for 128..191, a continuation byte without a lead, and for 248..255. With extra
        // at -1 the loop below does not run and the error exit is taken.
        extra = -1;
        code = 0;
      }
      ++p;
      for (int k = 0; k < extra; ++k) {
        // A zero byte inside a sequence ends the string: an error, and the
        // terminator is never passed.
        if (*p < 128 || *p > 191) {
          extra = -1;
          break;
        }
        // Each continuation byte adds six bits: C3 84 gives (3 << 6) | 4 = 196, which is Ä.
        code = (code << 6) | (*p++ & 0x3F);
      }
      if (extra < 0) {
        set_custom_message(st, "Syntax error in UTF string");
        warn(st, 174);
        return -1;
      }
    }
    // Tested before the store, so codes never receives more than max entries. Trailing blanks are
    // removed after the loop and still need room here. On this error the first max codes are
    // already written, but the caller gets -2 and no count.
    if (n >= max) {
      set_custom_message(st, "Not enough space in array");
      warn(st, 174);
      return -2;
    }
    codes[n++] = code;
  }
  while (n > 0 && codes[n - 1] == 32) --n;
  // The count excludes trailing blanks, so a text of blanks gives 0. Negative results are kept for
  // the errors: -1 for bad UTF-8, -2 for a full array.
  return n;
}

// ---- Accent shifts -----------------------------------------------------------

int apply_accent_shifts(GlobalState *st, uint32_t *codes, int n) {
  int coding = st->char_coding;
  // The Cyrillic and Greek codings 4, 5 and 7 have no column in ShiftClass, so their text passes
  // through unchanged, as does any text before eushft has set a character.
  if (st->eushft_defined != 1 || coding == 4 || coding == 5 || coding == 7) return n;
  // The work is done in place. Each round writes one code and reads one or two, so o never
  // overtakes i and the result is never longer than the input.
  int o = 0;
  int i = 0;
  while (i < n) {
    uint32_t c = codes[i];
    int cls = -1;
    // The last code has no letter after it and is therefore copied as an ordinary character, even
    // if it is a shift character.
    if (i < n - 1) {
      for (int k = 0; k < 8; ++k) {
        // A stored 0 means the class has no shift character. The loop runs on after a hit, so the
        // highest class would win; eushft refuses to give one character to two classes.
        if (st->eushft_chars[k] != 0 && static_cast<uint32_t>(st->eushft_chars[k]) == c) cls = k;
      }
    }
    if (cls < 0) {
      codes[o++] = c;
      ++i;
      continue;
    }
    uint32_t next = codes[i + 1];
    // A doubled shift character stands for itself once, which is how it can be printed at all.
    if (next == c) {
      codes[o++] = c;
      i += 2;
      continue;
    }
    const ShiftClass &k = kShiftClasses[cls];
    // strchr also finds the terminating zero of the letter string, so a next code of 0 must be
    // kept out. Codes from 128 up cannot be among the ASCII letters.
    const char *hit = next < 128 && next != 0 ? std::strchr(k.letters, static_cast<int>(next)) : nullptr;
    if (hit) {
      // With % as the GERM character, "%A" becomes the single code 127 in STAN and 196 in ISO1.
      codes[o++] = static_cast<uint32_t>(shifted_letter(k, static_cast<int>(hit - k.letters), coding));
      i += 2;
      continue;
    }
    char detail[2] = {static_cast<char>(next & 0xFF), '\0'};
    warn_detail_text(st, 18, detail);
    codes[o++] = c;
    // Just the shift character is consumed, so the code after it is examined in the next round and
    // may itself start a shift.
    ++i;
  }
  return o;
}

// ---- Mapping to internal codes ----------------------------------------------------

int map_char_code(GlobalState *st, uint32_t code, int *set) {
  // *set is input as well as output: the caller passes the current character set, and it stays as
  // it was on the paths that do not assign it.
  int coding = st->char_coding;
  if (code < 32) return 32;
  // STAN text already consists of internal codes, so it passes unchanged with no upper limit
  // applied here.
  if (code <= 126 || coding == 0) return static_cast<int>(code);
  // In set 3 the codes up to the slot value plus 31 bypass the coding: with 150 in the slot,
  // 127..181 are returned as they are.
  if (*set == 3 && code <= static_cast<uint32_t>(st->charset_slots[2] + 31)) return static_cast<int>(code);
  int c = static_cast<int>(code);
  int result = 32;
  // ISO1 bytes equal Unicode values, so they can be looked up directly. Those without an internal
  // code, 128..159 among them, end as a blank.
  if (coding == 1 || (coding == 6 && c <= 255)) {
    result = internal_code_of(c);
  } else if (coding == 2 || coding == 3) {
    // The tables begin at byte 160. For 127..159 the result keeps its initial 32.
    if (c >= 160 && c <= 255) {
      int u = (coding == 2 ? kIso2 : kIso3)[c - 160];
      // Đ and đ are missing from kInternalUnicode, so they borrow 187 and 188, the codes of Ð and
      // ð.
      if (coding == 2 && (u == 0x0110 || u == 0x0111)) {
        result = u == 0x0110 ? 187 : 188;
      } else {
        result = internal_code_of(u);
      }
    }
  } else if (coding == 4 || coding == 5) {
    if (c >= 160 && c <= 255) {
      int u = (coding == 4 ? kIso5 : kKoi8)[c - 160];
      int s;
      // The coding's Russian letters, Ё and ё included; its other characters
      // give a blank of the Cyrillic set.
      result = 0;
      if ((u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451) result = cyrillic_code_of(u, &s);
      *set = 6;
    } else {
      *set = 1;
    }
  } else if (coding == 6) {
    if (c >= 0x0400 && c <= 0x045F) {
      int s;
      result = cyrillic_code_of(c, &s);
      *set = result ? s : 1;
    } else if (c >= 0x0386 && c <= 0x03CE) {
      // Gaps in the Greek block return 0; the set then falls back to 1, so the blank is taken from
      // the Roman set.
      result = greek_code_of(c);
      *set = result ? 2 : 1;
    } else {
      // The Latin letters of the internal codes 191..262 (Latin Extended-A),
      // drawn from the Roman set.
      result = internal_code_of(c);
      // Without an internal code the set is left alone, unlike in the two branches above, and the
      // blank belongs to the caller's set.
      if (result) *set = 1;
    }
  } else if (coding == 7) {
    if (c >= 160 && c <= 255) {
      result = greek_code_of(kIso7[c - 160]);
      *set = 2;
    } else {
      *set = 1;
    }
  }
  // The lookups report a missing character as 0, and this turns it into a blank, so the result is
  // never 0.
  return result == 0 ? 32 : result;
}

int map_latin_char_code(int code, int coding, int kind) {
  // Text in the other codings is not in internal codes, so it is returned as it came.
  if (code < 127 || coding != 0) return code;
  if (kind == 1) {
    // 190 is the last internal code whose Unicode value lies in Latin-1, þ at 0xFE. Kind 1 thus
    // stays below 256 for STAN: 192 gives 32 here but 0x0141 for the other kinds.
    if (code <= 190) return kInternalUnicode[code - 127];
    return code == 264 ? 169 : 32;
  }
  if (code <= 264) return kInternalUnicode[code - 127];
  return 32;
}

// ---- UTF-8 encoder ---------------------------------------------------------------

int encode_utf8(GlobalState *st, const int *codes, int n, char *out, int capacity, int coding) {
  int len = 0;
  for (int i = 0; i < n; ++i) {
    // A negative code turns into a very large unsigned value, so with UTF8 it ends in the "too
    // big" error below.
    uint32_t c = static_cast<uint32_t>(codes[i]);
    unsigned char bytes[4];
    int k;
    // Outside UTF8 the code is cut to its low byte, so 0x0141 would be written as 0x41.
    if (coding != 6) {
      bytes[0] = static_cast<unsigned char>(c & 0xFF);
      k = 1;
    } else if (c < 0x80) {
      bytes[0] = static_cast<unsigned char>(c);
      k = 1;
    } else if (c < 0x800) {
      // The reverse of the step in decode_text: 196 gives C0 | 3 and 80 | 4, the bytes C3 84.
      bytes[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
      bytes[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      k = 2;
    } else if (c < 0x10000) {
      bytes[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
      bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      k = 3;
    } else if (c < 0x200000) {
      bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
      bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      k = 4;
    } else {
      set_custom_message(st, "Number too big for UTF8 conversion");
      warn(st, 174);
      if (capacity > 0) out[len < capacity ? len : capacity - 1] = '\0';
      return -1;
    }
    // The 1 reserves room for the terminator. The test covers the whole sequence before a byte is
    // stored, so a character is never split; what fitted so far is terminated and left in out.
    if (len + k + 1 > capacity) {
      set_custom_message(st, "Not enough space in string");
      warn(st, 174);
      if (capacity > 0) out[len] = '\0';
      return -1;
    }
    for (int j = 0; j < k; ++j) out[len++] = static_cast<char>(bytes[j]);
  }
  // Reached with no codes to write, since a single code would have failed in the loop. Even the
  // empty result needs one byte.
  if (capacity <= 0) {
    set_custom_message(st, "Not enough space in string");
    warn(st, 174);
    return -1;
  }
  out[len] = '\0';
  return len;
}

// ---- Exported routines ----------------------------------------------------------

void chacod(const char *keyword) {
  GlobalState *st = enter_query("chacod");
  int k = match_keyword(st, keyword, "STAN+ISO1+ISO2+ISO3+ISO5+KOI8+UTF8+ISO7", 8);
  // The coding numbers used throughout are the keyword positions less 1: STAN 0, UTF8 6, ISO7 7.
  // Changing the order of the list would change their meaning. An unmatched keyword leaves the
  // coding as it was.
  if (k > 0) st->char_coding = k - 1;
}

void eushft(const char *cls, const char *character) {
  GlobalState *st = enter_query("eushft");
  // Until a first character has been stored the array counts as unset, so it is cleared before the
  // comparison below reads it.
  if (st->eushft_defined != 1) {
    for (int &c : st->eushft_chars) c = 0;
  }
  int k = match_keyword(st, cls, kShiftKeywords, 8);
  if (k == 0) return;
  // The shift character is the first byte as a signed byte value.
  int c = character ? static_cast<int>(static_cast<signed char>(character[0])) : 0;
  for (int i = 0; i < 8; ++i) {
    // One character may not serve two classes, as the text could not tell them apart. Zero is
    // exempt because it marks a class as switched off, and several classes may be off together.
    if (i != k - 1 && st->eushft_chars[i] == c && c != 0) {
      warn(st, 57);
      return;
    }
  }
  st->eushft_chars[k - 1] = c;
  st->eushft_defined = 1;
}

const char *getshf(const char *cls) {
  GlobalState *st = enter_routine(1, 3, "getshf");
  static const char kBlank[] = " ";
  if (!st || st->eushft_defined != 1) return kBlank;
  int k = match_keyword(st, cls, kShiftKeywords, 8);
  if (k == 0) return kBlank;
  // Each class owns two bytes of the buffer, a character and its terminator, so results for
  // different classes can be held side by side. A later call for the same class overwrites its own
  // text.
  char *slot = st->shift_char_buffer + 2 * (k - 1);
  slot[0] = static_cast<char>(st->eushft_chars[k - 1]);
  slot[1] = '\0';
  return slot;
}
