// Page size, orientation, units, scaling and origin, and the page conversions
// every subsystem uses.
#include <climits>
#include <cstring>

#include "kernel/kernel.h"

namespace {

// Each entry is stored in landscape, width above height, as the last coordinate and not the point
// count: page(2970, 2100) at unit_factor 1 gives the same 2969 by 2099 as DA4L.
struct PageFormat {
  const char *name;
  int width;
  int height;
};

const PageFormat kPageFormats[16] = {
    {"DA4L", 2969, 2099},  {"DA3L", 4199, 2969}, {"DA2L", 5939, 4199}, {"DA1L", 8409, 5939},
    {"DA0L", 11889, 8409}, {"HP4L", 2716, 1899}, {"HP3L", 3989, 2716}, {"HP2L", 5339, 3359},
    {"HP1L", 7569, 5339},  {"KY4L", 2869, 1999}, {"PS4L", 2799, 1949}, {"USAL", 2789, 2159},
    {"USBL", 4319, 2789},  {"USCL", 5589, 4319}, {"USDL", 8639, 5589}, {"USEL", 11179, 8639},
};

}  // namespace

// Inverse of the scaling in page(). Adding 0.5 before the truncating cast rounds a non-negative
// length to the nearest unit: 100 at factor 2.54 is 39.37, then 39.87, giving 39.
int convert_to_page_units(GlobalState *st, int length) {
  return static_cast<int>(length / st->unit_factor + 0.5);
}

int apply_page_origin_y(GlobalState *st, int y) {
  // The flip is its own inverse: with page_height 2099, y 100 becomes 1999 and 1999 becomes 100
  // again. internal_coordinates equal to 1 switches it off.
  if (st->page_origin_bottom && st->internal_coordinates != 1) {
    // Formed in 64 bits: a y near the negative end of the int range would
    // overflow; the result is held within the int range.
    const long long v = static_cast<long long>(st->page_height) - y;
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  }
  return y;
}

double apply_page_origin_y(GlobalState *st, double y) {
  if (st->page_origin_bottom && st->internal_coordinates != 1) return st->page_height - y;
  return y;
}

void page(int nx, int ny) {
  GlobalState *st = enter_routine(0, 0, "page");
  if (!st) return;
  if (nx < 1 || ny < 1) {
    // Reports the first bad argument, so ny is named only when nx is acceptable.
    warn_detail_integer(st, 2, nx < 1 ? nx : ny);
    return;
  }
  // unit_factor is applied at the time of the call, so units() has to come first; a later change
  // does not rescale the stored size.
  st->page_size_width = (nx - 1) * st->unit_factor;
  st->page_size_height = (ny - 1) * st->unit_factor;
  copy_string(st->page_format_name, "PAGE", 4);
}

void setpag(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "setpag");
  if (!st) return;
  char key[5];
  copy_string(key, keyword ? keyword : "", 4);
  upstr(key);
  bool portrait = key[3] == 'P';
  // The table has landscape names only, so DA4P is looked up as DA4L and its sides are swapped
  // below, giving 2099 by 2969.
  if (portrait) key[3] = 'L';
  const PageFormat *found = nullptr;
  for (const PageFormat &f : kPageFormats) {
    if (std::strcmp(f.name, key) == 0) {
      found = &f;
      break;
    }
  }
  if (!found) {
    warn_detail_text(st, 2, keyword ? keyword : "");
    return;
  }
  if (portrait) {
    st->page_size_width = found->height;
    st->page_size_height = found->width;
    // Puts back the letter changed for the lookup, so that the stored name is the one asked for.
    key[3] = 'P';
  } else {
    st->page_size_width = found->width;
    st->page_size_height = found->height;
  }
  copy_string(st->page_format_name, key, 4);
  // The device is preset only while format_chosen is 0; otherwise the existing choice stays.
  if (st->format_chosen == 0) {
    st->device_code = kDevGkskel;
    copy_string(st->format_keyword, "GKSK", 4);
  }
}

void units(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "units");
  if (!st) return;
  static const double kFactors[4] = {1.0, 2.5399999618530273, 0.35277798771858215, 0.17638899385929108};
  // k counts the keywords from 1, hence the k - 1 below; INCH gives 2 and so kFactors[1]. Without
  // a match the old factor stays.
  int k = match_keyword(st, keyword, "CM  +INCH+POIN+TWIP", 4);
  if (k > 0) st->unit_factor = kFactors[k - 1];
}

void pagmod(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "pagmod");
  if (!st) return;
  // Runs parallel to the keyword list below: COMI and LAND share 0, MOVI and PORT share 1, and
  // NONE is 2.
  static const uint8_t kRotation[5] = {0, 1, 0, 1, 2};
  int k = match_keyword(st, keyword, "COMI+MOVI+LAND+PORT+NONE", 5);
  if (k > 0) st->page_rotation = kRotation[k - 1];
}

void sclfac(double factor) {
  GlobalState *st = enter_routine(0, 0, "sclfac");
  if (!st) return;
  // Factors beyond these bounds (and NaN or infinity) give device coordinates
  // that no format holds.
  if (!(factor >= kMinDeviceFactor && factor <= kMaxDeviceFactor)) {
    warn(st, 2);
    return;
  }
  st->scale_factor = factor;
  // Mode 0 is also what DOWN selects in sclmod, so a factor set here replaces an earlier FULL or
  // NONE.
  st->scale_mode = 0;
}

void sclmod(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "sclmod");
  if (!st) return;
  int k = match_keyword(st, keyword, "DOWN+FULL+NONE", 3);
  if (k > 0) st->scale_mode = static_cast<uint8_t>(k - 1);
}

void pagorg(const char *keyword) {
  GlobalState *st = enter_routine(1, 3, "pagorg");
  if (!st) return;
  int k = match_keyword(st, keyword, "TOP +BOTT", 2);
  if (k > 0) st->page_origin_bottom = static_cast<uint8_t>(k - 1);
}

void origin(int nx, int ny) {
  GlobalState *st = enter_routine(1, 1, "origin");
  if (!st) return;
  st->origin_x = nx;
  // The sign follows the origin in force now, so pagorg belongs before this call. getor undoes the
  // negation: ny 200 with a bottom origin is kept as -200 and read back as 200.
  st->origin_y = st->page_origin_bottom ? -ny : ny;
}

void getpag(int *nx, int *ny) {
  GlobalState *st = enter_routine(1, 3, "getpag");
  if (!st) return;
  *nx = st->page_width + 1;
  *ny = st->page_height + 1;
}

void getor(int *nx, int *ny) {
  GlobalState *st = enter_routine(1, 3, "getor");
  if (!st) return;
  *nx = st->origin_x;
  *ny = st->page_origin_bottom ? -st->origin_y : st->origin_y;
}
