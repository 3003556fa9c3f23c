// The kind of a graphics file from its first bytes, the query routines
// filtyp and filsiz, and incfil with its options filbox, filclr, filwin and
// the logo images of zwqlogo.
#include "raster/file_inclusion.h"

#include <cstring>

#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// Recognises a graphics file by its leading bytes and places it in the page. detect_file_kind runs
// its tests in a fixed order, rewinding before each later one, and the first result other than
// kFileEmpty wins. filtyp and filsiz translate that kind through tables, while incfil uses it to
// choose a metafile player or the raster reader. The options live in GlobalState, so they must be
// set before incfil is called; zwqlogo does this itself by going through filbox and incfil.
uint32_t le32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint32_t be32(const uint8_t *p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// A short read counts as failure, so callers use the buffer only after true.
bool read_bytes(FILE *f, uint8_t *to, size_t n) { return std::fread(to, 1, n, f) == n; }

// A 16-bit or 32-bit value of a TIFF file in the file's byte order.
uint32_t tiff_value(const uint8_t *p, int size, bool little) {
  // The bytes 2A 00 give 42 in little-endian order, and 00 2A give 42 in big-endian order.
  if (size == 2) return little ? uint32_t(p[0] | (p[1] << 8)) : uint32_t((p[0] << 8) | p[1]);
  return little ? le32(p) : be32(p);
}

// Width and height of the first directory of a TIFF file; kind 10 when the
// directory names an uncompressed file of five samples with photometric
// interpretation 1.  Every read is checked: a directory that cannot be read
// whole leaves the size at 0 and the kind at 9.
int sniff_tiff(FILE *f, bool little, int *width, int *height) {
  uint8_t word[4];
  // The byte-order mark and the magic number are already consumed, so these four bytes are the
  // offset of the first directory, counted from the start of the file.
  if (!read_bytes(f, word, 4)) return kFileTiff;
  const uint32_t offset = tiff_value(word, 4, little);
  uint8_t count[2];
  if (std::fseek(f, long(offset), SEEK_SET) != 0 || !read_bytes(f, count, 2)) return kFileTiff;
  const uint32_t entries = tiff_value(count, 2, little);
  uint32_t w = 0, h = 0, compression = 0, photometric = 0, samples = 0;
  for (uint32_t e = 0; e < entries; ++e) {
    uint8_t entry[12];
    if (!read_bytes(f, entry, 12)) return kFileTiff;
    const uint32_t tag = tiff_value(entry, 2, little);
    const uint32_t type = tiff_value(entry + 2, 2, little);
    uint32_t value = 0;
    // A SHORT sits in the first two bytes of the four-byte value field in either byte order. Read
    // as four bytes, a big-endian 00 05 00 00 would give 327680 instead of 5. Other types leave
    // the value at 0.
    if (type == 3)
      value = tiff_value(entry + 8, 2, little);
    else if (type == 4)
      value = tiff_value(entry + 8, 4, little);
    switch (tag) {
      case 256: w = value; break;
      case 257: h = value; break;
      case 259: compression = value; break;
      case 262: photometric = value; break;
      case 277: samples = value; break;
      default: break;
    }
  }
  // A LONG beyond the int range is no size a reader can take.
  *width = w > 0x7fffffffu ? 0 : int(w);
  *height = h > 0x7fffffffu ? 0 : int(h);
  // A tag that is absent stays 0, so a directory without an explicit compression entry is reported
  // as kFileTiff.
  return compression == 1 && photometric == 1 && samples == 5 ? kFileTiff5 : kFileTiff;
}

// The decimal number of a five-character header field; blanks are skipped.
int field_number(const uint8_t *p) {
  // Every non-digit is passed over, so "  640" gives 640. Five digits reach at most 99999, which
  // cannot overflow an int.
  int v = 0;
  for (int i = 0; i < 5; ++i)
    if (p[i] >= '0' && p[i] <= '9') v = v * 10 + (p[i] - '0');
  return v;
}

// The first two bytes select the format and the following bytes confirm it. Once the format is
// confirmed its kind is returned even if the size fields are cut short, and the size then stays 0.
// kFileEmpty means only that nothing matched here and the caller should go on testing.
int sniff_binary(FILE *f, bool host_little_endian, int *width, int *height) {
  uint8_t head[8];
  if (!read_bytes(f, head, 2)) return kFileEmpty;
  if (head[0] == 'B' && head[1] == 'M') {
    // File size, two reserved words, pixel offset, header size, width, height.
    uint8_t rest[24];
    // The size is converted as signed, so the negative height of a top-down bitmap reaches the
    // caller with its sign.
    if (read_bytes(f, rest, 24)) {
      *width = int32_t(le32(rest + 16));
      *height = int32_t(le32(rest + 20));
    }
    return kFileBmp;
  }
  if (head[0] == 'G' && head[1] == 'I') {
    // The four bytes are "F8" and two version characters that are not compared, so 87a and 89a
    // files both pass and the stream then stands at the screen size.
    if (read_bytes(f, head + 2, 4) && head[2] == 'F' && head[3] == '8') {
      uint8_t size[4];
      if (read_bytes(f, size, 4)) {
        *width = size[0] | (size[1] << 8);
        *height = size[2] | (size[3] << 8);
      }
      return kFileGif;
    }
    return kFileEmpty;
  }
  if (head[0] == 137 && head[1] == 'P') {
    if (read_bytes(f, head + 2, 4) && head[2] == 'N' && head[3] == 'G' && head[4] == 13 && head[5] == 10) {
      // Two bytes, the chunk length and type, the width and the height.
      uint8_t ihdr[18];
      if (read_bytes(f, ihdr, 18)) {
        // PNG stores its numbers big-endian, unlike BMP and GIF. A value above the int range
        // becomes 0.
        const uint32_t w = be32(ihdr + 10), h = be32(ihdr + 14);
        *width = w > 0x7fffffffu ? 0 : int(w);
        *height = h > 0x7fffffffu ? 0 : int(h);
      }
      return kFilePng;
    }
    return kFileEmpty;
  }
  // The mark gives the byte order in which the magic number must read 42. If it does not, the file
  // falls through to the later tests.
  if ((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M')) {
    const bool little = head[0] == 'I';
    uint8_t magic[2];
    if (read_bytes(f, magic, 2) && tiff_value(magic, 2, little) == 42) return sniff_tiff(f, little, width, height);
  }
  (void)host_little_endian;
  return kFileEmpty;
}

// A file shorter than the buffer can still match, because each comparison first checks that enough
// bytes were read.
int sniff_signatures(FILE *f, int *width, int *height) {
  uint8_t head[20];
  const size_t n = std::fread(head, 1, sizeof head, f);
  static const uint8_t kWmf[6] = {1, 0, 9, 0, 0, 3};
  if (n >= 6 && std::memcmp(head, kWmf, 6) == 0) return kFileWmf;
  if (n >= 2 && head[0] == 0xD7 && head[1] == 0xCD) return kFilePlaceableWmf;
  if (n >= 7 && std::memcmp(head, "!Bitmap", 7) == 0) {
    // With all 20 bytes taken, the stream stands at the number fields: the width begins at byte 20
    // of the file and the height at byte 26.
    if (n == 20) {
      uint8_t fields[60];
      if (read_bytes(f, fields, 60)) {
        *width = field_number(fields);
        *height = field_number(fields + 6);
      }
    }
    return kFileBitmap;
  }
  return kFileEmpty;
}

// Kind of a file whose first line is text.
int sniff_text(FILE *f) {
  char line[82];
  const size_t n = std::fread(line, 1, 81, f);
  if (n == 0) return kFileEmpty;
  size_t len = 0;
  while (len < n && line[len] != '\n') ++len;
  // The line has no terminating null, so the prefix is compared by length and must lie wholly
  // within the first line.
  auto starts = [&](const char *s) {
    const size_t k = std::strlen(s);
    return len >= k && std::memcmp(line, s, k) == 0;
  };
  if (starts(" SP1")) return kFileHpgl;
  if (starts("%!PS-Adobe")) return kFilePostScript;
  if (starts("%PDF-")) return kFilePdf;
  // Any non-empty file that matched nothing else ends up here, which is why this test has to run
  // last.
  return kFileMetafile;
}

}  // namespace

int detect_file_kind(FILE *f, bool host_little_endian, int *width, int *height) {
  *width = 0;
  *height = 0;
  int kind = sniff_binary(f, host_little_endian, width, height);
  if (kind == kFileEmpty) {
    std::rewind(f);
    kind = sniff_signatures(f, width, height);
  }
  if (kind == kFileEmpty) {
    std::rewind(f);
    uint8_t word[2];
    if (read_bytes(f, word, 2)) {
      // A binary CGM command word holds the class in the top 4 bits, the element number in the
      // next 7 and the parameter length in the low 5. Begin Metafile is class 0, element 1, so
      // 0x0020 to 0x003F match whatever the length.
      const int w = (word[0] << 8) | word[1];
      if ((w >> 12) == 0 && ((w >> 5) & 0x7f) == 1) kind = kFileCgm;
    }
  }
  if (kind == kFileEmpty) {
    std::rewind(f);
    kind = sniff_text(f);
  }
  return kind;
}

int detect_file_type(GlobalState *st, const char *name, int *width, int *height) {
  *width = 0;
  *height = 0;
  FILE *f = name ? std::fopen(name, "rb") : nullptr;
  // A null name is treated like a file that cannot be opened.
  if (!f) return kFileUnreadable;
  const int kind = detect_file_kind(f, st->host_little_endian != 0, width, height);
  std::fclose(f);
  return kind;
}

// ---- Query routines -----------------------------------------------------------

int filtyp(const char *cfil) {
  GlobalState *st = enter_routine(0, 3, "filtyp");
  if (!st) return -1;
  int w, h;
  const int kind = detect_file_type(st, cfil, &w, &h);
  // Indexed by the kFile constants: kFilePng (8) gives 4 and both TIFF kinds give 3. A new kind
  // needs an entry here and in the table of filsiz. The -1 of kFileUnreadable must be caught
  // before the lookup.
  static const int kCodes[14] = {0, 6, 7, 1, 2, 8, 9, 10, 4, 3, 3, 5, 11, 12};
  if (kind == kFileUnreadable) {
    warn(st, 36);
    return -1;
  }
  return kCodes[kind];
}

int filsiz(const char *cfil, int *nw, int *nh) {
  GlobalState *st = enter_routine(0, 3, "filsiz");
  int w = 0, h = 0, code = -1;
  if (st) {
    const int kind = detect_file_type(st, cfil, &w, &h);
    // Kinds without a pixel size map to 0, so only a positive code comes with a width and height.
    static const int kCodes[14] = {0, 0, 0, 1, 2, 0, 0, 0, 4, 3, 3, 5, 0, 0};
    if (kind == kFileUnreadable)
      warn(st, 36);
    else
      code = kCodes[kind];
  }
  // The outputs are written on failure too, as zeros, and a null pointer is skipped.
  if (code <= 0) w = h = 0;
  if (nw) *nw = w;
  if (nh) *nh = h;
  return code;
}

// ---- Options ---------------------------------------------------------------------

void filbox(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_query("filbox");
  // The converted y is the one checked and stored, so incfil can use the box directly.
  const int y = apply_page_origin_y(st, ny);
  if (nx < 0 || y < 0) {
    warn_detail_integer(st, 1, nx < y ? nx : y);
  } else if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
  } else if (int64_t(nx) + nw - 1 > st->page_width || int64_t(y) + nh - 1 > st->page_height) {
    // Plot units run from 0 to page_width inclusive: with page_width 2099, a box at 0 may be 2100
    // wide. The sums are 64-bit so that large arguments cannot wrap past the test. A rejected call
    // keeps the earlier box.
    warn(st, 2);
  } else {
    st->file_box_set = 1;
    st->file_box[0] = nx;
    st->file_box[1] = y;
    st->file_box[2] = nw;
    st->file_box[3] = nh;
  }
}

void filwin(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_query("filwin");
  // Unlike filbox, this applies no page-origin conversion to ny and checks no upper limit.
  if (nx < 0 || ny < 0) {
    warn_detail_integer(st, 1, nx < ny ? nx : ny);
  } else if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
  } else {
    st->file_window_set = 1;
    st->file_window[0] = nx;
    st->file_window[1] = ny;
    st->file_window[2] = nw;
    st->file_window[3] = nh;
  }
}

void filclr(const char *copt) {
  GlobalState *st = enter_query("filclr");
  const int k = match_keyword(st, copt, "ALL +NONE", 2);
  // Keywords count from 1, so ALL is stored as 0 and NONE as 1; no match keeps the earlier mode.
  if (k > 0) st->file_colour_mode = static_cast<uint8_t>(k - 1);
}

// ---- Inclusion ---------------------------------------------------------------------

void incfil(const char *cfil) {
  GlobalState *st = enter_routine(1, 3, "incfil");
  if (!st) return;
  int iw, ih;
  const int kind = detect_file_type(st, cfil, &iw, &ih);
  if (kind == kFileUnreadable) {
    warn(st, 36);
    return;
  }
  // Some recognised kinds, such as PostScript, PDF and WMF, have no player or reader here and are
  // refused like an empty file.
  if (kind != kFileMetafile && kind != kFileCgm && !is_raster_file_kind(kind)) {
    warn(st, 56);
    return;
  }
  const int d = st->device_code;
  const bool raster_kind = is_raster_file_kind(kind);
  // Pixels go to windows, rasters and the images of PostScript and PDF pages.
  if (raster_kind && !is_screen_window(d) && !is_postscript_or_pdf(d) && !is_raster(d)) {
    warn(st, 40);
    return;
  }
  // Without a box the whole page is used; the + 1 turns the last coordinate into an extent.
  int x = 0, y = 0, w = st->page_width + 1, h = st->page_height + 1;
  // incfil itself does not clear this flag, so a box stays in force for later calls.
  if (st->file_box_set) {
    x = st->file_box[0];
    y = st->file_box[1];
    w = st->file_box[2];
    h = st->file_box[3];
  }
  if (kind == kFileMetafile || kind == kFileCgm) {
    const int result = kind == kFileMetafile ? play_text_metafile(st, cfil, x, y, w, h) : play_cgm(st, cfil, x, y, w, h);
    // The player may have left another routine name behind; the warnings below belong to incfil.
    copy_string(st->routine_name, "incfil", 8);
    if (result == kPlayOpenError) {
      warn(st, 36);
      return;
    }
    if (result == kPlayIncomplete && kind == kFileMetafile) {
      warn_message(st, 122, "The GKSKEL file is not complete!");
      return;
    }
    if (result == kPlayNoPicture) {
      warn(st, 56);
      return;
    }
    // A CGM cut short has already been warned about, so it ends here silently and without a frame.
    if (result != 0) return;
  } else {
    include_raster_file(st, cfil, kind, x, y, w, h, iw, ih);
  }
  // The frame follows the box, not the picture inside it. It is left out for raster files under
  // scaling mode 2, except on PostScript and PDF.
  if (st->frame_thickness != 0 && !(raster_kind && st->include_scaling == 2 && !is_postscript_or_pdf(d)))
    draw_rectangle_frame(st, x, y, w, h, st->frame_thickness, 0.0);
}

void zwqlogo(int nx, int ny, int nsize, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "zwqlogo");
  if (!st) return;
  KeepRoutineName keep(st);
  const int d = st->device_code;
  if (!is_screen_window(d) && !is_postscript_or_pdf(d) && !is_raster(d)) {
    warn(st, 40);
    return;
  }
  const int kind = match_keyword(st, copt, "NOTE+TEXT", 2);
  if (kind == 0) return;
  char dir[257];
  installation_directory(st, dir, sizeof dir - 1);
  struct LogoSize {
    int size, note_w, note_h, text_w, text_h;
  };
  static const LogoSize kSizes[6] = {{100, 100, 40, 100, 58},  {125, 124, 52, 124, 71},
                                     {150, 149, 65, 148, 82},  {175, 176, 76, 176, 96},
                                     {200, 200, 100, 200, 120}, {300, 300, 130, 300, 170}};
  const LogoSize *size = nullptr;
  // Only the listed sizes are accepted; there is no rounding to the nearest one.
  for (const LogoSize &s : kSizes)
    if (s.size == nsize) size = &s;
  if (!size) {
    warn_message(st, 152, "Bad size for ZWQ logo");
    return;
  }
  // incfil would otherwise frame the logo. No return lies between here and the restoring line at
  // the end.
  const int saved_frame = st->frame_thickness;
  st->frame_thickness = 0;
  int w = kind == 1 ? size->note_w : size->text_w;
  int h = kind == 1 ? size->note_h : size->text_h;
  // Only the box grows, not the file chosen: size 125 with NOTE goes from 124 x 52 to 372 x 156.
  if (is_postscript_or_pdf(d)) {
    w *= 3;
    h *= 3;
  }
  filbox(nx, ny, w, h);
  char name[320];
  // Size 100 gives logo100.gif for NOTE and logo100t.gif for TEXT.
  std::snprintf(name, sizeof name, "%s/zwq/logo%d%s", dir, nsize, kind == 1 ? ".gif" : "t.gif");
  incfil(name);
  st->frame_thickness = saved_frame;
}
