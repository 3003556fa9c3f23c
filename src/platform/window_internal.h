// The window record of the window layer and the interface of the X11
// presenter that shows windows on a display.
#pragma once

#include <cstdint>

#include "platform/window.h"

struct WinWindow {
  int id;
  WinProc proc;
  char class_name[64];
  char title[256];
  uint32_t style;
  int x, y;                      // outer position on the desktop
  int client_width, client_height;
  uint32_t background;           // colour reference of the class
  GdiHandle surface;             // the client pixels
  int visible, invalid, close_enabled, destroying;
  uint64_t activated;            // stamp of the last activation
  void *queue;                   // the owner thread's queue
  void *data;                    // creation data
  int scroll_min[2], scroll_max[2], scroll_pos[2], scroll_page[2];
  int scroll_track[2];           // where the thumb being dragged is
  int scroll_dragged;            // 1 + the bar whose thumb is dragged, 0 none
  int vbar_width, hbar_height;   // the scroll bars shown right of and below the client, 0 none
  int cursor;                    // class cursor
  char icon[256];                // icon file of the window, "" none
  unsigned long x_window;        // presenter's window, 0 = none
  WinHandle parent;              // child windows (controls): the parent, else null
  int children;                  // how many child windows have this one as parent
  int control_id;                // child windows: the id their notifications carry
  int disabled;                  // takes no input
  int topmost;                   // kept above the other windows (message boxes)
  WinHandle owner;               // pop-ups (tooltips, menus): the window they belong to, destroyed with it
  int owned;                     // how many windows have this one as owner
  int no_activate;               // never becomes the active window (tooltips, menu pop-ups)
  int menu_bar;                  // height of the menu bar strip above the client area, 0 none
  GdiHandle bar_surface;         // the bar's pixels (client width x menu_bar)
};

// Frame metrics of windows that are not pop-ups.
constexpr int kCaptionHeight = 23;
constexpr int kFrameX = 4;
constexpr int kFrameY = 4;
constexpr int kVScrollWidth = 17;
constexpr int kHScrollHeight = 17;

// The window's surface holds its client area and, right of and below it,
// its scroll bars: this wide and high.
inline int win_surface_width(const WinWindow *w) { return w->client_width + w->vbar_width; }
inline int win_surface_height(const WinWindow *w) { return w->client_height + w->hbar_height; }

// The presenter of the calling thread: every call is made on the window's
// thread without the layer's lock held.  presenter_open connects on first
// use when DISPLAY is set and gives 1 while a display is there.
int presenter_open();
void presenter_desktop(int *width, int *height);
void presenter_create(WinWindow *w);
void presenter_destroy(WinWindow *w);
void presenter_show(WinWindow *w);
void presenter_title(WinWindow *w);
// Passes the window's top-most flag to the window manager (_NET_WM_STATE_ABOVE).
void presenter_topmost(WinWindow *w);
void presenter_geometry(WinWindow *w);
// Pushes the client surface when it changed since the last push.
void presenter_push(WinWindow *w, int always);
// Turns waiting display events into messages, waiting at most timeout_ms
// (0: only what is there, -1: until one comes); 1 when any was handled.
int presenter_poll(int timeout_ms);
void presenter_cursor(WinWindow *w, int shape);
// Holds the display's pointer for the top-level window while the layer's
// capture lies in it, presses outside the program included; null lets it go.
void presenter_grab(WinWindow *top);
void presenter_warp(int x, int y);
void presenter_bell();
// The display connection of the calling thread (a Display *), null without one.
void *presenter_display();

// Window-layer entries for the presenter: the window of a presenter
// window, a size change made by the user, and the injection of a message.
WinWindow *win_find_by_x(unsigned long x_window);
// The presenter's window of a window, 0 when it has none.
unsigned long win_x_window(WinHandle window);
WinHandle win_handle_of(const WinWindow *w);
void win_user_resized(WinHandle window, int x, int y, int client_width, int client_height);
void win_user_moved(WinHandle window, int x, int y);
// Marks the window as the active one (a click or focus from the display).
void win_activate(WinHandle window);

// The parts of message boxes and the Open/Save dialog that do not paint:
// the "[caption] text" line on standard error (line breaks as " / "), the
// default button's answer, and the answers the event script gives (1 when
// it gave one; an answer that fits no button gives the default).
void win_report_message_box(const char *text, const char *caption);
int win_message_box_default(int type);
int win_scripted_answer(int type, int *answer);
int win_scripted_file(char *name, int capacity, int *chosen);

// A pop-up that never becomes the active window nor takes the focus when
// shown or clicked (tooltips, menu pop-ups).
void win_set_no_activate(WinHandle window);
// The tooltips' hover tracking: every pointer message the layer routes
// (target null when it goes to no window that takes input, as when the
// pointer leaves the display's window), and the check for a tooltip whose
// hover delay has passed, made whenever a loop finds its queue empty.
void tooltip_pointer(WinHandle target, uint32_t message);
void tooltip_tick();
// Gives a framed top-level window a menu bar strip of that height (0: none)
// between its caption and its client area; the outer rectangle stays and the
// client area loses the height.
int win_set_menu_bar(WinHandle window, int height);
// The menus' share of pointer input, at a point of the desktop: true when a
// menu took it (the bar of that window, or an open pop-up of the thread).
bool menu_pointer(WinHandle top, uint32_t message, int x, int y);
// While menus are open they take the keyboard: Escape closes the innermost,
// Up and Down move over the items, Return and the underlined letters choose,
// Right and Left open a sub-menu or move along the bar.  True when taken.
bool menu_key(uint32_t message, uintptr_t vk);
bool menu_tracking();

// Painting shared by the layer's controls, menus and tooltips: the width of
// UTF-16 units in the selected font, solid rectangles (brushes kept for the
// process), one-pixel frames and a bitmap copied at its own size.
int layer_text_width(GdiHandle dc, const char16_t *s, int n);
void layer_fill(GdiHandle dc, int l, int t, int r, int b, uint32_t colour);
void layer_frame(GdiHandle dc, int l, int t, int r, int b, uint32_t colour);
void layer_blit(GdiHandle dc, GdiHandle bitmap, int x, int y);
// The line height of the system font, at least 1.
int layer_system_line_height();

// A raised (or sunken) box of two-pixel edges and a small arrow head
// (dir 0 left, 1 right, 2 up, 3 down) centred at (cx, cy), as the controls draw them.
void layer_bevel(GdiHandle dc, int l, int t, int r, int b, bool sunken);
void layer_triangle(GdiHandle dc, int cx, int cy, int dir, uint32_t colour);

// Scroll bars, shared by the scroll-bar control and the bars of windows
// (scroll_bars.cpp).  Along a bar of that length: the arrows at both ends,
// the thumb from `thumb` on, `thumb_length` long, moving over `travel`
// pixels while the position moves over `reach` units; enabled when the range
// exceeds the page.
struct LayerBar {
  int length, arrow, thumb, thumb_length, travel, reach;
  bool enabled;
};
LayerBar layer_bar(int length, int minimum, int maximum, int page, int pos);
// What a press that far along the bar asks for: kSbLineUp, kSbLineDown,
// kSbPageUp, kSbPageDown, or kSbThumbTrack on the thumb; -1 for nothing.
int layer_bar_part(const LayerBar &bar, int along);
// The position that puts the thumb's start at along - grab.
int layer_bar_pos_at(const LayerBar &bar, int minimum, int along, int grab);
// Paints a bar into the rectangle (x, y, width, height) of dc: raised boxes
// for the arrows and the thumb, filled with the button face on the trough's
// colour (kColourTrough) with own_colours, else drawn over what dc shows
// there (the control's background).
void layer_paint_bar(GdiHandle dc, int x, int y, int width, int height, bool vertical, const LayerBar &bar,
                     bool own_colours);
// The bars of windows: the pointer messages the layer sends a window over
// its bars (kWmNc*), handled by default processing.
intptr_t layer_bar_message(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Paints the window's bars into its surface (after the window painted its
// client, before the pixels go up to its parent).
void win_paint_bars(WinHandle window);
// Where a bar of a window lies in its client coordinates; false when it
// has none shown.
bool win_bar_rect(WinHandle window, int bar, GdiRect *rect);
// The thumb of a bar being dragged to a position (dragging 1), or let go (0).
void win_drag_thumb(WinHandle window, int bar, int dragging, int pos);

// Shows what was drawn on the window on the display now, outside a message
// loop; 0 without a display window.
int win_present(WinHandle window);
