// The pixels of transparency groups: a group pixel blended over the
// picture's, the picture's pixel as it shows through an open group, and the
// box of the pixels a group has drawn.
#include <cstdint>
#include <cstring>

#include "draw/output_record.h"
#include "raster/raster.h"

int group_background(const OutputRecord *r) { return r->white_background && r->four_bytes_per_pixel ? 255 : 0; }

// Combines the source pixel s into the destination's colour bytes d.
void blend_group_pixel(uint8_t *d, const uint8_t *s, int blend_kind, int bg) {
  const int a1 = s[3] + 1;
  if (a1 == 256 || (blend_kind == 0 && d[0] == bg && d[1] == bg && d[2] == bg)) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    return;
  }
  for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(d[i] + ((a1 * (s[i] - d[i])) >> 8));
}

const uint8_t *shown_pixel(const OutputRecord *r, const uint8_t *p, uint8_t scratch[4]) {
  if (r->draw_target != 2 || r->current_raster != r->alpha_raster || !r->main_raster || !r->four_bytes_per_pixel ||
      r->is_screen)
    return p;
  const size_t offset = static_cast<size_t>(p - r->alpha_raster);
  std::memcpy(scratch, r->main_raster + offset, 4);
  if (p[3] != 0) {
    blend_group_pixel(scratch, p, r->blend_kind, group_background(r));
    scratch[3] = p[3];
  }
  return scratch;
}

void alpha_bounding_box(const OutputRecord *r, int *x0, int *y0, int *x1, int *y1) {
  *x0 = r->area_width;
  *y0 = r->area_height;
  *x1 = *y1 = -1;
  if (!r->alpha_raster) return;
  // Only what the raster holds: it has the size it was made with.
  const int w = r->area_width < r->alpha_width ? r->area_width : r->alpha_width;
  const int h = r->area_height < r->alpha_height ? r->area_height : r->alpha_height;
  for (int y = 0; y < h; ++y) {
    const uint8_t *row = r->alpha_raster + static_cast<size_t>(y) * static_cast<size_t>(r->row_bytes);
    for (int x = 0; x < w; ++x) {
      if (row[4 * static_cast<size_t>(x) + 3] == 0) continue;
      if (x < *x0) *x0 = x;
      if (x > *x1) *x1 = x;
      if (y < *y0) *y0 = y;
      *y1 = y;
    }
  }
}
