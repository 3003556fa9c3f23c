// Map curves with NaN or infinite points: on every projection a bad value
// breaks the curve as it breaks curve's, in PDF and PNG the picture equals
// the one drawn from the pieces between the bad values, and pos2pt gives no
// position for a NaN.
#include <cmath>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"
#include "raster/image_check.h"

namespace {

struct MapCase {
  const char *projection;
  double xa, xe, ya, ye;
};

const MapCase kMaps[] = {
    {"CYLI", -180, 180, -90, 90}, {"MERC", -180, 180, -80, 80}, {"MOLL", -180, 180, -90, 90},
    {"AITO", -180, 180, -90, 90}, {"HAMM", -180, 180, -90, 90}, {"WINK", -180, 180, -90, 90},
    {"CONF", -60, 160, 20, 80},   {"ALBE", -60, 160, 20, 80},   {"UTM ", -40, 140, -80, 80},
    {"STER", -180, 180, -90, 90}, {"ORTH", -180, 180, -90, 90}, {"LAMB", -90, 90, 0, 90},
};

// A curve with a bad longitude, a bad latitude and a bad value at its
// start (NAN stands for the bad value), and its pieces between them.
const std::vector<double> kLon = {NAN, -100, -50, NAN, 20, 60, 70, 100, 130};
const std::vector<double> kLat = {10, 25, 30, 35, 40, 45, NAN, 50, 60};
const std::vector<std::vector<int>> kPieces = {{1, 2}, {4, 5}, {7, 8}};

class MapMissingValueTest : public ChartTest {
 protected:
  void draw(const MapCase &m, const char *format, const char *file, bool pieces, bool nan_on, double bad = NAN) {
    std::vector<double> lon = kLon, lat = kLat;
    for (double *v : {&lon[0], &lon[3], &lat[6]}) *v = bad;
    open(format, file);
    axspos(250, 1750);
    axslen(1500, 1500);
    projct(m.projection);
    frame(0);
    setgrf("NONE", "NONE", "NONE", "NONE");
    if (nan_on) nancrv("ON");
    run([&] { grafmp(m.xa, m.xe, m.xa, 30, m.ya, m.ye, m.ya, 10); });
    ASSERT_EQ(getlev(), 2) << output_;
    incmrk(1);
    hsymbl(30);
    thkcrv(3);
    run([&] {
      // Symbols advance from curve to curve: each curve starts from the same.
      if (!pieces) {
        marker(3);
        curvmp(lon.data(), lat.data(), static_cast<int>(lon.size()));
        return;
      }
      for (const std::vector<int> &piece : kPieces) {
        std::vector<double> x, y;
        for (int i : piece) x.push_back(lon[i]), y.push_back(lat[i]);
        marker(3);
        curvmp(x.data(), y.data(), static_cast<int>(x.size()));
      }
    });
    close();
  }
};

}  // namespace

TEST_F(MapMissingValueTest, NanBreaksTheMapCurveOnEveryProjection) {
  for (const MapCase &m : kMaps) {
    for (bool nan_on : {true, false}) {
      SCOPED_TRACE(std::string(m.projection) + (nan_on ? " nancrv ON" : " nancrv OFF"));
      draw(m, "PNG", "nan.png", false, nan_on);
      draw(m, "PNG", "pieces.png", true, nan_on);
      const DecodedImage a = pil_decode("nan.png"), b = pil_decode("pieces.png");
      ASSERT_TRUE(a.ok() && b.ok());
      EXPECT_TRUE(a.rgba == b.rgba);
      if (!nan_on) continue;
      draw(m, "PDF", "nan.pdf", false, nan_on);
      const GreyImage p = render();
      draw(m, "PDF", "pieces.pdf", true, nan_on);
      const GreyImage q = render();
      ASSERT_TRUE(p.width > 0 && p.width == q.width && p.height == q.height);
      EXPECT_TRUE(p.pixels == q.pixels);
    }
  }
}

// An infinite longitude or latitude breaks the curve as a NaN does, with and
// without nancrv, on a map of each kind of projection; on CYLI it drew both
// pieces on to the frame's edge.
TEST_F(MapMissingValueTest, InfinityBreaksTheMapCurveOnEachKindOfProjection) {
  for (double bad : {HUGE_VAL, -HUGE_VAL})
    for (const MapCase &m : {kMaps[0], kMaps[1], kMaps[2], kMaps[6], kMaps[9]})
      for (bool nan_on : {true, false}) {
        SCOPED_TRACE(std::string(m.projection) + (bad > 0 ? " +Inf" : " -Inf") + (nan_on ? " nancrv ON" : ""));
        // The same pixels give the same file.
        draw(m, "PNG", "inf.png", false, nan_on, bad);
        draw(m, "PNG", "pieces.png", true, nan_on, bad);
        const std::string a = read_file("inf.png");
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == read_file("pieces.png"));
      }
}

// pos2pt of a NaN point gives no position instead of the map's centre.
TEST_F(MapMissingValueTest, NanPointHasNoPlotPosition) {
  for (const char *projection : {"AITO", "HAMM", "WINK", "STER"}) {
    SCOPED_TRACE(projection);
    open("GKSK", "map.met");
    projct(projection);
    run([] { grafmp(-180, 180, -180, 60, -90, 90, -90, 30); });
    double xp = 0, yp = 0;
    pos2pt(NAN, 20, &xp, &yp);
    EXPECT_TRUE(std::isnan(xp) || std::isnan(yp)) << xp << " " << yp;
    pos2pt(20, NAN, &xp, &yp);
    EXPECT_TRUE(std::isnan(xp) || std::isnan(yp)) << xp << " " << yp;
    close();
  }
}
