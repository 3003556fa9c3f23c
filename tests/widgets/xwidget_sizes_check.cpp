// Widget sizes in real X windows, for the check under Xvfb: with a chosen
// font, two labels as wide as swgwth says (characters, then percent of the
// screen) and one line high, coloured with swgbgd; then a list dialog and a
// text dialog, each held up by its event script while the check measures
// it.  Prints the metrics and each dialog's answer.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "kelvor.h"
#include "platform/event_script.h"
#include "widgets/widget_context.h"

namespace {

void script(const char *name, const char *text) {
  FILE *f = std::fopen(name, "w");
  if (!f) std::exit(2);
  std::fputs(text, f);
  std::fclose(f);
  setenv("KELVOR_EVENTS", name, 1);
  win_reset_events();
}

}  // namespace

int main() {
  unsetenv("KELVOR_EVENTS");
  swgfnt("Arial", 20);
  swgtit("Sizes");
  // The vertical main widget is 12 characters wide and so is its label;
  // the label of the horizontal row is 10 % of the screen wide.
  swgwth(12);
  const int main = wgini("VERT");
  const int chars = wglab(main, "");
  const int row = wgbas(main, "HORI");
  swgwth(-10);
  const int percent = wglab(row, "");
  swgbgd(chars, 1, 0, 0);
  swgbgd(percent, 0, 1, 0);
  reawgt();
  WidgetContext *c = wg_context("reawgt");
  GdiRect outer{};
  win_get_window_rect(c->main_window, &outer);
  WinMetrics m{};
  win_get_metrics(&m);
  std::printf("window %d %d display %d\n", outer.left + m.frame_x, outer.top + m.frame_y + m.caption_height,
              win_has_display());
  std::printf("metrics %d %d %d %d %d %d %d %d %d %d\n", c->line_height, c->char_width, c->space_x, c->space_y,
              c->margin_x, c->margin_y, m.frame_x, m.frame_y, m.caption_height, m.desktop_width);
  std::fflush(stdout);
  for (int k = 0; k < 3000 && access("labels-done", F_OK) != 0; ++k) {
    doevnt();
    usleep(10000);
  }
  // The dialogs: the width setting of 24 characters, a two-line label.
  swgwth(24);
  swgtit("List check");
  script("list.txt", "wait 2500\nkey SHIFT-TAB\nkey DOWN\nkey TAB\nkey RETURN\n");
  std::printf("list shown\n");
  std::fflush(stdout);
  std::printf("list %d\n", dwglis("Pick|one", "red|green|blue", 1));
  swgtit("Text check");
  script("text.txt", "wait 2500\ntext typed\nkey RETURN\n");
  std::printf("text shown\n");
  std::fflush(stdout);
  char *text = dwgtxt("Name", "");
  std::printf("text %s\n", text ? text : "(null)");
  freeptr(text);
  std::fflush(stdout);
  c->level = 0;
  return 0;
}
