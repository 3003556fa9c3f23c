// Map axis systems: grafmp checks the ranges against the projection, sets up
// the one common map scale with the plot origin at the projection point
// (0, 0), and draws the four map axes and frame of rectangular maps or the
// curved frame and latitude labels of pseudo-cylindrical and wide azimuthal
// maps.  Also the row ends of pseudo-cylindrical maps for the scan-line fill.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/map_axes.h"
#include "maps/maps.h"
#include "text/text.h"

namespace {

// Includes 0, the map without a projection, so code that treats 0 or 1 specially has to test for
// them before asking this.
bool cylindrical(int code) { return code < 10; }
bool pseudocylindrical(int code) { return code >= 10 && code < 20; }
bool conic(int code) { return code >= 20 && code < 30; }
bool azimuthal(int code) { return code >= 30 && code < 40; }

// The single-precision tolerance of label counts.
constexpr double kLabelEps = 9.999999747378752e-05;

// The outline of a pseudo-cylindrical map: the left border upwards, then
// the right border downwards, one point per degree of latitude.
void draw_pseudocylindrical_frame(GlobalState *st, int n) {
  const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
  const double ya = st->axis_scaling[1][0], ye = st->axis_scaling[1][1];
  // One point per degree with both ends counted: -90 to 90 gives 181.5, cut to 181, and so 362
  // vertices for the two borders.
  const int points = trunc_to_int(ye - ya + 1.5);
  if (points < 1) return;
  double *xs = static_cast<double *>(std::malloc(sizeof(double) * 2 * static_cast<size_t>(points)));
  double *ys = static_cast<double *>(std::malloc(sizeof(double) * 2 * static_cast<size_t>(points)));
  if (!xs || !ys) {
    warn(st, 53);
  } else {
    for (int i = 0; i < points; ++i) {
      user_to_plot(st, xa, ya + i, &xs[i], &ys[i]);
      // The right border runs from the top down, so that the two halves join into one closed ring
      // for polygon_outline.
      user_to_plot(st, xe, ye - i, &xs[points + i], &ys[points + i]);
    }
    const double sign = st->frame_thickness < 0 ? -1.0 : 1.0;
    for (int i = 0; i < n; ++i) {
      dash_reset(st);
      // Thickness is built from parallel outlines: 3 gives offsets 0, 1 and 2 divided by
      // unit_factor, -3 the same on the other side.
      st->parallel_line_offset = sign * i / st->unit_factor;
      polygon_outline(st, xs, ys, 2 * points);
    }
    // The offset is kept in the state, so it is cleared here to keep later lines from being
    // displaced.
    st->parallel_line_offset = 0.0;
  }
  // Also reached when an allocation failed; free accepts a null pointer.
  std::free(xs);
  std::free(ys);
}

// Shading is switched off while the frame is drawn and put back afterwards. For azimuthal maps the
// circle is centred on the plot origin, so setup_map_scaling has to run first.
void draw_map_frame(GlobalState *st) {
  const int n = std::abs(st->frame_thickness);
  if (n == 0) return;
  const int kept_kind = st->shade_kind;
  st->shade_kind = 0;
  if (azimuthal(st->map_projection)) {
    const int cx = round_to_int(st->plot_origin_x), cy = round_to_int(st->plot_origin_y);
    const int r = std::min(st->axis_length[0], st->axis_length[1]) / 2;
    for (int i = 0; i < n; ++i) {
      // Positive thickness grows outwards and negative inwards: with r = 500, -3 draws radii 500,
      // 499 and 498. Radii below 1 are skipped.
      const int radius = st->frame_thickness > 0 ? r + i : r - i;
      if (radius >= 1) draw_arc_figure(st, cx, cy, radius, radius, 0, 360, 0, 1, 0);
    }
  } else {
    draw_pseudocylindrical_frame(st, n);
  }
  st->shade_kind = kept_kind;
}

// Text modes of map-degree and "EXP " labels: script control characters
// on, TeX off, for the duration of the labels.
struct LatitudeLabelModes {
  int script, tex;
};

LatitudeLabelModes begin_latitude_labels(GlobalState *st) {
  // The old modes are returned even when nothing is changed, so the caller can restore them
  // without a test.
  const LatitudeLabelModes kept{st->script_control_chars_on, st->tex_mode};
  if (st->label_kind[1] == 2 || st->label_type[1] == 2) {
    st->script_control_chars_on = 1;
    st->tex_mode = 0;
  }
  return kept;
}

// Where the parallel lat leaves the visible cap of a wide azimuthal map,
// stepping in whole degrees from the centre meridian towards side (-1 left,
// +1 right); false when it does not leave it.
bool cap_anchor(GlobalState *st, double lat, int side, double *lon) {
  const double lam0 = st->map_centre_longitude, phi0 = st->map_centre_latitude;
  // From a centre at (0, 0) each pole is 90 degrees away along every meridian, so stepping in
  // longitude would never change the distance. The centre meridian is taken instead.
  if (std::fabs(std::fabs(lat) - 90) <= 0.1 && std::fabs(lam0) <= 0.1 && std::fabs(phi0) <= 0.1) {
    *lon = lam0;
    return true;
  }
  for (int j = 0; j <= 360; ++j) {
    // The call below overwrites its arguments, leaving the distance from the centre in c, so it
    // gets fresh copies at each step.
    double a = lam0 + side * j, c = lat;
    azimuthal_distance_azimuth(st, &a, &c);
    if (c > st->map_visible_radius) {
      // The parallel is already outside the cap on the centre meridian, so there is no edge to
      // label from here.
      if (j == 0) return false;
      *lon = lam0 + side * j;
      return true;
    }
  }
  return false;
}

// The latitude labels of non-rectangular maps on the sides maplab asks for.
void label_latitudes(GlobalState *st, double ye, double yorg, double ystep) {
  const int which = st->map_latitude_labels;
  // Written as a negated comparison so that a NaN step is turned away along with 0, before the
  // division below.
  if (which == 0 || !(std::fabs(ystep) > 0)) return;
  const LatitudeLabelModes kept = begin_latitude_labels(st);
  const int colour = st->current_colour;
  part_colour(st, st->axis_part_colour[1][2]);
  const int code = st->map_projection;
  const bool wide = azimuthal(code);
  const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
  const int h = st->char_height;
  const int t = st->major_tick_length + st->label_distance[1];
  // Index of the last label: -90 to 90 in steps of 30 gives 6, which is seven labels. The
  // tolerance keeps a quotient such as 5.99999 from losing the last one.
  const int n = trunc_to_int((ye - yorg) / ystep + kLabelEps);
  int first, last, stride;
  end_label_selection(n, st->end_labels[1], &first, &last, &stride);
  // A stride of 0 (ENDS without an interval) draws the first label once.
  const int advance = stride > 0 ? stride : last - first + 1;
  for (int i = first; i <= last; i += advance) {
    const double phi = yorg + i * ystep;
    char text[81];
    format_axis_label(st, phi, i, 0, 2, text, sizeof text);
    const int w = measure_label(st, text);
    int dx, dy;
    if (wide || code == 11 || code == 12) {
      // Moves the label towards the map and away from the equator in proportion to latitude: phi =
      // 60 and h = 36 give dx = 24 and dy = -24, and plot y decreases upwards.
      dx = trunc_to_int(std::fabs(phi * h / 90));
      dy = trunc_to_int(-phi * h / 90);
    } else {
      dx = 0;
      dy = phi >= 30 ? -(h / 2) : (phi <= -30 ? h / 2 : 0);
    }
    for (int side = -1; side <= 1; side += 2) {
      // A value of 1 asks for the left side, 2 for the right and 3 for both.
      if (side < 0 && which != 1 && which != 3) continue;
      if (side > 0 && which != 2 && which != 3) continue;
      double lon = side < 0 ? xa : xe;
      if (wide && !cap_anchor(st, phi, side, &lon)) continue;
      double xp, yp;
      user_to_plot(st, lon, phi, &xp, &yp);
      // A border point without a finite plot position gets no label.
      if (!std::isfinite(xp) || !std::isfinite(yp)) continue;
      // On the left the text has to end t units before the border, so its width is subtracted too.
      // On the right it starts t units beyond it.
      const int x = side < 0 ? trunc_to_int(xp - w - t) + dx : trunc_to_int(xp + t) - dx;
      const int y = trunc_to_int(yp - (h / 2)) + dy;
      draw_text_at_height_angle(st, text, x, y, 0, h);
    }
  }
  back_to(st, colour);
  st->script_control_chars_on = kept.script;
  st->tex_mode = kept.tex;
}

// mapopt XAXI AUTO: the x axis spans the lower map edge from its lower-left
// to its lower-right corner.
void fit_x_axis(GlobalState *st) {
  const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1], ya = st->axis_scaling[1][0];
  double x1, x2, y;
  user_to_plot(st, xa, ya, &x1, &y);
  user_to_plot(st, xe, ya, &x2, &y);
  const double w = std::fabs(x2 - x1);
  const int lx = st->axis_length[0];
  const int length = trunc_to_int(w + 1.5);
  const int position = st->axis_position_x + trunc_to_int(lx - (w + 1) / 2 + 0.5);
  // Tested before anything is stored, so a refused fit leaves length and position as they were.
  if (!std::isfinite(w) || position < 0 || length > st->page_width) {
    warn_message(st, 168, "X-axis does not fit the page");
    return;
  }
  st->axis_length[0] = length;
  st->axis_position_x = position;
}

// x and y hold lower limit, upper limit, first label and step. Each side is drawn between two
// apply_axis_side_parts calls, 0 before and 1 after; the sides are 1 lower, 4 left, 3 upper and 2
// right.
void draw_rectangular_axes(GlobalState *st, const double x[4], const double y[4]) {
  const int lx = st->axis_length[0], ly = st->axis_length[1];
  const int px = st->axis_position_x, py = st->axis_position_y;
  apply_axis_side_parts(st, 1, 0);
  draw_map_axis(st, x[0], x[1], x[2], x[3], lx, st->axis_names[0], 0, px, py, 1);
  apply_axis_side_parts(st, 1, 1);
  apply_axis_side_parts(st, 4, 0);
  draw_map_axis(st, y[0], y[1], y[2], y[3], ly, st->axis_names[1], 1, px, py, 2);
  apply_axis_side_parts(st, 4, 1);
  if (st->upper_right_axes_off != 1) {
    apply_axis_side_parts(st, 3, 0);
    // The extra 1 keeps the axis on the last row of the area: py = 1500 and ly = 1000 put it at
    // 501.
    draw_map_axis(st, x[0], x[1], x[2], x[3], lx, st->axis_names[0], 1, px, py - ly + 1, 1);
    apply_axis_side_parts(st, 3, 1);
    apply_axis_side_parts(st, 2, 0);
    draw_map_axis(st, y[0], y[1], y[2], y[3], ly, st->axis_names[1], 0, px + lx - 1, py, 2);
    apply_axis_side_parts(st, 2, 1);
  }
  if (st->frame_thickness != 0) draw_rectangle_frame(st, px, py - ly + 1, lx, ly, st->frame_thickness, 0.0);
}

}  // namespace

// The limit of 90 degrees is the same one setup_map_scaling uses to choose the circular layout, so
// the two have to change together.
bool wide_azimuthal_map(const GlobalState *st) {
  return azimuthal(st->map_projection) && st->axis_scaling[1][1] - st->axis_scaling[1][0] > 90;
}

int check_map_range(GlobalState *st, double xa, double xe, double ya, double ye) {
  const int code = st->map_projection;
  bool ok = xa < xe && ya < ye;
  // The limits passed in are a tenth of a degree wider than the nominal ranges, which leaves room
  // for rounding.
  auto within = [](double a, double b, double limit) { return a >= -limit && b <= limit; };
  if (ok) {
    // Codes 0 and 1 are cylindrical as well, so their own latitude limits have to be tested before
    // the general case.
    if (code == 0) {
      ok = within(xa, xe, 540.1) && within(ya, ye, 180.1);
    } else if (code == 1) {
      ok = within(xa, xe, 540.1) && within(ya, ye, 85.1);
    } else if (cylindrical(code)) {
      ok = within(xa, xe, 540.1) && within(ya, ye, 90.1);
    } else if (pseudocylindrical(code)) {
      ok = within(xa, xe, 540.1) && within(ya, ye, 90.1) && xe - xa <= 360.1;
    } else if (conic(code)) {
      // A conic range may touch the equator but not extend more than 0.1 degree to both sides of
      // it.
      ok = within(xa, xe, 540.1) && within(ya, ye, 90.1) && !(ya < -0.1 && ye > 0.1);
      // A Lambert cone of mapref's two parallels on the equator has n = 0.
      if (code == 20 && st->map_parallel_mode == -1 && st->map_standard_parallel_1 == 0 &&
          st->map_standard_parallel_2 == 0)
        ok = false;
    } else if (ye - ya <= 90) {  // azimuthal and the user projection
      ok = within(xa, xe, 180.1) && xe - xa <= 180.1 && within(ya, ye, 180.1) && std::fabs((ya + ye) / 2) <= 90.1;
    }
  }
  if (!ok) {
    warn(st, 2);
    return 1;
  }
  return 0;
}

// Places the plot origin at the projection point (0, 0) and finds the one scale that fits the
// latitude range to the axis. The range has to be checked first, since the scale divides by the
// projected height.
void setup_map_scaling(GlobalState *st, double xa, double xe, double ya, double ye, double xorg, double xstep,
                       double yorg, double ystep) {
  const int code = st->map_projection;
  const int lx = st->axis_length[0], ly = st->axis_length[1];
  const double d = st->deg_to_rad_factor;
  st->map_nonrectangular = 0;
  set_axis_scaling(st, xa, xe, xorg, xstep, ya, ye, yorg, ystep);
  // Codes 0 and 100 keep the scaling just set, and their plot origin is not moved to the centre.
  if (code == 0 || code == 100) return;
  if (pseudocylindrical(code)) st->map_nonrectangular = 1;
  st->plot_origin_x += lx / 2.0;
  // Cylindrical maps are left out because their origin depends on the projected lower limit, known
  // only at the end.
  if (!cylindrical(code)) st->plot_origin_y -= ly / 2.0;

  if (azimuthal(code) && ye - ya > 90) {
    const int m = std::min(lx, ly);
    st->clip_circle_x = st->plot_origin_x + st->origin_x;
    st->clip_circle_y = st->plot_origin_y + st->origin_y;
    // The clip circle reaches beyond the map by the grace margin, while the scale below uses the
    // bare axis size.
    st->clip_circle_radius = m / 2.0 + st->grace_margin;
    st->map_nonrectangular = 1;
    const double r = code == 30 ? gnomonic_limit(st) : st->map_visible_radius;
    // The diameter fills the shorter axis: m = 1001 and a projected radius of 2 give 1000 / 4 =
    // 250. The return leaves the map centre untouched, while smaller azimuthal maps take theirs
    // from the range below.
    st->axis_scale_factor[1] = (m - 1) / (2 * azimuthal_radius(st, r));
    return;
  }
  const double xm = (xa + xe) / 2;
  if (azimuthal(code)) {
    st->map_centre_latitude = (ya + ye) / 2;
    st->map_centre_longitude = xm;
  }
  if (conic(code)) {
    if (st->map_parallel_mode != -1) {
      // Without parallels from mapref they are placed a quarter of the range inside each limit: 20
      // to 60 gives 30 and 50.
      st->map_standard_parallel_1 = ya + 0.25 * (ye - ya);
      st->map_standard_parallel_2 = ya + 0.75 * (ye - ya);
    }
    // Marks the cone constants as due. It also ends the -1 state, so the next setup computes its
    // own parallels unless that state is set again.
    st->map_parallel_mode = 0;
    // Decided before the colatitudes below are taken, as a southern cone counts them from the
    // south pole.
    st->map_southern_cone = (ya + ye) / 2 < 0 ? 1 : 0;
    st->map_standard_parallel_1 = d * colatitude(st, st->map_standard_parallel_1);
    st->map_standard_parallel_2 = d * colatitude(st, st->map_standard_parallel_2);
  }
  // The latitude limits along the central meridian: longitude difference 0
  // for the families that take differences, xm itself for azimuthal maps.
  const double along = azimuthal(code) ? xm : 0.0;
  double x1 = along, y1 = ya, x2 = along, y2 = ye;
  // project_lonlat replaces its arguments with the projected point, so copies of the limits are
  // passed.
  project_lonlat(st, &x1, &y1);
  project_lonlat(st, &x2, &y2);
  double &s = st->axis_scale_factor[1];
  if (conic(code)) {
    // The absolute value is needed because the projected y may run either way on a cone.
    s = (ly - 1) / std::fabs(y2 - y1);
    st->map_conic_mean_radius = (y1 + y2) / 2;
  } else if (azimuthal(code)) {
    // The centre lies between the limits, so their distances add up: -0.4 and 0.4 with ly = 801
    // give 800 / 0.8 = 1000.
    s = (ly - 1) / (std::fabs(y2) + std::fabs(y1));
  } else {
    s = (ly - 1) / (y2 - y1);
  }
  // Moves the origin from the lower edge to latitude 0: y1 = -1.5 and s = 300 shift it by -450,
  // which is upwards.
  if (cylindrical(code)) st->plot_origin_y += y1 * s;
}

// Finds the row by stepping down from the guess until a point on the left border lies below y,
// then takes both borders at that latitude. It never steps up, so the guess has to be at or above
// the row.
void map_row_ends(GlobalState *st, double y, double latitude_guess, double *left, double *right,
                  double *latitude) {
  const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
  double lat = latitude_guess;
  for (;;) {
    double xp, yp, unused;
    // Ends the search at the south pole when no latitude in the range lies below the row.
    if (lat < -90) {
      user_to_plot(st, xa, -90.0, &xp, &yp);
      *left = xp + st->origin_x;
      user_to_plot(st, xe, -90.0, &xp, &yp);
      *right = xp + st->origin_x;
      *latitude = -90.0;
      return;
    }
    user_to_plot(st, xa, lat, &xp, &yp);
    if (yp + st->origin_y > y) {
      *left = xp + st->origin_x;
      user_to_plot(st, xe, lat, &xp, &unused);
      *right = xp + st->origin_x;
      *latitude = lat;
      return;
    }
    // A step of 0.05 degree in single precision; it sets how closely the row ends follow the
    // border.
    lat -= 0.05000000074505806;
  }
}

// ---- Exported routine ---------------------------------------------------------------

void grafmp(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg, double ystep) {
  GlobalState *st = enter_routine(1, 1, "grafmp");
  if (!st) return;
  // Automatic scaling may replace the limits and steps, so it comes before the checks that use
  // them.
  auto_scale_axis(st, &xa, &xe, &xorg, &xstep, 1);
  auto_scale_axis(st, &ya, &ye, &yorg, &ystep, 2);
  if (check_map_range(st, xa, xe, ya, ye) != 0) return;
  const int px = 1 - st->origin_x, py = 1 - st->origin_y;
  const int bad_x = check_axis_params(st, xa, xe, xorg, xstep, 2, px, py);
  const int bad_y = check_axis_params(st, ya, ye, yorg, ystep, 2, px, py);
  // Both axes are checked before returning, so errors in either are reported in one call.
  if (bad_x || bad_y) return;

  st->axis_system_kind = 2;
  st->internal_coordinates = 1;
  st->level = 2;
  setup_map_scaling(st, xa, xe, ya, ye, xorg, xstep, yorg, ystep);
  // Needs the finished scale, because the width is measured with user_to_plot. It has to come
  // before the centring and the axis window, which depend on the length and position it changes.
  if (st->map_axis_option == 1 && st->map_projection != 0 && st->map_nonrectangular == 0) fit_x_axis(st);

  const int kept_suppressed = st->axes_suppressed;
  // Suppresses the straight axes of a non-rectangular map during centring and window setup. The
  // caller's setting comes back below and decides whether the curved frame and labels are drawn.
  if (st->map_nonrectangular == 1) st->axes_suppressed = 1;
  if (st->center_state == 1 && st->plane_active != 1) {
    center_axis_system(st);
    // Leaves state 1, so a later call does not centre the system again unless that state is set
    // anew.
    st->center_state = 2;
  }
  set_axis_window(st, st->axis_length[0], st->axis_length[1]);
  if (st->axes_suppressed == 0) {
    if (st->axis_background_colour != -1) fill_axis_background(st);
    const double x[4] = {xa, xe, xorg, xstep}, y[4] = {ya, ye, yorg, ystep};
    draw_rectangular_axes(st, x, y);
  }
  if (st->map_nonrectangular == 1) {
    st->axes_suppressed = kept_suppressed;
    if (st->axes_suppressed == 0) {
      if (st->axis_background_colour != -1) fill_axis_background(st);
      draw_map_frame(st);
      label_latitudes(st, ye, yorg, ystep);
    }
  }
  st->internal_coordinates = 0;
}
