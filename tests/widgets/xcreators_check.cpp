// A dialog of the creators' widget kinds in a real X window, for the check
// under Xvfb: coloured labels, a horizontal and a vertical separator, an
// image of known pixels and an OK and a Quit button of their own colours.
// Prints the client origin, the font metrics and spacings and the image's
// pixels, then keeps the dialog alive with doevnt until the file "done"
// appears.
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "widgets/widget_context.h"

namespace {

// The next widgets take their own background colour (as swgclr "BACK" sets it).
void background(uint32_t colour) {
  WidgetContext *c = wg_context("swgclr");
  c->colour_set[kWgColBack] = colour != 0xFFFFFFFFu;
  c->default_colours[kWgColBack] = colour;
}

}  // namespace

int main() {
  const int main = wgini("VERT");
  background(gdi_rgb(255, 0, 0));
  wglab(main, "");
  background(0xFFFFFFFFu);
  wgsep(main);
  background(gdi_rgb(0, 255, 0));
  wglab(main, "");
  background(0xFFFFFFFFu);
  const int iw = 8, ih = 6;
  std::vector<unsigned char> pixels;
  for (int y = 0; y < ih; ++y)
    for (int x = 0; x < iw; ++x) {
      pixels.push_back(static_cast<unsigned char>(20 + 29 * x));
      pixels.push_back(static_cast<unsigned char>(10 + 41 * y));
      pixels.push_back(static_cast<unsigned char>((x + y) % 2 ? 200 : 60));
    }
  wgimg(main, "", pixels.data(), iw, ih);
  wg_context("swgtyp")->separator_kind = 1;
  wgsep(main);
  const int row = wgbas(main, "HORI");
  background(gdi_rgb(0, 0, 200));
  wgok(row);
  background(gdi_rgb(255, 128, 0));
  wgquit(row);
  background(0xFFFFFFFFu);
  reawgt();
  WidgetContext *c = wg_context("reawgt");
  GdiRect outer{};
  win_get_window_rect(c->main_window, &outer);
  WinMetrics m{};
  win_get_metrics(&m);
  std::printf("window %d %d display %d\n", outer.left + m.frame_x, outer.top + m.frame_y + m.caption_height,
              win_has_display());
  std::printf("image %d %d", iw, ih);
  for (unsigned char p : pixels) std::printf(" %d", p);
  std::printf("\nmetrics %d %d %d %d %d %d\n", c->line_height, c->char_width, c->space_x, c->space_y, c->margin_x,
              c->margin_y);
  std::fflush(stdout);
  for (int k = 0; k < 3000 && access("done", F_OK) != 0; ++k) {
    doevnt();
    usleep(10000);
  }
  c->level = 0;
  return 0;
}
