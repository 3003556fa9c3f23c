// Options of the pie charts: flat or 3D form, view and thickness, rotation,
// explosion, colours, outline, label texts, distances and lines, and the user
// routine called for every segment.
#include "axes/pies.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"

namespace {
// The routine's two calling conventions share one stored pointer; the
// conversions go through the generic function pointer type.
using AnyRoutine = void (*)();
}  // namespace

bool store_pie_callback(GlobalState *st, PieRoutine routine) {
  OutputRecord *record = ensure_output_record(st);
  if (!record) {
    warn(st, 53);
    return false;
  }
  // Stored in the record's by-address type; invoke_pie_routine calls it in
  // the convention in force.
  record->pie_callback = reinterpret_cast<PieCallback>(reinterpret_cast<AnyRoutine>(routine));
  return true;
}

void invoke_pie_routine(GlobalState *st, int *number, double *value, double *percentage, int *radius, int *offset,
                        double *direction, int *label_dx, int *label_dy, int *draw, int *label) {
  const OutputRecord *record = st->output_record;
  if (!record || !record->pie_callback) return;
  if (record->callbacks_by_reference == 1) {
    record->pie_callback(number, value, percentage, radius, offset, direction, label_dx, label_dy, draw, label);
    return;
  }
  auto routine = reinterpret_cast<PieCallbackByValue>(reinterpret_cast<AnyRoutine>(record->pie_callback));
  routine(*number, *value, *percentage, radius, offset, direction, label_dx, label_dy, draw, label);
}

// ---- Exported routines ----------------------------------------------------------

void pietyp(const char *copt) {
  GlobalState *st = enter_query("pietyp");
  const int k = match_keyword(st, copt, "2D  +3D  ", 2);
  if (k > 0) st->pie_3d = k - 1;
}

void pieopt(double xf, double xa) {
  GlobalState *st = enter_query("pieopt");
  // Each value is tested and stored on its own; NaN fails both tests.
  if (xa > 0 && xa <= 90)
    st->pie_3d_angle = xa;
  else
    warn(st, 2);
  if (xf > 0)
    st->pie_3d_thickness = xf;
  else
    warn(st, 2);
}

void pierot(double xrot) {
  GlobalState *st = enter_query("pierot");
  st->pie_rotation = xrot;
}

void pieexp(void) {
  GlobalState *st = enter_query("pieexp");
  st->pie_explode = 1;
}

void chnpie(const char *copt) {
  GlobalState *st = enter_query("chnpie");
  const int k = match_keyword(st, copt, "NONE+COLO+PATT+BOTH", 4);
  if (k > 0) st->pie_attribute_change = k - 1;
}

void pieclr(const int *nc1, const int *nc2, int n) {
  GlobalState *st = enter_query("pieclr");
  if (check_range(st, n, 0, 30)) return;
  if (n > 0 && (!nc1 || !nc2)) {
    warn(st, 2);
    return;
  }
  bool failed = false;
  for (int i = 0; i < n; ++i) {
    // The wall colour is checked only when the segment colour passed.
    if (check_range(st, nc1[i], -1, -2) || check_range(st, nc2[i], -1, -2)) {
      failed = true;
      continue;
    }
    st->pie_top_colours[i] = nc1[i];
    st->pie_side_colours[i] = nc2[i];
  }
  if (failed) return;
  st->pie_colour_count = n;
  for (int i = n; i < 30; ++i) st->pie_top_colours[i] = st->pie_side_colours[i] = -1;
}

void piebor(int nclr) {
  GlobalState *st = enter_query("piebor");
  if (check_range(st, nclr, -1, -2) == 0) st->pie_border_colour = nclr;
}

void pielab(const char *cstr, const char *copt) {
  GlobalState *st = enter_query("pielab");
  const int k = match_keyword(st, copt, "LEFT+RIGH", 2);
  if (k == 0) return;
  copy_string(k == 1 ? st->pie_label_left : st->pie_label_right, cstr ? cstr : "", 20);
}

void pieval(double x, const char *copt) {
  GlobalState *st = enter_query("pieval");
  const int k = match_keyword(st, copt, "GAP +DIST", 2);
  if (k == 1) {
    st->pie_gap = x;
  } else if (k == 2) {
    if (!(x > 0)) {
      warn(st, 2);
      return;
    }
    st->pie_distance[0] = st->pie_distance[1] = x;
  }
}

void pievec(int ivec, const char *copt) {
  GlobalState *st = enter_query("pievec");
  const int bad = check_range(st, ivec, 0, 9999);
  const int k = match_keyword(st, copt, "BROK+STRA+NONE", 3);
  if (bad == 0) st->pie_vector_arrow = ivec;
  if (k > 0) st->pie_vector_mode = k - 1;
}

void piecbk(void (*routine)(int, double, double, int *, int *, double *, int *, int *, int *, int *)) {
  GlobalState *st = enter_routine(1, 3, "piecbk");
  if (!st) return;
  if (store_pie_callback(st, routine)) st->pie_callback_on = 1;
}
