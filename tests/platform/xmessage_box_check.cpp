// A message box shown in a real X window, for the check under Xvfb: prints
// where its client area and buttons are once it is painted; the event
// script keeps it up for a while and then answers it.
#include <cstdio>

#include "platform/controls.h"

namespace {

void report(WinHandle box) {
  int x = 0, y = 0;
  win_client_to_screen(box, &x, &y);
  WinMessageBoxLayout layout;
  win_message_box_layout("Save the plot?", kMbYesNo, &layout);
  std::printf("box %d %d %d %d %d\n", x, y, layout.client_width, layout.client_height, win_has_display());
  for (const GdiRect &r : layout.buttons) std::printf("button %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
  std::printf("text %d %d %d %d\n", kDlgMargin, kDlgMargin, layout.client_width - kDlgMargin,
              kDlgMargin + layout.line_height);
  std::fflush(stdout);
}

}  // namespace

int main() {
  win_set_dialog_hook(report);
  std::printf("answer %d\n", win_message_box("Save the plot?", "kelvor", kMbYesNo));
  return 0;
}
