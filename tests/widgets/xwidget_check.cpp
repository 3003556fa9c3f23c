// A dialog of nested containers shown in a real X window, for the check
// under Xvfb: every label has its own background colour, so the capture
// shows each control's rectangle.  Prints the client origin and the font
// metrics and spacings, then keeps the dialog alive with doevnt until the
// file "done" appears.
#include <unistd.h>

#include <cstdio>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "widgets/widget_context.h"

namespace {

int coloured_label(int parent, uint32_t colour) {
  WidgetContext *c = wg_context("wglab");
  const int i = wg_create_widget(c, parent - 1, kWgLabel, "static", nullptr, kSsLeft, c->line_height, 0);
  if (i < 0) return -1;
  c->records[i].colour_flags |= 1;
  c->background_colours[i] = colour;
  c->brushes[i] = gdi_create_solid_brush(colour);
  win_invalidate(c->windows[i]);
  return i + 1;
}

}  // namespace

int main() {
  const int main = wgini("VERT");
  coloured_label(main, gdi_rgb(255, 0, 0));
  const int row = wgbas(main, "HORI");
  coloured_label(row, gdi_rgb(0, 255, 0));
  coloured_label(row, gdi_rgb(0, 0, 255));
  const int column = wgbas(row, "VERT");
  coloured_label(column, gdi_rgb(255, 255, 0));
  coloured_label(column, gdi_rgb(255, 0, 255));
  reawgt();
  WidgetContext *c = wg_context("reawgt");
  int ox = 0, oy = 0;  // the client area's origin, below the caption and the menu bar
  win_client_to_screen(c->main_window, &ox, &oy);
  std::printf("window %d %d display %d\n", ox, oy, win_has_display());
  std::printf("metrics %d %d %d %d %d %d\n", c->line_height, c->char_width, c->space_x, c->space_y, c->margin_x,
              c->margin_y);
  std::fflush(stdout);
  for (int k = 0; k < 3000 && access("done", F_OK) != 0; ++k) {
    doevnt();
    usleep(10000);
  }
  c->level = 0;
  return 0;
}
