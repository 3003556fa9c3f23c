// NaN values in the data of curves, bars, error bars, pies and the quick
// plots: each is drawn in PDF and PNG with a NaN among its values and again
// without that value (the same data, split where the NaN stood, or the
// element left out), and the two pictures must be the same.  A NaN point of
// a line breaks it with and without nancrv, and never reaches the output;
// so does an infinity.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "axes/curve_fixture.h"
#include "draw/pdf_ps_render.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A small graf system on the opened page.
void open_system() {
  page(2001, 2001);
  kelini();
  axspos(400, 1600);
  axslen(1200, 1200);
  graf(0, 6, 0, 1, 0, 6, 0, 1);
}

void close_system() {
  endgrf();
  kelfin();
}

// The points 1..5 of the curves, the third one NaN when asked.
struct Points {
  double x[5] = {1, 2, 3, 4, 5}, y[5] = {1, 2, 3, 4, 3};
  explicit Points(bool nan) {
    if (nan) y[2] = kNaN;
  }
};

// A row of the table of curves: the mode, whether the bad value is the x
// (else the y) of the third point, nancrv, incmrk, and a Smith chart.
struct CurveRow {
  const char *name;
  const char *mode;
  bool in_x;
  bool nancrv_on;
  int marks;
  bool smith;
};

// The row's curve with `bad` as the third point's x or y, or (reference)
// the two pieces on either side of it; in STEP, whose end steps depend on
// the neighbours, the reference is the NaN curve with nancrv.
void row_curve(const CurveRow &r, double bad, bool reference) {
  double x[5] = {1, 2, 3, 4, 5}, y[5] = {1, 2, 3, 4, 3};
  if (r.smith) {
    page(2001, 2001);
    kelini();
    axspos(400, 1600);
    axslen(1200, 1200);
    const double re[3] = {0.5, 1, 2}, im[3] = {0.5, 1, 2};
    grafr(re, 3, im, 3);
    const double r5[5] = {0.2, 0.5, 1, 2, 3}, x5[5] = {0.5, 1, 0.2, -0.5, -1};
    for (int i = 0; i < 5; ++i) x[i] = r5[i], y[i] = x5[i];
  } else {
    open_system();
  }
  polcrv(r.mode);
  incmrk(r.marks);
  const bool step = std::string(r.mode) == "STEP";
  if (r.nancrv_on || (reference && step)) nancrv("ON");
  (r.in_x ? x : y)[2] = reference && step ? kNaN : bad;
  // Symbols advance from curve to curve: each curve starts from the same.
  if (reference && !step) {
    marker(3);
    curve(x, y, 2);
    marker(3);
    curve(x + 3, y + 3, 2);
  } else {
    marker(3);
    curve(x, y, 5);
  }
  close_system();
}

// Four bars, one with a NaN end (or left out).
void bar_graph(bool nan, const char *type) {
  open_system();
  bartyp(type);
  shdpat(16);
  labels("second", "bars");
  double x[4] = {1, 2, 3, 4}, a[4] = {0, 0, 0, 0}, b[4] = {3, 5, kNaN, 4};
  if (nan) {
    bars(x, a, b, 4);
  } else {
    double x3[3] = {1, 2, 4}, a3[3] = {0, 0, 0}, b3[3] = {3, 5, 4};
    bars(x3, a3, b3, 3);
  }
  close_system();
}

// Error bars; the third point NaN in x, or its upper error NaN (the symbol
// stays).
void error_bars(bool nan, bool nan_error) {
  open_system();
  marker(3);
  double x[4] = {1, 2, 3, 4}, y[4] = {2, 3, 4, 3}, lo[4] = {0.5, 0.5, 0.5, 0.5}, hi[4] = {1, 1, 1, 1};
  if (nan) {
    (nan_error ? hi : x)[2] = kNaN;
    errbar(x, y, lo, hi, 4);
  } else {
    double x3[3] = {1, 2, 4}, y3[3] = {2, 3, 3};
    errbar(x3, y3, lo, hi, 3);
    if (nan_error) symbol(3, nxposn(3), nyposn(4));
  }
  close_system();
}

// A quick plot built from its parts: the page frame, the axes scaled from
// xr and yr, then draw and the title.
void quick_parts(const double *xr, int nx, const double *yr, int ny, const std::function<void()> &draw) {
  kelini();
  pagera();
  hwfont();
  setscl(xr, nx, "X");
  setscl(yr, ny, "Y");
  graf(0, 0, 0, 0, 0, 0, 0, 0);
  draw();
  title();
  kelfin();
}

// qplot or qplsca with a NaN as the first y, against the plot of the other
// points built from its parts.
std::function<void(bool)> quick_curve(bool scatter) {
  return [scatter](bool nan) {
    static const double x[6] = {1, 2, 3, 4, 5, 6}, y[6] = {kNaN, 5, 2, 1, 4, 3};
    page(2001, 2001);
    if (nan) {
      (scatter ? qplsca : qplot)(x, y, 6);
      return;
    }
    quick_parts(x, 6, y + 1, 5, [scatter] {
      if (scatter) incmrk(-1);
      curve(x + 1, y + 1, 5);
    });
  };
}

struct Case {
  const char *name;
  std::function<void(bool)> plot;  // with the NaN, or the reference
  const char *warning;             // expected with the NaN, or nullptr
};

class NanValuesTest : public PlotOutputTest {
 protected:
  // Draws one case into `file`; returns the program's output.
  std::string draw(const Case &c, const char *format, const char *file, bool nan) {
    return capture_stdout([&] {
      metafl(format);
      setfil(file);
      filmod("DELE");
      c.plot(nan);
    });
  }
};

}  // namespace

// With nancrv off, (1,1) (2,2) (3,NaN) (4,4) (5,3) is drawn as the pieces
// (1,1)-(2,2) and (4,4)-(5,3), and no NaN reaches the metafile.
TEST_F(CurveTest, NanPointBreaksTheLineWithoutNancrv) {
  open();
  system();
  const double x[5] = {1, 2, 3, 4, 5}, y[5] = {1, 2, kNaN, 4, 3};
  run([&] { curve(x, y, 5); });
  close();
  const std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 2u);
  ASSERT_EQ(p[0].x.size(), 2u);
  ASSERT_EQ(p[1].x.size(), 2u);
  EXPECT_NEAR(p[0].x[1], px(2), 0.6);
  EXPECT_NEAR(p[0].y[1], py(2), 0.6);
  EXPECT_NEAR(p[1].x[0], px(4), 0.6);
  EXPECT_NEAR(p[1].y[0], py(4), 0.6);
  EXPECT_NEAR(p[1].x[1], px(5), 0.6);
  EXPECT_NEAR(p[1].y[1], py(3), 0.6);
  for (const MetafileOp &op : ops()) EXPECT_FALSE(std::isnan(op.x) || std::isnan(op.y));
}

TEST_F(NanValuesTest, NanValuesDrawAsTheDataWithoutThem) {
  const double pie_values[4] = {1, 2, kNaN, 3};
  double quick_y[6] = {kNaN, 5, 2, 1, 4, 3};
  const Case cases[] = {
      // The splines take no missing points: a NaN leaves the fit singular.
      {"SPLI",
       [](bool nan) {
         open_system();
         polcrv("SPLI");
         Points p(true);
         if (nan) curve(p.x, p.y, 5);
         close_system();
       },
       "Warning 38:"},
      {"bars", [](bool nan) { bar_graph(nan, "VERT"); }, nullptr},
      {"bars HORI", [](bool nan) { bar_graph(nan, "HORI"); }, nullptr},
      {"bars 3DVE", [](bool nan) { bar_graph(nan, "3DVE"); }, nullptr},
      {"errbar point", [](bool nan) { error_bars(nan, false); }, nullptr},
      {"errbar error", [](bool nan) { error_bars(nan, true); }, nullptr},
      // A NaN share leaves the pie with a bad sum: warning 29, no pie.
      {"piegrf",
       [&](bool nan) {
         page(2001, 2001);
         kelini();
         if (nan) piegrf(" ", 0, pie_values, 4);
         kelfin();
       },
       "Warning 29:"},
      {"qplpie",
       [&](bool nan) {
         const double zeros[4] = {0, 0, 0, 0};
         page(2001, 2001);
         qplpie(nan ? pie_values : zeros, 4);
       },
       "Warning 29:"},
      // The quick plots scale from the values that are numbers; the
      // reference builds the same plot from its parts.
      {"qplot", quick_curve(false), nullptr},
      {"qplsca", quick_curve(true), nullptr},
      {"qplbar",
       [&](bool nan) {
         page(2001, 2001);
         if (nan) {
           qplbar(quick_y, 6);
           return;
         }
         const double xr[2] = {0.5, 6.5}, yr[2] = {0, 7.5};
         quick_parts(xr, 2, yr, 2, [] {
           shdpat(16);
           labpos("outside", "bars");
           labels("second", "bars");
           double p[5] = {2, 3, 4, 5, 6}, a[5] = {0, 0, 0, 0, 0}, b[5] = {5, 2, 1, 4, 3};
           bars(p, a, b, 5);
           color("fore");
         });
       },
       nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // PNG: the same pixels give the same file.
    const std::string out = draw(c, "PNG", "nan.png", true);
    draw(c, "PNG", "reference.png", false);
    EXPECT_TRUE(read_file("nan.png") == read_file("reference.png"));
    // PDF: the same render.
    draw(c, "PDF", "nan.pdf", true);
    draw(c, "PDF", "reference.pdf", false);
    const GreyImage with_nan = render_pdf("nan.pdf", 72), reference = render_pdf("reference.pdf", 72);
    ASSERT_TRUE(with_nan.ok() && reference.ok());
    EXPECT_TRUE(with_nan.pixels == reference.pixels);
    if (c.warning) {
      EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    } else {
      EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
    }
  }
}

// A NaN or an infinity in a curve leaves a gap as matplotlib's does, with and
// without nancrv, in every mode that breaks at missing points: each picture
// equals the one of the pieces on either side of the bad point, in PNG and
// as a PDF render.  An infinity drew to the frame edge before.
TEST_F(NanValuesTest, NonFiniteValuesBreakTheCurve) {
  const double inf = std::numeric_limits<double>::infinity();
  const CurveRow rows[] = {
      {"LINE", "LINE", false, false, 0, false},     {"LINE nancrv", "LINE", false, true, 0, false},
      {"LINE in x", "LINE", true, false, 0, false}, {"STEP", "STEP", false, false, 0, false},
      {"STAI", "STAI", false, false, 0, false},     {"BARS", "BARS", false, false, 0, false},
      {"BARS in x nancrv", "BARS", true, true, 0, false}, {"STEM", "STEM", false, false, 0, false},
      {"FBAR", "FBAR", false, false, 0, false},     {"symbols", "LINE", false, false, -1, false},
      {"lines and symbols in x nancrv", "LINE", true, true, 1, false},
      {"Smith CURV", "CURV", false, false, 0, true}, {"Smith CURV in r", "CURV", true, false, 1, true},
  };
  auto draw = [&](const char *format, const char *file, const CurveRow &r, double bad, bool reference) {
    return capture_stdout([&] {
      metafl(format);
      setfil(file);
      filmod("DELE");
      row_curve(r, bad, reference);
    });
  };
  for (const CurveRow &r : rows) {
    draw("PNG", "reference.png", r, 0, true);
    draw("PDF", "reference.pdf", r, 0, true);
    const GreyImage reference = render_pdf("reference.pdf", 72);
    ASSERT_TRUE(reference.ok());
    for (double bad : {kNaN, inf, -inf}) {
      SCOPED_TRACE(std::string(r.name) + " " + std::to_string(bad));
      const std::string out = draw("PNG", "bad.png", r, bad, false);
      EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
      EXPECT_TRUE(read_file("bad.png") == read_file("reference.png"));
      draw("PDF", "bad.pdf", r, bad, false);
      const GreyImage got = render_pdf("bad.pdf", 72);
      ASSERT_TRUE(got.ok());
      EXPECT_TRUE(got.pixels == reference.pixels);
    }
  }
}
