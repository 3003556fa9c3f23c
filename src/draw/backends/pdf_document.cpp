// PDF writer, document structure: content and image streams (deflated in
// pieces or plain with an indirect length), font and page objects, the pages
// tree, the outline from the bookmarks, catalog, information dictionary,
// cross-reference table and trailer; the memory document for pdfbuf and the
// option routines pdfmod, pdfbuf and pdfmrk.
#include <zlib.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "draw/backends/pdf_writer.h"
#include "kernel/kernel.h"
#include "platform/ps_widths/standard_fonts.h"

namespace {

// Builds the PDF as a run of numbered objects, with pdf_write_objects choosing what is begun or
// ended. Objects 1 (catalog) and 2 (pages tree) have fixed numbers and are written last; the rest
// take next_object in turn, and their kinds are kept in a table. That table is the shared memory
// of the document: pages, the outline and the pages tree scan it to find the fonts, images, forms
// and pages to refer to. A stream is either collected in memory and deflated when it ends, or
// written plain as it comes, with buffering recording which. Streams and fonts must therefore
// precede the page that uses them, and the document end comes after the pages.
constexpr int kContentCapacity = 300000;

void put(PdfState *pdf, const char *text) { pdf_write(pdf, text, -1); }

// Text followed by a blank and a number, then the tail.
void put_number_line(PdfState *pdf, const char *head, long long value, const char *tail) {
  // An empty head drops the blank as well, so the number starts the line, as the bare length
  // object and the startxref value need.
  char line[128];
  int n = std::snprintf(line, sizeof line, head[0] ? "%s %lld%s" : "%s%lld%s", head, value, tail);
  // snprintf returns the length it wanted, so a line that was cut is written as the 127 characters
  // that fit.
  if (n > 0) pdf_write(pdf, line, n < static_cast<int>(sizeof line) ? n : static_cast<int>(sizeof line) - 1);
}

void put_reference(PdfState *pdf, const char *head, int object) { put_number_line(pdf, head, object, " 0 R\n"); }

// Opens a content object in one of two forms. When collecting, only the object header goes out
// now, and the dictionary follows once the packed length is known. When plain, the dictionary goes
// out at once and points to a length object written later.
void begin_content_stream(PdfState *pdf) {
  pdf->buffering = 0;
  if (pdf->compress) {
    // One buffer serves every content stream of the record.
    if (!pdf->content_buffer) pdf->content_buffer = static_cast<unsigned char *>(std::malloc(kContentCapacity));
    pdf->stream_capacity = kContentCapacity;
    pdf->stream_buffer = pdf->content_buffer;
    // Without memory for the buffer the stream falls back to the plain form, so the page is still
    // written.
    pdf->buffering = pdf->stream_buffer ? 1 : 0;
  }
  // A plain stream's length counts from here: nothing may wait before it.
  if (!pdf->buffering) pdf_compress_drain(pdf);
  pdf_begin_object(pdf, pdf->next_object, kPdfObjectContent);
  if (!pdf->buffering) {
    // pdf_begin_object has moved next_object on, so this names the object after the stream. If the
    // stream is object 7, the line says 8 0 R, and end_content_stream must write 8 before any
    // other object begins.
    put_number_line(pdf, "<< /Length", pdf->next_object, " 0 R >>\n");
    put(pdf, "stream\n");
  }
  pdf->stream_start = pdf->bytes_written;
  pdf->stream_kind = kPdfObjectContent;
  pdf->in_stream = 1;
  pdf->stream_fill = 0;
}

// Ends the content stream.  A collected stream goes to the deflate workers
// when they run (or, with start_workers, are started for it), else it is
// deflated here.
void end_content_stream(PdfState *pdf, bool start_workers) {
  // With no stream open this does nothing, so ending twice is harmless.
  if (!pdf->in_stream) return;
  pdf->in_stream = 0;
  // Taken before endstream is written, so that the keyword is not counted in the length.
  int64_t end_of_data = pdf->bytes_written;
  if (pdf->buffering) {
    if (!pdf_compress_handoff(pdf, start_workers))
      pdf_write_collected(pdf, pdf->stream_buffer, pdf->stream_fill, "<< /Length", "");
    // The buffer belongs to content_buffer and serves the next stream, so only the pointer is
    // dropped and nothing is freed.
    pdf->stream_buffer = nullptr;
  }
  put(pdf, "endstream\nendobj\n");
  // buffering still tells how the stream was begun. For a plain one this is the promised length
  // object: data from offset 1200 to 1534 gives 334.
  if (!pdf->buffering) {
    pdf_begin_object(pdf, pdf->next_object, kPdfObjectOther);
    put_number_line(pdf, "", end_of_data - pdf->stream_start, "\n");
    put(pdf, "endobj\n");
  }
  pdf->stream_fill = 0;
}

// Opens an image object of 8-bit RGB samples. Unlike a content stream its size is known
// beforehand, so the plain form can state its length directly. The buffer is allocated for this
// image alone and end_image frees it.
void begin_image(PdfState *pdf) {
  // Widened to 64 bits before multiplying, so large images do not overflow; 100 by 50 pixels gives
  // 15000 bytes. A size above INT_MAX cannot be collected and is written plain.
  const int64_t size = static_cast<int64_t>(pdf->image_width) * pdf->image_height * 3;
  pdf->buffering = 0;
  if (pdf->compress && size <= INT_MAX && size > 0) {
    pdf->stream_capacity = static_cast<int>(size);
    pdf->stream_buffer = static_cast<unsigned char *>(std::malloc(static_cast<size_t>(size)));
    pdf->buffering = pdf->stream_buffer ? 1 : 0;
  }
  pdf_begin_object(pdf, pdf->next_object, kPdfObjectImage);
  pdf->image_count++;
  put(pdf, "<< /Type /XObject /Subtype /Image\n   /ColorSpace /DeviceRGB\n");
  // The six numbers are a lowest and a highest value for each colour component, so exactly pure
  // white becomes transparent.
  if (pdf->image_mask == 1) put(pdf, "   /Mask [255 255 255 255 255 255]\n");
  char line[96];
  int n = std::snprintf(line, sizeof line, "   /Width %d /Height %d /BitsPerComponent 8\n", pdf->image_width,
                        pdf->image_height);
  pdf_write(pdf, line, n);
  // For a collected image the dictionary stays open here; end_image adds the length and the filter
  // and closes it.
  if (!pdf->buffering) {
    put_number_line(pdf, "   /Length", size, "\n");
    put(pdf, ">>\nstream\n");
  }
  pdf->stream_start = pdf->bytes_written;
  pdf->stream_kind = kPdfObjectImage;
  pdf->image_bytes = 0;
  pdf->in_stream = 1;
  pdf->stream_fill = 0;
}

void end_image(PdfState *pdf) {
  if (!pdf->in_stream) return;
  // Rows the caller did not send are white, so the stream has the length its
  // dictionary announced.
  const int64_t size = static_cast<int64_t>(pdf->image_width) * pdf->image_height * 3;
  static const unsigned char kWhite[256] = {
#define KELVOR_W16 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255
      KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16,
      KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16, KELVOR_W16,
#undef KELVOR_W16
  };
  // pdf_write advances image_bytes while in_stream is set, which is what ends this loop; in_stream
  // may be cleared only afterwards. A gap of 600 bytes is filled with 256, 256 and 88.
  while (pdf->image_bytes < size) {
    int64_t left = size - pdf->image_bytes;
    pdf_write(pdf, kWhite, left > 256 ? 256 : static_cast<int>(left));
  }
  pdf->in_stream = 0;
  if (pdf->buffering) {
    unsigned char *data = pdf->stream_buffer;
    // pdf_state_free releases a stream_buffer that is not content_buffer, so a pointer left here
    // would be freed twice.
    pdf->stream_buffer = nullptr;
    pdf_write_collected(pdf, data, pdf->stream_fill, "   /Length", "   ");
    std::free(data);
  }
  put(pdf, "endstream\nendobj\n");
  pdf->stream_fill = 0;
  pdf->stream_kind = kPdfObjectContent;
}

// Objects beyond the table count as other, so the scans pass over them without reading outside the
// array.
uint8_t kind_of(const PdfState *pdf, int object) {
  return object < pdf->table_capacity ? pdf->object_kinds[object] : static_cast<uint8_t>(kPdfObjectOther);
}

// Writes the fonts that text has asked for since the last call. State 2 keeps a font from being
// written again, and later pages find its object through its kind.
void write_fonts(PdfState *pdf) {
  for (int i = 0; i < kPdfStandardFonts; ++i) {
    if (pdf->font_state[i] != 1) continue;
    pdf_begin_object(pdf, pdf->next_object, kPdfObjectFont + i);
    put(pdf, "<< /Type /Font\n/Subtype /Type1\n/BaseFont /");
    put(pdf, standard_font_names[i]);
    put(pdf, "\n");
    // Fonts 34 and 17 get no encoding entry and so keep their built-in one.
    if (i != 34 && i != 17) put(pdf, "/Encoding /WinAnsiEncoding\n");
    put(pdf, ">>\nendobj\n");
    pdf->font_state[i] = 2;
  }
}

// Writes the page object after its streams, images, forms and fonts, and derives the resource
// lists from the kinds table. The parent is object 2, which does not exist until the document
// ends.
void write_page(PdfState *pdf) {
  pdf_begin_object(pdf, pdf->next_object, kPdfObjectPage);
  char line[96];
  int n = std::snprintf(line, sizeof line, "<<\n/Type /Page\n/MediaBox [0 0 %d %d]\n/Parent 2 0 R\n",
                        pdf->media_width, pdf->media_height);
  pdf_write(pdf, line, n);
  if (pdf->rotate_page) put(pdf, "/Rotate 90\n");
  bool images = false, forms = false;
  // The page itself already took next_object - 1, so the scan stops before it. With first object 3
  // and the page as object 7, it looks at 3 to 6.
  for (int i = pdf->page_first_object; i < pdf->next_object - 1; ++i) {
    if (kind_of(pdf, i) == kPdfObjectImage) images = true;
    if (kind_of(pdf, i) == kPdfObjectForm) forms = true;
  }
  if (pdf->text_used && images)
    put(pdf, "/Resources << /ProcSet [/PDF /Text /ImageC]\n");
  else if (pdf->text_used)
    put(pdf, "/Resources << /ProcSet [/PDF /Text]\n");
  else if (images)
    put(pdf, "/Resources << /ProcSet [/PDF /ImageC]\n");
  else
    put(pdf, "/Resources << /ProcSet [/PDF]\n");
  if (pdf->text_used) {
    put(pdf, "/Font <<\n");
    // Starts at object 1 and not at this page, because a font written for an earlier page is
    // reused here.
    for (int i = 1; i < pdf->next_object - 1; ++i) {
      int kind = kind_of(pdf, i);
      if (kind < kPdfObjectFont) continue;
      // The kind is 10 plus the font index, so index 0 becomes /F1.
      n = std::snprintf(line, sizeof line, "/F%d %d 0 R\n", kind - 9, i);
      pdf_write(pdf, line, n);
    }
    put(pdf, ">>\n");
  }
  if (images || forms) {
    put(pdf, "/XObject <<\n");
    int image_number = 0, form_number = 0;
    // Images and forms are numbered through the whole document, so earlier pages are counted
    // though not listed. After two images on page one, the first on page two is /Image3.
    for (int i = 1; i < pdf->next_object - 1; ++i) {
      int kind = kind_of(pdf, i);
      if (kind == kPdfObjectImage) {
        ++image_number;
        if (i >= pdf->page_first_object) {
          n = std::snprintf(line, sizeof line, "/Image%d %d 0 R\n", image_number, i);
          pdf_write(pdf, line, n);
        }
      } else if (kind == kPdfObjectForm) {
        // This count must agree with form_count, which pdf_write_form puts into the name it draws.
        ++form_number;
        if (i >= pdf->page_first_object) {
          n = std::snprintf(line, sizeof line, "/Form%d %d 0 R\n", form_number, i);
          pdf_write(pdf, line, n);
        }
      }
    }
    put(pdf, ">>\n");
  }
  put(pdf, ">>\n");
  if (pdf->page_content_count == 1) {
    put_reference(pdf, "/Contents", pdf->last_content_object);
  } else {
    // Several streams are listed in object order, which is the order they were begun in and the
    // order a reader joins them. With no stream the array is empty.
    put(pdf, "/Contents [\n");
    for (int i = pdf->page_first_object; i < pdf->next_object - 1; ++i) {
      if (kind_of(pdf, i) != kPdfObjectContent) continue;
      n = std::snprintf(line, sizeof line, "%d 0 R\n", i);
      pdf_write(pdf, line, n);
    }
    put(pdf, "]\n");
  }
  put(pdf, ">>\nendobj\n");
}

// Records the offset of one of the objects with a fixed number.
void begin_fixed_object(PdfState *pdf, int n) {
  if (n < pdf->table_capacity) {
    // The offset is read directly from bytes_written, so no stream may still be pending;
    // pdf_write_objects drains them before the document end.
    pdf->object_offsets[n] = pdf->bytes_written;
    pdf->object_kinds[n] = kPdfObjectOther;
  }
  char line[32];
  int len = std::snprintf(line, sizeof line, "%d 0 obj\n", n);
  pdf_write(pdf, line, len);
}

// Writes the closing objects in an order set by their references: the outline comes before the
// catalog, which needs its root number, and the cross-reference table comes after every object
// whose offset it lists.
void write_document_end(PdfState *pdf) {
  begin_fixed_object(pdf, 2);
  put(pdf, "<< /Type /Pages /Kids [\n");
  int pages = 0;
  char line[96];
  // Numbers 1 and 2 are reserved, so pages can begin at 3. Object order is page order.
  for (int i = 3; i < pdf->next_object; ++i) {
    if (kind_of(pdf, i) != kPdfObjectPage) continue;
    int n = std::snprintf(line, sizeof line, "%d 0 R\n", i);
    pdf_write(pdf, line, n);
    ++pages;
  }
  put_number_line(pdf, "] /Count", pages, "\n");
  put(pdf, ">>\nendobj\n");

  int outline_root = 0;
  if (pdf->bookmark_count > 0) outline_root = pdf_write_outlines(pdf);

  begin_fixed_object(pdf, 1);
  put(pdf, "<< /Type /Catalog /Pages 2 0 R\n");
  if (outline_root > 0) {
    put_reference(pdf, "   /Outlines", outline_root);
    put(pdf, "   /PageMode /UseOutlines\n");
  }
  put(pdf, ">>\nendobj\n");

  // Kept because pdf_begin_object moves next_object on, while the trailer needs this number.
  const int info = pdf->next_object;
  pdf_begin_object(pdf, info, kPdfObjectOther);
  time_t now;
  current_time(&now);
  const struct tm *t = local_time(&now);
  // If the local time cannot be had, the date becomes midnight on 1 January 1970.
  int n = std::snprintf(line, sizeof line, "<< /CreationDate (D:%04d%02d%02d%02d%02d%02d)\n",
                        t ? t->tm_year + 1900 : 1970, t ? t->tm_mon + 1 : 1, t ? t->tm_mday : 1, t ? t->tm_hour : 0,
                        t ? t->tm_min : 0, t ? t->tm_sec : 0);
  pdf_write(pdf, line, n);
  put(pdf, "/Producer (KELVOR 10.5)\n>>\nendobj\n");

  // startxref must give the offset of the xref keyword itself, so it is taken before that is
  // written.
  const int64_t xref = pdf->bytes_written;
  // next_object is also the number of entries, counting the free entry 0: with objects 1 to 11 it
  // is 12.
  put_number_line(pdf, "xref\n0", pdf->next_object, "\n");
  put(pdf, "0000000000 65535 f \n");
  for (int i = 1; i < pdf->next_object; ++i) {
    long long offset = i < pdf->table_capacity ? static_cast<long long>(pdf->object_offsets[i]) : 0;
    // Each entry must be exactly 20 bytes, including the blank before the newline, because readers
    // compute an entry's position from its number.
    n = std::snprintf(line, sizeof line, "%010lld 00000 n \n", offset);
    pdf_write(pdf, line, n);
  }
  put(pdf, "trailer\n");
  n = std::snprintf(line, sizeof line, "<< /Size %d /Root 1 0 R /Info %d 0 R\n", pdf->next_object, info);
  pdf_write(pdf, line, n);
  put(pdf, ">>\nstartxref\n");
  put_number_line(pdf, "", xref, "\n");
  put(pdf, "%%EOF\n");
  // Every stream is written; the workers are not needed any more.
  pdf_compress_stop(pdf);
}

// A bookmark title as a PDF literal string: parentheses and backslashes are
// escaped, so that any title keeps the string (and the file) well formed.
void put_title(PdfState *pdf, const char *title) {
  char piece[130];
  int n = 0;
  for (const char *p = title ? title : ""; *p; ++p) {
    if (*p == '(' || *p == ')' || *p == '\\') piece[n++] = '\\';
    piece[n++] = *p;
    // One turn adds at most two characters, so flushing at 126 keeps n within 127 and never splits
    // an escape from its character.
    if (n >= 126) {
      pdf_write(pdf, piece, n);
      n = 0;
    }
  }
  if (n > 0) pdf_write(pdf, piece, n);
}

// Turns a page number counted from 1 into its object number, or 0 when no such page was written.
// With page objects 6, 9 and 14, page 2 gives 9.
int written_pages_object(const PdfState *pdf, int page) {
  int count = 0;
  for (int i = 3; i < pdf->next_object; ++i) {
    if (kind_of(pdf, i) != kPdfObjectPage) continue;
    if (++count == page) return i;
  }
  return 0;
}

}  // namespace

// Packs the data in a single call and hands the caller a buffer to free. Null means that memory
// ran short or deflate did not finish; out_length is then left unset.
unsigned char *pdf_deflate(const unsigned char *data, int n, int *out_length) {
  // Room for data that does not shrink: 1000 bytes get 1000 + 10 + 13 = 1023.
  const size_t capacity = static_cast<size_t>(n) + static_cast<size_t>(n) / 100 + 13;
  unsigned char *out = static_cast<unsigned char *>(std::malloc(capacity));
  if (!out) return nullptr;
  z_stream z;
  // Zeroed allocator fields make zlib use its default ones.
  std::memset(&z, 0, sizeof z);
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  z.next_in = const_cast<unsigned char *>(data);
  z.avail_in = static_cast<uInt>(n);
  z.next_out = out;
  z.avail_out = static_cast<uInt>(capacity);
  int r = deflate(&z, Z_FINISH);
  int length = static_cast<int>(z.total_out);
  // deflateEnd comes first in the test so that the zlib state is released on success and failure
  // alike. Anything but Z_STREAM_END means the result is incomplete.
  if (deflateEnd(&z) != Z_OK || r != Z_STREAM_END) {
    std::free(out);
    return nullptr;
  }
  *out_length = length;
  return out;
}

// Expects the stream's dictionary to be still open and closes it. The caller writes endstream
// afterwards and keeps ownership of both data and packed.
void pdf_write_stream_data(PdfState *pdf, const unsigned char *data, int n, const unsigned char *packed,
                           int packed_length, const char *head, const char *indent) {
  if (packed) {
    put_number_line(pdf, head, packed_length, "\n");
    put(pdf, indent);
    put(pdf, "/Filter /FlateDecode\n>>\nstream\n");
    pdf_write(pdf, packed, packed_length);
  } else {
    put_number_line(pdf, head, n, " >>\n");
    put(pdf, "stream\n");
    pdf_write(pdf, data, n);
  }
}

// For a page, the caller ends its content stream, then writes the fonts (mode 2) and then the page
// (mode 3), because the page lists only objects already in the table.
void pdf_write_objects(PdfState *pdf, int mode, int step) {
  if (!pdf || !pdf->object_offsets) return;
  // Content streams, fonts and pages may be written behind streams that are
  // still being deflated; images and the document end wait for them.
  if (mode != 1 && mode != 2 && mode != 3) pdf_compress_drain(pdf);
  switch (mode) {
    case 1:
      // Step 3 ends a stream with more to follow (a full stream, a page):
      // it starts the deflate workers for it.
      if (step == 1)
        begin_content_stream(pdf);
      else
        end_content_stream(pdf, step == 3);
      break;
    case 2:
      write_fonts(pdf);
      break;
    case 3:
      write_page(pdf);
      break;
    case 4:
      write_document_end(pdf);
      break;
    case 5:
      if (step == 1)
        begin_image(pdf);
      else
        end_image(pdf);
      break;
    default:
      break;
  }
}

// Writes the outline root and one object for each bookmark, and returns the root's number for the
// catalog. The pages must be written already, since each destination looks up its page object.
int pdf_write_outlines(PdfState *pdf) {
  pdf_compress_drain(pdf);
  const int n = pdf->bookmark_count;
  const PdfBookmark *b = pdf->bookmarks;
  // The root is r and bookmark k is r + 1 + k, so links can name objects not yet written. This
  // holds only while nothing else begins an object in between.
  const int r = pdf->next_object;
  // Index of the parent of bookmark k (0-based), or -1 for the root.
  auto parent = [&](int k) {
    // The nearest earlier bookmark of a lower level is the parent. For levels 0, 1, 2, 1 the last
    // one skips the 2 and the 1 and gets bookmark 0.
    for (int j = k - 1; j >= 0; --j)
      if (b[j].level < b[k].level) return j;
    return -1;
  };
  pdf_begin_object(pdf, r, kPdfObjectOutline);
  put(pdf, "<< /Type /Outlines\n");
  // The first bookmark is a top-level one, because pdf_add_bookmark refuses a deeper level until
  // the levels above it exist.
  put_reference(pdf, "   /First", r + 1);
  int last_top = 0;
  for (int k = 0; k < n; ++k)
    if (b[k].level == 0) last_top = k;
  put_reference(pdf, "   /Last", r + 1 + last_top);
  // A positive count shows entries open, so the root counts every bookmark.
  put_number_line(pdf, "   /Count", n, "\n");
  put(pdf, ">>\nendobj\n");

  for (int k = 0; k < n; ++k) {
    const int level = b[k].level;
    pdf_begin_object(pdf, r + 1 + k, kPdfObjectOutline);
    put(pdf, "<< /Title (");
    put_title(pdf, b[k].title);
    put(pdf, ")\n");
    const int p = parent(k);
    put_reference(pdf, "   /Parent", p < 0 ? r : r + 1 + p);
    // Deeper entries are stepped over, and a lower level ends the search because it belongs to
    // another branch. For levels 0, 1, 2, 1 the last entry gets bookmark 1 as /Prev.
    for (int j = k - 1; j >= 0 && b[j].level >= level; --j) {
      if (b[j].level == level) {
        put_reference(pdf, "   /Prev", r + 1 + j);
        break;
      }
    }
    for (int j = k + 1; j < n && b[j].level >= level; ++j) {
      if (b[j].level == level) {
        put_reference(pdf, "   /Next", r + 1 + j);
        break;
      }
    }
    // end is one past the descendants of k. For levels 0, 1, 2, 1, 0 and k = 0 it is 4, so the
    // count is 3.
    int end = k + 1;
    while (end < n && b[end].level > level) ++end;
    if (end > k + 1) {
      put_reference(pdf, "   /First", r + 2 + k);
      int last = k + 1;
      // Only direct children qualify as /Last; a deeper descendant may come after the last child
      // in the list.
      for (int j = k + 1; j < end; ++j)
        if (parent(j) == k) last = j;
      put_reference(pdf, "   /Last", r + 1 + last);
      put_number_line(pdf, "   /Count", end - k - 1, "\n");
    }
    // A bookmark whose page was not written keeps its title but gets no destination.
    const int page_object = written_pages_object(pdf, b[k].page);
    if (page_object > 0) {
      char line[96];
      // Points to the left edge and top of the page; zoom 0 leaves the reader's magnification
      // unchanged.
      int len = std::snprintf(line, sizeof line, "   /Dest [%d 0 R /XYZ 0 %d 0]\n", page_object, pdf->media_height);
      pdf_write(pdf, line, len);
    }
    put(pdf, ">>\nendobj\n");
  }
  return r;
}

// Adds one entry to the outline list, which is written at the document end. Status 1 is a level
// outside 0 to 4, 2 a missing upper level, 3 no document or no room for the list, and 4 no room
// for the title.
void pdf_add_bookmark(GlobalState *st, const char *text, int level, int *status) {
  PdfState *pdf = st->pdf_state;
  if (level < 0 || level > 4) {
    *status = 1;
    return;
  }
  int per_level[5] = {0, 0, 0, 0, 0};
  if (pdf) {
    for (int i = 0; i < pdf->bookmark_count; ++i)
      if (pdf->bookmarks[i].level >= 0 && pdf->bookmarks[i].level <= 4) per_level[pdf->bookmarks[i].level]++;
  }
  // Each level above must already occur somewhere in the document: level 2 needs a level 0 and a
  // level 1 before it.
  for (int i = 0; i < level; ++i) {
    if (per_level[i] == 0) {
      *status = 2;
      return;
    }
  }
  if (!pdf) {
    *status = 3;
    return;
  }
  void *grown = std::realloc(pdf->bookmarks, sizeof(PdfBookmark) * static_cast<size_t>(pdf->bookmark_count + 1));
  if (!grown) {
    *status = 3;
    return;
  }
  // Stored at once, since realloc may have moved the list. If the title copy then fails, the count
  // is unchanged and the spare entry is unused.
  pdf->bookmarks = static_cast<PdfBookmark *>(grown);
  const char *source = text ? text : "";
  size_t length = std::strlen(source);
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (!copy) {
    *status = 4;
    return;
  }
  std::memcpy(copy, source, length + 1);
  PdfBookmark &entry = pdf->bookmarks[pdf->bookmark_count];
  entry.level = level;
  // Only the page number is kept, because the page object does not exist yet.
  entry.page = pdf->current_page;
  entry.title = copy;
  pdf->bookmark_count++;
  *status = 0;
}

// Hands over the memory document, or with n = 0 only its size. Pending streams are drained first,
// as bytes_written does not include them until then.
void pdf_copy_out(GlobalState *st, char *buffer, int n, int *result) {
  PdfState *pdf = st->pdf_state;
  if (pdf) pdf_compress_drain(pdf);
  if (n == 0) {
    *result = pdf && pdf->bytes_written <= INT_MAX ? static_cast<int>(pdf->bytes_written) : pdf ? -1 : -2;
    return;
  }
  if (pdf && (pdf->memory_overflow || pdf->bytes_written > INT_MAX)) {
    *result = -1;
    return;
  }
  // A document already copied out has no buffer left, so a second copy also ends here.
  if (!pdf || pdf->bytes_written == 0 || !pdf->memory_buffer) {
    *result = -2;
    return;
  }
  // The document stays in place, so the caller can try again with a larger buffer.
  if (pdf->bytes_written > n || !buffer) {
    *result = -3;
    return;
  }
  std::memcpy(buffer, pdf->memory_buffer, static_cast<size_t>(pdf->bytes_written));
  // A successful copy releases the document. bytes_written stays, so the size can still be asked
  // for.
  std::free(pdf->memory_buffer);
  pdf->memory_buffer = nullptr;
  pdf->memory_capacity = 0;
  *result = static_cast<int>(pdf->bytes_written);
}

void pdf_free(GlobalState *st) {
  pdf_state_free(st->pdf_state);
  st->pdf_state = nullptr;
}

// Accepts null. The workers are stopped before the buffers and tables are freed.
void pdf_state_free(PdfState *pdf) {
  if (!pdf) return;
  pdf_compress_stop(pdf);
  if (pdf->file) std::fclose(pdf->file);
  // While a content stream is being collected both pointers are the same block, which must be
  // freed once; an unfinished image has a block of its own.
  if (pdf->stream_buffer != pdf->content_buffer) std::free(pdf->stream_buffer);
  std::free(pdf->content_buffer);
  pdf_deflater_free(pdf);
  std::free(pdf->memory_buffer);
  for (int i = 0; i < pdf->bookmark_count; ++i) std::free(pdf->bookmarks[i].title);
  std::free(pdf->bookmarks);
  std::free(pdf->object_offsets);
  std::free(pdf->object_kinds);
  std::free(pdf);
}

// Places ready-made drawing operators as a form object, scaled to fit a box of pw by ph. Objects
// cannot nest, so the page's content stream is ended, the form written, and a new stream begun
// that draws it.
void pdf_write_form(GlobalState *st, const void *data, int length, double x, double y, double w, double h,
                    double px, double py, double pw, double ph, int compress, int rotate, int *status) {
  *status = 0;
  PdfState *pdf = st->pdf_state;
  if (!pdf || !pdf->object_offsets) return;
  pdf_compress_drain(pdf);
  // Missing data becomes an empty form, which is still written and drawn so that the numbering
  // stays in step.
  if (!data || length < 0) length = 0;
  // An open text object or path must be finished before its stream ends and before the matrix
  // changes below.
  if (pdf->text_open) {
    put(pdf, "ET\n");
    pdf->text_open = 0;
  }
  if (pdf->path_open) {
    put(pdf, "S\n");
    pdf->path_open = 0;
    // Stroking ended the path, so the next draw has to start with a move.
    pdf->pen_state = 3;
  }
  end_content_stream(pdf, false);
  pdf_compress_drain(pdf);
  pdf_begin_object(pdf, pdf->next_object, kPdfObjectForm);
  pdf->form_count++;
  put(pdf, "<< /Type /XObject /Subtype /Form\n   /FormType 1\n");
  char line[160];
  int n = std::snprintf(line, sizeof line, "   /BBox [%d %d %d %d]\n", round_nearest(x), round_nearest(y),
                        round_nearest(x + w), round_nearest(y + h));
  pdf_write(pdf, line, n);
  put(pdf, "   /Matrix [1 0 0 1 0 0]\n   /Resources << /ProcSet [/PDF] >>\n");
  if (compress && length > 0) {
    pdf_write_collected(pdf, static_cast<const unsigned char *>(data), length, "   /Length", "   ");
  } else {
    put_number_line(pdf, "   /Length", length, "\n");
    put(pdf, ">>\nstream\n");
    pdf_write(pdf, data, length);
  }
  put(pdf, "endstream\nendobj\n");
  begin_content_stream(pdf);
  char a[40], b[40];
  // q and Q enclose the matrix changes, so later drawing on the page is unaffected.
  put(pdf, "q\n");
  put_fixed(a, px - x, 2);
  // The turn below maps (u, v) to (v, -u), which puts a form starting at 0 0 beneath the origin;
  // adding ph lifts it back into the box.
  put_fixed(b, py - y + (rotate ? ph : 0.0), 2);
  n = std::snprintf(line, sizeof line, "1 0 0 1 %s %s cm\n", a, b);
  pdf_write(pdf, line, n);
  put(pdf, rotate ? "0 -1 1 0 0 0 cm\n" : "1 0 0 1 0 0 cm\n");
  // Turned, the form's height lies along the box's width, so the divisors change places. The
  // smaller factor keeps the proportions: 200 by 100 in a box of 100 by 100 gives 0.5 either way.
  float sx = rotate ? static_cast<float>(pw / h) : static_cast<float>(pw / w);
  float sy = rotate ? static_cast<float>(ph / w) : static_cast<float>(ph / h);
  float s = sx < sy ? sx : sy;
  // If w and h are both zero no finite factor is left, and the form is drawn unscaled.
  if (!std::isfinite(s)) s = 1.0f;
  char sc[40];
  format_fixed(s, 5, sc, sizeof sc, 0);
  n = std::snprintf(line, sizeof line, "%s 0 0 %s 0 0 cm\n/Form%d Do\nQ\n", sc, sc, pdf->form_count);
  pdf_write(pdf, line, n);
}

// ---- Exported routines ----------------------------------------------------

void pdfmod(const char *cmode, const char *ckey) {
  GlobalState *st = enter_routine(0, 0, "pdfmod");
  if (!st) return;
  char key[5];
  keyword_key(ckey, key);
  int bit;
  if (std::strcmp(key, "COMP") == 0) {
    bit = 1;
  } else if (std::strcmp(key, "BUFF") == 0) {
    bit = 2;
  } else {
    warn_detail_text(st, 2, ckey ? ckey : "");
    return;
  }
  // The match is 1 for OFF and 2 for ON; 0 leaves the options as they were.
  int m = match_keyword(st, cmode, "OFF +ON  ", 2);
  if (m == 0) return;
  if (m == 2)
    st->pdf_options |= bit;
  else
    st->pdf_options &= ~bit;
}

// Returns the number of bytes, or 0 after a warning. A caller can ask for the size with n = 0,
// allocate that much and call again to receive the document.
int pdfbuf(char *buffer, int n) {
  GlobalState *st = enter_routine(0, 0, "pdfbuf");
  if (!st) return 0;
  if (st->device_code != kDevPdf) {
    set_custom_message(st, "Output format is not PDF");
    warn_message(st, 127, "Output format is not PDF");
    return 0;
  }
  // Bit 2 is the one pdfmod sets for BUFF.
  if ((st->pdf_options & 2) == 0) {
    set_custom_message(st, "Buffer output is not enabled for PDF");
    warn_message(st, 128, "Buffer output is not enabled for PDF");
    return 0;
  }
  int result = 0;
  pdf_copy_out(st, buffer, n, &result);
  if (result == -1) {
    warn(st, 53);
    return 0;
  }
  if (result == -2) {
    set_custom_message(st, "Internal PDF buffer is empty");
    warn_message(st, 129, "Internal PDF buffer is empty");
    return 0;
  }
  if (result == -3) {
    set_custom_message(st, "Buffer too small for PDF file");
    warn_message(st, 130, "Buffer too small for PDF file");
    return 0;
  }
  return result;
}

void pdfmrk(const char *ctext, const char *ckey) {
  GlobalState *st = enter_routine(1, 3, "pdfmrk");
  if (!st) return;
  // The position in the list, 1 to 5, is one more than the bookmark level, so SUBS gives 3 and is
  // stored as level 2.
  int m = match_keyword(st, ckey, "CHAP+SECT+SUBS+PARA+SUBP", 5);
  if (m == 0) return;
  // Bookmarks belong to an open PDF document; other formats have none.
  if (st->device_code != kDevPdf || !st->pdf_state || !st->pdf_state->object_offsets) {
    set_custom_message(st, "Output format is not PDF");
    warn_message(st, 127, "Output format is not PDF");
    return;
  }
  int status = 0;
  pdf_add_bookmark(st, ctext, m - 1, &status);
  if (status == 1) {
    warn(st, 2);
  } else if (status == 2) {
    set_custom_message(st, "Bad structure for bookmarks");
    warn_message(st, 131, "Bad structure for bookmarks");
  } else if (status == 3 || status == 4) {
    warn(st, 53);
  }
}
