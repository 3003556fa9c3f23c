// The layer's own dialogs: message boxes and the Open/Save dialog, painted
// as windows of controls with fixed metrics.  No system library is loaded
// for them.  Without a display they are painted once and answered by the
// event script.  With one they run a modal loop of their own: while an event
// script drives the run, until its answer or until it is spent (then the
// default answer, so scripted runs never block); with no script, until the
// user answers by a click or a key.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/event_script.h"
#include "platform/window_internal.h"

namespace {

WinDialogHook g_hook = nullptr;
std::mutex g_hook_lock;

// What a dialog window needs while it runs: its answer, and what a command
// of one of its controls does (true when that ends the dialog).
struct Dialog {
  int result = 0;
  bool done = false;
  int cancel_id = 0;   // the answer of Escape and the frame's Close; 0: Close does nothing
  int escape_id = 0;   // the answer of Escape where it differs from cancel_id
  int default_id = 0;  // the button Return presses
  std::function<bool(int id, int code)> command;
  std::vector<WinHandle> controls;
};

intptr_t dialog_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  auto *d = static_cast<Dialog *>(win_get_data(h));
  if (!d) return win_default_proc(h, m, wp, lp);
  if (m == kWmCommand && lp != 0) {
    if (d->command && d->command(win_low_word(static_cast<intptr_t>(wp)), win_high_word(static_cast<intptr_t>(wp))))
      d->done = true;
    return 0;
  }
  if (m == kWmSysCommand && wp == kScClose) {
    if (d->cancel_id) {
      d->result = d->cancel_id;
      d->done = true;
    }
    return 0;
  }
  if (m == kWmCtlColorStatic) return 0;
  return win_default_proc(h, m, wp, lp);
}

void register_dialog_class() {
  static std::once_flag once;
  std::call_once(once, [] {
    win_register_controls();
    win_register_class(kDialogClass, dialog_proc, kCursorArrow, kColourButtonFace);
  });
}

std::u16string utf16(const char *s) {
  std::u16string out;
  const int n = win_utf8_to_utf16(s, nullptr, 0);
  out.resize(static_cast<size_t>(n) + 1);
  win_utf8_to_utf16(s, reinterpret_cast<uint16_t *>(&out[0]), n + 1);
  out.resize(static_cast<size_t>(n));
  return out;
}

WinHandle add(Dialog *d, WinHandle box, const char *cls, const std::u16string &text, uint32_t style, int x, int y,
              int w, int h, int id) {
  WinHandle c = win_create_control(cls, reinterpret_cast<const uint16_t *>(text.c_str()), style | kWsVisible, x, y,
                                   w, h, box, id);
  if (c) d->controls.push_back(c);
  return c;
}

int text_width(const std::u16string &s) {
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  int total = 0;
  for (char16_t ch : s) {
    int w = 0;
    gdi_get_char_width(dc, ch, ch, &w);
    total += w;
  }
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
  return total;
}

// A framed top-level window of the given client size, centred on the desktop.
WinHandle open_box(Dialog *d, const char *title, int client_width, int client_height) {
  register_dialog_class();
  WinMetrics m{};
  win_get_metrics(&m);
  const int w = client_width + 2 * kFrameX, h = client_height + 2 * kFrameY + kCaptionHeight;
  WinHandle box = win_create_window(kDialogClass, title ? title : "", kWsOverlappedWindow, (m.desktop_width - w) / 2,
                                    (m.desktop_height - h) / 2, w, h, nullptr, d);
  if (box) win_set_topmost(box, 1);
  return box;
}

// Shows the dialog and paints it with its controls, lets the hook see it,
// then takes the scripted answer (no display) or runs the modal loop (see
// the top of the file for how long).
// scripted gives true when the script answered.
void run(WinHandle box, Dialog *d, const std::function<bool()> &scripted) {
  WinHandle focus = win_get_focus();
  win_show_window(box, 1);
  WinHandle first = nullptr;
  for (WinHandle c : d->controls)
    if (win_get_control_id(c) == d->default_id) first = c;
  if (first) win_set_focus(first);
  win_update_window(box);
  for (WinHandle c : d->controls) win_update_window(c);
  WinDialogHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hook_lock);
    hook = g_hook;
  }
  if (hook) hook(box);
  if (!win_has_display()) {
    if (!d->done) scripted();
  } else {
    // The thread's other windows take no input while the dialog is up.
    WinHandle others[64];
    const int n = win_thread_windows(others, 64);
    std::vector<WinHandle> disabled;
    for (int i = 0; i < n; ++i)
      if (others[i] != box && win_is_enabled(others[i])) {
        win_enable_window(others[i], 0);
        disabled.push_back(others[i]);
      }
    int quit = -1;
    const bool driven = script_named();
    bool answered = false;
    // A display that goes away ends the wait as it ends without one.
    while (!d->done && quit < 0 && win_has_display()) {
      if ((answered = scripted()) || (driven && !script_has_more())) break;
      if (!win_wait_message(100)) continue;
      WinMsg msg;
      while (!d->done && win_peek_message(&msg, 1)) {
        if (msg.message == kWmQuit) {
          quit = static_cast<int>(msg.wparam);
          break;
        }
        if (msg.message == kWmKeyDown && (msg.wparam == static_cast<uintptr_t>(kVkReturn) ||
                                          msg.wparam == static_cast<uintptr_t>(kVkEscape))) {
          if (msg.wparam == static_cast<uintptr_t>(kVkEscape)) {
            if (d->escape_id) {
              d->result = d->escape_id;
              d->done = true;
            } else if (d->cancel_id) {
              win_post_message(box, kWmSysCommand, kScClose, 0);
            }
          } else if (d->default_id) {
            for (WinHandle c : d->controls)
              if (win_get_control_id(c) == d->default_id) win_send_message(c, kBmClick, 0, 0);
          }
          continue;
        }
        win_translate_message(&msg);
        win_dispatch_message(&msg);
      }
    }
    for (WinHandle w : disabled) win_enable_window(w, 1);
    if (quit >= 0) win_post_quit(quit);  // the loop that waits for it ends as it would have
    if (!d->done && !answered && quit < 0 && !win_has_display()) scripted();
  }
  win_destroy_window(box);
  if (focus && win_is_window(focus)) win_set_focus(focus);
}

// ---- The Open/Save dialog --------------------------------------------------------------------

bool is_folder(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The patterns of a filter's first pair, the one the dialog shows
// ("description|*.png;*.jpg|..."); none for all files.
std::vector<std::string> filter_patterns(const char *filter) {
  std::vector<std::string> parts, out;
  std::string cur;
  for (const char *p = filter ? filter : ""; ; ++p) {
    if (*p == '|' || *p == 0) {
      parts.push_back(cur);
      cur.clear();
      if (!*p) break;
    } else {
      cur += *p;
    }
  }
  if (parts.size() < 2) return out;
  std::string pat;
  for (size_t k = 0; k <= parts[1].size(); ++k) {
    const char c = k < parts[1].size() ? parts[1][k] : ';';
    if (c != ';') {
      pat += c;
      continue;
    }
    if (pat == "*.*" || pat == "*") return {};
    if (!pat.empty()) out.push_back(pat);
    pat.clear();
  }
  return out;
}

// The folder as the dialog's top line shows it: its whole path.
std::string shown_folder(const std::string &folder) {
  char *path = realpath(folder.c_str(), nullptr);
  if (!path) return folder;
  std::string whole = path;
  std::free(path);
  return whole;
}

std::string join(const std::string &folder, const std::string &name) {
  if (name.empty() || name[0] == '/' || folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

void win_set_dialog_hook(WinDialogHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_lock);
  g_hook = hook;
}

int win_utf8_to_utf16(const char *s, uint16_t *out, int capacity) {
  int n = 0;
  auto put = [&](uint32_t unit) {
    if (out && n + 1 < capacity) out[n] = static_cast<uint16_t>(unit);
    ++n;
  };
  const auto *p = reinterpret_cast<const unsigned char *>(s ? s : "");
  while (*p) {
    uint32_t c = *p++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0) c = 0xFFFD;
    if (extra) c &= (0x3F >> extra);
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) c = (c << 6) | (*p++ & 0x3F);
    if (extra > 0 || c > 0x10FFFF) c = 0xFFFD;
    if (c > 0xFFFF) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  if (out && capacity > 0) out[std::min(n, capacity - 1)] = 0;
  return out ? std::min(n, capacity - 1) : n;
}

void win_message_box_layout(const char *text, int type, WinMessageBoxLayout *layout) {
  *layout = WinMessageBoxLayout{};
  const int buttons = type & 0xF;
  if (buttons == kMbOkCancel) layout->ids = {kIdOk, kIdCancel};
  else if (buttons == kMbYesNo) layout->ids = {kIdYes, kIdNo};
  else if (buttons == kMbYesNoCancel) layout->ids = {kIdYes, kIdNo, kIdCancel};
  else layout->ids = {kIdOk};
  std::string line;
  for (const char *p = text ? text : "";; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n' || !*p) {
      layout->lines.push_back(line);
      line.clear();
      if (!*p) break;
    } else {
      line += *p;
    }
  }
  const int lh = layer_system_line_height();
  const int nb = static_cast<int>(layout->ids.size());
  const int row = nb * kDlgButtonWidth + (nb - 1) * kDlgButtonGap;
  int widest = 0;
  for (const std::string &l : layout->lines) widest = std::max(widest, text_width(utf16(l.c_str())));
  layout->client_width = std::max({kDlgMinWidth, widest + 2 * kDlgMargin, row + 2 * kDlgMargin});
  layout->line_height = lh;
  const int by = kDlgMargin + static_cast<int>(layout->lines.size()) * lh + kDlgTextGap;
  const int bx = (layout->client_width - row) / 2;
  for (int i = 0; i < nb; ++i)
    layout->buttons.push_back(GdiRect{bx + i * (kDlgButtonWidth + kDlgButtonGap), by,
                                      bx + i * (kDlgButtonWidth + kDlgButtonGap) + kDlgButtonWidth,
                                      by + kDlgButtonHeight});
  layout->client_height = by + kDlgButtonHeight + kDlgMargin;
}

int win_message_box(const char *text, const char *caption, int type) {
  win_report_message_box(text, caption);
  const int buttons = type & 0xF;
  Dialog d;
  d.default_id = win_message_box_default(type);
  // Boxes with Cancel answer Close and Escape with it; an OK box with OK; a
  // Yes/No box, whose Close is greyed, answers Escape with No.
  d.cancel_id = buttons == kMbOkCancel || buttons == kMbYesNoCancel ? kIdCancel
                : buttons == kMbYesNo                               ? 0
                                                                    : kIdOk;
  if (buttons == kMbYesNo) d.escape_id = kIdNo;
  d.result = d.default_id;
  d.command = [&d](int id, int code) {
    if (code != kBnClicked) return false;
    d.result = id;
    return true;
  };
  int answer = d.default_id;
  auto scripted = [&]() {
    int a = 0;
    if (!win_scripted_answer(type, &a)) return false;
    d.result = a;
    return true;
  };
  WinMessageBoxLayout layout;
  win_message_box_layout(text, type, &layout);
  WinHandle box = open_box(&d, caption, layout.client_width, layout.client_height);
  if (!box) {  // no window to paint: the script or the default answers
    scripted();
    return d.result;
  }
  if (buttons == kMbYesNo) win_enable_close(box, 0);
  for (size_t i = 0; i < layout.lines.size(); ++i)
    add(&d, box, "static", utf16(layout.lines[i].c_str()), kSsLeft, kDlgMargin,
        kDlgMargin + static_cast<int>(i) * layout.line_height, layout.client_width - 2 * kDlgMargin,
        layout.line_height, -1);
  for (size_t i = 0; i < layout.ids.size(); ++i) {
    const int id = layout.ids[i];
    const char *label = id == kIdOk ? "OK" : id == kIdCancel ? "Cancel" : id == kIdYes ? "Yes" : "No";
    const GdiRect &r = layout.buttons[i];
    add(&d, box, "button", utf16(label), id == d.default_id ? kBsDefPushButton : kBsPushButton, r.left, r.top,
        r.right - r.left, r.bottom - r.top, id);
  }
  run(box, &d, scripted);
  answer = d.result;
  return answer;
}

int win_open_save_dialog(const WinFileRequest *request, char *name, int capacity) {
  if (!request || !name || capacity < 1) return 0;
  std::string line = request->save ? "[Save] " : "[Open] ";
  std::string folder = request->folder && *request->folder ? request->folder : ".";
  line += folder;
  if (request->proposed && *request->proposed) {
    line += " ";
    line += request->proposed;
  }
  line += '\n';
  // Without a display the line tells a batch job what was asked; on one the
  // dialog shows it.
  if (!win_has_display()) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }

  Dialog d;
  d.default_id = kIdOk;
  d.cancel_id = kIdCancel;
  d.result = 0;
  std::string chosen;
  const std::vector<std::string> patterns = filter_patterns(request->filter);
  const char *title = request->title && *request->title ? request->title : request->save ? "Save As" : "Open";
  WinHandle box = open_box(&d, title, kFileDialogWidth, kFileDialogHeight);
  if (!box) {
    int ok = 0;
    return win_scripted_file(name, capacity, &ok) ? ok : 0;
  }
  WinHandle where = add(&d, box, "static", u"", kSsLeft, kDlgMargin, kDlgMargin, kFileDialogWidth - 2 * kDlgMargin,
                        layer_system_line_height(), -1);
  WinHandle list = add(&d, box, "listbox", u"", kLbsNotify, kFileListRect.left, kFileListRect.top,
                       kFileListRect.right - kFileListRect.left, kFileListRect.bottom - kFileListRect.top,
                       kFileListId);
  add(&d, box, "static", u"File name:", kSsLeft, kDlgMargin, kFileNameRect.top + 3, 70, layer_system_line_height(), -1);
  WinHandle edit = add(&d, box, "edit", utf16(request->proposed ? request->proposed : ""), kEsAutoHScroll,
                       kFileNameRect.left, kFileNameRect.top, kFileNameRect.right - kFileNameRect.left,
                       kFileNameRect.bottom - kFileNameRect.top, kFileNameId);
  add(&d, box, "button", u"OK", kBsDefPushButton, kFileOkRect.left, kFileOkRect.top, kDlgButtonWidth,
      kDlgButtonHeight, kIdOk);
  add(&d, box, "button", u"Cancel", kBsPushButton, kFileOkRect.left + kDlgButtonWidth + kDlgButtonGap,
      kFileOkRect.top, kDlgButtonWidth, kDlgButtonHeight, kIdCancel);

  // The list: the parent folder, the folders, then the files the filter lets through.
  std::vector<std::string> entries;
  auto fill = [&]() {
    entries = {"../"};
    std::vector<std::string> folders, files;
    if (DIR *dir = opendir(folder.c_str())) {
      while (dirent *e = readdir(dir)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        if (is_folder(join(folder, n))) {
          folders.push_back(n + "/");
        } else {
          bool ok = patterns.empty();
          for (const std::string &p : patterns) ok = ok || fnmatch(p.c_str(), n.c_str(), 0) == 0;
          if (ok) files.push_back(n);
        }
      }
      closedir(dir);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    win_send_message(list, kLbResetContent, 0, 0);
    for (const std::string &e : entries)
      win_send_message(list, kLbAddString, 0, reinterpret_cast<intptr_t>(utf16(e.c_str()).c_str()));
    win_set_text(where, reinterpret_cast<const uint16_t *>(utf16(shown_folder(folder).c_str()).c_str()));
  };
  auto enter = [&](const std::string &sub) {
    std::string next = join(folder, sub);
    if (sub == "../") {  // up one level: drop the last name when there is one to drop
      const size_t cut = folder.find_last_of('/');
      const std::string last = cut == std::string::npos ? folder : folder.substr(cut + 1);
      if (last == ".") next = "..";
      else if (last == "..") next = folder + "/..";
      else if (cut == std::string::npos) next = ".";
      else next = cut == 0 ? "/" : folder.substr(0, cut);
    }
    if (next.empty()) next = ".";
    while (next.size() > 1 && next.back() == '/') next.pop_back();
    folder = next;
    fill();
  };
  d.command = [&](int id, int code) {
    if (id == kFileListId && code == kLbnSelChange) {
      const int i = static_cast<int>(win_send_message(list, kLbGetCurSel, 0, 0));
      if (i >= 0 && i < static_cast<int>(entries.size()) && entries[static_cast<size_t>(i)].back() != '/')
        win_set_text(edit, reinterpret_cast<const uint16_t *>(utf16(entries[static_cast<size_t>(i)].c_str()).c_str()));
      return false;
    }
    if (id == kFileListId && code == kLbnDblClk) {  // a double click opens a folder or chooses a file
      const int i = static_cast<int>(win_send_message(list, kLbGetCurSel, 0, 0));
      if (i < 0 || i >= static_cast<int>(entries.size())) return false;
      const std::string entry = entries[static_cast<size_t>(i)];
      if (entry.back() == '/') {
        enter(entry);
        win_set_text(edit, reinterpret_cast<const uint16_t *>(u""));
        return false;
      }
      chosen = join(folder, entry);
      d.result = 1;
      return true;
    }
    if (code != kBnClicked) return false;
    if (id == kIdCancel) {
      d.result = 0;
      return true;
    }
    if (id != kIdOk) return false;
    uint16_t text[1024];
    win_get_text(edit, text, 1024);
    char typed[4096];
    win_utf16_to_utf8(text, typed, sizeof typed);
    std::string n = typed;
    if (n.empty()) {  // OK on a folder of the list opens it
      const int i = static_cast<int>(win_send_message(list, kLbGetCurSel, 0, 0));
      if (i >= 0 && i < static_cast<int>(entries.size()) && entries[static_cast<size_t>(i)].back() == '/')
        enter(entries[static_cast<size_t>(i)]);
      return false;
    }
    if (n.back() == '/' || is_folder(join(folder, n))) {
      enter(n.back() == '/' ? n : n + "/");
      win_set_text(edit, reinterpret_cast<const uint16_t *>(u""));
      return false;
    }
    chosen = join(folder, n);
    d.result = 1;
    return true;
  };
  fill();
  int scripted_ok = 0;
  auto scripted = [&]() {
    if (!win_scripted_file(name, capacity, &scripted_ok)) return false;
    d.result = -1;  // the script's name is already in the buffer
    return true;
  };
  run(box, &d, scripted);
  if (d.result == -1) return scripted_ok;
  if (d.result != 1) return 0;
  std::snprintf(name, static_cast<size_t>(capacity), "%s", chosen.c_str());
  return 1;
}
