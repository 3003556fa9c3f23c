// The PDF writer: the document record, the byte and object writers, the
// content operators and the document structure around them.  The raster PDF
// writer builds a record of its own and uses pdf_write, pdf_begin_object and
// pdf_write_objects on it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

constexpr int kPdfStandardFonts = 35;

// One entry of the document outline.
struct PdfBookmark {
  int level;    // 0 CHAP .. 4 SUBP
  int page;     // page the bookmark points to
  char *title;  // heap copy, terminated
};

// Object kinds of the cross-reference bookkeeping.
enum : uint8_t {
  kPdfObjectOther = 0,
  kPdfObjectContent = 1,
  kPdfObjectPage = 2,
  kPdfObjectImage = 3,
  kPdfObjectForm = 4,
  kPdfObjectOutline = 5,
  kPdfObjectFont = 10,  // 10 + standard font index
};

struct PdfCompressor;
struct PdfDeflater;

struct PdfState {
  FILE *file;                // output file; unused in memory mode
  int page_first_object;     // first object of the current page
  int page_content_count;    // content streams begun on the current page
  int last_content_object;
  int64_t bytes_written;     // document bytes produced so far (the next object's offset)
  int next_object;
  int table_capacity;
  int media_width, media_height;
  int font_index;            // standard font of the open text object
  int font_size;             // its size in tenths of a point
  int stream_fill;
  int stream_capacity;
  int64_t memory_capacity;
  int fill_rgb[3];           // last fill colour, -1 before the first
  int stroke_rgb[3];         // last stroke colour, -1 before the first
  int image_count;
  int form_count;
  int image_width, image_height;
  int current_page;
  int bookmark_count;
  int64_t stream_start;      // bytes_written where the data of a plain stream began
  int64_t *object_offsets;   // table_capacity entries
  int image_mask;
  float clip_x1, clip_y1, clip_x2, clip_y2;
  float current_x, current_y;
  uint8_t *object_kinds;     // table_capacity entries
  uint8_t font_state[kPdfStandardFonts];  // 0 unused, 1 object pending, 2 written
  uint8_t path_open;
  uint8_t in_stream;
  uint8_t text_used;
  uint8_t buffering;
  uint8_t compress;
  uint8_t text_open;
  uint8_t memory_overflow;
  uint8_t memory_output;
  uint8_t rotate_page;
  uint8_t clip_active;
  unsigned char *stream_buffer;
  unsigned char *memory_buffer;
  uint8_t pen_state;         // 3 the next draw writes a move first, 2 a subpath goes on
  PdfBookmark *bookmarks;

  // Graphics state as written on the current page, so that it can be sent
  // again after a "Q" drops it; negative = the page default, nothing to send.
  double gs_line_width;
  int gs_line_cap;
  int gs_line_join;
  double gs_miter_limit;
  uint8_t stream_kind;       // kind of the object whose stream is open
  int64_t image_bytes;       // bytes of the open image stream so far
  uint8_t write_failed;      // a write to the file failed
  uint8_t table_failed;      // the object tables could not grow

  // Full content streams being deflated by worker threads, written in order.
  PdfCompressor *compressor;
  int async_pending;         // streams handed over and not yet written
  uint8_t draining;          // the pending streams are being written
  int64_t deferred_bytes;    // bytes kept behind them
  // Kept for the whole life of the record: the buffer content streams are
  // collected in (stream_buffer points to it while one is) and the deflate
  // state of the streams deflated in place.
  unsigned char *content_buffer;
  PdfDeflater *deflater;
};

// ---- Content (the operators of a page) -------------------------------------
void pdf_text(GlobalState *st, int c, const double *matrix, int angle, int font, int size);
void pdf_write_raw(GlobalState *st, const void *data, int n);

// ---- Bytes and objects -------------------------------------------------------
// n = -1 writes the terminated string data.
void pdf_write(PdfState *pdf, const void *data, int n);
// n = -1 creates the tables, -2 frees them; otherwise n must be next_object.
// Result 0, or 1 when memory ran short.
int pdf_begin_object(PdfState *pdf, int n, int kind);

// ---- Document structure --------------------------------------------------------
// mode 1 content stream, 2 font objects, 3 page object, 4 document end,
// 5 image object; step 1 begins a stream, any other step ends it.
void pdf_write_objects(PdfState *pdf, int mode, int step);
int pdf_write_outlines(PdfState *pdf);
void pdf_add_bookmark(GlobalState *st, const char *text, int level, int *status);
void pdf_copy_out(GlobalState *st, char *buffer, int n, int *result);
// Frees a document record and everything it holds (a file still open is
// closed); the raster PDF writer frees its own record with it.
void pdf_state_free(PdfState *pdf);
void pdf_write_form(GlobalState *st, const void *data, int length, double x, double y, double w, double h,
                    double px, double py, double pw, double ph, int compress, int rotate, int *status);

// ---- Stream pieces shared by the structure writer and the compressor --------
// Deflates n bytes at the default level with a state of its own; a malloc'ed
// result, or null.
unsigned char *pdf_deflate(const unsigned char *data, int n, int *out_length);
// The end of a stream dictionary and the data: deflated (packed) when given,
// else plain.  head opens the length line.
void pdf_write_stream_data(PdfState *pdf, const unsigned char *data, int n, const unsigned char *packed,
                           int packed_length, const char *head, const char *indent);
// Deflates a collected stream with the document's deflate state (reset for
// every stream: the bytes of a fresh state) and writes it as above.
void pdf_write_collected(PdfState *pdf, const unsigned char *data, int n, const char *head, const char *indent);
void pdf_deflater_free(PdfState *pdf);
// Bytes straight to the file or the memory document, counted in bytes_written.
void pdf_emit(PdfState *pdf, const unsigned char *data, int n);

// ---- Deflating content streams on worker threads ------------------------------
// Hands the content stream just ended (its data in content_buffer) to the
// workers and gives the writer a fresh content buffer; start = true starts the
// workers when they are not running yet.  False when that cannot be done: the
// caller then deflates the stream itself.
bool pdf_compress_handoff(PdfState *pdf, bool start);
// While streams are with the workers, the bytes written after them and the
// objects that begin there are kept behind them: false when nothing is
// pending (the caller writes the bytes, or records the offset, itself).
bool pdf_compress_defer(PdfState *pdf, const unsigned char *data, int n);
bool pdf_compress_mark(PdfState *pdf, int object);
// Writes every stream handed over and what follows it, in order, waiting for
// the workers.
void pdf_compress_drain(PdfState *pdf);
// Stops the workers; streams not yet written are discarded.
void pdf_compress_stop(PdfState *pdf);
// Number of workers of later documents: -1 as many as the machine offers (at
// most 4), 0 none (every stream deflated in place), n at most n.
void pdf_compress_workers(int n);

// Releases the document record with the state record that holds it.
void pdf_free(GlobalState *st);
