// Pen and clip requests of the control entry for the drawing context held by
// the window manager: the metafile context of an open WMF/EMF plot.  Screen
// windows draw into the same kind of context once they exist.
#include "draw/backends/wmf.h"
#include "draw/output_record.h"
#include "platform/gdi.h"
#include "screen/screen.h"

void scr_apply_pen(GlobalState *st, int width) {
  OutputRecord *record = st->output_record;
  WindowManager *wm = record ? record->window_manager : nullptr;
  if (!wm || !wm->memory_dc) return;
  GdiHandle pen = width == 1 ? gdi_create_pen(kGdiPsSolid, 1, wm->colour_ref)
                             : gdi_ext_create_pen(wm->pen_style, static_cast<uint32_t>(width > 0 ? width : 1),
                                                  kGdiBsSolid, wm->colour_ref);
  if (!pen) return;
  GdiHandle previous = gdi_select_object(wm->memory_dc, pen);
  if (previous && previous == wm->pen) gdi_delete_object(previous);
  wm->pen = pen;
}

namespace {

// The pen, brush, font and text colour selected in a context.
struct Selection {
  GdiHandle objects[3];
  uint32_t text_colour;
};

const int kSelectedKinds[3] = {kGdiObjPen, kGdiObjBrush, kGdiObjFont};

Selection current_selection(GdiHandle dc) {
  Selection s;
  for (int i = 0; i < 3; ++i) s.objects[i] = gdi_get_current_object(dc, kSelectedKinds[i]);
  s.text_colour = gdi_get_text_colour(dc);
  return s;
}

// Selects again what was selected before a RestoreDC, which brings back the
// pen, brush, font and text colour of the state saved before the last clip
// window: otherwise lines after the next window lose their colour and width,
// and every pen made between two windows would stay in the metafile's object
// table.  What the restore brought back is deleted unless the plot still
// holds it.
void reselect(GlobalState *st, WindowManager *wm, const Selection &s) {
  GdiHandle dc = wm->memory_dc;
  const GdiHandle white_brush = st->wmf_record ? st->wmf_record->white_brush : nullptr;
  for (int i = 0; i < 3; ++i) {
    if (!s.objects[i] || gdi_get_current_object(dc, kSelectedKinds[i]) == s.objects[i]) continue;
    GdiHandle restored = gdi_select_object(dc, s.objects[i]);
    if (restored && restored != wm->pen && restored != wm->font && restored != wm->old_font &&
        restored != white_brush)
      gdi_delete_object(restored);
  }
  if (s.text_colour != kGdiInvalidColour && gdi_get_text_colour(dc) != s.text_colour)
    gdi_set_text_colour(dc, s.text_colour);
}

}  // namespace

void scr_apply_clip(GlobalState *st, int off) {
  OutputRecord *record = st->output_record;
  WindowManager *wm = record ? record->window_manager : nullptr;
  if (!wm || !wm->memory_dc) return;
  const Selection selected = current_selection(wm->memory_dc);
  const bool restored = record->clipping_on && gdi_restore_dc(wm->memory_dc, wm->saved_dc_state);
  if (off == 0) {
    wm->saved_dc_state = gdi_save_dc(wm->memory_dc);
    gdi_intersect_clip_rect(wm->memory_dc, record->clip_x1, record->clip_y1, record->clip_x2, record->clip_y2);
  }
  // Selected inside the new window's state: libwmf, for one, does not carry
  // the text colour into the state after a SaveDC.
  if (restored) reselect(st, wm, selected);
}
