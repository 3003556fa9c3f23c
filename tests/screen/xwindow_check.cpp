// A plot shown in a graphics window, for the checks under Xvfb: the same
// drawing is first written to a PPM file at the window's size, then drawn in
// window 1, whose client position and size are printed; then a point, a
// rectangle and a position with its key are read with the cursor (each
// announced by a "ready" line, its result printed in pixels) before kelfin
// waits for the right mouse button.  Exits 0 when the wait has ended.
#include <cstdio>
#include <cstdlib>

#include "kelvor.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "platform/window.h"
#include "screen/screen.h"
#include "screen/window_scene.h"

namespace {

constexpr int kW = 620, kH = 360;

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
  window_scene();
  kelfin();
  open("XWIN");
  window_scene();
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
  csruni("PIXE");
  auto ready = [](const char *what) {
    std::printf("ready %s\n", what);
    std::fflush(stdout);
  };
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  ready("pt1");
  csrpt1(&x1, &y1);
  std::printf("pt1 %d %d\n", x1, y1);
  ready("rec");
  csrrec(&x1, &y1, &x2, &y2);
  std::printf("rec %d %d %d %d\n", x1, y1, x2, y2);
  ready("pos");
  x1 = 10, y1 = 10;
  const int key = csrpos(&x1, &y1);
  std::printf("pos %d %d %d\n", key, x1, y1);
  std::fflush(stdout);
  kelfin();
  std::printf("done\n");
  return 0;
}
