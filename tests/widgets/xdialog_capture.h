// The program side of the Xvfb checks of dialogs (xvfb_dialog.sh): shows
// the dialog, prints the client origin of its main widget ("window X Y
// display D"), any lines of the check's own, and the font metrics,
// spacings and margins ("metrics L C SX SY MX MY"), then keeps the dialog
// answering with doevnt until the file "done" appears.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "kelvor.h"
#include "widgets/widget_context.h"

inline void capture_dialog(const std::string &own_lines = "") {
  reawgt();
  WidgetContext *c = wg_context("reawgt");
  GdiRect outer{};
  win_get_window_rect(c->main_window, &outer);
  WinMetrics m{};
  win_get_metrics(&m);
  std::printf("window %d %d display %d\n%s", outer.left + m.frame_x, outer.top + m.frame_y + m.caption_height,
              win_has_display(), own_lines.c_str());
  std::printf("metrics %d %d %d %d %d %d\n", c->line_height, c->char_width, c->space_x, c->space_y, c->margin_x,
              c->margin_y);
  std::fflush(stdout);
  for (int k = 0; k < 3000 && access("done", F_OK) != 0; ++k) {
    doevnt();
    usleep(10000);
  }
  c->level = 0;
}
