// Fixture of the polar, Smith-chart, grid and label tests: a plot on a
// square page of 2001 plot units in PDF (read back with pdftoppm and
// pdftotext) or GKSKEL (read back as pen moves and draws), with the
// positions of plot coordinates in the renders and the words.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_render.h"
#include "draw/fill_geometry.h"
#include "kernel/kernel.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

class ChartTest : public PlotOutputTest {
 protected:
  static constexpr int kPage = 2000;

  // Opens the plot; device fonts (Helvetica) for the texts when asked, so
  // that pdftotext reads them.
  void open(const char *format, const char *file, bool helvetica = false) {
    file_ = file;
    metafl(format);
    setfil(file);
    filmod("DELE");
    page(kPage + 1, kPage + 1);
    output_ += capture_stdout([] { kelini(); });
    st_ = current_global_state();
    ASSERT_NE(st_, nullptr);
    ASSERT_EQ(st_->level, 1);
    if (helvetica) psfont("Helvetica");
    scale_ = st_->plot_to_pixel_scale;
    if (st_->device_code == kDevPdf) media_height_ = st_->pdf_state->media_height;
  }
  int count(const std::string &piece) const {
    int n = 0;
    for (size_t at = output_.find(piece); at != std::string::npos; at = output_.find(piece, at + 1)) ++n;
    return n;
  }
  bool warned() const { return output_.find("<<<< Warning") != std::string::npos; }

  // PDF page points (from the upper-left corner) of plot positions.
  double pt_x(double x) const { return x * scale_; }
  double pt_y(double y) const { return media_height_ - (kPage - y) * scale_; }
  double h_pt() const { return st_->char_height * scale_; }

  // The PDF rendered at one pixel per plot unit; pixel (col(x), row(y))
  // shows the plot position (x, y).
  GreyImage render() const { return render_pdf_at(file_, scale_, 1.0); }
  int col(double x) const { return static_cast<int>(std::lround(x)); }
  int row(double y) const { return static_cast<int>(std::lround(pt_y(y) / scale_)); }
  bool ink(const GreyImage &image, double x, double y, int r = 1) const {
    return ink_near(image, col(x), row(y), r);
  }

  // Darkness 0..255 of the render at the plot position (x, y), interpolated
  // between the centres of the four nearest pixels.
  double darkness(const GreyImage &image, double x, double y) const {
    const double u = x - 0.5, v = pt_y(y) / scale_ - 0.5;
    const int c = static_cast<int>(std::floor(u)), w = static_cast<int>(std::floor(v));
    const double fu = u - c, fv = v - w;
    auto at = [&](int i, int j) {
      return i >= 0 && j >= 0 && i < image.width && j < image.height ? 255.0 - image.at(i, j) : 0.0;
    };
    return (1 - fv) * ((1 - fu) * at(c, w) + fu * at(c + 1, w)) +
           fv * ((1 - fu) * at(c, w + 1) + fu * at(c + 1, w + 1));
  }

  // Distances from (cx, cy) of the lines crossed along the ray at angle
  // theta (radians, counter-clockwise on the page) between r0 and r1: the
  // centroid of the darkness of each run of ink.
  std::vector<double> ink_radii(const GreyImage &image, double cx, double cy, double theta, double r0,
                                double r1) const {
    std::vector<double> radii;
    const double c = std::cos(theta), s = std::sin(theta);
    double sum = 0, moment = 0;
    bool in_run = false;
    for (double r = r0; r <= r1 + 0.05; r += 0.1) {
      const double d = darkness(image, cx + r * c, cy - r * s);
      if (d > 32) {
        in_run = true;
        sum += d;
        moment += d * r;
      } else if (in_run) {
        radii.push_back(moment / sum);
        in_run = false;
        sum = moment = 0;
      }
    }
    if (in_run) radii.push_back(moment / sum);
    return radii;
  }

  // The segments of a GKSKEL plot in plot units.
  std::vector<Seg> segments() const { return gkskel_segments(file_, kPage); }

  GlobalState *st_ = nullptr;
  std::string file_;
  double scale_ = 1, media_height_ = 0;
};
