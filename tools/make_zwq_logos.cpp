// Draws the twelve logo images of zwqlogo (data/zwq/logo<n>.gif and
// logo<n>t.gif) with the library itself: the library's neutral emblem and
// its name, in GIF files of one pixel per plot unit of the logo's box.  The
// "text" images add a line under the emblem and the name.
//
//   cmake --build build --target make_zwq_logos
//   build/make_zwq_logos data/zwq
#include <cstdio>
#include <string>

#include "kelvor.h"
#include "kernel/kernel.h"

namespace {

struct Logo {
  int size;
  int note_w, note_h, text_w, text_h;
};

// The box sizes of zwqlogo, in plot units.
constexpr Logo kLogos[6] = {{100, 100, 40, 100, 58},  {125, 124, 52, 124, 71}, {150, 149, 65, 148, 82},
                            {175, 176, 76, 176, 96},  {200, 200, 100, 200, 120}, {300, 300, 130, 300, 170}};

// The largest text height up to most at which text fits into width.
int fitting_height(const char *text, int most, int width) {
  int h = most;
  for (; h > 4; --h) {
    height(h);
    if (nlmess(text) <= width) break;
  }
  height(h);
  return h;
}

// Plot units per pixel: the emblem's hatch lines, two plot units apart,
// then lie closer than a pixel and fill it.
constexpr int kScale = 4;

// One image of w x h pixels: the emblem in a square of the note height at
// the left, the name beside it, and with a text line the words under both.
bool draw_logo(const std::string &path, int w, int h, int note_h, bool with_text) {
  metafl("GIF");
  setfil(path.c_str());
  filmod("DELE");
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = w;
  st->requested_window_height = h;
  st->screen_mode = 2;  // a white page
  st->raster_colour_format = 1;
  page(kScale * w, kScale * h);
  sclmod("FULL");
  kelini();
  if (getlev() != 1) return false;
  unit(nullptr);
  w *= kScale;
  h *= kScale;
  note_h *= kScale;
  const int margin = note_h / 10 + 1;
  const int side = note_h - 2 * margin;
  qxlsiz(side);
  qxlpos(margin, margin);
  qxlclr(0, 250);
  qxvopl(4);
  complx();
  const int left = note_h, room = w - left - margin;
  const int name_h = fitting_height("KELVOR", side * 2 / 5, room);
  color("fore");
  linwid(note_h >= 100 * kScale ? 2 * kScale : kScale);
  messag("KELVOR", left, (note_h - name_h) / 2);
  if (with_text) {
    simplx();
    const int line_h = fitting_height("plotting library", (h - note_h) * 3 / 5, w - 2 * margin);
    messag("plotting library", (w - nlmess("plotting library")) / 2, note_h + (h - note_h - line_h) / 2);
  }
  kelfin();
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  for (const Logo &l : kLogos) {
    const std::string base = dir + "/logo" + std::to_string(l.size);
    if (!draw_logo(base + ".gif", l.note_w, l.note_h, l.note_h, false) ||
        !draw_logo(base + "t.gif", l.text_w, l.text_h, l.note_h, true)) {
      std::fprintf(stderr, "cannot draw %s\n", base.c_str());
      return 1;
    }
  }
  return 0;
}
