// Widget sizes in real X windows, for the check under Xvfb.  Without an
// argument: with a chosen font, two labels as wide as swgwth says
// (characters, then percent of the screen) and one line high, coloured with
// swgbgd, shown until the check has captured them; it also prints the frame
// metrics and the screen width ("frames FX FY CAPTION SW").  With the
// argument "dialogs": a list dialog and a text dialog in the same font, each
// held up by its event script while the check measures it, and their answers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kelvor.h"
#include "platform/event_script.h"
#include "widgets/widget_context.h"
#include "widgets/xdialog_capture.h"

namespace {

void script(const char *name, const char *text) {
  FILE *f = std::fopen(name, "w");
  if (!f) std::exit(2);
  std::fputs(text, f);
  std::fclose(f);
  setenv("KELVOR_EVENTS", name, 1);
  win_reset_events();
}

void dialogs() {
  // The width setting of 24 characters, a two-line label.
  swgwth(24);
  swgtit("List check");
  script("list.txt", "wait 2500\nkey DOWN\nkey RETURN\n");
  std::printf("list shown\n");
  std::fflush(stdout);
  std::printf("list %d\n", dwglis("Pick|one", "red|green|blue", 1));
  swgtit("Text check");
  script("text.txt", "wait 2500\ntext typed\nkey RETURN\n");
  std::printf("text shown\n");
  std::fflush(stdout);
  char *text = dwgtxt("Name", "");
  std::printf("text %s\n", text ? text : "(null)");
  std::fflush(stdout);
  freeptr(text);
}

}  // namespace

int main(int argc, char **argv) {
  unsetenv("KELVOR_EVENTS");
  swgfnt("Arial", 20);
  if (argc > 1 && std::strcmp(argv[1], "dialogs") == 0) {
    dialogs();
    return 0;
  }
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
  WinMetrics m{};
  win_get_metrics(&m);
  capture_dialog("frames " + std::to_string(m.frame_x) + " " + std::to_string(m.frame_y) + " " +
                 std::to_string(m.caption_height) + " " + std::to_string(m.desktop_width) + "\n");
  return 0;
}
