// The lighting model: a global ambient light and up to eight point lights
// on a front and a back material, its setters, the evaluation for a caller
// (getlit) and the exchange of the front and back settings round the
// drawing of back faces.
#include <cmath>
#include <utility>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "screen/screen.h"

namespace {

// Vectors shorter than this have no direction to normalise to.
constexpr double kMinLength = 1e-30;

// Scales v to unit length in place. A vector too short to have a direction gives false and stays
// unscaled; the negated test also turns away a length that is NaN.
bool normalise(double v[3]) {
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(l >= kMinLength)) return false;
  for (int i = 0; i < 3; ++i) v[i] /= l;
  return true;
}

}  // namespace

// Sums the global ambient term and the share of each light that is on, then caps every channel at
// 1. Only index 0 of the material arrays is read, so the back material counts only after
// swap_front_back_material. The normal is used as given: NL is a cosine only if the caller passes
// a unit normal.
void light_colour(GlobalState *st, double x, double y, double z, double nx, double ny, double nz, double *r,
                  double *g, double *b) {
  double V[3] = {st->view_point[0] - x, st->view_point[1] - y, st->view_point[2] - z};
  // An eye on the point sees no reflection; a light on it gives no direction.
  const bool view_ok = normalise(V);
  const double N[3] = {nx, ny, nz};
  double c[3];
  for (int i = 0; i < 3; ++i) c[i] = st->global_ambient[i] * st->material_ambient[0][i];
  for (int k = 0; k < 8; ++k) {
    if (st->light_on[k] != 1) continue;
    double L[3] = {st->light_x[k] - x, st->light_y[k] - y, st->light_z[k] - z};
    // The distance must be taken before normalise overwrites L with a unit vector, since the
    // attenuation needs the true length.
    const double d = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
    const bool light_ok = normalise(L);
    const double NL = N[0] * L[0] + N[1] * L[1] + N[2] * L[2];
    // Terms of 1, 0.5 and 0.25 at distance 2 give 1 + 1 + 1 = 3, so this light counts for a third.
    const double a = st->light_attenuation_constant[k] + st->light_attenuation_linear[k] * d +
                     st->light_attenuation_quadratic[k] * d * d;
    double RV = 0.0;
    // RV is the cosine between the mirrored light direction 2(N.L)N - L and the direction to the
    // eye. With light and eye both straight along N it is 1.
    if (light_ok && view_ok)
      for (int i = 0; i < 3; ++i) RV += (2 * NL * N[i] - L[i]) * V[i];
    for (int i = 0; i < 3; ++i) {
      double diffuse = 0.0, specular = 0.0;
      if (light_ok) {
        if (NL >= 0) diffuse = st->material_diffuse[0][i] * st->light_diffuse[k][i] * NL;
        const double s = st->material_specular[0][i] * st->light_specular[k][i];
        // A light behind the surface gives no highlight, and RV > 0 keeps std::pow off negative
        // bases. The exponent narrows the highlight: RV of 0.5 with shininess 2 leaves a quarter
        // of s.
        if (view_ok && s > 1e-35 && NL > 1e-7 && RV > 0) specular = s * std::pow(RV, st->material_shininess[0]);
      }
      // The light's ambient part needs no direction, so it also counts for a light on the point or
      // behind the surface.
      const double ambient = st->material_ambient[0][i] * st->light_ambient[k][i];
      c[i] += (ambient + diffuse + specular) / a;
    }
  }
  // The cap comes after all lights are summed, so shares of 0.7 and 0.6 end as 1.
  for (double &v : c)
    if (v > 1.0) v = 1.0;
  *r = c[0];
  *g = c[1];
  *b = c[2];
}

// The exchange is its own inverse: a second call restores the state. Both calls of a pair must see
// the same surface_colours_set and lighting_on, or part of the settings stays exchanged.
void swap_front_back_material(GlobalState *st) {
  std::swap(st->mesh_colour_front, st->mesh_colour_back);
  if (st->surface_colours_set == 1) std::swap(st->surface_top_colour, st->surface_bottom_colour);
  if (st->lighting_on != 1) return;
  for (int i = 0; i < 3; ++i) {
    std::swap(st->material_ambient[0][i], st->material_ambient[1][i]);
    std::swap(st->material_diffuse[0][i], st->material_diffuse[1][i]);
    std::swap(st->material_specular[0][i], st->material_specular[1][i]);
  }
  std::swap(st->material_shininess[0], st->material_shininess[1]);
}

// ---- Exported routines -------------------------------------------------------------

void light(const char *copt) {
  GlobalState *st = enter_routine(1, 3, "light");
  if (!st) return;
  const int k = match_keyword(st, copt, "OFF +ON  ", 2);
  if (k == 0) return;
  // The keyword number counts from 1, so OFF stores 0 and ON stores 1.
  st->lighting_on = k - 1;
  const int opcode = 3, value = k - 1;
  set_screen_option(st, &opcode, &value);
}

void litmod(int id, const char *copt) {
  GlobalState *st = enter_query("litmod");
  if (check_range(st, id, 1, 8)) return;
  const int k = match_keyword(st, copt, "OFF +ON  ", 2);
  // Lights are numbered from 1 for the caller and from 0 in the arrays. An unmatched keyword
  // leaves the switch as it was.
  if (k > 0) st->light_on[id - 1] = k - 1;
}

void litpos(int id, double x, double y, double z, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "litpos");
  if (!st || check_range(st, id, 1, 8)) return;
  const int k = match_keyword(st, copt, "ABS +USER+ANGL", 3);
  if (k == 0) return;
  const int i = id - 1;
  // Drops any position kept by an earlier call for this light; only the branch below sets a new
  // one.
  st->light_later_mode[i] = 0;
  if (st->level == 3 && st->axis_system_kind == 3 && k != 1) {
    // Converted for the current system at once, as graf3d does; the next
    // graf3d converts the position as given for its own scaling.
    st->light_later_mode[i] = k;
    st->light_later_position[i][0] = x;
    st->light_later_position[i][1] = y;
    st->light_later_position[i][2] = z;
    const double lim[6] = {st->box_x_start, st->box_x_end, st->box_y_start,
                           st->box_y_end, st->box_z_start, st->box_z_end};
    // Overwrites x, y and z with the converted position, so the stores at the end hold absolute
    // coordinates and the mode becomes 1, the same as for ABS.
    convert_view_position(st, k, lim, &x, &y, &z);
    st->light_position_mode[i] = 1;
  } else {
    // The position is stored as given, with its keyword number (1 ABS, 2 USER, 3 ANGL) telling how
    // to read it.
    st->light_position_mode[i] = k;
  }
  st->light_x[i] = x;
  st->light_y[i] = y;
  st->light_z[i] = z;
}

void litopt(int id, double x, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "litopt");
  if (!st || check_range(st, id, 1, 8)) return;
  const int k = match_keyword(st, copt, "AMBI+DIFF+SPEC+CONS+LINE+QUAD", 6);
  if (k == 0) return;
  if (x < 0) {
    warn(st, 1);
    return;
  }
  const int i = id - 1;
  // The order must match the first three keywords, because k - 1 is the index.
  double(*parts[3])[3] = {st->light_ambient, st->light_diffuse, st->light_specular};
  if (k <= 3) {
    for (int c = 0; c < 3; ++c) parts[k - 1][i][c] = x;
  } else if (k == 4) {
    // A constant term of 0 would divide by zero where the other terms vanish.
    st->light_attenuation_constant[i] = x == 0.0 ? 1e-10 : x;
  } else if (k == 5) {
    st->light_attenuation_linear[i] = x;
  } else {
    st->light_attenuation_quadratic[i] = x;
  }
}

void litop3(int id, double r, double g, double b, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "litop3");
  if (!st || check_range(st, id, 1, 8)) return;
  const int k = match_keyword(st, copt, "AMBI+DIFF+SPEC", 3);
  if (k == 0) return;
  if (r < 0 || g < 0 || b < 0) {
    warn(st, 1);
    return;
  }
  double(*parts[3])[3] = {st->light_ambient, st->light_diffuse, st->light_specular};
  // Keyword number and light number both count from 1: DIFF for light 2 selects light_diffuse[1].
  double *part = parts[k - 1][id - 1];
  part[0] = r;
  part[1] = g;
  part[2] = b;
}

namespace {

// The result is indexed by face, then by colour channel. Any k other than 1 or 2 yields the
// specular table, so callers must deal with other keywords first.
double (*material_part(GlobalState *st, int k))[3] {
  return k == 1 ? st->material_ambient : k == 2 ? st->material_diffuse : st->material_specular;
}

}  // namespace

void matopt(double x, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "matopt");
  if (!st) return;
  const int k = match_keyword(st, copt, "AMBI+DIFF+SPEC+EXPO", 4);
  if (k == 0) return;
  if (x < 0) {
    warn(st, 1);
    return;
  }
  // EXPO has to leave here, since material_part would take 4 for the specular table.
  if (k == 4) {
    // A material_face of 0 means front only, 1 back only, and any other value sets both faces.
    if (st->material_face != 1) st->material_shininess[0] = x;
    if (st->material_face != 0) st->material_shininess[1] = x;
    return;
  }
  // The colour items change the front material whatever setfce chose.
  for (int c = 0; c < 3; ++c) material_part(st, k)[0][c] = x;
}

void matop3(double r, double g, double b, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "matop3");
  if (!st) return;
  const int k = match_keyword(st, copt, "AMBI+DIFF+SPEC", 3);
  if (k == 0) return;
  if (r < 0 || g < 0 || b < 0) {
    warn(st, 1);
    return;
  }
  double(*part)[3] = material_part(st, k);
  for (int f = 0; f < 2; ++f) {
    // Skips the face that material_face excludes; here, unlike in matopt, the colours follow that
    // choice.
    if ((f == 0 && st->material_face == 1) || (f == 1 && st->material_face == 0)) continue;
    part[f][0] = r;
    part[f][1] = g;
    part[f][2] = b;
  }
}

int getlit(double x, double y, double z, double xn, double yn, double zn) {
  GlobalState *st = enter_routine(1, 3, "getlit");
  if (!st) return 0;
  // Without lighting the point and normal play no part and the current colour number is returned
  // unchanged.
  if (st->lighting_on == 0) return st->current_colour;
  double r, g, b;
  light_colour(st, x, y, z, xn, yn, zn, &r, &g, &b);
  return intrgb(r, g, b);
}
