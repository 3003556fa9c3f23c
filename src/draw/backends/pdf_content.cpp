// PDF writer, page content: opening a document, the byte writer with its three
// routes (stream buffer, memory document, file), object numbering, and the
// operators of the content streams (paths, line attributes, colours,
// rectangles, text, clipping, images, page breaks).
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "draw/backends/pdf_writer.h"
#include "draw/backends/writers.h"
#include "kernel/kernel.h"
#include "platform/ps_widths/standard_fonts.h"

namespace {

// The memory document grows by at least this many bytes at a time.
constexpr int kMemoryStep = 512000;
// The object tables grow by this many entries at a time.
constexpr int kTableStep = 100;
// Half the length of the dot drawn for a line or a rectangle side of no length; the whole dot is
// 0.708, close to the 0.709 line width that pdf_open sets.
constexpr float kDotHalf = 0.354f;

// One content line, built before it is written.
struct Line {
  // Not zero-terminated: write() passes len. put and put_char drop what does not fit and keep the
  // last byte free.
  char text[128];
  int len = 0;
  void put(const char *s) {
    while (*s && len < static_cast<int>(sizeof text) - 1) text[len++] = *s++;
  }
  void put_char(char c) {
    if (len < static_cast<int>(sizeof text) - 1) text[len++] = c;
  }
  // A number, preceded by a blank unless it opens the line.
  void num(double x, int decimals) {
    if (len > 0 && len < static_cast<int>(sizeof text) - 1) text[len++] = ' ';
    // put_fixed writes straight into the array, so it is called only while more than 33 bytes are
    // left.
    if (len + 33 < static_cast<int>(sizeof text)) len += put_fixed(text + len, x, decimals);
  }
  void integer(long long v) {
    if (len > 0) put_char(' ');
    if (len + 21 < static_cast<int>(sizeof text)) len += put_decimal(text + len, v);
  }
  void write(PdfState *pdf) { pdf_write(pdf, text, len); }
};

// The tables exist from pdf_begin_object(-1) until pdf_begin_object(-2), so their presence also
// serves as the flag that a document is open.
bool document_open(const PdfState *pdf) { return pdf && pdf->object_offsets && pdf->object_kinds; }

void free_tables(PdfState *pdf) {
  std::free(pdf->object_offsets);
  std::free(pdf->object_kinds);
  pdf->object_offsets = nullptr;
  pdf->object_kinds = nullptr;
  pdf->table_capacity = 0;
}

// Bytes that go into the memory document; growth failure marks the overflow
// but the length keeps counting.
void write_memory(PdfState *pdf, const unsigned char *data, int n) {
  // With 500000 bytes written and capacity 512000, a write of 1000000 ends at 1500000. One step
  // gives 1024000, which is too little, so the buffer grows to 2012000. A write ending at 512010
  // takes just the one step.
  int64_t end = pdf->bytes_written + n;
  if (end > pdf->memory_capacity && !pdf->memory_overflow) {
    int64_t want = pdf->memory_capacity + kMemoryStep;
    if (want < end) want = end + kMemoryStep;
    // Capacity stays within INT_MAX. When realloc fails the old buffer is still valid and still
    // owned by pdf, but after the overflow mark nothing more is copied into it.
    void *grown = want <= INT_MAX ? std::realloc(pdf->memory_buffer, static_cast<size_t>(want)) : nullptr;
    if (grown) {
      pdf->memory_buffer = static_cast<unsigned char *>(grown);
      pdf->memory_capacity = want;
    } else {
      pdf->memory_overflow = 1;
    }
  }
  if (!pdf->memory_overflow && end <= pdf->memory_capacity && pdf->memory_buffer)
    std::memcpy(pdf->memory_buffer + pdf->bytes_written, data, static_cast<size_t>(n));
  pdf->bytes_written = end;
}

// Bytes outside a collected stream: behind the streams still being
// deflated, else out at once.
void write_direct(PdfState *pdf, const unsigned char *data, int n) {
  // When the bytes cannot be deferred, pdf_compress_defer has already written the pending streams
  // (or they are being written now), so emitting directly keeps the document order.
  if (pdf->async_pending > 0 && pdf_compress_defer(pdf, data, n)) return;
  pdf_emit(pdf, data, n);
}

// Appends one component and a blank, so the operator can follow directly. Values outside 0 to 255
// count as the nearer end.
void put_component(Line *line, int v) {
  if (v <= 0) {
    line->put("0 ");
  } else if (v >= 255) {
    line->put("1 ");
  } else {
    char number[40];
    int n = put_fixed(number, v / 255.0, 3);
    // Pads on the left to five columns: a number of four characters gets one extra blank.
    for (int i = n; i < 5; ++i) line->put_char(' ');
    line->put(number);
    line->put_char(' ');
  }
}

// The operator string brings its own newline: red 255, 0, 0 with "RG\n" gives "1 0 0 RG".
void write_colour(PdfState *pdf, const int rgb[3], const char *op) {
  Line line;
  for (int i = 0; i < 3; ++i) put_component(&line, rgb[i]);
  line.put(op);
  line.write(pdf);
}

// Path operators may not stand inside a text object, so this runs before anything that draws lines
// or fills.
void close_text(PdfState *pdf) {
  if (pdf->text_open) {
    pdf_write(pdf, "ET\n", 3);
    pdf->text_open = 0;
  }
}

void stroke_path(PdfState *pdf) {
  if (pdf->path_open) {
    pdf_write(pdf, "S\n", 2);
    pdf->path_open = 0;
    // Stroking uses up the path. State 3 makes the next line_to send a new move from current_x,
    // current_y, so a line interrupted here goes on from the same point.
    pdf->pen_state = 3;
  }
}

void write_value_op(PdfState *pdf, double v, int decimals, const char *op) {
  Line line;
  line.num(v, decimals);
  line.put(op);
  line.write(pdf);
}

void write_int_op(PdfState *pdf, int v, const char *op) {
  Line line;
  line.integer(v);
  line.put(op);
  line.write(pdf);
}

// After a "Q" the width, cap, join, miter limit and colours are those saved
// by the matching "q"; sending the current ones again keeps what follows
// drawn as set.
void restore_graphics_state(PdfState *pdf) {
  // Negative values (below 1 for the miter limit) mean not set, and nothing is sent for them,
  // which leaves the PDF default in force. Whoever changes one of these attributes in the stream
  // must also store it in its field, or it is lost after the next "Q".
  if (pdf->gs_line_width >= 0) write_value_op(pdf, pdf->gs_line_width, 3, " w\n");
  if (pdf->gs_line_cap >= 0) write_int_op(pdf, pdf->gs_line_cap, " J\n");
  if (pdf->gs_line_join >= 0) write_int_op(pdf, pdf->gs_line_join, " j\n");
  if (pdf->gs_miter_limit >= 1) write_value_op(pdf, pdf->gs_miter_limit, 3, " M\n");
  if (pdf->stroke_rgb[0] >= 0) write_colour(pdf, pdf->stroke_rgb, "RG\n");
  if (pdf->fill_rgb[0] >= 0) write_colour(pdf, pdf->fill_rgb, "rg\n");
}

// Ends clipping by popping the state saved by clip_on; the attributes are sent after the "Q",
// since the "Q" would undo them.
void end_clip(PdfState *pdf) {
  if (pdf->clip_active) {
    pdf_write(pdf, "Q\n", 2);
    pdf->clip_active = 0;
    restore_graphics_state(pdf);
  }
}

// A new page starts from the PDF defaults; without this reset, ending a clip there would bring
// back the line attributes of the page before.
void reset_page_graphics_state(PdfState *pdf) {
  pdf->gs_line_width = -1;
  pdf->gs_line_cap = -1;
  pdf->gs_line_join = -1;
  pdf->gs_miter_limit = -1;
}

void line_to(PdfState *pdf, double x, double y) {
  // The current point is stored as float, so the new one is narrowed before the comparison; a
  // double such as 0.1 would never equal its stored float.
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  float d = 0;
  if (fx == pdf->current_x && fy == pdf->current_y) {
    // With a path already drawn to this point a zero-length line adds nothing. After a move it
    // becomes a dot: a move and draw at (100, 50) run from x = 99.646 to 100.354, rounded to two
    // decimals in the file.
    if (pdf->pen_state == 2) return;
    d = kDotHalf;
  }
  Line line;
  if (pdf->pen_state == 3) {
    line.num(static_cast<double>(pdf->current_x) - d, 2);
    line.num(pdf->current_y, 2);
    line.put(" m\n");
  }
  // The draw's numbers start a line of their own after the move.
  Line draw;
  draw.num(x + d, 2);
  draw.num(y, 2);
  draw.put(" l\n");
  // Move and draw go out in one write where they fit, so a full stream buffer cannot separate
  // them.
  if (line.len + draw.len < static_cast<int>(sizeof line.text)) {
    std::memcpy(line.text + line.len, draw.text, static_cast<size_t>(draw.len));
    line.len += draw.len;
    line.write(pdf);
  } else {
    line.write(pdf);
    draw.write(pdf);
  }
  pdf->path_open = 1;
  // The undisplaced point is stored, so the line after a dot starts at its centre.
  pdf->current_x = fx;
  pdf->current_y = fy;
  pdf->pen_state = 2;
}

void clip_on(PdfState *pdf) {
  if (pdf->clip_active) {
    // A new clip path is intersected with the one in force, so the old clip has to be popped first
    // or the area could only shrink. It also keeps the nesting at one level. The attributes are
    // sent again before the new "q", which then saves the current ones.
    pdf_write(pdf, "Q\n", 2);
    restore_graphics_state(pdf);
  }
  pdf_write(pdf, "q\n", 2);
  Line line;
  line.num(pdf->clip_x1, 2);
  line.num(pdf->clip_y1, 2);
  line.put(" m\n");
  line.write(pdf);
  line.len = 0;
  line.num(pdf->clip_x2, 2);
  line.num(pdf->clip_y1, 2);
  line.put(" l\n");
  line.write(pdf);
  line.len = 0;
  line.num(pdf->clip_x2, 2);
  line.num(pdf->clip_y2, 2);
  line.put(" l\n");
  line.write(pdf);
  line.len = 0;
  line.num(pdf->clip_x1, 2);
  line.num(pdf->clip_y2, 2);
  line.put(" l\n");
  line.write(pdf);
  // "W" takes the closed rectangle as the clip path and "n" ends the path without painting it.
  pdf_write(pdf, "h W n\n", 6);
  pdf->clip_active = 1;
}

// Ends the document: the last page and the structure after it.
void end_document(GlobalState *st, PdfState *pdf) {
  // The "Q" has to go into the page's content before that stream is ended, so that each "q" has
  // its partner.
  if (pdf->clip_active) {
    pdf_write(pdf, "Q\n", 2);
    pdf->clip_active = 0;
  }
  pdf_write_objects(pdf, 1, 2);
  pdf_write_objects(pdf, 2, 0);
  pdf_write_objects(pdf, 3, 0);
  pdf_write_objects(pdf, 4, 0);
  bool failed = pdf->write_failed != 0;
  if (!pdf->memory_output && pdf->file) {
    if (std::ferror(pdf->file)) failed = true;
    // The C library buffers output, so a full disk may show only when fclose flushes; its result
    // counts as much as those of the writes.
    if (std::fclose(pdf->file) != 0) failed = true;
    pdf->file = nullptr;
  }
  for (int i = 0; i < pdf->bookmark_count; ++i) std::free(pdf->bookmarks[i].title);
  std::free(pdf->bookmarks);
  pdf->bookmarks = nullptr;
  pdf->bookmark_count = 0;
  // Stopping frees streams that are still pending without writing them, so it may come only after
  // the whole structure has been written.
  pdf_compress_stop(pdf);
  const bool tables_failed = pdf->table_failed != 0;
  // Releases the tables, which closes the document: later drawing calls return at their
  // document_open test until pdf_open runs again.
  pdf_begin_object(pdf, -2, 0);
  // A document that did not reach its file, or whose object table is short,
  // must not look complete.
  if (failed) warn_detail_text(st, 36, st->plot_file_name);
  if (tables_failed) warn(st, 53);
}

}  // namespace

// The last stage for all document bytes, in memory or in the file. bytes_written advances even
// when writing fails, so it stays the position from which object offsets are taken.
void pdf_emit(PdfState *pdf, const unsigned char *data, int n) {
  if (pdf->memory_output) {
    write_memory(pdf, data, n);
    return;
  }
  if (pdf->file && std::fwrite(data, 1, static_cast<size_t>(n), pdf->file) != static_cast<size_t>(n))
    pdf->write_failed = 1;
  if (!pdf->file) pdf->write_failed = 1;
  pdf->bytes_written += n;
}

// A length of -1 means a zero-terminated string; zero and other negative lengths write nothing.
// Image data is first cut to size, then bytes of a buffered stream are collected, and the rest
// goes to write_direct.
void pdf_write(PdfState *pdf, const void *data, int n) {
  if (!pdf || !data) return;
  if (n == -1) n = static_cast<int>(std::strlen(static_cast<const char *>(data)));
  if (n <= 0) return;
  const unsigned char *bytes = static_cast<const unsigned char *>(data);
  if (pdf->in_stream && pdf->stream_kind == kPdfObjectImage) {
    // An image stream holds exactly the pixels its dictionary announces.
    int64_t room = static_cast<int64_t>(pdf->image_width) * pdf->image_height * 3 - pdf->image_bytes;
    // Surplus pixels are dropped without a message: a 2 by 2 image holds 12 bytes, so after 10 a
    // write of 5 keeps 2.
    if (room <= 0) return;
    if (n > room) n = static_cast<int>(room);
    pdf->image_bytes += n;
  }
  if (pdf->buffering && pdf->in_stream) {
    // A write is not split over two buffers. With 299990 of 300000 bytes filled, a write of 20
    // ends this content stream and goes whole into the next, so one page can own several content
    // objects.
    if (pdf->stream_fill + static_cast<int64_t>(n) > pdf->stream_capacity) {
      if (pdf->stream_kind != kPdfObjectContent) return;  // cannot happen: clamped above
      pdf_write_objects(pdf, 1, 3);
      pdf_write_objects(pdf, 1, 1);
    }
    // Tested afresh because ending and starting a stream above changes the buffer and its fill.
    if (pdf->buffering && pdf->stream_buffer && pdf->stream_fill + static_cast<int64_t>(n) <= pdf->stream_capacity) {
      std::memcpy(pdf->stream_buffer + pdf->stream_fill, bytes, static_cast<size_t>(n));
      pdf->stream_fill += n;
      return;
    }
    if (pdf->buffering) {
      // Larger than an empty stream buffer: this stream goes out plain.
      pdf_write_objects(pdf, 1, 2);
      pdf->compress = 0;
      pdf_write_objects(pdf, 1, 1);
      pdf->compress = 1;
    }
  }
  write_direct(pdf, bytes, n);
}

// Three uses: n = -1 sets up empty tables, n = -2 releases them, and any other n begins object n,
// recording its offset and writing its "obj" line. Returns 0 on success and 1 on failure.
int pdf_begin_object(PdfState *pdf, int n, int kind) {
  if (!pdf) return 1;
  if (n == -1) {
    free_tables(pdf);
    pdf->object_offsets = static_cast<int64_t *>(std::calloc(kTableStep, sizeof(int64_t)));
    pdf->object_kinds = static_cast<uint8_t *>(std::calloc(kTableStep, 1));
    pdf->table_failed = 0;
    if (!pdf->object_offsets || !pdf->object_kinds) {
      free_tables(pdf);
      return 1;
    }
    pdf->table_capacity = kTableStep;
    // Numbers below 3 can never be begun through this function, because n must equal next_object.
    pdf->next_object = 3;
    return 0;
  }
  if (n == -2) {
    pdf_compress_stop(pdf);
    free_tables(pdf);
    return 0;
  }
  if (!document_open(pdf) || n != pdf->next_object) return 1;
  int result = 0;
  if (n >= pdf->table_capacity) {
    int grown = pdf->table_capacity + kTableStep;
    void *offsets = std::realloc(pdf->object_offsets, sizeof(int64_t) * static_cast<size_t>(grown));
    // A successful realloc has released the old block, so the new pointer is stored at once, even
    // if the second table then fails to grow. table_capacity rises only when both have grown, so
    // any index below it is valid in both.
    if (offsets) pdf->object_offsets = static_cast<int64_t *>(offsets);
    void *kinds = offsets ? std::realloc(pdf->object_kinds, static_cast<size_t>(grown)) : nullptr;
    if (kinds) pdf->object_kinds = static_cast<uint8_t *>(kinds);
    if (offsets && kinds) {
      for (int i = pdf->table_capacity; i < grown; ++i) {
        pdf->object_offsets[i] = 0;
        pdf->object_kinds[i] = 0;
      }
      pdf->table_capacity = grown;
    } else {
      // The object is still written and numbered, only its entry is missing; end_document reports
      // this with warning 53.
      pdf->table_failed = 1;
      result = 1;
    }
  }
  // The offset is taken before the "obj" line is written, since it must point at that line. For a
  // marked object, write_deferred fills it in later; if marking fails, the pending streams have
  // been written and bytes_written is right.
  if (n < pdf->table_capacity) {
    // Behind streams still being deflated the offset is known when they are
    // written.
    if (!(pdf->async_pending > 0 && pdf_compress_mark(pdf, n))) pdf->object_offsets[n] = pdf->bytes_written;
    pdf->object_kinds[n] = static_cast<uint8_t>(kind);
  }
  Line line;
  line.integer(n);
  line.put(" 0 obj\n");
  line.write(pdf);
  pdf->next_object = n + 1;
  if (kind == kPdfObjectContent) {
    pdf->page_content_count++;
    pdf->last_content_object = n;
  }
  return result;
}

void pdf_open(GlobalState *st, const char *file_name, int width, int height, int options, int rotate,
              int *status) {
  // The state is allocated once, zeroed, and reused by later documents. The status becomes 0 on
  // success, -1 when the file cannot be opened and -2 when memory runs out.
  PdfState *pdf = st->pdf_state;
  if (!pdf) {
    pdf = static_cast<PdfState *>(std::calloc(1, sizeof(PdfState)));
    if (!pdf) {
      *status = -2;
      return;
    }
    st->pdf_state = pdf;
  }
  // What an earlier document that never reached its end left behind.
  pdf_compress_stop(pdf);
  if (pdf->file) {
    std::fclose(pdf->file);
    pdf->file = nullptr;
  }
  // stream_buffer is either the content buffer, which is kept for reuse, or an allocation of its
  // own, which is freed here.
  if (pdf->stream_buffer != pdf->content_buffer) std::free(pdf->stream_buffer);
  pdf->stream_buffer = nullptr;
  for (int i = 0; i < pdf->bookmark_count; ++i) std::free(pdf->bookmarks[i].title);
  std::free(pdf->bookmarks);
  pdf->bookmarks = nullptr;
  pdf->bookmark_count = 0;
  pdf->in_stream = 0;
  pdf->stream_fill = 0;
  pdf->write_failed = 0;

  pdf->memory_overflow = 0;
  pdf->clip_active = 0;
  // Bit 0 of options asks for compression and bit 1 for a document in memory, so 3 asks for both
  // and 2 for an uncompressed one in memory.
  pdf->compress = static_cast<uint8_t>(options & 1);
  pdf->buffering = pdf->compress;
  pdf->memory_output = static_cast<uint8_t>((options >> 1) & 1);
  pdf->rotate_page = static_cast<uint8_t>(rotate != 0);
  *status = 0;
  // -1 marks a colour as not set, so restore_graphics_state sends none until pdf_set_colour has
  // run.
  for (int i = 0; i < 3; ++i) {
    pdf->fill_rgb[i] = -1;
    pdf->stroke_rgb[i] = -1;
  }
  pdf->image_count = 0;
  pdf->form_count = 0;
  pdf->current_page = 1;
  if (pdf_begin_object(pdf, -1, 0) != 0) {
    *status = -2;
    return;
  }
  // A document kept in memory lives until it is copied out or the next PDF
  // plot begins.
  std::free(pdf->memory_buffer);
  pdf->memory_buffer = nullptr;
  pdf->memory_capacity = 0;
  if (pdf->memory_output) {
    pdf->memory_capacity = kMemoryStep;
    pdf->memory_buffer = static_cast<unsigned char *>(std::malloc(kMemoryStep));
    if (!pdf->memory_buffer) {
      pdf->memory_capacity = 0;
      *status = -2;
      // Releasing the tables on failure leaves the document closed, so drawing calls that follow
      // do nothing.
      pdf_begin_object(pdf, -2, 0);
      return;
    }
  } else {
    // Binary mode matters: a translated newline would shift the bytes against the recorded object
    // offsets.
    pdf->file = std::fopen(file_name, "wb");
    if (!pdf->file) {
      *status = -1;
      pdf_begin_object(pdf, -2, 0);
      return;
    }
  }
  pdf->media_width = width;
  pdf->media_height = height;
  pdf->bytes_written = 0;
  pdf->page_first_object = 1;
  pdf->page_content_count = 0;
  pdf->path_open = 0;
  pdf->text_used = 0;
  pdf->text_open = 0;
  pdf->pen_state = 3;
  pdf->current_x = 0;
  pdf->current_y = 0;
  for (uint8_t &f : pdf->font_state) f = 0;
  pdf_write(pdf, "%PDF-1.3\n", -1);
  pdf_write_objects(pdf, 1, 1);
  pdf_write(pdf, "0.709 w\n2 J\n2 j\n", -1);
  // These fields repeat the values just written (square caps, bevel joins), so they can be sent
  // again after a "Q". The miter limit was not written and stays unset.
  pdf->gs_line_width = 0.709;
  pdf->gs_line_cap = 2;
  pdf->gs_line_join = 2;
  pdf->gs_miter_limit = -1;
}

// Carries out one pen code; for codes that set an attribute, x and y carry its value. An open text
// is ended for every code, and an open path is stroked for all but 2, which extends it, and 5,
// which fills it.
void pdf_pen(GlobalState *st, double x, double y, int code) {
  PdfState *pdf = st->pdf_state;
  if (!document_open(pdf)) return;
  close_text(pdf);
  if (code != 2 && code != 5) stroke_path(pdf);
  switch (code) {
    case 1:
      end_document(st, pdf);
      break;
    case 2:
      line_to(pdf, x, y);
      break;
    case 3:
      // A move writes nothing; line_to sends it with the first draw, so repeated moves leave no
      // trace in the file.
      pdf->current_x = static_cast<float>(x);
      pdf->current_y = static_cast<float>(y);
      pdf->pen_state = 3;
      break;
    case 4:
      // The clip must be popped while the old page's stream is still open. The old page's objects
      // are written before page_first_object takes the next free number, from which the new page
      // counts.
      if (pdf->clip_active) pdf_write(pdf, "Q\n", 2);
      pdf->clip_active = 0;
      pdf_write_objects(pdf, 1, 3);
      pdf_write_objects(pdf, 2, 0);
      pdf_write_objects(pdf, 3, 0);
      pdf->current_page++;
      pdf->page_content_count = 0;
      pdf->page_first_object = pdf->next_object;
      pdf_write_objects(pdf, 1, 1);
      reset_page_graphics_state(pdf);
      break;
    case 5:
      // Filling needs a path; a lone move leaves nothing to close.
      if (pdf->path_open) pdf_write(pdf, "h\nf*\n", 5);
      pdf->path_open = 0;
      pdf->pen_state = 3;
      break;
    case 6:
      write_value_op(pdf, x, 3, " w\n");
      // Stored without sign because a negative width means not set.
      pdf->gs_line_width = std::fabs(x);
      break;
    case 7:
      // Adding 0.5 before the cut rounds to the nearest whole number, so 0.9999 gives 1 and not 0.
      write_int_op(pdf, static_cast<int>(x + 0.5), " j\n");
      pdf->gs_line_join = static_cast<int>(x + 0.5);
      break;
    case 8:
      write_int_op(pdf, static_cast<int>(x + 0.5), " J\n");
      pdf->gs_line_cap = static_cast<int>(x + 0.5);
      break;
    case 9: {
      // The miter limit is a ratio of at least 1 in PDF.
      double m = x < 1.0 ? 1.0 : x;
      write_value_op(pdf, m, 3, " M\n");
      pdf->gs_miter_limit = m;
      break;
    }
    case 10: {
      // An image is an object of its own, so the page's content stream has to end before it. Code
      // 11 ends the image and opens a new content stream for the rest of the page.
      pdf_write_objects(pdf, 1, 2);
      pdf->image_width = static_cast<int>(x);
      pdf->image_height = static_cast<int>(y);
      // The size must be set before the image object is begun, as pdf_write limits the data by it.
      // A size of 0 lets no pixel bytes through.
      if (pdf->image_width < 0) pdf->image_width = 0;
      if (pdf->image_height < 0) pdf->image_height = 0;
      pdf_write_objects(pdf, 5, 1);
      break;
    }
    case 11:
      if (pdf->in_stream && pdf->stream_kind == kPdfObjectImage) pdf_write_objects(pdf, 5, 2);
      pdf_write_objects(pdf, 1, 1);
      // This "q" is matched by the "Q" of code 14, so the matrices of codes 12 to 14 apply to this
      // image alone.
      pdf_write(pdf, "q\n", 2);
      break;
    case 12: {
      Line line;
      line.put("1 0 0 1");
      line.num(x, 2);
      line.num(y, 2);
      line.put(" cm\n");
      line.write(pdf);
      break;
    }
    case 13:
      // A quarter turn counter-clockwise. Each "cm" acts before those already sent, so with codes
      // 12, 13, 14 in that order the image is scaled first, then turned, then moved.
      pdf_write(pdf, "0 1 -1 0 0 0 cm\n", -1);
      break;
    case 14: {
      Line line;
      // PDF paints an image into the unit square, so x and y here are its width and height on the
      // page.
      line.num(x, 2);
      line.put(" 0 0");
      line.num(y, 2);
      line.put(" 0 0 cm\n");
      line.write(pdf);
      line.len = 0;
      line.put("/Image");
      line.len += std::snprintf(line.text + line.len, sizeof line.text - line.len, "%d", pdf->image_count);
      line.put(" Do\nQ\n");
      line.write(pdf);
      break;
    }
    case 15:
      pdf->image_mask = static_cast<int>(x + 0.5);
      break;
    case 16:
      // Codes 16 and 17 only store two opposite corners; clipping changes when code 18 follows.
      pdf->clip_x1 = static_cast<float>(x);
      pdf->clip_y1 = static_cast<float>(y);
      break;
    case 17:
      pdf->clip_x2 = static_cast<float>(x);
      pdf->clip_y2 = static_cast<float>(y);
      break;
    case 18:
      // Zero turns clipping on with the stored corners, and any other value ends it.
      if (static_cast<int>(x + 0.5) != 0)
        end_clip(pdf);
      else
        clip_on(pdf);
      break;
    default:
      break;
  }
}

void pdf_set_colour(GlobalState *st, int red, int green, int blue, int which) {
  PdfState *pdf = st->pdf_state;
  if (!document_open(pdf)) return;
  // The path so far has to be stroked before the change, or it would come out in the new colour.
  stroke_path(pdf);
  close_text(pdf);
  int *rgb = which == 1 ? pdf->fill_rgb : pdf->stroke_rgb;
  // Clamping also keeps a set colour from looking like the -1 that means not set.
  rgb[0] = red < 0 ? 0 : red > 255 ? 255 : red;
  rgb[1] = green < 0 ? 0 : green > 255 ? 255 : green;
  rgb[2] = blue < 0 ? 0 : blue > 255 ? 255 : blue;
  write_colour(pdf, rgb, which == 1 ? "rg\n" : "RG\n");
}

// Does not end an open path or text itself, so the caller must have done so, for example through
// pdf_set_colour.
void pdf_fill_rect(GlobalState *st, double x, double y, double width, double height) {
  PdfState *pdf = st->pdf_state;
  if (!document_open(pdf)) return;
  // The corners are rounded, not the sizes: rectangles that share an edge
  // keep sharing it in the file, with no sliver of paper between them.  A
  // side of no length becomes a dot of its own size.
  auto hundredths = [](double v) { return std::round(v * 100.0) / 100.0; };
  // The dot is centred on the given position: x moves back by 0.354 and the width becomes 0.708.
  if (std::fabs(width) < 0.01) {
    x -= kDotHalf;
    width = 2 * kDotHalf;
  } else {
    // For x = 10.004 and width 5.004 the right edge 15.008 becomes 15.01 and the left 10.00,
    // giving width 5.01. A neighbour starting at 15.008 also rounds to 15.01; rounding the width
    // to 5.00 would leave a gap of 0.01.
    const double x2 = hundredths(x + width);
    x = hundredths(x);
    width = x2 - x;
  }
  if (std::fabs(height) < 0.01) {
    y -= kDotHalf;
    height = 2 * kDotHalf;
  } else {
    const double y2 = hundredths(y + height);
    y = hundredths(y);
    height = y2 - y;
  }
  Line line;
  line.num(x, 2);
  line.num(y, 2);
  line.num(width, 2);
  line.num(height, 2);
  line.put(" re\nf\n");
  line.write(pdf);
}

// corners holds six floats per triangle, x and y of each corner in turn, so the third corner of
// triangle 1 is at 10 and 11.
void pdf_fill_triangles(GlobalState *st, const float *corners, int count, bool last) {
  PdfState *pdf = st->pdf_state;
  if (!document_open(pdf) || count < 0) return;
  stroke_path(pdf);
  close_text(pdf);
  // Each triangle a subpath of its own; "f" closes them.  With one winding
  // rule over triangles turned alike, shared edges lie inside the path.
  for (int t = 0; t < count; ++t) {
    for (int k = 0; k < 3; ++k) {
      Line line;
      line.num(corners[6 * t + 2 * k], 2);
      line.num(corners[6 * t + 2 * k + 1], 2);
      line.put(k == 0 ? " m\n" : " l\n");
      line.write(pdf);
    }
  }
  // Without last the path stays unpainted for the next call to add to, so nothing else may be
  // drawn in between. path_open is not set, which keeps stroke_path from stroking these triangles.
  if (last) pdf_write(pdf, "f\n", 2);
  pdf->pen_state = 3;
}

// Shows one character. The text object stays open over successive calls with the same font and
// size, and each character gets its own absolute matrix. matrix holds the four direction terms,
// the position in 4 and 5, and the horizontal scale in 6; size is in tenths, so 120 means 12.0.
void pdf_text(GlobalState *st, int c, const double *matrix, int angle, int font, int size) {
  PdfState *pdf = st->pdf_state;
  if (!document_open(pdf) || !matrix) return;
  // Keeps the index inside font_state.
  if (font < 0 || font >= kPdfStandardFonts) font = 0;
  stroke_path(pdf);
  if (pdf->text_open && (font != pdf->font_index || size != pdf->font_size)) close_text(pdf);
  pdf->font_index = font;
  pdf->font_size = size;
  pdf->text_used = 1;
  if (pdf->font_state[font] == 0) pdf->font_state[font] = 1;
  Line line;
  if (!pdf->text_open) {
    pdf_write(pdf, "BT\n", 3);
    line.put("/F");
    line.len += put_decimal(line.text + line.len, font + 1);
    line.num(size / 10.0, 1);
    line.put(" Tf\n");
    line.write(pdf);
    line.len = 0;
    // The scale goes out as a whole percentage with the fraction cut off, so 0.755 gives 75. It is
    // sent only when a text object opens.
    line.integer(static_cast<long long>(matrix[6] * 100));
    line.put(" Tz\n");
    line.write(pdf);
    pdf->text_open = 1;
  }
  line.len = 0;
  if (angle == 0) {
    line.put("1 0 0 1");
  } else if (angle == 90) {
    line.put("0 1 -1 0");
  } else {
    for (int i = 0; i < 4; ++i) line.num(matrix[i], 2);
  }
  line.num(matrix[4], 2);
  line.num(matrix[5], 2);
  line.put(" Tm\n");
  line.write(pdf);

  // Accented letters and signs go out as Latin-1 in octal; codes beyond the
  // table become a blank, also in octal.
  int code = c < 0 ? 32 : c;
  const bool latin1 = code >= 127;
  if (latin1) {
    code = internal_to_latin1(code);
    // A character with no Latin-1 counterpart is shown as a blank.
    if (code == 0) code = 32;
  }
  // Large enough for the longest case: parenthesis, backslash, 11 octal digits of a 32-bit value
  // and the 5 closing bytes make 18.
  char text[24];
  int n = 0;
  text[n++] = '(';
  // Parentheses and the backslash have a meaning of their own in a PDF string, so they take the
  // octal route too: "(" is 40 and goes out as \50.
  if (!latin1 && code != '(' && code != ')' && code != '\\') {
    text[n++] = static_cast<char>(code);
  } else {
    // A backslash and the code in octal.
    text[n++] = '\\';
    char octal[12];
    int k = 0;
    // Digits come out lowest first and are then copied in reverse: 233 yields 1, 5, 3 and is
    // written as \351.
    unsigned u = static_cast<unsigned>(code);
    do {
      octal[k++] = static_cast<char>('0' + (u & 7));
      u >>= 3;
    } while (u != 0);
    while (k > 0) text[n++] = octal[--k];
  }
  std::memcpy(text + n, ") Tj\n", 5);
  n += 5;
  pdf_write(pdf, text, n);
}

// Takes the same path as all other output, so data sent between pen codes 10 and 11 counts against
// the image size. Without a PDF state nothing happens.
void pdf_write_raw(GlobalState *st, const void *data, int n) { pdf_write(st->pdf_state, data, n); }
