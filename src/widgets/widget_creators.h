// What every widget creator shares: the frame around wg_create_widget (the
// context under the routine's name, the caller's texts converted and
// released again), the RGB bitmap made from a caller's pixel array, icons
// from files or the built-in system icons, tooltips, and the sizes and style
// bits several creators propose.
#pragma once

#include <cstddef>
#include <cstdint>

#include "widgets/widget_context.h"

// The frame of one creator call.  The context is looked up (or created)
// under the routine's name; each text converted through the frame is owned
// by it and released when the frame ends, whatever way the creator returns.
class WgFrame {
 public:
  explicit WgFrame(const char *routine);
  ~WgFrame();
  WgFrame(const WgFrame &) = delete;
  WgFrame &operator=(const WgFrame &) = delete;

  // Null when there is no context (its error box has been shown).
  WidgetContext *context() const { return c_; }
  // The caller's text in the widget coding as UTF-16 (a null text is taken
  // as empty); null after the conversion's own message.
  const uint16_t *text(const char *bytes);
  // Releases the frame's texts now (a creator that must not hold them longer).
  void release();
  // The widget id of a created index, or -1 for -1.
  static int id(int index) { return index < 0 ? -1 : index + 1; }

 private:
  static constexpr int kMaxTexts = 4;
  WidgetContext *c_;
  uint16_t *texts_[kMaxTexts];
  int count_;
};

// Steps 3 and 4 of the frame alone (parent check, room for n records), for
// creators that must do more before their record is made: 0, or 1 after the
// error box.  wg_create_widget repeats them harmlessly.
int wg_check_parent_and_room(WidgetContext *c, int parent, int n);

// The window of a placed record (wg_place_widget): the control of the class
// at the layout's rectangle, a child of the current main widget with the
// index as control id, kept in the window entry; then the finishing steps
// the flags ask for (kWgKeyProc, kWgTakesFocus, kWgWithFont).
enum { kWgWithFont = 4 };
WinHandle wg_make_control(WidgetContext *c, int index, const char *class_name, const uint16_t *text, uint32_t style,
                          int x, int y, int width, int height, int flags);

// The shared steps of wgicon/wgpicon and wgimg/wgpimg (button: a push
// button of type 5 with BM_SETIMAGE, else a label of type 3 with STM_SETIMAGE).
int wg_icon_widget(WgFrame &frame, int parent_id, const char *text, int width, int height, const char *file,
                   bool button);
int wg_image_widget(WgFrame &frame, int parent_id, const char *text, const unsigned char *pixels, int width,
                    int height, bool button);

// WS_CHILD | WS_VISIBLE, the style every control of a creator starts from.
constexpr uint32_t kWgChildVisible = 0x50000000u;

// The proposed height of push buttons and text fields: 3 L / 2.
inline int wg_button_height(const WidgetContext *c) { return 3 * c->line_height / 2; }
// The alignment bits of image statics and image buttons for 0 left, 1
// centred, 2 right: SS_NOTIFY, SS_NOTIFY | SS_CENTERIMAGE, SS_CENTERIMAGE
// (the same values as BS_LEFT, BS_CENTER and BS_RIGHT).
uint32_t wg_image_alignment(int justification);

// Largest pixel array a bitmap is made from (width x height).
constexpr int64_t kWgMaxBitmapPixels = int64_t(1) << 26;
// A bitmap of width x height from red, green, blue bytes per pixel, rows from
// the top without padding.  Width and height must be at least 1 and their
// product at most kWgMaxBitmapPixels; otherwise, or when memory is short,
// null after "Cannot create bitmap" (captioned with the context's routine).
// The caller owns the bitmap.
GdiHandle wg_rgb_bitmap(WidgetContext *c, const unsigned char *pixels, int width, int height);

// The icon of wgicon and wgpicon as a bitmap the caller owns.  With the
// swgiop "ICON" id set (not -1) the id is used and the requested size
// becomes 0: ids 32512..32518 are the built-in system icons, other ids are
// not found.  Otherwise the file (.ico, with BMP or PNG images) gives the
// image nearest to the requested size, scaled to it when width and height
// are given.  On return width and height are the bitmap's size.  Null when
// there is no icon (no message: the creators show "Icon could not be loaded").
GdiHandle wg_load_icon(WidgetContext *c, const uint16_t *file, int *width, int *height);
// Decodes an icon file's bytes into 0x00RRGGBB pixels (std::malloc; the
// transparent ones take the background colour), choosing the image nearest
// to the wanted size (0 and 0: the largest); PNG images go through the
// thread's image reader, whose loaded image is kept as it was.  False when
// the bytes hold no readable image.
bool wg_decode_icon(GlobalState *st, const unsigned char *data, size_t size, int want_width, int want_height,
                    uint32_t background, uint32_t **pixels, int *width, int *height);

// Attaches a tooltip with the text to the widget's window (nothing for an
// empty text).  A tooltip that cannot be made does not fail the widget.
void wg_add_tooltip(WinHandle window, const uint16_t *text);
