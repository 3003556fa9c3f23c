// shdmap and the region routines: continents, lakes, land and sea of the
// library's continent file, and countries or states of its region files.
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "axes/axes.h"
#include "axes/axis_clipping.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/map_files.h"
#include "maps/map_shading.h"
#include "maps/maps.h"

// Works on unprojected degrees, so callers run it before project_polygon. The cap test serves
// azimuthal maps with a non-rectangular area, and the window test serves projection 0 and
// pseudo-cylindrical maps. The other families fall through to 0 and leave trimming to the drawing
// calls.
int map_polygon_fate(GlobalState *st, const std::vector<double> &xs, const std::vector<double> &ys) {
  const int n = static_cast<int>(xs.size());
  const int code = st->map_projection;
  if (code >= 30 && code <= 39 && st->map_nonrectangular == 1)
    return classify_polygon_cap(st, xs.data(), ys.data(), n) == 1 ? 1 : 0;
  if (code == 0 || map_pseudocylindrical(st)) {
    const int r = classify_polygon_window(xs.data(), ys.data(), n, st->axis_scaling[0][0], st->axis_scaling[0][1],
                                          st->axis_scaling[1][0], st->axis_scaling[1][1]);
    if (r == 1) return 1;
    // A -1 from the window test is passed on for pseudo-cylindrical maps only. With projection 0
    // it becomes 0 and the polygon is drawn whole.
    return r == -1 && code != 0 ? -1 : 0;
  }
  return 0;
}

// Overwrites the degrees with plot coordinates, so the fate test and the clipping have to be
// finished before this call.
void project_polygon(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys) {
  for (size_t i = 0; i < xs.size(); ++i) user_to_plot(st, xs[i], ys[i], &xs[i], &ys[i]);
}

// The polygons lie back to back in xs and ys, and counts gives the number of points of each. Both
// vectors are projected in place and hold no degrees afterwards. If a work buffer cannot be
// allocated, warning 53 is given and nothing is filled.
void fill_map_scanlines(GlobalState *st, int mode, std::vector<double> &xs, std::vector<double> &ys,
                        const std::vector<int> &counts) {
  try {
    std::vector<int> sizes(counts.size());
    size_t links = 0;
    // Each polygon gets 20 links beyond its points: counts of 4 and 10 give sizes 24 and 30, so
    // links becomes 54.
    for (size_t i = 0; i < counts.size(); ++i) links += sizes[i] = counts[i] + 20;
    std::vector<int> vertex_links(links + 1);
    // A scan line crosses at most every edge once.
    const int capacity = static_cast<int>(xs.size()) + 1;
    // Ten percent and ten more than the crossings: 1000 points give a capacity of 1001 and 1001 +
    // 100 + 10 = 1111 links.
    const int link_capacity = capacity + capacity / 10 + 10;
    std::vector<double> crossings(capacity);
    std::vector<int> crossing_links(link_capacity);
    for (size_t i = 0; i < xs.size(); ++i) {
      user_to_plot(st, xs[i], ys[i], &xs[i], &ys[i]);
      // map_row_ends returns its row ends with the origin shift included, so the vertices need the
      // same shift to be comparable.
      xs[i] += st->origin_x;
      ys[i] += st->origin_y;
    }
    st->internal_coordinates = 1;
    fill_polygons_scanline(st, mode, xs.data(), ys.data(), counts.data(), static_cast<int>(counts.size()),
                           static_cast<double>(0.9999f), vertex_links.data(), sizes.data(), capacity,
                           crossings.data(), link_capacity, crossing_links.data(),
                           map_pseudocylindrical(st) ? map_row_ends : nullptr);
    st->internal_coordinates = 0;
  } catch (const std::bad_alloc &) {
    warn(st, 53);
  }
}

namespace {

// Draws a polygon in degrees as the shading routines do: the fate against
// the map, clipping on pseudo-cylindrical maps, then the projected outline
// and fill.  outline_points < n leaves out the last edges of the outline.
void draw_map_polygon(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys, bool antarctica) {
  const int fate = map_polygon_fate(st, xs, ys);
  if (fate == 1) return;
  if (fate == -1 && map_clip_polygon(st, xs, ys) == 1) return;
  project_polygon(st, xs, ys);
  // Taken after clipping, which may have replaced the points and changed their number.
  const int n = static_cast<int>(xs.size());
  if (st->area_outline == 1) {
    // With n = 600 the outline stops at point 597, so the last two points and the closing edge are
    // left out. The fill below still uses all 600 points.
    const int m = antarctica && n > 500 ? n - 2 : n;
    move_to(st, xs[0], ys[0]);
    for (int i = 1; i < m; ++i) dash_line_to(st, xs[i], ys[i]);
    if (m == n) dash_line_to(st, xs[0], ys[0]);
  }
  if (st->shade_kind != 0) fill_polygon(st, xs.data(), ys.data(), n);
}

// The reading common to the continent and region shading: every copy of
// the map file, each polygon handed to select (at its terminator, with its
// identifier; returns 0 not selected, 1 selected, -1 stop this copy) and,
// with its points in user coordinates, to draw.
template <class Select, class Draw>
void read_map_polygons(GlobalState *st, int number, Select &&select, Draw &&draw) {
  const bool pseudo = map_pseudocylindrical(st);
  if (!pseudo) set_axis_clipping(st, 0);
  MapCopies c;
  map_wrap_copies(st, &c);
  std::vector<double> xs, ys;
  bool stop = false;
  for (int i = 0; i < c.lon_count && !stop; ++i) {
    for (int j = 0; j < c.lat_count && !stop; ++j) {
      // Reading consumes the stream, so each copy opens the file anew. A failed open ends all
      // copies, not just this one, and still reaches the clipping call at the end.
      FILE *file = open_map_file(st, number);
      if (!file) {
        stop = true;
        break;
      }
      const double s = c.lon_shift[i], t = c.lat_shift[j], f = c.lat_factor[j];
      bool selected = false;
      int id = 0;
      xs.clear();
      ys.clear();
      // Points are kept only while their polygon is selected. Any other event first finishes the
      // polygon collected so far under its old identifier, and only then takes over the next
      // identifier and asks select about it. Returning false ends the reading of this copy.
      stream_map_dat(st, file, [&](MapDatEvent e, double lon, double lat, int next, bool end) {
        if (e == MapDatEvent::Point) {
          if (selected) {
            // A shift of 360 moves longitude -170 to 190. In the next line a factor of -1 with a
            // shift of 180 mirrors latitude 80 to 100, beyond the pole.
            xs.push_back(lon + s);
            ys.push_back(lat * f + t);
          }
          return true;
        }
        // Empty at the first terminator and after unselected polygons, so draw gets at least one
        // point.
        if (!xs.empty()) draw(id, xs, ys);
        xs.clear();
        ys.clear();
        if (end) return false;
        id = next;
        const int r = select(id);
        selected = r == 1;
        // A -1 from select leaves stop unset, so the remaining copies are still read.
        return r != -1;
      });
      std::fclose(file);
    }
  }
  if (!pseudo) set_axis_clipping(st, 1);
}

// The order is the item number: match_keyword's result less one, so "ALL " is item 0, "LAKE" 8,
// "SEA " 10 and "GSHL" 11. shdmap passes the count, 17, separately.
const char kShdmapItems[] = "ALL +ANTA+AFRI+EURA+AUST+EURO+NORT+SOUT+LAKE+LAND+SEA +GSHL+GSHI+GSHH+LSEA+ISEA+HSEA";

}  // namespace

void shade_map_continents(GlobalState *st, int item) {
  if (item == 3) item = 5;
  const int colour = st->current_colour;
  // Items 9 and 10 select every polygon and gather them from all copies for a single fill at the
  // end. The even-odd rule needs them together, so that a polygon inside another leaves a hole.
  const bool collect = item >= 9;
  std::vector<double> cx, cy;
  std::vector<int> counts;
  try {
    read_map_polygons(
        st, 1,
        [&](int id) {
          // Item 5 takes identifiers 3 and 5; item 3 was turned into 5 above and so selects the
          // same two.
          bool selected = id == item || item == 0 || item >= 9 || (id == 3 && item == 5);
          // Identifier 1 is left out on conic maps whose lower latitude limit is above -0.1.
          if (selected && id == 1 && st->axis_scaling[1][0] > -0.1 && map_conic(st)) selected = false;
          // The identifiers ascend: past the wanted one nothing more comes.
          if (!selected && item >= 1 && item <= 8 && id > item) return -1;
          return selected ? 1 : 0;
        },
        [&](int id, std::vector<double> &xs, std::vector<double> &ys) {
          if (!collect) {
            draw_map_polygon(st, xs, ys, id == 1);
            return;
          }
          const int fate = map_polygon_fate(st, xs, ys);
          if (fate == 1 || (fate == -1 && map_clip_polygon(st, xs, ys) == 1)) return;
          cx.insert(cx.end(), xs.begin(), xs.end());
          cy.insert(cy.end(), ys.begin(), ys.end());
          // Counted after clipping, so that the counts stay in step with the points appended to cx
          // and cy.
          counts.push_back(static_cast<int>(xs.size()));
        });
  } catch (const std::bad_alloc &) {
    warn_message(st, 114, "Internal error: Overflow of map coordinates");
  }
  // Item 10 fills the map window outside the polygons, item 9 the polygons themselves.
  if (collect) fill_map_scanlines(st, item == 10 ? 1 : 0, cx, cy, counts);
  if (st->current_colour != colour) set_colour(st, colour);
}

void shdmap(const char *cmap) {
  GlobalState *st = enter_routine(2, 3, "shdmap");
  if (!st) return;
  const int k = match_keyword(st, cmap, kShdmapItems, 17);
  if (k <= 0) return;
  const int item = k - 1;
  if (item <= 10) {
    shade_map_continents(st, item);
    return;
  }
  const bool pseudo = map_pseudocylindrical(st);
  // shade_map_continents switches the clipping inside read_map_polygons; the items from 11 on do
  // not pass through there, so it is done here.
  if (!pseudo) set_axis_clipping(st, 0);
  shade_gshhs_polygons(st, item);
  if (!pseudo) set_axis_clipping(st, 1);
}

namespace {

// Grouped identifiers of the Europe file: the caller's identifier also
// selects the polygons listed.
bool europe_group_contains(int group, int id) {
  static const int g15[] = {34, 35, 40, 43, 45}, g29[] = {36, 44}, g31[] = {33, 37, 38, 39, 41, 42, 46};
  const int *list = nullptr;
  // The length is set by hand beside each list and has to follow any change to the arrays. Other
  // groups keep 0 and match nothing.
  int n = 0;
  if (group == 15) list = g15, n = 5;
  if (group == 29) list = g29, n = 2;
  if (group == 31) list = g31, n = 7;
  for (int i = 0; i < n; ++i)
    if (list[i] == id) return true;
  return false;
}

// Entry k of ids, patterns and colours describes one region, and an identifier of 0 stands for
// every polygon. Identifiers out of range are only reported, while a negative pattern ends the
// call before anything is drawn. The shade pattern and colour in force at the start are put back
// at the end.
void shade_map_regions(GlobalState *st, const int *ids, const int *patterns, const int *colours, int n,
                       int region, int highest, int number) {
  check_range(st, n, 1, highest);
  if (n <= 0 || !ids || !patterns || !colours) return;
  for (int k = 0; k < n; ++k)
    if (ids[k] < 0 || ids[k] > highest) warn_detail_integer(st, 2, ids[k]);
  for (int k = 0; k < n; ++k)
    if (patterns[k] < 0) {
      warn_detail_integer(st, 2, patterns[k]);
      return;
    }
  st->legend_stores_pattern = 1;
  const int pattern = st->shade_pattern, colour = st->current_colour;
  // The legend entries are recorded before the file is read, so an entry whose region has no
  // polygon on the map is in the legend too. A colour of -1 leaves the current colour as it is.
  for (int k = 0; k < n; ++k) {
    select_shade_pattern(st, patterns[k]);
    if (colours[k] != -1) set_colour(st, colours[k]);
    legend_record_curve(st, k + 1);
  }
  // Shared by the two callbacks. A polygon is drawn before select runs for the next one, so entry
  // still belongs to the polygon being drawn.
  int entry = -1;
  try {
    read_map_polygons(
        st, number,
        [&](int id) {
          entry = -1;
          // The loop does not stop at a match, so the last one wins: with ids 0 and 7, polygon 7
          // takes the second entry and all others the first. A 0 in last place would override
          // everything before it.
          for (int k = 0; k < n; ++k)
            if (ids[k] == id || ids[k] == 0 || (region == 4 && europe_group_contains(ids[k], id))) entry = k;
          return entry >= 0 ? 1 : 0;
        },
        [&](int, std::vector<double> &xs, std::vector<double> &ys) {
          const int fate = map_polygon_fate(st, xs, ys);
          if (fate == 1 || (fate == -1 && map_clip_polygon(st, xs, ys) == 1)) return;
          project_polygon(st, xs, ys);
          select_shade_pattern(st, patterns[entry]);
          if (colours[entry] != -1) set_colour(st, colours[entry]);
          const int m = static_cast<int>(xs.size());
          if (st->area_outline == 1) polygon_outline(st, xs.data(), ys.data(), m);
          if (st->shade_kind != 0) fill_polygon(st, xs.data(), ys.data(), m);
        });
  } catch (const std::bad_alloc &) {
    warn_message(st, 114, "Internal error: Overflow of map coordinates");
  }
  if (st->current_colour != colour) set_colour(st, colour);
  select_shade_pattern(st, pattern);
}

}  // namespace

// Each routine differs only in its region number, highest identifier and map file number; #name
// hands its own name to enter_routine. Region 4 alone turns on the grouped identifiers.
#define KELVOR_REGION_ROUTINE(name, region, highest, number)                      \
  void name(const int *inray, const int *ipray, const int *icray, int n) {         \
    GlobalState *st = enter_routine(2, 3, #name);                                 \
    if (!st) return;                                                              \
    shade_map_regions(st, inray, ipray, icray, n, region, highest, number);       \
  }

// Region and file numbers are not the same: region 1 reads file 4, and region 4 reads file 2.
KELVOR_REGION_ROUTINE(shdafr, 1, 52, 4)
KELVOR_REGION_ROUTINE(shdasi, 2, 51, 5)
KELVOR_REGION_ROUTINE(shdaus, 3, 14, 6)
KELVOR_REGION_ROUTINE(shdeur, 4, 52, 2)
KELVOR_REGION_ROUTINE(shdnor, 5, 32, 7)
KELVOR_REGION_ROUTINE(shdsou, 6, 13, 8)
KELVOR_REGION_ROUTINE(shdusa, 7, 51, 3)
