// Exact signs of the orientation and in-circle determinants of points given
// as doubles: the determinant is first taken in floating point with a bound
// on its rounding error (the sign is right whenever the value exceeds the
// bound, which is nearly always), and otherwise computed exactly as a sum of
// doubles (an expansion: nonoverlapping components in increasing magnitude,
// added and multiplied without error by the two-sum and two-product
// identities).  The inputs must be such that no product of four coordinate
// differences under- or overflows; the triangulation scales its points so.
//
// This file is compiled without contraction of a * b + c into fused
// multiply-adds, which would break the error-free identities.
#pragma once

#include <cfloat>
#include <cmath>

namespace exact {

// 2^-53: half the distance from 1 to the next double.
constexpr double kUnitRoundoff = DBL_EPSILON / 2;
// Error bounds of the floating-point determinants, relative to the sums of
// the magnitudes of their terms.
constexpr double kOrientBound = (3.0 + 16.0 * kUnitRoundoff) * kUnitRoundoff;
constexpr double kInCircleBound = (10.0 + 96.0 * kUnitRoundoff) * kUnitRoundoff;
constexpr double kDotBound = 4.0 * kUnitRoundoff;

// a + b = x + y exactly, x the rounded sum.
inline void two_sum(double a, double b, double &x, double &y) {
  x = a + b;
  const double bv = x - a, av = x - bv;
  y = (a - av) + (b - bv);
}
// a - b = x + y exactly.
inline void two_diff(double a, double b, double &x, double &y) {
  x = a - b;
  const double bv = a - x, av = x + bv;
  y = (a - av) + (bv - b);
}
// a * b = x + y exactly (Dekker's product through halves of 26 bits).
inline void split(double a, double &hi, double &lo) {
  const double c = 134217729.0 * a, big = c - a;  // 2^27 + 1
  hi = c - big;
  lo = a - hi;
}
inline void two_product(double a, double b, double &x, double &y) {
  x = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  const double e1 = x - ah * bh, e2 = e1 - al * bh, e3 = e2 - ah * bl;
  y = al * bl - e3;
}

// Expansions: e[0 .. n-1] without zero components; length 0 is zero.  Each
// routine returns the length of its result, which must have room for the
// length given beside it.
// h = e + f (length at most ne + nf).
int sum(const double *e, int ne, const double *f, int nf, double *h);
// h = e * b (length at most 2 ne).
int scale(const double *e, int ne, double b, double *h);
// h = e * f (length at most 2 ne nf), with two work arrays of that length.
int product(const double *e, int ne, const double *f, int nf, double *h, double *work1, double *work2);
// The difference a - b as an expansion of at most two components.
int difference(double a, double b, double *h);
inline int sign(const double *e, int n) { return n == 0 ? 0 : (e[n - 1] > 0.0 ? 1 : -1); }
inline void negate(double *e, int n) {
  for (int k = 0; k < n; ++k) e[k] = -e[k];
}

// Room for the exact in-circle determinant of differences that are not
// themselves doubles.
struct Scratch {
  double v[4 * 512 + 2 * 1536];
};

int orient_exact(const double *a, const double *b, const double *c);
int in_circle_exact(const double *a, const double *b, const double *c, const double *p, Scratch &scratch);
int dot_exact(double p1, double q1, double s1, double p2, double q2, double s2);

// The sign of twice the signed area of (a, b, c): positive when c lies left
// of a -> b.  Points are (x, y) pairs.
inline int orient(const double *a, const double *b, const double *c) {
  const double left = (a[0] - c[0]) * (b[1] - c[1]);
  const double right = (a[1] - c[1]) * (b[0] - c[0]);
  const double det = left - right;
  const double bound = kOrientBound * (std::fabs(left) + std::fabs(right));
  if (det > bound) return 1;
  if (-det > bound) return -1;
  if (left == 0.0 && right == 0.0) return 0;  // both products exact zeros
  return orient_exact(a, b, c);
}

// For a counter-clockwise triangle (a, b, c): positive when p lies inside
// its circumcircle, 0 on it, negative outside.
inline int in_circle(const double *a, const double *b, const double *c, const double *p, Scratch &scratch) {
  const double adx = a[0] - p[0], ady = a[1] - p[1];
  const double bdx = b[0] - p[0], bdy = b[1] - p[1];
  const double cdx = c[0] - p[0], cdy = c[1] - p[1];
  const double bc1 = bdx * cdy, bc2 = cdx * bdy;
  const double ca1 = cdx * ady, ca2 = adx * cdy;
  const double ab1 = adx * bdy, ab2 = bdx * ady;
  const double alift = adx * adx + ady * ady;
  const double blift = bdx * bdx + bdy * bdy;
  const double clift = cdx * cdx + cdy * cdy;
  const double det = alift * (bc1 - bc2) + blift * (ca1 - ca2) + clift * (ab1 - ab2);
  const double permanent = (std::fabs(bc1) + std::fabs(bc2)) * alift + (std::fabs(ca1) + std::fabs(ca2)) * blift +
                           (std::fabs(ab1) + std::fabs(ab2)) * clift;
  const double bound = kInCircleBound * permanent;
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return in_circle_exact(a, b, c, p, scratch);
}

// The sign of (p1 - q1) s1 + (p2 - q2) s2.
inline int dot(double p1, double q1, double s1, double p2, double q2, double s2) {
  const double t1 = (p1 - q1) * s1, t2 = (p2 - q2) * s2;
  const double r = t1 + t2;
  const double bound = kDotBound * (std::fabs(t1) + std::fabs(t2));
  if (r > bound) return 1;
  if (-r > bound) return -1;
  return dot_exact(p1, q1, s1, p2, q2, s2);
}

}  // namespace exact
