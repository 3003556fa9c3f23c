// Widget workloads for bench/peers.sh, run as whole processes:
//   widgets_bench_main dialog   1000 labels in 50 vertical containers of a
//                               horizontal main widget, built, laid out, shown
//                               and painted once (the first paint)
//   widgets_bench_main doevnt   10^5 doevnt calls with an empty queue beside a
//                               shown dialog
#include <cstdio>
#include <cstring>

#include "kelvor.h"
#include "widgets/widget_context.h"

namespace {

int label(WidgetContext *c, int parent, const uint16_t *text) {
  return wg_create_widget(c, parent - 1, kWgLabel, "static", text, kSsLeft, c->line_height, 0);
}

// Paints everything that needs it, as the first pass of a loop does.
void first_paint() {
  WinMsg m;
  while (win_peek_message(&m, 1)) {
    if (m.message == kWmQuit) break;
    win_dispatch_message(&m);
  }
}

}  // namespace

int main(int argc, char **argv) {
  const char *what = argc > 1 ? argv[1] : "dialog";
  const int main = wgini("HORI");
  WidgetContext *c = wg_context("wglab");
  uint16_t text[16];
  if (std::strcmp(what, "dialog") == 0) {
    for (int k = 0; k < 50; ++k) {
      const int box = wgbas(main, "VERT");
      for (int j = 0; j < 20; ++j) {
        char s[16];
        std::snprintf(s, sizeof s, "label %d", 20 * k + j);
        int n = 0;
        for (; s[n]; ++n) text[n] = static_cast<unsigned char>(s[n]);
        text[n] = 0;
        label(c, box, text);
      }
    }
    reawgt();
    first_paint();
  } else {
    text[0] = 'x';
    text[1] = 0;
    label(c, main, text);
    reawgt();
    first_paint();
    for (int k = 0; k < 100000; ++k) doevnt();
  }
  std::printf("%d widgets\n", c->count);
  // The dialog is given up without its loop.
  c->level = 0;
  return 0;
}
