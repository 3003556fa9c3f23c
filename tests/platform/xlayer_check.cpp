// The layer's dialogs, menu bar and tooltips on a real display, for the
// check under Xvfb.  No event script: what is shown waits for the input that
// xdotool gives.  Each mode prints where things are on the desktop, then what
// the user's input gave.
//   box      a Yes/No box: "box X Y", "button ID L T R B", "xid N"; then "answer N"
//   file     the Open dialog on the current folder: "dialog X Y", "name L T R B",
//            "ok L T R B"; then "file NAME" or "cancel"
//   menu     a window with a menu bar: "bar L T R B", "item I L T R B" per bar item,
//            then "popup L T R B" and "entry I L T R B" once a pop-up opens, "command ID"
//   tooltip  a button with a tooltip: "button L T R B"; "tooltip shown L T R B",
//            "tooltip hidden"
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/window_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

void print_rect(const char *what, const GdiRect &r) {
  std::printf("%s %d %d %d %d\n", what, r.left, r.top, r.right, r.bottom);
}

// Where a child control lies on the desktop.
GdiRect on_desktop(WinHandle control) {
  GdiRect r{};
  win_get_window_rect(control, &r);
  return r;
}

void show_box(WinHandle box) {
  int x = 0, y = 0;
  win_client_to_screen(box, &x, &y);
  std::printf("box %d %d\nxid %lu\n", x, y, win_x_window(box));
  WinMessageBoxLayout layout;
  win_message_box_layout("Keep the plot?", kMbYesNo, &layout);
  for (size_t i = 0; i < layout.ids.size(); ++i) {
    const GdiRect &b = layout.buttons[i];
    std::printf("button %d %d %d %d %d\n", layout.ids[i], x + b.left, y + b.top, x + b.right, y + b.bottom);
  }
  std::fflush(stdout);
}

void show_file_dialog(WinHandle dialog) {
  int x = 0, y = 0;
  win_client_to_screen(dialog, &x, &y);
  std::printf("dialog %d %d\n", x, y);
  print_rect("name", GdiRect{x + kFileNameRect.left, y + kFileNameRect.top, x + kFileNameRect.right,
                             y + kFileNameRect.bottom});
  print_rect("ok", GdiRect{x + kFileOkRect.left, y + kFileOkRect.top, x + kFileOkRect.right, y + kFileOkRect.bottom});
  std::fflush(stdout);
}

WinHandle g_window = nullptr;
int g_command = 0;

intptr_t window_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  if (m == kWmCommand && lp == 0) g_command = win_low_word(static_cast<intptr_t>(wp));
  return win_default_proc(h, m, wp, lp);
}

// Runs the window's messages until done() or 20 seconds have passed.
template <typename Done, typename Each>
bool run_until(Done done, Each each) {
  const auto end = Clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (Clock::now() > end) return false;
    if (!win_wait_message(50)) {
      each();
      continue;
    }
    WinMsg msg;
    while (win_peek_message(&msg, 1)) {
      win_translate_message(&msg);
      win_dispatch_message(&msg);
    }
    each();
  }
  return true;
}

WinHandle open_window() {
  win_register_controls();
  win_register_class("xlayer", window_proc, kCursorArrow, kColourButtonFace);
  g_window = win_create_window("xlayer", "layer", kWsOverlappedWindow, 100, 100, 400, 300, nullptr, nullptr);
  return g_window;
}

int menu_mode() {
  WinHandle w = open_window();
  WinMenu bar = win_create_menu(), file = win_create_popup_menu();
  win_append_menu(file, kMfString, kMenuCommandBase + 1, reinterpret_cast<const uint16_t *>(u"&Save"));
  win_append_menu(file, kMfSeparator, 0, nullptr);
  win_append_menu(file, kMfString | kMfGrayed, kMenuCommandBase + 2, reinterpret_cast<const uint16_t *>(u"&Print"));
  win_append_menu(file, kMfString, kMenuCommandBase + 3, reinterpret_cast<const uint16_t *>(u"&Close"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(file), reinterpret_cast<const uint16_t *>(u"&File"));
  win_append_menu(bar, kMfString, kMenuCommandBase + 4, reinterpret_cast<const uint16_t *>(u"&Help"));
  win_set_menu(w, bar);
  win_show_window(w, 1);
  win_update_window(w);
  int x = 0, y = 0;
  win_client_to_screen(w, &x, &y);
  GdiRect client{};
  win_get_client_rect(w, &client);
  print_rect("bar", GdiRect{x, y - win_menu_bar_height(w), x + client.right, y});
  GdiRect items[2];
  win_menu_bar_items(w, items, 2);
  for (int i = 0; i < 2; ++i)
    std::printf("item %d %d %d %d %d\n", i, x + items[i].left, y - win_menu_bar_height(w) + items[i].top,
                x + items[i].right, y - win_menu_bar_height(w) + items[i].bottom);
  std::fflush(stdout);
  bool reported = false;
  const bool ok = run_until([] { return g_command != 0; },
                            [&] {
                              WinHandle open[4];
                              if (reported || win_open_menus(open, 4) != 1) return;
                              reported = true;
                              GdiRect pr{}, r[4];
                              win_get_window_rect(open[0], &pr);
                              print_rect("popup", pr);
                              const int n = win_menu_popup_items(open[0], r, 4);
                              for (int i = 0; i < n; ++i)
                                std::printf("entry %d %d %d %d %d\n", i, pr.left + r[i].left, pr.top + r[i].top,
                                            pr.left + r[i].right, pr.top + r[i].bottom);
                              std::fflush(stdout);
                            });
  std::printf("command %d\n", g_command);
  win_destroy_window(w);
  win_destroy_menu(bar);
  return ok ? 0 : 1;
}

int tooltip_mode() {
  WinHandle w = open_window();
  WinHandle b = win_create_control("button", reinterpret_cast<const uint16_t *>(u"Plot"), kWsVisible, 40, 40, 120,
                                   30, w, 5);
  win_add_tooltip(b, reinterpret_cast<const uint16_t *>(u"Draws the curve"));
  win_show_window(w, 1);
  win_update_window(w);
  print_rect("button", on_desktop(b));
  std::fflush(stdout);
  WinHandle tip = win_get_tooltip(b);
  int phase = 0;  // 0 waiting to show, 1 shown and waiting to hide, 2 done
  const bool ok = run_until([&] { return phase == 2; },
                            [&] {
                              const bool visible = win_is_visible(tip);
                              if (phase == 0 && visible) {
                                GdiRect r{};
                                win_get_window_rect(tip, &r);
                                print_rect("tooltip shown", r);
                                std::fflush(stdout);
                                phase = 1;
                              } else if (phase == 1 && !visible) {
                                std::printf("tooltip hidden\n");
                                phase = 2;
                              }
                            });
  win_destroy_window(w);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!win_has_display()) {
    std::printf("no display\n");
    return 1;
  }
  if (mode == "box") {
    win_set_dialog_hook(show_box);
    std::printf("answer %d\n", win_message_box("Keep the plot?", "kelvor", kMbYesNo));
    return 0;
  }
  if (mode == "file") {
    win_set_dialog_hook(show_file_dialog);
    WinFileRequest request{0, ".", "", "Data|*.dat"};
    char name[512] = "";
    if (win_open_save_dialog(&request, name, sizeof name)) std::printf("file %s\n", name);
    else std::printf("cancel\n");
    return 0;
  }
  if (mode == "menu") return menu_mode();
  if (mode == "tooltip") return tooltip_mode();
  return 2;
}
