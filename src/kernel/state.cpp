// Allocation and lookup of the per-thread state records, the thread table of
// thread mode and the library's one lock.
#include "kernel/state.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "draw/backends/ps_writer.h"
#include "draw/backends/wmf.h"
#include "draw/figures.h"
#include "kernel/kernel.h"
#include "platform/platform.h"
#include "text/truetype.h"

namespace {

// Slot arrays are read without the lock by lookups, so every element is atomic.
struct ThreadTable {
  std::atomic<int> thread_mode_on{0};
  int slot_count = 0;
  std::atomic<uint32_t> *slot_thread_ids = nullptr;
  std::atomic<int> *slot_in_use = nullptr;
  std::atomic<GlobalState *> *slot_states = nullptr;
  std::recursive_mutex *lock = nullptr;
};

ThreadTable g_table;
GlobalState *g_process_state = nullptr;

GlobalState *allocate_record() {
  void *p = std::calloc(1, sizeof(GlobalState));
  if (!p) {
    std::printf("%s", "Not enough memory for global variables!\n");
    platform_exit(1);
  }
  return static_cast<GlobalState *>(p);
}

int find_own_slot(uint32_t tid) {
  for (int i = 0; i < g_table.slot_count; ++i) {
    if (g_table.slot_in_use[i].load() && g_table.slot_thread_ids[i].load() == tid) return i;
  }
  return -1;
}

void free_slot_arrays() {
  delete[] g_table.slot_thread_ids;
  delete[] g_table.slot_in_use;
  delete[] g_table.slot_states;
  delete g_table.lock;
  g_table.slot_thread_ids = nullptr;
  g_table.slot_in_use = nullptr;
  g_table.slot_states = nullptr;
  g_table.lock = nullptr;
  g_table.slot_count = 0;
}

}  // namespace

GlobalState *global_state_table(int mode, int *status) {
  switch (mode) {
    case 0: {  // find or create the caller's record
      *status = 1;
      if (!g_table.thread_mode_on.load()) {
        if (g_process_state) return g_process_state;
        GlobalState *st = allocate_record();
        g_process_state = st;
        *status = 0;
        return st;
      }
      uint32_t tid = platform_thread_id();
      int slot = find_own_slot(tid);
      if (slot >= 0) {
        GlobalState *st = g_table.slot_states[slot].load();
        if (st) return st;
      } else {
        global_lock(0);
        for (int i = 0; i < g_table.slot_count; ++i) {
          if (!g_table.slot_in_use[i].load()) {
            slot = i;
            break;
          }
        }
        if (slot < 0) {
          global_lock(1);
          std::printf("%s", ">>>> Too many threads!\n");
          platform_exit(1);
        }
        g_table.slot_thread_ids[slot].store(tid);
        g_table.slot_in_use[slot].store(1);
        global_lock(1);
      }
      GlobalState *st = allocate_record();
      g_table.slot_states[slot].store(st);
      *status = 0;
      return st;
    }
    case 1: {  // free the caller's own record
      *status = 0;
      if (!g_table.thread_mode_on.load()) {
        std::free(g_process_state);
        g_process_state = nullptr;
        return nullptr;
      }
      global_lock(0);
      int slot = find_own_slot(platform_thread_id());
      if (slot >= 0) {
        GlobalState *st = g_table.slot_states[slot].exchange(nullptr);
        g_table.slot_in_use[slot].store(0);
        std::free(st);
      }
      global_lock(1);
      return nullptr;
    }
    case 2: {  // set up the slots
      int n = *status;
      // A record made before thrini would be orphaned by per-thread lookups:
      // refuse before anything is created, so thread mode stays off and a later
      // thrini starts from a clean table.
      if (g_process_state) {
        *status = 3;
        return nullptr;
      }
      g_table.slot_thread_ids = new (std::nothrow) std::atomic<uint32_t>[n];
      g_table.slot_in_use = new (std::nothrow) std::atomic<int>[n];
      g_table.slot_states = new (std::nothrow) std::atomic<GlobalState *>[n];
      g_table.lock = new (std::nothrow) std::recursive_mutex;
      if (!g_table.slot_thread_ids || !g_table.slot_in_use || !g_table.slot_states || !g_table.lock) {
        free_slot_arrays();
        *status = 2;
        return nullptr;
      }
      for (int i = 0; i < n; ++i) {
        g_table.slot_thread_ids[i].store(0);
        g_table.slot_in_use[i].store(0);
        g_table.slot_states[i].store(nullptr);
      }
      g_table.slot_count = n;
      g_table.thread_mode_on.store(1);
      *status = 0;
      return nullptr;
    }
    case 3: {  // free all slots
      g_table.thread_mode_on.store(0);
      for (int i = 0; i < g_table.slot_count; ++i) {
        if (g_table.slot_in_use[i].load()) std::free(g_table.slot_states[i].exchange(nullptr));
      }
      free_slot_arrays();
      *status = 0;
      return nullptr;
    }
    case 4: {  // record of slot i
      int i = *status;
      if (i < 0 || i >= g_table.slot_count) {
        *status = 1;
        return nullptr;
      }
      *status = 0;
      return g_table.slot_in_use[i].load() ? g_table.slot_states[i].load() : nullptr;
    }
    default:
      *status = 0;
      return nullptr;
  }
}

GlobalState *current_global_state() {
  if (!g_table.thread_mode_on.load()) return g_process_state;
  int slot = find_own_slot(platform_thread_id());
  return slot >= 0 ? g_table.slot_states[slot].load() : nullptr;
}

void global_lock(int op) {
  if (!g_table.thread_mode_on.load() || !g_table.lock) return;
  if (op == 0)
    g_table.lock->lock();
  else
    g_table.lock->unlock();
}

bool host_is_little_endian() {
  const int one = 1;
  unsigned char first_byte;
  std::memcpy(&first_byte, &one, 1);
  return first_byte == 1;
}

void write_first_use_defaults(GlobalState *st) {

  st->level = 0;
  st->device_code = 0;
  st->pi = 3.1415927410125732;
  st->deg_to_rad_factor = 0.01745329277777778;
  st->epsilon = 1e-35;
  st->host_little_endian = host_is_little_endian() ? 1 : 0;
  st->message_unit = 6;
  st->message_file = nullptr;
  st->warnings_on = 1;
  st->error_device = 0;
  st->error_file_name_set = 0;
  st->error_file_open = 0;
  st->messages_to_window = 0;
  st->page_size_width = 2969.0;
  st->page_size_height = 2099.0;
  copy_string(st->page_format_name, "DA4L", 4);
  st->unit_factor = 1.0;
  st->scale_factor = 1.0;
  st->scale_mode = 0;
  st->page_rotation = 0;
  st->screen_mode = 4;
  st->first_background_mode = -1;
  st->window_geometry_mode = 0;
  st->window_justification = 0;
  st->external_window_state = 0;
  st->screen_colour_mode = 0;
  st->backing_store_mode = 0;
  st->plot_file_name_state = 0;
  st->file_mode = 0;
  st->file_separator = 0;
  st->file_number_form = 0;
  st->file_digits = 4;
  st->include_scaling = 0;
  st->install_dir_set = 0;
  st->output_line = nullptr;
  st->cgm_version = 1;
  st->cgm_picture_name_set = 0;
  st->cgm_background_set = 0;
  st->hardware_origin_set = 0;
  st->hardware_page_set = 0;
  st->hardware_scale = 1.0;
  st->hpgl_plotter_kind = 0;
  st->ps_single_page = 0;
  st->ps_info_set = 0;
  st->pdf_options = 1;
  st->wmf_format = 0;
  st->pen_width = 1;
  st->flush_in_progress = 0;
  st->horizon_state = 0;
  st->keep_user_colour_table = 0;
  st->internal_coordinates = 0;
  st->user_symbol_points = 0;
  st->clip_chars_to_circle = 0;
  st->zbuffer_image_scale = 1.0;
  st->nan_handling = 0;
  for (int &q : st->quick_scale_fixed) q = 0;
  st->base_date_set = 0;
  st->raster_colour_format = 0;
  st->tiff_resolution = 100;
  st->tiff_resolution_unit = 2;
  st->bmp_resolution = 2500;
  st->png_transparency = 0;
  st->gif_transparency = 0;
}

// ---- Exported routines ----------------------------------------------------

namespace {
int g_thrini_called = 0;

void release_owned_subrecords(GlobalState *st) {
  // An error file opened by a message outside a plot is closed with the record.
  close_error_file(st);
  ps_info_free(st);
  wmf_free(st);
  output_record_free(st);
  pdf_free(st);
  wg_context_free(st);
  user_symbol_free(st);
  // A TrueType font loaded outside a plot has no kelfin to release it.
  ttf_free(st);
  fits_free(st);
}
}  // namespace

void thrini(int n) {
  if (g_thrini_called == 1) {
    std::printf("%s", ">>>> thrini is already called before!\n");
    return;
  }
  if (n < 1) {
    std::printf("%s", ">>>> Invalid parameter in thrini!\n");
    return;
  }
  int status = n;
  global_state_table(2, &status);
  if (status == 2) {
    std::printf("%s", ">>>> Not enough memory in thrini!\n");
    platform_exit(1);
  }
  if (status == 3) {
    std::printf("%s", ">>>> A KELVOR routine is called before thrini!\n");
    return;
  }
  g_thrini_called = 1;
}

void thrfin() {
  if (g_thrini_called == 0) {
    std::printf("%s", ">>>> thrini is not called before!\n");
    return;
  }
  for (int i = 0;; ++i) {
    int status = i;
    GlobalState *st = global_state_table(4, &status);
    if (status != 0) break;
    if (st) release_owned_subrecords(st);
  }
  int status = 0;
  global_state_table(3, &status);
  g_thrini_called = 0;
}

void delglb() {
  GlobalState *st = current_global_state();
  if (!st || st->level != 0) return;
  release_owned_subrecords(st);
  int status = 0;
  global_state_table(1, &status);
}
