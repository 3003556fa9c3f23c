// Windows fonts: winfnt, the placement of Windows and BDF glyphs, and the
// Windows font of the WMF/EMF metafile drawing context.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "screen/screen.h"
#include "text/device_fonts.h"
#include "text/text.h"

namespace {

WindowManager *window_manager(GlobalState *st) {
  return st->output_record ? st->output_record->window_manager : nullptr;
}

// An OpenGL window whose OpenGL set-up succeeded (one that fell back is
// drawn with GDI).
bool opengl_window(GlobalState *st) {
  return st->device_code == kDevOpenGl && st->output_record && st->output_record->opengl;
}

// The drawing context of a WMF or EMF plot or of a graphics window (both
// draw text through the platform layer's fonts), null otherwise.
GdiHandle metafile_context(GlobalState *st) {
  if (!is_metafile_context(st->device_code) && !is_screen_window(st->device_code)) return nullptr;
  if (opengl_window(st)) return nullptr;
  WindowManager *wm = window_manager(st);
  return wm ? wm->memory_dc : nullptr;
}

// A memory context to measure text in, when asked for.
struct MeasureContext {
  GdiHandle dc;
  explicit MeasureContext(bool make) : dc(make ? gdi_create_compatible_dc(nullptr) : nullptr) {}
  ~MeasureContext() {
    if (dc) gdi_delete_dc(dc);
  }
  MeasureContext(const MeasureContext &) = delete;
  MeasureContext &operator=(const MeasureContext &) = delete;
};

}  // namespace

void scr_select_winfont(GlobalState *st, const char *name, int, int size, int angle, int16_t *widths, int coding,
                        int *status) {
  *status = 1;
  WindowManager *wm = window_manager(st);
  // An OpenGL window measures in a memory context of its own and rotates
  // the glyphs itself (escapement 0).
  const bool gl = opengl_window(st) && wm;
  MeasureContext measure(gl);
  GdiHandle dc = gl ? measure.dc : metafile_context(st);
  if (!dc || !wm) return;
  // The face: Arial, Courier or Times for names that contain them (Arial
  // Unicode keeps its own name), else the name itself; "Bold" and "Italic"
  // in the name choose the weight and the slant.
  const char *n = name ? name : "";
  char face[32];
  if (std::strstr(n, "Arial") && !std::strstr(n, "Unicode")) copy_string(face, "Arial", 31);
  else if (std::strstr(n, "Courier")) copy_string(face, "Courier", 31);
  else if (std::strstr(n, "Times")) copy_string(face, "Times", 31);
  else copy_string(face, n, 31);
  const bool bold = std::strstr(n, "Bold") != nullptr;
  const bool italic = std::strstr(n, "Italic") != nullptr;
  GdiHandle font =
      gdi_create_font(size, 0, gl ? 0 : angle * 10, 0, bold ? kGdiFwBold : kGdiFwNormal, italic ? 1 : 0, kGdiDefaultCharset, face);
  if (!font) return;
  GdiHandle previous = gdi_select_object(dc, font);
  if (!previous) {
    gdi_delete_object(font);
    return;
  }
  if (wm->font && wm->font != font) gdi_delete_object(wm->font);
  wm->font = font;
  wm->font_size = size;
  wm->font_angle = angle;
  wm->winfont_selected = 1;
  gdi_set_bk_mode(dc, kGdiTransparent);
  GdiTextMetrics m{};
  if (gdi_get_text_metrics(dc, &m)) wm->font_leading = m.internal_leading + m.external_leading;
  // Codes 32 .. 264 (the last the mapped 169); the layer's advances are
  // fractional, and are kept to a tenth of a pixel.
  for (int c = 32; c <= 264; ++c) {
    float w = 0;
    const int u = map_latin_char_code(c, coding, 1);
    gdi_get_char_width_float(dc, static_cast<uint32_t>(u), static_cast<uint32_t>(u), &w);
    widths[c - 32] = static_cast<int16_t>(std::lround(w * 10.0f));
  }
  if (gl) {
    // The font lives on in the window manager, not in the measuring context.
    gdi_select_object(dc, previous);
    scr_gl_font_selected(st->output_record);
  }
  *status = 0;
}

void scr_draw_char_winfont(GlobalState *st, int code, int ix, int iy, int coding, int) {
  if (opengl_window(st)) {
    scr_gl_draw_char(st->output_record, code, ix, iy);
    return;
  }
  GdiHandle dc = metafile_context(st);
  WindowManager *wm = window_manager(st);
  if (!dc || !wm) return;
  const int u = map_latin_char_code(code, coding, 1);
  // The leading of the cell lies above the position.
  const double a = wm->font_angle * 3.1415927 / 180.0;
  const int x = ix - static_cast<int>(std::sin(a) * wm->font_leading);
  const int y = iy - static_cast<int>(std::cos(a) * wm->font_leading);
  gdi_set_text_align(dc, kGdiTaTop | kGdiTaLeft);
  if (u < 256) {
    const char c = static_cast<char>(u);
    gdi_text_out(dc, x, y, &c, 1);
  } else if (u < 0x10000) {
    const uint16_t c = static_cast<uint16_t>(u);
    gdi_text_out_w(dc, x, y, &c, 1);
  }
}

void scr_char_width_winfont(GlobalState *st, int code, int coding, int *width) {
  *width = 0;
  const bool gl = opengl_window(st);
  MeasureContext measure(gl);
  if (gl && window_manager(st) && window_manager(st)->font) gdi_select_object(measure.dc, window_manager(st)->font);
  GdiHandle dc = gl ? measure.dc : metafile_context(st);
  if (!dc) return;
  const int u = map_latin_char_code(code, coding, 1);
  float w = 0;
  if (gdi_get_char_width_float(dc, static_cast<uint32_t>(u), static_cast<uint32_t>(u), &w))
    *width = static_cast<int>(std::lround(w * 10.0f));
}

void winfnt(const char *name) {
  GlobalState *st = enter_query("winfnt");
  if (!st) return;
  KeepRoutineName keep(st);
  const int d = st->device_code;
  if (!is_screen_window(d) && !is_metafile_context(d)) {
    set_custom_message(st, "Window fonts cannot be used");
    warn(st, 153);
    return;
  }
  const double s = st->plot_to_pixel_scale;
  const int size = st->char_height >= 30 && s >= 0.25 ? device_round(12.5 * st->char_height * s / 8.0)
                                                      : device_round(16.0 * st->char_height * s / 8.0);
  char face[81];
  copy_string(face, name ? name : "", 80);  // name may be ps_font_name itself
  complx();
  int status = 1;
  scr_select_winfont(st, face, 0, size, st->text_angle, st->device_font_widths, st->char_coding, &status);
  if (status != 0) {
    set_custom_message(st, "Windows font could not be loaded");
    warn(st, 154);
    return;
  }
  copy_string(st->ps_font_name, face, 79);
  st->font_kind = 2;
}

void reselect_windows_font(GlobalState *st) {
  KeepRoutineName keep(st);
  char face[81];
  copy_string(face, st->ps_font_name, 80);
  winfnt(face);
}

void place_device_glyph(GlobalState *st, int code, double px, double py, double w) {
  const double s = st->baseline_shift + st->baseline_shift_extra;
  const double sn = st->text_angle_sin, co = st->text_angle_cos;
  const bool fixed = st->fixed_pitch_active == 1;
  const double cell =
      st->fixed_pitch_factor * st->fixed_pitch_cell_factor * st->line_width_factor * (st->char_height - 1);
  const double o = fixed ? (cell - w) / 2 : 0.0;
  double X, Y;
  if (st->font_kind == 3 || st->device_code == kDevOpenGl) {
    X = px - sn * s + o * co;
    Y = py - co * s - o * sn;
  } else {
    X = px - sn * (st->char_height + s) + o * co;
    Y = py - co * (st->char_height + s) - o * sn;
  }
  const double scale = st->plot_to_pixel_scale;
  int ix, iy;
  if (st->page_rotation == 1) {
    ix = device_round(Y * scale);
    iy = device_round((st->page_width - X) * scale);
  } else {
    ix = device_round(X * scale);
    iy = device_round(Y * scale);
  }
  const int width = fixed ? static_cast<int>(cell) : static_cast<int>(w);
  if (st->font_kind == 3)
    bdf_draw_glyph(st, code, ix, iy, st->text_angle, st->device_code);
  else
    scr_draw_char_winfont(st, code, ix, iy, st->char_coding, width);
}

int winfont_char_width(GlobalState *st, int code) {
  int w = 0;
  scr_char_width_winfont(st, code, st->char_coding, &w);
  return w;
}
