// Pen and clip requests of the control entry for the drawing context held by
// the window manager: the metafile context of an open WMF/EMF plot.  Screen
// windows draw into the same kind of context once they exist.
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

void scr_apply_clip(GlobalState *st, int off) {
  OutputRecord *record = st->output_record;
  WindowManager *wm = record ? record->window_manager : nullptr;
  if (!wm || !wm->memory_dc) return;
  if (record->clipping_on) gdi_restore_dc(wm->memory_dc, wm->saved_dc_state);
  if (off == 0) {
    wm->saved_dc_state = gdi_save_dc(wm->memory_dc);
    gdi_intersect_clip_rect(wm->memory_dc, record->clip_x1, record->clip_y1, record->clip_x2, record->clip_y2);
  }
}
