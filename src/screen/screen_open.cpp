// Opening the screen output and the graphics windows: the window class,
// sizes and placement on the desktop, titles, creation, selection, hiding and
// closing of windows.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/gl.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "screen/screen.h"

namespace {

constexpr const char *kClassName = "kelmain";

struct Frame {
  int caption, fx, fy;
};

// Width and height in this file mean the client area, so callers add these margins to get the
// outer size on the desktop. A borderless window has none, and its zeros let the same formulas
// serve both kinds. Without a window manager the normal frame is assumed.
Frame frame_of(const OutputRecord *r) {
  const WindowManager *wm = r->window_manager;
  if (wm && wm->no_border) return Frame{0, 0, 0};
  WinMetrics m;
  win_get_metrics(&m);
  return Frame{m.caption_height, m.frame_x, m.frame_y};
}

// Adding a half and truncating rounds correctly for values that are not negative, as sizes are:
// 905.05 gives 905 and 905.5 gives 906.
int round_half(double v) { return static_cast<int>(v + 0.5); }

// Runs after the option digits are decoded, because the background colour is read from them, and
// before the palette set-up, which needs the depth stored here. The background goes into the class
// at its first registration, and later openings skip that call.
void register_class(OutputRecord *r, WindowManager *wm) {
  if (!wm->class_registered) {
    // The class is the process's; a second thread finds it registered already.
    win_register_class(kClassName, scr_window_proc, kCursorArrow,
                       r->white_background ? gdi_rgb(255, 255, 255) : gdi_rgb(0, 0, 0));
    wm->class_registered = 1;
  }
  // The desktop is read at every opening: the raster shares the record and
  // keeps its own depth there between screen plots.
  WinMetrics m;
  win_get_metrics(&m);
  r->desktop_width = m.desktop_width;
  r->desktop_height = m.desktop_height;
  r->bits_per_pixel = m.bits_per_pixel;
}

// The slot's window number (1..8).
int number_of(int slot) { return slot + 1; }

// x and y place the outer window, while width and height are the client area wanted. With a
// caption of 20 and frames of 4, a request for 640 x 480 creates 648 x 508. The result is left in
// current_window, which is null after a failure.
void create_window(GlobalState *st, OutputRecord *r, int x, int y, int width, int height) {
  WindowManager *wm = r->window_manager;
  const Frame f = frame_of(r);
  char title[81];
  if (wm->no_border) copy_string(title, " ", 80);
  else scr_default_title(r, number_of(wm->current_slot), 1, title, 80);
  const uint32_t style = wm->no_border ? kWsPopup : kWsOverlappedWindow;
  WinHandle w = win_create_window(kClassName, title, style, x, y, width + 2 * f.fx, height + f.caption + 2 * f.fy,
                                  nullptr, st);
  wm->current_window = w;
  if (!w) {
    char text[80];
    std::snprintf(text, sizeof text, "Window cannot be created: %d", win_last_error());
    platform_message_box(text, "kelini");
    return;
  }
  if (wm->show_windows) win_show_window(w, 1);
  win_set_foreground(w);
}

// Releases an open slot that is opened again: its context (and bitmap) and
// its window unless it is external.
void release_window(WindowManager *wm, WindowSlot &slot) {
  // The context goes before the bitmap because GDI does not delete a bitmap that is still selected
  // into a device context.
  if (slot.dc) {
    scr_release_dc(slot.dc);
    if (wm->memory_dc == slot.dc) wm->memory_dc = nullptr;
    slot.dc = nullptr;
  }
  if (wm->backing_store && slot.bitmap) {
    gdi_delete_object(slot.bitmap);
    if (wm->current_bitmap == slot.bitmap) wm->current_bitmap = nullptr;
  }
  slot.bitmap = nullptr;
  // An external window belongs to whoever supplied it: the slot only forgets the handle.
  if (!slot.external && slot.window) {
    if (wm->current_window == slot.window) wm->current_window = nullptr;
    win_destroy_window(slot.window);
  }
  slot.window = nullptr;
}

// The OpenGL set-up of a new window.  When it fails the plot is drawn as on
// a GDI window (device 80), which needs the backing its creation skipped.
void open_gl_window(GlobalState *st, int slot_index, int width, int height) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  r->opengl = static_cast<uint8_t>(scr_setup_opengl(st, width, height, slot_index));
  if (r->opengl) return;
  st->device_code = kDevScreen;
  // External windows get their backing at the end of scr_open_window, so making it here too would
  // do the work twice.
  if (wm->external_mode) return;
  scr_create_backing(st, wm->slots[slot_index].window);
  // The window was created while opengl was still 1 and so carries " GL" in its title. The flag is
  // 0 now, and writing the title again drops that part.
  scr_set_window_title(r, slot_index, 0);
}

}  // namespace

// The capacity does not count the terminating zero, so the buffer must hold capacity + 1 bytes.
// Number 2 under OpenGL with working set gives "KELVOR GL 2 / Working".
void scr_default_title(const OutputRecord *r, int n, int working, char *out, int capacity) {
  std::snprintf(out, static_cast<size_t>(capacity) + 1, "KELVOR%s %d%s", r->opengl ? " GL" : "", n,
                working ? " / Working" : "");
}

void scr_set_window_title(OutputRecord *r, int slot, int mode) {
  WindowManager *wm = r->window_manager;
  char title[81];
  scr_default_title(r, number_of(slot), mode == 0, title, 80);
  win_set_title(wm->slots[slot].window, title);
}

// The longer side of the page is taken from the desktop and the other follows from the page's
// ratio. Device kDevScreen uses the desktop less the frame, other devices two thirds of it. On a
// 1920 x 1080 desktop a 2970 x 2100 page in a plot window gets a width of 1280 and a height of
// 905.
void scr_default_window_size(const OutputRecord *r, int device, int pw, int ph, int *width, int *height) {
  const Frame f = frame_of(r);
  const int W = r->desktop_width, H = r->desktop_height;
  // ph must not be zero; the division is done in double so that the ratio keeps its fraction.
  const double ratio = static_cast<double>(pw) / ph;
  if (pw <= ph) {
    *height = device == kDevScreen ? H - f.caption - 2 * f.fy : 2 * H / 3;
    *width = round_half(*height * ratio);
  } else {
    *width = device == kDevScreen ? W - 2 * f.fx : 2 * W / 3;
    *height = round_half(*width / ratio);
  }
}

// Only ever shrinks, and each side on its own, so the ratio of the sides can change. With a
// desktop width of 1920 and a frame of 4, a width of 2000 becomes 1912 and one of 800 stays.
void scr_fit_window_size(const OutputRecord *r, int *width, int *height) {
  const Frame f = frame_of(r);
  if (*width + 2 * f.fx > r->desktop_width) *width = r->desktop_width - 2 * f.fx;
  if (*height + 2 * f.fy + f.caption > r->desktop_height) *height = r->desktop_height - 2 * f.fy - f.caption;
}

// Uses the desktop size that register_class stored, and the final client size, so the size must be
// settled first. A placement other than 0 overrides the place that would follow from the device.
void scr_window_placement(const OutputRecord *r, int device, int width, int height, int *x, int *y) {
  const Frame f = frame_of(r);
  const int W = r->desktop_width, H = r->desktop_height, C = f.caption, FX = f.fx, FY = f.fy;
  const int p = r->window_manager ? r->window_manager->placement : 0;
  // Placements 1..5, and the default places of windows 1..5 in the same order.
  int kind = p;
  // Without a chosen placement, the full screen devices and window 1 go to the lower right corner,
  // windows 2 to 5 take kinds 2 to 5, and the windows after them are staggered by the default
  // case.
  if (p == 0) {
    if (device == kDevScreenWindow1 || device >= kDevScreen) kind = 1;
    else if (device <= kDevScreenWindow1 + 4) kind = device - kDevScreenWindow1 + 1;
    else kind = 6;
  }
  switch (kind) {
    // The outer window ends exactly at the desktop's edges: with W 1920, width 640 and FX 4, x is
    // 1272, and 1272 + 648 is 1920.
    case 1: *x = W - width - 2 * FX; *y = H - height - 2 * FY - C; break;
    case 2: *x = W - width - 2 * FX; *y = 0; break;
    case 3: *x = 0; *y = 0; break;
    case 4: *x = 0; *y = H - height - 2 * FY - C; break;
    // Half of each margin is taken off so that the outer window is centred, not the client area:
    // (1920 - 640) / 2 - 4 is 636, which leaves 636 on both sides of 648.
    case 5: *x = (W - width) / 2 - FX; *y = (H - height) / 2 - FY - C / 2; break;
    // Placements 6 to 9 arrive here as well. Each step of the device number moves the window by a
    // sixteenth of the desktop, 100 pixels on a width of 1600.
    default:
      *x = FX + (device - 76) * W / 16;
      *y = C + FY + (device - 76) * H / 16 - 1;
      break;
  }
  // A window larger than the desktop would start at a negative place; its upper left corner is
  // kept visible instead.
  if (*x < 0) *x = 0;
  if (*y < 0) *y = 0;
}

int scr_open(GlobalState *st, int device, int pw, int ph, int *geometry_mode, int *x, int *y, int *width,
             int *height, int *bits_out, int colour_reduction, int *width_out, int *height_out, int backing_mode,
             int options) {
  // A record that cannot be had is warning 53: nothing is drawn, and the
  // process goes on.
  OutputRecord *r = st->output_record;
  if (!r) r = st->output_record = output_record_alloc(nullptr, 0);
  else if (!r->window_manager && !output_record_alloc(r, 2)) r = nullptr;
  if (!r) {
    warn(st, 53);
    return 1;
  }
  WindowManager *wm = r->window_manager;
  r->is_screen = 1;
  wm->show_windows = 1;
  // Mode 1 draws without a backing store, mode 3 keeps the backing but leaves the window hidden,
  // and other modes have both a backing and a visible window.
  wm->backing_store = backing_mode == 1 ? 0 : 1;
  if (backing_mode == 3) wm->show_windows = 0;
  // The options are packed as decimal digits: units for the background, tens for the placement,
  // hundreds for the border. 132 means a white background, placement 3 and no border. They must be
  // decoded before the window is sized, since frame_of reads no_border.
  r->white_background = options % 10 == 2 ? 1 : 0;
  wm->placement = static_cast<uint8_t>((options / 10) % 10);
  wm->no_border = static_cast<uint8_t>((options / 100) % 10);
  register_class(r, wm);
  wm->colour_reduction = static_cast<uint8_t>(colour_reduction);
  wm->plot_slot = device >= kDevScreen ? 0 : device - kDevScreenWindow1;
  r->opengl = device == kDevOpenGl ? 1 : 0;
  // The pen and the entry table are made once for each window manager and kept for later openings.
  if (!wm->initialised) {
    const int bpp = r->bits_per_pixel;
    // The surfaces of this layer are 32-bit, so the desktop is true colour and
    // no palette object is needed; the smaller depths keep their entry tables.
    if (bpp == 4) wm->palette_size = 16, wm->palette_mode = 2;
    else if (bpp == 8) wm->palette_size = 129, wm->palette_mode = 1;
    else if (bpp > 8) wm->palette_size = 256, wm->palette_mode = 3;
    else wm->palette_mode = 0;
    for (int i = 0; i < wm->palette_size; ++i) wm->palette_entries[i] = PaletteEntry{0, 0, 0, 4};
    wm->pen = gdi_create_pen(kGdiPsSolid, 1, gdi_rgb(255, 255, 255));
  }
  // Entry 0 is the background, which may differ at each opening, so it is set outside the block
  // that runs once.
  if (wm->palette_mode == 3) {
    const uint8_t v = r->white_background ? 255 : 0;
    wm->palette_entries[0] = PaletteEntry{v, v, v, 0};
  }
  *bits_out = r->bits_per_pixel;
  scr_open_window(st, device, pw, ph, *geometry_mode, x, y, width, height, width_out, height_out);
  wm->initialised = 1;
  return 0;
}

// Settles size and place, clears the slot of an earlier window, creates or adopts the new one, and
// then reads back the real client size, from which the drawing area, the slot and the clip
// rectangle are filled. The window manager must exist and the desktop values must have been read.
void scr_open_window(GlobalState *st, int device, int pw, int ph, int geometry_mode, int *x, int *y, int *width,
                     int *height, int *width_out, int *height_out) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  // An external window without scroll bars dictates its own size, which is read further down.
  // Otherwise mode 0 computes size and place, mode 1 keeps the caller's place, and other modes
  // compute the place alone; a size given by the caller is still cut to the desktop.
  if (!(wm->external_mode && !wm->scroll_bars)) {
    if (geometry_mode == 0) scr_default_window_size(r, device, pw, ph, width, height);
    else scr_fit_window_size(r, width, height);
    if (geometry_mode != 1) scr_window_placement(r, device, *width, *height, x, y);
  }
  const int slot_index = device >= kDevScreen ? 0 : device - kDevScreenWindow1;
  wm->current_slot = slot_index;
  WindowSlot &slot = wm->slots[slot_index];
  // The windows of an OpenGL plot (opnwin's too) are OpenGL windows.
  const bool gl_device = device == kDevOpenGl || (r->opengl && st->device_code == kDevOpenGl);
  // The OpenGL side is released while the old window still exists, because release_window may
  // destroy it.
  if (gl_device) scr_release_gl(r, slot_index);
  if (slot.open) release_window(wm, slot);
  slot.open = 1;
  slot.finished = 0;
  slot.hidden = 0;
  slot.scrollable = wm->scroll_bars;
  // A title set for the earlier window must not stick to the new one: a null title is what allows
  // the automatic titles.
  std::free(slot.title);
  slot.title = nullptr;
  // The window drawn in before loses its working mark, unless it is closed or has a title of its
  // own. -1 means that no window came before.
  if (wm->previous_slot != -1 && wm->previous_slot != slot_index) {
    WindowSlot &prev = wm->slots[wm->previous_slot];
    if (prev.open && !prev.title && !wm->external_mode) scr_set_window_title(r, wm->previous_slot, 1);
  }
  wm->previous_slot = wm->current_slot;
  wm->plot_windows_opening = 1;
  if (wm->external_mode) {
    wm->current_window = wm->external_window;
    slot.external = 1;
  } else {
    create_window(st, r, *x, *y, *width, *height);
    slot.external = 0;
  }
  slot.window = wm->current_window;
  // The system may grant another size than was asked for, so the real client area replaces the
  // request. A client rectangle starts at 0, 0, hence right and bottom are its width and height.
  // An external window with scroll bars keeps the requested size as its drawing area.
  if (!(wm->external_mode && wm->scroll_bars)) {
    GdiRect c{0, 0, 0, 0};
    win_get_client_rect(wm->current_window, &c);
    *width = c.right;
    *height = c.bottom;
  }
  r->area_width = *width;
  r->area_height = *height;
  *width_out = *width;
  *height_out = *height;
  slot.draw_width = slot.client_width = *width;
  slot.draw_height = slot.client_height = *height;
  // This may reset opengl to 0, after which the window carries on as a GDI window.
  if (gl_device && r->opengl) open_gl_window(st, slot_index, *width, *height);
  if (wm->external_mode) {
    scr_free_widget_backing_of(r, wm->current_window);
    scr_create_backing(st, wm->current_window);
  }
  if (slot_index == wm->plot_slot) scr_enable_close(r, 0);
  // Clip limits are inclusive, so a width of 640 gives 0 to 639. The slot keeps its own copy for
  // scr_select_window to restore.
  r->clip_x1 = r->clip_y1 = 0;
  r->clip_x2 = *width - 1;
  r->clip_y2 = *height - 1;
  slot.clip[0] = slot.clip[1] = 0;
  slot.clip[2] = *width - 1;
  slot.clip[3] = *height - 1;
}

void scr_window_state(GlobalState *st, int n, int *state) {
  // Window 0 asks whether OpenGL windows can be had.
  *state = 0;
  if (n == 0) *state = gl_available();
  if (n < 1 || n > 8) return;
  OutputRecord *r = st->output_record;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (wm && wm->slots[n - 1].open && !wm->slots[n - 1].finished) *state = 1;
}

// Switching loads the slot's stored handles, sizes and clip into the shared fields that the
// drawing code reads. Selecting the current window again does nothing.
void scr_select_window(GlobalState *st, int n) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm || n < 1 || n > 8 || n - 1 == wm->current_slot) return;
  wm->previous_slot = wm->current_slot;
  wm->current_slot = n - 1;
  WindowSlot &s = wm->slots[n - 1];
  wm->current_window = s.window;
  wm->current_bitmap = s.bitmap;
  wm->memory_dc = s.dc;
  wm->client_size[0] = s.view_width;
  wm->client_size[1] = s.view_height;
  r->area_width = s.draw_width;
  r->area_height = s.draw_height;
  r->clip_x1 = s.clip[0];
  r->clip_y1 = s.clip[1];
  r->clip_x2 = s.clip[2];
  r->clip_y2 = s.clip[3];
  char title[41];
  // The mask keeps the index inside the eight slots even for -1, which becomes 7.
  WindowSlot &prev = wm->slots[wm->previous_slot & 7];
  // The open test matters when scr_close_window calls: the slot just closed has no window left to
  // be given a title.
  if (prev.open && !prev.external && !prev.title) {
    std::snprintf(title, sizeof title, "KELVOR %d", wm->previous_slot + 1);
    win_set_title(prev.window, title);
  }
  if (!s.title) {
    std::snprintf(title, sizeof title, "KELVOR %d / Working", n);
    win_set_title(s.window, title);
  }
  if (r->opengl) scr_gl_select(r, n - 1);
}

void scr_hide_window(GlobalState *st, int n, int hide) {
  WindowManager *wm = st->output_record ? st->output_record->window_manager : nullptr;
  if (!wm || n < 1 || n > 8) return;
  WindowSlot &s = wm->slots[n - 1];
  // Both sides are reduced to 0 or 1, so any nonzero hide counts as the same request and a
  // repeated one does not touch the window.
  if (s.hidden == (hide ? 1 : 0)) return;
  win_show_window(s.window, hide ? 0 : 1);
  s.hidden = hide ? 1 : 0;
}

// Releases in the order OpenGL, device context, bitmap, window, since each depends on a later one.
// The shared pointers are compared before the slot's handles are cleared, while there is still
// something to compare with.
void scr_close_window(GlobalState *st, int n) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm || n < 1 || n > 8) return;
  WindowSlot &s = wm->slots[n - 1];
  s.open = 0;
  std::free(s.title);
  s.title = nullptr;
  if (r->opengl) scr_gl_close(r, n - 1);
  if (s.dc) scr_release_dc(s.dc);
  if (wm->memory_dc == s.dc) wm->memory_dc = nullptr;
  s.dc = nullptr;
  if (wm->backing_store && s.bitmap) gdi_delete_object(s.bitmap);
  if (wm->current_bitmap == s.bitmap) wm->current_bitmap = nullptr;
  s.bitmap = nullptr;
  if (wm->current_window == s.window) wm->current_window = nullptr;
  if (!s.external) win_destroy_window(s.window);
  s.window = nullptr;
  // Drawing returns to the plot's own window. If that slot was already the current one, the call
  // returns at once and current_window stays null when it was the window closed.
  scr_select_window(st, wm->plot_slot + 1);
}

// Besides changing the window, this keeps a copy in the slot. A title that is not null stops the
// automatic "Working" titles from replacing the user's text; if the copy cannot be allocated, they
// may come back.
void scr_set_title(GlobalState *st, const char *text) {
  WindowManager *wm = st->output_record ? st->output_record->window_manager : nullptr;
  if (!wm || !text) return;
  win_set_title(wm->current_window, text);
  WindowSlot &s = wm->slots[wm->current_slot & 7];
  std::free(s.title);
  const size_t n = std::strlen(text);
  s.title = static_cast<char *>(std::malloc(n + 1));
  if (s.title) std::memcpy(s.title, text, n + 1);
}

// Returns 0 when the icon was set, and 1 when there is no window or the call failed.
int scr_set_icon(GlobalState *st, const char *file) {
  WindowManager *wm = st->output_record ? st->output_record->window_manager : nullptr;
  if (!wm || !wm->current_window) return 1;
  return win_set_icon(wm->current_window, file) ? 0 : 1;
}
