// Raster services before the in-memory raster exists.  kelini refuses the
// raster devices in this build, so no raster is ever allocated; the table
// copy and the release work on the shared back-end record as they will later.
#include <cstdlib>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "screen/output_record.h"

void ras_open(GlobalState *st, int *, int *, int *, int *, int *, int *, int, int *error) {
  (void)st;
  *error = 1;
}
void ras_vector(GlobalState *, int, int, int) {}
void ras_set_colour(GlobalState *, int) {}

void ras_load_colour_table(GlobalState *st, int kind, const int *table) {
  OutputRecord *record = st->output_record;
  if (!record) return;
  int n = kind == 0 ? 9 : kind == 7 ? 16 : 256;
  record->table_kind = static_cast<uint8_t>(kind);
  for (int i = 0; i < n; ++i) {
    int r, g, b;
    unpack_rgb(table[i], &r, &g, &b);
    record->red[i] = static_cast<uint8_t>(r);
    record->green[i] = static_cast<uint8_t>(g);
    record->blue[i] = static_cast<uint8_t>(b);
  }
}

void ras_erase(GlobalState *) {}
void ras_fill_rect(GlobalState *, int, int, int, int, int) {}
void ras_point(GlobalState *, int, int, int) {}
void ras_fill_polygon(GlobalState *, double *, double *, int *, int *error) { *error = 0; }
void ras_fill_triangle(GlobalState *, int *, int *, int *) {}
void ras_symbol(GlobalState *, int, int, int, int) {}

void ras_free(GlobalState *st) {
  OutputRecord *record = st->output_record;
  if (!record) return;
  std::free(record->main_raster);
  std::free(record->alpha_raster);
  record->main_raster = nullptr;
  record->alpha_raster = nullptr;
  record->current_raster = nullptr;
}

void write_image_file(GlobalState *, FILE *, const char *, int) {}
void imgfin_internal(GlobalState *st) { st->image_mode_open = 0; }

void transparency_group(GlobalState *st, int mode) {
  if (mode == 1) {
    if (st->transparency_depth++ == 0) flush_polyline(st);
  } else if (st->transparency_depth > 0) {
    --st->transparency_depth;
  }
}

void flush_pending_vectors(GlobalState *, int) {}
