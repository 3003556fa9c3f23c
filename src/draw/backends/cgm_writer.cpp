// Binary CGM writer (ISO 8632-3 binary encoding, version 1 with the CALS
// profile or version 4 with the WebCGM profile): metafile and picture headers,
// polylines in 16-bit VDC coordinates, and the picture options cgmpic, cgmver
// and cgmbgd.  Every byte goes through qqsbuf, which packs the file into
// 80-byte records.
#include "draw/backends/cgm_writer.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

constexpr int kBufferPoints = 100;

// Element header word: class in bits 15..12, id in bits 11..5, parameter
// length in bits 4..0 (31 = long form, a length word follows).
void put_word(GlobalState *st, unsigned word) {
  const char bytes[2] = {static_cast<char>((word >> 8) & 0xff), static_cast<char>(word & 0xff)};
  qqsbuf(st, bytes, 2);
}

void put_header(GlobalState *st, int cls, int id, int length) {
  put_word(st, (static_cast<unsigned>(cls) << 12) | (static_cast<unsigned>(id) << 5) |
                   static_cast<unsigned>(length));
}

void put_bytes(GlobalState *st, std::initializer_list<int> bytes) {
  char buffer[16];
  int n = 0;
  for (int b : bytes) buffer[n++] = static_cast<char>(b);
  qqsbuf(st, buffer, n);
}

// A VDC coordinate: the device value rounded as value + 0.5 truncated toward
// zero.  Values beyond the signed 16-bit range are held at its ends instead
// of wrapping round to the opposite side of the picture.
int16_t vdc_value(double v) {
  if (!(v == v)) return 0;
  v += 0.5;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<int16_t>(static_cast<int>(v));
}

void write_polyline(GlobalState *st) {
  const int n = st->cgm_point_count;
  if (n < 1 || !st->cgm_points_x) return;
  put_header(st, 4, 1, 31);
  put_word(st, static_cast<unsigned>(4 * n));
  for (int i = 0; i < n; ++i) {
    put_word(st, static_cast<uint16_t>(st->cgm_points_x[i]));
    put_word(st, static_cast<uint16_t>(st->cgm_points_y[i]));
  }
}

void start_run(GlobalState *st, int16_t x, int16_t y) {
  if (!st->cgm_points_x) return;
  st->cgm_points_x[0] = x;
  st->cgm_points_y[0] = y;
  st->cgm_point_count = 1;
}

// The date as yyyymmdd from the kernel's "dd.mm.yyyy".
void date_yyyymmdd(char out[9]) {
  const char *d = date_string();
  std::memcpy(out, d + 6, 4);
  std::memcpy(out + 4, d + 3, 2);
  std::memcpy(out + 6, d, 2);
  out[8] = '\0';
}

void write_picture_header(GlobalState *st) {
  put_header(st, 0, 3, 31);  // BEGIN PICTURE
  if (st->cgm_picture_name_set) {
    cgm_write_string(st, st->cgm_picture_name);
  } else {
    char name[32];
    copy_string(name, "Picture", 31);
    append_integer(name, st->cgm_picture_count, 31);  // adds the blank
    cgm_write_string(st, name);
  }
  if (st->cgm_version == 4) {
    // SCALING MODE metric, 0.05 mm per VDC unit as a 32-bit real.
    put_bytes(st, {0x20, 0x26, 0x00, 0x01, 0x3D, 0x4C, 0xCC, 0xC8});
  }
  put_bytes(st, {0x20, 0x42, 0x00, 0x01});  // COLOUR SELECTION MODE direct
  const double s = st->plot_to_pixel_scale;
  const bool turned = st->page_rotation == 1;
  const double w = (turned ? st->page_height : st->page_width) * s;
  const double h = (turned ? st->page_width : st->page_height) * s;
  put_header(st, 2, 6, 8);  // VDC EXTENT
  put_word(st, 0);
  put_word(st, 0);
  put_word(st, static_cast<uint16_t>(vdc_value(w)));
  put_word(st, static_cast<uint16_t>(vdc_value(h)));
  if (!st->cgm_background_set) {
    st->cgm_background_rgb[0] = st->cgm_background_rgb[1] = st->cgm_background_rgb[2] = 255;
  }
  put_bytes(st, {0x20, 0xE3, st->cgm_background_rgb[0] & 0xff, st->cgm_background_rgb[1] & 0xff,
                 st->cgm_background_rgb[2] & 0xff, 0x00});  // BACKGROUND COLOUR
  put_bytes(st, {0x00, 0x80});                               // BEGIN PICTURE BODY
  cgm_polyline(st, 0, 0, 0);
}

// LINE COLOUR black, the colour every plot starts with.  Without it the
// first picture would draw in the reader's default line colour, which some
// readers take to be the background's.
void write_initial_line_colour(GlobalState *st) { put_bytes(st, {0x50, 0x83, 0x00, 0x00, 0x00, 0x00}); }

}  // namespace

void cgm_write_string(GlobalState *st, const char *text) {
  // The count byte holds at most 254 characters (255 would announce the long
  // string form); longer texts are cut there.
  int n = static_cast<int>(std::strlen(text));
  if (n > 254) n = 254;
  put_word(st, static_cast<unsigned>(n + 1));
  const char count = static_cast<char>(n);
  qqsbuf(st, &count, 1);
  qqsbuf(st, text, n);
  if (n % 2 == 0) {
    const char zero = 0;
    qqsbuf(st, &zero, 1);
  }
}

void cgm_write_header(GlobalState *st, int mode) {
  if (mode == 1) {
    put_header(st, 0, 1, 31);  // BEGIN METAFILE
    cgm_write_string(st, st->plot_file_name);
    put_bytes(st, {0x10, 0x22, 0x00, st->cgm_version == 4 ? 0x04 : 0x01});  // METAFILE VERSION
    char date[9];
    date_yyyymmdd(date);
    char text[160];
    copy_string(text, st->cgm_version == 4 ? "\"ProfileId:WebCGM\"" : "\"ProfileId:CALS\"", 159);
    append_string(text, ",\"ProfileEd:1.0\",\"Source:KELVOR", 159);
    append_number(text, getver(), 1, 159);  // adds the blank
    append_string(text, "\",\"Date:", 159);
    append_string(text, date, 159);
    append_string(text, "\",\"ColourClass:colour\"", 159);
    put_header(st, 1, 2, 31);  // METAFILE DESCRIPTION
    cgm_write_string(st, text);
    put_bytes(st, {0x11, 0x66, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x01});  // METAFILE ELEMENT LIST
    st->cgm_picture_count = 1;
  } else {
    cgm_polyline(st, 0, 0, 9);
    put_bytes(st, {0x00, 0xA0});  // END PICTURE
    st->cgm_picture_count++;
  }
  write_picture_header(st);
  // A new page's line colour is sent again by newpag, from the current colour.
  if (mode == 1) write_initial_line_colour(st);
}

void cgm_polyline(GlobalState *st, double x, double y, int code) {
  if (code == 0) {
    if (!st->cgm_points_x) {
      auto *buffer = static_cast<int16_t *>(std::calloc(2 * kBufferPoints, sizeof(int16_t)));
      if (!buffer) {
        warn(st, 53);
      } else {
        st->cgm_points_x = buffer;
        st->cgm_points_y = buffer + kBufferPoints;
      }
    }
    st->cgm_point_count = 0;
    st->cgm_last_x = 0;
    st->cgm_last_y = 0;
    return;
  }
  if (!st->cgm_points_x) return;  // no buffer: nothing can be collected
  const int16_t ix = vdc_value(x), iy = vdc_value(y);
  if (code == 2) {
    if (st->cgm_point_count == 0) start_run(st, st->cgm_last_x, st->cgm_last_y);
    st->cgm_points_x[st->cgm_point_count] = ix;
    st->cgm_points_y[st->cgm_point_count] = iy;
    if (++st->cgm_point_count >= kBufferPoints) {
      write_polyline(st);
      start_run(st, ix, iy);
    }
    return;
  }
  write_polyline(st);
  if (code == 999) {
    std::free(st->cgm_points_x);
    st->cgm_points_x = st->cgm_points_y = nullptr;
    st->cgm_point_count = 0;
  } else if (code == 9) {
    if (st->cgm_point_count > 0) {
      st->cgm_last_x = st->cgm_points_x[st->cgm_point_count - 1];
      st->cgm_last_y = st->cgm_points_y[st->cgm_point_count - 1];
    }
    st->cgm_point_count = 0;
  } else {
    start_run(st, ix, iy);
  }
}

// ---- Exported options --------------------------------------------------------

void cgmpic(const char *cstr) {
  GlobalState *st = enter_routine(0, 3, "cgmpic");
  if (!st) return;
  copy_string(st->cgm_picture_name, cstr ? cstr : "", 256);
  st->cgm_picture_name_set = 1;
}

void cgmver(int nvers) {
  GlobalState *st = enter_routine(0, 0, "cgmver");
  if (!st) return;
  if (nvers != 1 && nvers != 4) {
    warn(st, 2);
    return;
  }
  st->cgm_version = nvers;
}

void cgmbgd(double xr, double xg, double xb) {
  GlobalState *st = enter_routine(0, 3, "cgmbgd");
  if (!st) return;
  const double eps = st->epsilon;
  const double c[3] = {xr, xg, xb};
  for (double v : c) {
    if (!(v >= -eps && v <= 1.0 + eps)) {
      warn(st, 2);
      return;
    }
  }
  for (int i = 0; i < 3; ++i) st->cgm_background_rgb[i] = static_cast<int>(c[i] * 255 + 0.5);
  st->cgm_background_set = 1;
}
