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
//             "xid N", "folder PATH" (the top line) and "entry I NAME L T R B"
//             per list entry; then "file NAME ERR"
//   labels    a dialog of default width (fixed: one of 300 x 200 pixels) with
//             a label, a check box and a labelled field, each with a long
//             text: "text X T R B A1 A2 ..." for each (where its text starts,
//             the top and bottom of its window, where the text's room ends,
//             the advances of its characters), then two drop-down lists,
//             one showing a long item, "combo L T R B" each; ends at "done"
//   list      dwglis of four items from the second: "list L T R B H" (the
//             list on the desktop, H its item height) once shown, then
//             "chosen N ERR"; twice
//   typing    two text fields holding "x" and "y": "field L T R B" each, then
//             "texts A B" when "done" appears
//   parked    a dialog with OK, then a message box: "shown wgfin" and "shown
//             msgbox" once each is up, "ended wgfin", "ended msgbox"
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
  int tx = kDlgMargin + 1, ty = kDlgMargin + 1;
  uint16_t top[512] = {0};
  win_get_text(win_child_at(dialog, &tx, &ty), top, 512);
  char folder[1024];
  win_utf16_to_utf8(top, folder, sizeof folder);
  std::printf("folder %s\n", folder);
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

// Where a control's text starts on the desktop, its window's top and
// bottom, where the text's room ends, and the advances of its characters
// in the control's font (as drawn, in fractions of a pixel).
void print_text(WinHandle control, int start, int room_end) {
  GdiRect r{};
  win_get_window_rect(control, &r);
  uint16_t text[300] = {0};
  const int n = win_get_text(control, text, 300);
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  auto font = reinterpret_cast<GdiHandle>(win_send_message(control, kWmGetFont, 0, 0));
  GdiHandle old = gdi_select_object(dc, font ? font : gdi_get_stock_object(kGdiSystemFont));
  std::printf("text %d %d %d %d", r.left + start, r.top, room_end < 0 ? r.right : room_end, r.bottom);
  for (int k = 0; k < n; ++k) {
    float w = 0;
    gdi_get_char_width_float(dc, text[k], text[k], &w);
    std::printf(" %.3f", w);
  }
  std::printf("\n");
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
}

int labels_mode(bool fixed) {
  swgopt("OK", "CLOS");
  if (fixed) swgsiz(300, 200);
  const int main = wgini("VERT");
  const char *longer = "Some labels are rather longer than the width of the dialog";
  const int label = wglab(main, longer);
  // The field takes the first focus, so the check box shows no focus frame.
  const int field = wgltxt(main, "Name of the sample, in full:", "x", 50);
  const int box = wgbut(main, "A check box of a longer text than the default width", 1);
  const int wide = wgdlis(main, "A drop-down item longer than its field|short", 1);
  const int narrow = wgdlis(main, "short|A drop-down item longer than its field", 1);
  reawgt();
  WidgetContext *c = wg_context("reawgt");
  print_text(c->windows[label - 1], 0, -1);
  print_text(c->windows[field - 2], 0, desktop_rect(field).left);
  print_text(c->windows[box - 1], kCtlCheckText, -1);
  print_rect("combo", desktop_rect(wide));
  print_rect("combo", desktop_rect(narrow));
  answer_until_done([] {});
  c->level = 0;
  return 0;
}

// The dwglis window, once painted: where its list lies.
bool g_list_reported = false;

intptr_t list_reporting_proc(WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  if (message == kWmPaint && !win_get_parent(h) && !g_list_reported) {
    WidgetContext *c = wg_context("dwglis");
    for (int i = c->count - 1; i >= 0; --i)
      if (c->records[i].type == kWgList && c->windows[i] && win_get_parent(c->windows[i]) == h) {
        g_list_reported = true;
        const GdiRect r = desktop_rect(i + 1);
        std::printf("list %d %d %d %d %d\n", r.left, r.top, r.right, r.bottom,
                    static_cast<int>(win_send_message(c->windows[i], kLbGetItemHeight, 0, 0)));
        std::fflush(stdout);
        break;
      }
  }
  return wg_window_proc(h, message, wp, lp);
}

int list_mode() {
  wg_context("dwglis");
  wg_platform();
  win_unregister_class("MainWidget");
  win_register_class("MainWidget", list_reporting_proc, kCursorArrow, kColourButtonFace);
  for (int k = 0; k < 2; ++k) {
    g_list_reported = false;
    const int chosen = dwglis("Pick", "red|green|blue|cyan", 2);
    std::printf("chosen %d %d\n", chosen, dwgerr());
    std::fflush(stdout);
  }
  return 0;
}

int typing_mode() {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int first = wgtxt(main, "x");
  const int second = wgtxt(main, "y");
  reawgt();
  print_rect("field", desktop_rect(first));
  print_rect("field", desktop_rect(second));
  answer_until_done([] {});
  char a[300] = {0}, b[300] = {0};
  gwgtxt(first, a);
  gwgtxt(second, b);
  std::printf("texts %s %s\n", a, b);
  std::fflush(stdout);
  wg_context("reawgt")->level = 0;
  return 0;
}

void say(const char *what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

void shown_box(WinHandle) { say("shown msgbox"); }

int parked_mode() {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  wglab(main, "Return ends this");
  wgok(main);
  reawgt();
  say("shown wgfin");
  wgfin();
  say("ended wgfin");
  win_set_dialog_hook(shown_box);
  msgbox("Return ends this too");
  say("ended msgbox");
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
  if (mode == "labels" || mode == "fixed") return labels_mode(mode == "fixed");
  if (mode == "list") return list_mode();
  if (mode == "typing") return typing_mode();
  if (mode == "parked") return parked_mode();
  std::fprintf(stderr, "mode: dropdown, draw, escape, files, labels, fixed, list, typing or parked\n");
  return 2;
}
