// Line integral convolution against a reference written from the tracer's
// and the filter's rules (tests/fields/lic_reference.py), and the texture
// against the Park-Miller sequence.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fields/field_fixture.h"

namespace {

struct Lic {
  int nx, ny;
  std::vector<double> xv, yv, value;
  std::vector<int> texture, hits;
  std::string output;
};

// The field f at the nodes of an nx x ny index grid, convolved.
template <typename F>
Lic convolve(int nx, int ny, F f) {
  Lic r{nx, ny, {}, {}, {}, {}, {}, {}};
  const size_t n = static_cast<size_t>(nx) * ny;
  r.xv.resize(n);
  r.yv.resize(n);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) f(i, j, &r.xv[i * ny + j], &r.yv[i * ny + j]);
  r.texture.resize(n);
  txture(r.texture.data(), nx, ny);
  r.hits.assign(n, -1);
  r.value.assign(n, -1);
  r.output = capture_stdout(
      [&] { licpts(r.xv.data(), r.yv.data(), nx, ny, r.texture.data(), r.hits.data(), r.value.data()); });
  return r;
}

// Runs the reference on the case; "OK ..." when it agrees.
std::string reference(const Lic &r, int kernel, int fast_length, int fast, int method) {
  FILE *f = std::fopen("lic.txt", "w");
  std::fprintf(f, "%d %d %d %d %d %d 0.5\n", r.nx, r.ny, kernel, fast_length, fast, method);
  for (const std::vector<double> *v : {&r.xv, &r.yv})
    for (double d : *v) std::fprintf(f, "%.17g\n", d);
  for (int t : r.texture) std::fprintf(f, "%d\n", t);
  for (int h : r.hits) std::fprintf(f, "%d\n", h);
  for (double d : r.value) std::fprintf(f, "%.17g\n", d);
  std::fclose(f);
  std::string out;
  run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/fields/lic_reference.py lic.txt", &out);
  return out;
}

using LicTest = FieldStateTest;

void uniform(int, int, double *u, double *v) {
  *u = 1;
  *v = 0.5;
}
void swirl(int i, int j, double *u, double *v) {
  *u = -(j - 10.3);
  *v = i - 9.7;
}

TEST_F(LicTest, PlainFilterMatchesTheReference) {
  licmod("OFF", "FAST");
  stmopt(5, "LICM");
  for (auto f : {uniform, swirl}) {
    const Lic r = convolve(24, 20, f);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(reference(r, 10, 5, 0, 1).substr(0, 3), "OK ");
    // Every pixel but those of the last column and row has its own line.
    for (int i = 0; i + 1 < r.nx; ++i)
      for (int j = 0; j + 1 < r.ny; ++j) {
        const int k = i * r.ny + j;
        if (f == uniform) EXPECT_EQ(r.hits[k], 1) << i << " " << j;
        EXPECT_GE(r.value[k], 0);
        EXPECT_LE(r.value[k], 255);
      }
  }
}

TEST_F(LicTest, FastWindowMatchesTheReference) {
  stmopt(4, "LICL");
  stmopt(30, "LICM");
  for (auto f : {uniform, swirl}) {
    const Lic r = convolve(24, 20, f);
    EXPECT_EQ(reference(r, 4, 30, 1, 1).substr(0, 3), "OK ");
  }
  stmmod("RK4", "INTE");
  const Lic r = convolve(16, 16, swirl);
  EXPECT_EQ(reference(r, 4, 30, 1, 2).substr(0, 3), "OK ");
}

TEST_F(LicTest, VanishingFieldsAndScaling) {
  // Zero everywhere: no line, no hit, values left unscaled at 0.
  licmod("ON", "SCAL");
  Lic r = convolve(8, 8, [](int, int, double *u, double *v) { *u = *v = 0; });
  for (size_t k = 0; k < r.hits.size(); ++k) {
    EXPECT_EQ(r.hits[k], 0);
    EXPECT_EQ(r.value[k], 0);
  }
  // Scaled by length over the largest length: half the field, half the value.
  licmod("OFF", "SCAL");
  const Lic plain = convolve(12, 12, [](int i, int, double *u, double *v) { *u = i < 6 ? 1 : 2, *v = 0; });
  licmod("ON", "SCAL");
  r = convolve(12, 12, [](int i, int, double *u, double *v) { *u = i < 6 ? 1 : 2, *v = 0; });
  for (int k = 0; k < 12 * 6; ++k) EXPECT_NEAR(r.value[k], plain.value[k] / 2, 1e-12) << k;
  // Too small a grid is refused and writes nothing.
  r.hits.assign(4, -1);
  const std::string out = capture_stdout([&] { licpts(r.xv.data(), r.yv.data(), 1, 4, r.texture.data(), r.hits.data(), r.value.data()); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in licpts!   ( 1)"), std::string::npos) << out;
  EXPECT_EQ(r.hits[0], -1);
}

TEST(TextureTest, ParkMillerGreyValues) {
  // The minimal standard generator computed directly in 64 bits.
  const int nx = 7, ny = 9;
  std::vector<int> t(nx * ny);
  txture(t.data(), nx, ny);
  long long s = 1;
  for (int k = 0; k < nx * ny; ++k) {
    s = s * 16807 % 2147483647;
    const float u = static_cast<float>(s * 4.656612875245797e-10);
    EXPECT_EQ(t[k], static_cast<int>(u * 255.0f + 0.5)) << k;
  }
  EXPECT_EQ((std::vector<int>(t.begin(), t.begin() + 4)), (std::vector<int>{0, 34, 193, 117}));
  // The same texture at every call, whatever the size.
  std::vector<int> u(3);
  txture(u.data(), 1, 3);
  EXPECT_EQ((std::vector<int>(t.begin(), t.begin() + 3)), u);
}

}  // namespace
