// The streamline and line-integral-convolution settings.
#include <cmath>

#include "kernel/kernel.h"

namespace {

// 0 or 1 from "OFF"/"ON"; -1 (after the keyword's warning) for anything else.
int on_off(GlobalState *st, const char *cval) { return match_keyword(st, cval, "OFF +ON  ", 2) - 1; }

}  // namespace

// An unmatched keyword or value leaves the settings as they were.
void stmmod(const char *cval, const char *ckey) {
  GlobalState *st = enter_query("stmmod");
  if (!st) return;
  const int key = match_keyword(st, ckey, "INTE+CLOS+ARRO", 3);
  if (key == 1) {
    const int k = match_keyword(st, cval, "EULE+RK2 +RK4 ", 3);
    // Keyword positions count from 1 and methods from 0, so RK2, in position 2, stores 1.
    if (k > 0) st->stream_method = k - 1;
  } else if (key > 1) {
    const int v = on_off(st, cval);
    if (v < 0) return;
    if (key == 2)
      st->stream_closure_check = v;
    else
      st->stream_arrows = v;
  }
}

void stmopt(int n, const char *ckey) {
  GlobalState *st = enter_query("stmopt");
  if (!st) return;
  const int key = match_keyword(st, ckey, "POIN+CLOS+ARRO+STRE+HITS+LICM+LICL", 7);
  if (key == 0) return;
  // The lower limit depends on the keyword: 2 for POIN and CLOS, 4 for STRE, 1 for HITS, LICM and
  // LICL, while ARRO takes -2..9999. So 3 is accepted for CLOS but refused for STRE.
  const bool ok = key == 3 ? n >= -2 && n <= 9999 : (key == 4 ? n >= 4 : (key <= 2 ? n >= 2 : n >= 1));
  if (!ok) {
    warn(st, 2);
    return;
  }
  // The slots follow the order of the keyword string: LICM is keyword 6 and reaches slots[5]. A
  // new keyword needs the same place in both, and its range in the test above.
  int *const slots[7] = {&st->stream_max_points, &st->stream_closure_min_points, &st->stream_arrow_code,
                         &st->stream_ring_seeds, &st->lic_min_hits,              &st->lic_fast_length,
                         &st->lic_kernel_length};
  *slots[key - 1] = n;
}

void stmval(double x, const char *ckey) {
  GlobalState *st = enter_query("stmval");
  if (!st) return;
  const int key = match_keyword(st, ckey, "STEP+DIST+TEST+CLOS+ARRO+LICS", 6);
  if (key == 0) return;
  // TEST and CLOS are fractions 0..1; the others strictly positive.
  const bool fraction = key == 3 || key == 4;
  // NaN fails either form of the test and is refused with the warning.
  const bool ok = fraction ? x >= 0 && x <= 1 : x > 0;
  if (!ok) {
    warn(st, 2);
    return;
  }
  // As in stmopt, the order must match the keyword string.
  double *const slots[6] = {&st->stream_step,             &st->stream_separation,    &st->stream_stop_factor,
                            &st->stream_closure_distance, &st->stream_arrow_spacing, &st->lic_step};
  *slots[key - 1] = x;
}

void licmod(const char *cval, const char *ckey) {
  GlobalState *st = enter_query("licmod");
  if (!st) return;
  const int key = match_keyword(st, ckey, "FAST+SCAL", 2);
  if (key == 0) return;
  const int v = on_off(st, cval);
  // A value other than ON or OFF must stop here, or -1 would be stored as the flag.
  if (v < 0) return;
  if (key == 1)
    st->lic_fast = v;
  else
    st->lic_scale = v;
}
