// Helpers of the axis-system tests that read the plots back with real
// consumers: the words of a PDF with their boxes (pdftotext -bbox), labels
// put together from their words, and renders of PDF, EPS and SVG files at
// a chosen number of pixels per plot unit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "draw/pdf_ps_render.h"
#include "support/test_support.h"

struct PdfWord {
  std::string text;
  double x0, y0, x1, y1;  // points from the upper-left corner of the page
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
};

inline std::vector<PdfWord> pdf_words(const std::string &file) {
  std::vector<PdfWord> words;
  std::string out;
  if (run_command("pdftotext -bbox '" + file + "' -", &out) != 0) return words;
  static const std::regex word(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
  for (std::sregex_iterator it(out.begin(), out.end(), word), end; it != end; ++it) {
    const std::smatch &m = *it;
    words.push_back({m[5].str(), std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()),
                     std::atof(m[3].str().c_str()), std::atof(m[4].str().c_str())});
  }
  return words;
}

// A label made of one or more words: a raised word (an exponent) is joined
// with "^", a word that follows on the same line without a gap is appended.
struct AxisLabel {
  std::string text;
  PdfWord box;   // union of the words
  PdfWord base;  // the first word
};

inline std::vector<AxisLabel> join_label_words(const std::vector<PdfWord> &words, double h) {
  std::vector<AxisLabel> labels;
  for (const PdfWord &w : words) {
    if (!labels.empty()) {
      AxisLabel &last = labels.back();
      const bool adjacent = w.x0 >= last.box.x1 - 0.1 * h && w.x0 - last.box.x1 < 0.3 * h;
      const bool raised = w.y1 < last.base.y1 - 0.2 * h && w.y1 > last.base.y0;
      const bool same_line = std::fabs(w.y1 - last.base.y1) < 0.2 * h;
      if (adjacent && (raised || same_line)) {
        last.text += (raised ? "^" : "") + w.text;
        last.box.x0 = std::min(last.box.x0, w.x0);
        last.box.y0 = std::min(last.box.y0, w.y0);
        last.box.x1 = std::max(last.box.x1, w.x1);
        last.box.y1 = std::max(last.box.y1, w.y1);
        continue;
      }
    }
    labels.push_back({w.text, w, w});
  }
  return labels;
}

// Renders at px pixels per plot unit.  scale is the device units per plot
// unit of the plot (plot_to_pixel_scale): points for PDF, 1/20 mm for
// PostScript and EPS, pixels for SVG.
inline GreyImage render_pdf_at(const std::string &file, double scale, double px) {
  const double dpi = px * 72.0 / scale;
  char cmd[512];
  std::snprintf(cmd, sizeof cmd, "pdftoppm -gray -r %.4f -singlefile '%s' rendered", dpi, file.c_str());
  if (run_command(cmd) != 0) return GreyImage();
  return read_pgm("rendered.pgm");
}

inline GreyImage render_eps_at(const std::string &file, double scale, double px) {
  const double dpi = px * 72.0 / (scale * 72.0 / 508.0);
  char cmd[512];
  std::snprintf(cmd, sizeof cmd,
                "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pgmraw -r%.4f -sOutputFile=rendered.pgm '%s'", dpi,
                file.c_str());
  if (run_command(cmd) != 0) return GreyImage();
  return read_pgm("rendered.pgm");
}

inline GreyImage render_svg_at(const std::string &file, double scale, double px) {
  // librsvg writes one point per SVG unit at 72 dpi; Poppler renders that.
  if (run_command("rsvg-convert -d 72 -p 72 -f pdf -o svg-render.pdf '" + file + "'") != 0) return GreyImage();
  return render_pdf_at("svg-render.pdf", scale, px);
}

struct InkBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
};

inline InkBox ink_box(const GreyImage &image) {
  InkBox b;
  b.x0 = image.width;
  b.y0 = image.height;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) < 128) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

inline bool ink_near(const GreyImage &image, int x, int y, int r) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < image.width && py < image.height && image.at(px, py) < 128) return true;
    }
  return false;
}

// Share of the ink pixels of a (moved by its ink box onto b's) that have no
// ink of b within r pixels.
inline double unmatched_ink(const GreyImage &a, const GreyImage &b, int r) {
  const InkBox ba = ink_box(a), bb = ink_box(b);
  if (ba.empty() || bb.empty()) return 1.0;
  const int dx = bb.x0 - ba.x0, dy = bb.y0 - ba.y0;
  long ink = 0, unmatched = 0;
  for (int y = ba.y0; y <= ba.y1; ++y)
    for (int x = ba.x0; x <= ba.x1; ++x) {
      if (a.at(x, y) >= 128) continue;
      ++ink;
      if (!ink_near(b, x + dx, y + dy, r)) ++unmatched;
    }
  return ink ? static_cast<double>(unmatched) / ink : 1.0;
}
