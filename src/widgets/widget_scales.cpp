// Scales (a label, a scroll bar and a value label) and progress bars (a
// rectangle the main widget paints, with a percentage label when vertical).
#include <cmath>
#include <cstdlib>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "widgets/widget_context.h"
#include "widgets/widget_values.h"

namespace {

// Steps of a scale's scroll range for the swgstp step size (unset: 100).
int scale_steps(WidgetContext *c, double minimum, double maximum) {
  // A step that is zero, negative or not a number counts as unset. Otherwise the range is divided
  // by it and rounded to the nearest whole number: 0 to 10 in steps of 0.25 gives 40.5, cut to 40.
  const double step = c->scale_step;
  if (!(step > 0)) return 100;
  const double n = (maximum - minimum) / step + 0.5;
  // Tested before the cast, so a quotient too large for an int never reaches it.
  if (n > 10000) {
    wg_error_box("Too small step size", "wgscl");
    return 100;
  }
  const int steps = static_cast<int>(n);
  // A step more than twice the range rounds to 0; one step keeps the scroll range from being
  // empty.
  return steps == 0 ? 1 : steps;
}

// The label of a scale or progress bar: a left-aligned static of one line.
WinHandle line_label(WidgetContext *c, int index, int x, int y, int width) {
  return win_create_control("static", nullptr, 0x50000000u, x, y, width, c->line_height, c->main_window, index);
}

}  // namespace

// Maps a value to a thumb position from 0 to steps, provided the value lies within the range.
int wg_scale_position(int steps, double minimum, double maximum, double value, int vertical) {
  // A scale without a range has its thumb at the start.
  if (!(maximum > minimum)) return 0;
  // A vertical bar counts from its top, where the maximum sits. With 100 steps over 0 to 10, the
  // value 2.5 gives 25 horizontally and 75 vertically.
  const double f = vertical ? (value - maximum) / (minimum - maximum) : (value - minimum) / (maximum - minimum);
  return static_cast<int>(steps * f + 0.5);
}

// Builds three consecutive records: caption, scroll bar, value label. The caption record exists
// even without a caption, so the neighbours of the scale stay at fixed distances. Returns the id
// of the middle one, or -1.
int wgscl(int parent_id, const char *label, double minimum, double maximum, double value, int decimals) {
  WidgetContext *c = wg_context("wgscl");
  if (!c) return -1;
  uint16_t *text = wg_to_wide(c, label, c->coding);
  if (!text) return -1;
  const int parent = wg_index(parent_id);
  // Room for all three records is secured before the first is placed.
  if (wg_check_parent(c, parent) || wg_reserve(c, 3)) {
    std::free(text);
    return -1;
  }
  // Written so that a value that is no number is out of range too.
  if (!(minimum <= value && value <= maximum)) {
    std::free(text);
    wg_error_box("Value out of range", "wgscl");
    return -1;
  }
  const int L = c->line_height;
  const bool vertical = c->scale_kind == 1, labelled = trmlen(label) > 0;
  int x = 0, y = 0, width = 0;
  // With L = 16, a captioned horizontal scale is 56 high: 20 for the caption and its gap, 16 for
  // the bar, a gap of 4 and 16 for the value label.
  int height = vertical ? 2 * wg_widget_width(c) / 3 + L + L / 4 : labelled ? 3 * L + L / 2 : 2 * L + L / 4;
  const int first = wg_place_widget(c, parent, kWgLabel, &x, &y, &width, &height);
  if (first < 0) {
    std::free(text);
    return -1;
  }
  // The scale record carries the size of the whole group, so the caption counts for nothing.
  c->records[first].width = c->records[first].height = 0;
  if (labelled) {
    c->windows[first] = line_label(c, first, x, y, width);
    if (!c->windows[first]) {
      std::free(text);
      return wg_give_up_widgets(c, first);
    }
    win_set_text(c->windows[first], text);
    wg_apply_font(c);
    y += L + L / 4;
  }
  std::free(text);
  const int s = first + 1;
  wg_init_record(c, parent, vertical ? kWgVScale : kWgHScale);
  // The value is held in single precision, packed into the integer field; gwgscl unpacks it with
  // wg_float.
  c->records[s].value = wg_float_field(static_cast<float>(value));
  c->records[s].auxiliary = decimals;
  c->records[s].width = width;
  c->records[s].height = height;
  // The scale must be counted before the next record is set up, or both would use the same slot.
  c->count = s + 1;
  const int v = s + 1;
  wg_init_record(c, parent, kWgLabel);
  // The scale's own two fields are taken by value and decimals, so its limits live in the record
  // after it.
  c->records[v].value = wg_float_field(static_cast<float>(minimum));
  c->records[v].auxiliary = wg_float_field(static_cast<float>(maximum));
  c->records[v].state = c->slider_value == 1 ? 2 : 0;
  const int bar_width = vertical ? L : width;
  int bar_height = height - (L + L / 4);
  if (!vertical && labelled) bar_height -= L + L / 4;
  c->windows[s] = win_create_control("scrollbar", nullptr, vertical ? 0x50000001u : 0x50000000u, x, y, bar_width,
                                     bar_height, c->main_window, s);
  if (!c->windows[s]) {
    // The value label's record is set up but not yet counted; counting it puts it among those
    // given up.
    c->count = v + 1;
    return wg_give_up_widgets(c, first);
  }
  c->previous_procs[s] = win_set_window_proc(c->windows[s], wg_key_proc);
  wg_initial_focus(c, s);
  const int steps = scale_steps(c, minimum, maximum);
  // The range goes before the position, because a scroll bar keeps its position within its current
  // range.
  win_send_message(c->windows[s], kSbmSetRange, 0, steps);
  win_send_message(c->windows[s], kSbmSetPos,
                   static_cast<uintptr_t>(wg_scale_position(steps, minimum, maximum, value, vertical)), 0);
  c->count = v + 1;
  uint32_t style = 0x50000001u;
  if (vertical) {
    // The value label stands beside the bar at half its height, half a line away from it.
    y += bar_height / 2 - L / 2;
    x += L + L / 2;
    width -= L + L / 2;
    style = 0x50000000u;
  } else {
    y += L + L / 4;
  }
  c->windows[v] = win_create_control("static", nullptr, style, x, y, width, L, c->main_window, v);
  if (!c->windows[v]) return wg_give_up_widgets(c, first);
  if (c->slider_value == 0) {
    char number[41];
    format_fixed(value, decimals, number, sizeof number, 0);
    if (uint16_t *wide = wg_to_wide(c, number, c->coding)) {
      win_set_text(c->windows[v], wide);
      std::free(wide);
    }
  }
  wg_apply_font(c);
  return s + 1;
}

// A vertical bar takes two records, the percentage label first and the bar after it; a horizontal
// one takes just the bar. Returns the id of the bar, or -1.
int wgpbar(int parent_id, double minimum, double maximum, double step) {
  WidgetContext *c = wg_context("wgpbar");
  if (!c) return -1;
  // The bar keeps its numbers in single precision: they must be finite there.
  if (!(minimum < maximum && minimum >= 0 && step >= 0 && step < maximum - minimum) ||
      !std::isfinite(static_cast<float>(maximum)) || !std::isfinite(static_cast<float>(step))) {
    wg_error_box("Bad scaling values", "wgpbar");
    return -1;
  }
  const int parent = wg_index(parent_id);
  const bool vertical = c->pbar_kind == 1;
  if (wg_check_parent(c, parent) || wg_reserve(c, vertical ? 2 : 1)) return -1;
  const int start = c->count;
  if (vertical) {
    wg_init_record(c, parent, kWgLabel);
    // The percentage label keeps the default background.
    if (c->brushes[start]) gdi_delete_object(c->brushes[start]);
    c->brushes[start] = nullptr;
    c->records[start].colour_flags &= static_cast<uint8_t>(~1u);
    // Counting the label makes the bar take the following record, which is why the label is found
    // at b - 1 below.
    c->count = start + 1;
  }
  const int L = c->line_height;
  int x = 0, y = 0, width = 0;
  int height = vertical ? 2 * wg_widget_width(c) / 3 + L + L / 4 : static_cast<int>(1.25 * L);
  const int b = wg_place_widget(c, parent, kWgProgressBar, &x, &y, &width, &height);
  if (b < 0) {
    c->count = start;
    return -1;
  }
  // Outside a form a vertical bar is narrowed to 1.25 lines, 20 for L = 16; in a form it keeps the
  // width it was placed with.
  if (vertical && c->records[parent].layout != kWgForm) width = static_cast<int>(1.25 * L);
  auto *data = static_cast<float *>(std::calloc(8, sizeof(float)));
  auto *aux = static_cast<int32_t *>(std::calloc(4, sizeof(int32_t)));
  if (!data || !aux) {
    std::free(data);
    std::free(aux);
    wg_free_widget_data(c, start);
    c->count = start;
    wg_error_box("Not enough memory", "wgpbar");
    return -1;
  }
  // The bar has no window to hold its place, so position and size are stored behind the scaling
  // values. The fourth number repeats the minimum.
  const float numbers[8] = {static_cast<float>(minimum), static_cast<float>(maximum), static_cast<float>(step),
                            static_cast<float>(minimum), static_cast<float>(x),       static_cast<float>(y),
                            static_cast<float>(width),   static_cast<float>(height)};
  for (int k = 0; k < 8; ++k) data[k] = numbers[k];
  aux[0] = (c->pbar_smooth ? kWgBarSmooth : 0) | (vertical ? kWgBarVertical : 0) | (c->pbar_label ? kWgBarLabel : 0) |
           (c->pbar_background ? kWgBarBackground : 0) | (c->pbar_frame ? kWgBarFrame : 0);
  // Colours are settled now and stored as plain values, with a fixed one wherever no default has
  // been set.
  aux[1] = static_cast<int32_t>(c->colour_set[kWgColBack] ? c->default_colours[kWgColBack] : 0xFFFFFFu);
  aux[2] = static_cast<int32_t>(c->colour_set[kWgColFore] ? c->default_colours[kWgColFore] : 0u);
  aux[3] = static_cast<int32_t>(c->colour_set[kWgColPbar] ? c->default_colours[kWgColPbar] : 0x00FF00u);
  WidgetRecord &r = c->records[b];
  // From here the record holds both blocks, so the failure path below does not free them itself.
  r.value = wg_from_ptr(data);
  r.auxiliary = wg_from_ptr(aux);
  r.width = width;
  r.height = height;
  if (vertical) {
    // Centred on the bar's height: for a height of 80 and L = 16 the label starts 32 below the
    // bar's top.
    c->windows[b - 1] = line_label(c, b - 1, x + width + L, y + height / 2 - L / 2, 10 * c->char_width);
    if (!c->windows[b - 1]) return wg_give_up_widgets(c, start);
    if (c->font_state == 1 && c->widget_font && c->windows[b - 1])
      win_send_message(c->windows[b - 1], kWmSetFont, reinterpret_cast<uintptr_t>(c->widget_font), 1);
  }
  return b + 1;
}
