// Dialogs on a real display, driven by xdotool with no event script, for the
// check under Xvfb (xvfb_keys_check.sh).  Each mode prints where things are
// on the desktop, then what the user's input gave.
//   dropdown  a drop-down list above OK and Quit at the foot of its dialog:
//             "dialog L T R B" (its client area), "field L T R B", "ok L T R B",
//             "quit L T R B"; then "open L T R B H" (H the item height) when
//             its list opens, "closed N" with the
//             item chosen when it closes; ends when the file "done" appears
//   draw      a draw widget: "draw L T R B" (its window); ends at "done"
//   escape    dwgtxt, dwglis, dwgfil, msgbox and dwgbut one after another,
//             each ended by the check; "ready" before the first, then one
//             line per dialog with its answer and dwgerr
//   files     dwgfil with the label "Pick the data" on the current folder:
//             "xid N" and "entry I NAME L T R B" per list entry; then
//             "file NAME ERR"
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kelvor.h"
#include "platform/controls.h"
#include "platform/window_internal.h"
#include "widgets/widget_context.h"

namespace {

void print_rect(const char *what, const GdiRect &r) {
  std::printf("%s %d %d %d %d\n", what, r.left, r.top, r.right, r.bottom);
  std::fflush(stdout);
}

GdiRect desktop_rect(int id) {
  GdiRect r{};
  win_get_window_rect(wg_context("gwgxid")->windows[id - 1], &r);
  return r;
}

// Keeps the dialog answering until the check writes "done" (30 s at most).
template <typename Each>
void answer_until_done(Each each) {
  for (int k = 0; k < 3000 && access("done", F_OK) != 0; ++k) {
    doevnt();
    each();
    usleep(10000);
  }
}

int dropdown_mode() {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  wglab(main, "Colour:");
  const int drop = wgdlis(main, "red|green|blue|cyan|magenta|yellow|black|white", 1);
  const int ok = wgok(main);
  const int quit = wgquit(main);
  reawgt();
  WidgetContext *c = wg_context("reawgt");
  GdiRect dialog{};
  win_get_client_rect(c->main_window, &dialog);
  win_client_to_screen(c->main_window, &dialog.left, &dialog.top);
  win_client_to_screen(c->main_window, &dialog.right, &dialog.bottom);
  print_rect("dialog", dialog);
  print_rect("field", desktop_rect(drop));
  print_rect("ok", desktop_rect(ok));
  print_rect("quit", desktop_rect(quit));
  WinHandle combo = c->windows[drop - 1];
  bool was_open = false;
  answer_until_done([&] {
    WinHandle list = win_get_dropped_list(combo);
    if (list && !was_open) {
      GdiRect r{};
      win_get_window_rect(list, &r);
      std::printf("open %d %d %d %d %d\n", r.left, r.top, r.right, r.bottom,
                  static_cast<int>(win_send_message(combo, kLbGetItemHeight, 0, 0)));
      std::fflush(stdout);
    } else if (!list && was_open) {
      std::printf("closed %d\n", gwglis(drop));
      std::fflush(stdout);
    }
    was_open = list != nullptr;
  });
  c->level = 0;
  return 0;
}

int draw_mode() {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  wglab(main, "Plot:");
  const int draw = wgdraw(main);
  wgok(main);
  reawgt();
  print_rect("draw", desktop_rect(draw));
  answer_until_done([] {});
  wg_context("reawgt")->level = 0;
  return 0;
}

int escape_mode() {
  std::printf("ready\n");
  std::fflush(stdout);
  char *text = dwgtxt("Name", "Zoe");
  std::printf("dwgtxt %s %d\n", text ? text : "(null)", dwgerr());
  std::fflush(stdout);
  freeptr(text);
  const int item = dwglis("Pick", "a|b|c", 2);
  std::printf("dwglis %d %d\n", item, dwgerr());
  std::fflush(stdout);
  char *file = dwgfil("Pick a file", "old.txt", "*.txt");
  std::printf("dwgfil %s %d\n", file ? file : "(null)", dwgerr());
  std::fflush(stdout);
  freeptr(file);
  msgbox("Done");
  std::printf("msgbox\n");
  std::fflush(stdout);
  std::printf("dwgbut %d\n", dwgbut("Sure?", 1));
  std::fflush(stdout);
  return 0;
}

void show_entries(WinHandle dialog) {
  int x = 0, y = 0;
  win_client_to_screen(dialog, &x, &y);
  std::printf("xid %lu\n", win_x_window(dialog));
  int lx = (kFileListRect.left + kFileListRect.right) / 2, ly = kFileListRect.top + 4;
  WinHandle list = win_child_at(dialog, &lx, &ly);
  const int h = static_cast<int>(win_send_message(list, kLbGetItemHeight, 0, 0));
  const int n = static_cast<int>(win_send_message(list, kLbGetCount, 0, 0));
  for (int k = 0; k < n; ++k) {
    uint16_t item[256] = {0};
    win_send_message(list, kLbGetText, static_cast<uintptr_t>(k), reinterpret_cast<intptr_t>(item));
    char name[512];
    win_utf16_to_utf8(item, name, sizeof name);
    const int top = y + kFileListRect.top + 1 + k * h;
    std::printf("entry %d %s %d %d %d %d\n", k, name, x + kFileListRect.left, top, x + kFileListRect.right, top + h);
  }
  std::fflush(stdout);
}

int files_mode() {
  win_set_dialog_hook(show_entries);
  char *file = dwgfil("Pick the data", "", "*.txt");
  std::printf("file %s %d\n", file ? file : "(null)", dwgerr());
  std::fflush(stdout);
  freeptr(file);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  unsetenv("KELVOR_EVENTS");
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "dropdown") return dropdown_mode();
  if (mode == "draw") return draw_mode();
  if (mode == "escape") return escape_mode();
  if (mode == "files") return files_mode();
  std::fprintf(stderr, "mode: dropdown, draw, escape or files\n");
  return 2;
}
