// Windows of the platform layer, shaped like the window services the screen
// back end and the widgets were written against: classes with window
// procedures, top-level windows whose client area is a 32-bit surface, a
// message queue per thread, focus, capture, cursors, scroll bars, the
// Close item of the window menu, message boxes and the Open/Save answer.
//
// Without a display the desktop is fixed (1920 x 1080, 32 bits per pixel)
// and input comes from the event script named by KELVOR_EVENTS; when it runs
// out, a loop waiting for the user ends as the user would end it and says so
// on standard error ("[kelvor] no more input"), so nothing ever blocks.
// With DISPLAY set, the X11 presenter shows the windows and feeds X input
// back as messages.
//
// A window belongs to the thread that created it; its messages go to that
// thread's queue.  Handles are small numbers, so the 32-bit ids callers see
// turn back into the same handle.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

using WinHandle = void *;
using WinProc = intptr_t (*)(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);

struct WinMsg {
  WinHandle window;
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
};

// Messages.
constexpr uint32_t kWmCreate = 0x0001;
constexpr uint32_t kWmDestroy = 0x0002;
constexpr uint32_t kWmMove = 0x0003;
constexpr uint32_t kWmSize = 0x0005;
constexpr uint32_t kWmSetFocus = 0x0007;
constexpr uint32_t kWmKillFocus = 0x0008;
constexpr uint32_t kWmPaint = 0x000F;
constexpr uint32_t kWmClose = 0x0010;
constexpr uint32_t kWmQuit = 0x0012;
constexpr uint32_t kWmStyleChanged = 0x007D;  // lparam: the new style
constexpr uint32_t kWmKeyDown = 0x0100;
constexpr uint32_t kWmKeyUp = 0x0101;
constexpr uint32_t kWmChar = 0x0102;
constexpr uint32_t kWmSysCommand = 0x0112;
constexpr uint32_t kWmHScroll = 0x0114;
constexpr uint32_t kWmVScroll = 0x0115;
constexpr uint32_t kWmMouseMove = 0x0200;
constexpr uint32_t kWmLButtonDown = 0x0201;
constexpr uint32_t kWmLButtonUp = 0x0202;
constexpr uint32_t kWmRButtonDown = 0x0204;
constexpr uint32_t kWmRButtonUp = 0x0205;
constexpr uint32_t kWmMouseWheel = 0x020A;  // lparam: the pointer on the desktop
// Pointer input over a window's scroll bars (its non-client area): wparam
// the bar hit (kHtHScroll, kHtVScroll), lparam client coordinates.
constexpr uint32_t kWmNcMouseMove = 0x00A0;
constexpr uint32_t kWmNcLButtonDown = 0x00A1;
constexpr uint32_t kWmNcLButtonUp = 0x00A2;
constexpr uintptr_t kHtHScroll = 6, kHtVScroll = 7;
constexpr uint32_t kWmParentNotify = 0x0210;
constexpr uint32_t kWmExitSizeMove = 0x0232;
constexpr uintptr_t kScClose = 0xF060;
constexpr uintptr_t kSizeMinimized = 1;

// Virtual keys.
constexpr int kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkShift = 0x10, kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27;
constexpr int kVkDown = 0x28;

// Window styles.
constexpr uint32_t kWsOverlappedWindow = 0x00CF0000;
constexpr uint32_t kWsPopup = 0x80000000;
constexpr uint32_t kWsChild = 0x40000000;    // a control inside its parent's client area
constexpr uint32_t kWsVisible = 0x10000000;  // shown from creation
constexpr uint32_t kWsBorder = 0x00800000;   // kept on the window; the layer draws no border for it
constexpr uint32_t kWsVScroll = 0x00200000;
constexpr uint32_t kWsHScroll = 0x00100000;

// Cursors: the system shapes the screen back end uses.
constexpr int kCursorCross = 1, kCursorArrow = 2, kCursorUpArrow = 3;

// Scroll bars.
constexpr int kSbHorz = 0, kSbVert = 1;

// Message boxes: button sets and the answers.
constexpr int kMbOk = 0, kMbOkCancel = 1, kMbYesNoCancel = 3, kMbYesNo = 4;
constexpr int kMbDefButton2 = 0x100;
constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;

// Low and high 16 bits of a message parameter.
inline int win_low_word(intptr_t v) { return static_cast<int>(static_cast<uint32_t>(v) & 0xFFFF); }
inline int win_high_word(intptr_t v) { return static_cast<int>((static_cast<uint32_t>(v) >> 16) & 0xFFFF); }
inline intptr_t win_make_lparam(int low, int high) {
  return static_cast<intptr_t>((static_cast<uint32_t>(low) & 0xFFFF) | ((static_cast<uint32_t>(high) & 0xFFFF) << 16));
}

// ---- Desktop -----------------------------------------------------------------------
struct WinMetrics {
  int desktop_width, desktop_height, bits_per_pixel;
  int caption_height, frame_x, frame_y, vscroll_width, hscroll_height;
};
void win_get_metrics(WinMetrics *metrics);
// 1 when the X11 presenter has a display for the calling thread.
int win_has_display();

// ---- Classes and windows ---------------------------------------------------------------
// 1 on success, 0 when the name is taken or the arguments are bad.
int win_register_class(const char *name, WinProc proc, int cursor, uint32_t background_colour);
int win_unregister_class(const char *name);
int win_set_class_cursor(WinHandle window, int cursor);
// The background colour new windows of the class are filled with.
int win_set_class_background(const char *name, uint32_t colour);
// A window of the class; (x, y, width, height) is the outer rectangle on the
// desktop.  The procedure gets the create message (with create_param as
// lparam, also kept as the window's data) and then the size message before
// this returns.  Null on failure, with the reason in win_last_error.
WinHandle win_create_window(const char *class_name, const char *title, uint32_t style, int x, int y, int width,
                            int height, WinHandle parent, void *create_param);
int win_last_error();
// Sends the destroy message, then frees the window.
int win_destroy_window(WinHandle window);
int win_is_window(WinHandle window);
void *win_get_data(WinHandle window);
// show 1 shows (and activates), 0 hides.
int win_show_window(WinHandle window, int show);
int win_is_visible(WinHandle window);
int win_set_foreground(WinHandle window);
// The active window: the top-level window most recently shown, focused or
// brought to the foreground; null when none is visible.
WinHandle win_active_window();
int win_set_title(WinHandle window, const char *title);
// Gives the window the icon of an icon file (.ico); 0 when the file cannot be
// read as one.  The presenter shows no icons: the name is kept on the window.
int win_set_icon(WinHandle window, const char *file);
int win_get_title(WinHandle window, char *buffer, int capacity);
// Client rectangle (0, 0, width, height) and outer rectangle on the desktop.
int win_get_client_rect(WinHandle window, GdiRect *rect);
int win_get_window_rect(WinHandle window, GdiRect *rect);
// Moves and sizes the outer rectangle; a size change resizes the client
// surface and sends the size message.
int win_move_window(WinHandle window, int x, int y, int width, int height);
// The window's client surface (a bitmap of the drawing layer) for presenters and tests.
GdiHandle win_client_bitmap(WinHandle window);
// The menu bar of a framed window: its height above the client area (0
// without a menu) and its pixels (client width x height), painted by the menus.
int win_menu_bar_height(WinHandle window);
GdiHandle win_menu_bar_bitmap(WinHandle window);

// ---- Drawing on windows ---------------------------------------------------------------
GdiHandle win_get_dc(WinHandle window);
int win_release_dc(WinHandle window, GdiHandle dc);
// Paint bracket: validates the window; the context draws into the client.
GdiHandle win_begin_paint(WinHandle window);
int win_end_paint(WinHandle window, GdiHandle dc);
int win_invalidate(WinHandle window);
// Sends the paint message now when the window needs painting.
int win_update_window(WinHandle window);

// ---- Messages ----------------------------------------------------------------------------
int win_post_message(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t win_send_message(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
void win_post_quit(int code);
// Waits for the next message of the thread; 0 for the quit message.
int win_get_message(WinMsg *msg);
// The next message without waiting (remove 1 takes it); 0 when none.
int win_peek_message(WinMsg *msg, int remove);
// Number of messages waiting for the thread, paints included.
int win_queue_status();
// Posts the character message of a key message.
int win_translate_message(const WinMsg *msg);
intptr_t win_dispatch_message(const WinMsg *msg);
intptr_t win_default_proc(WinHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Waits at most timeout_ms for a message to arrive (script events and
// display input included); 1 when one is waiting.
int win_wait_message(int timeout_ms);

// How a loop that waits for the user ends when the script is exhausted
// without a display: the right button released on the window (the waits of
// the screen), the window closed from its frame (dialogs, NOMB), or the
// loop's own quit.  Returns the previous ending, to be restored after the loop.
enum WinInputEnd { kWinEndQuit = 0, kWinEndRightClick = 1, kWinEndClose = 2 };
struct WinEnding {
  int kind;
  WinHandle window;
  int spent;  // the ending has been given once already
};
WinEnding win_set_ending(int kind, WinHandle window);
void win_restore_ending(WinEnding previous);
// 1 when the running loop's ending was given because no input was left.
int win_ending_given();
// Runs the thread's message loop until its quit message, with the given
// ending for the time it runs.
void win_run_message_loop(int kind, WinHandle window);

// ---- Focus, capture, cursor, keys -------------------------------------------------------
WinHandle win_set_focus(WinHandle window);
WinHandle win_get_focus();
WinHandle win_set_capture(WinHandle window);
int win_release_capture();
WinHandle win_get_capture();
// Sets the cursor shape (kCursorCross ..); the previous shape.
int win_set_cursor(int shape);
int win_get_cursor();
// 1 while the key is held (kVkShift during an injected SHIFT-TAB).
int win_key_down(int vk);
// Moves the pointer to a point of the desktop, and sounds the bell.
int win_set_cursor_pos(int x, int y);
// Where the pointer is on the desktop: where the last mouse input of any
// window (scripted or from the display) or the last move put it.
int win_get_cursor_pos(int *x, int *y);
// Client positions of a window to desktop positions and back; 0 for a bad window.
int win_client_to_screen(WinHandle window, int *x, int *y);
int win_screen_to_client(WinHandle window, int *x, int *y);
void win_beep();

// ---- Child windows ---------------------------------------------------------------------------
// A window created with kWsChild and a parent lies in the parent's client
// area at (x, y), has no frame, is destroyed with its parent and draws into
// its parent's surface.  Its notifications carry its control id.
WinHandle win_create_child(const char *class_name, const char *title, uint32_t style, int x, int y, int width,
                           int height, WinHandle parent, int control_id);
WinHandle win_get_parent(WinHandle window);
int win_get_control_id(WinHandle window);
// Replaces the window's procedure (subclassing); the previous one, which the
// replacement calls for what it leaves alone.
WinProc win_set_window_proc(WinHandle window, WinProc proc);
WinProc win_get_window_proc(WinHandle window);
// The deepest visible window at a point of a top-level window's client area,
// with the point turned into its client coordinates; the window itself
// when no child holds the point.
WinHandle win_child_at(WinHandle top, int *x, int *y);
// Posts pointer input given in a top-level window's client coordinates to
// the window under the pointer (or the capture), as the system routes it; a
// button press also tells the parents (WM_PARENTNOTIFY).
int win_post_pointer(WinHandle top, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Posts a turn of the wheel (delta: 120 a notch, away from the user
// positive) at a point of a top-level window's client area to the window
// under the pointer, the capture's pop-ups (an open drop-down list) first.
int win_post_wheel(WinHandle top, int delta, int x, int y);
// A disabled window (and what it holds) takes no pointer, key or close
// input; a nested modal loop disables the thread's other top-level windows.
int win_enable_window(WinHandle window, int enable);
int win_is_enabled(WinHandle window);
// The visible top-level windows of the calling thread (at most capacity); their number.
int win_thread_windows(WinHandle *out, int capacity);
// With the queue empty: shows what changed and takes what the display or
// the event script has (one script event); 1 when that gave input.  Loops
// that never wait (doevnt) use it to let scripted input in.
int win_pump_input();

// ---- Scroll bars and the window menu -----------------------------------------------------
// A window made with kWsVScroll (kWsHScroll) has a vertical bar along its
// right edge (a horizontal one along its foot), outside its client area:
// the client is that much narrower (lower) than the window.  The layer
// paints the bars as its scroll-bar control looks (arrows, trough, a thumb
// as long as the page's share of the range, or as an arrow without a page)
// and tracks the pointer on them: an arrow asks for a line, the trough
// beside the thumb for a page, and the thumb is dragged (SB_THUMBTRACK while
// it moves, SB_THUMBPOSITION where it is let go, then SB_ENDSCROLL).  The
// requests go to the window itself as WM_HSCROLL / WM_VSCROLL with lparam 0;
// the window moves what it shows and sets the new position.  A bar whose
// range does not exceed its page is drawn greyed and takes no clicks.
// Positions run from the minimum to maximum - page + 1 (to the maximum
// without a page).  The wheel turned over a window is sent to it
// (WM_MOUSEWHEEL, the pointer on the desktop in lparam); default
// processing hands it on to the parent.
struct WinScrollInfo {
  uint32_t mask;  // which fields to set or get (kSif*)
  int minimum, maximum;
  int page;       // units in view; 0 for none
  int pos;
  int track_pos;  // get only: the position of the thumb being dragged (else pos)
  int tracking;   // get only: 1 while the thumb is dragged (its requests' 16 bits may not hold track_pos)
};
constexpr uint32_t kSifRange = 0x1, kSifPage = 0x2, kSifPos = 0x4, kSifTrackPos = 0x10, kSifAll = 0x17;
// The new position; 0 for a bad window or bar.  redraw paints the bar now.
int win_set_scroll_info(WinHandle window, int bar, const WinScrollInfo *info, int redraw);
int win_get_scroll_info(WinHandle window, int bar, WinScrollInfo *info);
// Shows or hides a window's bar (its style bit); the client area changes and
// the window gets the size message.  1 when the window is one.
int win_show_scroll_bar(WinHandle window, int bar, int show);
int win_set_scroll_range(WinHandle window, int bar, int minimum, int maximum, int redraw);
int win_get_scroll_range(WinHandle window, int bar, int *minimum, int *maximum);
int win_set_scroll_pos(WinHandle window, int bar, int pos, int redraw);
int win_get_scroll_pos(WinHandle window, int bar);
// Enables (1) or greys (0) the Close item; greyed, the frame's Close does nothing.
int win_enable_close(WinHandle window, int enable);
int win_close_enabled(WinHandle window);
// The style of a window.  The title-bar bits (system menu, minimise and
// maximise boxes) are kept on the window; the presenter draws no buttons of
// its own, so they change nothing on the display.  A new style is told to
// the window (WM_STYLECHANGED); the controls take their own bits from it.
constexpr uint32_t kWsSysMenu = 0x00080000, kWsMinimizeBox = 0x00020000, kWsMaximizeBox = 0x00010000;
uint32_t win_get_style(WinHandle window);
int win_set_style(WinHandle window, uint32_t style);

// ---- Message boxes and file dialogs ----------------------------------------------------------
// A message box painted by the layer: a top-most window with the text and
// its buttons (OK, OK/Cancel, Yes/No, Yes/No/Cancel; the default button
// first unless kMbDefButton2).  It also writes "[caption] text" to standard
// error as one line (line breaks as " / ").  Without a display the answer is
// the event script's "answer" line, or the default button.  With one, a
// click on a button (or Return, Escape, the frame's Close) answers it; when
// an event script drives the run (KELVOR_EVENTS names one) the box stays up
// only while the script has events (a scripted answer also ends it) and takes
// the default button when there are none left, so scripted runs never block.
int win_message_box(const char *text, const char *caption, int type);
// A window kept above the other windows of the desktop.
int win_set_topmost(WinHandle window, int topmost);
int win_is_topmost(WinHandle window);
// The answer of an Open/Save dialog: 1 and the file name from the script,
// or 0 for Cancel.
int win_file_dialog(char *name, int capacity);

// ---- The event script -------------------------------------------------------------------------
// Rereads KELVOR_EVENTS (tests change it between runs); the script is
// otherwise read on first use.
void win_reset_events();
