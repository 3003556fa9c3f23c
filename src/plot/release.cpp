// thrini, thrfin and delglb: thread mode on and off, and the release of a
// record with every sub-record the subsystems hang on it.
#include <cstdio>
#include <cstdlib>

#include "draw/backends/pdf_writer.h"
#include "draw/backends/ps_writer.h"
#include "draw/backends/wmf.h"
#include "draw/figures.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "platform/platform.h"
#include "raster/file_inclusion.h"
#include "screen/screen.h"
#include "text/bdf_fonts.h"
#include "text/truetype.h"
#include "widgets/widgets.h"

namespace {
int g_thrini_called = 0;

// The back-end record with the windows, widget backings, rasters and bitmap
// fonts that the screen, the raster and the text hang on it.
void release_output_record(GlobalState *st) {
  OutputRecord *record = st->output_record;
  if (!record) return;
  if (record->widget_backings) {
    for (int i = 0; i < record->widget_backing_count; ++i) {
      if (record->widget_backings[i]) scr_free_widget_backing(st, record->widget_backings[i]);
    }
    std::free(record->widget_backings);
    record->widget_backings = nullptr;
    record->widget_backing_count = 0;
  }
  if (record->window_manager) {
    scr_close_all(st);
    for (WindowSlot &slot : record->window_manager->slots) {
      std::free(slot.title);
      slot.title = nullptr;
    }
    std::free(record->window_manager->pixel_bits);  // an image mode never ended
    std::free(record->window_manager);
    record->window_manager = nullptr;
  }
  // The rasters and bitmap fonts hang on the record too.
  std::free(record->main_raster);
  std::free(record->alpha_raster);
  std::free(record->gl_row_buffer);
  std::free(record->zbuffer);
  bdf_free_fonts(record);
  std::free(record);
  st->output_record = nullptr;
}

void release_owned_subrecords(GlobalState *st) {
  // An error file opened by a message outside a plot is closed with the record.
  close_error_file(st);
  ps_info_free(st);
  wmf_free(st);
  release_output_record(st);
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
