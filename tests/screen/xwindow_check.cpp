// A plot shown in a graphics window, for the checks under Xvfb: the same
// drawing is first written to a PPM file at the window's size, then drawn in
// window 1, whose client position and size are printed before kelfin waits
// for the right mouse button.  Exits 0 when the wait has ended.
#include <cstdio>
#include <cstdlib>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "platform/window.h"
#include "screen/screen.h"
#include "screen/output_record.h"

namespace {

constexpr int kW = 620, kH = 360;

// Wide lines with caps and joins, filled polygons, the 24 symbols and text.
void scene() {
  const char *caps[3] = {"CUT", "ROUN", "LONG"};
  const char *joins[3] = {"SHAR", "ROUN", "TRUN"};
  for (int i = 0; i < 3; ++i) {
    linwid(9);
    lncap(caps[i]);
    lnjoin(joins[i]);
    const int xs[4] = {40 + 120 * i, 80 + 120 * i, 120 + 120 * i, 60 + 120 * i};
    const int ys[4] = {40, 110, 40, 20};
    for (int k = 0; k < 3; ++k) line(xs[k], ys[k], xs[k + 1], ys[k + 1]);
  }
  linwid(1);
  const int px[5] = {420, 520, 560, 470, 400}, py[5] = {30, 20, 120, 90, 140};
  areaf(px, py, 5);
  const int tx[3] = {420, 580, 500}, ty[3] = {300, 300, 200};
  areaf(tx, ty, 3);
  hsymbl(24);
  for (int s = 0; s < 24; ++s) symbol(s, 30 + 40 * (s % 12), 180 + 50 * (s / 12));
  height(30);
  messag("Kelvor 42", 40, 300);
}

void open(const char *format) {
  metafl(format);
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = kW;
  st->requested_window_height = kH;
  st->raster_colour_format = 1;
  page(kW, kH);
  sclmod("FULL");
  errdev("APPE");
  kelini();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xwindow_check out.ppm\n");
    return 2;
  }
  setfil(argv[1]);
  filmod("DELE");
  open("PPM");
  scene();
  kelfin();
  open("XWIN");
  scene();
  sendbf();
  // The client origin on the desktop: the outer position plus frame and caption.
  GlobalState *st = current_global_state();
  WinHandle w = st->output_record->window_manager->current_window;
  GdiRect outer{}, client{};
  win_get_window_rect(w, &outer);
  win_get_client_rect(w, &client);
  WinMetrics m;
  win_get_metrics(&m);
  std::printf("window %d %d %d %d display %d\n", outer.left + m.frame_x, outer.top + m.frame_y + m.caption_height,
              client.right, client.bottom, win_has_display());
  std::fflush(stdout);
  kelfin();
  std::printf("done\n");
  return 0;
}
