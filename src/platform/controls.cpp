// The standard controls of the window layer, painted by the layer.
#include "platform/controls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window_internal.h"

namespace {

// Implements six window classes (static, button, edit, list box, combo box, scroll bar), whose
// state lives in one heap-allocated Control per window, found by handle through a map under a
// mutex. The class procedure makes the Control on kWmCreate, and win_create_control then hands it
// the style and text, since the creation message does not bring them. From there control_proc
// takes the messages: destruction and painting first, then text and font, then what is particular
// to the kind. Handlers change the state and invalidate; drawing follows on kWmPaint, and the
// parent hears of user actions through messages sent to it. An open combo box has a second window,
// which keeps no items and paints and scrolls those of its owner.
enum ControlKind { kStatic, kButton, kEdit, kListBox, kComboBox, kScrollBar };

// The state of one control of whatever kind; fields that belong to other kinds keep their
// defaults. class_proc creates it on kWmCreate and control_proc deletes it on kWmDestroy. Font and
// image handles are borrowed: nothing here deletes them.
struct Control {
  // A ControlKind, set once by class_proc and used by control_proc and paint to choose the branch.
  int kind;
  // The low 16 bits of the window style, where the styles particular to a kind are tested; adopt
  // and kWmStyleChanged both cut it to these.
  uint32_t style;
  std::u16string text;
  // Null stands for the system font, which font_of puts in its place.
  GdiHandle font = nullptr;
  GdiHandle image = nullptr;  // statics and buttons with a bitmap
  int check = 0;              // buttons: 0, 1
  int pressed = 0;            // buttons: shown pushed (BM_SETSTATE or the mouse)
  int focused = 0;
  // The start may lie after the end, as after a kEmSetSel with its positions reversed, so users of
  // the range take the minimum and maximum first.
  int sel_start = 0, sel_end = 0;  // edits: selection; the caret is sel_end
  int scroll_x = 0;                // edits: first pixel shown (auto-scroll)
  std::vector<std::u16string> items;
  // selected is -1 when nothing is chosen; top is the index of the first item shown; extent is the
  // limit in pixels for sideways scrolling, and 0 turns that off.
  int selected = -1, top = 0, extent = 0;  // lists
  int shift_x = 0;                         // lists: how far the items are scrolled to the left
  int widest = -1;                         // lists: the widest item in pixels, -1 until measured
  uint32_t bars = 0;                       // lists: the scroll bars asked for (kWsVScroll, kWsHScroll)
  int laying_out = 0;                      // lists: the bars are being chosen
  int click_item = -1;                     // lists: the item of the last press, for a double click
  std::chrono::steady_clock::time_point click_time;
  // full_height is the height asked for at creation, field and list together; field_height is what
  // the window keeps. Their difference is the height of the open list.
  int dropped = 0, field_height = 0, full_height = 0;  // combo boxes
  int dropped_width = 0;                                // combo boxes: asked width of the list, 0 the field's
  WinHandle popup = nullptr;                            // combo boxes: the open list's pop-up
  // minimum never exceeds maximum and pos stays between them: kSbmSetRange and kSbmSetPos both
  // clamp.
  int minimum = 0, maximum = 100, pos = 0;              // scroll bars
  // While dragging is set, drag_pos is drawn instead of pos, and grab is the distance from the
  // thumb's start to the pointer, kept so that the thumb does not jump under it.
  int dragging = 0, drag_pos = 0, grab = 0;
};

// Guards the map and not the Controls in it. It is not recursive, and control_proc takes it on
// each message, so holding it while sending a message to a control would deadlock.
std::mutex g_lock;
// Like the windows, controls live until destroyed or the process ends.
std::unordered_map<WinHandle, Control *> &g_controls = *new std::unordered_map<WinHandle, Control *>;

// Gives null for a handle that is no control, or one already destroyed. win_set_text and
// win_get_text use that to tell controls from other windows.
Control *control(WinHandle h) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_controls.find(h);
  return it == g_controls.end() ? nullptr : it->second;
}

// ---- Drawing helpers ---------------------------------------------------------------------

GdiHandle font_of(const Control *c) { return c->font ? c->font : gdi_get_stock_object(kGdiSystemFont); }

// A memory device context with the control's font, for measuring its texts;
// released at the end of the scope.
class MeasureDc {
 public:
  // dc_ must be declared before old_, as members are initialised in the order of declaration and
  // old_ is what selecting the font into dc_ returns.
  explicit MeasureDc(const Control *c) : dc_(gdi_create_compatible_dc(nullptr)), old_(gdi_select_object(dc_, font_of(c))) {}
  ~MeasureDc() {
    // The former font goes back first, so that the control's font is no longer selected in a
    // device context being deleted.
    gdi_select_object(dc_, old_);
    gdi_delete_dc(dc_);
  }
  // A copy would restore and delete the same device context a second time.
  MeasureDc(const MeasureDc &) = delete;
  MeasureDc &operator=(const MeasureDc &) = delete;
  operator GdiHandle() const { return dc_; }

 private:
  GdiHandle dc_, old_;
};

// Measures the font selected in dc, so the control's font must be selected before. A failed query
// leaves the zeroed metrics, which is why callers that divide by the height raise it to at least
// 1.
int line_height(GdiHandle dc) {
  GdiTextMetrics tm{};
  gdi_get_text_metrics(dc, &tm);
  return tm.height;
}

// Adds up whole-pixel widths unit by unit, so the sum can differ from the drawn width by the
// rounding of each; wider_than allows for that. An n of 0 gives 0.
int text_width(GdiHandle dc, const char16_t *s, int n) {
  int total = 0;
  for (int i = 0; i < n; ++i) {
    int w = 0;
    gdi_get_char_width(dc, s[i], s[i], &w);
    total += w;
  }
  return total;
}

void text_at(GdiHandle dc, int x, int y, const std::u16string &s) {
  if (!s.empty())
    gdi_text_out_w(dc, x, y, reinterpret_cast<const uint16_t *>(s.data()), static_cast<int>(s.size()));
}

// The advance of the character at s[n] (a pair of surrogates is one) as the
// text is drawn, in fractions of a pixel; the units it takes in k.
double advance_at(GdiHandle dc, const std::u16string &s, size_t n, size_t *k) {
  // The second unit is looked at only when there is one, so a high surrogate at the end of the
  // text counts as a single unit.
  const bool pair = n + 1 < s.size() && s[n] >= 0xD800 && s[n] < 0xDC00 && s[n + 1] >= 0xDC00 && s[n + 1] < 0xE000;
  *k = pair ? 2 : 1;
  // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  const uint32_t code = pair ? 0x10000 + ((s[n] - 0xD800u) << 10) + (s[n + 1] - 0xDC00u) : s[n];
  float w = 0;
  gdi_get_char_width_float(dc, code, code, &w);
  return w;
}

// The leading characters of s that fit whole into room pixels, so that a
// text too long for its control ends at a character's edge, not inside a
// letter.
std::u16string fitting(GdiHandle dc, const std::u16string &s, int room) {
  // The sum stays in fractions, so rounding does not build up over a long text. With advances of
  // 6.4 and a room of 20 the sums are 6.4, 12.8, 19.2 and 25.6, and three characters are kept.
  double used = 0;
  size_t n = 0, k = 1;
  while (n < s.size() && (used += advance_at(dc, s, n, &k)) <= room) n += k;
  return s.substr(0, n);
}

// The pixels the whole of s covers as drawn.
int drawn_width(GdiHandle dc, const std::u16string &s) {
  double used = 0;
  for (size_t n = 0, k = 1; n < s.size(); n += k) used += advance_at(dc, s, n, &k);
  // Rounded up, so that a control given exactly this width is not found too narrow by wider_than.
  return static_cast<int>(std::ceil(used));
}

// Whether s, whose rounded widths add up to tw, is drawn wider than room:
// each rounded width is within half a pixel of the drawn one, so most texts
// are told apart without drawn_width.
bool wider_than(GdiHandle dc, const std::u16string &s, int tw, int room) {
  // The cheap bound comes first: tw plus half a pixel per unit is the widest the text can be. With
  // tw 100 and 10 units, a room of 105 gives 210 > 210, false, and nothing is measured; a room of
  // 104 gives 210 > 208, and drawn_width decides.
  return 2 * static_cast<int64_t>(tw) + static_cast<int64_t>(s.size()) > 2 * static_cast<int64_t>(room) &&
         drawn_width(dc, s) > room;
}

// Solid brushes of the few colours the controls paint with, made once and
// kept for the process.
GdiHandle solid(uint32_t colour) {
  // This lock is apart from g_lock and covers the whole lookup and creation, so two threads asking
  // for the same colour get one brush.
  static std::mutex lock;
  static std::unordered_map<uint32_t, GdiHandle> brushes;
  std::lock_guard<std::mutex> guard(lock);
  GdiHandle &b = brushes[colour];
  // A brush that could not be made leaves a null entry, so the next call for the colour tries
  // again. Callers share the handle and must not delete it.
  if (!b) b = gdi_create_solid_brush(colour);
  return b;
}

// Fills from l and t up to but not including r and b, as the other helpers assume: a one-pixel
// line is l to l + 1.
void fill(GdiHandle dc, int l, int t, int r, int b, uint32_t colour) {
  GdiRect rect{l, t, r, b};
  gdi_fill_rect(dc, &rect, solid(colour));
}

void frame(GdiHandle dc, int l, int t, int r, int b, uint32_t colour) {
  fill(dc, l, t, r, t + 1, colour);
  fill(dc, l, b - 1, r, b, colour);
  fill(dc, l, t, l + 1, b, colour);
  fill(dc, r - 1, t, r, b, colour);
}

// A raised (or, pushed, sunken) box of two-pixel edges.
void bevel(GdiHandle dc, int l, int t, int r, int b, bool sunken) {
  // A sunken box is the raised one with the two colours exchanged, as if the light still came from
  // the upper left.
  const uint32_t light = sunken ? kColourShadow : kColourHighlight, dark = sunken ? kColourHighlight : kColourShadow;
  fill(dc, l, t, r - 1, t + 2, light);
  fill(dc, l, t, l + 2, b - 1, light);
  // The dark edges come last because they overlap the light ones at the upper right and lower left
  // corners, and there they are to win.
  fill(dc, r - 2, t, r, b, dark);
  fill(dc, l, b - 2, r, b, dark);
}

// The focus mark: a dotted one-pixel frame.
void focus_frame(GdiHandle dc, int l, int t, int r, int b) {
  // Every second pixel is filled, counted from the left and top edges, which gives the dots.
  for (int x = l; x < r; x += 2) {
    fill(dc, x, t, x + 1, t + 1, kColourWindowText);
    fill(dc, x, b - 1, x + 1, b, kColourWindowText);
  }
  for (int y = t; y < b; y += 2) {
    fill(dc, l, y, l + 1, y + 1, kColourWindowText);
    fill(dc, r - 1, y, r, y + 1, kColourWindowText);
  }
}

// Four one-pixel strips of 1, 3, 5 and 7 pixels make the arrow. Left and up start with the narrow
// strip (a runs 0 to 3), right and down end with it (a runs 3 to 0).
void triangle(GdiHandle dc, int cx, int cy, int dir, uint32_t colour = kColourWindowText) {  // 0 left, 1 right, 2 up, 3 down
  for (int k = 0; k < 4; ++k) {
    const int a = dir == 0 || dir == 2 ? k : 3 - k;
    if (dir < 2) fill(dc, cx - 2 + k, cy - a, cx - 1 + k, cy + a + 1, colour);
    else fill(dc, cx - a, cy - 2 + k, cx + a + 1, cy - 1 + k, colour);
  }
}

// Asks the parent for the colours (the answer a brush, else the default)
// and fills the control's background.
void background(WinHandle h, GdiHandle dc, uint32_t message, uint32_t fallback, int width, int height) {
  // The defaults are set before the parent is asked, so that a text colour or background mode the
  // parent sets in its answer stays in force for the text drawn afterwards.
  gdi_set_text_colour(dc, kColourWindowText);
  gdi_set_bk_mode(dc, kGdiTransparent);
  const intptr_t r = win_send_message(win_get_parent(h), message, reinterpret_cast<uintptr_t>(dc),
                                      reinterpret_cast<intptr_t>(h));
  GdiHandle brush = reinterpret_cast<GdiHandle>(r);
  GdiRect all{0, 0, width, height};
  // A parent that does not handle the message may answer 0 or something that is no brush; both
  // lead to the fallback colour.
  if (r && gdi_get_object_type(brush) == kGdiObjBrush) {
    gdi_fill_rect(dc, &all, brush);
  } else {
    gdi_fill_rect(dc, &all, solid(fallback));
  }
}

void notify(WinHandle h, int code) {
  WinHandle parent = win_get_parent(h);
  // The control id goes in the low 16 bits and the code above them: id 5 with code 1 makes
  // 0x10005. The id is masked so that a negative one, such as -1, cannot spill into the code.
  const uintptr_t wp = (static_cast<uintptr_t>(win_get_control_id(h)) & 0xFFFF) | (static_cast<uintptr_t>(code) << 16);
  win_send_message(parent, kWmCommand, wp, reinterpret_cast<intptr_t>(h));
}

// Draws the bitmap at its own size, without scaling. A null image or one whose size cannot be had
// draws nothing, so a picture control works before its image is set.
void blit_image(GdiHandle dc, GdiHandle image, int x, int y) {
  int w = 0, h = 0;
  if (!image || !gdi_bitmap_size(image, &w, &h)) return;
  GdiHandle src = gdi_create_surface_dc(image);
  if (!src) return;
  gdi_bit_blt(dc, x, y, w, h, src, 0, 0, kGdiSrcCopy);
  // This drops the temporary device context; the bitmap still belongs to whoever set it.
  gdi_delete_dc(src);
}

}  // namespace

// The painting helpers above, for the menus and tooltips of the layer.
int layer_text_width(GdiHandle dc, const char16_t *s, int n) { return text_width(dc, s, n); }
void layer_fill(GdiHandle dc, int l, int t, int r, int b, uint32_t colour) { fill(dc, l, t, r, b, colour); }
void layer_frame(GdiHandle dc, int l, int t, int r, int b, uint32_t colour) { frame(dc, l, t, r, b, colour); }
void layer_blit(GdiHandle dc, GdiHandle bitmap, int x, int y) { blit_image(dc, bitmap, x, y); }
void layer_bevel(GdiHandle dc, int l, int t, int r, int b, bool sunken) { bevel(dc, l, t, r, b, sunken); }
void layer_triangle(GdiHandle dc, int cx, int cy, int dir, uint32_t colour) { triangle(dc, cx, cy, dir, colour); }
// Measures through a device context of its own, for callers with none at hand. The result is at
// least 1, so it can serve as a divisor.
int layer_system_line_height() {
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  const int h = line_height(dc);
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
  return std::max(1, h);
}

namespace {

// ---- Painting ---------------------------------------------------------------------------------

void paint_static(WinHandle h, Control *c, GdiHandle dc, int w, int hh) {
  background(h, dc, kWmCtlColorStatic, kColourButtonFace, w, hh);
  const uint32_t type = c->style & kSsTypeMask;
  if (type == kSsIcon || type == kSsBitmap) {
    blit_image(dc, c->image, 0, 0);
    return;
  }
  const int tw = text_width(dc, c->text.data(), static_cast<int>(c->text.size()));
  if (wider_than(dc, c->text, tw, w)) {  // cut at a character's edge, from the left whatever the alignment
    text_at(dc, 0, 0, fitting(dc, c->text, w));
    return;
  }
  const int x = type == kSsCenter ? (w - tw) / 2 : type == kSsRight ? w - tw : 0;
  // The summed widths can exceed w although the drawn text fits, as with w 50 and tw 51, which
  // would put right-aligned text at -1; such a text starts at 0.
  text_at(dc, std::max(0, x), 0, c->text);
}

void paint_button(WinHandle h, Control *c, GdiHandle dc, int w, int hh) {
  const uint32_t type = c->style & kBsTypeMask;
  if (type == kBsOwnerDraw) {
    background(h, dc, kWmCtlColorBtn, kColourButtonFace, w, hh);
    // The parent draws the button from this structure. It lies on the stack, so it is valid just
    // for the length of the message.
    WinDrawItem item{win_get_control_id(h), kOdaDrawEntire | kOdaSelect,
                     (c->pressed ? kOdsSelected : 0) | (c->focused ? kOdsFocus : 0), h, dc, GdiRect{0, 0, w, hh}};
    win_send_message(win_get_parent(h), kWmDrawItem, static_cast<uintptr_t>(item.control_id),
                     reinterpret_cast<intptr_t>(&item));
    // A focused button is announced a second time with the focus action, once its face is drawn,
    // so that a parent which draws the focus mark separately puts it on top.
    if (c->focused) {
      item.action = kOdaFocus;
      win_send_message(win_get_parent(h), kWmDrawItem, static_cast<uintptr_t>(item.control_id),
                       reinterpret_cast<intptr_t>(&item));
    }
    return;
  }
  background(h, dc, kWmCtlColorBtn, kColourButtonFace, w, hh);
  const int lh = line_height(dc);
  const int tw = text_width(dc, c->text.data(), static_cast<int>(c->text.size()));
  if (type == kBsAutoCheckBox || type == kBsAutoRadioButton || type == kBsRadioButton) {
    const int top = (hh - kCtlCheckSize) / 2;
    if (type == kBsAutoCheckBox) {
      fill(dc, 0, top, kCtlCheckSize, top + kCtlCheckSize, kColourWindow);
      frame(dc, 0, top, kCtlCheckSize, top + kCtlCheckSize, kColourFrame);
      if (c->check)
        for (int k = 0; k < 7; ++k) {  // the tick: down three, up four
          // For k from 0 to 6 the tick's middle lies at top + 6, 7, 8, 7, 6, 5, 4, and each column
          // is three pixels high.
          const int y = k < 3 ? top + 6 + k : top + 8 - (k - 2);
          fill(dc, 3 + k, y - 1, 4 + k, y + 2, kColourWindowText);
        }
    } else {
      GdiHandle brush = gdi_create_solid_brush(kColourWindow), pen = gdi_create_pen(kGdiPsSolid, 1, kColourFrame);
      GdiHandle ob = gdi_select_object(dc, brush), op = gdi_select_object(dc, pen);
      gdi_ellipse(dc, 0, top, kCtlCheckSize, top + kCtlCheckSize);
      // Brush and pen are taken out of the device context before they are deleted; they are made
      // for this one circle and not shared as those of solid are.
      gdi_select_object(dc, ob);
      gdi_select_object(dc, op);
      gdi_delete_object(brush);
      gdi_delete_object(pen);
      if (c->check) fill(dc, 4, top + 4, kCtlCheckSize - 4, top + kCtlCheckSize - 4, kColourWindowText);
    }
    const std::u16string shown =
        wider_than(dc, c->text, tw, w - kCtlCheckText) ? fitting(dc, c->text, w - kCtlCheckText) : c->text;
    text_at(dc, kCtlCheckText, (hh - lh) / 2, shown);
    // Measured again for the text as shown, since the cut one is shorter and the focus frame is to
    // fit around it.
    const int sw = text_width(dc, shown.data(), static_cast<int>(shown.size()));
    if (c->focused)
      frame(dc, kCtlCheckText - 2, (hh - lh) / 2, std::min(w, kCtlCheckText + 2 + sw), (hh + lh) / 2, kColourFrame);
    return;
  }
  // Push buttons: a raised box, sunken while pushed; the default one framed in black.
  int inset = 0;
  if (type == kBsDefPushButton) {
    frame(dc, 0, 0, w, hh, kColourWindowText);
    inset = 1;
  }
  // The default button's black frame takes the outermost pixel, so the bevel moves in by one to
  // leave it visible.
  bevel(dc, inset, inset, w - inset, hh - inset, c->pressed != 0);
  if (c->style & (kBsIcon | kBsBitmap)) {
    int iw = 0, ih = 0;
    gdi_bitmap_size(c->image, &iw, &ih);
    blit_image(dc, c->image, (w - iw) / 2, (hh - ih) / 2);
  } else {
    // The text of a pushed button moves one pixel right and down along with the sunken edge.
    text_at(dc, (w - tw) / 2 + (c->pressed ? 1 : 0), (hh - lh) / 2 + (c->pressed ? 1 : 0), c->text);
  }
  if (c->focused) frame(dc, 3, 3, w - 3, hh - 3, kColourShadow);
}

// A password shows one asterisk for each UTF-16 unit, so positions in the shown text are the same
// as in the real one, and selection and caret need no conversion.
std::u16string shown_text(const Control *c) {
  return (c->style & kEsPassword) ? std::u16string(c->text.size(), u'*') : c->text;
}

// The frame, selection, text and caret of an edit w x hh at (ox, oy); the
// background is filled already.
void paint_edit_body(GdiHandle dc, int ox, int oy, int w, int hh, const std::u16string &s, uint32_t style, bool focused,
                     int sel_start, int sel_end, int *scroll_x) {
  frame(dc, ox, oy, ox + w, oy + hh, kColourFrame);
  const int lh = line_height(dc), y = oy + (hh - lh) / 2;
  const int tw = text_width(dc, s.data(), static_cast<int>(s.size()));
  const int room = w - 2 * kCtlTextInset;
  int x0 = kCtlTextInset;
  if ((style & 3) == kEsCenter) x0 = (w - tw) / 2;
  if ((style & 3) == kEsRight) x0 = w - kCtlTextInset - tw;
  // Auto-scroll keeps the caret in view.
  const int caret = text_width(dc, s.data(), sel_end);
  // A text wider than the room is laid out from the left whatever its alignment. With a room of
  // 100, a caret at pixel 130 sets the scroll to 30; when the caret then moves to 20, the scroll
  // becomes 20; in between it stays, so the text does not move with each step.
  if ((style & kEsAutoHScroll) && tw > room) {
    x0 = kCtlTextInset;
    if (caret - *scroll_x > room) *scroll_x = caret - room;
    if (caret < *scroll_x) *scroll_x = caret;
    x0 -= *scroll_x;
  } else {
    *scroll_x = 0;
  }
  x0 += ox;
  const int a = std::min(sel_start, sel_end), b = std::max(sel_start, sel_end);
  // The clip leaves the one-pixel frame free, so a scrolled text cannot draw over it.
  GdiRect clip{ox + 1, oy + 1, ox + w - 1, oy + hh - 1};
  gdi_select_clip_rect(dc, &clip);
  if (focused && a < b) {
    const int xa = x0 + text_width(dc, s.data(), a), xb = x0 + text_width(dc, s.data(), b);
    fill(dc, xa, y, xb, y + lh, kColourSelection);
  }
  text_at(dc, x0, y, s);
  // The caret is a one-pixel bar at sel_end, drawn even when a range is selected.
  if (focused) fill(dc, x0 + caret, y, x0 + caret + 1, y + lh, kColourWindowText);
  gdi_select_clip_rect(dc, nullptr);
}

// A read-only edit asks for the colours of a static and falls back to the button face, so it looks
// like one that takes no input.
void paint_edit(WinHandle h, Control *c, GdiHandle dc, int w, int hh) {
  background(h, dc, (c->style & kEsReadOnly) ? kWmCtlColorStatic : kWmCtlColorEdit,
             (c->style & kEsReadOnly) ? kColourButtonFace : kColourWindow, w, hh);
  paint_edit_body(dc, 0, 0, w, hh, shown_text(c), c->style, c->focused != 0, c->sel_start, c->sel_end, &c->scroll_x);
}

// Draws up to rows items from the first one shown, and stops early when the items run out. Only
// the text moves with shift_x; the selection bar spans the width in any case. The caller sets the
// clip where a text may be too wide.
void paint_items(GdiHandle dc, const Control *c, int top_y, int w, int rows, int lh, int shift_x) {
  for (int r = 0; r < rows; ++r) {
    const int i = c->top + r;
    if (i >= static_cast<int>(c->items.size())) break;
    const int y = top_y + r * lh;
    if (i == c->selected) {
      fill(dc, 1, y, w - 1, y + lh, kColourSelection);
      const uint32_t old = gdi_set_text_colour(dc, kColourWindow);
      text_at(dc, kCtlTextInset - shift_x, y, c->items[i]);
      gdi_set_text_colour(dc, old);
    } else {
      text_at(dc, kCtlTextInset - shift_x, y, c->items[i]);
    }
  }
}

void paint_list(WinHandle h, Control *c, GdiHandle dc, int w, int hh) {
  background(h, dc, kWmCtlColorListBox, kColourWindow, w, hh);
  const int lh = std::max(1, line_height(dc));
  GdiRect clip{1, 1, w - 1, hh - 1};
  gdi_select_clip_rect(dc, &clip);
  // Rounded up, unlike in list_rows, so that a last row with room for just a part of it is painted
  // too: a height of 52 and lines of 16 give (50 + 15) / 16 = 4 rows here and 3 there.
  paint_items(dc, c, 1, w, (hh - 2 + lh - 1) / lh, lh, c->shift_x);
  if (c->focused) {  // around the selected item, or the first one shown
    const int row = c->selected >= c->top ? c->selected - c->top : 0;
    focus_frame(dc, 1, 1 + row * lh, w - 1, 1 + (row + 1) * lh);
  }
  gdi_select_clip_rect(dc, nullptr);
  // The frame is drawn after the clip is lifted, as the clip shuts out its pixels.
  frame(dc, 0, 0, w, hh, kColourFrame);
}

void paint_combo(WinHandle h, Control *c, GdiHandle dc, int w, int hh) {
  background(h, dc, kWmCtlColorListBox, kColourWindow, w, hh);
  // Just the field is painted here; the items of an open list are drawn by dropdown_proc in its
  // own window.
  const int lh = std::max(1, line_height(dc)), fh = std::min(c->field_height, hh);
  frame(dc, 0, 0, w, fh, kColourFrame);
  bevel(dc, w - kCtlArrowSize, 1, w - 1, fh - 1, false);
  triangle(dc, w - kCtlArrowSize / 2 - 1, fh / 2, 3);
  // The text stays in the field left of the button.
  if (c->selected >= 0 && c->selected < static_cast<int>(c->items.size()))
    text_at(dc, kCtlTextInset, (fh - lh) / 2,
            fitting(dc, c->items[c->selected], w - kCtlArrowSize - kCtlTextInset - 1));
  if (c->focused) focus_frame(dc, 2, 2, w - kCtlArrowSize - 1, fh - 2);
}

// The control's bar, its thumb where it is dragged to.
LayerBar control_bar(const Control *c, int w, int hh) {
  const bool vert = (c->style & kSbsVert) != 0;
  return layer_bar(vert ? hh : w, c->minimum, c->maximum, 0, c->dragging ? c->drag_pos : c->pos);
}

void paint_scroll(WinHandle h, Control *c, GdiHandle dc, int w, int hh) {
  background(h, dc, kWmCtlColorScrollBar, kColourButtonFace, w, hh);
  const bool vert = (c->style & kSbsVert) != 0;
  const LayerBar p = control_bar(c, w, hh);
  layer_paint_bar(dc, 0, 0, w, hh, vert, p, false);
  if (c->focused && p.enabled) {
    if (vert) focus_frame(dc, 3, p.thumb + 3, w - 3, p.thumb + p.thumb_length - 3);
    else focus_frame(dc, p.thumb + 3, 3, p.thumb + p.thumb_length - 3, hh - 3);
  }
}

// The chosen font must be in the device context before the kind's painter runs, because the
// painters measure with whatever is selected there. It is taken out again before the painting
// ends.
void paint(WinHandle h, Control *c) {
  GdiHandle dc = win_begin_paint(h);
  if (!dc) return;
  GdiRect r{};
  win_get_client_rect(h, &r);
  GdiHandle old = gdi_select_object(dc, font_of(c));
  switch (c->kind) {
    case kStatic: paint_static(h, c, dc, r.right, r.bottom); break;
    case kButton: paint_button(h, c, dc, r.right, r.bottom); break;
    case kEdit: paint_edit(h, c, dc, r.right, r.bottom); break;
    case kListBox: paint_list(h, c, dc, r.right, r.bottom); break;
    case kComboBox: paint_combo(h, c, dc, r.right, r.bottom); break;
    case kScrollBar: paint_scroll(h, c, dc, r.right, r.bottom); break;
    default: break;
  }
  gdi_select_object(dc, old);
  win_end_paint(h, dc);
}

intptr_t dropdown_scroll(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp);
void list_sync(WinHandle h, Control *c);

// The pop-up of an open drop-down list paints the control's items.
intptr_t dropdown_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  // Scrolling is handled before the painting; what is neither of them goes to the default
  // procedure.
  if (m == kWmVScroll || m == kWmMouseWheel) return dropdown_scroll(h, m, wp, lp);
  if (m != kWmPaint) return win_default_proc(h, m, wp, lp);
  WinHandle owner = static_cast<WinHandle>(win_get_data(h));
  // The owner is looked up at each painting. Without it the window still begins and ends its
  // painting and draws an empty frame.
  Control *c = owner ? control(owner) : nullptr;
  GdiHandle dc = win_begin_paint(h);
  if (!dc) return 0;
  GdiRect r{};
  win_get_client_rect(h, &r);
  if (c) {
    GdiHandle old = gdi_select_object(dc, font_of(c));
    // The parent is asked in the name of the combo box, not of this window, so the open list gets
    // the same colours as the field.
    background(owner, dc, kWmCtlColorListBox, kColourWindow, r.right, r.bottom);
    const int lh = std::max(1, line_height(dc));
    paint_items(dc, c, 1, r.right, (r.bottom - 2) / lh, lh, 0);
    gdi_select_object(dc, old);
  }
  frame(dc, 0, 0, r.right, r.bottom, kColourWindowText);
  win_end_paint(h, dc);
  return 0;
}

// ---- Behaviour -----------------------------------------------------------------------------

int item_height(const Control *c) {
  return std::max(1, line_height(MeasureDc(c)));
}

// The mark changes before the parent is told, so a parent that asks for kBmGetCheck in its handler
// reads the new state. Mouse, space key and kBmClick all come through here.
void click_button(WinHandle h, Control *c) {
  const uint32_t type = c->style & kBsTypeMask;
  if (type == kBsAutoCheckBox) c->check = !c->check;
  if (type == kBsAutoRadioButton) c->check = 1;
  win_invalidate(h);
  notify(h, kBnClicked);
}

// Replaces the selection of an edit with text, as typing does.
void edit_replace(WinHandle h, Control *c, const std::u16string &with) {
  const int a = std::min(c->sel_start, c->sel_end), b = std::max(c->sel_start, c->sel_end);
  c->text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), with);
  c->sel_start = c->sel_end = a + static_cast<int>(with.size());
  win_invalidate(h);
  notify(h, kEnUpdate);
  notify(h, kEnChange);
}

// The length itself is allowed, as the caret can stand after the last character.
int clamp_index(const Control *c, int i) {
  return std::clamp(i, 0, static_cast<int>(c->text.size()));
}

// Chooses item i, brought into range, so callers may pass positions past either end. A rows of 0
// leaves the scrolling alone, for a list that is not open. tell is false when a program sets the
// choice; the parent then hears nothing.
void list_select(WinHandle h, Control *c, int i, int rows, bool tell) {
  const int n = static_cast<int>(c->items.size());
  if (n == 0 || (c->style & kLbsNoSel)) return;
  i = std::clamp(i, 0, n - 1);
  const bool changed = i != c->selected;
  c->selected = i;
  if (rows > 0) {
    if (i < c->top) c->top = i;
    // Scrolls by just as much as needed: with 5 rows from top 0, item 7 moves top to 3 and becomes
    // the last row.
    if (i >= c->top + rows) c->top = i - rows + 1;
  }
  list_sync(h, c);
  win_invalidate(h);
  if (c->popup) win_invalidate(c->popup);
  if (tell && changed) {
    if (c->kind == kComboBox) notify(h, kCbnSelChange);
    else if (c->style & kLbsNotify) notify(h, kLbnSelChange);
  }
}

// Counts whole rows, without the frame's two lines, and gives at least 1 even for a client too
// small for one, so that scrolling by pages still moves.
int list_rows(WinHandle h, const Control *c) {
  GdiRect r{};
  win_get_client_rect(h, &r);
  return std::max(1, (r.bottom - 2) / item_height(c));
}

// ---- Scrolling lists ------------------------------------------------------------------------
// A list scrolls by items up and down and by pixels sideways, as far as its
// widest item (no farther than the horizontal extent it was given, and not
// at all without one).  Its bars show when it holds more than it shows
// (always, greyed when it does not, with LBS_DISABLENOSCROLL).  A drop-down
// list's open list scrolls the same way, by the control's first item shown.

// The widest item's width with the insets, measured once until the items or the font change.
int list_content_width(Control *c) {
  if (c->extent <= 0) return 0;
  if (c->widest < 0) {
    const MeasureDc dc(c);
    // Set to 0 first, so that an empty list counts as measured and is not measured again.
    c->widest = 0;
    for (const std::u16string &s : c->items)
      c->widest = std::max(c->widest, text_width(dc, s.data(), static_cast<int>(s.size())));
  }
  return std::min(c->extent, c->widest + 2 * kCtlTextInset);
}

// The first item shown and the pixels scrolled, kept within what there is to show.
void list_clamp(WinHandle h, Control *c) {
  GdiRect r{};
  win_get_client_rect(h, &r);
  const int n = static_cast<int>(c->items.size());
  c->top = std::clamp(c->top, 0, std::max(0, n - list_rows(h, c)));
  c->shift_x = std::clamp(c->shift_x, 0, std::max(0, list_content_width(c) - r.right));
}

// The bars' positions follow the list's.
void list_sync(WinHandle h, Control *c) {
  if (c->kind == kListBox && c->bars) {
    WinScrollInfo v{kSifPos, 0, 0, 0, c->top, 0, 0};
    win_set_scroll_info(h, kSbVert, &v, 0);
    WinScrollInfo hz{kSifPos, 0, 0, 0, c->shift_x, 0, 0};
    win_set_scroll_info(h, kSbHorz, &hz, 0);
  }
  if (c->popup) {
    WinScrollInfo v{kSifPos, 0, 0, 0, c->top, 0, 0};
    win_set_scroll_info(c->popup, kSbVert, &v, 1);
  }
}

// Shows the bars the list needs (each one shown takes room from the
// client, so the choice is made again with it) and sets their ranges.
void list_bars(WinHandle h, Control *c) {
  // A kWmSize that arrives while the bars are being shown or hidden would call this again;
  // laying_out makes that inner call return, and the outer one goes on with the new client size.
  if (c->kind != kListBox || !c->bars || c->laying_out) return;
  c->laying_out = 1;
  const bool keep = (c->style & kLbsDisableNoScroll) != 0;
  const int n = static_cast<int>(c->items.size()), lh = item_height(c);
  const int content = (c->bars & kWsHScroll) ? list_content_width(c) : 0;
  GdiRect r{}, v{}, hz{};
  win_get_client_rect(h, &r);
  // The space of a bar already shown is added back, so the choice starts from the list's full size
  // and does not depend on which bars are there now.
  const int width = r.right + (win_bar_rect(h, kSbVert, &v) ? v.right - v.left : 0);
  const int height = r.bottom + (win_bar_rect(h, kSbHorz, &hz) ? hz.bottom - hz.top : 0);
  bool vs = false, hs = false;
  // Each pass uses the bars found in the one before, and a bar can just call for another, never
  // remove it. With 10 lines of 10 pixels, a height of 102 and an item too wide, pass one finds 10
  // rows and asks for the horizontal bar; if that is 16 high, pass two finds 8 rows and asks for
  // the vertical one; pass three checks the width left beside it.
  for (int pass = 0; pass < 3; ++pass) {
    const int cw = width - (vs ? kVScrollWidth : 0), ch = height - (hs ? kHScrollHeight : 0);
    vs = (c->bars & kWsVScroll) && (keep || n > std::max(1, (ch - 2) / lh));
    hs = (c->bars & kWsHScroll) && (keep || content > cw);
  }
  const uint32_t style = win_get_style(h);
  // The window's style tells which bars are shown now, so a bar is touched only when its state is
  // to change.
  if (vs != ((style & kWsVScroll) != 0)) win_show_scroll_bar(h, kSbVert, vs);
  if (hs != ((style & kWsHScroll) != 0)) win_show_scroll_bar(h, kSbHorz, hs);
  list_clamp(h, c);
  // The client is read again, as a bar shown or hidden above has changed it; the page sizes below
  // must match the new one.
  win_get_client_rect(h, &r);
  const WinScrollInfo vi{kSifAll, 0, std::max(0, n - 1), list_rows(h, c), c->top, 0, 0};
  win_set_scroll_info(h, kSbVert, &vi, 0);
  const WinScrollInfo hi{kSifAll, 0, std::max(0, content - 1), r.right, c->shift_x, 0, 0};
  win_set_scroll_info(h, kSbHorz, &hi, 0);
  c->laying_out = 0;
}

// Scrolls a list (or an open list) to show from item top and pixel shift_x on.
void list_scroll_to(WinHandle h, Control *c, int top, int shift_x) {
  c->top = top;
  c->shift_x = shift_x;
  if (c->kind == kListBox) list_clamp(h, c);
  list_sync(h, c);
  win_invalidate(h);
}

// Where the thumb of a request is: the whole track position while the
// bar's thumb is dragged, else the request's 16 bits.
int thumb_of(const WinScrollInfo &s, uintptr_t wp) {
  // The request carries 16 bits, so a position of 70000 would arrive as 4464; the bar's own record
  // has it whole.
  return s.tracking ? s.track_pos : win_high_word(static_cast<intptr_t>(wp));
}

// The step of a scroll request from a position: a line, a page, the thumb,
// the ends; false for the others.
bool scroll_target(uintptr_t wp, int pos, int line, int page, int end, int track, int *to) {
  switch (win_low_word(static_cast<intptr_t>(wp))) {
    case kSbLineUp: *to = pos - line; return true;
    case kSbLineDown: *to = pos + line; return true;
    case kSbPageUp: *to = pos - page; return true;
    case kSbPageDown: *to = pos + page; return true;
    case kSbThumbTrack:
    case kSbThumbPosition: *to = track; return true;
    case kSbTop: *to = 0; return true;
    case kSbBottom: *to = end; return true;
    default: return false;
  }
}

// Items a turn of the wheel scrolls: three a notch, as the system's lists do.
int wheel_items(uintptr_t wp) {
  const int delta = static_cast<int16_t>(win_high_word(static_cast<intptr_t>(wp)));
  // A notch is 120, and turning away from the user is positive. A delta of -240 is two notches
  // down and gives 6 items; a delta of 40, less than a notch, still counts as one and gives -3.
  const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : delta < 0 ? -1 : 0);
  return -3 * notches;
}

// A list's own bars and the wheel.
intptr_t list_scroll(WinHandle h, Control *c, uint32_t m, uintptr_t wp) {
  const int n = static_cast<int>(c->items.size()), rows = list_rows(h, c);
  if (m == kWmMouseWheel) {
    list_scroll_to(h, c, c->top + wheel_items(wp), c->shift_x);
    return 0;
  }
  const int bar = m == kWmVScroll ? kSbVert : kSbHorz;
  WinScrollInfo s{};
  win_get_scroll_info(h, bar, &s);
  int to;
  if (bar == kSbVert) {
    if (scroll_target(wp, c->top, 1, rows, n, thumb_of(s, wp), &to)) list_scroll_to(h, c, to, c->shift_x);
  } else {
    GdiRect r{};
    win_get_client_rect(h, &r);
    GdiTextMetrics tm{};
    gdi_get_text_metrics(MeasureDc(c), &tm);
    // Sideways a line is the average width of a character, at least one pixel, and a page is the
    // width of the client.
    if (scroll_target(wp, c->shift_x, std::max(1, tm.average_char_width), r.right, list_content_width(c),
                      thumb_of(s, wp), &to))
      list_scroll_to(h, c, c->top, to);
  }
  return 0;
}

// The rows the open list of a drop-down list shows.
int dropped_rows(const Control *c) {
  GdiRect r{};
  if (!c->popup || !win_get_client_rect(c->popup, &r)) return 0;
  return std::max(1, (r.bottom - 2) / item_height(c));
}

intptr_t dropdown_scroll(WinHandle h, uint32_t m, uintptr_t wp, intptr_t) {
  WinHandle owner = static_cast<WinHandle>(win_get_data(h));
  Control *c = owner ? control(owner) : nullptr;
  // set_dropped clears popup before it destroys the window, so a scroll message that still reaches
  // the closing list ends here.
  if (!c || c->popup != h) return 0;
  const int n = static_cast<int>(c->items.size()), rows = dropped_rows(c);
  WinScrollInfo s{};
  win_get_scroll_info(h, kSbVert, &s);
  int to = c->top;
  if (m == kWmMouseWheel) to += wheel_items(wp);
  else if (!scroll_target(wp, c->top, 1, rows, n, thumb_of(s, wp), &to)) return 0;
  // Clamped here rather than by list_clamp, which reckons with the client of the control; for a
  // combo box that is the field and not the open list.
  c->top = std::clamp(to, 0, std::max(0, n - rows));
  list_sync(owner, c);
  win_invalidate(h);
  return 0;
}

// Where the open list of a drop-down list lies on the desktop: below the
// field, as wide as it, as high as the control was made less the field
// (above the field where the desktop ends below it; where it fits on
// neither side, on the roomier one, cut to the desktop: it scrolls then).
GdiRect dropped_rect(WinHandle h, const Control *c) {
  GdiRect r{};
  win_get_window_rect(h, &r);
  int height = std::max(2, c->full_height - c->field_height);
  WinMetrics m{};
  win_get_metrics(&m);
  const int below = m.desktop_height - r.bottom, above = r.top;
  // On a desktop 600 high, a field from 560 to 580 with a list of 100 has 20 below and 560 above,
  // so the list opens upward with its top at 460.
  bool up = r.bottom + height > m.desktop_height && r.top - height >= 0;
  // It fits on neither side: a field from 280 to 300 with a list of 400 has 300 below and 280
  // above, so it opens downward, cut to 300. The least height of 2 holds the two frame lines.
  if (height > below && height > above) {
    up = above > below;
    height = std::max(2, up ? above : below);
  }
  const int top = up ? r.top - height : r.bottom;
  return GdiRect{r.left, top, r.right, top + height};
}

intptr_t dropdown_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp);

// The open list is a pop-up of its own, owned by the control and kept above
// every window, so neither later siblings nor the dialog's edge cut it; the
// control holds the pointer while it is open (a press on an item chooses
// it, any other press closes the list).  Closing it uncovers what it hid,
// whose pixels it never touched.
void set_dropped(WinHandle h, Control *c, int dropped) {
  // Repeated calls do nothing, so the loss of the focus may ask for a closed list to be closed.
  if (c->dropped == dropped) return;
  c->dropped = dropped;
  if (!dropped) {
    WinHandle popup = c->popup;
    // Cleared before the window goes, so that code run by messages during its destruction sees a
    // closed list and does not use the handle.
    c->popup = nullptr;
    if (popup) win_destroy_window(popup);
    if (win_get_capture() == h) win_release_capture();
    win_invalidate(h);
    return;
  }
  static std::once_flag once;
  std::call_once(once, [] { win_register_class(kDropDownClass, dropdown_proc, kCursorArrow, kColourWindow); });
  const GdiRect r = dropped_rect(h, c);
  // More items than the list shows: a scroll bar, and the chosen item in view.
  const int n = static_cast<int>(c->items.size()), rows = std::max(1, (r.bottom - r.top - 2) / item_height(c));
  const uint32_t bar = n > rows ? kWsVScroll : 0;
  c->popup =
      win_create_window(kDropDownClass, "", kWsPopup | bar, r.left, r.top, r.right - r.left, r.bottom - r.top, h, h);
  if (c->popup) {
    // The lower bound puts the chosen item in the last row, the upper one puts it in the first or
    // stops at a full last page. With 20 items, 5 rows and item 9 chosen, top must lie from 5 to
    // 9. With nothing chosen both bounds are 0.
    c->top = std::clamp(c->top, std::max(0, c->selected - rows + 1), std::max(0, std::min(c->selected, n - rows)));
    const WinScrollInfo info{kSifAll, 0, std::max(0, n - 1), rows, c->top, 0, 0};
    win_set_scroll_info(c->popup, kSbVert, &info, 0);
    // The pop-up must not take the focus: the combo box would get kWmKillFocus, and that closes
    // the list.
    win_set_no_activate(c->popup);
    win_set_topmost(c->popup, 1);
    win_show_window(c->popup, 1);
    win_update_window(c->popup);
  }
  win_set_capture(h);
  win_invalidate(h);
}

// A control's height without moving it in its parent.
void set_control_height(WinHandle h, int height) {
  // The window rectangle is in screen coordinates while a child is moved in those of its parent,
  // hence the conversion of the corner.
  GdiRect r{};
  win_get_window_rect(h, &r);
  int x = r.left, y = r.top;
  win_screen_to_client(win_get_parent(h), &x, &y);
  win_move_window(h, x, y, r.right - r.left, height);
}

void scroll_notify(WinHandle h, const Control *c, int code, int pos) {
  const uint32_t message = (c->style & kSbsVert) ? kWmVScroll : kWmHScroll;
  // Only 16 bits of the position travel, as -1 becoming 0xFFFF. The code says what was asked for;
  // the bar does not change pos itself, which is left to the parent's kSbmSetPos.
  const uintptr_t wp = (static_cast<uintptr_t>(code) & 0xFFFF) | ((static_cast<uintptr_t>(pos) & 0xFFFF) << 16);
  win_send_message(win_get_parent(h), message, wp, reinterpret_cast<intptr_t>(h));
}

// Handles the text and font messages that the kinds have in common. The answer -1 means the
// message is not one of them and control_proc goes on with it; 0 counts as handled.
intptr_t text_message(Control *c, WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  switch (m) {
    case kWmSetText: {
      const auto *s = reinterpret_cast<const char16_t *>(lp);
      c->text = s ? std::u16string(s) : std::u16string();
      c->sel_start = c->sel_end = 0;
      win_invalidate(h);
      if (c->kind == kEdit) {
        notify(h, kEnUpdate);
        notify(h, kEnChange);
      }
      return 1;
    }
    case kWmGetText: {
      auto *out = reinterpret_cast<char16_t *>(lp);
      const int cap = static_cast<int>(wp);
      if (!out || cap < 1) return 0;
      // The capacity includes the terminator: "hello" into 4 units copies "hel", ends it with a
      // zero and returns 3.
      const int n = std::min(cap - 1, static_cast<int>(c->text.size()));
      std::copy(c->text.begin(), c->text.begin() + n, out);
      out[n] = 0;
      return n;
    }
    case kWmGetTextLength:
      return static_cast<intptr_t>(c->text.size());
    case kWmSetFont:
      c->font = reinterpret_cast<GdiHandle>(wp);
      if (lp) win_invalidate(h);
      return 0;
    case kWmGetFont:
      return reinterpret_cast<intptr_t>(c->font);
    default:
      return -1;
  }
}

// After items came or went: the widest is kept up to date as items come
// (measured only for lists that scroll sideways), and the bars follow.
void items_changed(WinHandle h, Control *c, const std::u16string *added) {
  // A new item can just raise the maximum, so it alone is measured. While widest is -1 nothing is
  // added, as the next full measuring will include the item.
  if (added && c->widest >= 0 && (c->bars & kWsHScroll) && c->extent > 0) {
    c->widest = std::max(c->widest, text_width(MeasureDc(c), added->data(), static_cast<int>(added->size())));
  }
  list_bars(h, c);
  win_invalidate(h);
}

// Serves list boxes and combo boxes, whose messages differ in number but mostly not in effect. The
// answer -2 means not handled here, because -1 is a proper answer: it is what the current
// selection gives when nothing is chosen.
intptr_t items_message(Control *c, WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  const bool combo = c->kind == kComboBox;
  const int n = static_cast<int>(c->items.size());
  const auto text = [lp]() { return lp ? std::u16string(reinterpret_cast<const char16_t *>(lp)) : std::u16string(); };
  if (m == (combo ? kCbAddString : kLbAddString)) {
    c->items.push_back(text());
    items_changed(h, c, &c->items.back());
    return n;
  }
  if (!combo && m == kLbInsertString) {
    // A position below zero or past the end appends the item; the returned index tells where it
    // went.
    const int at = static_cast<int>(wp) < 0 || static_cast<int>(wp) > n ? n : static_cast<int>(wp);
    c->items.insert(c->items.begin() + at, text());
    items_changed(h, c, &c->items[at]);
    return at;
  }
  if (m == (combo ? kCbDeleteString : kLbDeleteString)) {
    if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= n) return kLbErr;
    c->items.erase(c->items.begin() + static_cast<long>(wp));
    if (c->selected >= n - 1) c->selected = -1;
    // The item removed may have been the widest, so the width has to be measured anew.
    c->widest = -1;
    items_changed(h, c, nullptr);
    return n - 1;
  }
  if (m == (combo ? kCbResetContent : kLbResetContent)) {
    c->items.clear();
    c->selected = -1;
    c->top = 0;
    c->shift_x = 0;
    c->widest = -1;
    items_changed(h, c, nullptr);
    return 0;
  }
  if (m == (combo ? kCbSetCurSel : kLbSetCurSel)) {
    const int i = static_cast<int>(wp);
    c->selected = i >= 0 && i < n ? i : -1;
    // A list box scrolls to the choice at once; a combo box leaves that to set_dropped when the
    // list opens. The parent is not told of a choice made by message.
    if (c->selected >= 0 && !combo) list_select(h, c, i, list_rows(h, c), false);
    win_invalidate(h);
    return c->selected >= 0 || i == -1 ? c->selected : kLbErr;
  }
  if (m == (combo ? kCbGetCurSel : kLbGetCurSel)) return c->selected;
  if (m == (combo ? kCbGetCount : kLbGetCount)) return n;
  if (m == (combo ? kCbGetLbText : kLbGetText)) {
    if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= n || !lp) return kLbErr;
    const std::u16string &s = c->items[wp];
    auto *out = reinterpret_cast<char16_t *>(lp);
    std::copy(s.begin(), s.end(), out);
    out[s.size()] = 0;
    return static_cast<intptr_t>(s.size());
  }
  if (!combo && m == kLbGetTextLen)
    return static_cast<int>(wp) >= 0 && static_cast<int>(wp) < n ? static_cast<intptr_t>(c->items[wp].size()) : kLbErr;
  if (!combo && m == kLbSetTopIndex) {
    list_scroll_to(h, c, static_cast<int>(wp), c->shift_x);
    return 0;
  }
  if (!combo && m == kLbGetTopIndex) return c->top;
  if (!combo && m == kLbSetHorizontalExtent) {
    c->extent = static_cast<int>(wp);
    list_bars(h, c);
    win_invalidate(h);
    return 0;
  }
  if (m == kLbGetItemHeight) return item_height(c);
  if (combo && m == kCbShowDropDown) {
    set_dropped(h, c, wp ? 1 : 0);
    return 1;
  }
  if (combo && m == kCbGetDroppedState) return c->dropped;
  if (combo && m == kCbSetDroppedWidth) {
    c->dropped_width = static_cast<int>(wp);
    return c->dropped_width;
  }
  if (combo && m == kCbGetDroppedWidth) {
    GdiRect r{};
    win_get_client_rect(h, &r);
    return std::max(r.right, c->dropped_width);
  }
  return -2;
}

intptr_t control_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  Control *c = control(h);
  // Covers messages that come before kWmCreate has made the Control and after kWmDestroy has taken
  // it away.
  if (!c) return win_default_proc(h, m, wp, lp);
  if (m == kWmDestroy) {
    {
      std::lock_guard<std::mutex> lock(g_lock);
      // The entry leaves the map before the Control is deleted, so that a lookup cannot return a
      // deleted one.
      g_controls.erase(h);
    }
    delete c;
    return 0;
  }
  if (m == kWmPaint) {
    paint(h, c);
    return 0;
  }
  const intptr_t t = text_message(c, h, m, wp, lp);
  // A new font changes the widths and the row height, so the measured width is dropped and the
  // bars are chosen again. This stands before the return below because text_message has already
  // answered the message.
  if (m == kWmSetFont && c->kind == kListBox) {
    c->widest = -1;
    list_bars(h, c);
  }
  if (t != -1) return t;
  if (m == kWmStyleChanged) {
    c->style = static_cast<uint32_t>(lp) & 0xFFFF;
    win_invalidate(h);
    return 0;
  }
  if (m == kWmSetFocus || m == kWmKillFocus) {
    c->focused = m == kWmSetFocus;
    // A list left open would keep the pointer captured while the user works elsewhere.
    if (c->kind == kComboBox && !c->focused) set_dropped(h, c, 0);
    if (c->kind == kEdit && c->focused) {  // what is typed replaces the text
      c->sel_start = 0;
      c->sel_end = static_cast<int>(c->text.size());
    }
    win_invalidate(h);
    return 0;
  }
  // The halves are sign-extended, because a captured pointer left of or above the control has
  // negative coordinates: 0xFFFB is -5.
  const int x = static_cast<int16_t>(win_low_word(lp)), y = static_cast<int16_t>(win_high_word(lp));
  switch (c->kind) {
    case kStatic:
      if (m == kStmSetImage) {
        GdiHandle previous = c->image;
        c->image = reinterpret_cast<GdiHandle>(lp);
        win_invalidate(h);
        return reinterpret_cast<intptr_t>(previous);
      }
      if (m == kWmLButtonUp && (c->style & kSsNotify)) notify(h, kStnClicked);
      return 0;
    case kButton:
      switch (m) {
        case kBmGetCheck: return c->check;
        case kBmSetCheck:
          c->check = wp ? 1 : 0;
          win_invalidate(h);
          return 0;
        // Bit values add up: a checked button with the focus gives 1 + 8 = 9, a pushed one without
        // either gives 4.
        case kBmGetState: return (c->check ? 1 : 0) | (c->pressed ? 4 : 0) | (c->focused ? 8 : 0);
        case kBmSetState:
          c->pressed = wp ? 1 : 0;
          win_invalidate(h);
          return 0;
        case kBmSetImage: {
          GdiHandle previous = c->image;
          c->image = reinterpret_cast<GdiHandle>(lp);
          win_invalidate(h);
          return reinterpret_cast<intptr_t>(previous);
        }
        case kBmClick: click_button(h, c); return 0;
        case kWmLButtonDown:
          win_set_focus(h);
          // With the capture the release arrives even when the pointer has left the button, so the
          // pushed look is always undone by it.
          win_set_capture(h);
          c->pressed = 1;
          win_invalidate(h);
          return 0;
        case kWmLButtonUp: {
          if (win_get_capture() == h) win_release_capture();
          GdiRect r{};
          win_get_client_rect(h, &r);
          // A click needs the press to have begun here and the release to fall inside; dragging
          // off the button before letting go cancels it.
          const bool inside = c->pressed && x >= 0 && y >= 0 && x < r.right && y < r.bottom;
          c->pressed = 0;
          win_invalidate(h);
          if (inside) click_button(h, c);
          return 0;
        }
        case kWmKeyUp:
          // Acts on the release, as a key held down repeats its key-down message and would click
          // again and again.
          if (wp == static_cast<uintptr_t>(kVkSpace)) click_button(h, c);
          return 0;
        default: return win_default_proc(h, m, wp, lp);
      }
    case kEdit:
      switch (m) {
        case kEmGetSel: {
          const auto a = static_cast<uint32_t>(std::min(c->sel_start, c->sel_end));
          const auto b = static_cast<uint32_t>(std::max(c->sel_start, c->sel_end));
          if (wp) *reinterpret_cast<uint32_t *>(wp) = a;
          if (lp) *reinterpret_cast<uint32_t *>(lp) = b;
          // The packed answer has 16 bits for each end; the two pointers, where given, receive the
          // full positions.
          return static_cast<intptr_t>(a | (b << 16));
        }
        case kEmSetSel: {
          const int a = static_cast<int>(static_cast<intptr_t>(wp)), b = static_cast<int>(lp);
          // A negative start removes the selection and leaves the caret. A negative end stands for
          // the end of the text, so 0 and -1 select everything.
          if (a < 0) {
            c->sel_start = c->sel_end;
          } else {
            c->sel_start = clamp_index(c, a);
            c->sel_end = b < 0 ? static_cast<int>(c->text.size()) : clamp_index(c, b);
          }
          win_invalidate(h);
          return 1;
        }
        case kEmSetReadOnly:
          c->style = wp ? (c->style | kEsReadOnly) : (c->style & ~kEsReadOnly);
          win_invalidate(h);
          return 1;
        case kWmChar:
          if (c->style & kEsReadOnly) return 0;
          if (wp == 8) {
            // Backspace with nothing selected first selects the unit before the caret, then
            // deletes it as a selection. At the start of the text nothing is selected, so nothing
            // changes and the parent is not told.
            if (c->sel_start == c->sel_end && c->sel_end > 0) c->sel_start = c->sel_end - 1;
            if (c->sel_start != c->sel_end) edit_replace(h, c, u"");
          } else if (wp >= 32 && wp != 127 && wp <= 0xFFFF) {
            edit_replace(h, c, std::u16string(1, static_cast<char16_t>(wp)));
          } else if (wp > 0xFFFF && wp <= 0x10FFFF) {
            // A character beyond 16 bits is stored as a surrogate pair: 0x1F600 leaves v = 0xF600,
            // which gives D83D and DE00.
            const uint32_t v = static_cast<uint32_t>(wp) - 0x10000;
            const char16_t pair[2] = {static_cast<char16_t>(0xD800 + (v >> 10)),
                                      static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
            edit_replace(h, c, std::u16string(pair, 2));
          }
          return 0;
        case kWmKeyDown: {
          int at = c->sel_end;
          if (wp == static_cast<uintptr_t>(kVkLeft)) at = std::max(0, at - 1);
          else if (wp == static_cast<uintptr_t>(kVkRight)) at = clamp_index(c, at + 1);
          else if (wp == static_cast<uintptr_t>(kVkHome)) at = 0;
          else if (wp == static_cast<uintptr_t>(kVkEnd)) at = static_cast<int>(c->text.size());
          else return 0;
          // Moving the caret drops the selection, also when the caret is already at the end it
          // moves towards.
          c->sel_start = c->sel_end = at;
          win_invalidate(h);
          return 0;
        }
        case kWmLButtonDown: {
          win_set_focus(h);
          // The caret goes to the character boundary nearest the pointer.
          const MeasureDc dc(c);
          const std::u16string s = shown_text(c);
          int best = 0, dist = 1 << 30;
          // The end of the text is tried too, so i runs up to the size. The strict comparison
          // below gives a tie to the earlier boundary: with boundaries at 4 and 14, a press at 9
          // goes to the first.
          for (int i = 0; i <= static_cast<int>(s.size()); ++i) {
            const int d = std::abs(kCtlTextInset - c->scroll_x + text_width(dc, s.data(), i) - x);
            if (d < dist) {
              dist = d;
              best = i;
            }
          }
          c->sel_start = c->sel_end = best;
          win_invalidate(h);
          return 0;
        }
        default: return win_default_proc(h, m, wp, lp);
      }
    case kListBox:
    case kComboBox: {
      const intptr_t r = items_message(c, h, m, wp, lp);
      if (r != -2) return r;
      if (c->kind == kListBox && (m == kWmVScroll || m == kWmHScroll || m == kWmMouseWheel))
        return list_scroll(h, c, m, wp);
      if (c->kind == kListBox && m == kWmSize) {
        list_bars(h, c);
        return 0;
      }
      // The rows shown: the list's, or an open list's (the keys keep the choice in view).
      const int rows = c->kind == kListBox ? list_rows(h, c) : dropped_rows(c);
      if (m == kWmLButtonDown) {
        win_set_focus(h);
        const int lh = item_height(c);
        if (c->kind == kListBox) {
          // The frame's line is taken off first: with top 2 and lines of 16, a press at y 40 gives
          // 2 + 39 / 16 = item 4. A press below the last item chooses nothing.
          const int i = c->top + std::max(0, y - 1) / lh;
          if (i < static_cast<int>(c->items.size())) {
            // A second press on the item soon after the first is a double click.
            const auto now = std::chrono::steady_clock::now();
            const bool twice = i == c->click_item && now - c->click_time < std::chrono::milliseconds(kCtlDoubleClickMs);
            // Forgotten after a double click, so that a third quick press starts a new one instead
            // of making another.
            c->click_item = twice ? -1 : i;
            c->click_time = now;
            list_select(h, c, i, rows, true);
            if (twice && (c->style & kLbsNotify)) notify(h, kLbnDblClk);
          }
        } else if (!c->dropped) {
          set_dropped(h, c, 1);
        } else {
          // The control holds the pointer: the press is in its client
          // coordinates, wherever it is.
          int i = -1;
          if (c->popup) {
            GdiRect pr{};
            win_get_window_rect(c->popup, &pr);
            int dx = x, dy = y;
            win_client_to_screen(h, &dx, &dy);
            // The pop-up's first and last lines are its frame and choose nothing. With its top at
            // 200 and lines of 16, a press at 234 is in row 33 / 16 = 2.
            if (dx >= pr.left && dx < pr.right && dy > pr.top && dy < pr.bottom - 1) i = c->top + (dy - pr.top - 1) / lh;
          }
          // The item was worked out before this, as closing clears the pop-up. The list is closed
          // before the choice is made, so a parent told of the change finds it closed.
          set_dropped(h, c, 0);
          if (i >= 0 && i < static_cast<int>(c->items.size())) list_select(h, c, i, 0, true);
        }
        return 0;
      }
      if (m == kWmKeyDown && c->kind == kListBox && (c->style & kLbsNoSel)) {
        // A list without a selection (a scrolled text) scrolls by the keys.
        const int code = wp == static_cast<uintptr_t>(kVkUp)      ? kSbLineUp
                         : wp == static_cast<uintptr_t>(kVkDown)  ? kSbLineDown
                         : wp == static_cast<uintptr_t>(kVkPrior) ? kSbPageUp
                         : wp == static_cast<uintptr_t>(kVkNext)  ? kSbPageDown
                         : wp == static_cast<uintptr_t>(kVkHome)  ? kSbTop
                         : wp == static_cast<uintptr_t>(kVkEnd)   ? kSbBottom
                                                                  : -1;
        return code >= 0 ? list_scroll(h, c, kWmVScroll, static_cast<uintptr_t>(code)) : 0;
      }
      if (m == kWmKeyDown) {
        const int n = static_cast<int>(c->items.size());
        int i = c->selected;
        if (wp == static_cast<uintptr_t>(kVkUp)) i = std::max(0, i - 1);
        else if (wp == static_cast<uintptr_t>(kVkDown)) i = i + 1;
        else if (wp == static_cast<uintptr_t>(kVkHome)) i = 0;
        else if (wp == static_cast<uintptr_t>(kVkEnd)) i = n - 1;
        else if (wp == static_cast<uintptr_t>(kVkPrior)) i = std::max(0, i) - std::max(1, rows - 1);
        else if (wp == static_cast<uintptr_t>(kVkNext)) i = i + std::max(1, rows - 1);
        else if (c->kind == kComboBox && (wp == static_cast<uintptr_t>(kVkReturn) ||
                                          wp == static_cast<uintptr_t>(kVkEscape))) {
          // Both keys just close the list: the arrows have already changed the choice, and Escape
          // does not bring the former one back.
          set_dropped(h, c, 0);
          return 0;
        } else {
          return 0;
        }
        list_select(h, c, i, rows, true);
        return 0;
      }
      return win_default_proc(h, m, wp, lp);
    }
    case kScrollBar: {
      const bool vert = (c->style & kSbsVert) != 0;
      switch (m) {
        case kSbmSetPos: {
          const int previous = c->pos;
          c->pos = std::clamp(static_cast<int>(wp), c->minimum, c->maximum);
          if (lp) win_invalidate(h);
          return previous;
        }
        case kSbmGetPos: return c->pos;
        case kSbmSetRange:
          c->minimum = static_cast<int>(wp);
          // A maximum below the minimum is raised to it, because std::clamp needs its bounds in
          // order.
          c->maximum = std::max(c->minimum, static_cast<int>(lp));
          c->pos = std::clamp(c->pos, c->minimum, c->maximum);
          win_invalidate(h);
          return 1;
        case kSbmGetRange:
          if (wp) *reinterpret_cast<int *>(wp) = c->minimum;
          if (lp) *reinterpret_cast<int *>(lp) = c->maximum;
          return 1;
        case kWmLButtonDown: {
          GdiRect r{};
          win_get_client_rect(h, &r);
          const LayerBar p = control_bar(c, r.right, r.bottom);
          const int along = vert ? y : x;
          win_set_capture(h);
          const int part = layer_bar_part(p, along);
          // A press on the thumb starts a drag: with the thumb at 40 and the press at 46, grab is
          // 6. Other parts send their request at once, and a negative part sends nothing.
          if (part == kSbThumbTrack) {
            c->dragging = 1;
            c->drag_pos = c->pos;
            c->grab = along - p.thumb;
          } else if (part >= 0) {
            scroll_notify(h, c, part, 0);
          }
          return 0;
        }
        case kWmMouseMove:
          if (c->dragging) {
            GdiRect r{};
            win_get_client_rect(h, &r);
            // The new position is worked out from the pointer less the grab distance, and goes
            // into drag_pos alone; pos waits for the parent.
            c->drag_pos = layer_bar_pos_at(control_bar(c, r.right, r.bottom), c->minimum, vert ? y : x, c->grab);
            win_invalidate(h);
            scroll_notify(h, c, kSbThumbTrack, c->drag_pos);
          }
          return 0;
        case kWmLButtonUp:
          if (win_get_capture() == h) win_release_capture();
          if (c->dragging) {
            // Cleared before the parent is told, so that from now on the bar is drawn from pos,
            // which the parent may set in its handler.
            c->dragging = 0;
            scroll_notify(h, c, kSbThumbPosition, c->drag_pos);
          }
          scroll_notify(h, c, kSbEndScroll, 0);
          return 0;
        case kWmKeyDown:
        case kWmKeyUp: {
          // With the focus, the arrows move by a line, Home and End to the ends.
          const int code = wp == static_cast<uintptr_t>(kVkLeft) || wp == static_cast<uintptr_t>(kVkUp) ? kSbLineUp
                           : wp == static_cast<uintptr_t>(kVkRight) || wp == static_cast<uintptr_t>(kVkDown)
                               ? kSbLineDown
                           : wp == static_cast<uintptr_t>(kVkHome) ? kSbTop
                           : wp == static_cast<uintptr_t>(kVkEnd)  ? kSbBottom
                                                                   : -1;
          // Letting go of a key ends the scrolling, as letting go of the mouse button does, so
          // parents see the same sequence for both.
          if (code >= 0) scroll_notify(h, c, m == kWmKeyDown ? code : kSbEndScroll, 0);
          return 0;
        }
        default: return win_default_proc(h, m, wp, lp);
      }
    }
    default: return win_default_proc(h, m, wp, lp);
  }
}

// One instance for each class name, so the kind is known from the class alone. kWmCreate makes the
// Control; until adopt has run it has no style and no text.
template <int Kind>
intptr_t class_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  if (m == kWmCreate) {
    auto *c = new Control{};
    c->kind = Kind;
    {
      std::lock_guard<std::mutex> lock(g_lock);
      g_controls[h] = c;
    }
    return 0;
  }
  return control_proc(h, m, wp, lp);
}

// Style and text reach the control after creation (the layer's creation
// message carries only the caller's parameter).
void adopt(WinHandle h, uint32_t style, const uint16_t *text) {
  Control *c = control(h);
  if (!c) return;
  c->style = style & 0xFFFF;
  if (text) c->text = reinterpret_cast<const char16_t *>(text);
  if (c->kind == kListBox) {
    // What the caller asked for is kept apart, because the window's own style changes as list_bars
    // shows and hides the bars.
    c->bars = style & (kWsVScroll | kWsHScroll);
    list_bars(h, c);
  }
  if (c->kind == kComboBox) {
    // The height asked for takes in the open list; the window is the field.
    GdiRect r{};
    win_get_client_rect(h, &r);
    c->full_height = r.bottom;
    // The field is a line and six pixels, but no more than was asked for: a height of 120 with
    // lines of 16 gives a field of 22 and leaves 98 for the list.
    c->field_height = std::min(r.bottom, item_height(c) + 6);
    set_control_height(h, c->field_height);
  }
}

std::once_flag g_registered;

}  // namespace

// May be called any number of times and from several threads; the classes are registered on the
// first call, and win_create_control makes sure of it.
void win_register_controls() {
  std::call_once(g_registered, [] {
    win_register_class("static", class_proc<kStatic>, kCursorArrow, kColourButtonFace);
    win_register_class("button", class_proc<kButton>, kCursorArrow, kColourButtonFace);
    win_register_class("edit", class_proc<kEdit>, kCursorArrow, kColourWindow);
    win_register_class("listbox", class_proc<kListBox>, kCursorArrow, kColourWindow);
    win_register_class("combobox", class_proc<kComboBox>, kCursorArrow, kColourWindow);
    win_register_class("scrollbar", class_proc<kScrollBar>, kCursorArrow, kColourButtonFace);
  });
}

// The width a static or button needs to show its text whole in its present font, so the font must
// be set before asking. Other windows, and controls that show a picture, give 0.
int win_text_extent(WinHandle h) {
  Control *c = control(h);
  if (!c || (c->kind != kStatic && c->kind != kButton)) return 0;
  const uint32_t kind = c->style & (c->kind == kStatic ? kSsTypeMask : kBsIcon | kBsBitmap);
  if (c->kind == kStatic ? kind == kSsIcon || kind == kSsBitmap : kind != 0) return 0;  // pictures
  const int tw = drawn_width(MeasureDc(c), c->text);
  const uint32_t type = c->style & kBsTypeMask;
  const bool mark = c->kind == kButton && (type == kBsAutoCheckBox || type == kBsAutoRadioButton || type == kBsRadioButton);
  // A check box or radio button adds the room for its mark and the two pixels by which the focus
  // frame passes the text in paint_button.
  return mark ? kCtlCheckText + 2 + tw : tw;
}

// Null for a closed list and for a window that is no combo box.
WinHandle win_get_dropped_list(WinHandle combo) {
  Control *c = control(combo);
  return c && c->kind == kComboBox ? c->popup : nullptr;
}

WinHandle win_create_control(const char *class_name, const uint16_t *text, uint32_t style, int x, int y, int width,
                             int height, WinHandle parent, int control_id) {
  win_register_controls();
  // The window is created without a text; adopt stores the caller's text directly, so an edit
  // sends no change notification to its parent for it.
  WinHandle h = win_create_child(class_name, "", style, x, y, width, height, parent, control_id);
  if (h) adopt(h, style, text);
  return h;
}

// Returns the bytes written without the terminator, which is written whenever there is a buffer
// with room for it. A null text gives an empty string.
int win_utf16_to_utf8(const uint16_t *s, char *out, int capacity) {
  if (!out || capacity < 1) return 0;
  int k = 0;
  for (int i = 0; s && s[i]; ++i) {
    uint32_t u = s[i];
    // Looking one unit ahead stays within the text, as the current unit is not zero and the
    // terminator at worst comes next.
    if (u >= 0xD800 && u < 0xDC00 && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      u = 0x10000 + ((u - 0xD800) << 10) + (s[++i] - 0xDC00u);
    const int need = u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
    // Leaves a byte for the terminator and never cuts a character in two: with a capacity of 4,
    // "a" followed by a three-byte character gives just "a".
    if (k + need >= capacity) break;
    if (need == 1) {
      out[k++] = static_cast<char>(u);
      continue;
    }
    // The lead byte holds the length mark and the top bits, then come six bits a byte: 0x20AC
    // needs 3 and becomes E2 82 AC.
    out[k++] = static_cast<char>((need == 2 ? 0xC0 : need == 3 ? 0xE0 : 0xF0) | (u >> (6 * (need - 1))));
    for (int shift = 6 * (need - 2); shift >= 0; shift -= 6) out[k++] = static_cast<char>(0x80 | ((u >> shift) & 0x3F));
  }
  out[k] = '\0';
  return k;
}

// A control gets its text in UTF-16 through its message. Another window gets it as a UTF-8 title,
// cut at a character's edge if it does not fit the buffer.
int win_set_text(WinHandle h, const uint16_t *text) {
  if (control(h)) return static_cast<int>(win_send_message(h, kWmSetText, 0, reinterpret_cast<intptr_t>(text)));
  char utf8[1024];
  win_utf16_to_utf8(text, utf8, sizeof utf8);
  return win_set_title(h, utf8);
}

int win_get_text(WinHandle h, uint16_t *buffer, int capacity) {
  // The capacity counts the terminator, and the returned length does not.
  if (!buffer || capacity < 1) return 0;
  if (control(h))
    return static_cast<int>(win_send_message(h, kWmGetText, static_cast<uintptr_t>(capacity),
                                             reinterpret_cast<intptr_t>(buffer)));
  char title[256];
  win_get_title(h, title, sizeof title);
  int n = 0;
  for (const unsigned char *p = reinterpret_cast<unsigned char *>(title); *p && n + 1 < capacity; ++p)
    buffer[n++] = *p;
  buffer[n] = 0;
  return n;
}

// Draws an edit without a window or a Control, in its unfocused state: no caret and no selection,
// and a long text shown from its start. It sets no text colour, so the one in dc is used. A null
// font means the system font, and without a usable brush the colour follows the read-only style.
void win_paint_edit_face(GdiHandle dc, int x, int y, int width, int height, const uint16_t *text, uint32_t style,
                         GdiHandle font, GdiHandle brush) {
  GdiHandle old = gdi_select_object(dc, font ? font : gdi_get_stock_object(kGdiSystemFont));
  gdi_set_bk_mode(dc, kGdiTransparent);
  GdiRect all{x, y, x + width, y + height};
  if (brush && gdi_get_object_type(brush) == kGdiObjBrush) gdi_fill_rect(dc, &all, brush);
  else gdi_fill_rect(dc, &all, solid((style & kEsReadOnly) ? kColourButtonFace : kColourWindow));
  std::u16string s = text ? std::u16string(reinterpret_cast<const char16_t *>(text)) : std::u16string();
  if (style & kEsPassword) s.assign(s.size(), u'*');
  int scroll_x = 0;
  paint_edit_body(dc, x, y, width, height, s, style, false, 0, 0, &scroll_x);
  gdi_select_object(dc, old);
}
