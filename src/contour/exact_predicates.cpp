// The exact parts of the orientation and in-circle signs: expansion
// arithmetic and the determinants computed with it.
#include "contour/exact_predicates.h"

namespace exact {

int sum(const double *e, int ne, const double *f, int nf, double *h) {
  // The components of both in increasing magnitude, each added to the
  // running sum; the rounding errors, when not zero, are the result's
  // components and the last sum its largest.
  int i = 0, j = 0, m = 0;
  auto next = [&]() { return (j >= nf || (i < ne && std::fabs(e[i]) < std::fabs(f[j]))) ? e[i++] : f[j++]; };
  if (ne + nf == 0) return 0;
  double q = next();
  while (i < ne || j < nf) {
    const double g = next();
    double s, t;
    two_sum(q, g, s, t);
    if (t != 0.0) h[m++] = t;
    q = s;
  }
  if (q != 0.0) h[m++] = q;
  return m;
}

int scale(const double *e, int ne, double b, double *h) {
  if (ne == 0 || b == 0.0) return 0;
  int m = 0;
  double q, t;
  two_product(e[0], b, q, t);
  if (t != 0.0) h[m++] = t;
  for (int i = 1; i < ne; ++i) {
    double hi, lo, s;
    two_product(e[i], b, hi, lo);
    two_sum(q, lo, s, t);
    if (t != 0.0) h[m++] = t;
    two_sum(hi, s, q, t);
    if (t != 0.0) h[m++] = t;
  }
  if (q != 0.0) h[m++] = q;
  return m;
}

int product(const double *e, int ne, const double *f, int nf, double *h, double *work1, double *work2) {
  // The partial products by each component of f, summed alternately into
  // h and work2.
  double *acc = h, *other = work2;
  int m = 0;
  for (int j = 0; j < nf; ++j) {
    const int k = scale(e, ne, f[j], work1);
    m = sum(acc, m, work1, k, other);
    double *swap = acc;
    acc = other;
    other = swap;
  }
  if (acc != h)
    for (int k = 0; k < m; ++k) h[k] = acc[k];
  return m;
}

int difference(double a, double b, double *h) {
  double x, y;
  two_diff(a, b, x, y);
  int m = 0;
  if (y != 0.0) h[m++] = y;
  if (x != 0.0) h[m++] = x;
  return m;
}

int orient_exact(const double *a, const double *b, const double *c) {
  double acx[2], acy[2], bcx[2], bcy[2], w1[4], w2[8], left[8], right[8], det[16];
  const int nacx = difference(a[0], c[0], acx), nacy = difference(a[1], c[1], acy);
  const int nbcx = difference(b[0], c[0], bcx), nbcy = difference(b[1], c[1], bcy);
  const int nl = product(acx, nacx, bcy, nbcy, left, w1, w2);
  const int nr = product(acy, nacy, bcx, nbcx, right, w1, w2);
  negate(right, nr);
  return sign(det, sum(left, nl, right, nr, det));
}

namespace {

// u x v - w x z for expansions of at most two components each (at most 16).
int cross(const double *u, int nu, const double *v, int nv, const double *w, int nw, const double *z, int nz,
          double *h) {
  double w1[4], w2[8], first[8], second[8] = {};
  const int n1 = product(u, nu, v, nv, first, w1, w2);
  const int n2 = product(w, nw, z, nz, second, w1, w2);
  negate(second, n2);
  return sum(first, n1, second, n2, h);
}

// u^2 + v^2 (at most 16).
int lift(const double *u, int nu, const double *v, int nv, double *h) {
  double w1[4], w2[8], first[8], second[8];
  const int n1 = product(u, nu, u, nu, first, w1, w2);
  const int n2 = product(v, nv, v, nv, second, w1, w2);
  return sum(first, n1, second, n2, h);
}

}  // namespace

int in_circle_exact(const double *a, const double *b, const double *c, const double *p, Scratch &scratch) {
  double adx[2], ady[2], bdx[2], bdy[2], cdx[2], cdy[2];
  const int nadx = difference(a[0], p[0], adx), nady = difference(a[1], p[1], ady);
  const int nbdx = difference(b[0], p[0], bdx), nbdy = difference(b[1], p[1], bdy);
  const int ncdx = difference(c[0], p[0], cdx), ncdy = difference(c[1], p[1], cdy);
  double bc[16], ca[16], ab[16], al[16], bl[16], cl[16];
  const int nbc = cross(bdx, nbdx, cdy, ncdy, cdx, ncdx, bdy, nbdy, bc);
  const int nca = cross(cdx, ncdx, ady, nady, adx, nadx, cdy, ncdy, ca);
  const int nab = cross(adx, nadx, bdy, nbdy, bdx, nbdx, ady, nady, ab);
  const int nal = lift(adx, nadx, ady, nady, al);
  const int nbl = lift(bdx, nbdx, bdy, nbdy, bl);
  const int ncl = lift(cdx, ncdx, cdy, ncdy, cl);
  double *ta = scratch.v, *tb = ta + 512, *w1 = tb + 512, *w2 = w1 + 512;
  double *d1 = w2 + 512, *d2 = d1 + 1536;
  const int na = product(al, nal, bc, nbc, ta, w1, w2);
  const int nb = product(bl, nbl, ca, nca, tb, w1, w2);
  const int n1 = sum(ta, na, tb, nb, d1);
  const int nc = product(cl, ncl, ab, nab, ta, w1, w2);
  return sign(d2, sum(d1, n1, ta, nc, d2));
}

int dot_exact(double p1, double q1, double s1, double p2, double q2, double s2) {
  double d1[2], d2[2], t1[4], t2[4], r[8];
  const int n1 = scale(d1, difference(p1, q1, d1), s1, t1);
  const int n2 = scale(d2, difference(p2, q2, d2), s2, t2);
  return sign(r, sum(t1, n1, t2, n2, r));
}

}  // namespace exact
