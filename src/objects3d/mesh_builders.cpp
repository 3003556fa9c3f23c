// The mesh builders of the solids: each generates the faces of one shape in
// its local frame, places them (rotation of the primitive, translation to
// its centre, object matrix) and sends them through the builder frame.
// Angle steps use the library's single-precision pi.
#include <cmath>

#include "kernel/kernel.h"
#include "objects3d/objects3d.h"
#include "scene3d/scene3d.h"

namespace {

// The placed centre of a primitive (its local origin), the centre of the
// radial normals of a sphere.
void placed_origin(GlobalState *st, double cx, double cy, double cz, double *x, double *y, double *z) {
  *x = 0.0;
  *y = 0.0;
  *z = 0.0;
  // The origin goes through the same placement as the vertices, so the lighting centre stays in
  // the middle of the sphere under any rotation or object matrix.
  place_primitive_vertices(st, x, y, z, 1, cx, cy, cz);
}

}  // namespace

// The surface is divided into n bands of latitude and m sectors of longitude, giving m * n faces.
// All four vertices of a face share the sphere's centre as normal centre, which makes the normals
// radial.
void sphere_mesh(GlobalState *st, double cx, double cy, double cz, double radius, int m, int n, int back_pass) {
  if (!mesh_size_ok(st, m, n)) return;
  const double pi = st->pi, dt = pi / n, dp = 2.0 * pi / m;
  MeshEmitter out(st, back_pass);
  double ox, oy, oz;
  placed_origin(st, cx, cy, cz, &ox, &oy, &oz);
  const double nx[4] = {ox, ox, ox, ox}, ny[4] = {oy, oy, oy, oy}, nz[4] = {oz, oz, oz, oz};
  for (int i = 0; i < n; ++i) {
    // Latitude runs from the south to the north pole: with n = 5 each band spans 36 degrees and
    // the first goes from -90 to -54.
    const double t0 = -pi / 2.0 + i * dt, t1 = t0 + dt;
    const double ct0 = std::cos(t0), st0 = std::sin(t0), ct1 = std::cos(t1), st1 = std::sin(t1);
    for (int j = 0; j < m; ++j) {
      const double p0 = j * dp, p1 = p0 + dp;
      const double cp0 = std::cos(p0), sp0 = std::sin(p0), cp1 = std::cos(p1), sp1 = std::sin(p1);
      // Two vertices on the lower parallel, then two on the upper one in reverse, so the outline
      // does not cross itself.
      double x[4] = {radius * ct0 * cp0, radius * ct0 * cp1, radius * ct1 * cp1, radius * ct1 * cp0};
      double y[4] = {radius * ct0 * sp0, radius * ct0 * sp1, radius * ct1 * sp1, radius * ct1 * sp0};
      double z[4] = {radius * st0, radius * st0, radius * st1, radius * st1};
      place_primitive_vertices(st, x, y, z, 4, cx, cy, cz);
      // The first band meets at the south pole in vertices 0 and 1.
      out.face(x, y, z, 4, nx, ny, nz, i == 0 ? 1 : 0);
    }
  }
}

// r is the base radius, hc the height that is drawn and hf the height at which the sides would
// meet; equal heights give a pointed cone. The point cx, cy, cz is the centre of the base, and
// only the side surface is produced.
void cone_mesh(GlobalState *st, double cx, double cy, double cz, double r, double hc, double hf, int m, int n,
               int back_pass) {
  if (!mesh_size_ok(st, m, n)) return;
  const double al = std::atan(r / hf);
  // The radius left at the cut: r = 2, hf = 4 and hc = 3 give 0.5. The pointed case is set to zero
  // directly, so no rounding remainder of the tangent is left at the tip.
  const double rt = hc == hf ? 0.0 : std::tan(al) * (hf - hc);
  const double dr = (r - rt) / n, dz = hc / n, dp = 2.0 * st->pi / m, ca = std::cos(al);
  // Local heights run from -hc / 2 to hc / 2, so the placement point is moved up by half the
  // height.
  const double pz = cz + hc / 2.0;
  MeshEmitter out(st, back_pass);
  // Height above the local origin of the normal centre of a point at local
  // height z with radius q.
  auto centre_z = [&](double z, double q) {
    // On a pointed cone the normal of a point meets the axis at its distance from the tip divided
    // by the cosine of the half angle. For r = 3 and height 4 a base point is 5 from the tip, so
    // the centre lies 5 / 0.8 = 6.25 below the tip, at local height -4.25.
    const double s = z + hc / 2.0;
    return hc - std::sqrt(q * q + (hc - s) * (hc - s)) / ca - hc / 2.0;
  };
  for (int i = 0; i < n; ++i) {
    const double z0 = -hc / 2.0 + i * dz, z1 = z0 + dz;
    const double q0 = r - i * dr, q1 = q0 - dr;
    const double c0 = centre_z(z0, q0), c1 = centre_z(z1, q1);
    for (int j = 0; j < m; ++j) {
      const double p0 = j * dp, p1 = p0 + dp;
      const double cp0 = std::cos(p0), sp0 = std::sin(p0), cp1 = std::cos(p1), sp1 = std::sin(p1);
      double x[4] = {q0 * cp0, q0 * cp1, q1 * cp1, q1 * cp0};
      double y[4] = {q0 * sp0, q0 * sp1, q1 * sp1, q1 * sp0};
      double z[4] = {z0, z0, z1, z1};
      place_primitive_vertices(st, x, y, z, 4, cx, cy, pz);
      if (out.lit()) {
        double nx[4] = {0, 0, 0, 0}, ny[4] = {0, 0, 0, 0}, nz[4] = {c0, c0, c1, c1};
        // The centres are placed like the vertices, or the two would no longer belong together
        // once the cone is rotated.
        place_primitive_vertices(st, nx, ny, nz, 4, cx, cy, pz);
        out.face(x, y, z, 4, nx, ny, nz);
      } else {
        out.face(x, y, z, 4);
      }
    }
  }
}

// The shell runs from the first point to the second without end faces. The length is supplied by
// the caller and must be the distance between the points, since it sets both the orientation and
// the ring heights.
void cylinder_mesh(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2, double r,
                   double length, int m, int n, int back_pass, int tapered) {
  if (!mesh_size_ok(st, m, n)) return;
  double M[12];
  segment_orientation_matrix(x1, y1, z1, x2, y2, z2, length, M);
  const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0, mz = (z1 + z2) / 2.0;
  // A tapered shell loses the same share of the radius per ring: r = 1 with n = 4 gives radii 1,
  // 0.75, 0.5, 0.25 and 0.
  const double dr = tapered == 1 ? r / n : 0.0, ds = length / n, dp = 2.0 * st->pi / m;
  MeshEmitter out(st, back_pass);
  for (int i = 0; i < n; ++i) {
    const double s0 = i * ds;
    double s1 = s0 + ds, q0 = r - i * dr, q1 = q0 - dr;
    // Setting the last values directly keeps the rounding of i * ds and i * dr from leaving a gap
    // at the end.
    if (i == n - 1) {
      // The last ring lies on the second point; a tapered shell ends in it.
      s1 = length;
      if (tapered == 1) q1 = 0.0;
    }
    for (int j = 0; j < m; ++j) {
      const double p0 = j * dp, p1 = p0 + dp;
      const double cp0 = std::cos(p0), sp0 = std::sin(p0), cp1 = std::cos(p1), sp1 = std::sin(p1);
      double x[4] = {q0 * cp0, q0 * cp1, q1 * cp1, q1 * cp0};
      double y[4] = {q0 * sp0, q0 * sp1, q1 * sp1, q1 * sp0};
      double z[4] = {s0, s0, s1, s1};
      transform_points_3x4(x, y, z, 4, M);
      place_primitive_vertices(st, x, y, z, 4, mx, my, mz);
      if (out.lit()) {
        // Each centre lies on the axis at the height of its vertex, so the normals stand at right
        // angles to the axis.
        double nx[4] = {0, 0, 0, 0}, ny[4] = {0, 0, 0, 0}, nz[4] = {s0, s0, s1, s1};
        transform_points_3x4(nx, ny, nz, 4, M);
        place_primitive_vertices(st, nx, ny, nz, 4, mx, my, mz);
        out.face(x, y, z, 4, nx, ny, nz);
      } else {
        out.face(x, y, z, 4);
      }
    }
  }
}

// A flat ring from radius r1 to r2 in the local plane z = 0. With r1 = 0 the inner edges shrink to
// the centre and the result is a full disk.
void disk_mesh(GlobalState *st, double cx, double cy, double cz, double r1, double r2, int m, int n, int back_pass) {
  if (!mesh_size_ok(st, m, n)) return;
  const double dr = (r2 - r1) / n, dp = 2.0 * st->pi / m;
  MeshEmitter out(st, back_pass);
  for (int i = 0; i < n; ++i) {
    const double q0 = r1 + i * dr, q1 = q0 + dr;
    for (int j = 0; j < m; ++j) {
      const double p0 = j * dp, p1 = p0 + dp;
      const double cp0 = std::cos(p0), sp0 = std::sin(p0), cp1 = std::cos(p1), sp1 = std::sin(p1);
      // The second angle comes first, so for r2 greater than r1 the right-hand rule gives a face
      // normal along negative local z. Exchanging the radii turns the face over.
      double x[4] = {q0 * cp1, q1 * cp1, q1 * cp0, q0 * cp0};
      double y[4] = {q0 * sp1, q1 * sp1, q1 * sp0, q0 * sp0};
      double z[4] = {0, 0, 0, 0};
      place_primitive_vertices(st, x, y, z, 4, cx, cy, cz);
      out.face(x, y, z, 4);
    }
  }
}

// Builds the side faces only, on a square base for four sides and on an equilateral triangle
// otherwise; sides is also the number of faces read from the tables, so it has to be 3 or 4. The
// edge of the base is a, and cz is the height of the base.
void pyramid_mesh(GlobalState *st, double cx, double cy, double cz, double a, double hc, double hf, int sides,
                  int back_pass) {
  const bool pointed = hc == hf;
  // c is half the edge of the top face: a = 4, hf = 8 and hc = 6 give 0.5.
  const double zb = -hc / 2.0, zt = hc / 2.0, c = (hf - hc) / hf * a / 2.0;
  double x[8], y[8], z[8];
  int count;
  // Rows have four columns in all the tables so that one pointer type fits; the pointed rows fill
  // three, and the size chosen below keeps the fourth from being read.
  static const int kPointed4[4][4] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
  static const int kCut4[4][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  static const int kPointed3[3][4] = {{0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
  static const int kCut3[3][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}};
  const int(*faces)[4];
  if (sides == 4) {
    const double bx[4] = {-a / 2, a / 2, a / 2, -a / 2}, by[4] = {-a / 2, -a / 2, a / 2, a / 2};
    for (int i = 0; i < 4; ++i) {
      x[i] = bx[i];
      y[i] = by[i];
      z[i] = zb;
    }
    if (pointed) {
      x[4] = y[4] = 0.0;
      z[4] = zt;
      count = 5;
      faces = kPointed4;
    } else {
      for (int i = 0; i < 4; ++i) {
        // Dividing by a / 2 reduces the base corner to its signs, which then scale c; a must not
        // be zero.
        x[4 + i] = bx[i] / (a / 2) * c;
        y[4 + i] = by[i] / (a / 2) * c;
        z[4 + i] = zt;
      }
      count = 8;
      faces = kCut4;
    }
  } else {
    const double s12 = std::sqrt(12.0), s3 = std::sqrt(3.0);
    // These offsets put the centroid at the local origin: the far corner is a / sqrt(3) away and
    // the opposite edge half as much, together the height of the triangle.
    const double bx[3] = {-a / 2, a / 2, 0.0}, by[3] = {-a / s12, -a / s12, a / s3};
    for (int i = 0; i < 3; ++i) {
      x[i] = bx[i];
      y[i] = by[i];
      z[i] = zb;
    }
    if (pointed) {
      x[3] = y[3] = 0.0;
      z[3] = zt;
      count = 4;
      faces = kPointed3;
    } else {
      // The same triangle as the base with edge 2 * c, so each top corner lies above its base
      // corner and the tables can pair them by index.
      const double tx[3] = {-c, c, 0.0}, ty[3] = {-c / s3, -c / s3, 2 * c / s3};
      for (int i = 0; i < 3; ++i) {
        x[3 + i] = tx[i];
        y[3 + i] = ty[i];
        z[3 + i] = zt;
      }
      count = 6;
      faces = kCut3;
    }
  }
  place_primitive_vertices(st, x, y, z, count, cx, cy, cz + hc / 2.0);
  const int size = pointed ? 3 : 4;
  MeshEmitter out(st, back_pass);
  for (int f = 0; f < sides; ++f) {
    double fx[4], fy[4], fz[4];
    for (int k = 0; k < size; ++k) {
      fx[k] = x[faces[f][k]];
      fy[k] = y[faces[f][k]];
      fz[k] = z[faces[f][k]];
    }
    out.face(fx, fy, fz, size);
  }
}

// Corners 0 to 3 lie at negative y and 4 to 7 at positive y; the face table depends on this
// numbering.
void box_mesh(GlobalState *st, double cx, double cy, double cz, double dx, double dy, double dz, int back_pass) {
  const double hx = dx / 2, hy = dy / 2, hz = dz / 2;
  double x[8] = {-hx, hx, hx, -hx, -hx, hx, hx, -hx};
  double y[8] = {-hy, -hy, -hy, -hy, hy, hy, hy, hy};
  double z[8] = {-hz, -hz, hz, hz, -hz, -hz, hz, hz};
  place_primitive_vertices(st, x, y, z, 8, cx, cy, cz);
  const bool rotated = st->rotation_active[0] || st->rotation_active[1] || st->rotation_active[2];
  // Cutting by clamping works only while the edges are parallel to the walls. With a rotation or
  // an object matrix, moving single corners would bend the shape, so the corners are left alone.
  if (st->object_matrix_active != 1 && st->clip_mode_3d != 2 && !rotated) {
    // A box reaching out of the axis box is cut flat at its walls.
    const double L[3] = {st->box_length_x / 2, st->box_length_y / 2, st->box_length_z / 2};
    double *p[3] = {x, y, z};
    // The axis box is centred on the origin. With a half length of 1, a box from 0.7 to 1.1 ends
    // at 1.0; one that lies wholly outside is flattened onto the wall.
    for (int a = 0; a < 3; ++a)
      for (int i = 0; i < 8; ++i) p[a][i] = std::fmin(std::fmax(p[a][i], -L[a]), L[a]);
  }
  // Each face lists its corners counter-clockwise as seen from outside; a changed order would turn
  // that face inside out.
  static const int kFaces[6][4] = {{0, 1, 2, 3}, {0, 3, 7, 4}, {1, 5, 6, 2},
                                   {4, 7, 6, 5}, {7, 3, 2, 6}, {0, 4, 5, 1}};
  MeshEmitter out(st, back_pass);
  for (const auto &f : kFaces) {
    double fx[4], fy[4], fz[4];
    for (int k = 0; k < 4; ++k) {
      fx[k] = x[f[k]];
      fy[k] = y[f[k]];
      fz[k] = z[f[k]];
    }
    out.face(fx, fy, fz, 4);
  }
}

// t is the angle along the ring and p the angle around the section, an ellipse whose width is r2 -
// r1 and whose height is h. For r1 = 2, r2 = 4 and h = 1, p = 0 gives distance 4 from the axis, p
// = pi gives 2, and p = pi / 2 gives 3 at height 0.5.
void torus_point(double t, double p, double r1, double r2, double h, double *x, double *y, double *z) {
  const double R = (r1 + r2) / 2.0 + (r2 - r1) / 2.0 * std::cos(p);
  *x = R * std::cos(t);
  *y = R * std::sin(t);
  *z = h / 2.0 * std::sin(p);
}

// Here m and n count points rather than faces, so there are (m - 1) * (n - 1) faces and both must
// be at least 2. The angles a1 and a2 are in radians.
void torus_mesh(GlobalState *st, double cx, double cy, double cz, double r1, double r2, double h, double a1,
                double a2, int m, int n, int back_pass) {
  if (!mesh_size_ok(st, m - 1, n - 1)) return;
  // From 0 to pi with m = 5 the ring advances in four steps of pi / 4. The section always closes,
  // its last point falling on the first.
  const double dt = (std::fmax(a1, a2) - std::fmin(a1, a2)) / (m - 1), dq = 2.0 * st->pi / (n - 1);
  MeshEmitter out(st, back_pass);
  for (int i = 0; i < m - 1; ++i) {
    const double t0 = a1 + i * dt, t1 = t0 + dt;
    for (int j = 0; j < n - 1; ++j) {
      const double p0 = j * dq, p1 = p0 + dq;
      const double T[4] = {t0, t1, t1, t0}, P[4] = {p0, p0, p1, p1};
      double x[4], y[4], z[4];
      for (int k = 0; k < 4; ++k) torus_point(T[k], P[k], r1, r2, h, &x[k], &y[k], &z[k]);
      place_primitive_vertices(st, x, y, z, 4, cx, cy, cz);
      if (!out.lit()) {
        out.face(x, y, z, 4);
        continue;
      }
      // The normal of each vertex from placed neighbours along the ring and
      // around the section; given to the radial lighting as a centre one
      // normal behind the vertex.
      double ncx[4], ncy[4], ncz[4];
      for (int k = 0; k < 4; ++k) {
        double qx[4], qy[4], qz[4];
        // The neighbours lie a hundredth of a step to each side, close enough for their difference
        // to follow the tangent at the vertex.
        torus_point(T[k] + dt / 100, P[k], r1, r2, h, &qx[0], &qy[0], &qz[0]);
        torus_point(T[k] - dt / 100, P[k], r1, r2, h, &qx[1], &qy[1], &qz[1]);
        torus_point(T[k], P[k] + dq / 100, r1, r2, h, &qx[2], &qy[2], &qz[2]);
        torus_point(T[k], P[k] - dq / 100, r1, r2, h, &qx[3], &qy[3], &qz[3]);
        // The neighbours are placed before the differences are taken, so the normal already
        // includes rotation and object matrix.
        place_primitive_vertices(st, qx, qy, qz, 4, cx, cy, cz);
        const double u[3] = {qx[0] - qx[1], qy[0] - qy[1], qz[0] - qz[1]};
        const double v[3] = {qx[2] - qx[3], qy[2] - qy[3], qz[2] - qz[3]};
        // Along the ring crossed with around the section points out of the tube for r2 greater
        // than r1 and positive h; exchanging u and v would reverse the lighting.
        double N[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double l = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
        // Where the tangents vanish, for instance with a section of no size, the vector stays as
        // it is instead of being divided by zero.
        if (l > 1e-30)
          for (double &c : N) c /= l;
        // Vertex minus centre gives back N, so the radial lighting needs no special case for the
        // torus.
        ncx[k] = x[k] - N[0];
        ncy[k] = y[k] - N[1];
        ncz[k] = z[k] - N[2];
      }
      out.face(x, y, z, 4, ncx, ncy, ncz);
    }
  }
}

namespace {

// The numbers are positions in the vertex lists of platonic_table, so list and table must change
// together. Every edge is shared by two faces that run through it in opposite directions, which
// keeps all faces turned outwards.
const int kTetraFaces[4][3] = {{2, 1, 0}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
// Vertices 0 to 3 form the square in the middle, 5 is the top and 4 the bottom.
const int kOctaFaces[8][3] = {{0, 1, 5}, {1, 2, 5}, {2, 3, 5}, {3, 0, 5}, {0, 4, 1}, {1, 4, 2}, {2, 4, 3}, {3, 4, 0}};
const int kDodecaFaces[12][5] = {{10, 11, 18, 2, 14}, {11, 10, 13, 1, 17}, {7, 4, 13, 10, 14}, {4, 7, 15, 9, 12},
                                 {2, 3, 15, 7, 14},   {3, 2, 18, 6, 19},   {8, 9, 15, 3, 19},  {9, 8, 16, 0, 12},
                                 {0, 1, 13, 4, 12},   {1, 0, 16, 5, 17},   {5, 6, 18, 11, 17}, {6, 5, 16, 8, 19}};
const int kIcosaFaces[20][3] = {{0, 1, 4},  {2, 3, 7}, {7, 4, 10}, {4, 7, 9},  {10, 11, 2}, {11, 10, 1}, {5, 6, 11},
                                {6, 5, 8},  {3, 2, 6}, {9, 8, 0},  {8, 9, 3},  {5, 1, 0},   {7, 10, 2},  {9, 7, 3},
                                {10, 4, 1}, {4, 9, 0}, {6, 2, 11}, {3, 6, 8},  {5, 11, 1},  {8, 5, 0}};

// The arrays in p must have room for the largest solid, which has 20 vertices.
void set_vertices(PlatonicSolid *p, const double (*v)[3], int count) {
  p->vertex_count = count;
  for (int i = 0; i < count; ++i) {
    p->x[i] = v[i][0];
    p->y[i] = v[i][1];
    p->z[i] = v[i][2];
  }
}

}  // namespace

// a is the edge length of each solid, and all are centred on the local origin. The face pointer
// refers to a constant table that p does not own, so it must not be freed.
void platonic_table(int kind, double a, PlatonicSolid *p) {
  const double s = a / (2 * std::sqrt(2.0)), d = a / std::sqrt(2.0), g = a / 2;
  // c is half the edge times the golden ratio and e half the edge times its square: a = 2 gives g
  // = 1, c = 1.618 and e = 2.618.
  const double c = (a / 2) * (std::sqrt(5.0) + 1) / 2, e = c + g;
  switch (kind) {
    case 1: {
      const double v[4][3] = {{-s, -s, -s}, {s, s, -s}, {-s, s, s}, {s, -s, s}};
      set_vertices(p, v, 4);
      p->face_count = 4;
      p->face_size = 3;
      p->faces = &kTetraFaces[0][0];
      break;
    }
    case 2: {
      const double v[6][3] = {{0, -d, 0}, {d, 0, 0}, {0, d, 0}, {-d, 0, 0}, {0, 0, -d}, {0, 0, d}};
      set_vertices(p, v, 6);
      p->face_count = 8;
      p->face_size = 3;
      p->faces = &kOctaFaces[0][0];
      break;
    }
    case 3: {
      const double v[20][3] = {{-g, 0, -e}, {g, 0, -e},  {g, 0, e},   {-g, 0, e},  {0, -e, -g}, {0, e, -g},  {0, e, g},
                               {0, -e, g},  {-e, g, 0},  {-e, -g, 0}, {e, -g, 0},  {e, g, 0},   {-c, -c, -c}, {c, -c, -c},
                               {c, -c, c},  {-c, -c, c}, {-c, c, -c}, {c, c, -c},  {c, c, c},   {-c, c, c}};
      set_vertices(p, v, 20);
      p->face_count = 12;
      p->face_size = 5;
      p->faces = &kDodecaFaces[0][0];
      break;
    }
    // Any kind other than 1, 2 or 3 yields the icosahedron; solid_symbol_3d reaches it with 4.
    default: {
      const double v[12][3] = {{-g, 0, -c}, {g, 0, -c}, {g, 0, c},  {-g, 0, c}, {0, -c, -g}, {0, c, -g},
                               {0, c, g},   {0, -c, g}, {-c, g, 0}, {-c, -g, 0}, {c, -g, 0},  {c, g, 0}};
      set_vertices(p, v, 12);
      p->face_count = 20;
      p->face_size = 3;
      p->faces = &kIcosaFaces[0][0];
      break;
    }
  }
}

// The shared vertices are placed once and then looked up for each face, so neighbouring faces get
// identical corners.
void platonic_faces(GlobalState *st, double cx, double cy, double cz, double a, int kind, int back_pass) {
  PlatonicSolid p;
  platonic_table(kind, a, &p);
  place_primitive_vertices(st, p.x, p.y, p.z, p.vertex_count, cx, cy, cz);
  MeshEmitter out(st, back_pass);
  for (int f = 0; f < p.face_count; ++f) {
    // Five entries suffice because the pentagon is the largest face.
    double fx[5], fy[5], fz[5];
    for (int k = 0; k < p.face_size; ++k) {
      // The table is read as one flat row, with face f starting at f * face_size.
      const int v = p.faces[f * p.face_size + k];
      fx[k] = p.x[v];
      fy[k] = p.y[v];
      fz[k] = p.z[v];
    }
    out.face(fx, fy, fz, p.face_size);
  }
}
