// A dialog of nested containers shown in a real X window, for the check
// under Xvfb: every label has its own background colour, so the capture
// shows each control's rectangle.  Prints the client origin and the font
// metrics and spacings, then keeps the dialog alive with doevnt until the
// file "done" appears.

#include "kelvor.h"
#include "kernel/kernel.h"
#include "widgets/widget_context.h"
#include "widgets/xdialog_capture.h"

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
  capture_dialog();
  return 0;
}
