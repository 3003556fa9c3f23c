// A dialog of the creators' widget kinds in a real X window, for the check
// under Xvfb: coloured labels, a horizontal and a vertical separator, an
// image of known pixels and an OK and a Quit button of their own colours.
// Prints the client origin, the font metrics and spacings and the image's
// pixels, then keeps the dialog alive with doevnt until the file "done"
// appears.
#include <string>
#include <vector>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "widgets/widget_context.h"
#include "widgets/xdialog_capture.h"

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
  std::string image = "image " + std::to_string(iw) + " " + std::to_string(ih);
  for (unsigned char p : pixels) image += " " + std::to_string(p);
  capture_dialog(image + "\n");
  return 0;
}
