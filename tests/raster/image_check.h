// Helpers of the image-file tests: a file decoded by Pillow, PPM pictures
// rendered by Ghostscript and pdftoppm, and the pixels a test draws.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/test_support.h"

struct DecodedImage {
  int width = 0, height = 0;
  std::string mode, format, transparency;
  std::vector<unsigned char> rgba;  // four bytes per pixel, rows from the top
  bool ok() const { return width > 0 && height > 0; }
  const unsigned char *at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  // The red, green and blue bytes of every pixel.
  std::vector<unsigned char> rgb() const {
    std::vector<unsigned char> out;
    out.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i < rgba.size(); i += 4) out.insert(out.end(), rgba.begin() + i, rgba.begin() + i + 3);
    return out;
  }
};

// The file decoded by Pillow; not ok() when Pillow cannot read it.
inline DecodedImage pil_decode(const std::string &file) {
  DecodedImage image;
  const std::string cmd = std::string("/usr/bin/python3 ") + KELVOR_SOURCE_DIR + "/tests/raster/pil_inspect.py '" +
                          file + "' decoded.rgba";
  if (run_command(cmd) != 0) return image;
  const std::string data = read_file("decoded.rgba");
  const size_t eol = data.find('\n');
  if (eol == std::string::npos) return image;
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i <= eol; ++i) {
    if (data[i] == ' ' || data[i] == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += data[i];
    }
  }
  if (words.size() != 5) return image;
  const int w = std::atoi(words[0].c_str()), h = std::atoi(words[1].c_str());
  if (data.size() != eol + 1 + static_cast<size_t>(w) * h * 4) return image;
  image.width = w;
  image.height = h;
  image.mode = words[2];
  image.format = words[3];
  image.transparency = words[4];
  image.rgba.assign(data.begin() + static_cast<long>(eol) + 1, data.end());
  return image;
}

// Lit pixels of a that have no lit pixel of b at most one pixel away.
inline int stray_pixels(const DecodedImage &a, const DecodedImage &b) {
  auto lit = [](const DecodedImage &im, int x, int y) {
    return x >= 0 && y >= 0 && x < im.width && y < im.height && im.at(x, y)[0] > 128;
  };
  int stray = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!lit(a, x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near |= lit(b, x + dx, y + dy);
      stray += !near;
    }
  return stray;
}

struct ColourImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool ok() const { return width > 0 && height > 0; }
  const unsigned char *at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Reads a binary PPM (P6, maxval 255) with one blank after the header.
inline ColourImage read_ppm_file(const std::string &path) {
  ColourImage image;
  read_netpbm(path, "P6", 3, &image.width, &image.height, &image.rgb);
  return image;
}

// The first page of a PostScript file on an A4 sheet, in colour, at dpi.
inline ColourImage render_ps_colour(const std::string &file, int dpi) {
  const std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -sPAPERSIZE=a4 -dFIXEDMEDIA -r" +
                          std::to_string(dpi) + " -sOutputFile=rendered.ppm '" + file + "'";
  if (run_command(cmd) != 0) return ColourImage();
  return read_ppm_file("rendered.ppm");
}

// The first page of a PDF file in colour at dpi.
inline ColourImage render_pdf_colour(const std::string &file, int dpi) {
  const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile '" + file + "' rendered";
  if (run_command(cmd) != 0) return ColourImage();
  return read_ppm_file("rendered.ppm");
}

// The picture of a plot file: a PNG decoded by Pillow, or the only page of
// a PDF rendered without anti-aliasing at dpi.
inline ColourImage plot_picture(const std::string &file, bool pdf, double dpi) {
  ColourImage image;
  if (pdf) {
    char resolution[40];
    std::snprintf(resolution, sizeof resolution, "%.6f", dpi);
    if (run_command(std::string("pdftoppm -aa no -aaVector no -r ") + resolution + " -singlefile '" + file +
                    "' rendered") == 0)
      image = read_ppm_file("rendered.ppm");
  } else {
    const DecodedImage png = pil_decode(file);
    image.width = png.width;
    image.height = png.height;
    image.rgb = png.rgb();
  }
  return image;
}

// The largest difference of one channel between a picture of w x h
// triples and the rendered page, sampled at the centre of each picture
// pixel: pixel (i, j) has its centre at page point (x0 + (i + 0.5) sx / w,
// y0 + (j + 0.5) sy / h) from the upper-left corner of the page (points).
inline int render_difference(const ColourImage &page, int dpi, const std::vector<unsigned char> &rgb, int w, int h,
                             double x0, double y0, double sx, double sy) {
  if (!page.ok()) return 1000;
  int worst = 0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const int px = static_cast<int>((x0 + (i + 0.5) * sx / w) * dpi / 72.0);
      const int py = static_cast<int>((y0 + (j + 0.5) * sy / h) * dpi / 72.0);
      if (px < 0 || py < 0 || px >= page.width || py >= page.height) return 1000;
      const unsigned char *got = page.at(px, py);
      const unsigned char *want = &rgb[(static_cast<size_t>(j) * w + i) * 3];
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[c]));
    }
  }
  return worst;
}
