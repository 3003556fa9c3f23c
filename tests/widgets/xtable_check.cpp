// Scrolled widgets in a real X window, for the check under Xvfb, which
// scrolls them as a user does (the bars' thumbs dragged, the wheel, Tab).
//
// "table": a table of 256 x 256 editable cells of the standard width (its
// columns as readable as that gives), 12 rows shown.  Prints the client
// origin and size, the bars' rectangles on the screen and the column width
// against the width of "88888" in the table's font, then "ready".  When the
// file "where" appears it prints the scroll offsets and the screen point of
// a target cell: the last column wholly in view, in the middle row (the
// column after it lies partly out of view: "next_hidden 1"); then
// "located".  When the file "dump" appears it writes the table window's own
// pixels (its bars included) to table.ppm, the texts of the target cell and
// the one after it ("cell R C text"), where the edit lies in the client, the
// cells wholly in view in the row above the target and the offsets, and
// prints "dumped".
//
// "pair": a list of 30 items and a table of 20 rows, each printing its
// client rectangle and its vertical bar's on the screen, the table's row
// height and the list's item height, then "ready".
// Each file "dumpN" writes listN.ppm and tableN.ppm (their windows' pixels)
// and prints the list's first item shown, the table's offset and the one
// that shows its last row, the list's selection, and "dumpedN".
//
// Both go on answering with doevnt until the file "done" appears.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kelvor.h"
#include "platform/window_internal.h"
#include "widgets/widget_context.h"
#include "widgets/widget_values.h"

namespace {

void settle() {
  for (int k = 0; k < 20; ++k) doevnt();
}

// The window's whole surface, its bars included, as a binary PPM.
void dump(WinHandle w, const char *file) {
  int width = 0, height = 0;
  gdi_bitmap_size(win_client_bitmap(w), &width, &height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  gdi_read_bitmap(win_client_bitmap(w), 0, 0, width, height, pixels.data());
  if (FILE *f = std::fopen(file, "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (uint32_t p : pixels) {
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }
}

// "name x y width height" of a window's client on the screen, and of its bars.
void print_window(const char *name, WinHandle w) {
  int ox = 0, oy = 0;
  win_client_to_screen(w, &ox, &oy);
  GdiRect client{};
  win_get_client_rect(w, &client);
  std::printf("%s %d %d %d %d display %d\n", name, ox, oy, client.right, client.bottom, win_has_display());
  for (int bar : {kSbVert, kSbHorz}) {
    GdiRect r{};
    if (win_bar_rect(w, bar, &r))
      std::printf("%s%s %d %d %d %d\n", name, bar == kSbVert ? "_vbar" : "_hbar", ox + r.left, oy + r.top,
                  r.right - r.left, r.bottom - r.top);
  }
}

bool appeared(const char *file) { return access(file, F_OK) == 0; }

int run_table(WidgetContext *c) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  swgopt("ON", "EDIT");
  swgiop(12, "TABL");
  swgtyp("SCRO", "TAB");
  const int id = wgtbl(main, 256, 256);
  if (id < 0) return 1;
  std::vector<double> values(256 * 256);
  for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>(k);
  swgtbl(id, values.data(), 256 * 256, -1, 0, "RTAB");
  reawgt();
  settle();
  WinHandle table = c->windows[id - 1];
  TableRecord *t = wg_table(c, id - 1);
  print_window("window", table);
  GdiHandle dc = win_get_dc(table);
  if (t->font) gdi_select_object(dc, t->font);
  int tw = 0, th = 0;
  gdi_get_text_extent(dc, "88888", 5, &tw, &th);
  win_release_dc(table, dc);
  std::printf("columns %d %d\n", table_column_width(t, 0), tw);
  std::printf("ready\n");
  std::fflush(stdout);
  GdiRect client{};
  win_get_client_rect(table, &client);
  int row = 0, column = 0;
  bool located = false, dumped = false;
  for (int k = 0; k < 9000 && !appeared("done"); ++k) {
    doevnt();
    if (!located && appeared("where")) {
      settle();
      const int dx = t->horizontal_position, dy = t->vertical_position, w = table_column_width(t, 0);
      std::printf("scrolled %d %d\n", dy, dx);
      row = (dy + client.bottom / 2) / t->row_height;
      column = std::min(254, (dx + client.right) / w - 1);  // the last column whose right edge is in view
      int ox = 0, oy = 0;
      win_client_to_screen(table, &ox, &oy);
      std::printf("target %d %d %d %d\n", ox + column * w - dx + 4, oy + row * t->row_height - dy + t->row_height / 2,
                  row + 1, column + 1);
      std::printf("next_hidden %d\nlocated\n", (column + 2) * w - dx > client.right ? 1 : 0);
      std::fflush(stdout);
      located = true;
    }
    if (!dumped && appeared("dump")) {
      settle();
      dump(table, "table.ppm");
      for (int d = 0; d < 2; ++d) {
        char text[81];
        gwgtbs(id, row + 1, column + 1 + d, text);
        std::printf("cell %d %d %s\n", row + 1, column + 1 + d, text);
      }
      GdiRect e{}, w{};
      win_get_window_rect(t->edit, &e);
      win_get_window_rect(table, &w);
      std::printf("edit %d %d %d %d client %d %d\n", e.left - w.left, e.top - w.top, e.right - w.left, e.bottom - w.top,
                  client.right, client.bottom);
      // The cells wholly in view in the row above the target: "cells top bottom left right ...".
      const int dx = t->horizontal_position, dy = t->vertical_position, cw = table_column_width(t, 0);
      std::string cells = "cells " + std::to_string((row - 1) * t->row_height - dy) + " " +
                          std::to_string(row * t->row_height - 1 - dy);
      for (int j = 0; j < 256; ++j)
        if (j * cw - dx >= 0 && (j + 1) * cw - dx <= client.right)
          cells += " " + std::to_string(j * cw - dx) + " " + std::to_string((j + 1) * cw - 1 - dx);
      std::printf("%s\nscrolled %d %d\ndumped\n", cells.c_str(), dy, dx);
      std::fflush(stdout);
      dumped = true;
    }
    usleep(10000);
  }
  c->level = 0;
  return 0;
}

int run_pair(WidgetContext *c) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  std::string items;
  for (int k = 1; k <= 30; ++k) items += (k > 1 ? "|item " : "item ") + std::to_string(k);
  const int list = wglis(main, items.c_str(), 1);
  const int id = wgtbl(main, 20, 3);
  if (list < 0 || id < 0) return 1;
  for (int r = 1; r <= 20; ++r)
    for (int col = 1; col <= 3; ++col) swgtbs(id, (std::to_string(r) + "." + std::to_string(col)).c_str(), r, col, "VALU");
  reawgt();
  settle();
  WinHandle lw = c->windows[list - 1], tw = c->windows[id - 1];
  TableRecord *t = wg_table(c, id - 1);
  print_window("list", lw);
  print_window("table", tw);
  GdiRect tc{};
  win_get_client_rect(tw, &tc);
  std::printf("rowheight %d %d\nready\n", t->row_height,
              static_cast<int>(win_send_message(lw, kLbGetItemHeight, 0, 0)));
  std::fflush(stdout);
  int next = 1;
  for (int k = 0; k < 9000 && !appeared("done"); ++k) {
    doevnt();
    const std::string name = "dump" + std::to_string(next);
    if (appeared(name.c_str())) {
      settle();
      dump(lw, ("list" + std::to_string(next) + ".ppm").c_str());
      dump(tw, ("table" + std::to_string(next) + ".ppm").c_str());
      std::printf("list_top %d\n", static_cast<int>(win_send_message(lw, kLbGetTopIndex, 0, 0)));
      std::printf("table_offset %d last %d\n", t->vertical_position, t->total_height - tc.bottom);
      std::printf("chosen %d\ndumped%d\n", gwglis(list), next);
      std::fflush(stdout);
      ++next;
    }
    usleep(10000);
  }
  c->level = 0;
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  WidgetContext *c = wg_context("wgtbl");
  const char *mode = argc > 1 ? argv[1] : "table";
  return std::strcmp(mode, "pair") == 0 ? run_pair(c) : run_table(c);
}
