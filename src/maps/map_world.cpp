// world: coastlines, lakes, rivers and political borders of the chosen map
// base, drawn in every wrap-around copy of the map.
#include <cmath>
#include <cstdio>

#include "axes/axes.h"
#include "axes/axis_clipping.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "maps/map_files.h"
#include "maps/map_shading.h"
#include "maps/maps.h"

// Draws the outlines of a map: coastlines from the chosen base, then borders. Except for base 0,
// whose coastlines come from the shading routine, the axis ranges are first turned into longitude
// shifts and latitude factors, and the data file is opened and read again for each pairing of
// them. Each point is shifted, then handed to a pen that chooses between moving and drawing. The
// pen remembers only whether its last point was drawn, so the readers lift it between separate
// lines.
bool map_pseudocylindrical(const GlobalState *st) { return st->map_projection >= 10 && st->map_projection <= 19; }
bool map_conic(const GlobalState *st) { return st->map_projection >= 20 && st->map_projection <= 29; }

// For longitudes -200 to 160 the shifts are -360 and 0, so a point at 170 also appears at -190. A
// range of 190 to 300 gets 360 alone. Neither count can exceed 3.
void map_wrap_copies(GlobalState *st, MapCopies *c) {
  const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
  const double ya = st->axis_scaling[1][0], ye = st->axis_scaling[1][1];
  const bool cylindrical = st->map_projection < 20;
  c->lon_count = c->lat_count = 0;
  if (xa < -180.1 && cylindrical) c->lon_shift[c->lon_count++] = -360.0;
  if (xe > 180.1 && cylindrical) c->lon_shift[c->lon_count++] = 360.0;
  if (xa <= 179.9 && xe >= -179.9) c->lon_shift[c->lon_count++] = 0.0;
  auto lat = [&](double shift, double factor) {
    c->lat_shift[c->lat_count] = shift;
    c->lat_factor[c->lat_count++] = factor;
  };
  // Beyond a pole the latitudes are mirrored: -80 * -1 - 180 puts -80 at -100, and the northern
  // copy puts 80 at 100.
  if (ya < -90.1 && cylindrical) lat(-180.0, -1.0);
  if (ye > 90.1 && cylindrical) lat(180.0, -1.0);
  if (ya <= 89.9 && ye >= -89.9) lat(0.0, 1.0);
}

namespace {

// Lines of map data in user coordinates: a point outside the range of a
// pseudo-cylindrical map is not drawn and breaks the line.
class MapPen {
 public:
  explicit MapPen(GlobalState *st)
      : st_(st),
        pseudo_(map_pseudocylindrical(st)),
        xa_(st->axis_scaling[0][0]),
        xe_(st->axis_scaling[0][1]),
        ya_(st->axis_scaling[1][0]),
        ye_(st->axis_scaling[1][1]) {}
  // Draws to (x, y) when join is set and the previous point was drawn, else
  // moves there.
  void point(double x, double y, bool join) {
    // The test uses shifted coordinates. Nothing is interpolated, so a line ends at its last point
    // inside the range, not on the border.
    if (pseudo_ && (x < xa_ || x > xe_ || y < ya_ || y > ye_)) {
      down_ = false;
      return;
    }
    if (join && down_) {
      map_draw_to(st_, x, y);
    } else {
      map_move_to(st_, x, y);
    }
    down_ = true;
  }
  void lift() { down_ = false; }

 private:
  GlobalState *st_;
  bool pseudo_;
  double xa_, xe_, ya_, ye_;
  bool down_ = false;
};

// Draws one copy of a GSHHS-layout file; false when it could not be opened.
bool draw_gshhs_copy(GlobalState *st, int number, double s, double t, double f) {
  FILE *file = open_map_file(st, number);
  if (!file) return false;
  MapPen pen(st);
  GshhsHeader h;
  bool ok = true;
  while (ok && read_gshhs_header(st, file, &h) == 1) {
    // Only levels 1 and 2 select; with any other map_level every polygon is drawn.
    const bool wanted = !((st->map_level == 1 || st->map_level == 2) && h.level != st->map_level);
    double previous = 0.0;
    pen.lift();
    for (int i = 0; i < h.n; ++i) {
      double lon, lat;
      if (!(ok = read_gshhs_point(st, file, &lon, &lat))) break;
      // Unwanted polygons are still read point by point, because the next header follows their
      // points.
      if (!wanted) continue;
      // A jump of over 15 degrees starts a new line: 179 to -179 differs by 358 and would streak
      // across the map.
      pen.point(lon + s, lat * f + t, i > 0 && std::fabs(lon - previous) <= 15.0);
      previous = lon;
    }
  }
  std::fclose(file);
  // A read error midway ends this copy but still gives true.
  return true;
}

bool draw_mapg_copy(GlobalState *st, double s, double t, double f) {
  FILE *file = open_map_file(st, 25);
  if (!file) return false;
  MapPen pen(st);
  double lon, lat;
  int kind;
  while ((kind = read_mapg_line(file, &lon, &lat)) != 0) {
    if (kind == 1) {
      pen.lift();
    } else {
      // Joining can always be requested, since a lifted pen moves instead.
      pen.point(lon + s, lat * f + t, true);
    }
  }
  std::fclose(file);
  return true;
}

}  // namespace

void draw_map_borders(GlobalState *st) {
  const int colour = st->current_colour;
  MapCopies c;
  map_wrap_copies(st, &c);
  const bool pseudo = map_pseudocylindrical(st);
  if (!pseudo) set_axis_clipping(st, 0);
  st->internal_coordinates = 1;
  bool stop = false;
  for (int i = 0; i < c.lon_count && !stop; ++i) {
    for (int j = 0; j < c.lat_count && !stop; ++j) {
      FILE *file = open_map_file(st, 0);
      if (!file) {
        // Leaving the loops rather than returning lets the clipping, colour and coordinate resets
        // below still run.
        stop = true;
        break;
      }
      MapPen pen(st);
      bool first = true;
      stream_map_dat(st, file, [&](MapDatEvent e, double lon, double lat, int, bool) {
        if (e == MapDatEvent::Point) {
          pen.point(lon + c.lon_shift[i], lat * c.lat_factor[j] + c.lat_shift[j], !first);
          first = false;
        } else {
          first = true;
          pen.lift();
        }
        return true;
      });
      std::fclose(file);
    }
  }
  if (!pseudo) set_axis_clipping(st, 1);
  if (st->current_colour != colour) set_colour(st, colour);
  st->internal_coordinates = 0;
}

// Option 1 draws borders only, 0 coastlines only, other values both. A coastline file that cannot
// be opened also suppresses the borders.
void world() {
  GlobalState *st = enter_routine(2, 3, "world");
  if (!st) return;
  const int colour = st->current_colour;
  bool coastlines_ok = true;
  if (st->map_world_option != 1) {
    if (st->map_base == 0) {
      const int outline = st->area_outline, kind = st->shade_kind;
      // These settings are borrowed for the one call and put back afterwards.
      st->area_outline = 1;
      st->shade_kind = 0;
      shade_map_continents(st, 0);
      st->area_outline = outline;
      st->shade_kind = kind;
    } else if (st->map_base == 5 && st->map_file_type == 0) {
      warn_message(st, 118, "No call to MAPFIL before");
      return;
    } else {
      MapCopies c;
      map_wrap_copies(st, &c);
      const bool pseudo = map_pseudocylindrical(st);
      if (!pseudo) set_axis_clipping(st, 0);
      for (int i = 0; i < c.lon_count && coastlines_ok; ++i) {
        for (int j = 0; j < c.lat_count && coastlines_ok; ++j) {
          const double s = c.lon_shift[i], t = c.lat_shift[j], f = c.lat_factor[j];
          // Base 5 with a file type other than 2 gives 5 + 20 = 25, the same file number
          // draw_mapg_copy opens.
          coastlines_ok = st->map_base == 5 && st->map_file_type == 2 ? draw_mapg_copy(st, s, t, f)
                                                                       : draw_gshhs_copy(st, st->map_base + 20, s, t, f);
        }
      }
      if (!pseudo) set_axis_clipping(st, 1);
    }
  }
  if (st->current_colour != colour) set_colour(st, colour);
  if (coastlines_ok && st->map_world_option != 0) draw_map_borders(st);
}
