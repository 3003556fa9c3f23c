// The set-up of the widget toolkit at wgini (window classes, screen and font
// metrics, pixel spacings, the Open/Save block), the error boxes, the widget
// keyword matcher and the Open/Save dialog.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "screen/screen.h"
#include "widgets/widget_context.h"

namespace {

// setup_process fills g_platform once under this flag; wg_platform then hands it out as const, so
// threads read it without a lock of their own.
std::once_flag g_setup_once;
WgPlatformValues g_platform{};

// The process-wide part of the set-up, once for all threads.
void setup_process() {
  g_platform.module = platform_module_handle();
  g_platform.previous_instance = platform_previous_instance();
  g_platform.show_command = platform_show_command();
  // platform_previous_instance returns null here, so the classes are registered on the first
  // set-up.
  if (!g_platform.previous_instance) {
    win_register_class("MainWidget", wg_window_proc, kCursorArrow, kColourButtonFace);
    win_register_class("DrawWidget", scr_window_proc, kCursorArrow, kColourButtonFace);
    win_register_class("TableWidget", wg_window_proc, kCursorArrow, kColourButtonFace);
    win_register_controls();
  }
  WinMetrics m{};
  win_get_metrics(&m);
  g_platform.screen_width = m.desktop_width;
  g_platform.screen_height = m.desktop_height;
  g_platform.caption_height = m.caption_height;
  g_platform.frame_height = m.frame_y;
  g_platform.frame_width = m.frame_x;
}

// wg_file_dialog passes null when there is no start folder, so the conversion has to leave a
// terminated string in out even then.
std::string narrow(const uint16_t *s) {
  char out[1024];
  win_utf16_to_utf8(s, out, sizeof out);
  return out;
}

// The block's filter, terminated strings ended by an empty one, as the
// layer's description and pattern pairs joined by '|'.
std::string narrow_filter(const uint16_t *s) {
  std::string out;
  // The step of length + 1 passes each terminator, and the empty string ends the loop: "Text",
  // "*.txt", "" becomes "Text|*.txt". A null filter gives an empty result.
  for (; s && *s; s += wstr_length(s) + 1) {
    if (!out.empty()) out += '|';
    out += narrow(s);
  }
  return out;
}

}  // namespace

void *platform_module_handle() { return nullptr; }
void *platform_previous_instance() { return nullptr; }
int platform_show_command() { return 1; }

const WgPlatformValues &wg_platform() {
  std::call_once(g_setup_once, setup_process);
  return g_platform;
}

// Fills in what the context has not set itself. The font metrics come first, because the default
// window size and the spacings are multiples of them.
void wg_setup(WidgetContext *c) {
  const WgPlatformValues &p = wg_platform();
  if (!c->title_set) c->title[0] = 0;
  if (c->font_state == 0) {
    // The screen's current font: the layer's system font.
    GdiHandle dc = gdi_create_compatible_dc(nullptr);
    GdiTextMetrics tm{};
    gdi_get_text_metrics(dc, &tm);
    gdi_delete_dc(dc);
    c->char_width = tm.average_char_width;
    c->line_height = tm.height + tm.external_leading;
  }
  if (!c->size_set) {
    c->window_width = 20 * c->char_width;
    c->window_height = c->line_height;
  }
  if (!c->position_set) c->window_x = c->window_y = 0;
  // Below -0.001 the spacing is a percentage of the screen width, otherwise a multiple of the
  // character width: -2 on a 1920 pixel screen gives 38.4, and 1.5 with 8 pixel characters gives
  // 12, before wg_spacing_pixels.
  c->space_x = wg_spacing_pixels(c->spacing_x < -0.001f ? -c->spacing_x * p.screen_width / 100
                                                        : c->spacing_x * c->char_width);
  // The percentage refers to the screen width here too, so equal negative spacings give equal gaps
  // in both directions.
  c->space_y = wg_spacing_pixels(c->spacing_y < -0.001f ? -c->spacing_y * p.screen_width / 100
                                                        : c->spacing_y * c->line_height);
  c->margin_y = c->space_y;
  c->margin_x = static_cast<int16_t>(c->space_x / 2);
  // Done once per context, so a later set-up keeps the dialog settings made since.
  if (!c->file_dialog_ready) {
    static const uint16_t kEmpty[1] = {0};
    wg_file_dialog_init(c, kEmpty, kEmpty);
    c->file_dialog_ready = 1;
  }
}

void wg_error_box(const char *text, const char *caption) {
  char line[133];
  std::snprintf(line, sizeof line, ">>>> %s!", text ? text : "");
  // A text cut at 132 characters keeps its closing "!".
  const size_t n = std::strlen(line);
  // The prefix and the "!" leave room for 126 characters of text. At exactly 126 the last
  // character is already "!", and writing it again changes nothing.
  if (n == sizeof line - 1) line[n - 1] = '!';
  win_message_box(line, caption ? caption : "", kMbOk);
}

// The list holds four-character keywords at a stride of five. With "NONE BOTH ROWS COLU", "rows"
// matches at offset 10 and returns 3; "columns" counts as COLU, since only four characters are
// compared. Shorter keywords are padded with blanks, and no match returns 0 after the error box.
int wg_match_keyword(const char *list, int count, const char *keyword, const char *routine) {
  char key[4] = {' ', ' ', ' ', ' '};
  for (int k = 0; k < 4 && keyword && keyword[k]; ++k) {
    const char ch = keyword[k];
    key[k] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
  }
  const size_t length = std::strlen(list);
  // The length test keeps the comparison inside the list when count promises more entries than it
  // holds.
  for (int k = 0; k < count && static_cast<size_t>(5 * k + 4) <= length; ++k)
    if (std::memcmp(list + 5 * k, key, 4) == 0) return k + 1;
  char text[81];
  std::snprintf(text, sizeof text, "Not allowed parameter %s", keyword ? keyword : "");
  wg_error_box(text, routine);
  return 0;
}

void wg_file_dialog_init(WidgetContext *c, const uint16_t *filter, const uint16_t *default_extension) {
  WgFileDialogBlock &b = c->file_dialog;
  // Clears everything set earlier, the title included.
  b = WgFileDialogBlock{};
  b.size = sizeof b;
  b.owner = c->main_window;
  b.filter = filter;
  b.max_file = 256;
  b.max_file_title = 320;
  b.default_extension = default_extension;
}

int wg_file_dialog(WidgetContext *c, WinHandle owner, uint16_t *buffer) {
  WgFileDialogBlock &b = c->file_dialog;
  b.owner = owner;
  // A name ending with the folder separator is the folder to start in; the
  // chosen name still comes back in the buffer.
  uint16_t folder[257] = {0}, given[257] = {0};
  // Saved before the buffer is emptied below, so that cancelling can restore it.
  wstr_copy(given, buffer, 256);
  const int n = wstr_length(buffer);
  if (n > 0 && (buffer[n - 1] == '/' || buffer[n - 1] == '\\')) {
    wstr_copy(folder, buffer, 256);
    folder[n - 1] = '/';
    buffer[0] = 0;
    b.initial_dir = folder;
  } else {
    b.initial_dir = nullptr;
  }
  b.file = buffer;
  b.max_file = 256;
  char cwd[PATH_MAX];
  // The working directory is put back after the dialog, whether a file was chosen or not.
  const bool have_cwd = getcwd(cwd, sizeof cwd) != nullptr;
  WinFileRequest request{};
  request.save = c->file_dialog_kind == 1;
  // The request holds only pointers into these strings, so they must live until the dialog
  // returns.
  const std::string start = narrow(b.initial_dir), proposed = narrow(buffer), filter = narrow_filter(b.filter);
  request.folder = start.c_str();
  request.proposed = proposed.c_str();
  request.filter = filter.c_str();
  const std::string title = narrow(b.title);
  request.title = title.c_str();
  char chosen[1024];
  const int ok = win_open_save_dialog(&request, chosen, sizeof chosen);
  if (have_cwd && chdir(cwd) != 0) std::perror("chdir");
  // It may point to the local folder array, which ends with this call.
  b.initial_dir = nullptr;
  if (!ok) {
    // Cancelled: the buffer keeps the folder it was given.
    if (folder[0]) wstr_copy(buffer, given, 256);
    return 0;
  }
  std::string name = chosen;
  // A relative name is joined to the start folder: "/data/" and "a.txt" give "/data/a.txt".
  if (!start.empty() && name[0] != '/') name = start + name;
  uint16_t *wide = wg_to_wide(c, name.c_str(), kWgUtf8);
  if (!wide) return 0;
  wstr_copy(buffer, wide, 255);
  std::free(wide);
  return 1;
}
