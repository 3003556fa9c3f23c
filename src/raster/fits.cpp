// Read access to FITS files: headers of 80-character cards and data in
// blocks of 2880 bytes, one file per thread, any number of header-and-data
// units (HDUs).  Sizes and positions are 64-bit; every header value that
// sizes the data is checked before it is used.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "raster/file_inclusion.h"

namespace {

// Reads FITS headers card by card and serves keyword values and image bytes from one current HDU.
// That HDU is described by the FitsState in GlobalState, which fits_open_stream fills from the
// primary header and fitshdu moves by walking the file again from byte 0. Keyword routines search
// from its header offset and fitsimg reads from its data offset; each seeks first, so after
// fitsopn they can be called in any order. Helpers return negative status codes, which the public
// routines turn into warnings.
constexpr int kCard = 80;
constexpr int kBlock = 2880;
// 36 cards of 80 bytes fill one block of 2880 bytes exactly.
constexpr int kCardsPerBlock = 36;
// This is also the largest number that fits in the three characters left after NAXIS in an
// eight-character keyword.
constexpr int kMaxAxes = 999;

// What one header gives.
struct Header {
  // Stays -1 until a card with a valid value is seen; -1 is not itself a valid BITPIX, so it can
  // mark a missing one.
  int bitpix;
  int naxis;
  // Allocated by header_card. After a successful read_header the caller must free it or hand it to
  // the FitsState.
  int64_t *axes;
  int kind;
  int64_t length;  // padded header length in bytes
  // fitshdu takes false as the sign that no further HDU exists, as when reading starts at the end
  // of the file.
  bool ended;      // the END card was found
};

// The negative values are the floating-point formats; their magnitude is the number of bits.
bool valid_bitpix(int64_t v) { return v == 8 || v == 16 || v == 32 || v == 64 || v == -32 || v == -64; }

// Position of the value: just after the first "= " of the card, or -1.
int value_start(const char *card) {
  // In "NAXIS1  = 512" the equals sign is at index 8 and the result is 10. A match at the very end
  // gives 80, so callers test the position before reading a character.
  for (int i = 0; i + 1 < kCard; ++i)
    if (card[i] == '=' && card[i + 1] == ' ') return i + 2;
  return -1;
}

// The integer at the start of the value (blanks skipped, sign, digits),
// held at the 64-bit range; false without a digit.
bool card_integer(const char *card, int64_t *v) {
  int i = value_start(card);
  if (i < 0) return false;
  while (i < kCard && card[i] == ' ') ++i;
  bool negative = false;
  if (i < kCard && (card[i] == '+' || card[i] == '-')) negative = card[i++] == '-';
  if (i >= kCard || card[i] < '0' || card[i] > '9') return false;
  int64_t value = 0;
  for (; i < kCard && card[i] >= '0' && card[i] <= '9'; ++i) {
    const int d = card[i] - '0';
    // The limit is tested before multiplying, so the product cannot overflow. Once held at
    // INT64_MAX the value stays there for the remaining digits, and its negation still fits.
    value = value > (INT64_MAX - d) / 10 ? INT64_MAX : value * 10 + d;
  }
  *v = negative ? -value : value;
  return true;
}

// The text may stand anywhere in the card, including its comment part.
bool has_text(const char *card, const char *text) {
  const size_t n = std::strlen(text);
  for (size_t i = 0; i + n <= size_t(kCard); ++i)
    if (std::memcmp(card + i, text, n) == 0) return true;
  return false;
}

// Folds one card into the header. Cards that are malformed or out of range are ignored and leave
// the -1 markers in place; only a failed allocation sets the status.
void header_card(Header *h, const char *card, int *status) {
  if (std::memcmp(card, "BITPIX  ", 8) == 0) {
    int64_t v;
    if (card_integer(card, &v) && valid_bitpix(v)) h->bitpix = int(v);
  } else if (std::memcmp(card, "NAXIS", 5) == 0) {
    int64_t v;
    if (card[5] == ' ') {
      // The first NAXIS card counts; its axes are filled by the NAXISn cards.
      if (h->naxis >= 0 || !card_integer(card, &v) || v < 0 || v > kMaxAxes) return;
      // With NAXIS 0 the pointer stays null, which the later free accepts.
      if (v > 0) {
        h->axes = static_cast<int64_t *>(std::malloc(size_t(v) * sizeof(int64_t)));
        if (!h->axes) {
          *status = -2;
          return;
        }
        // The marker lets missing_axis find lengths that no card supplied.
        for (int64_t k = 0; k < v; ++k) h->axes[k] = -1;
      }
      h->naxis = int(v);
    } else {
      // Reads the axis number from the keyword, so "NAXIS12 " gives 12. Other characters after the
      // digits make it a different keyword, which is skipped.
      int n = 0, k = 5;
      for (; k < 8 && card[k] >= '0' && card[k] <= '9'; ++k) n = n * 10 + (card[k] - '0');
      if (k == 5 || (k < 8 && card[k] != ' ')) return;
      // Until NAXIS has been read, naxis is -1 and no axis number passes, so NAXISn cards count
      // only after it. A repeated card overwrites the earlier length.
      if (n >= 1 && n <= h->naxis && card_integer(card, &v) && v >= 0) h->axes[n - 1] = v;
    }
  } else if (std::memcmp(card, "XTENSION", 8) == 0) {
    // BINTABLE contains the text TABLE and must therefore be tested first.
    h->kind = has_text(card, "IMAGE") ? 1 : has_text(card, "BINTABLE") ? 3 : has_text(card, "TABLE") ? 2 : 0;
  }
}

// Reads the header that starts at the file position; status 0 or -2.
int read_header(FILE *f, Header *h) {
  h->bitpix = -1;
  h->naxis = -1;
  h->axes = nullptr;
  h->kind = 0;
  h->ended = false;
  int64_t cards = 0;
  char card[kCard];
  int status = 0;
  while (status == 0 && std::fread(card, 1, kCard, f) == size_t(kCard)) {
    ++cards;
    if (std::memcmp(card, "END", 3) == 0) {
      h->ended = true;
      break;
    }
    header_card(h, card, &status);
  }
  // The axes are released here, so a caller that gets -2 has nothing to free.
  if (status != 0) {
    std::free(h->axes);
    h->axes = nullptr;
    return status;
  }
  // Rounds up to whole blocks: 40 cards become 72, or 5760 bytes. The outer remainder keeps an
  // exact multiple such as 36 from gaining a block.
  cards += (kCardsPerBlock - cards % kCardsPerBlock) % kCardsPerBlock;
  h->length = cards * kCard;
  return 0;
}

// Bytes of the data of an HDU before padding; -1 when they exceed 64 bits.
int64_t data_bytes(int bitpix, int naxis, const int64_t *axes, bool at_least_one) {
  // BITPIX -32 gives 4 bytes per value, so axes of 100 and 50 make 20000 bytes. An undefined
  // BITPIX of -1 divides to 0, which at_least_one raises to 1.
  int64_t bytes = bitpix / 8 < 0 ? -(bitpix / 8) : bitpix / 8;
  if (bytes == 0 && at_least_one) bytes = 1;
  if (naxis <= 0) return 0;
  for (int k = 0; k < naxis; ++k) {
    // A missing axis shares the -1 of an overflow; callers treat both as a size that cannot be
    // used.
    if (axes[k] < 0) return -1;
    if (__builtin_mul_overflow(bytes, axes[k], &bytes)) return -1;
  }
  return bytes;
}

void free_fits(FitsState *fs) {
  if (!fs) return;
  if (fs->fits_file) std::fclose(fs->fits_file);
  std::free(fs->axis_lengths);
  std::free(fs);
}

// An undefined NAXIS of -1 runs no iteration and gives false, so callers must test for it
// separately.
bool missing_axis(const FitsState *fs) {
  for (int k = 0; k < fs->naxis; ++k)
    if (fs->axis_lengths[k] < 0) return true;
  return false;
}

// The card of the keyword in the current HDU: 0, -1 not found, -3 no file.
int find_keyword(GlobalState *st, const char *key, char card[kCard]) {
  FitsState *fs = st->fits_state;
  if (!fs) return -3;
  // Padding to eight characters makes the comparison exact: NAXIS does not match NAXIS1. Longer
  // keys are cut to eight, and case matters.
  char want[8];
  std::memset(want, ' ', 8);
  for (int i = 0; key && i < 8 && key[i]; ++i) want[i] = key[i];
  if (fseeko(fs->fits_file, off_t(fs->hdu_header_offset), SEEK_SET) != 0) return -1;
  while (std::fread(card, 1, kCard, fs->fits_file) == size_t(kCard)) {
    // The keyword is compared before the END test, so END itself can be found.
    if (std::memcmp(card, want, 8) == 0) return 0;
    if (std::memcmp(card, "END", 3) == 0) break;
  }
  return -1;
}

// Value type code of a card.
int value_type(const char *card) {
  // The codes are 0 integer, 1 real, 2 empty string, 3 string, 4 true, 5 false, 6 integer complex,
  // 7 real complex, 8 no value, and 9 for a card without "= " or with an unclosed string.
  int i = value_start(card);
  if (i < 0) return 9;
  while (i < kCard && card[i] == ' ') ++i;
  if (i >= kCard || card[i] == '/') return 8;
  if (card[i] == '\'') {
    // Two quotes in a row stand for one inside the string and do not end it. A closing quote
    // directly after the opening one means an empty string.
    for (int k = i + 1; k < kCard; ++k) {
      if (card[k] != '\'') continue;
      if (k + 1 < kCard && card[k + 1] == '\'') {
        ++k;
        continue;
      }
      return k == i + 1 ? 2 : 3;
    }
    return 9;
  }
  if (card[i] == 'T') return 4;
  if (card[i] == 'F') return 5;
  // A number or a complex pair, up to the comment.
  bool point = false, complex = false;
  for (int k = i; k < kCard && card[k] != '/'; ++k) {
    point |= card[k] == '.';
    complex |= card[k] == '(';
  }
  if (complex) return point ? 7 : 6;
  return point ? 1 : 0;
}

double card_double(const char *card) {
  char text[kCard + 1];
  int i = value_start(card), n = 0;
  // FITS allows D as the exponent letter, which strtod does not read: 1.5D3 is passed on as 1.5E3
  // and gives 1500. Stopping at the slash keeps the comment out.
  for (; i >= 0 && i < kCard && card[i] != '/'; ++i) text[n++] = card[i] == 'D' || card[i] == 'd' ? 'E' : card[i];
  text[n] = '\0';
  return std::strtod(text, nullptr);
}

void fits_warning(GlobalState *st, int n, const char *text) { warn_message(st, n, text); }

}  // namespace

void fits_free(GlobalState *st) {
  free_fits(st->fits_state);
  // Clearing the pointer makes a second call do nothing and lets the other routines see that no
  // file is open.
  st->fits_state = nullptr;
}

// Opens the stream as the thread's FITS file (replacing one still open)
// and reads its primary header; the status of fitsopn.  The stream is the
// state's from then on, also after a negative status below -2.
int fits_open_stream(GlobalState *st, FILE *f) {
  fits_free(st);
  auto *fs = static_cast<FitsState *>(std::calloc(1, sizeof(FitsState)));
  if (!fs) {
    std::fclose(f);
    return -2;
  }
  Header h;
  // Nothing is attached to the state yet, so this path releases the record and the stream itself.
  if (read_header(f, &h) != 0) {
    std::free(fs);
    std::fclose(f);
    return -2;
  }
  fs->fits_file = f;
  fs->hdu_number = 1;
  fs->hdu_header_offset = 0;
  fs->hdu_kind = 0;
  fs->bitpix = h.bitpix;
  fs->naxis = h.naxis;
  fs->axis_lengths = h.axes;
  fs->data_offset = h.length;
  // The file is attached before the checks below, so after -3, -4 or -5 it stays open and its
  // keywords can still be queried.
  st->fits_state = fs;
  if (fs->bitpix == -1) return -3;
  if (fs->naxis == -1) return -4;
  if (missing_axis(fs)) return -5;
  return 0;
}

int fitsopn(const char *cfil) {
  GlobalState *st = enter_routine(0, 3, "fitsopn");
  if (!st) return -1;
  // A file still open is closed first, as fitscls would.
  fits_free(st);
  // The previous file is already closed, so a failed open leaves no file open.
  FILE *f = cfil ? std::fopen(cfil, "rb") : nullptr;
  const int status = f ? fits_open_stream(st, f) : -1;
  switch (status) {
    case -1: fits_warning(st, 195, "Open error in FITS file"); break;
    case -2: warn(st, 53); break;
    case -3: fits_warning(st, 196, "Keyword BITPIX is not defined"); break;
    case -4: fits_warning(st, 197, "Keyword NAXIS is not defined"); break;
    case -5: fits_warning(st, 198, "Some NAXISn are not defined"); break;
    default: break;
  }
  return status;
}

void fitscls() {
  GlobalState *st = enter_routine(0, 3, "fitscls");
  if (!st) return;
  if (!st->fits_state) {
    fits_warning(st, 199, "No open FITS file");
    return;
  }
  fits_free(st);
}

int fitsval(const char *ckey) {
  GlobalState *st = enter_routine(0, 3, "fitsval");
  if (!st) return -1;
  char card[kCard];
  int status = find_keyword(st, ckey, card);
  int value = -1;
  if (status == 0) {
    const int type = value_type(card);
    int64_t v;
    // The type is checked first because card_integer would take 12.5 as 12. Values outside the int
    // range are clamped: 3000000000 gives 2147483647.
    if (type == 0 && card_integer(card, &v))
      value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
    else if (type == 4)
      value = 1;
    else if (type == 5)
      value = 0;
    else
      status = -2;
  }
  if (status == -1) fits_warning(st, 200, "Keyword is not defined in FITS file");
  if (status == -2) fits_warning(st, 201, "Keyword does not match type in FITS file");
  if (status == -3) fits_warning(st, 199, "No open FITS file");
  // A keyword whose value is -1 gives the same result as a failure; only the warning tells them
  // apart.
  return status == 0 ? value : -1;
}

double fitsflt(const char *ckey) {
  GlobalState *st = enter_routine(0, 3, "fitsflt");
  if (!st) return -1.0;
  char card[kCard];
  int status = find_keyword(st, ckey, card);
  double value = -1.0;
  if (status == 0) {
    const int type = value_type(card);
    // Integers are accepted as well as reals; logical, string and complex values are a type
    // mismatch.
    if (type == 0 || type == 1)
      value = card_double(card);
    else
      status = -2;
  }
  if (status == -1) fits_warning(st, 200, "Keyword is not defined in FITS file");
  if (status == -2) fits_warning(st, 203, "Keyword does not match type in FITS file");
  if (status == -3) fits_warning(st, 199, "No open FITS file");
  return status == 0 ? value : -1.0;
}

int fitstyp(const char *ckey) {
  GlobalState *st = enter_routine(0, 3, "fitstyp");
  if (!st) return -1;
  char card[kCard];
  const int status = find_keyword(st, ckey, card);
  if (status == -1) fits_warning(st, 200, "Keyword is not defined in FITS file");
  if (status == -3) fits_warning(st, 199, "No open FITS file");
  // Codes 8 and 9 are ordinary answers here and raise no warning.
  return status == 0 ? value_type(card) : -1;
}

void fitsstr(const char *ckey, char *cstr, int nmax) {
  GlobalState *st = enter_routine(0, 3, "fitsstr");
  if (!st) return;
  if (nmax < 1) {
    warn_detail_integer(st, 2, nmax);
    return;
  }
  if (!cstr) return;
  // Emptied before the search, so the caller has a valid string on every later path.
  cstr[0] = '\0';
  char card[kCard];
  int status = find_keyword(st, ckey, card);
  if (status == 0) {
    const int type = value_type(card);
    if (type == 3) {
      // Type 3 guarantees an opening quote after the blanks, so the skip needs no bound.
      int i = value_start(card);
      while (card[i] == ' ') ++i;
      int n = 0;
      for (int k = i + 1; k < kCard; ++k) {
        const bool doubled = card[k] == '\'' && k + 1 < kCard && card[k + 1] == '\'';
        if (card[k] == '\'' && !doubled) break;
        // One place is kept for the terminating null: with nmax 5, at most four characters are
        // copied before the status becomes -4.
        if (n == nmax - 1) {
          status = -4;
          break;
        }
        cstr[n++] = card[k];
        // A doubled quote is copied as two quote characters.
        if (doubled) {
          if (n == nmax - 1) {
            status = -4;
            break;
          }
          // Advancing k here keeps the second quote from being read as the closing one.
          cstr[n++] = card[++k];
        }
      }
      cstr[n] = '\0';
    } else if (type != 2) {
      // An empty string, type 2, is no error: cstr stays empty and the status 0.
      status = -2;
    }
  }
  if (status == -1) fits_warning(st, 200, "Keyword is not defined in FITS file");
  if (status == -2) fits_warning(st, 201, "Keyword does not match type in FITS file");
  if (status == -3) fits_warning(st, 199, "No open FITS file");
  if (status == -4) fits_warning(st, 204, "String does not fit into buffer");
  // Text that was cut to fit is kept; after other failures the result is empty.
  if (status != 0 && status != -4) cstr[0] = '\0';
}

int fitsimg(unsigned char *iray, int nmax) {
  GlobalState *st = enter_routine(0, 3, "fitsimg");
  if (!st) return -1;
  if (nmax < 0) {
    warn_detail_integer(st, 2, nmax);
    return -2;
  }
  FitsState *fs = st->fits_state;
  if (!fs) {
    fits_warning(st, 199, "No open FITS file");
    return -3;
  }
  if (fs->naxis == 0) return 0;
  // A header that left BITPIX, NAXIS or an axis undefined sizes no data.
  const int64_t size =
      fs->bitpix == -1 || fs->naxis < 0 ? -1 : data_bytes(fs->bitpix, fs->naxis, fs->axis_lengths, true);
  if (size < 0) {
    fits_warning(st, 202, "Syntax error in FITS file");
    return -2;
  }
  // A size above INT_MAX is refused even when only the size is asked for, since the int result
  // could not hold it.
  if (size > INT_MAX || (nmax != 0 && nmax < size)) {
    fits_warning(st, 201, "Not enough space in array for FITS image");
    return -1;
  }
  // With nmax 0 the call only reports the bytes needed, so a caller can allocate and call again;
  // iray may then be null.
  if (nmax == 0) return int(size);
  // The bytes arrive as stored, without padding; FITS data is big-endian and no swapping or
  // scaling is done here.
  if (!iray || fseeko(fs->fits_file, off_t(fs->data_offset), SEEK_SET) != 0 ||
      std::fread(iray, 1, size_t(size), fs->fits_file) != size_t(size)) {
    fits_warning(st, 202, "Syntax error in FITS file");
    return -2;
  }
  return int(size);
}

int fitshdu(int nhdu) {
  GlobalState *st = enter_routine(0, 3, "fitshdu");
  if (!st) return -1;
  if (nhdu < 1) {
    warn_detail_integer(st, 2, nhdu);
    return -1;
  }
  FitsState *fs = st->fits_state;
  int status = 0;
  if (!fs) status = -6;
  int64_t position = 0;
  // HDUs have no index, so each header up to the wanted one is read to learn where the next
  // begins. A walk that fails before reaching it leaves the current HDU unchanged.
  for (int n = 1; status == 0; ++n) {
    Header h;
    if (fseeko(fs->fits_file, off_t(position), SEEK_SET) != 0) {
      status = -1;
      break;
    }
    if (read_header(fs->fits_file, &h) != 0) {
      status = -2;
      break;
    }
    if (!h.ended) {
      std::free(h.axes);
      status = -1;
      break;
    }
    if (n == nhdu) {
      // The position is taken over before the header is judged, so keyword searches use the new
      // HDU even when the status becomes -3 or -4.
      fs->hdu_number = n;
      fs->hdu_kind = h.kind;
      fs->hdu_header_offset = position;
      fs->data_offset = position + h.length;
      if (h.bitpix == -1) {
        status = -3;
      } else {
        fs->bitpix = h.bitpix;
        if (h.naxis == -1) {
          status = -4;
        } else {
          // Ownership of the new axes moves to the state; the pointer in h is then cleared so that
          // the free below does not release them.
          std::free(fs->axis_lengths);
          fs->naxis = h.naxis;
          fs->axis_lengths = h.axes;
          h.axes = nullptr;
          status = missing_axis(fs) ? -5 : 1;
        }
      }
      std::free(h.axes);
      break;
    }
    // Only forward: the header is at least one block, the data 0 or more
    // bytes, and a size beyond 64 bits ends the walk.
    int64_t data = data_bytes(h.bitpix, h.naxis, h.axes, false);
    std::free(h.axes);
    // The margin of one block leaves room for the rounding that follows.
    if (data < 0 || data > INT64_MAX - kBlock) {
      status = -1;
      break;
    }
    // Data also fills whole blocks: 20000 bytes become 7 blocks, or 20160.
    data = (data + kBlock - 1) / kBlock * kBlock;
    // Written as a subtraction so that the test itself cannot overflow.
    if (position > INT64_MAX - h.length - data) {
      status = -1;
      break;
    }
    position += h.length + data;
  }
  switch (status) {
    // The internal 1 only means success; the caller gets the HDU kind, 0 to 3, which cannot be
    // confused with the negative statuses.
    case 1: return fs->hdu_kind;
    case -1: fits_warning(st, 201, "No HDU in FITS file"); break;
    case -2: fits_warning(st, 202, "Not enough memory"); break;
    case -3: fits_warning(st, 196, "Keyword BITPIX is not defined"); break;
    case -4: fits_warning(st, 197, "Keyword NAXIS is not defined"); break;
    case -5: fits_warning(st, 198, "Some NAXISn are not defined"); break;
    default: fits_warning(st, 199, "No open FITS file"); break;
  }
  return status;
}
