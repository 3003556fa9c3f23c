// Helpers of the PDF and PostScript tests: rendering a page with a real
// consumer (pdftoppm, Ghostscript) into a grey map and finding the drawn
// lines in it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "draw/backends/pdf_writer.h"
#include "kernel/state.h"
#include "support/test_support.h"

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  bool ok() const { return width > 0 && height > 0; }
  int at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a binary PGM (P5, maxval 255).
inline GreyImage read_pgm(const std::string &path) {
  GreyImage image;
  read_netpbm(path, "P5", 1, &image.width, &image.height, &image.pixels);
  return image;
}

// Renders page `page` of a PDF at the given resolution.
inline GreyImage render_pdf(const std::string &file, int dpi, int page = 1) {
  std::string cmd = "pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                    std::to_string(page) + " -singlefile '" + file + "' rendered";
  if (run_command(cmd) != 0) return GreyImage();
  return read_pgm("rendered.pgm");
}

// Renders the first page of a PostScript or EPS file on a fixed A4 sheet.
inline GreyImage render_ps(const std::string &file, int dpi) {
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -sPAPERSIZE=a4 -dFIXEDMEDIA -r" +
                    std::to_string(dpi) + " -sOutputFile=rendered.pgm '" + file + "'";
  if (run_command(cmd) != 0) return GreyImage();
  return read_pgm("rendered.pgm");
}

// The run of dark pixels (below 128) in column x that is nearest to row
// `near`: its first and last row, or -1, -1.
inline std::pair<int, int> dark_run_in_column(const GreyImage &image, int x, int near) {
  int best_first = -1, best_last = -1, best_distance = 1 << 30;
  for (int y = 0; y < image.height; ++y) {
    if (image.at(x, y) >= 128) continue;
    int first = y;
    while (y + 1 < image.height && image.at(x, y + 1) < 128) ++y;
    int centre = (first + y) / 2;
    int distance = centre > near ? centre - near : near - centre;
    if (distance < best_distance) {
      best_distance = distance;
      best_first = first;
      best_last = y;
    }
  }
  return {best_first, best_last};
}

// The same along row y.
inline std::pair<int, int> dark_run_in_row(const GreyImage &image, int y, int near) {
  int best_first = -1, best_last = -1, best_distance = 1 << 30;
  for (int x = 0; x < image.width; ++x) {
    if (image.at(x, y) >= 128) continue;
    int first = x;
    while (x + 1 < image.width && image.at(x + 1, y) < 128) ++x;
    int centre = (first + x) / 2;
    int distance = centre > near ? centre - near : near - centre;
    if (distance < best_distance) {
      best_distance = distance;
      best_first = first;
      best_last = x;
    }
  }
  return {best_first, best_last};
}

inline int count_occurrences(const std::string &text, const std::string &piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The objects of an uncompressed PDF file by number: the text between
// "N 0 obj\n" and the next "endobj\n".
inline std::map<int, std::string> pdf_objects(const std::string &pdf) {
  std::map<int, std::string> objects;
  size_t at = 0;
  while ((at = pdf.find(" 0 obj\n", at)) != std::string::npos) {
    size_t start = pdf.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    int number = std::atoi(pdf.substr(start, at - start).c_str());
    size_t body = at + 7;
    size_t end = pdf.find("endobj\n", body);
    if (end == std::string::npos) break;
    objects[number] = pdf.substr(body, end - body);
    at = end;
  }
  return objects;
}

// Checks that every in-use entry of the cross-reference table points at the
// line that opens its object; returns the number of entries checked, or -1.
inline int check_xref(const std::string &pdf) {
  size_t sx = pdf.rfind("startxref\n");
  if (sx == std::string::npos) return -1;
  long xref = std::atol(pdf.c_str() + sx + 10);
  if (xref <= 0 || static_cast<size_t>(xref) >= pdf.size() || pdf.compare(static_cast<size_t>(xref), 5, "xref\n") != 0)
    return -1;
  size_t pos = static_cast<size_t>(xref) + 5;
  int first = 0, count = 0;
  if (std::sscanf(pdf.c_str() + pos, "%d %d", &first, &count) != 2 || first != 0) return -1;
  pos = pdf.find('\n', pos) + 1;
  for (int i = 0; i < count; ++i, pos += 20) {
    if (pos + 20 > pdf.size() || pdf[pos + 19] != '\n') return -1;
    if (i == 0) continue;
    long offset = std::atol(pdf.substr(pos, 10).c_str());
    std::string head = std::to_string(i) + " 0 obj\n";
    if (offset < 0 || pdf.compare(static_cast<size_t>(offset), head.size(), head) != 0) return -1;
    if (offset > 0 && pdf[static_cast<size_t>(offset) - 1] != '\n') return -1;
  }
  return count;
}

// Where the next output of the open plot lands in its file: for PostScript
// the file position plus the partly filled line, for PDF with plain content
// the document length.  Lets a test look at what it drew, whatever the
// defaults of kelini wrote before.
inline long output_mark(GlobalState *st) {
  if (st->device_code == 511) return static_cast<long>(st->pdf_state->bytes_written);
  std::fflush(st->plot_file);
  return std::ftell(st->plot_file) + st->line_buffer_fill;
}

// The file text from a mark on; PostScript lines are joined (every word
// written ends with a blank, so the line ends carry nothing).
inline std::string text_since(const std::string &text, long mark, bool join_lines) {
  std::string rest = mark >= 0 && static_cast<size_t>(mark) <= text.size() ? text.substr(static_cast<size_t>(mark)) : "";
  if (join_lines) rest.erase(std::remove(rest.begin(), rest.end(), '\n'), rest.end());
  return rest;
}
