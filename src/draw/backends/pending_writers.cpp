// Fallback definitions of the writers that are still being written.  Each is a
// weak symbol: the real writer's definitions replace it at link time (the
// library and the tests link the whole archive).  A format whose writer is
// missing is refused by kelini with a clear warning, so no empty file is ever
// presented as a plot.
#include "draw/backends/writers.h"
#include "screen/screen.h"

#define KELVOR_PENDING __attribute__((weak))

KELVOR_PENDING void cgm_write_header(GlobalState *, int) {}
KELVOR_PENDING void cgm_polyline(GlobalState *, double, double, int) {}
KELVOR_PENDING void ps_write_prolog(GlobalState *, FILE *, int) {}
KELVOR_PENDING void ps_polyline(GlobalState *, double, double, int) {}
KELVOR_PENDING void pdf_open(GlobalState *, const char *, int, int, int, int, int *status) { *status = -1; }
KELVOR_PENDING void pdf_pen(GlobalState *, double, double, int) {}
KELVOR_PENDING void pdf_set_colour(GlobalState *, int, int, int, int) {}
KELVOR_PENDING void pdf_fill_rect(GlobalState *, double, double, double, double) {}
KELVOR_PENDING void wmf_open(GlobalState *, int, const char *, int, int, int, int, int *error) { *error = -1; }
KELVOR_PENDING void wmf_close(GlobalState *) {}
KELVOR_PENDING void wmf_set_colour(GlobalState *, int, int, int, int) {}
KELVOR_PENDING void wmf_pen(GlobalState *, int, int, int) {}
KELVOR_PENDING void wmf_fill_rect(GlobalState *, int, int, int, int, int, int, int) {}
KELVOR_PENDING void svg_pen(GlobalState *, double, double, int) {}
KELVOR_PENDING void svg_set_colour(GlobalState *, int, int, int) {}
KELVOR_PENDING void svg_fill_rect(GlobalState *, double, double, double, double, int, int, int) {}
KELVOR_PENDING void ipe_pen(GlobalState *, double, double, int) {}
KELVOR_PENDING void ipe_set_colour(GlobalState *, int, int, int) {}
KELVOR_PENDING void ipe_fill_rect(GlobalState *, double, double, double, double, int, int, int) {}

// Formats whose writers are in the build.  Each writer that lands adds its
// codes here.
int writer_available(int device_code) {
  return device_code == 201 || device_code == 211 || (device_code >= 401 && device_code <= 405) ||
         device_code == 701 || device_code == 801 || device_code == 802 ||
         (device_code >= 501 && device_code <= 504) || device_code == 511 || device_code == 221 ||
         device_code == 231;
}
