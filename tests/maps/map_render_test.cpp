// Maps in PDF rendered by Poppler: the outline of an Aitoff map, the circle
// frame of a wide azimuthal map and the grid lines lie where pos2pt puts
// their points; the labels of map axes stand at the crossings of their
// meridians and parallels; mapopt XAXI AUTO fits the x axis to the map.
#include <cmath>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"
#include "maps/maps.h"

namespace {

class MapRenderTest : public ChartTest {
 protected:
  double px(double lon, double lat) {
    double x, y;
    pos2pt(lon, lat, &x, &y);
    return x;
  }
  double py(double lon, double lat) {
    double x, y;
    pos2pt(lon, lat, &x, &y);
    return y;
  }
};

}  // namespace

TEST_F(MapRenderTest, AitoffOutlineAndGridLieAtTheirPoints) {
  open("PDF", "aitoff.pdf");
  axspos(250, 1400);
  axslen(1500, 750);
  projct("AITO");
  run([] { grafmp(-180, 180, -180, 60, -90, 90, -90, 30); });
  ASSERT_EQ(getlev(), 2);
  EXPECT_EQ(st_->map_nonrectangular, 1);
  run([] { gridmp(1, 1); });
  struct Probe {
    double x, y;
    bool inked;
  };
  std::vector<Probe> probes;
  for (int lat = -80; lat <= 80; lat += 10) {
    probes.push_back({px(-180, lat), py(-180, lat), true});  // the outline
    probes.push_back({px(180, lat), py(180, lat), true});
  }
  for (double lat : {15.0, 45.0, 75.0, -15.0, -45.0}) {
    probes.push_back({px(-60, lat), py(-60, lat), true});   // meridians
    probes.push_back({px(120, lat), py(120, lat), true});
    probes.push_back({px(-90, lat), py(-90, lat), false});  // between them
    probes.push_back({px(150, lat), py(150, lat), false});
  }
  for (double lon : {-150.0, -75.0, 30.0, 100.0}) {
    probes.push_back({px(lon, 30), py(lon, 30), true});   // parallels
    probes.push_back({px(lon, -60), py(lon, -60), true});
    probes.push_back({px(lon, 45), py(lon, 45), false});
  }
  close();
  EXPECT_FALSE(warned()) << output_;
  const GreyImage image = render();
  ASSERT_TRUE(image.ok());
  for (const Probe &p : probes) EXPECT_EQ(ink(image, p.x, p.y, 1), p.inked) << p.x << " " << p.y;
  // Nothing is drawn outside the outline: the corners of the axis rectangle.
  EXPECT_FALSE(ink(image, 260, 660, 5));
  EXPECT_FALSE(ink(image, 1740, 1390, 5));
}

TEST_F(MapRenderTest, WideAzimuthalMapHasACircleFrame) {
  open("PDF", "stereo.pdf");
  axspos(250, 1750);
  axslen(1500, 1200);
  mappol(20, 40);
  projct("STER");
  run([] { grafmp(-180, 180, -180, 30, -90, 90, -90, 30); });
  ASSERT_EQ(getlev(), 2);
  run([] { gridmp(1, 1); });
  const double cx = st_->plot_origin_x, cy = st_->plot_origin_y;
  EXPECT_EQ(cx, 1000);
  EXPECT_EQ(cy, 1150);
  const double meridian[2] = {px(60, 10), py(60, 10)}, parallel[2] = {px(35, 30), py(35, 30)};
  const double open_field[2] = {px(45, 15), py(45, 15)};
  close();
  EXPECT_FALSE(warned()) << output_;
  const GreyImage image = render();
  ASSERT_TRUE(image.ok());
  // The frame: the circle of half the smaller axis length round the centre.
  const double pi = 3.14159265358979323846;
  for (int k = 0; k < 24; ++k) {
    const double a = (k + 0.37) * pi / 12;
    EXPECT_TRUE(ink(image, cx + 600 * std::cos(a), cy - 600 * std::sin(a), 1)) << k;
    EXPECT_FALSE(ink(image, cx + 640 * std::cos(a), cy - 640 * std::sin(a), 2)) << k;
  }
  EXPECT_TRUE(ink(image, meridian[0], meridian[1], 1));
  EXPECT_TRUE(ink(image, parallel[0], parallel[1], 1));
  EXPECT_FALSE(ink(image, open_field[0], open_field[1], 1));
}

// Labels of a Mercator map: the longitudes centred under the crossings of
// their meridians with the lower axis, the latitudes beside those of their
// parallels with the left axis, so the spacing of the latitude labels grows
// towards the poles.
TEST_F(MapRenderTest, MapAxisLabelsStandAtTheCrossings) {
  open("PDF", "mercator.pdf", true);
  axspos(250, 1750);
  axslen(1500, 1500);
  projct("MERC");
  labdig(-1, "XY");
  run([] { grafmp(-180, 180, -180, 60, -80, 80, -80, 20); });
  ASSERT_EQ(getlev(), 2);
  std::vector<std::pair<std::string, double>> lon_labels, lat_labels;
  for (int lon = -120; lon <= 120; lon += 60) lon_labels.push_back({std::to_string(lon), px(lon, -80)});
  for (int lat = -60; lat <= 60; lat += 20) lat_labels.push_back({std::to_string(lat), py(0, lat)});
  close();
  const std::vector<PdfWord> words = pdf_words(file_);
  ASSERT_FALSE(words.empty());
  auto find = [&](const std::string &text, bool below) -> const PdfWord * {
    for (const PdfWord &w : words) {
      std::string t = w.text;
      if (t.find(text) != 0) continue;
      if (below ? w.cy() > pt_y(1760) : w.cx() < pt_x(240)) return &w;
    }
    return nullptr;
  };
  for (const auto &l : lon_labels) {
    const PdfWord *w = find(l.first, true);
    ASSERT_NE(w, nullptr) << l.first;
    EXPECT_NEAR(w->cx(), pt_x(l.second), 2 * scale_ + 1) << l.first;
  }
  for (const auto &l : lat_labels) {
    const PdfWord *w = find(l.first, false);
    ASSERT_NE(w, nullptr) << l.first;
    EXPECT_NEAR(w->cy(), pt_y(l.second), h_pt() / 2 + 1) << l.first;
  }
}

// mapopt XAXI AUTO: the x axis spans the lower map edge between the
// corners (xa, ya) and (xe, ya) and moves by the amount the rule gives; an
// axis that would leave the page is refused with warning 168.
TEST_F(MapRenderTest, XAxisFittedToTheMap) {
  open("GKSK", "auto.met");
  axspos(300, 1750);
  axslen(1400, 1500);
  projct("MERC");
  mapopt("AUTO", "XAXI");
  run([] { grafmp(-60, 60, -60, 30, -60, 60, -60, 30); });
  ASSERT_EQ(getlev(), 2);
  const double w = px(60, -60) - px(-60, -60);
  EXPECT_EQ(st_->axis_length[0], static_cast<int>(w + 1.5));
  EXPECT_EQ(st_->axis_position_x, 300 + static_cast<int>(1400 - (w + 1) / 2 + 0.5));
  close();

  open("GKSK", "wide.met");
  axspos(300, 1750);
  axslen(1400, 1500);
  projct("MERC");
  mapopt("AUTO", "XAXI");
  run([] { grafmp(-180, 180, -180, 60, -10, 10, -10, 10); });
  EXPECT_EQ(count("Warning 168: X-axis does not fit the page"), 1) << output_;
  EXPECT_EQ(st_->axis_length[0], 1400);
  EXPECT_EQ(st_->axis_position_x, 300);
  close();
}

// Latitude labels of non-rectangular maps only when maplab asks for them:
// beside the outline of an Aitoff map on both sides, at the latitude of
// their parallel (shifted towards the poles by up to one character height).
TEST_F(MapRenderTest, LatitudeLabelsOfNonRectangularMaps) {
  for (bool asked : {false, true}) {
    open("PDF", asked ? "labels.pdf" : "none.pdf", true);
    axspos(250, 1400);
    axslen(1500, 750);
    projct("AITO");
    labdig(-1, "Y");
    if (asked) maplab("BOTH", "LATI");
    run([] { grafmp(-180, 180, -180, 60, -90, 90, -60, 30); });
    ASSERT_EQ(getlev(), 2);
    std::vector<std::pair<double, double>> left, right;  // plot x, y of the outline at each label
    for (int lat = -60; lat <= 90; lat += 30) {
      left.push_back({px(-180, lat), py(-180, lat)});
      right.push_back({px(180, lat), py(180, lat)});
    }
    close();
    const std::vector<PdfWord> words = pdf_words(file_);
    if (!asked) {
      EXPECT_TRUE(words.empty());
      continue;
    }
    ASSERT_EQ(words.size(), 12u);
    for (size_t k = 0; k < left.size(); ++k) {
      const std::string text = std::to_string(-60 + 30 * static_cast<int>(k));
      int found = 0;
      for (const PdfWord &w : words) {
        if (w.text.find(text) != 0 || w.text.size() > text.size() + 4) continue;
        const bool is_left = w.cx() < pt_x(1000);
        const auto &anchor = is_left ? left[k] : right[k];
        EXPECT_NEAR(w.cy(), pt_y(anchor.second), 1.6 * h_pt()) << text;
        if (is_left)
          EXPECT_LT(w.x1, pt_x(anchor.first) + h_pt()) << text;
        else
          EXPECT_GT(w.x0, pt_x(anchor.first) - h_pt()) << text;
        ++found;
      }
      EXPECT_EQ(found, 2) << text;
    }
  }
}
