// WMF and EMF writer.  The plot is recorded through the platform layer's
// metafile drawing context, which the screen back end's window manager also
// holds, so that device text, clipping and line attributes drawn through the
// screen driver land in the same metafile.
#include "draw/backends/wmf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/draw.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/platform.h"

namespace {

WindowManager *window_manager(GlobalState *st) {
  return st->output_record ? st->output_record->window_manager : nullptr;
}

void *metafile_dc(GlobalState *st) {
  WmfRecord *rec = st->wmf_record;
  return rec ? rec->metafile_dc : nullptr;
}

void free_polygon(WmfRecord *rec) {
  std::free(rec->polygon_points);
  rec->polygon_points = nullptr;
  rec->polygon_count = 0;
  rec->polygon_capacity = 0;
}

void free_record(GlobalState *st) {
  WmfRecord *rec = st->wmf_record;
  if (!rec) return;
  free_polygon(rec);
  std::free(rec);
  st->wmf_record = nullptr;
}

void put16(uint8_t *p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void open_error_box() { platform_message_box("Open error for WMF file", "kelini"); }

// Puts the placeable header in front of the closed metafile.  The copy with
// the header goes to a new temporary file of a unique name beside the
// metafile (no file of the user's is overwritten) and replaces the metafile
// only once it is complete on disk; on any failure the plain metafile stays
// as written.  A device or pipe is never replaced: it keeps the plain
// metafile, with a warning.
bool write_placeable(GlobalState *st, const WmfRecord *rec) {
  struct stat sb;
  if (stat(rec->wmf_file_name, &sb) != 0) {
    open_error_box();
    return false;
  }
  if (!S_ISREG(sb.st_mode)) {
    warn_detail_text(st, 36, rec->wmf_file_name);
    return true;
  }
  // Through a symbolic link the file it names gets the header; the link stays.
  char target[PATH_MAX];
  struct stat lsb;
  if (lstat(rec->wmf_file_name, &lsb) == 0 && S_ISLNK(lsb.st_mode)) {
    if (!realpath(rec->wmf_file_name, target)) {
      open_error_box();
      return false;
    }
  } else {
    copy_string(target, rec->wmf_file_name, PATH_MAX - 1);
  }
  char tmp[PATH_MAX + 16];
  wmf_temporary_name(target, tmp, static_cast<int>(sizeof tmp));
  const int fd = mkstemps(tmp, 4);
  if (fd < 0) {
    open_error_box();
    return false;
  }
  // The finished file keeps the permissions the metafile was created with.
  (void)fchmod(fd, sb.st_mode & 07777);
  FILE *out = fdopen(fd, "wb");
  if (!out) {
    close(fd);
    std::remove(tmp);
    open_error_box();
    return false;
  }
  FILE *in = std::fopen(target, "rb");
  if (!in) {
    open_error_box();
    std::fclose(out);
    std::remove(tmp);
    return false;
  }
  uint8_t header[22];
  wmf_placeable_header(rec->extent_width, rec->extent_height, rec->large_extent, header);
  bool ok = std::fwrite(header, 1, sizeof header, out) == sizeof header;
  uint8_t block[256];
  size_t n;
  while (ok && (n = std::fread(block, 1, sizeof block, in)) > 0) ok = std::fwrite(block, 1, n, out) == n;
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  // rename replaces the metafile in one step, so the plot is never lost.
  if (!ok || std::rename(tmp, target) != 0) {
    std::remove(tmp);
    warn(st, 36);
    return false;
  }
  return true;
}

}  // namespace

void wmf_placeable_header(int width, int height, int large_extent, uint8_t out[22]) {
  std::memset(out, 0, 22);
  put16(out + 0, 0xCDD7);
  put16(out + 2, 0x9AC6);
  // handle, left and top stay 0.
  put16(out + 10, static_cast<uint32_t>(width) & 0xFFFF);
  put16(out + 12, static_cast<uint32_t>(height) & 0xFFFF);
  put16(out + 14, large_extent == 1 ? 254 : 1440);
  // reserved (4 bytes) stays 0.
  uint32_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= static_cast<uint32_t>(out[i] | (out[i + 1] << 8));
  put16(out + 20, sum);
}

void wmf_temporary_name(const char *file_name, char *out, int capacity) {
  if (capacity <= 0) return;
  const char *slash = std::strrchr(file_name, '/');
  const char *base = slash ? slash + 1 : file_name;
  const char *dot = std::strrchr(base, '.');
  // A dot in a directory name or at the start of the file name is kept.
  size_t keep = dot && dot != base ? static_cast<size_t>(dot - file_name) : std::strlen(file_name);
  std::snprintf(out, static_cast<size_t>(capacity), "%.*s.XXXXXX.tmp", static_cast<int>(keep), file_name);
}

void wmf_open(GlobalState *st, int device_code, const char *file_name, int extent_width, int extent_height,
              int placeable, int large_extent, int *error) {
  *error = 0;
  if (!st->output_record) st->output_record = output_record_alloc(nullptr, 0);
  else if (!st->output_record->window_manager) output_record_alloc(st->output_record, 2);
  if (!st->output_record || !st->output_record->window_manager) {
    *error = -2;
    return;
  }

  WmfRecord *rec = st->wmf_record;
  if (!rec) {
    rec = static_cast<WmfRecord *>(std::calloc(1, sizeof(WmfRecord)));
    if (!rec) {
      *error = -2;
      return;
    }
    st->wmf_record = rec;
  }
  free_polygon(rec);
  rec->placeable_header = placeable;
  rec->wmf_device_code = device_code;
  rec->large_extent = large_extent;
  rec->extent_width = extent_width;
  rec->extent_height = extent_height;
  copy_string(rec->wmf_file_name, file_name, 256);

  void *dc;
  if (device_code == kDevWmf) {
    dc = gdi_create_metafile(rec->wmf_file_name);
    if (dc) {
      gdi_set_map_mode(dc, kGdiMmAnisotropic);
      gdi_set_window_org(dc, 0, 0);
      // The extents of a huge page are held within the int range (the record
      // keeps 16 bits of them in any case).
      auto margin = [](int v) { return v < 2147483647 - 20 ? v + 20 : 2147483647; };
      gdi_set_window_ext(dc, margin(extent_width), margin(extent_height));
    }
  } else {
    dc = gdi_create_enh_metafile(nullptr, rec->wmf_file_name, nullptr, "KELVOR\0");
    rec->placeable_header = 0;
  }
  if (!dc) {
    free_record(st);
    *error = -1;
    return;
  }
  rec->metafile_dc = dc;

  WindowManager *wm = window_manager(st);
  wm->memory_dc = dc;
  st->output_record->is_screen = 0;
  rec->pen_created = 0;
  rec->white_brush = gdi_create_solid_brush(gdi_rgb(255, 255, 255));
  rec->previous_object = rec->white_brush ? gdi_select_object(dc, rec->white_brush) : nullptr;
  if (!rec->white_brush) {
    // Without memory for a brush the plot cannot be drawn: drop the file.
    wm->memory_dc = nullptr;
    void *mf = device_code == kDevWmf ? gdi_close_metafile(dc) : gdi_close_enh_metafile(dc);
    if (mf) device_code == kDevWmf ? gdi_delete_metafile(mf) : gdi_delete_enh_metafile(mf);
    std::remove(rec->wmf_file_name);
    free_record(st);
    *error = -2;
  }
}

void wmf_set_colour(GlobalState *st, int red, int green, int blue, int pen_width) {
  void *dc = metafile_dc(st);
  WindowManager *wm = window_manager(st);
  if (!dc || !wm) return;
  WmfRecord *rec = st->wmf_record;
  uint32_t colour = static_cast<uint32_t>(red + green * 256 + blue * 65536);
  wm->colour_ref = colour;
  // A wide pen carries the window manager's end cap and join, like every
  // pen the screen driver makes; a narrow one is a plain solid pen.
  void *pen = pen_width > 1 ? gdi_ext_create_pen(wm->pen_style | kGdiPsGeometric | kGdiPsSolid,
                                                 static_cast<uint32_t>(pen_width), kGdiBsSolid, colour)
                            : gdi_create_pen(kGdiPsSolid, pen_width, colour);
  if (!pen) return;
  gdi_set_text_colour(dc, colour);
  void *previous = gdi_select_object(dc, pen);
  // Before the first colour the replaced pen is the context's stock pen, which
  // the platform never deletes; a pen the screen driver made for a width
  // request before that is released here too instead of being left behind.
  if (previous) {
    if (previous == wm->pen) wm->pen = nullptr;
    gdi_delete_object(previous);
  }
  wm->pen = pen;
  rec->pen_created = 1;
}

void wmf_pen(GlobalState *st, int x, int y, int pen) {
  void *dc = metafile_dc(st);
  if (!dc) return;
  if (pen == 2) gdi_line_to(dc, x, y);
  else gdi_move_to(dc, x, y);
}

void wmf_fill_rect(GlobalState *st, int x, int y, int width, int height, int red, int green, int blue) {
  void *dc = metafile_dc(st);
  if (!dc) return;
  void *brush = gdi_create_solid_brush(gdi_rgb(red, green, blue));
  if (!brush) return;
  GdiRect r{x, y, x + width, y + height};
  gdi_fill_rect(dc, &r, brush);
  gdi_delete_object(brush);
}

void wmf_polygon(GlobalState *st, int a, int b, int mode) {
  WmfRecord *rec = st->wmf_record;
  if (!rec) return;
  if (mode == 1) {
    free_polygon(rec);
    if (a <= 0) return;
    rec->polygon_points = static_cast<int32_t *>(std::malloc(2 * sizeof(int32_t) * static_cast<size_t>(a)));
    if (!rec->polygon_points) {
      warn(st, 53);
      return;
    }
    rec->polygon_capacity = a;
    return;
  }
  if (mode != 9) {
    // Points beyond the announced count are dropped, never stored past the array.
    if (rec->polygon_points && rec->polygon_count < rec->polygon_capacity) {
      rec->polygon_points[2 * rec->polygon_count] = a;
      rec->polygon_points[2 * rec->polygon_count + 1] = b;
      rec->polygon_count++;
    }
    return;
  }
  void *dc = rec->metafile_dc;
  WindowManager *wm = window_manager(st);
  if (dc && wm && rec->polygon_points && rec->polygon_count >= 2) {
    GdiPoint *points = static_cast<GdiPoint *>(std::malloc(sizeof(GdiPoint) * rec->polygon_count));
    void *brush = gdi_create_solid_brush(wm->colour_ref);
    if (points && brush) {
      for (int i = 0; i < rec->polygon_count; ++i)
        points[i] = GdiPoint{rec->polygon_points[2 * i], rec->polygon_points[2 * i + 1]};
      void *previous = gdi_select_object(dc, brush);
      gdi_polygon(dc, points, rec->polygon_count);
      if (previous) gdi_select_object(dc, previous);
      gdi_delete_object(brush);
    } else {
      if (brush) gdi_delete_object(brush);
      warn(st, 53);
    }
    std::free(points);
  }
  free_polygon(rec);
}

void wmf_draw_polygon(GlobalState *st, const double *xs, const double *ys, int n) {
  const double s = st->plot_to_pixel_scale;
  const double W = st->page_width;
  wmf_polygon(st, n, 0, 1);
  for (int i = 0; i < n; ++i) {
    double x = xs[i] + st->origin_x, y = ys[i] + st->origin_y;
    int X, Y;
    if (st->page_rotation == 1) {
      X = device_round(s * y);
      Y = device_round(s * (W - x));
    } else {
      X = device_round(s * x);
      Y = device_round(s * y);
    }
    wmf_polygon(st, X, Y, 2);
  }
  wmf_polygon(st, 0, 0, 9);
}

void wmf_close(GlobalState *st) {
  WmfRecord *rec = st->wmf_record;
  if (!rec) return;
  void *dc = rec->metafile_dc;
  if (dc) {
    WindowManager *wm = window_manager(st);
    void *last_pen = gdi_get_current_object(dc, kGdiObjPen);
    void *last_font = gdi_get_current_object(dc, kGdiObjFont);
    void *mf = rec->wmf_device_code == kDevWmf ? gdi_close_metafile(dc) : gdi_close_enh_metafile(dc);
    rec->metafile_dc = nullptr;
    if (mf) {
      if (rec->wmf_device_code == kDevWmf) gdi_delete_metafile(mf);
      else gdi_delete_enh_metafile(mf);
    } else {
      // The file could not be written completely.
      warn(st, 36);
    }
    if (wm && wm->memory_dc == dc) wm->memory_dc = nullptr;
    // The pen and brush of this plot are released with the metafile.
    if (wm && wm->pen == last_pen) wm->pen = nullptr;
    gdi_delete_object(last_pen);
    // A Windows font selected for the plot's text goes with the metafile too.
    if (wm && wm->font && wm->font == last_font) {
      gdi_delete_object(wm->font);
      wm->font = nullptr;
      wm->old_font = nullptr;
      wm->winfont_selected = 0;
    }
    gdi_delete_object(rec->white_brush);
    rec->white_brush = nullptr;
    rec->previous_object = nullptr;
    if (mf && rec->placeable_header == 1 && !write_placeable(st, rec)) return;
  }
  free_record(st);
}

void wmf_free(GlobalState *st) { free_record(st); }

void wmfmod(const char *mode, const char *option) {
  GlobalState *st = enter_routine(0, 0, "wmfmod");
  if (!st) return;
  char opt[5];
  copy_string(opt, option ? option : "", 4);
  upstr(opt);
  if (std::strcmp(opt, "FORM") != 0) warn_detail_text(st, 2, option ? option : "");
  int n = match_keyword(st, mode, "STAN+PLAC", 2);
  if (n > 0) st->wmf_format = n - 1;
}
