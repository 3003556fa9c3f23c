// Geometry, title, font and colours of the widgets: the position and size of
// the next main widget, margins, spacing, the default widget width, the
// dialog title, the widget font with its cache, default colours of new
// widgets and the colours of one existing widget, the scale step and the
// shape of new draw widgets.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_context.h"

namespace {

// A colour of three components in [0, 1] (with a slack of 1e-5, compared
// in single precision, so that 1.00001 passes), or false after "Not allowed
// parameter".
bool colour_of(double r, double g, double b, const char *routine, uint32_t *colour) {
  // The float comparison gives the slack its stated width. A NaN fails both halves of the test
  // below, so the negation rejects it too.
  const float eps = 1e-5f;
  for (double v : {r, g, b})
    if (!(static_cast<float>(v) >= -eps && static_cast<float>(v) <= 1.0f + eps)) {
      wg_error_box("Not allowed parameter", routine);
      return false;
    }
  // Rounds to the nearest step: 0.5 gives 128.0 and so 128. The slack cannot spill over, since
  // 1.00001 still gives 255 and -0.00001 gives 0. Red ends up in the low byte: (1, 0.5, 0) becomes
  // 255 + 256 * 128 = 33023.
  auto byte = [](double v) { return static_cast<uint32_t>(static_cast<int>(v * 255 + 0.5) % 256) & 0xFF; };
  *colour = byte(r) + 256 * byte(g) + 65536 * byte(b);
  return true;
}

// The widget of a colour setter: an open dialog and an existing id; -1 after the box.
int colour_target(WidgetContext *c, int id) {
  if (wg_check_open(c)) return -1;
  // Ids count from 1 and records from 0, so id 1 comes back as index 0 and a caller only has to
  // test for a negative result.
  if (id < 1 || id > c->count) {
    wg_error_box("Not allowed ID", c->routine_name);
    return -1;
  }
  return id - 1;
}

// Has to run after each change of the font selected into font_dc, because widths and spacings
// given in characters or lines are multiplied by these two values.
void measure(WidgetContext *c) {
  GdiTextMetrics tm{};
  gdi_get_text_metrics(c->font_dc, &tm);
  c->char_width = tm.average_char_width;
  c->line_height = tm.height + tm.external_leading;
}

// A negative factor is a percentage of the screen width: -2 on a 1920 pixel screen gives 38.4, cut
// to 38. Otherwise it counts units, so 1.5 with a unit of 8 gives 12. The small threshold keeps a
// rounding error below zero from being read as a percentage.
int16_t spacing(float factor, int unit) {
  if (factor < -0.001f) {
    const float f = -factor * static_cast<float>(wg_platform().screen_width);
    return wg_spacing_pixels(static_cast<double>(f) / 100);
  }
  return wg_spacing_pixels(factor * static_cast<float>(unit));
}

bool contains(const char *text, const char *part) { return std::strstr(text, part) != nullptr; }

// The cache entry to drop when the cache is full: the last one, or the one
// before it when the last is the font in use.
int victim(const WidgetContext *c) {
  const int last = c->font_cache_count - 1;
  return c->font_cache[last] == c->widget_font && last > 0 ? last - 1 : last;
}

// The font in use keeps its handle even when its entry goes, because it is still selected and is
// sent to new widgets. The name belongs to the entry and is freed in either case.
void drop_entry(WidgetContext *c, int k) {
  if (c->font_cache[k] && c->font_cache[k] != c->widget_font) gdi_delete_object(c->font_cache[k]);
  std::free(c->font_cache_names[k]);
  // Closing the gap keeps the entries contiguous, which the search from 0 and the append at
  // font_cache_count in swgfnt rely on.
  for (int j = k; j + 1 < c->font_cache_count; ++j) {
    c->font_cache[j] = c->font_cache[j + 1];
    c->font_cache_names[j] = c->font_cache_names[j + 1];
    c->font_cache_heights[j] = c->font_cache_heights[j + 1];
  }
  --c->font_cache_count;
  // The last slot's pointers now live one place lower, so the stale copies are cleared to leave
  // one owner for each.
  c->font_cache[c->font_cache_count] = nullptr;
  c->font_cache_names[c->font_cache_count] = nullptr;
}

void use_font(WidgetContext *c, GdiHandle font) {
  if (!c->font_dc) {
    // Only the first call saves the font it replaces. Saving again later would overwrite it with a
    // cached font, and "STANDARD" could no longer return to it.
    c->font_dc = gdi_create_compatible_dc(nullptr);
    c->previous_font = gdi_select_object(c->font_dc, font);
  } else {
    gdi_select_object(c->font_dc, font);
  }
  gdi_set_bk_mode(c->font_dc, kGdiTransparent);
  c->widget_font = font;
  c->font_state = 1;
  measure(c);
}

}  // namespace

// Cuts towards zero and saturates: 40000 gives 32767 and -3.7 gives -3. NaN fails the first
// comparison and becomes 0, so the cast never sees a value out of range.
int16_t wg_spacing_pixels(double pixels) {
  if (!(pixels > INT16_MIN)) return pixels != pixels ? 0 : INT16_MIN;
  return pixels < INT16_MAX ? static_cast<int16_t>(pixels) : INT16_MAX;
}

void swgpos(int x, int y) {
  WidgetContext *c = wg_context("swgpos");
  if (!c) return;
  c->window_x = wg_saturate_pixels(x);
  c->window_y = wg_saturate_pixels(y);
  c->position_set = 1;
  // wgini computes its own position while centre is set, so an explicit position has to switch it
  // off.
  c->centre = 0;
}

void swgsiz(int width, int height) {
  WidgetContext *c = wg_context("swgsiz");
  if (!c) return;
  c->window_width = wg_saturate_pixels(width);
  c->window_height = wg_saturate_pixels(height);
  c->size_set = 1;
}

void swgwin(int x, int y, int width, int height) {
  WidgetContext *c = wg_context("swgwin");
  if (!c) return;
  c->window_x = wg_saturate_pixels(x);
  c->window_y = wg_saturate_pixels(y);
  c->window_width = wg_saturate_pixels(width);
  c->window_height = wg_saturate_pixels(height);
  c->position_set = c->size_set = 1;
  c->centre = 0;
}

void swgmrg(int margin, const char *side) {
  WidgetContext *c = wg_context("swgmrg");
  if (!c) return;
  // The keyword's place in the list, counted from 1, selects the slot: left, top, right, bottom,
  // the order in which wg_layout reads margins. No match gives 0 and changes nothing.
  const int k = wg_match_keyword("LEFT+TOP +RIGH+BOTT", 4, side, "swgmrg");
  if (k > 0) c->margins[k - 1] = wg_saturate_pixels(margin);
}

void swgoff(int margin, int side) {
  WidgetContext *c = wg_context("swgoff");
  if (c && side >= 0 && side <= 3) c->margins[side] = wg_saturate_pixels(margin);
}

void swgwth(int width) {
  WidgetContext *c = wg_context("swgwth");
  if (!c) return;
  // Positive widths count characters and negative ones are a percentage of the screen width, which
  // is why -100 is the lowest value; wg_widget_width does the conversion.
  if (width == 0 || width < -100) {
    wg_error_box("Bad value", "swgwth");
    return;
  }
  c->widget_width = width;
}

void swgspc(double x, double y) {
  WidgetContext *c = wg_context("swgspc");
  if (!c) return;
  // NaN needs its own test because it compares false with the limits. The extra 0.001 lets a -100
  // with a rounding error pass.
  if (x < -100.001 || y < -100.001 || std::isnan(x) || std::isnan(y)) {
    wg_error_box("Bad value", "swgspc");
    return;
  }
  c->spacing_x = static_cast<float>(x);
  c->spacing_y = static_cast<float>(y);
  // The pixels come from the character width and line height in force at this call.
  c->space_x = spacing(c->spacing_x, c->char_width);
  c->space_y = spacing(c->spacing_y, c->line_height);
}

void swgtit(const char *title) {
  WidgetContext *c = wg_context("swgtit");
  if (!c) return;
  uint16_t *wide = wg_to_wide(c, title ? title : "", c->coding);
  if (!wide) return;
  wstr_copy(c->title, wide, 132);
  std::free(wide);
  c->title_set = 1;
}

void swgfnt(const char *name, int height) {
  WidgetContext *c = wg_context("swgfnt");
  if (!c) return;
  uint16_t *wide = wg_to_wide(c, name ? name : "", c->coding);
  if (!wide) return;
  // The upper-case key serves only the comparison with "STANDARD". The cache and the font creation
  // use the name as it was written.
  uint16_t key[81];
  wstr_copy(key, wide, 80);
  wstr_upper(key);
  static const uint16_t kStandard[] = {'S', 'T', 'A', 'N', 'D', 'A', 'R', 'D', 0};
  if (wstr_compare(key, kStandard) == 0) {
    std::free(wide);
    // Outside state 1 no font chosen here is selected, so there is nothing to put back.
    if (c->font_state != 1) return;
    gdi_select_object(c->font_dc, c->previous_font);
    c->widget_font = c->previous_font;
    measure(c);
    // State 2 stops wg_apply_font from sending a font to new widgets.
    c->font_state = 2;
    return;
  }
  // The cache keys the fonts by their name (as UTF-8, which compares as the
  // UTF-16 name does) and height.
  std::vector<char> utf8(static_cast<size_t>(3 * wstr_length(wide) + 4));
  win_utf16_to_utf8(wide, utf8.data(), static_cast<int>(utf8.size()));
  std::free(wide);
  for (int k = 0; k < c->font_cache_count; ++k) {
    if (c->font_cache_heights[k] != height || std::strcmp(c->font_cache_names[k], utf8.data()) != 0) continue;
    // A hit makes the font current as a new one would, state 1 included.
    use_font(c, c->font_cache[k]);
    return;
  }
  // Room is made before the index below is taken, so that the index is the first free slot.
  if (c->font_cache_count >= kWgFontCache) drop_entry(c, victim(c));
  const int k = c->font_cache_count;
  char *owned = static_cast<char *>(std::malloc(std::strlen(utf8.data()) + 1));
  if (!owned) {
    wg_error_box("Not enough memory", "swgfnt");
    return;
  }
  std::strcpy(owned, utf8.data());
  c->font_cache_names[k] = owned;
  c->font_cache_heights[k] = static_cast<int16_t>(height);
  c->font_cache_count = k + 1;
  GdiLogFont lf{};
  lf.height = height;
  lf.weight = contains(owned, "Bold") ? kGdiFwBold : 0;
  lf.italic = contains(owned, "Italic") ? 1 : 0;
  // Style words go into weight and slant, so "Arial Bold" asks for the face "Arial" in bold, while
  // a name with "Unicode" keeps its full face. "Courier Bold" becomes "Courier New".
  const bool arial = contains(owned, "Arial"), unicode = contains(owned, "Unicode");
  const char *face = owned;
  if (arial && !unicode) face = "Arial";
  else if (contains(owned, "Courier") && (!arial || unicode)) face = "Courier New";
  // The face name holds at most 30 characters.
  std::vector<uint16_t> face16(static_cast<size_t>(std::strlen(face) + 1));
  win_utf8_to_utf16(face, face16.data(), static_cast<int>(face16.size()));
  // Resizing cuts a long name or pads a short one with zeros; the next line ends the text in the
  // cut case.
  face16.resize(31);
  face16[30] = 0;
  win_utf16_to_utf8(face16.data(), lf.face_name, sizeof lf.face_name);
  GdiHandle font = gdi_create_font_indirect(&lf);
  if (!font) {
    wg_error_box("Font cannot be loaded", "swgfnt");
    // Takes back the entry registered above. With widget_font null, wg_apply_font sends nothing.
    std::free(owned);
    c->font_cache_names[k] = nullptr;
    c->font_cache_count = k;
    c->widget_font = nullptr;
    return;
  }
  c->font_cache[k] = font;
  use_font(c, font);
}

void swgclr(double r, double g, double b, const char *option) {
  WidgetContext *c = wg_context("swgclr");
  if (!c) return;
  const int k = wg_match_keyword("BACK+FORE+SCRO+LTEX+PBAR+RESE", 6, option, "swgclr");
  if (k == 0) return;
  if (k == 6) {
    // Only the flags are cleared; the stored colours stay but are ignored until set again. The
    // colour arguments are not checked for this keyword.
    std::memset(c->colour_set, 0, sizeof c->colour_set);
    return;
  }
  uint32_t colour;
  if (!colour_of(r, g, b, "swgclr", &colour)) return;
  c->default_colours[k - 1] = colour;
  c->colour_set[k - 1] = 1;
}

void swgbgd(int id, double r, double g, double b) {
  WidgetContext *c = wg_context("swgbgd");
  if (!c) return;
  const int i = colour_target(c, id);
  uint32_t colour;
  // The index test comes first because it guards the record access. A widget in state 1 is left
  // alone without a box.
  if (i < 0 || c->records[i].state == 1 || !colour_of(r, g, b, "swgbgd", &colour)) return;
  c->background_colours[i] = colour;
  if (c->brushes[i]) gdi_delete_object(c->brushes[i]);
  c->brushes[i] = gdi_create_solid_brush(colour);
  // Bit 1 marks an own background and bit 2, set by swgfgd, an own text colour.
  c->records[i].colour_flags |= 1;
  if (WinHandle h = c->windows[i]) {
    win_invalidate(h);
    win_update_window(h);
  }
}

void swgfgd(int id, double r, double g, double b) {
  WidgetContext *c = wg_context("swgfgd");
  if (!c) return;
  const int i = colour_target(c, id);
  uint32_t colour;
  if (i < 0 || c->records[i].state == 1 || !colour_of(r, g, b, "swgfgd", &colour)) return;
  // Text needs no brush, so storing the colour and its flag is enough before the repaint.
  c->text_colours[i] = colour;
  c->records[i].colour_flags |= 2;
  if (WinHandle h = c->windows[i]) {
    win_invalidate(h);
    win_update_window(h);
  }
}

namespace {

// A positive number for the setting, or "Non positive paramter".
void store_positive(const char *routine, double v, float WidgetContext::*setting) {
  WidgetContext *c = wg_context(routine);
  if (!c) return;
  // Written as a negation so that NaN is refused along with zero and negative numbers.
  if (!(v > 0)) {
    wg_error_box("Non positive paramter", routine);
    return;
  }
  c->*setting = static_cast<float>(v);
}

}  // namespace

void swgstp(double step) { store_positive("swgstp", step, &WidgetContext::scale_step); }

void swgdrw(double ratio) { store_positive("swgdrw", ratio, &WidgetContext::draw_ratio); }
