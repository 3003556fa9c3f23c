// The region table of the shielded regions: the region routines, removal and
// suspension of regions, and the frames drawn round user regions.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "draw/shield.h"
#include "draw/transform.h"
#include "kernel/kernel.h"

namespace {

// Capacity of the table in 16-bit words. Regions lie back to back from word 0: a code word (kind *
// 100 + owner * 10 + state), an identifier word, then the coordinates, so a region is found only
// by stepping over the ones before it.
constexpr int kTableWords = 1000;

// The tens digit of the code: 0 for a user region, 1 to 5 for the objects in the keyword order of
// shield. A code ending in 21 belongs to owner 2 and has state 1.
int owner_of(int code) { return (code / 10) % 10; }

// Words of the region starting at word i, or 0 when the table does not hold
// a whole region there.
int region_size(const GlobalState *st, int i) {
  // The sizes here must agree with those shield_add_region writes. A polygon carries its point
  // count in its third word, so 4 points take 2 * 4 + 3 = 11 words.
  const int used = st->shield_table_used;
  if (i < 0 || i + 2 > used) return 0;
  int size = 0;
  switch (st->shield_words[i] / 100) {
    case kShieldRectangle: size = 6; break;
    case kShieldRotatedRectangle: size = 7; break;
    case kShieldCircle: size = 5; break;
    case kShieldEllipse: size = 7; break;
    case kShieldPie: size = 7; break;
    case kShieldPolygon:
      if (i + 3 > used) return 0;
      size = 2 * st->shield_words[i + 2] + 3;
      break;
    default: return 0;
  }
  // The walkers advance by this size and stop at 0, which keeps them from looping on the spot or
  // reading past the used part.
  return size > 0 && i + size <= used ? size : 0;
}

// A value rounded into a table word.  Plot coordinates of large pages in
// point or twip units exceed 16 bits; they are held at the range's ends
// rather than wrapped around to the other side of the page.
int16_t to_word(double v) {
  // NaN becomes 0, and the ends are tested before the cast, because converting a value outside the
  // target type is undefined. 40000 is stored as 32767.
  if (v != v) return 0;
  if (v <= -32768.0) return -32768;
  if (v >= 32767.0) return 32767;
  return static_cast<int16_t>(round_nearest(v));
}

// Removes every region for which drop(code, identifier, position among the
// user regions or 0) holds, keeping the table contiguous.
template <typename Drop>
void remove_regions(GlobalState *st, Drop drop) {
  // Compacts in place: read visits each region and write marks where the next kept one goes. With
  // sizes 6, 5 and 7 and the second dropped, the third moves from word 11 to word 6 and 13 words
  // remain used.
  int16_t *w = st->shield_words;
  int read = 0, write = 0, count = 0, user_position = 0, removed_users = 0;
  while (read < st->shield_table_used) {
    const int size = region_size(st, read);
    if (size == 0) break;
    const int code = w[read];
    const bool user = owner_of(code) == 0;
    // Positions count from 1, oldest first, and advance for dropped regions too, so drop sees the
    // numbering as it was before the removal.
    if (user) ++user_position;
    if (drop(code, w[read + 1], user ? user_position : 0)) {
      if (user) ++removed_users;
    } else {
      // The gap can be smaller than the region being moved, so source and target may overlap;
      // memcpy would not do here.
      if (write != read) std::memmove(w + write, w + read, static_cast<size_t>(size) * sizeof(int16_t));
      write += size;
      ++count;
    }
    read += size;
  }
  st->shield_table_used = write;
  st->shield_region_count = count;
  st->shield_user_count -= removed_users;
  if (st->shield_user_count < 0 || count == 0) st->shield_user_count = 0;
}

// Rewrites the state digit of every region for which pick(code, identifier) holds.
template <typename Pick>
void set_region_state(GlobalState *st, int state, Pick pick) {
  int16_t *w = st->shield_words;
  for (int i = 0; i < st->shield_table_used;) {
    const int size = region_size(st, i);
    if (size == 0) break;
    const int code = w[i];
    // Only the last digit changes, so kind and owner survive: a code ending in 20 given state 1
    // ends in 21.
    if (pick(code, w[i + 1])) w[i] = static_cast<int16_t>(code - code % 10 + state);
    i += size;
  }
}

// Identifiers are kept in signed 16-bit words, so both sides are cut to their low 16 bits: 40000
// is stored as -25536 and still matches 40000.
bool same_identifier(int word, int id) { return (static_cast<unsigned>(word) & 0xFFFFu) == (static_cast<unsigned>(id) & 0xFFFFu); }

// ---- Frames ---------------------------------------------------------------------

// Mode 0 saves and clears the plot transformation and the plane projection,
// mode 1 puts them back; both draw the pending polyline first.
void suspend_plot_transforms(GlobalState *st, int mode) {
  // Flushing before the flags change keeps one polyline from spanning two settings. There is a
  // single set of saved flags, so calls must come in pairs, 0 then 1, and must not nest.
  flush_polyline(st);
  if (mode == 0) {
    st->saved_plot_transform_on = st->plot_transform_on;
    st->saved_plane_active = st->plane_active;
    st->plot_transform_on = 0;
    st->plane_active = 0;
  } else {
    st->plot_transform_on = st->saved_plot_transform_on;
    st->plane_active = st->saved_plane_active;
  }
}

// Regions made on behalf of an object (owner not 0) get no frame, and a thickness of 0 turns
// frames off.
bool wants_frame(const GlobalState *st) { return st->shield_owner == 0 && st->frame_thickness != 0; }

// Offset of pass i of a frame: outwards for a positive thickness, inwards
// for a negative one.
int frame_offset(int thickness, int i) { return thickness > 0 ? i : -i; }

// Thickness 3 gives three passes at offsets 0, 1, 2; thickness -3 gives offsets 0, -1, -2. The
// first pass is on the region's own outline either way.
int frame_passes(int thickness) { return thickness < 0 ? -thickness : thickness; }

void frame_rectangle(GlobalState *st, int nx, int y, int nw, int nh, double theta) {
  if (!wants_frame(st)) return;
  suspend_plot_transforms(st, 0);
  draw_rectangle_frame(st, nx, y, nw, nh, st->frame_thickness, theta);
  suspend_plot_transforms(st, 1);
}

void frame_ellipse(GlobalState *st, int nx, int y, int na, int nb, double theta) {
  if (!wants_frame(st)) return;
  suspend_plot_transforms(st, 0);
  const int t = st->frame_thickness;
  for (int i = 0; i < frame_passes(t); ++i) {
    // Both radii change by the same offset, so the passes are nested outlines one unit apart:
    // radius 100 with thickness 3 draws 100, 101 and 102.
    const int e = frame_offset(t, i);
    draw_arc_figure(st, nx, y, na + e, nb + e, 0, 360, theta, 0, 0);
  }
  suspend_plot_transforms(st, 1);
}

// Intersection of the line through (x1, y1) in direction a with the line
// through (x2, y2) in direction b (radians, counter-clockwise on the page).
bool angle_lines_intersection(double x1, double y1, double x2, double y2, double a, double b, double *x,
                              double *y) {
  // This catches equal directions only; opposite ones, pi apart, have equal tangents and are
  // caught by the tangent test below.
  if (std::fabs(a - b) < 0.001) return false;
  const double ca = std::cos(a), cb = std::cos(b);
  const double ta = std::tan(a), tb = std::tan(b);
  const bool la = std::fabs(ca) > 0.001, lb = std::fabs(cb) > 0.001;
  if (la && lb) {
    if (std::fabs(ta - tb) < 1e-12) return false;
    // Page y grows downwards, so a line satisfies y + x * tan = c. Through (0, 0) at 45 degrees
    // and (10, 0) at 135 degrees: c1 = 0, c2 = -10, giving x = 5, y = -5.
    const double c1 = y1 + x1 * ta, c2 = y2 + x2 * tb;
    *x = (c1 - c2) / (ta - tb);
    *y = c1 - *x * ta;
    return std::isfinite(*x) && std::isfinite(*y);
  }
  // The second line is nearly vertical and its tangent useless, so x is taken from its own point
  // and y from the first line. The next case is the mirror image.
  if (la) {
    *x = x2;
    *y = y1 - (x2 - x1) * ta;
    return true;
  }
  if (lb) {
    *x = x1;
    *y = y2 - (x1 - x2) * tb;
    return true;
  }
  return false;
}

void frame_pie(GlobalState *st, int nx, int y, int nr, double alpha, double beta) {
  if (!wants_frame(st)) return;
  suspend_plot_transforms(st, 0);
  const int t = st->frame_thickness;
  // The polyline calls need the origin shift, while draw_arc_figure is given the centre without
  // it.
  const double cx = static_cast<double>(nx) + st->origin_x, cy = static_cast<double>(y) + st->origin_y;
  const double a = alpha * st->deg_to_rad_factor, b = beta * st->deg_to_rad_factor;
  for (int i = 0; i < frame_passes(t); ++i) {
    const int e = frame_offset(t, i);
    // The angle, in degrees, that spans an arc of length e at radius nr: e = 2 at nr = 100 gives
    // about 1.15. Widening the arc by it at both ends moves the straight sides out by about e.
    // Callers ensure nr is at least 1.
    const double d = e * 180.0 / (nr * st->pi);
    const int R = nr + e;
    if (!draw_arc_figure(st, nx, y, R, R, alpha - d, beta + d, 0, 0, 0)) continue;
    const double dr = d * st->deg_to_rad_factor;
    const double p1x = cx + R * std::cos(a - dr), p1y = cy - R * std::sin(a - dr);
    const double p2x = cx + R * std::cos(b + dr), p2y = cy - R * std::sin(b + dr);
    double qx, qy;
    // The sides stay parallel to the original radii, and their crossing is the shifted tip. In a
    // half circle they are parallel and do not cross, so the midpoint of the arc's ends serves; at
    // offset 0 that is the centre.
    if (!angle_lines_intersection(p1x, p1y, p2x, p2y, a, b, &qx, &qy)) {
      qx = (p1x + p2x) / 2;
      qy = (p1y + p2y) / 2;
    }
    // The arc's outline ends at P2 unless a fill drew it already.
    if (st->polyline_count == 0) polyline_start(st, p2x, p2y);
    // From the arc's end to the tip and back to the arc's start, which closes the outline.
    polyline_append(st, qx, qy);
    polyline_append(st, p1x, p1y);
  }
  suspend_plot_transforms(st, 1);
}

// The polygon moved by e to the left of each edge as seen on the page, drawn
// closed (plot units with the origin shift).
void draw_offset_polygon(GlobalState *st, const double *x, const double *y, int n, double e) {
  // The y difference is reversed because page y grows downwards, so angles run counter-clockwise
  // as seen.
  auto direction = [&](int from, int to) { return std::atan2(y[from] - y[to], x[to] - x[from]); };
  double fx = 0, fy = 0;
  for (int i = 0; i < n; ++i) {
    const int p = (i + n - 1) % n, q = (i + 1) % n;
    const double gin = direction(p, i), gout = direction(i, q);
    // The shift is subtracted from the points: an edge running right has direction 0, so e = 2
    // gives (0, 2) and moves it up by 2.
    const double ix = e * std::sin(gin), iy = e * std::cos(gin);
    const double ox = e * std::sin(gout), oy = e * std::cos(gout);
    double turn = std::fabs(gin - gout);
    // Directions jump at plus or minus pi: 3.0 and -3.0 differ by 6.0, but the real turn is about
    // 0.28.
    if (turn > st->pi) turn = 2 * st->pi - turn;
    double vx, vy;
    // On a straight run both shifted edges lie on one line and have no single crossing, so the
    // vertex is simply shifted.
    if (turn < 0.001) {
      vx = x[i] - ix;
      vy = y[i] - iy;
    } else if (std::fabs(turn - st->pi) < 0.001) {
      // The path doubles back here and the shifted edges are parallel on opposite sides, so the
      // vertex stays where it is.
      vx = x[i];
      vy = y[i];
    } else if (!line_intersection(x[p] - ix, y[p] - iy, x[i] - ix, y[i] - iy, x[i] - ox, y[i] - oy, x[q] - ox,
                                  y[q] - oy, &vx, &vy)) {
      vx = x[i] - ix;
      vy = y[i] - iy;
    }
    if (i == 0) {
      fx = vx;
      fy = vy;
      polyline_start(st, vx, vy);
    } else {
      polyline_append(st, vx, vy);
    }
  }
  polyline_append(st, fx, fy);
}

void frame_polygon(GlobalState *st, const double *x, const double *y, int n) {
  if (!wants_frame(st)) return;
  // Unlike the other frames, this one leaves the plane flag alone: the points arrive unprojected,
  // and shlpol projects them for the table only afterwards. The second flush must come before the
  // transformation is restored.
  flush_polyline(st);
  const int transform = st->plot_transform_on;
  st->plot_transform_on = 0;
  const int t = st->frame_thickness;
  for (int i = 0; i < frame_passes(t); ++i) draw_offset_polygon(st, x, y, n, frame_offset(t, i));
  flush_polyline(st);
  st->plot_transform_on = transform;
}

// Milliradians of an angle in degrees, brought into 0..2 pi.
double milliradians(double degrees) { return normalise_angle(degrees_to_radians(degrees)) * 1000.0; }

// The rectangle region of shlrec (y already mirrored).
void add_rectangle(GlobalState *st, int nx, int y, int nw, int nh) {
  // The frame is drawn and flushed before the region enters the table, so the region is not yet
  // there while its own outline is drawn. The other region routines keep this order.
  frame_rectangle(st, nx, y, nw, nh, 0);
  const double x1 = static_cast<double>(nx) + st->origin_x, y1 = static_cast<double>(y) + st->origin_y;
  // The second corner is inclusive: nx = 100 with nw = 50 and no origin shift gives 100 to 149.
  const double v[4] = {x1, y1, x1 + nw - 1, y1 + nh - 1};
  shield_add_region(st, kShieldRectangle, v, nullptr, 4);
}

void add_circle(GlobalState *st, int nx, int ny, int nr) {
  // Takes ny unmirrored, unlike add_rectangle; a caller that mirrored it first would have it
  // mirrored twice.
  const int y = apply_page_origin_y(st, ny);
  frame_ellipse(st, nx, y, nr, nr, 0);
  const double v[3] = {static_cast<double>(nx) + st->origin_x, static_cast<double>(y) + st->origin_y,
                       static_cast<double>(nr)};
  shield_add_region(st, kShieldCircle, v, nullptr, 3);
}

}  // namespace

// Values must carry the origin shift and the mirrored y. For a polygon, x and y hold count points;
// for other kinds x holds all count values and y is not read.
void shield_add_region(GlobalState *st, int kind, const double *x, const double *y, int count) {
  const int size = kind == kShieldPolygon ? 2 * count + 3 : kind == kShieldCircle ? 5 : kind == kShieldRectangle ? 6 : 7;
  if (kind < kShieldRectangle || kind > kShieldPolygon || count < 0) return;
  // With no regions left, any old used length is ignored, as the table is about to restart. A
  // region that does not fit leaves the table unchanged: 498 polygon points need 999 words, 499
  // need 1001 and are refused.
  const int used = st->shield_region_count == 0 ? 0 : st->shield_table_used;
  if (used + size > kTableWords) {
    warn(st, 47);
    return;
  }
  // An emptied table restarts its numbering, so the next region gets identifier 1 again.
  if (st->shield_region_count == 0) {
    st->shield_table_used = 0;
    st->shield_next_id = 0;
    st->shield_user_count = 0;
  }
  int16_t *w = st->shield_words + st->shield_table_used;
  st->shield_next_id++;
  st->shield_region_count++;
  int owner = st->shield_owner;
  // The owner has one decimal digit in the code; a value outside 0..9 would spill into the kind,
  // so it is filed as a user region.
  if (owner < 0 || owner > 9) owner = 0;
  w[0] = static_cast<int16_t>(kind * 100 + owner * 10);
  w[1] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned>(st->shield_next_id) & 0xFFFFu));
  if (owner == 0) st->shield_user_count++;
  if (kind == kShieldPolygon) {
    w[2] = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
      w[3 + 2 * i] = to_word(x[i]);
      w[4 + 2 * i] = to_word(y[i]);
    }
  } else {
    for (int i = 0; i < count && 2 + i < size; ++i) w[2 + i] = to_word(x[i]);
  }
  st->shield_table_used += size;
}

// ---- Region routines ----------------------------------------------------------------

// Under pagorg("BOTT") every region routine mirrors ny the same way, so that
// shlrec and shlrct agree, and the callers that hand plot coordinates set
// internal_coordinates first.
void shlrec(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_routine(1, 3, "shlrec");
  if (!st) return;
  flush_polyline(st);
  if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
    return;
  }
  add_rectangle(st, nx, apply_page_origin_y(st, ny), nw, nh);
}

void shlrct(int nx, int ny, int nw, int nh, double theta) {
  GlobalState *st = enter_routine(1, 3, "shlrct");
  if (!st) return;
  KeepRoutineName keep(st);
  flush_polyline(st);
  if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
    return;
  }
  if (std::fabs(theta) < 0.001) {
    // ny is passed on as it came, because shlrec does its own mirroring.
    shlrec(nx, ny, nw, nh);
    return;
  }
  const int y = apply_page_origin_y(st, ny);
  frame_rectangle(st, nx, y, nw, nh, theta);
  const double x1 = static_cast<double>(nx) + st->origin_x, y1 = static_cast<double>(y) + st->origin_y;
  // The corners are those of the unrotated rectangle; the angle is stored beside them.
  const double v[5] = {x1, y1, x1 + nw - 1, y1 + nh - 1, milliradians(theta)};
  shield_add_region(st, kShieldRotatedRectangle, v, nullptr, 5);
}

void shlcir(int nx, int ny, int nr) {
  GlobalState *st = enter_routine(1, 3, "shlcir");
  if (!st) return;
  flush_polyline(st);
  if (check_range(st, nr, 1, 10000)) return;
  add_circle(st, nx, ny, nr);
}

void shlell(int nx, int ny, int na, int nb, double theta) {
  GlobalState *st = enter_routine(1, 3, "shlell");
  if (!st) return;
  flush_polyline(st);
  if (na < 1 || nb < 1) {
    warn_detail_integer(st, 2, na < nb ? na : nb);
    return;
  }
  const int y = apply_page_origin_y(st, ny);
  frame_ellipse(st, nx, y, na, nb, theta);
  const double v[5] = {static_cast<double>(nx) + st->origin_x, static_cast<double>(y) + st->origin_y,
                       static_cast<double>(na), static_cast<double>(nb), milliradians(theta)};
  shield_add_region(st, kShieldEllipse, v, nullptr, 5);
}

void shlpie(int nx, int ny, int nr, double alpha, double beta) {
  GlobalState *st = enter_routine(1, 3, "shlpie");
  if (!st) return;
  flush_polyline(st);
  if (check_range(st, nr, 1, 10000)) return;
  // A full turn has no straight sides, so 0 to 360 degrees is stored and framed as a circle.
  if (std::fabs(alpha - beta) > 360.0 - st->epsilon) {
    add_circle(st, nx, ny, nr);
    return;
  }
  const int y = apply_page_origin_y(st, ny);
  double a = normalise_angle(degrees_to_radians(alpha)), b = normalise_angle(degrees_to_radians(beta));
  // The stored end is never below the start: 350 to 20 degrees becomes 6109 to 6632 milliradians.
  // The largest possible end, about 12566, still fits a word.
  if (a > b) b += 2 * st->pi;
  frame_pie(st, nx, y, nr, alpha, beta);
  const double v[5] = {static_cast<double>(nx) + st->origin_x, static_cast<double>(y) + st->origin_y,
                       static_cast<double>(nr), a * 1000.0, b * 1000.0};
  shield_add_region(st, kShieldPie, v, nullptr, 5);
}

void shlpol(const int *nxray, const int *nyray, int n) {
  GlobalState *st = enter_routine(1, 3, "shlpol");
  if (!st) return;
  flush_polyline(st);
  if (check_range(st, n, 3, 2000)) return;
  if (!nxray || !nyray) {
    warn(st, 2);
    return;
  }
  double *x = static_cast<double *>(std::malloc(2 * static_cast<size_t>(n) * sizeof(double)));
  if (!x) {
    warn(st, 53);
    return;
  }
  // Both arrays share one block, so freeing x releases y as well.
  double *y = x + n;
  int m = 0;
  int first_x = 0, first_y = 0, last_x = 0, last_y = 0;
  for (int i = 0; i < n; ++i) {
    // Repeated neighbours would make edges without a direction, which the frame needs. The
    // comparison uses the caller's integers, before mirroring and shifting.
    if (m > 0 && nxray[i] == last_x && nyray[i] == last_y) continue;
    if (m == 0) {
      first_x = nxray[i];
      first_y = nyray[i];
    }
    last_x = nxray[i];
    last_y = nyray[i];
    x[m] = static_cast<double>(nxray[i]) + st->origin_x;
    y[m] = static_cast<double>(apply_page_origin_y(st, nyray[i])) + st->origin_y;
    ++m;
  }
  // The outline closes itself, so a repeated first point is dropped: a square given as 5 points is
  // kept as 4. The minimum of 3 is therefore tested again on what is left.
  if (m >= 1 && last_x == first_x && last_y == first_y) --m;
  if (m < 3) {
    warn_detail_integer(st, 30, m);
    std::free(x);
    return;
  }
  frame_polygon(st, x, y, m);
  if (st->plane_active == 1)
    for (int i = 0; i < m; ++i) project_plane_point(st, &x[i], &y[i]);
  shield_add_region(st, kShieldPolygon, x, y, m);
  std::free(x);
}

// ---- Management -----------------------------------------------------------------------

void shldel(int id) {
  GlobalState *st = enter_routine(1, 3, "shldel");
  if (!st) return;
  flush_polyline(st);
  if (id < 0) {
    warn_detail_integer(st, 2, id);
    return;
  }
  // Identifier 0 means all user regions and spares those of the objects; any other identifier
  // matches whatever the owner.
  if (id == 0)
    remove_regions(st, [](int code, int, int) { return owner_of(code) == 0; });
  else
    remove_regions(st, [id](int, int word, int) { return same_identifier(word, id); });
}

void shlres(int n) {
  GlobalState *st = enter_routine(1, 3, "shlres");
  if (!st) return;
  flush_polyline(st);
  if (n < 1) {
    warn_detail_integer(st, 2, n);
    return;
  }
  // Removes the n newest user regions: with 5 present and n = 2, keep is 3 and positions 4 and 5
  // go. A larger n makes keep negative and removes them all; object regions have position 0 and
  // stay.
  const int keep = st->shield_user_count - n;
  remove_regions(st, [keep](int, int, int position) { return position > 0 && position > keep; });
}

void shlvis(int id, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "shlvis");
  if (!st) return;
  const int k = match_keyword(st, copt, "ON  +OFF ", 2);
  if (k == 0) return;
  flush_polyline(st);
  // ON is keyword 1 and gives state 0, OFF gives state 1. Here identifier 0 reaches the regions of
  // every owner, not just the user's.
  set_region_state(st, k - 1, [id](int, int word) { return id == 0 || same_identifier(word, id); });
}

int shlind() {
  GlobalState *st = enter_query("shlind");
  return st->shield_region_count;
}

void shield(const char *cobj, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "shield");
  if (!st) return;
  // k serves twice: as the owner digit in the region codes and, less one, as the index into
  // auto_shield. The keyword order must therefore match the owner numbers.
  const int k = match_keyword(st, cobj, "MESS+SYMB+BARS+PIE +LEGE", 5);
  const int o = match_keyword(st, copt, "ON  +OFF +VIS +NOVI+DELE+RESE", 6);
  if (k == 0 || o == 0) return;
  flush_polyline(st);
  auto of_owner = [k](int code, int) { return owner_of(code) == k; };
  // ON and OFF change only the flag and leave existing regions alone; VIS and NOVI change only the
  // state of existing ones.
  switch (o) {
    case 1: st->auto_shield[k - 1] = 1; break;
    case 2: st->auto_shield[k - 1] = 0; break;
    case 3: set_region_state(st, 0, of_owner); break;
    case 4: set_region_state(st, 1, of_owner); break;
    // RESE clears the flag and then removes the object's regions as DELE does, so this case must
    // stay directly above that one.
    case 6: st->auto_shield[k - 1] = 0; [[fallthrough]];
    case 5: remove_regions(st, [k](int code, int, int) { return owner_of(code) == k; }); break;
  }
}
