// Creation and defaults of the back-end record and its window manager (the
// plot layer releases it with what the subsystems hang on it).
#include "draw/output_record.h"

#include <cstdlib>

#include "kernel/kernel.h"

namespace {

RecordAllocator g_allocator = std::calloc;

// The window manager of a record, or null when memory is short.
WindowManager *new_window_manager() {
  auto *wm = static_cast<WindowManager *>(g_allocator(1, sizeof(WindowManager)));
  if (!wm) return nullptr;
  wm->wait_kind = 10;
  wm->previous_slot = -1;
  wm->input_cursor = 1;
  wm->class_cursor = 2;
  return wm;
}

}  // namespace

void output_record_set_allocator(RecordAllocator allocator) { g_allocator = allocator ? allocator : std::calloc; }

uint32_t pen_style_word(int cap, int join) {
  uint32_t word = kPenGeometric;
  word |= cap == 0 ? kPenEndcapFlat : cap == 1 ? kPenEndcapRound : kPenEndcapSquare;
  word |= join == 1 ? kPenJoinRound : join == 2 ? kPenJoinBevel : kPenJoinMiter;
  return word;
}

void output_record_defaults(OutputRecord *record) {
  record->lighting_flag = 0;
  record->depth_epsilon = 0.001f;
  record->resized_window = 0;
  record->blend_kind = 1;
  record->transparent_colour = -1;
  record->alpha = 255;
  record->projection_callback = nullptr;
  record->pie_callback = nullptr;
  record->window_size_callback = nullptr;
  record->device_line_width = 1;
  record->device_line_cap = 2;
  record->device_line_join = 2;
  if (record->window_manager) record->window_manager->pen_style = pen_style_word(2, 2);
}

OutputRecord *output_record_alloc(OutputRecord *existing, int mode) {
  // A failed allocation fails the request (the callers report it as
  // warning 53); the process goes on.
  if (mode == 2) {
    if (!existing) mode = 0;
    else {
      if (!existing->window_manager) {
        existing->window_manager = new_window_manager();
        if (!existing->window_manager) return nullptr;
      }
      output_record_defaults(existing);
      return existing;
    }
  }
  auto *record = static_cast<OutputRecord *>(g_allocator(1, sizeof(OutputRecord)));
  if (!record) return nullptr;
  record->callbacks_by_reference = 1;
  if (mode == 0) {
    record->window_manager = new_window_manager();
    if (!record->window_manager) {
      std::free(record);
      return nullptr;
    }
  }
  output_record_defaults(record);
  return record;
}

OutputRecord *ensure_output_record(GlobalState *st) {
  if (!st->output_record) st->output_record = output_record_alloc(nullptr, 1);
  return st->output_record;
}
