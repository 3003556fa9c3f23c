// The table workload for bench/peers.sh, run as a whole process: a table of
// 100 x 100 editable cells (columns of 8 characters, 20 rows visible, both
// scroll bars) is created and shown, then scrolled through, top to bottom
// and left to right a hundredth of the way at a time, the cells placed anew
// and the dialog painted at every step.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_table.h"

namespace {

void paint_pending() {
  WinMsg m;
  while (win_peek_message(&m, 1)) {
    if (m.message == kWmQuit) break;
    win_dispatch_message(&m);
  }
}

}  // namespace

int main() {
  WidgetContext *c = wg_context("wgtbl");
  c->widget_width = 100;
  const int main = wgini("VERT");
  static float widths[100];
  for (float &w : widths) w = 8;
  c->column_widths = widths;
  c->column_width_count = 100;
  c->table_rows = 20;
  c->table_scroll = 1;
  c->table_editable = 1;
  const int table = wgtbl(main, 100, 100);
  c->column_widths = nullptr;
  c->column_width_count = 0;
  if (table < 0) return 1;
  auto lap = [](const char *what) {
    if (std::getenv("WGTABLE_LAPS")) std::fprintf(stderr, "%s %.3f\n", what, std::clock() / double(CLOCKS_PER_SEC));
  };
  lap("created");
  reawgt();
  paint_pending();
  lap("shown");
  TableRecord *t = wg_ptr<TableRecord>(c->records[table - 1].value);
  GdiRect client{};
  win_get_client_rect(c->windows[table - 1], &client);
  const int down = t->total_height - client.bottom, across = t->total_width - client.right;
  for (int p = 1; p <= 100; ++p) {
    t->vertical_position = p * down / 100;
    wg_table_place_cells(c, table - 1);
    paint_pending();
    if (p == 1) lap("one step");
  }
  lap("down");
  for (int p = 1; p <= 100; ++p) {
    t->horizontal_position = p * across / 100;
    wg_table_place_cells(c, table - 1);
    paint_pending();
  }
  std::printf("%d cells\n", t->cell_count);
  c->level = 0;
  return 0;
}
