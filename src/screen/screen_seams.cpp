// Screen services before the graphics windows exist.  No window can be opened
// in this build (kelini refuses the screen devices), so the drawing entries
// have nothing to draw into, and OpenGL windows are reported as unavailable.
#include <cstdlib>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "screen/screen.h"

void scr_window_state(GlobalState *, int, int *state) { *state = 0; }
void scr_finish_wait(GlobalState *, int) {}
void scr_call_resize_callback(GlobalState *) {}
void scr_vector(GlobalState *, int, int, int) {}
void scr_gl_line(GlobalState *, double, double, double, double) {}
void scr_set_colour(GlobalState *, int) {}
void scr_load_colour_table(GlobalState *, int, const int *) {}
void scr_erase(GlobalState *) {}
void screen_new_page(GlobalState *) {}
void scr_fill_rect(GlobalState *, int, int, int, int, int) {}
void scr_point(GlobalState *, int, int, int) {}
void scr_fill_polygon(GlobalState *, double *, double *, int *, int *error) { *error = 0; }
void scr_fill_triangle(GlobalState *, int *, int *, int *) {}
void scr_symbol(GlobalState *, int, int, int, int) {}
void scr_free_widget_backing(GlobalState *, WidgetBacking *backing) { std::free(backing); }
void scr_close_all(GlobalState *) {}
void scr_draw_pending_run(OutputRecord *, const ScreenPoint *, int) {}
int scr_composite_into_window(OutputRecord *, int, int, int, int) { return 0; }

// With no window to bring up to date, the update of the output is drawing the
// pending polyline; the screen back end replaces this.
extern "C" __attribute__((weak)) void sendbf(void) {
  GlobalState *st = current_global_state();
  if (st && st->level > 0) flush_polyline(st);
}
