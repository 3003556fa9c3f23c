// A table of 256 x 256 cells in a real X window, for the check under Xvfb:
// scrolled to its middle, so that the cells in view lie beyond the first
// 65 535.  Prints the client origin, the screen point and position of a
// target cell and of the cell after it, then keeps the dialog answering with
// doevnt.  When the file "dump" appears it writes the table window's own
// pixels to table.ppm and the texts of the two cells ("cell R C text"),
// prints "dumped", and goes on until the file "done" appears.
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_context.h"
#include "widgets/widget_values.h"

int main() {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  WidgetContext *c = wg_context("wgtbl");
  std::vector<double> widths(256, 6);
  swgray(widths.data(), 256, "TABL");
  swgopt("ON", "EDIT");
  swgiop(12, "TABL");
  swgtyp("SCRO", "TAB");
  const int id = wgtbl(main, 256, 256);
  if (id < 0) return 1;
  std::vector<double> values(256 * 256);
  for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>(k);
  swgtbl(id, values.data(), 256 * 256, -1, 0, "RTAB");
  reawgt();
  WinHandle table = c->windows[id - 1];
  win_send_message(table, kWmVScroll, kSbThumbPosition | (50 << 16), 0);
  win_send_message(table, kWmHScroll, kSbThumbPosition | (50 << 16), 0);
  for (int k = 0; k < 20; ++k) doevnt();
  TableRecord *t = wg_table(c, id - 1);
  const int dx = 50 * (t->total_width - t->client_width + 1) / 100;
  const int dy = 50 * (t->total_height - t->client_height + 1) / 100;
  // The cell whose left half holds the middle of the window.
  const int row = (dy + t->client_height / 2) / t->row_height;
  const int column = (dx + t->client_width / 2) / table_column_width(t, 0);
  int64_t cx, cy;
  int cw, ch;
  table_cell_rect(t, static_cast<int64_t>(row) * 256 + column, &cx, &cy, &cw, &ch);
  int ox = 0, oy = 0;
  win_client_to_screen(table, &ox, &oy);
  GdiRect client{};
  win_get_client_rect(table, &client);
  std::printf("window %d %d %d %d display %d\n", ox, oy, client.right, client.bottom, win_has_display());
  std::printf("target %d %d %d %d\n", ox + static_cast<int>(cx) - dx + 4, oy + static_cast<int>(cy) - dy + ch / 2,
              row + 1, column + 1);
  std::fflush(stdout);
  bool dumped = false;
  for (int k = 0; k < 6000 && access("done", F_OK) != 0; ++k) {
    doevnt();
    if (!dumped && access("dump", F_OK) == 0) {
      for (int j = 0; j < 20; ++j) doevnt();
      std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * client.bottom);
      gdi_read_bitmap(win_client_bitmap(table), 0, 0, client.right, client.bottom, pixels.data());
      if (FILE *f = std::fopen("table.ppm", "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", client.right, client.bottom);
        for (uint32_t p : pixels) {
          const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                        static_cast<unsigned char>(p)};
          std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
      }
      for (int d = 0; d < 2; ++d) {
        char text[81];
        gwgtbs(id, row + 1, column + 1 + d, text);
        std::printf("cell %d %d %s\n", row + 1, column + 1 + d, text);
      }
      std::printf("dumped\n");
      std::fflush(stdout);
      dumped = true;
    }
    usleep(10000);
  }
  c->level = 0;
  return 0;
}
