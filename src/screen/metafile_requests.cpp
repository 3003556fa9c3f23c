// Pen and clip requests of the control entry for the drawing context held by
// the window manager: the metafile context of an open WMF/EMF plot.  Screen
// windows draw into the same kind of context once they exist.
#include "draw/backends/wmf.h"
#include "platform/gdi.h"
#include "screen/output_record.h"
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

// Restores the state saved before the last clip window.  The restore brings
// back the pen, brush, font and text colour of that state as well, so the
// current ones are selected again, and what the restore brought back is
// deleted unless the plot still holds it: otherwise lines after the next
// window lose their colour and width, and every pen made between two
// windows would stay in the metafile's object table.
void restore_clip_state(GlobalState *st, WindowManager *wm) {
  GdiHandle dc = wm->memory_dc;
  const int kinds[3] = {kGdiObjPen, kGdiObjBrush, kGdiObjFont};
  GdiHandle current[3];
  for (int i = 0; i < 3; ++i) current[i] = gdi_get_current_object(dc, kinds[i]);
  const uint32_t text_colour = gdi_get_text_colour(dc);
  if (!gdi_restore_dc(dc, wm->saved_dc_state)) return;
  const GdiHandle white_brush = st->wmf_record ? st->wmf_record->white_brush : nullptr;
  for (int i = 0; i < 3; ++i) {
    if (!current[i] || gdi_get_current_object(dc, kinds[i]) == current[i]) continue;
    GdiHandle restored = gdi_select_object(dc, current[i]);
    if (restored && restored != wm->pen && restored != wm->font && restored != wm->old_font &&
        restored != white_brush)
      gdi_delete_object(restored);
  }
  if (text_colour != kGdiInvalidColour && gdi_get_text_colour(dc) != text_colour)
    gdi_set_text_colour(dc, text_colour);
}

}  // namespace

void scr_apply_clip(GlobalState *st, int off) {
  OutputRecord *record = st->output_record;
  WindowManager *wm = record ? record->window_manager : nullptr;
  if (!wm || !wm->memory_dc) return;
  if (record->clipping_on) restore_clip_state(st, wm);
  if (off == 0) {
    wm->saved_dc_state = gdi_save_dc(wm->memory_dc);
    gdi_intersect_clip_rect(wm->memory_dc, record->clip_x1, record->clip_y1, record->clip_x2, record->clip_y2);
  }
}
