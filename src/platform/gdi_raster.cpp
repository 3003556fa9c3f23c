// Raster drawing of memory and window contexts: cosmetic and geometric pens
// (caps and joins), brush fills with the alternate rule, ellipse figures,
// pixels and TrueType text.  Pixels are sampled at their centres, so a fill
// of integer corners covers the left and top edges and leaves the right and
// bottom ones out, and a cosmetic pen leaves out the last pixel of a line.
// Everything runs under the layer's lock; every write is cut to the surface
// and to the clip rectangle.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi_internal.h"
#include "platform/truetype_glyphs.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Target {
  uint32_t *px = nullptr;
  int width = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive writable box
  bool invert = false;
  bool empty() const { return x0 > x1 || y0 > y1; }
};

Target target_of(const GdiDc *dc) {
  Target t;
  GdiBitmap *b = dc->bitmap;
  if (!b || !b->pixels) return t;
  if (dc->kind == kGdiDcWindow) b->dirty = 1;
  t.px = b->pixels;
  t.width = b->width;
  t.x1 = b->width - 1;
  t.y1 = b->height - 1;
  if (dc->st.clip_on) {
    t.x0 = std::max(t.x0, dc->st.clip.left);
    t.y0 = std::max(t.y0, dc->st.clip.top);
    t.x1 = std::min(t.x1, dc->st.clip.right);
    t.y1 = std::min(t.y1, dc->st.clip.bottom);
  }
  t.invert = dc->st.rop2 == kGdiR2Not;
  return t;
}

uint32_t to_pixel(uint32_t colour_ref) {
  return ((colour_ref & 0xFF) << 16) | (colour_ref & 0xFF00) | ((colour_ref >> 16) & 0xFF);
}

inline void plot(const Target &t, int64_t x, int64_t y, uint32_t c) {
  if (x < t.x0 || x > t.x1 || y < t.y0 || y > t.y1) return;
  uint32_t &p = t.px[y * t.width + x];
  p = t.invert ? (p ^ 0x00FFFFFFu) : c;
}

// Pixels xa..xb of row y.
void span(const Target &t, int64_t y, int64_t xa, int64_t xb, uint32_t c) {
  if (y < t.y0 || y > t.y1) return;
  xa = std::max<int64_t>(xa, t.x0);
  xb = std::min<int64_t>(xb, t.x1);
  uint32_t *row = t.px + y * t.width;
  if (t.invert) {
    for (int64_t x = xa; x <= xb; ++x) row[x] ^= 0x00FFFFFFu;
  } else {
    for (int64_t x = xa; x <= xb; ++x) row[x] = c;
  }
}

// ---- Filling ---------------------------------------------------------------------

struct Edge {
  double x0, y0, x1, y1;
  int dir;
};

struct Crossing {
  double x;
  int dir;
  bool operator<(const Crossing &o) const { return x < o.x; }
};

// Fills the contours with the alternate (even-odd) or winding rule.
void fill_contours(const Target &t, const double *xs, const double *ys, const int *counts, int contours,
                   bool winding, uint32_t c) {
  if (t.empty()) return;
  thread_local std::vector<Edge> edges;
  thread_local std::vector<Crossing> cross;
  edges.clear();
  double ymin = 1e300, ymax = -1e300;
  int at = 0;
  for (int k = 0; k < contours; ++k) {
    const int n = counts[k];
    for (int i = 0; i < n; ++i) {
      const double ax = xs[at + i], ay = ys[at + i];
      const double bx = xs[at + (i + 1) % n], by = ys[at + (i + 1) % n];
      if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
      if (ay == by) continue;
      edges.push_back(ay < by ? Edge{ax, ay, bx, by, 1} : Edge{bx, by, ax, ay, -1});
      ymin = std::min(ymin, std::min(ay, by));
      ymax = std::max(ymax, std::max(ay, by));
    }
    at += n;
  }
  if (edges.empty()) return;
  // Rows whose centre lies in [ymin, ymax).
  const double first = std::max<double>(std::ceil(ymin - 0.5), t.y0);
  const double last = std::min<double>(std::ceil(ymax - 0.5) - 1, t.y1);
  for (double row = first; row <= last; ++row) {
    const double yc = row + 0.5;
    cross.clear();
    for (const Edge &e : edges) {
      if (yc < e.y0 || yc >= e.y1) continue;
      cross.push_back(Crossing{e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    }
    std::sort(cross.begin(), cross.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < cross.size(); ++i) {
      wind += winding ? cross[i].dir : 1;
      const bool inside = winding ? wind != 0 : (wind & 1) != 0;
      if (!inside) continue;
      // Pixels whose centre lies in [xa, xb).
      const double xa = std::max(std::ceil(cross[i].x - 0.5), -1.0);
      const double xb = std::min(std::ceil(cross[i + 1].x - 0.5) - 1, static_cast<double>(t.x1) + 1);
      if (xb >= xa) span(t, static_cast<int64_t>(row), static_cast<int64_t>(xa), static_cast<int64_t>(xb), c);
    }
  }
}

void fill_one(const Target &t, const double *xs, const double *ys, int n, uint32_t c) {
  fill_contours(t, xs, ys, &n, 1, true, c);
}

void fill_disc(const Target &t, double cx, double cy, double r, uint32_t c) {
  const int n = std::clamp(static_cast<int>(r * 4), 8, 256);
  double xs[256], ys[256];
  for (int i = 0; i < n; ++i) {
    xs[i] = cx + r * std::cos(2 * kPi * i / n);
    ys[i] = cy + r * std::sin(2 * kPi * i / n);
  }
  fill_one(t, xs, ys, n, c);
}

// ---- Pens ---------------------------------------------------------------------------

// A cosmetic line from a to b; the end pixel is drawn only when asked.
void thin_line(const Target &t, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t c, bool last) {
  if (t.empty()) return;
  // A line reaching far outside is cut to a margin round the box first, so
  // that no line walks billions of pixels.
  constexpr double kMargin = 4096;
  const double lo_x = t.x0 - kMargin, hi_x = t.x1 + kMargin, lo_y = t.y0 - kMargin, hi_y = t.y1 + kMargin;
  if (x0 < lo_x || x0 > hi_x || y0 < lo_y || y0 > hi_y || x1 < lo_x || x1 > hi_x || y1 < lo_y || y1 > hi_y) {
    double u0 = 0, u1 = 1;
    const double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return;
        continue;
      }
      const double r = q[i] / p[i];
      if (p[i] < 0) u0 = std::max(u0, r);
      else u1 = std::min(u1, r);
    }
    if (u0 > u1) return;
    const int64_t nx0 = std::llround(x0 + u0 * dx), ny0 = std::llround(y0 + u0 * dy);
    const int64_t nx1 = std::llround(x0 + u1 * dx), ny1 = std::llround(y0 + u1 * dy);
    last = last || u1 < 1;
    x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
  }
  const int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  if (!t.invert && x0 >= t.x0 && x0 <= t.x1 && x1 >= t.x0 && x1 <= t.x1 && y0 >= t.y0 && y0 <= t.y1 &&
      y1 >= t.y0 && y1 <= t.y1) {
    // Both ends inside the box: every pixel between is, so none is checked.
    uint32_t *p = t.px + y0 * t.width + x0;
    const int64_t row = sy * t.width;
    for (int64_t n = std::max(dx, -dy); n > 0; --n) {
      *p = c;
      const int64_t e2 = 2 * err;
      if (e2 >= dy) err += dy, p += sx;
      if (e2 <= dx) err += dx, p += row;
    }
    if (last) *p = c;
    return;
  }
  for (;;) {
    if (x0 == x1 && y0 == y1) {
      if (last) plot(t, x0, y0, c);
      return;
    }
    plot(t, x0, y0, c);
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

struct Pen {
  bool null = true;
  bool wide = false;
  double width = 1;
  uint32_t cap = kGdiPsEndcapRound, join = kGdiPsJoinRound;
  uint32_t colour = 0;
};

Pen pen_of(const GdiDc *dc) {
  Pen p;
  const GdiObject *o = dc->st.pen;
  if (!o || (o->pen_style & 0xF) == kGdiPsNull) return p;
  p.null = false;
  p.colour = to_pixel(o->pen_colour);
  // Old-style pens wider than one pixel draw round caps and joins; extended
  // geometric pens take theirs from the style.
  p.width = o->pen_width;
  p.wide = o->pen_width > 1;
  if (o->pen_extended && (o->pen_style & kGdiPsGeometric)) {
    p.cap = o->pen_style & 0xF00;
    p.join = o->pen_style & 0xF000;
  }
  return p;
}

void quad(const Target &t, double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
          uint32_t c) {
  const double xs[4] = {ax, bx, cx, dx}, ys[4] = {ay, by, cy, dy};
  fill_one(t, xs, ys, 4, c);
}

// A geometric pen along the points: a quadrilateral per segment, the caps at
// the two ends and a join at each inner point.
void wide_line(const Target &t, const Pen &pen, const double *xs, const double *ys, int n, bool closed) {
  const double hw = pen.width / 2.0;
  // Segments of non-zero length, as (from, to) indices.
  std::vector<int> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i)
    if (pts.empty() || xs[i] != xs[pts.back()] || ys[i] != ys[pts.back()]) pts.push_back(i);
  if (closed && pts.size() > 2 && xs[pts.front()] == xs[pts.back()] && ys[pts.front()] == ys[pts.back()])
    pts.pop_back();
  const int m = static_cast<int>(pts.size());
  if (m < 2) {
    // A figure of one point: the dot of the cap (a closed figure is round).
    if (m == 1 && (closed || pen.cap == kGdiPsEndcapRound)) fill_disc(t, xs[pts[0]], ys[pts[0]], hw, pen.colour);
    if (m == 1 && !closed && pen.cap == kGdiPsEndcapSquare) {
      const double x = xs[pts[0]], y = ys[pts[0]];
      const double sx[4] = {x - hw, x + hw, x + hw, x - hw}, sy[4] = {y - hw, y - hw, y + hw, y + hw};
      fill_one(t, sx, sy, 4, pen.colour);
    }
    return;
  }
  const int segments = closed ? m : m - 1;
  auto dir = [&](int s, double *ux, double *uy) {
    const int a = pts[s % m], b = pts[(s + 1) % m];
    const double dx = xs[b] - xs[a], dy = ys[b] - ys[a], len = std::hypot(dx, dy);
    *ux = dx / len;
    *uy = dy / len;
  };
  for (int s = 0; s < segments; ++s) {
    const int a = pts[s % m], b = pts[(s + 1) % m];
    double ux, uy;
    dir(s, &ux, &uy);
    double ax = xs[a], ay = ys[a], bx = xs[b], by = ys[b];
    if (!closed && pen.cap == kGdiPsEndcapSquare) {
      if (s == 0) ax -= ux * hw, ay -= uy * hw;
      if (s == segments - 1) bx += ux * hw, by += uy * hw;
    }
    const double nx = -uy * hw, ny = ux * hw;
    quad(t, ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny, pen.colour);
  }
  if (!closed && pen.cap == kGdiPsEndcapRound) {
    fill_disc(t, xs[pts[0]], ys[pts[0]], hw, pen.colour);
    fill_disc(t, xs[pts[m - 1]], ys[pts[m - 1]], hw, pen.colour);
  }
  const int first_join = closed ? 0 : 1, last_join = closed ? m - 1 : m - 2;
  for (int j = first_join; j <= last_join; ++j) {
    const int v = pts[j];
    const double vx = xs[v], vy = ys[v];
    if (pen.join == kGdiPsJoinRound) {
      fill_disc(t, vx, vy, hw, pen.colour);
      continue;
    }
    double ux1, uy1, ux2, uy2;
    dir((j - 1 + m) % m, &ux1, &uy1);
    dir(j, &ux2, &uy2);
    for (int side = -1; side <= 1; side += 2) {
      const double n1x = -uy1 * hw * side, n1y = ux1 * hw * side;
      const double n2x = -uy2 * hw * side, n2y = ux2 * hw * side;
      double xsj[4] = {vx, vx + n1x, vx + n2x, 0}, ysj[4] = {vy, vy + n1y, vy + n2y, 0};
      int k = 3;
      if (pen.join == kGdiPsJoinMiter) {
        // The miter point where the two offset edges meet, within a limit of
        // ten half-widths.
        const double cross = ux1 * uy2 - uy1 * ux2;
        if (std::fabs(cross) > 1e-9) {
          const double s = ((vx + n2x - (vx + n1x)) * uy2 - (vy + n2y - (vy + n1y)) * ux2) / cross;
          const double mx = vx + n1x + ux1 * s, my = vy + n1y + uy1 * s;
          if (std::hypot(mx - vx, my - vy) <= 10 * hw) {
            xsj[2] = mx, ysj[2] = my;
            xsj[3] = vx + n2x, ysj[3] = vy + n2y;
            k = 4;
          }
        }
      }
      fill_one(t, xsj, ysj, k, pen.colour);
    }
  }
}

void pen_path(const GdiDc *dc, const Target &t, const double *xs, const double *ys, int n, bool closed) {
  const Pen pen = pen_of(dc);
  if (pen.null || n < 1 || (n < 2 && !pen.wide)) return;
  if (pen.wide) {
    wide_line(t, pen, xs, ys, n, closed);
    return;
  }
  for (int i = 0; i + 1 < n; ++i)
    thin_line(t, std::llround(xs[i]), std::llround(ys[i]), std::llround(xs[i + 1]), std::llround(ys[i + 1]),
              pen.colour, false);
  if (closed)
    thin_line(t, std::llround(xs[n - 1]), std::llround(ys[n - 1]), std::llround(xs[0]), std::llround(ys[0]),
              pen.colour, false);
}

uint32_t brush_colour(const GdiDc *dc, bool *has) {
  const GdiObject *b = dc->st.brush;
  *has = b && b->brush_style != kGdiBsNull;
  return *has ? to_pixel(b->brush_colour) : 0;
}

// ---- Text ------------------------------------------------------------------------------

struct LoadedTrueType {
  const uint8_t *data;
  TrueTypeState *tt;
};
// The glyph records of the font files drawn so far (the files stay loaded
// for the life of the process), released at its end; guarded by the
// layer's lock.
struct TrueTypeCache {
  std::vector<LoadedTrueType> fonts;
  ~TrueTypeCache() {
    for (LoadedTrueType &l : fonts) ttf_release(l.tt);
  }
};
TrueTypeCache g_cache;

TrueTypeState *truetype_of(const uint8_t *data, size_t size) {
  std::vector<LoadedTrueType> &g_truetype = g_cache.fonts;
  for (const LoadedTrueType &l : g_truetype)
    if (l.data == data) return l.tt;
  TtfSource source{nullptr, data, size};
  int code = 0;
  const uint16_t probe = 1;
  TrueTypeState *tt = ttf_read_font(&source, *reinterpret_cast<const uint8_t *>(&probe) == 1 ? 1 : 0, &code);
  g_truetype.push_back(LoadedTrueType{data, tt});  // a failed file is remembered as null
  return tt;
}

// Outlines of the glyphs drawn so far (at the nominal height), so that text
// of many windows reads each glyph from its font once.  Kept under the
// layer's lock, at most a few thousand glyphs.
struct GlyphOutline {
  std::vector<double> xs, ys;
  std::vector<int> contours;
};

const GlyphOutline &glyph_outline(TrueTypeState *tt, uint32_t code, int height) {
  static std::map<std::pair<const TrueTypeState *, uint32_t>, GlyphOutline> cache;
  const auto key = std::make_pair(static_cast<const TrueTypeState *>(tt), code);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 4096) cache.clear();
  GlyphOutline &g = cache[key];
  TtfOutline out{};
  if (ttf_load_glyph(tt, static_cast<int>(code), height, 1, &out) != kTtfCodeOk || out.points <= 0) return g;
  std::vector<double> xs(out.points), ys(out.points);
  std::vector<int> contours(out.contours > 0 ? out.contours : 1);
  out.xs = xs.data();
  out.ys = ys.data();
  out.capacity = out.points;
  out.contour_counts = contours.data();
  out.contour_capacity = static_cast<int>(contours.size());
  if (ttf_load_glyph(tt, static_cast<int>(code), height, 1, &out) != kTtfCodeOk || out.points <= 0) return g;
  contours.resize(static_cast<size_t>(out.contours));
  g.xs = std::move(xs);
  g.ys = std::move(ys);
  g.contours = std::move(contours);
  return g;
}

}  // namespace

void rs_set_pixel(GdiDc *dc, int x, int y, uint32_t colour) { plot(target_of(dc), x, y, to_pixel(colour)); }

uint32_t rs_get_pixel(GdiDc *dc, int x, int y) {
  const GdiBitmap *b = dc->bitmap;
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return kGdiInvalidColour;
  const uint32_t p = b->pixels[static_cast<size_t>(y) * b->width + x];
  return to_pixel(p);  // the same swap turns 0x00RRGGBB back into 0x00BBGGRR
}

void rs_polyline(GdiDc *dc, const GdiPoint *points, int count) {
  const Target t = target_of(dc);
  const Pen pen = pen_of(dc);
  if (pen.null) return;
  if (!pen.wide) {
    // Cosmetic pens straight from the points: the common case of plots.
    for (int i = 0; i + 1 < count; ++i)
      thin_line(t, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, pen.colour, false);
    return;
  }
  std::vector<double> xs(count), ys(count);
  for (int i = 0; i < count; ++i) xs[i] = points[i].x, ys[i] = points[i].y;
  pen_path(dc, t, xs.data(), ys.data(), count, false);
}

void rs_fill_polygon(GdiDc *dc, const double *xs, const double *ys, const int *counts, int contours, int winding,
                     uint32_t colour) {
  fill_contours(target_of(dc), xs, ys, counts, contours, winding != 0, to_pixel(colour));
}

void rs_polygon(GdiDc *dc, const GdiPoint *points, int count) {
  const Target t = target_of(dc);
  std::vector<double> xs(count), ys(count);
  for (int i = 0; i < count; ++i) xs[i] = points[i].x, ys[i] = points[i].y;
  bool has = false;
  const uint32_t c = brush_colour(dc, &has);
  if (has) fill_contours(t, xs.data(), ys.data(), &count, 1, false, c);
  pen_path(dc, t, xs.data(), ys.data(), count, true);
}

void rs_fill_rect(GdiDc *dc, const GdiRect &r, uint32_t colour) {
  const Target t = target_of(dc);
  const uint32_t c = to_pixel(colour);
  for (int64_t y = std::max<int64_t>(r.top, t.y0); y < std::min<int64_t>(r.bottom, int64_t{t.y1} + 1); ++y)
    span(t, y, r.left, int64_t{r.right} - 1, c);
}

void rs_rectangle(GdiDc *dc, const GdiRect &r) {
  const int64_t l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
  const int64_t tp = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
  if (rr - l < 1 || b - tp < 1) return;
  bool has = false;
  const uint32_t c = brush_colour(dc, &has);
  if (has) rs_fill_rect(dc, GdiRect{static_cast<int32_t>(l), static_cast<int32_t>(tp), static_cast<int32_t>(rr),
                                    static_cast<int32_t>(b)}, to_pixel(c));
  const double xs[4] = {double(l), double(rr - 1), double(rr - 1), double(l)};
  const double ys[4] = {double(tp), double(tp), double(b - 1), double(b - 1)};
  pen_path(dc, target_of(dc), xs, ys, 4, true);
}

void rs_ellipse_figure(GdiDc *dc, int kind, const GdiRect &box, int xs, int ys, int xe, int ye) {
  const double l = std::min(box.left, box.right), r = std::max(box.left, box.right);
  const double tp = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
  if (r - l < 1 || b - tp < 1) return;
  // The outline runs through the outer pixels of the box, l .. r - 1.
  const double cx = (l + r - 1) / 2, cy = (tp + b - 1) / 2, rx = (r - l - 1) / 2, ry = (b - tp - 1) / 2;
  double t0 = 0, t1 = 2 * kPi;
  if (kind != 0) {
    t0 = std::atan2(-(ys - cy) / std::max(ry, 0.5), (xs - cx) / std::max(rx, 0.5));
    t1 = std::atan2(-(ye - cy) / std::max(ry, 0.5), (xe - cx) / std::max(rx, 0.5));
    if (t1 <= t0) t1 += 2 * kPi;
  }
  const int n = std::clamp(static_cast<int>((rx + ry) * (t1 - t0) / 2) + 8, 8, 4096);
  std::vector<double> px(n + 1), py(n + 1), fx(n + 1), fy(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = t0 + (t1 - t0) * i / n;
    px[i] = cx + rx * std::cos(a);
    py[i] = cy - ry * std::sin(a);
    // The fill reaches half a pixel further, to the outer pixels' edges.
    // (pixel i covers [i, i + 1) there).
    fx[i] = cx + 0.5 + (rx + 0.5) * std::cos(a);
    fy[i] = cy + 0.5 - (ry + 0.5) * std::sin(a);
  }
  const Target t = target_of(dc);
  if (kind != 1) {
    bool has = false;
    const uint32_t c = brush_colour(dc, &has);
    int count = kind == 0 ? n : n + 1;
    if (has) fill_contours(t, fx.data(), fy.data(), &count, 1, false, c);
  }
  if (kind == 0) pen_path(dc, t, px.data(), py.data(), n, true);
  else pen_path(dc, t, px.data(), py.data(), n + 1, kind == 2);
}

int rs_glyph_outline(const GdiObject *font, uint32_t code, GdiGlyphOutline *out) {
  out->xs.clear();
  out->ys.clear();
  out->counts.clear();
  const ResolvedFont &f = font->resolved;
  out->advance = font_advance(&f, code);
  const uint8_t *data = nullptr;
  size_t size = 0;
  int upem = 0;
  if (!font_file_data(&f, &data, &size, &upem) || upem <= 0) return 0;
  TrueTypeState *tt = truetype_of(data, size);
  if (!tt) return 0;
  constexpr int kGlyphHeight = 40;
  const double k = f.em_pixels / upem * tt->height_of_a / kGlyphHeight;
  TtfOutline o{};
  if (ttf_load_glyph(tt, static_cast<int>(code), kGlyphHeight, 1, &o) != kTtfCodeOk || o.points <= 0) return 1;
  out->xs.assign(o.points, 0);
  out->ys.assign(o.points, 0);
  out->counts.assign(o.contours > 0 ? o.contours : 1, 0);
  o.xs = out->xs.data();
  o.ys = out->ys.data();
  o.capacity = o.points;
  o.contour_counts = out->counts.data();
  o.contour_capacity = static_cast<int>(out->counts.size());
  if (ttf_load_glyph(tt, static_cast<int>(code), kGlyphHeight, 1, &o) != kTtfCodeOk || o.points <= 0) {
    out->xs.clear();
    out->ys.clear();
    out->counts.clear();
    return 1;
  }
  out->counts.resize(o.contours);
  for (int p = 0; p < o.points; ++p) out->xs[p] *= k, out->ys[p] *= k;
  return 1;
}

void rs_text(GdiDc *dc, double x, double y, const uint32_t *codes, int count) {
  const GdiObject *font = dc->st.font;
  const ResolvedFont &f = font->resolved;
  const uint8_t *data = nullptr;
  size_t size = 0;
  int upem = 0;
  if (count <= 0 || !font_file_data(&f, &data, &size, &upem) || upem <= 0) return;
  TrueTypeState *tt = truetype_of(data, size);
  if (!tt) return;
  const Target t = target_of(dc);
  const uint32_t colour = to_pixel(dc->st.text_colour);
  // Glyphs are read at a nominal height that gives a few points per curve,
  // in units of height_of_a / kGlyphHeight font units.
  constexpr int kGlyphHeight = 40;
  const double k = f.em_pixels / upem * tt->height_of_a / kGlyphHeight;
  double width = 0;
  for (int i = 0; i < count; ++i) width += font_advance(&f, codes[i]);
  const uint32_t align = dc->st.text_align;
  double u = (align & kGdiTaCenter) == kGdiTaCenter ? -width / 2 : (align & kGdiTaRight) ? -width : 0.0;
  const double v0 = (align & kGdiTaBaseline) == kGdiTaBaseline ? 0.0 : (align & kGdiTaBottom) ? -f.descent : f.ascent;
  const double a = font->font.escapement * kPi / 1800.0, ca = std::cos(a), sa = std::sin(a);
  // Slant of an italic face drawn from an upright file.
  const bool slant = f.italic && !std::strstr(font_file_path(&f), "Oblique") && !std::strstr(font_file_path(&f), "Italic");
  std::vector<double> gx, gy;
  for (int i = 0; i < count; ++i) {
    const GlyphOutline &g = glyph_outline(tt, codes[i], kGlyphHeight);
    if (!g.xs.empty()) {
      gx.resize(g.xs.size());
      gy.resize(g.ys.size());
      for (size_t p = 0; p < g.xs.size(); ++p) {
        const double gu = u + g.xs[p] * k + (slant ? g.ys[p] * k * 0.2 : 0.0);
        const double gv = v0 - g.ys[p] * k;  // downwards from the reference line
        gx[p] = x + gu * ca + gv * sa;
        gy[p] = y - gu * sa + gv * ca;
      }
      fill_contours(t, gx.data(), gy.data(), g.contours.data(), static_cast<int>(g.contours.size()), true, colour);
    }
    u += font_advance(&f, codes[i]);
  }
}
