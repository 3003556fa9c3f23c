// Inclusion of graphics files into a plot: recognising a file's kind, the
// players of the library's own metafile and of binary CGM, and the raster
// half of incfil.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

// ---- File kinds ------------------------------------------------------------
// Codes of detect_file_type (filtyp and filsiz map them to their own codes).
constexpr int kFileUnreadable = -1;
constexpr int kFileEmpty = 0;
constexpr int kFileMetafile = 1;   // the own text metafile GKSKEL (and any unknown file)
constexpr int kFileCgm = 2;
constexpr int kFileBmp = 3;
constexpr int kFileGif = 4;
constexpr int kFileWmf = 5;
constexpr int kFileHpgl = 6;
constexpr int kFilePostScript = 7;
constexpr int kFilePng = 8;
constexpr int kFileTiff = 9;
constexpr int kFileTiff5 = 10;     // TIFF of five samples per pixel
constexpr int kFileBitmap = 11;    // the own "!Bitmap" file
constexpr int kFilePdf = 12;
constexpr int kFilePlaceableWmf = 13;

// Kinds that the raster readers decode.
constexpr bool is_raster_file_kind(int kind) {
  return kind == kFileBmp || kind == kFileGif || kind == kFilePng || kind == kFileTiff || kind == kFileTiff5;
}

// The kind of the named file; width and height (0 first) get the pixel size
// stored in the file for the kinds that carry one.
int detect_file_type(GlobalState *st, const char *name, int *width, int *height);
// The same over an open binary file, read from its start.
int detect_file_kind(FILE *file, bool host_little_endian, int *width, int *height);

// ---- Players -----------------------------------------------------------------
// Results of the players besides 0.
constexpr int kPlayOpenError = -1;
constexpr int kPlayIncomplete = -2;  // metafile without its end code; CGM cut short (warned)
constexpr int kPlayNoPicture = -3;   // a CGM file without a positive extent: nothing drawn

// The own metafile and binary CGM replayed into the box (upper-left corner,
// width, height in plot units) with their aspect ratio kept.
int play_text_metafile(GlobalState *st, const char *name, int x, int y, int w, int h);
int play_cgm(GlobalState *st, const char *name, int x, int y, int w, int h);
// The same over an open file, which the caller closes.
int play_text_metafile_file(GlobalState *st, FILE *file, int x, int y, int w, int h);
int play_cgm_file(GlobalState *st, FILE *file, int x, int y, int w, int h);

// The word source of the CGM player: 40 big-endian words at a time.
struct CgmWordReader {
  FILE *file;
  uint16_t buffer[40];
  int position;
  int count;
  bool first;
};
void cgm_reader_start(CgmWordReader *r, FILE *file);
// The next word in host order; false (after warning 194 "Unexpected end of
// CGM file") when the file holds no further word.
bool read_cgm_word(GlobalState *st, CgmWordReader *r, uint16_t *word);

// ---- Raster files in the page ----------------------------------------------------
// Draws the image file of the kind into the box (plot units) at, or scaled
// from, its pixel size iw x ih; the status word (0 success), already warned.
int include_raster_file(GlobalState *st, const char *name, int kind, int nx, int ny, int nw, int nh, int iw,
                        int ih);
// Loads an image file of a pixel kind for drawing it row by row: its size
// and a buffer of one RGB row (freed by the caller, who also releases the
// loaded image); null after the warning when it cannot.
uint8_t *open_image_rows(GlobalState *st, const char *name, int *w, int *h);
// The explicit colour word of red, green and blue bytes, as intrgb makes it.
inline int rgb_word(const uint8_t *p) { return 0x01000000 | (p[2] << 16) | (p[1] << 8) | p[0]; }

// ---- FITS ------------------------------------------------------------------------
struct FitsState {
  FILE *fits_file;
  int hdu_number;              // 1 = primary
  int64_t hdu_header_offset;   // byte position of the current HDU's first card
  int hdu_kind;                // 0 primary, 1 IMAGE, 2 TABLE, 3 BINTABLE
  int bitpix;                  // -1 when the header has none
  int naxis;                   // -1 when the header has none
  int64_t *axis_lengths;       // naxis values, -1 where a NAXISn card is missing
  int64_t data_offset;         // header position plus padded header length
};

// Opens the stream (which it owns from then on) as the thread's FITS file
// and reads its primary header; the status of fitsopn.
int fits_open_stream(GlobalState *st, FILE *file);

// ---- Fuzzing entries ---------------------------------------------------------------
// Each reads the bytes as one file through a memory stream into a plot on
// the virtual raster (the players, the raster inclusion) or without one
// (kind detection, FITS); the reader's result.
int metafile_fuzz_entry(const uint8_t *data, size_t size);
int cgm_fuzz_entry(const uint8_t *data, size_t size);
int file_type_fuzz_entry(const uint8_t *data, size_t size);
int fits_fuzz_entry(const uint8_t *data, size_t size);

// Closes an open FITS file with the record that holds it.
void fits_free(GlobalState *st);
