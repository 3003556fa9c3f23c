// A dialog of the choice widgets, scales, progress bars and tables shown in
// a real X window, for the check under Xvfb: each window (and each table
// cell) gets a colour of its own, so the capture shows its rectangle.
// Shown and kept answering as xdialog_capture.h does.
#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_values.h"
#include "widgets/xdialog_capture.h"

namespace {

uint32_t palette(int k) {
  static const uint32_t colours[] = {
      gdi_rgb(255, 0, 0),   gdi_rgb(0, 0, 255),   gdi_rgb(255, 255, 0), gdi_rgb(255, 0, 255), gdi_rgb(0, 255, 255),
      gdi_rgb(128, 0, 0),   gdi_rgb(0, 128, 0),   gdi_rgb(0, 0, 128),   gdi_rgb(128, 128, 0), gdi_rgb(128, 0, 128),
      gdi_rgb(0, 128, 128), gdi_rgb(255, 128, 0), gdi_rgb(255, 0, 128), gdi_rgb(128, 255, 0), gdi_rgb(0, 128, 255),
      gdi_rgb(64, 0, 255),  gdi_rgb(255, 64, 64), gdi_rgb(64, 64, 0),
  };
  return colours[k];
}

void paint_own(WidgetContext *c, int index, uint32_t colour) {
  c->records[index].colour_flags |= 1;
  c->background_colours[index] = colour;
  if (c->brushes[index]) gdi_delete_object(c->brushes[index]);
  c->brushes[index] = gdi_create_solid_brush(colour);
  if (c->windows[index]) win_invalidate(c->windows[index]);
}

}  // namespace

int main() {
  const int main = wgini("VERT");
  wg_context("swgtyp")->box_kind = 2;
  const int box = wgbox(main, "one|two|three|four|five6", 1);
  const int scale = wgscl(main, "Level", 0, 10, 2.5, 1);
  const int list = wglis(main, "alpha|beta|gamma", 0);
  const int bar = wgpbar(main, 0, 100, 10);
  const int table = wgtbl(main, 2, 2);
  WidgetContext *c = wg_context("reawgt");
  int k = 0;
  for (int b = box; b < box + 5; ++b) paint_own(c, b - 1, palette(k++));
  for (int s = scale - 1; s <= scale + 1; ++s) paint_own(c, s - 1, palette(k++));
  paint_own(c, list - 1, palette(k++));
  wg_ptr<int32_t>(c->records[bar - 1].auxiliary)[1] = static_cast<int32_t>(palette(k++));
  TableRecord *t = wg_table(c, table - 1);
  for (int j = 0; j < t->cell_count; ++j) {
    t->cells[j].colour_mode = 1;
    t->cells[j].background_colour = palette(k++);
    t->cells[j].background_brush = gdi_create_solid_brush(t->cells[j].background_colour);
  }
  win_invalidate(c->windows[table - 1]);
  capture_dialog();
  return 0;
}
