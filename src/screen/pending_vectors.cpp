// The pending-vector buffers of the screen and the raster: a run of
// connected points whose first point is where the pen stands.  After a flush
// the buffer holds the run's last point, so the next draw continues the line.
#include "draw/output_record.h"
#include "raster/raster.h"
#include "screen/screen.h"

void flush_pending_vectors(GlobalState *st, int which) {
  OutputRecord *r = st->output_record;
  if (!r) return;
  if (which == 1) {
    WindowManager *wm = r->window_manager;
    if (!wm || r->opengl) return;
    int &n = wm->screen_count;
    if (n == 0 || (n == 1 && wm->screen_line_carried)) return;
    scr_draw_pending_run(r, wm->screen_points, n);
    wm->screen_points[0] = wm->screen_points[n - 1];
    wm->screen_line_carried = 1;
    n = 1;
    return;
  }
  ras_flush_pending(st);
}
