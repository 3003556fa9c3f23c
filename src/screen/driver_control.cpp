// The control entry through which the library reads and changes the settings
// of the back ends that share the back-end record: the screen, the in-memory
// raster and the WMF/EMF writer.
#include "draw/draw.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "raster/raster.h"
#include "screen/screen.h"

namespace {
// Opcodes 11 to 14 are left out because their branch tests wm itself. A new case that uses wm
// without such a test must be listed here.
bool needs_window_manager(int opcode, int set) {
  if (!set) return true;
  switch (opcode) {
    case 0: case 1: case 2: case 5: case 20: case 26: case 27: case 28: case 29: case 30: case 33:
      return true;
    default:
      return false;
  }
}
}  // namespace

// With set nonzero, *value is the input and unknown opcodes are ignored. With set 0 it is the
// output.
void screen_driver_control(GlobalState *st, int opcode, int *value, int set) {
  OutputRecord *record = ensure_output_record(st);
  // The window manager is allocated on demand. Clearing record on failure sends both kinds of
  // allocation failure through the one exit below.
  if (record && !record->window_manager && needs_window_manager(opcode, set) && !output_record_alloc(record, 2))
    record = nullptr;
  if (!record) {
    // No memory for the back-end record: the request fails.
    warn(st, 53);
    if (!set) *value = -1;
    return;
  }
  // This can still be null when a setting that needs_window_manager does not list is changed.
  WindowManager *wm = record->window_manager;

  // Only opcodes 0 and 2 have a readable value; the others answer -1.
  if (!set) {
    *value = -1;
    if (opcode == 0) *value = handle_to_id(wm->current_window);
    if (opcode == 2) *value = handle_to_id(wm->current_bitmap);
    return;
  }
  const int v = *value;
  const bool metafile = st->wmf_record != nullptr;
  switch (opcode) {
    case 0:
      wm->external_mode = 0;
      wm->pixmap_mode = 0;
      break;
    case 1:
      wm->external_window = id_to_handle(v);
      wm->external_mode = 1;
      break;
    case 2:
      wm->pixmap_id = v;
      wm->pixmap_mode = 1;
      break;
    case 3:
      record->lighting_flag = static_cast<uint8_t>(v);
      break;
    case 5:
      wm->scroll_bars = static_cast<uint8_t>(v);
      break;
    case 11: case 12: case 13: case 14: {
      // Draws the buffered run before the rectangle changes. Opcodes 12 to 14 do not flush, so
      // this relies on 11 being sent first.
      if (opcode == 11 && !record->is_screen) flush_pending_vectors(st, 0);
      int32_t *clip[4] = {&record->clip_x1, &record->clip_y1, &record->clip_x2, &record->clip_y2};
      *clip[opcode - 11] = v;
      // The mask keeps the slot index within 0 to 7. Opcode 13, for example, stores x2 in clip[2].
      if (record->is_screen && wm) wm->slots[wm->current_slot & 7].clip[opcode - 11] = v;
      break;
    }
    case 17:
      record->depth_epsilon = 0.00001f;
      break;
    case 18:
      record->depth_epsilon = 0.001f;
      break;
    case 19:
      record->alpha = static_cast<uint8_t>(v);
      break;
    case 20:
      wm->input_cursor = v;
      break;
    case 21:
      // The sense is inverted: 1 stores 0, and 0 stores 1.
      record->blend_kind = static_cast<uint8_t>(1 - v);
      break;
    case 26:
      if (!record->is_screen) flush_pending_vectors(st, 0);
      if ((metafile || record->is_screen) && !record->opengl) {
        // The screen run is flushed before the new pen is selected, so that lines already buffered
        // come ahead of the width change.
        flush_pending_vectors(st, 1);
        scr_apply_pen(st, v);
      }
      if (record->opengl) scr_gl_line_width(record, v);
      record->device_line_width = v;
      break;
    case 27: case 28:
      flush_pending_vectors(st, record->is_screen ? 1 : 0);
      if (opcode == 27)
        record->device_line_cap = v;
      else
        record->device_line_join = v;
      // No pen is made here. scr_apply_pen reads this word when it next builds a pen of a width
      // other than 1.
      if (metafile || (record->is_screen && !record->opengl))
        wm->pen_style = pen_style_word(record->device_line_cap, record->device_line_join);
      break;
    case 30:
      if (v >= 1 && v <= 3 && wm->current_window) win_set_class_cursor(wm->current_window, v);
      wm->class_cursor = v;
      break;
    case 31:
      record->callbacks_by_reference = static_cast<uint8_t>(1 - v);
      break;
    case 32:
      record->transparent_colour = v;
      // -1 is stored as it is, a top byte of 1 marks an explicit colour, and anything else is a
      // table index.
      if (v != -1 && (v >> 24) != 1) {
        // The double modulo keeps negative input in range: 300 gives 44 and -2 gives 254.
        int i = ((v % 256) + 256) % 256;
        record->transparent_colour = i;
        record->transparent_rgb[0] = record->red[i];
        record->transparent_rgb[1] = record->green[i];
        record->transparent_rgb[2] = record->blue[i];
      } else if (v != -1) {
        record->transparent_rgb[0] = static_cast<uint8_t>(v & 0xff);
        record->transparent_rgb[1] = static_cast<uint8_t>((v >> 8) & 0xff);
        record->transparent_rgb[2] = static_cast<uint8_t>((v >> 16) & 0xff);
        // The exact components stay in transparent_rgb, while the colour word gives way to an
        // index. 0x010000FF leaves 255, 0, 0 there.
        record->transparent_colour = nearest_colour_index(record, record->transparent_rgb[0],
                                                          record->transparent_rgb[1], record->transparent_rgb[2]);
      }
      break;
    case 33:
      if (!record->is_screen) flush_pending_vectors(st, 0);
      if (!record->is_screen && !metafile) {
        record->clipping_on = v != 1;
        break;
      }
      if (record->is_screen) flush_pending_vectors(st, 1);
      if (record->is_screen && record->opengl) {
        scr_gl_scissor(record);
      } else if (record->is_screen && wm->memory_dc) {
        // A window's context takes the rectangle as its clip region, on or off.
        const GdiRect clip{record->clip_x1, record->clip_y1, record->clip_x2 + 1, record->clip_y2 + 1};
        // GDI leaves out the right and bottom edges, hence the added 1: x from 0 to 99 becomes 0
        // to 100.
        gdi_select_clip_rect(wm->memory_dc, &clip);
      } else {
        scr_apply_clip(st, v);
      }
      // Must follow scr_apply_clip, which reads the old flag to decide whether a saved context
      // state has to be restored first.
      record->clipping_on = v != 1;
      break;
    case 34:
      // Settings count from 1: 1 stores 0, 2 stores 1.
      record->line_smoothing = static_cast<uint8_t>(v - 1);
      if (record->opengl) scr_gl_line_smoothing(record);
      break;
    case 99:
      output_record_defaults(record);
      break;
    default:
      break;
  }
}

void set_screen_option(GlobalState *st, const int *opcode, const int *value) {
  // The control entry takes a writable pointer, so it gets a copy of the caller's constant.
  int v = *value;
  screen_driver_control(st, *opcode, &v, 1);
  if (*opcode == 0 || *opcode == 1) st->external_window_state = *opcode;
}

void get_screen_value(GlobalState *st, const int *opcode, int *value) {
  screen_driver_control(st, *opcode, value, 0);
}
