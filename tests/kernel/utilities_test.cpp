// Utility routines for callers: sorting, swapping, bit fields, strings, file
// units, numeric utilities and the installation directory.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "support/test_support.h"

// Runs the helper routines on small inputs whose results can be worked out by hand. Arrays are
// mostly converted in place and file units keep their position between calls, so many checks rest
// on what the call before them left behind. Refusals show up as a printed warning, a return code
// or an output that keeps its old value, and the tests look at these together.
class UtilityTest : public KelvorTest {};

TEST_F(UtilityTest, Sorting) {
  double x[] = {3, 1, 2, 5, 4};
  // The option may be lower case or a longer word: "a" sorts upwards and "Down" below sorts
  // downwards.
  sortr1(x, 5, "a");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(x[i], i + 1);
  sortr1(x, 5, "Down");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(x[i], 5 - i);
  double a[] = {2, 1, 2}, b[] = {10, 20, 30};
  sortr2(a, b, 3, "A");
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(b[0], 20);
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(a[2], 2);
  // The two equal keys carry 10 and 30, and their order is left open, so the sum is checked
  // instead of the places.
  EXPECT_EQ(b[1] + b[2], 40);
  double keep[] = {2, 1};
  EXPECT_EQ(capture_stdout([&] { sortr1(keep, 2, "X"); }),
            " <<<< Warning 2: Incorrect parameter in sortr1!   (X)\n");
  EXPECT_EQ(keep[0], 2);
  // sortr2 at level 0 prints its warning even after unit(0), and stays on.
  unit(nullptr);
  EXPECT_NE(capture_stdout([&] { sortr2(keep, keep, 2, "X"); }), "");
  EXPECT_EQ(current_global_state()->message_unit, 6);
}

TEST_F(UtilityTest, SwapAndBits) {
  int16_t s[] = {0x1234};
  swapi2(s, 1);
  EXPECT_EQ(static_cast<uint16_t>(s[0]), 0x3412);
  int32_t w[] = {0x12345678};
  swapi4(w, 1);
  EXPECT_EQ(static_cast<uint32_t>(w[0]), 0x78563412u);
  // Positions count from the most significant bit: the four set bits at position 0 of 0xF000 move
  // to position 4 of the zero output, giving 0x0F00.
  EXPECT_EQ(static_cast<uint16_t>(bitsi2(4, static_cast<int16_t>(0xF000), 0, 0, 4)), 0x0F00);
  // The eight bits from position 8 of 0x12345678 are 0x34; written at position 0 they become the
  // top byte.
  EXPECT_EQ(static_cast<uint32_t>(bitsi4(8, 0x12345678, 8, 0, 0)), 0x34000000u);
  // A field of the full width is an edge case, because shifting a 32-bit value by 32 is undefined
  // in C++.
  EXPECT_EQ(static_cast<uint32_t>(bitsi4(32, -1, 0, 0, 0)), 0xFFFFFFFFu);
  // Invalid field arguments leave out unchanged.
  EXPECT_EQ(bitsi2(0, 0x7fff, 0, 5, 0), 5);
  // Position 40 lies beyond a 32-bit word, so the fourth argument comes back as it was.
  EXPECT_EQ(bitsi4(8, 1, 40, 7, 0), 7);
}

TEST_F(UtilityTest, Strings) {
  // The byte 0xE4 is not an ASCII letter and must pass through unchanged. The hex escape ends
  // before z, which is no hex digit.
  char s[] = "abc\xe4z!";
  upstr(s);
  EXPECT_STREQ(s, "ABC\xe4Z!");
  EXPECT_EQ(trmlen("abc  "), 3);
  EXPECT_EQ(trmlen("   "), 0);
  // Trailing blanks are dropped but a tab counts as text, hence 3.
  EXPECT_EQ(trmlen("ab\t"), 3);
  freeptr(nullptr);
  freeptr(std::malloc(10));
}

TEST_F(UtilityTest, FileUnits) {
  EXPECT_EQ(openfl("data.bin", 5, 1), 0);
  // Unit 5 is already taken: the call returns 2 and data.bin stays attached, so the bytes written
  // next can be read back from it.
  EXPECT_EQ(openfl("other.bin", 5, 1), 2);
  const unsigned char bytes[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(writfl(5, bytes, 5), 5);
  EXPECT_EQ(tellfl(5), 5);
  EXPECT_EQ(closfl(5), 0);
  EXPECT_EQ(closfl(5), 0);  // a unit that is not open is left alone
  EXPECT_EQ(openfl("data.bin", 5, 0), 0);
  unsigned char in[8] = {0};
  EXPECT_EQ(readfl(5, in, 2), 2);
  EXPECT_EQ(in[1], 2);
  // The position is 2 after the first read; skipping 2 leads to 4, where the byte 5 stands. From
  // the end at 5, skipping -3 leads back to 2, where the byte 3 stands.
  EXPECT_EQ(skipfl(5, 2), 0);
  EXPECT_EQ(readfl(5, in, 1), 1);
  EXPECT_EQ(in[0], 5);
  EXPECT_EQ(skipfl(5, -3), 0);
  EXPECT_EQ(readfl(5, in, 1), 1);
  EXPECT_EQ(in[0], 3);
  EXPECT_EQ(posifl(5, 0), 0);
  EXPECT_EQ(readfl(5, in, 8), 5);
  // At the end of the file the count is 0, which keeps it apart from the -1 of a refused read.
  EXPECT_EQ(readfl(5, in, 8), 0);
  // A negative count is refused without touching the buffer.
  in[0] = 99;
  EXPECT_EQ(readfl(5, in, -1), -1);
  EXPECT_EQ(writfl(5, in, -1), -1);
  EXPECT_EQ(in[0], 99);
  EXPECT_EQ(closfl(5), 0);
  EXPECT_EQ(openfl("missing/none.bin", 6, 0), 1);
  // The failed open above left unit 6 closed, so reading from it gives -1.
  EXPECT_EQ(readfl(6, in, 1), -1);

  std::string out = capture_stdout([&] {
    EXPECT_EQ(openfl("x", 100, 0), -1);
    EXPECT_EQ(openfl("x", 1, 3), -1);
    EXPECT_EQ(closfl(100), -1);
  });
  EXPECT_EQ(out,
            " <<<< Warning 2: Incorrect parameter in OPENFL!   ( 100)\n"
            " <<<< Warning 2: Incorrect parameter in OPENFL!   ( 3)\n"
            " <<<< Warning 2: Incorrect parameter in CLOSFL!   ( 100)\n");
  EXPECT_EQ(readfl(100, in, 1), -1);
  EXPECT_EQ(writfl(100, in, 1), -1);
  EXPECT_EQ(skipfl(100, 1), -1);
  EXPECT_EQ(posifl(100, 1), -1);
  EXPECT_EQ(tellfl(100), -1);
}

TEST_F(UtilityTest, CircleAndMoments) {
  double xm = 0, ym = 0, r = 0;
  circ3p(0, 0, 2, 0, 0, 2, &xm, &ym, &r);
  EXPECT_DOUBLE_EQ(xm, 1);
  EXPECT_DOUBLE_EQ(ym, 1);
  EXPECT_DOUBLE_EQ(r, std::sqrt(2.0));
  // 7 is a marker: collinear points must leave the centre as it was.
  xm = 7;
  EXPECT_EQ(capture_stdout([&] { circ3p(0, 0, 1, 1, 2, 2, &xm, &ym, &r); }),
            " <<<< Warning 102: Points are collinear in circ3p!\n");
  EXPECT_EQ(xm, 7);

  double x[] = {1, 2, 3, 4};
  EXPECT_DOUBLE_EQ(moment(x, 4, "MEAN"), 2.5);
  // The distances from the mean 2.5 are 1.5, 0.5, 0.5 and 1.5, whose mean is 1.0. The variance
  // below divides the sum of squares, 5, by n - 1 = 3.
  EXPECT_DOUBLE_EQ(moment(x, 4, "AVER"), 1.0);
  EXPECT_DOUBLE_EQ(moment(x, 4, "VARI"), 1.6666666666666667);
  EXPECT_DOUBLE_EQ(moment(x, 4, "STAN"), std::sqrt(1.6666666666666667));
  EXPECT_NEAR(moment(x, 4, "THIR"), 0.0, 1e-15);
  double same[] = {2, 2, 2};
  EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(moment(same, 3, "FOUR"), 0.0); }),
            " <<<< Warning 107: Variance = 0. Value cannot be calculated in moment!\n");
  EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(moment(x, 1, "MEAN"), 0.0); }),
            " <<<< Warning 106: n must be greater than 1 in moment!\n");
}

TEST_F(UtilityTest, CoordinateConversions) {
  double x[] = {0, -1}, y[] = {2, 0};
  trfco2(x, y, 2, "RECT", "POLA");
  // The degree factor used is 3.141592654 / 180, slightly more than pi / 180, so a right angle
  // comes out just below 90. Converting back with the same factor cancels this.
  EXPECT_DOUBLE_EQ(x[0], 89.99999998824843);
  EXPECT_DOUBLE_EQ(y[0], 2);
  EXPECT_DOUBLE_EQ(x[1], 179.99999997649687);
  trfco2(x, y, 2, "POLA", "RECT");
  EXPECT_NEAR(x[0], 0, 1e-12);
  EXPECT_NEAR(y[0], 2, 1e-12);

  double sx[] = {-1, 0, 0, 0}, sy[] = {0, 1, 0, 0}, sz[] = {0, 0, 3, -2};
  // In spherical form the first array holds the longitude, the second the latitude and the third
  // the radius, all in degrees but the last.
  trfco3(sx, sy, sz, 4, "RECT", "SPHE");
  EXPECT_DOUBLE_EQ(sx[0], 179.99999997649687);
  EXPECT_DOUBLE_EQ(sy[0], 0);
  EXPECT_DOUBLE_EQ(sz[0], 1);
  EXPECT_DOUBLE_EQ(sx[1], 89.99999998824843);
  // Points on the z axis lie at the poles.
  EXPECT_DOUBLE_EQ(sy[2], 89.99999998824843);
  EXPECT_DOUBLE_EQ(sz[2], 3);
  EXPECT_DOUBLE_EQ(sy[3], -89.99999998824843);
  trfco3(sx, sy, sz, 4, "SPHE", "CYLI");
  trfco3(sx, sy, sz, 4, "CYLI", "RECT");
  EXPECT_NEAR(sx[0], -1, 1e-12);
  EXPECT_NEAR(sy[1], 1, 1e-12);
  EXPECT_NEAR(sz[2], 3, 1e-12);

  double a[] = {180};
  trfco1(a, 1, "DEGR", "RADI");
  EXPECT_DOUBLE_EQ(a[0], 180 * 0.017453292522222223);
  EXPECT_EQ(capture_stdout([&] { trfco1(a, 1, "DEGR", "DEGR"); }),
            " <<<< Warning 110: No conversion necessary in trfco1!\n");
}

TEST_F(UtilityTest, MatrixResampling) {
  double z[] = {1, 2, 3, 4};
  double z2[9];
  trfmat(z, 2, 2, z2, 3, 3);
  // The middle of the 3 x 3 result is the mean of 1, 2, 3 and 4. The corners keep their values,
  // and the 2 at index 2 shows that the second index runs fastest.
  EXPECT_DOUBLE_EQ(z2[4], 2.5);
  EXPECT_DOUBLE_EQ(z2[0], 1);
  EXPECT_DOUBLE_EQ(z2[2], 2);
  EXPECT_DOUBLE_EQ(z2[6], 3);
  EXPECT_DOUBLE_EQ(z2[8], 4);
  z2[0] = -1;
  EXPECT_EQ(capture_stdout([&] { trfmat(z, 1, 2, z2, 3, 3); }), " <<<< Warning 2: Incorrect parameter in trfmat!\n");
  EXPECT_EQ(z2[0], -1);
}

TEST_F(UtilityTest, PolygonClipping) {
  double x[] = {0, 4, 4, 0}, y[] = {0, 0, 4, 4};
  double xo[8], yo[8];
  // RIGH cuts away what lies to the right of x = 2, so the square of side 4 becomes a 2 x 4
  // rectangle.
  int n = polclp(x, y, 4, xo, yo, 8, 2.0, "RIGH");
  ASSERT_EQ(n, 4);
  double ex[] = {0, 2, 2, 0}, ey[] = {0, 0, 4, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(xo[i], ex[i]);
    EXPECT_DOUBLE_EQ(yo[i], ey[i]);
  }
  // Too small an output: nothing is written past nmax.
  double xs[3] = {9, 9, 9}, ys[3] = {9, 9, 9};
  // The arrays have three elements but nmax is 2, so the third 9 is a guard that a write too far
  // would change.
  std::string out = capture_stdout([&] { EXPECT_EQ(polclp(x, y, 4, xs, ys, 2, 2.0, "RIGH"), 0); });
  EXPECT_EQ(out, " <<<< Warning 112: Too many points in polclp!\n");
  EXPECT_EQ(xs[2], 9);
  EXPECT_EQ(polclp(x, y, 4, xo, yo, 8, 2.0, "TOP"), 4);
  // The two new points on the line y = 2 come out first and last.
  EXPECT_DOUBLE_EQ(yo[0], 2);
  EXPECT_DOUBLE_EQ(yo[3], 2);
}

TEST_F(UtilityTest, InstallationDirectory) {
  GlobalState *st = enter_routine(0, 3, "test");
  char buf[257];
  // The sources are tried out from weakest to strongest: the built-in directory, Path in the
  // configuration file, kelenv, and the variable KELVOR. KELVOR must be unset first, as it would
  // hide the others.
  unsetenv("KELVOR");
  setenv("KELVOR_CONF", (dir_ + "/kelvor.conf").c_str(), 1);
  installation_directory(st, buf, 256);
  EXPECT_STREQ(buf, KELVOR_DATA_DIR_FOR_TESTS);

  write_file("kelvor.conf", "# comment\r\nPath = /opt/kv\r\n");
  installation_directory(st, buf, 256);
  EXPECT_STREQ(buf, "/opt/kv");
  // The slash and 140 letters make a path of 141 characters, which is not taken, and the built-in
  // directory is used instead.
  write_file("kelvor.conf", "Path=/" + std::string(140, 'a') + "\n");
  installation_directory(st, buf, 256);
  EXPECT_STREQ(buf, KELVOR_DATA_DIR_FOR_TESTS);

  kelenv("/my/dir");
  installation_directory(st, buf, 256);
  EXPECT_STREQ(buf, "/my/dir");
  setenv("KELVOR", "/env/dir", 1);
  installation_directory(st, buf, 256);
  EXPECT_STREQ(buf, "/env/dir");
  unsetenv("KELVOR");
  // The lower-case word none clears the setting, whereas NON is not that keyword and sets the flag
  // again.
  kelenv("none");
  EXPECT_EQ(st->install_dir_set, 0);
  kelenv("NON");
  EXPECT_EQ(st->install_dir_set, 1);
  // The environment belongs to the process and would carry over into later tests.
  unsetenv("KELVOR_CONF");
}

TEST_F(UtilityTest, CylindricalAndRectangularAgreeAtThePoles) {
  // (0, 0, 5) and (0, 0, -5) by both roads to spherical; the origin stays 0.
  double rx[] = {0, 0, 0}, ry[] = {0, 0, 0}, rz[] = {5, -5, 0};
  double cx[] = {0, 0, 0}, cy[] = {0, 0, 0}, cz[] = {5, -5, 0};
  trfco3(rx, ry, rz, 3, "RECT", "SPHE");
  trfco3(cx, cy, cz, 3, "RECT", "CYLI");
  trfco3(cx, cy, cz, 3, "CYLI", "SPHE");
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(cx[i], rx[i]) << i;
    EXPECT_DOUBLE_EQ(cy[i], ry[i]) << i;
    EXPECT_DOUBLE_EQ(cz[i], rz[i]) << i;
  }
  // Two roads that were wrong in the same way would still agree, so the latitudes are also checked
  // against fixed values.
  EXPECT_DOUBLE_EQ(cy[0], 89.99999998824843);
  EXPECT_DOUBLE_EQ(cy[1], -89.99999998824843);
  EXPECT_DOUBLE_EQ(cy[2], 0);
}
