// Missing arrays with counts above 0: every vector, streamline and LIC
// routine refuses them with warning 2 and draws nothing, as the other
// subsystems do.
#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Grid coordinates 0..3 and a field for them; big enough for every call.
struct Data {
  // Sixty-four values fill a 4 x 4 x 4 grid, the largest one passed below.
  std::vector<double> d;
  // Node numbers counted from 1. With a triangle count of 2, the first two columns are read:
  // triangles (1, 2, 3) and (2, 4, 3), which split the unit square of stmtri's four nodes.
  std::vector<int> tex, hits, tri1{1, 2, 3}, tri2{2, 4, 4}, tri3{3, 3, 2};
  Data() : d(64), tex(64), hits(64) {
    for (int k = 0; k < 64; ++k) d[k] = (k % 4) + 0.5 * (k % 7);
    // The formula alone gives 0, 1.5, 3, 4.5 here; overwriting with 0, 1, 2, 3 keeps the
    // coordinates increasing and within the 0..3 axes.
    for (int k = 0; k < 4; ++k) d[k] = k;
  }
  // One pointer stands in for coordinates, field components and seeds alike, so in each call the
  // null argument is the one thing missing.
  const double *p() const { return d.data(); }  // 0, 1, 2, 3, ...
};

struct Case {
  // Also the routine name expected in the warning text, so it must match exactly.
  const char *name;
  int dimension;  // the axis system: 0 none, 2 graf, 3 graf3d
  std::function<void(const Data &, double *, int *)> call;
};

}  // namespace

class MissingArraysTest : public PlotOutputTest {
 protected:
  // The metafile of a plot with the system of the case and, when given,
  // the call.
  std::string plot(const Case &c, bool with_call) {
    metafl("GKSK");
    setfil("plot.met");
    filmod("DELE");
    Data data;
    std::vector<double> out(64);
    // A marker no routine would return as a count; finding it afterwards shows that the refusal
    // came before the count was written.
    int count = -7;
    run([&] {
      kelini();
      if (c.dimension == 2) graf(0, 3, 0, 1, 0, 3, 0, 1);
      if (c.dimension == 3) graf3d(0, 3, 0, 1, 0, 3, 0, 1, 0, 3, 0, 1);
      if (with_call) c.call(data, out.data(), &count);
    });
    // The file is read back only after the plot is closed. Both plots of a case use the same file
    // name, so the contents are returned before the next plot replaces them.
    close();
    if (with_call) EXPECT_EQ(count, -7);
    return read_file("plot.met");
  }
};

TEST_F(MissingArraysTest, RefusedWithWarningTwoAndNothingDrawn) {
  const double *N = nullptr;
  const Case cases[] = {
      {"stream", 2, [N](const Data &a, double *, int *) { stream(N, a.p(), 4, 4, a.p(), a.p(), a.p(), a.p(), 1); }},
      {"stream", 2, [N](const Data &a, double *, int *) { stream(a.p(), a.p(), 4, 4, a.p(), N, a.p(), a.p(), 0); }},
      {"stream", 2, [N](const Data &a, double *, int *) { stream(a.p(), a.p(), 4, 4, a.p(), a.p(), N, a.p(), 1); }},
      {"stream3d", 3,
       [N](const Data &a, double *, int *) {
         stream3d(a.p(), a.p(), N, 4, 4, 4, a.p(), a.p(), a.p(), a.p(), a.p(), a.p(), 1);
       }},
      {"stream3d", 3,
       [N](const Data &a, double *, int *) {
         // The seed array is needed because the seed count is 1. With a count of 0, stream accepts
         // null seeds and places the lines itself.
         stream3d(a.p(), a.p(), a.p(), 4, 4, 4, a.p(), a.p(), a.p(), a.p(), N, a.p(), 1);
       }},
      {"stmpts", 0,
       [N](const Data &a, double *o, int *n) { stmpts(a.p(), N, 4, 4, a.p(), a.p(), 1, 1, o, o + 32, 30, n); }},
      {"stmpts", 0,
       [N](const Data &a, double *o, int *n) { stmpts(a.p(), a.p(), 4, 4, a.p(), a.p(), 1, 1, nullptr, o, 30, n); }},
      {"stmpts3d", 0,
       [N](const Data &a, double *o, int *n) {
         // The 64 output values are split into three parts of 20, starting at 0, 20 and 40, to
         // match the point limit of 20.
         stmpts3d(a.p(), a.p(), a.p(), 4, 4, 4, N, a.p(), a.p(), 1, 1, 1, o, o + 20, o + 40, 20, n);
       }},
      {"stmpts3d", 0,
       [N](const Data &a, double *o, int *) {
         // Here the count pointer itself is missing, so the marker check in plot holds trivially
         // and the warning is what counts.
         stmpts3d(a.p(), a.p(), a.p(), 4, 4, 4, a.p(), a.p(), a.p(), 1, 1, 1, o, o + 20, o + 40, 20, nullptr);
       }},
      {"field", 2, [N](const Data &a, double *, int *) { field(a.p(), a.p(), N, a.p(), 4, -1); }},
      {"vecfld", 2, [N](const Data &a, double *, int *) { vecfld(N, a.p(), a.p(), a.p(), 4, -1); }},
      {"vecmat", 2, [N](const Data &a, double *, int *) { vecmat(a.p(), a.p(), 4, 4, a.p(), N, -1); }},
      {"field3d", 3,
       [N](const Data &a, double *, int *) { field3d(a.p(), a.p(), a.p(), a.p(), a.p(), N, 4, -1); }},
      {"vecf3d", 3, [N](const Data &a, double *, int *) { vecf3d(a.p(), N, a.p(), a.p(), a.p(), a.p(), 4, -1); }},
      {"vecmat3d", 3,
       [N](const Data &a, double *, int *) { vecmat3d(a.p(), a.p(), a.p(), 3, 3, 3, N, a.p(), a.p(), -1); }},
      {"stmtri", 2,
       [N](const Data &a, double *, int *) {
         const double x[4] = {0, 1, 0, 1}, y[4] = {0, 0, 1, 1};
         stmtri(a.p(), a.p(), x, y, 4, a.tri1.data(), nullptr, a.tri3.data(), 2, a.p(), a.p(), 1);
       }},
      {"stmtri", 2,
       [N](const Data &a, double *, int *) {
         const double x[4] = {0, 1, 0, 1}, y[4] = {0, 0, 1, 1};
         stmtri(a.p(), a.p(), x, y, 4, a.tri1.data(), a.tri2.data(), a.tri3.data(), 2, a.p(), N, 1);
       }},
      {"licpts", 0,
       [N](const Data &a, double *o, int *) {
         // The cast is valid because plot creates its Data as a non-const object.
         licpts(a.p(), a.p(), 4, 4, nullptr, const_cast<int *>(a.hits.data()), o);
       }},
      {"licpts", 0,
       [N](const Data &a, double *, int *) {
         licpts(a.p(), a.p(), 4, 4, a.tex.data(), const_cast<int *>(a.hits.data()), nullptr);
       }},
      {"txture", 0, [](const Data &, double *, int *) { txture(nullptr, 4, 4); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string without = plot(c, false);
    // Drops the text of the plot without the call, so a warning found below belongs to the call.
    output_.clear();
    const std::string with = plot(c, true);
    // The closing exclamation mark keeps "stream" from matching a warning of stream3d.
    EXPECT_NE(output_.find(std::string("Warning 2: Incorrect parameter in ") + c.name + "!"), std::string::npos)
        << output_;
    EXPECT_EQ(with, without);  // nothing drawn
  }
}
