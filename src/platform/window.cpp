// Classes, windows, the per-thread message queues and the injected input of
// the window layer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/controls.h"
#include "platform/event_script.h"
#include "platform/window_internal.h"

namespace {

// Keeps the table of windows and their classes, one message queue per thread, and the paths by
// which input and painting reach a window procedure. A handle is a table slot plus a base, and
// find turns it back into a window under g_lock. Script events become posted messages through
// inject; win_get_message takes them out and win_dispatch_message hands them to the procedure,
// which is called after the lock is let go. Painting is not queued: an invalid flag yields a paint
// message once the queue is empty, and children copy their pixels up into the top-level surface
// that is presented.
struct WinClass {
  char name[64];
  WinProc proc;
  int cursor;
  uint32_t background;
};

// Each thread has its own, and a window points to that of the thread that created it, so a post
// from another thread still lands in the right queue. Quit is a flag and not a message, so it can
// wait until the queued messages are gone.
struct ThreadQueue {
  std::deque<WinMsg> messages;
  int quit = 0;
  int quit_code = 0;
  WinEnding ending{kWinEndQuit, nullptr, 0};
  WinHandle focus = nullptr;
  WinHandle capture = nullptr;
  int cursor = kCursorArrow;
  // Taken from the lparam of a Tab press while that is dispatched, and cleared after a key
  // release; win_key_down reports it.
  int shift = 0;
  // The scroll bar a press went to: the pointer input that follows, up to
  // the release, goes to it too.
  WinHandle bar_window = nullptr;
  // Has a meaning only while bar_window is set.
  uintptr_t bar_hit = 0;
};

// Ids start at 1, so slot 0 has the handle 0x4B0001, and neither null nor the base itself names a
// window.
constexpr uintptr_t kHandleBase = 0x4B0000;
constexpr int kMaxWindows = 0xFFFF;

// Recursive because functions that hold it call others that take it again, as win_set_cursor does
// with win_active_window.
std::recursive_mutex g_lock;
std::vector<WinClass> g_classes;
// Windows live until they are destroyed or the process ends: the table is
// never torn down, so windows still open at exit stay reachable.
std::vector<WinWindow *> &g_windows = *new std::vector<WinWindow *>;  // index = id - 1
// Only a lower bound: win_create_window searches upwards from here, and win_destroy_window lowers
// it to the slot it frees.
size_t g_free_from = 0;  // no slot below this one is free
// Grows with each activation; the window with the highest stamp is the active one.
uint64_t g_activation = 0;
thread_local ThreadQueue t_queue;
thread_local int t_last_error = 0;
std::deque<ScriptEvent> g_answers;  // answers taken from the script by a loop, for the next box
int g_pointer_x = 0, g_pointer_y = 0;  // the pointer on the desktop: where the last mouse message or warp put it

// Call with g_lock held. It also returns windows that are being destroyed, which win_is_window
// does not. A handle must not be kept past its window's end: the slot, and with it the same handle
// value, goes to a later window.
WinWindow *find(WinHandle h) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(h);
  if (v <= kHandleBase || v > kHandleBase + g_windows.size()) return nullptr;
  return g_windows[v - kHandleBase - 1];
}

WinHandle handle_of(const WinWindow *w) { return reinterpret_cast<WinHandle>(kHandleBase + w->id); }

// The pointer leads into g_classes and holds only until a class is added or removed.
WinClass *find_class(const char *name) {
  for (WinClass &c : g_classes)
    if (strcasecmp(c.name, name) == 0) return &c;
  return nullptr;
}

// Pop-ups and child windows have no frame: their outer rectangle is the client.
bool popup(const WinWindow *w) { return (w->style & (kWsPopup | kWsChild)) != 0; }

// Upper left corner of the client area on the desktop (a child's position
// is in its parent's client area).
void client_origin(const WinWindow *w, int *x, int *y) {
  *x = *y = 0;
  // Each step adds the window's position in its parent and, for a framed window, the frame,
  // caption and menu bar above its client area. The depth limit bounds the walk at 64 levels.
  for (int depth = 0; w && depth < 64; w = find(w->parent), ++depth) {
    *x += w->x + (popup(w) ? 0 : kFrameX);
    *y += w->y + (popup(w) ? 0 : kFrameY + kCaptionHeight + w->menu_bar);
  }
}

// Adds the window's client origin on the desktop (sign 1) or takes it off (-1).
int shift_by_client_origin(WinHandle h, int *x, int *y, int sign) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  // On failure x and y keep their values.
  if (!w) return 0;
  int x0, y0;
  client_origin(w, &x0, &y0);
  *x += sign * x0;
  *y += sign * y0;
  return 1;
}

// The wheel is left out on purpose: its lparam already holds desktop coordinates, and
// win_post_message would add the client origin to them once more.
bool mouse_message(uint32_t m) {
  return m == kWmMouseMove || m == kWmLButtonDown || m == kWmLButtonUp || m == kWmRButtonDown || m == kWmRButtonUp ||
         m == kWmNcMouseMove || m == kWmNcLButtonDown || m == kWmNcLButtonUp;
}

// The scroll bar of a window at a point of its client coordinates (beyond
// the client area): kHtVScroll, kHtHScroll, or 0.
uintptr_t bar_hit(const WinWindow *w, int x, int y) {
  if (!w) return 0;
  // The ranges are half open and end with the client area, so the corner between two bars belongs
  // to neither and gives 0.
  if (w->vbar_width && x >= w->client_width && x < w->client_width + w->vbar_width && y >= 0 && y < w->client_height)
    return kHtVScroll;
  if (w->hbar_height && y >= w->client_height && y < w->client_height + w->hbar_height && x >= 0 &&
      x < w->client_width)
    return kHtHScroll;
  return 0;
}

// The scroll bars of a style.
int vbar_of(uint32_t style) { return (style & kWsVScroll) ? kVScrollWidth : 0; }
int hbar_of(uint32_t style) { return (style & kWsHScroll) ? kHScrollHeight : 0; }

// Turns an outer size into a client size. The sums are done in 64 bits so that extreme sizes do
// not overflow, and the result is at least 1 by 1 because a surface is made from it.
void client_of_outer(uint32_t style, int menu_bar, int width, int height, int *cw, int *ch) {
  const bool framed = (style & (kWsPopup | kWsChild)) == 0;
  const int64_t w = static_cast<int64_t>(width) - (framed ? 2 * kFrameX : 0) - vbar_of(style);
  const int64_t h = static_cast<int64_t>(height) - (framed ? 2 * kFrameY + kCaptionHeight + menu_bar : 0) - hbar_of(style);
  *cw = static_cast<int>(std::max<int64_t>(1, w));
  *ch = static_cast<int>(std::max<int64_t>(1, h));
}

// The device context and the brush live only for this call; the surface stays with the caller.
void fill_surface(GdiHandle surface, uint32_t colour, int width, int height) {
  GdiHandle dc = gdi_create_surface_dc(surface);
  GdiHandle brush = gdi_create_solid_brush(colour);
  GdiRect r{0, 0, width, height};
  gdi_fill_rect(dc, &r, brush);
  gdi_delete_object(brush);
  gdi_delete_dc(dc);
}

// A child is painted after its parent, and only while the parent shows it:
// a child wholly outside its parent's client area waits until it comes in.
bool paintable(const WinWindow *w) {
  if (!w->parent) return true;
  const WinWindow *p = find(w->parent);
  // The parent must have been painted already: its own painting would otherwise cover the pixels
  // the child copies into its surface.
  if (!p || !p->visible || p->invalid) return false;
  if (w->x >= p->client_width || w->y >= p->client_height || w->x + win_surface_width(w) <= 0 ||
      w->y + win_surface_height(w) <= 0)
    return false;
  // The same must hold all the way up, so one hidden or unpainted ancestor holds back everything
  // inside it.
  return paintable(p);
}

// A window of the calling thread that needs painting.  The search goes on
// from where the last one was found (children follow their parents in the
// list), round to the start, so a pass over many windows stays linear.
thread_local size_t t_paint_from = 0;
// Call with g_lock held. The search begins at the last window found and not one past it, so a
// window whose invalid flag is still set is offered again.
WinWindow *first_to_paint() {
  const size_t n = g_windows.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (t_paint_from + k) % n;
    WinWindow *w = g_windows[i];
    if (w && w->queue == &t_queue && w->visible && w->invalid && !w->destroying && paintable(w)) {
      t_paint_from = i;
      return w;
    }
  }
  return nullptr;
}

// The children of a window, and theirs, need painting again when it is
// painted anew: one pass over the windows, each looking up its ancestors.
void invalidate_children(const WinWindow *parent) {
  // Most windows invalidated are leaves (controls, table cells): no walk.
  if (parent->children == 0) return;
  // Call with g_lock held. Descendants of any depth are marked: for a grandchild the inner loop
  // climbs two steps before it meets h.
  const WinHandle h = handle_of(parent);
  for (WinWindow *w : g_windows) {
    if (!w || !w->parent) continue;
    for (const WinWindow *a = w; a && a->parent; a = find(a->parent))
      if (a->parent == h) {
        w->invalid = 1;
        break;
      }
  }
}

// The top-level window that holds a window.
WinWindow *top_level(WinWindow *w) {
  while (w && w->parent) w = find(w->parent);
  // Null when w was null or a parent on the way is gone.
  return w;
}

void present_all(int always) {
  tooltip_tick();
  std::vector<WinWindow *> mine;
  {
    // The windows are gathered under the lock and pushed after it is released, so other threads
    // are not held up by the display.
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    for (WinWindow *w : g_windows)
      if (w && w->queue == &t_queue && w->visible && w->x_window) mine.push_back(w);
  }
  for (WinWindow *w : mine) presenter_push(w, always);
}

// Where injected pointer input goes: the capture, else the active window.
WinHandle pointer_target() { return win_active_window(); }

// Input for a disabled window, or a window inside one, is dropped.
bool takes_input(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // The window itself is tested first, then its parents; one disabled ancestor is enough. Owners
  // are not looked at.
  for (WinWindow *w = find(h); w; w = find(w->parent))
    if (w->disabled) return false;
  return h != nullptr;
}

WinHandle key_target() {
  // A focus window that no longer exists gives way to the active window.
  WinHandle t = (t_queue.focus && find(t_queue.focus)) ? t_queue.focus : win_active_window();
  return takes_input(t) ? t : nullptr;
}

void post_to(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  if (h) win_post_message(h, m, wp, lp);
}

void post_utf8_chars(WinHandle target, const char *s) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  while (*p) {
    uint32_t c = *p++;
    // The lead byte tells how many bytes follow: 0xC3 has one, 0xE2 two, 0xF0 three.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // Strips the length bits from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    if (extra) c &= (0x3F >> extra);
    // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9. The test on the
    // top bits also stops at the terminating zero, so a sequence cut short does not run past the
    // string.
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) c = (c << 6) | (*p++ & 0x3F);
    post_to(target, kWmChar, c, 1);
  }
}

// Turns a script event into the messages a user's action would give.
void inject(const ScriptEvent &e) {
  // Everything is posted, not sent, so apart from menu choices and resizing the procedures see it
  // when the loop gets to it.
  switch (e.kind) {
    case kEvMove:
      win_post_pointer(pointer_target(), kWmMouseMove, 0, win_make_lparam(e.a, e.b));
      break;
    case kEvDown:
    case kEvUp:
    case kEvClick: {
      WinHandle t = pointer_target();
      const intptr_t at = win_make_lparam(e.a, e.b);
      // A move comes first, as with a real pointer. A down event then adds the press, an up event
      // the release, and a click both; a non-zero e.c picks the right button.
      win_post_pointer(t, kWmMouseMove, 0, at);
      if (e.kind != kEvUp) win_post_pointer(t, e.c ? kWmRButtonDown : kWmLButtonDown, 0, at);
      if (e.kind != kEvDown) win_post_pointer(t, e.c ? kWmRButtonUp : kWmLButtonUp, 0, at);
      break;
    }
    case kEvKey: {
      WinHandle t = key_target();
      // The character the key types rides in the upper half of lparam, for
      // the translation to turn into a character message.
      const intptr_t lp = 1 | (static_cast<intptr_t>(e.a) << 32) | (static_cast<intptr_t>(e.b) << 31);
      // Without a key code there is nothing to translate, so the character is posted directly.
      if (e.c) {
        post_to(t, kWmKeyDown, static_cast<uintptr_t>(e.c), lp);
        post_to(t, kWmKeyUp, static_cast<uintptr_t>(e.c), 1);
      } else {
        post_to(t, kWmChar, static_cast<uintptr_t>(e.a), 1);
      }
      break;
    }
    case kEvText:
      post_utf8_chars(key_target(), e.text.c_str());
      break;
    case kEvWheel: {
      // Turned where the pointer is.
      WinHandle t = pointer_target();
      int x, y;
      win_get_cursor_pos(&x, &y);
      // The stored pointer is in desktop coordinates, while win_post_wheel wants those of the
      // window's client area. One step of the wheel counts 120.
      if (t && win_screen_to_client(t, &x, &y)) win_post_wheel(t, e.a * 120, x, y);
      break;
    }
    case kEvResize: {
      WinHandle t = win_active_window();
      GdiRect r;
      if (t && win_get_window_rect(t, &r)) {
        // e.a and e.b are the new client size; the upper left corner stays where it is.
        win_user_resized(t, r.left, r.top, e.a, e.b);
        post_to(t, kWmExitSizeMove, 0, 0);
      }
      break;
    }
    case kEvClose:
      // Sent as a system command and not as kWmClose, so that win_default_proc can refuse it while
      // closing is disabled.
      if (takes_input(win_active_window())) post_to(win_active_window(), kWmSysCommand, kScClose, 0);
      break;
    case kEvAnswer:
    case kEvFile: {
      // An answer belongs to a box that may not be open yet, so it is kept until take_answer asks
      // for its kind.
      std::lock_guard<std::recursive_mutex> lock(g_lock);
      g_answers.push_back(e);
      break;
    }
    case kEvMenu:
      if (takes_input(win_active_window())) win_choose_menu_label(win_active_window(), e.text.c_str());
      break;
    case kEvWait:
      if (presenter_open()) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(e.a);
        // A poll may return before its time is up, so the rest is worked out again from the fixed
        // end each time. Polling instead of sleeping keeps the windows served during the wait.
        for (;;) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
          if (left.count() <= 0) break;
          presenter_poll(static_cast<int>(left.count()));
        }
      } else {
        // Without a display nothing can arrive from one, so a plain sleep does, of at most a
        // minute.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(e.a, 60000)));
      }
      break;
    default:
      break;
  }
}

// The script is exhausted without a display: the waiting loop ends as the
// user would end it, and once that has been given, by its quit.
void no_more_input() {
  std::fputs("[kelvor] no more input\n", stderr);
  std::fflush(stderr);
  WinEnding &e = t_queue.ending;
  // Quit comes at once when the loop asks for no other ending, when its window is gone, or when
  // the ending was already given and the loop is still running.
  if (e.spent || e.kind == kWinEndQuit || !win_is_window(e.window)) {
    win_post_quit(0);
    return;
  }
  // Marked before the message is handled: if the window ignores it, the next call falls through to
  // the quit instead of repeating it for ever.
  e.spent = 1;
  if (e.kind == kWinEndRightClick) win_post_message(e.window, kWmRButtonUp, 0, 0);
  else win_post_message(e.window, kWmSysCommand, kScClose, 0);
}

// Takes the next queued message, or a paint; false when there is none.
bool take(WinMsg *msg, bool remove) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // The order is the rule here: posted messages first, then quit, then painting. Work already
  // queued is thus done before a loop ends, and several invalidations collapse into one paint.
  if (!t_queue.messages.empty()) {
    *msg = t_queue.messages.front();
    if (remove) t_queue.messages.pop_front();
    return true;
  }
  if (t_queue.quit) {
    *msg = WinMsg{nullptr, kWmQuit, static_cast<uintptr_t>(t_queue.quit_code), 0};
    // Clearing the flag makes one quit end one loop; an enclosing loop goes on.
    if (remove) t_queue.quit = 0;
    return true;
  }
  // There is nothing to remove for a paint. The window keeps yielding this message until
  // win_begin_paint clears its invalid flag.
  if (WinWindow *w = first_to_paint()) {
    *msg = WinMsg{handle_of(w), kWmPaint, 0, 0};
    return true;
  }
  return false;
}

}  // namespace

// ---- Desktop -------------------------------------------------------------------------------------

void win_get_metrics(WinMetrics *m) {
  // The size reported when there is no display to ask.
  m->desktop_width = 1920;
  m->desktop_height = 1080;
  if (presenter_open()) presenter_desktop(&m->desktop_width, &m->desktop_height);
  m->bits_per_pixel = 32;
  m->caption_height = kCaptionHeight;
  m->frame_x = kFrameX;
  m->frame_y = kFrameY;
  m->vscroll_width = kVScrollWidth;
  m->hscroll_height = kHScrollHeight;
}

int win_has_display() { return presenter_open(); }

// ---- Classes ------------------------------------------------------------------------------------

int win_register_class(const char *name, WinProc proc, int cursor, uint32_t background) {
  // A name must leave room for the terminator in the 64-byte field, so 63 characters are the most;
  // longer ones are refused, not cut.
  if (!name || !*name || std::strlen(name) >= 64 || !proc) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // A second class of the same name, compared without regard to case, is refused and the first
  // stays as it was.
  if (find_class(name)) return 0;
  WinClass c{};
  std::snprintf(c.name, sizeof c.name, "%s", name);
  c.proc = proc;
  c.cursor = cursor;
  c.background = background;
  g_classes.push_back(c);
  return 1;
}

int win_unregister_class(const char *name) {
  if (!name) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  for (size_t i = 0; i < g_classes.size(); ++i) {
    if (strcasecmp(g_classes[i].name, name) != 0) continue;
    // Windows hold the class name and not a pointer, so the whole table is searched. A window
    // still being destroyed also counts.
    for (WinWindow *w : g_windows)
      if (w && strcasecmp(w->class_name, name) == 0) return 0;  // windows of the class still exist
    g_classes.erase(g_classes.begin() + static_cast<long>(i));
    return 1;
  }
  return 0;
}

int win_set_class_cursor(WinHandle window, int cursor) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(window);
  if (!w) return 0;
  if (WinClass *c = find_class(w->class_name)) c->cursor = cursor;
  // Windows copy the cursor when they are created, so those that exist must be changed one by one.
  for (WinWindow *o : g_windows)
    if (o && strcasecmp(o->class_name, w->class_name) == 0) o->cursor = cursor;
  return 1;
}

int win_set_class_background(const char *name, uint32_t colour) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinClass *c = name ? find_class(name) : nullptr;
  if (!c) return 0;
  // Unlike the cursor, this reaches only windows created later; existing ones keep their copy.
  c->background = colour;
  return 1;
}

// ---- Windows -----------------------------------------------------------------------------------

WinHandle win_create_window(const char *class_name, const char *title, uint32_t style, int x, int y, int width,
                            int height, WinHandle parent, void *create_param) {
  t_last_error = 0;
  // The zeroed record is part of the setup: fields not set below, such as visible, owner, menu_bar
  // and the counts, start at 0. A top-level window therefore stays hidden until win_show_window.
  auto *w = static_cast<WinWindow *>(std::calloc(1, sizeof(WinWindow)));
  if (!w) {
    t_last_error = 8;  // not enough memory
    return nullptr;
  }
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinClass *c = class_name ? find_class(class_name) : nullptr;
    if (!c) {
      std::free(w);
      t_last_error = 1407;  // no such class
      return nullptr;
    }
    // Copied, not referenced, so g_classes may grow or the class change without touching this
    // window's procedure.
    w->proc = c->proc;
    w->cursor = c->cursor;
    w->background = c->background;
    std::snprintf(w->class_name, sizeof w->class_name, "%s", c->name);
  }
  std::snprintf(w->title, sizeof w->title, "%s", title ? title : "");
  // A child needs a living parent. Without one the request falls to the branch below and makes a
  // top-level window.
  if ((style & kWsChild) && win_is_window(parent)) {
    w->parent = parent;
    w->visible = (style & kWsVisible) ? 1 : 0;
  } else {
    // The bit must go before the size is worked out, because client_of_outer gives windows with it
    // no frame.
    style &= ~kWsChild;
    if (win_is_window(parent)) w->owner = parent;  // an owned top-level window goes with its owner
  }
  w->style = style;
  w->x = x;
  w->y = y;
  client_of_outer(style, 0, width, height, &w->client_width, &w->client_height);
  w->vbar_width = vbar_of(style);
  w->hbar_height = hbar_of(style);
  // The surface holds the client area and the scroll bars, so their sizes have to be set before
  // this line.
  w->surface = gdi_create_compatible_bitmap(nullptr, win_surface_width(w), win_surface_height(w));
  if (!w->surface) {
    std::free(w);
    t_last_error = 8;
    return nullptr;
  }
  fill_surface(w->surface, w->background, win_surface_width(w), win_surface_height(w));
  w->close_enabled = 1;
  w->invalid = 1;
  // Fixes the thread whose loop gets this window's messages and paints.
  w->queue = &t_queue;
  w->data = create_param;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    size_t slot = g_free_from;
    while (slot < g_windows.size() && g_windows[slot]) ++slot;
    // Checked before the table grows. The window is in no list yet, so freeing its surface and
    // record undoes everything.
    if (slot >= static_cast<size_t>(kMaxWindows)) {
      gdi_delete_object(w->surface);
      std::free(w);
      t_last_error = 1158;  // no more handles
      return nullptr;
    }
    if (slot == g_windows.size()) g_windows.push_back(nullptr);
    g_windows[slot] = w;
    g_free_from = slot + 1;
    w->id = static_cast<int>(slot) + 1;
    // The counts of children and owned windows let invalidate_children and win_destroy_window skip
    // their walk over the table.
    if (w->parent)
      if (WinWindow *p = find(w->parent)) ++p->children;
    if (w->owner)
      if (WinWindow *o = find(w->owner)) ++o->owned;
  }
  WinHandle h = handle_of(w);
  // Children have no window of their own on the display; they appear through their parent's
  // surface.
  if (!w->parent && presenter_open()) presenter_create(w);
  // The handle is already valid here, so the procedure may create children or ask for its data. A
  // result of -1 refuses the creation, and the window then goes through the normal destruction,
  // kWmDestroy included.
  if (w->proc(h, kWmCreate, 0, reinterpret_cast<intptr_t>(create_param)) == -1) {
    win_destroy_window(h);
    t_last_error = 1400;
    return nullptr;
  }
  // The procedure may have destroyed the window while handling kWmCreate, which would leave w
  // dangling, so the handle is checked before w is used and once more before it is returned.
  if (win_is_window(h))
    w->proc(h, kWmSize, 0, win_make_lparam(w->client_width, w->client_height));
  return win_is_window(h) ? h : nullptr;
}

int win_last_error() { return t_last_error; }

int win_destroy_window(WinHandle h) {
  WinWindow *w;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    if (!w || w->destroying) return 0;
    // Set under the lock and before any message, so a second call, perhaps from the kWmDestroy
    // handler itself, returns 0. From here on win_is_window says no and nothing more can be posted
    // to the window.
    w->destroying = 1;
  }
  // The window is still in the table, so its procedure can read its data and title one last time.
  w->proc(h, kWmDestroy, 0, 0);
  // Then its children and the windows it owns, as the system destroys them
  // after their parent (a window without either looks for none).
  for (;;) {
    // The search starts afresh for each child, since destroying one runs code that may change the
    // table.
    WinHandle child = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(g_lock);
      if (w->children == 0 && w->owned == 0) break;
      for (WinWindow *o : g_windows)
        if (o && (o->parent == h || o->owner == h) && !o->destroying) {
          child = handle_of(o);
          break;
        }
    }
    // The counts can still be above zero when the children left are already being destroyed
    // further up the call chain; the loop then ends here.
    if (!child) break;
    win_destroy_window(child);
  }
  // Done while the record still exists, so that the display lets go of the pointer.
  if (t_queue.capture == h) win_release_capture();
  presenter_destroy(w);
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // Only now does the handle stop resolving, and the slot is free for a new window.
  g_windows[w->id - 1] = nullptr;
  g_free_from = std::min(g_free_from, static_cast<size_t>(w->id - 1));
  if (w->parent)
    if (WinWindow *p = find(w->parent)) --p->children;
  if (w->owner)
    if (WinWindow *o = find(w->owner)) --o->owned;
  if (t_queue.focus == h) t_queue.focus = nullptr;
  if (t_queue.capture == h) t_queue.capture = nullptr;
  // Messages still queued for it are dropped.
  auto &q = *static_cast<ThreadQueue *>(w->queue);
  // This is the queue of the window's own thread, which need not be the calling one. Left in
  // place, the messages could reach a new window that gets the same handle.
  q.messages.erase(std::remove_if(q.messages.begin(), q.messages.end(), [h](const WinMsg &m) { return m.window == h; }),
                   q.messages.end());
  gdi_delete_object(w->surface);
  if (w->bar_surface) gdi_delete_object(w->bar_surface);
  // No pointer to the record may be used after this point.
  std::free(w);
  return 1;
}

int win_is_window(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  // A window counts as gone as soon as its destruction begins, though find still returns it.
  return w && !w->destroying;
}

void *win_get_data(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->data : nullptr;
}

int win_show_window(WinHandle h, int show) {
  WinWindow *w;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    if (!w) return 0;
    const int was = w->visible;
    w->visible = show ? 1 : 0;
    if (show) {
      // Showing a top-level window also makes it the active one, unless it was marked as never
      // active. Children leave the order alone.
      if (!w->parent && !w->no_activate) w->activated = ++g_activation;
      w->invalid = 1;
      invalidate_children(w);
    }
    // Hiding a window that is already hidden returns 0 and does not trouble the presenter.
    if (was == w->visible && !show) return was;
  }
  presenter_show(w);
  return 1;
}

int win_is_visible(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w && w->visible;
}

void win_activate(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // Activating a child raises the top-level window that holds it.
  WinWindow *w = top_level(find(h));
  if (w && !w->no_activate) w->activated = ++g_activation;
}

void win_set_no_activate(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // There is no way back. Such a window is passed over by win_active_window and
  // win_thread_windows.
  if (WinWindow *w = find(h)) w->no_activate = 1;
}

int win_set_foreground(WinHandle h) {
  if (!win_is_window(h)) return 0;
  win_activate(h);
  return 1;
}

WinHandle win_active_window() {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *best = nullptr;
  for (WinWindow *w : g_windows)
    if (w && !w->parent && w->visible && !w->destroying && !w->no_activate &&
        (!best || w->activated > best->activated))
      best = w;
  return best ? handle_of(best) : nullptr;
}

int win_set_title(WinHandle h, const char *title) {
  WinWindow *w;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    if (!w) return 0;
    std::snprintf(w->title, sizeof w->title, "%s", title ? title : "");
  }
  presenter_title(w);
  return 1;
}

int win_get_title(WinHandle h, char *buffer, int capacity) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w || !buffer || capacity < 1) return 0;
  std::snprintf(buffer, static_cast<size_t>(capacity), "%s", w->title);
  // The length of what was stored, which is less than the title's own when the buffer cut it.
  return static_cast<int>(std::strlen(buffer));
}

int win_get_client_rect(WinHandle h, GdiRect *r) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w || !r) return 0;
  *r = GdiRect{0, 0, w->client_width, w->client_height};
  return 1;
}

int win_get_window_rect(WinHandle h, GdiRect *r) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w || !r) return 0;
  // The surface already includes the scroll bars, so only the frame on both sides, the caption and
  // the menu bar are added.
  const int fx = popup(w) ? 0 : kFrameX, fy = popup(w) ? 0 : kFrameY, c = popup(w) ? 0 : kCaptionHeight + w->menu_bar;
  *r = GdiRect{w->x, w->y, w->x + win_surface_width(w) + 2 * fx, w->y + win_surface_height(w) + 2 * fy + c};
  // A child's position is in its parent's client area.
  for (WinWindow *p = find(w->parent); p; p = find(p->parent)) {
    const int pfx = popup(p) ? 0 : kFrameX, pfy = popup(p) ? 0 : kFrameY + kCaptionHeight + p->menu_bar;
    r->left += p->x + pfx;
    r->right += p->x + pfx;
    r->top += p->y + pfy;
    r->bottom += p->y + pfy;
  }
  return 1;
}

void win_user_resized(WinHandle h, int x, int y, int cw, int ch) {
  WinWindow *w;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    if (!w) return;
    // The position is taken even when the size stays the same and the function returns early
    // below.
    w->x = x;
    w->y = y;
    cw = std::max(1, cw);
    ch = std::max(1, ch);
    if (cw == w->client_width && ch == w->client_height) return;
    // If the surface cannot be resized the old client size stays, so the two never disagree, and
    // no kWmSize is sent.
    if (!gdi_resize_bitmap(w->surface, cw + w->vbar_width, ch + w->hbar_height, w->background)) return;
    if (w->bar_surface && cw != w->client_width)
      gdi_resize_bitmap(w->bar_surface, cw + w->vbar_width, w->menu_bar, kColourButtonFace);
    w->client_width = cw;
    w->client_height = ch;
    w->invalid = 1;
    invalidate_children(w);
  }
  // Called without the lock and with the sizes after their lower limit of 1. The menu bar is drawn
  // afterwards because its bitmap may have a new width.
  w->proc(h, kWmSize, 0, win_make_lparam(cw, ch));
  if (win_menu_bar_bitmap(h)) win_draw_menu_bar(h);
}

int win_set_menu_bar(WinHandle h, int height) {
  WinWindow *w;
  int cw, ch;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    // An unchanged height is reported as done without a resize; pop-ups and children have no menu
    // bar and give 0.
    if (!w || popup(w) || height < 0 || w->menu_bar == height) return w && !popup(w);
    if (height > 0 && !w->bar_surface) {
      w->bar_surface = gdi_create_compatible_bitmap(nullptr, win_surface_width(w), height);
      if (!w->bar_surface) return 0;
    } else if (height > 0) {
      gdi_resize_bitmap(w->bar_surface, win_surface_width(w), height, kColourButtonFace);
    } else {
      gdi_delete_object(w->bar_surface);
      w->bar_surface = nullptr;
    }
    // The outer rectangle stays: the bar takes its height from the client area.
    cw = w->client_width;
    // With a client height of 300 and no bar, a bar of 20 leaves 280, and taking it away gives 300
    // again.
    ch = std::max(1, w->client_height + w->menu_bar - height);
    // Stored before win_user_resized, which reads it when it resizes the bar's bitmap.
    w->menu_bar = height;
  }
  win_user_resized(h, w->x, w->y, cw, ch);
  presenter_geometry(w);
  return 1;
}

int win_menu_bar_height(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->menu_bar : 0;
}

GdiHandle win_menu_bar_bitmap(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->bar_surface : nullptr;
}

void win_user_moved(WinHandle h, int x, int y) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  if (WinWindow *w = find(h)) {
    w->x = x;
    w->y = y;
  }
}

int win_move_window(WinHandle h, int x, int y, int width, int height) {
  WinWindow *w;
  int cw, ch;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    if (!w) return 0;
    // Callers give the outer size, while win_user_resized takes the client size.
    client_of_outer(w->style, w->menu_bar, width, height, &cw, &ch);
  }
  win_user_resized(h, x, y, cw, ch);
  presenter_geometry(w);
  return 1;
}

GdiHandle win_client_bitmap(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->surface : nullptr;
}

unsigned long win_x_window(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->x_window : 0;
}

WinWindow *win_find_by_x(unsigned long x_window) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  for (WinWindow *w : g_windows)
    if (w && w->x_window == x_window && !w->destroying) return w;
  return nullptr;
}

WinHandle win_handle_of(const WinWindow *w) { return handle_of(w); }

// ---- Drawing on windows -----------------------------------------------------------------------

GdiHandle win_get_dc(WinHandle h) {
  // Drawing goes into the window's surface. It reaches the parent only through win_release_dc, so
  // a context from here must be given back there.
  GdiHandle surface = win_client_bitmap(h);
  return surface ? gdi_create_surface_dc(surface) : nullptr;
}

namespace {

// A child's pixels are copied into its parent's surface (and so on up to
// the top-level window) whenever it has drawn, so presenters and captures see
// one surface per top-level window.  Only the part that changed travels up:
// the rectangle (left, top, width, height) of the window's client area.
void compose_region(WinHandle h, int left, int top, int width, int height) {
  GdiHandle from = nullptr, to = nullptr;
  WinHandle parent;
  int x, y;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    WinWindow *p = w ? find(w->parent) : nullptr;
    // The recursion ends here at a top-level window, or at a hidden one whose pixels must not show
    // in its parent.
    if (!w || !p || !w->visible) return;
    from = w->surface;
    to = p->surface;
    parent = w->parent;
    // Clipped to the parent's client area.
    x = w->x + left;
    y = w->y + top;
    // A child at x = -5 that is 20 wide covers 0 to 15 in the parent. The copy then starts 5
    // pixels into the child and is 15 wide.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(p->client_width, x + width), y1 = std::min(p->client_height, y + height);
    if (x1 <= x0 || y1 <= y0) return;
    left += x0 - x;
    top += y0 - y;
    x = x0;
    y = y0;
    width = x1 - x0;
    height = y1 - y0;
  }
  // The drawing is done outside the lock, with handles copied while it was held.
  GdiHandle src = gdi_create_surface_dc(from), dst = gdi_create_surface_dc(to);
  if (src && dst) gdi_bit_blt(dst, x, y, width, height, src, left, top, kGdiSrcCopy);
  if (src) gdi_delete_dc(src);
  if (dst) gdi_delete_dc(dst);
  // x and y are now positions in the parent's client area, just what the next step takes as left
  // and top. The region only shrinks on the way up.
  compose_region(parent, x, y, width, height);
}

void compose_child(WinHandle h) {
  int cw, ch;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w) return;
    cw = win_surface_width(w);
    ch = win_surface_height(w);
  }
  // Takes the whole surface, scroll bars included, and not just the client area.
  compose_region(h, 0, 0, cw, ch);
}

}  // namespace

int win_release_dc(WinHandle h, GdiHandle dc) {
  const int r = gdi_delete_dc(dc);
  // What was drawn may have run on to the bars: they are painted over it.
  win_paint_bars(h);
  compose_child(h);
  return r;
}

GdiHandle win_begin_paint(WinHandle h) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w) return nullptr;
    // Cleared before the drawing, so an invalidation that comes during it leads to another paint.
    // It also lets the children be painted, since paintable waits for this flag.
    w->invalid = 0;
  }
  return win_get_dc(h);
}

int win_end_paint(WinHandle h, GdiHandle dc) { return win_release_dc(h, dc); }

int win_invalidate(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w) return 0;
  w->invalid = 1;
  invalidate_children(w);
  return 1;
}

int win_update_window(WinHandle h) {
  bool paint;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w) return 0;
    // Paints at once, ahead of anything queued. A hidden window keeps its flag and is painted when
    // it is shown.
    paint = w->invalid && w->visible;
  }
  if (paint) win_send_message(h, kWmPaint, 0, 0);
  return 1;
}

int win_present(WinHandle h) {
  WinWindow *w;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    // Children have no x_window and give 0; their pixels are shown with the top-level window.
    if (!w || !w->visible || !w->x_window) return 0;
  }
  presenter_push(w, 0);
  return 1;
}

// ---- Child windows ---------------------------------------------------------------------------------

WinHandle win_create_child(const char *class_name, const char *title, uint32_t style, int x, int y, int width,
                           int height, WinHandle parent, int control_id) {
  if (!win_is_window(parent)) return nullptr;
  WinHandle h = win_create_window(class_name, title, style | kWsChild, x, y, width, height, parent, nullptr);
  if (!h) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // Set only after creation, so the procedure still sees the id 0 during kWmCreate and the first
  // kWmSize.
  find(h)->control_id = control_id;
  return h;
}

WinHandle win_get_parent(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->parent : nullptr;
}

int win_get_control_id(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->control_id : 0;
}

WinProc win_set_window_proc(WinHandle h, WinProc proc) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w || !proc) return nullptr;
  // The old procedure is returned so that the new one can pass on what it does not handle.
  WinProc previous = w->proc;
  w->proc = proc;
  return previous;
}

WinProc win_get_window_proc(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->proc : nullptr;
}

WinHandle win_child_at(WinHandle top, int *x, int *y) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // Goes one level deeper with each round and rewrites x and y on the way: the point (15, 25) over
  // a child at (10, 20) becomes (5, 5) in that child. With no child hit, top and the point come
  // back unchanged.
  WinHandle at = top;
  for (bool deeper = true; deeper;) {
    deeper = false;
    // Children lie in the client area only, not under its scroll bars.
    const WinWindow *p = find(at);
    if (!p || *x < 0 || *y < 0 || *x >= p->client_width || *y >= p->client_height) break;
    // The latest child wins where children overlap, as it lies on top.
    for (auto it = g_windows.rbegin(); it != g_windows.rend(); ++it) {
      WinWindow *c = *it;
      if (!c || c->parent != at || !c->visible || c->destroying) continue;
      // The child's whole surface counts, so a point on its scroll bar finds the child;
      // win_post_pointer then tells the bar from the client area.
      if (*x >= c->x && *x < c->x + win_surface_width(c) && *y >= c->y && *y < c->y + win_surface_height(c)) {
        *x -= c->x;
        *y -= c->y;
        at = handle_of(c);
        deeper = true;
        break;
      }
    }
  }
  return at;
}

// Routes one pointer message. In order of claim come menus, a scroll bar that holds the pointer,
// the capture, and last the deepest child under the point. lparam is in the client coordinates of
// top and is converted for whichever window gets the message.
int win_post_pointer(WinHandle top, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (!top) return 0;
  // The halves are signed 16-bit values: 0xFFFF means -1, just left of or above the client area.
  int x = static_cast<int16_t>(win_low_word(lparam)), y = static_cast<int16_t>(win_high_word(lparam));
  int dx = x, dy = y;  // the point on the desktop
  if (!shift_by_client_origin(top, &dx, &dy, 1)) return 0;
  if (takes_input(top) && menu_pointer(top, message, dx, dy)) {
    // A menu bar or an open pop-up menu took it, as the system's menus do.
    tooltip_pointer(nullptr, message);
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // No message is posted on this path, so the pointer's position has to be recorded here.
    g_pointer_x = dx;
    g_pointer_y = dy;
    return 1;
  }
  // The window may have gone since the press; its bar must not go on holding the pointer.
  if (t_queue.bar_window && !win_is_window(t_queue.bar_window)) t_queue.bar_window = nullptr;
  if (t_queue.bar_window) {
    // A press on a scroll bar holds the pointer for it until the release
    // (a press whose release never came ends with the next press); the
    // other button does nothing meanwhile.
    WinHandle bar = t_queue.bar_window;
    const uintptr_t hit = t_queue.bar_hit;
    if (message == kWmLButtonUp || message == kWmLButtonDown) t_queue.bar_window = nullptr;
    if (message == kWmMouseMove || message == kWmLButtonUp || message == kWmLButtonDown) {
      int bx = dx, by = dy;
      shift_by_client_origin(bar, &bx, &by, -1);
      // A new left press also reaches the old bar as a release, which ends its drag, and then
      // carries on below as a press of its own.
      win_post_message(bar, message == kWmMouseMove ? kWmNcMouseMove : kWmNcLButtonUp, hit, win_make_lparam(bx, by));
    }
    if (message != kWmLButtonDown) return 1;
  }
  WinHandle target = nullptr;
  uintptr_t hit = 0;
  if (t_queue.capture && win_is_window(t_queue.capture)) {
    // The capture takes the pointer, in its own client coordinates, but for
    // the scroll bars of its pop-ups (the open list of a drop-down list).
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    for (WinWindow *o : g_windows) {
      if (!o || o->owner != t_queue.capture || !o->visible || o->destroying || (!o->vbar_width && !o->hbar_height))
        continue;
      int ox, oy;
      client_origin(o, &ox, &oy);
      if ((hit = bar_hit(o, dx - ox, dy - oy)) != 0) {
        target = handle_of(o);
        x = dx - ox;
        y = dy - oy;
        break;
      }
    }
    if (!target) {
      target = t_queue.capture;
      x = dx;
      y = dy;
      shift_by_client_origin(target, &x, &y, -1);
    }
  } else {
    target = win_child_at(top, &x, &y);
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // win_child_at has already moved x and y into the target's coordinates, as bar_hit needs them.
    hit = bar_hit(find(target), x, y);
  }
  const bool takes = takes_input(target);
  tooltip_pointer(takes ? target : nullptr, message);
  if (!takes) return 0;
  if (hit) {
    // Over a scroll bar the window's non-client messages; a left press holds
    // the pointer for the bar.
    const uint32_t nc = message == kWmMouseMove     ? kWmNcMouseMove
                        : message == kWmLButtonDown ? kWmNcLButtonDown
                        : message == kWmLButtonUp   ? kWmNcLButtonUp
                                                    : 0;
    if (message == kWmLButtonDown) {
      t_queue.bar_window = target;
      t_queue.bar_hit = hit;
    }
    // The right button has no message for scroll bars and is swallowed.
    if (!nc) return 1;
    return win_post_message(target, nc, hit, win_make_lparam(x, y));
  }
  if (message == kWmLButtonDown || message == kWmRButtonDown) {
    // The parents of a child hear of the press, in their own coordinates.
    int px = x, py = y;
    // Each step adds the child's position: a press at (3, 4) in a child at (10, 20) is reported to
    // its parent at (13, 24). These notices are posted before the press itself.
    for (WinHandle c = target, p = win_get_parent(c); p; c = p, p = win_get_parent(p)) {
      {
        std::lock_guard<std::recursive_mutex> lock(g_lock);
        WinWindow *cw = find(c);
        px += cw->x;
        py += cw->y;
      }
      win_post_message(p, kWmParentNotify, message, win_make_lparam(px, py));
    }
  }
  return win_post_message(target, message, wparam, win_make_lparam(x, y));
}

int win_post_wheel(WinHandle top, int delta, int x, int y) {
  int dx = x, dy = y;
  if (!top || !shift_by_client_origin(top, &dx, &dy, 1)) return 0;
  WinHandle target = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // While there is a capture, a pop-up it owns under the pointer gets the wheel first, so an
    // open list scrolls and not the window below it.
    for (WinWindow *o : g_windows) {
      if (!o || !t_queue.capture || o->owner != t_queue.capture || !o->visible || o->destroying) continue;
      int ox, oy;
      client_origin(o, &ox, &oy);
      if (dx >= ox && dy >= oy && dx < ox + win_surface_width(o) && dy < oy + win_surface_height(o)) {
        target = handle_of(o);
        break;
      }
    }
  }
  if (!target) target = win_child_at(top, &x, &y);
  if (!takes_input(target)) return 0;
  tooltip_pointer(target, kWmMouseWheel);
  // The turn travels as a signed 16-bit value in the upper half: -120 becomes 0xFF880000. The
  // position stays in desktop coordinates, unlike that of the other mouse messages.
  return win_post_message(target, kWmMouseWheel, static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16,
                          win_make_lparam(dx, dy));
}

int win_enable_window(WinHandle h, int enable) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w) return 0;
  // The result is the former state, not success: 1 when the window was disabled. Its children need
  // no change, since takes_input looks at their parents.
  const int was_disabled = w->disabled;
  w->disabled = enable ? 0 : 1;
  return was_disabled;
}

int win_is_enabled(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w && !w->disabled;
}

int win_thread_windows(WinHandle *out, int capacity) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  int n = 0;
  for (WinWindow *w : g_windows)
    if (w && !w->parent && w->visible && !w->destroying && !w->no_activate && w->queue == &t_queue && n < capacity)
      out[n++] = handle_of(w);
  return n;
}

// ---- Messages -------------------------------------------------------------------------------------

int win_post_message(WinHandle h, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w || w->destroying) return 0;
  // The message goes to the thread that created the window. That thread is not woken; it finds the
  // message the next time it looks at its queue.
  static_cast<ThreadQueue *>(w->queue)->messages.push_back(WinMsg{h, message, wparam, lparam});
  if (mouse_message(message)) {
    // The pointer is where the mouse input puts it (client positions are
    // signed 16-bit values, negative left of or above the client).
    int x0, y0;
    client_origin(w, &x0, &y0);
    g_pointer_x = x0 + static_cast<int16_t>(win_low_word(lparam));
    g_pointer_y = y0 + static_cast<int16_t>(win_high_word(lparam));
  }
  return 1;
}

intptr_t win_send_message(WinHandle h, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  WinProc proc;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w) return 0;
    // Only the lookup is locked. The procedure runs on the calling thread, whichever thread owns
    // the window, and may call back into this layer.
    proc = w->proc;
  }
  return proc(h, message, wparam, lparam);
}

void win_post_quit(int code) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // Concerns the calling thread only. A second call before the quit is taken just replaces the
  // code.
  t_queue.quit = 1;
  t_queue.quit_code = code;
}

int win_peek_message(WinMsg *msg, int remove) {
  if (take(msg, remove != 0)) return 1;
  // The screen is brought up to date only when nothing is waiting. The script is not read here,
  // unlike in win_get_message.
  present_all(0);
  if (presenter_open() && presenter_poll(0)) return take(msg, remove != 0) ? 1 : 0;
  return 0;
}

int win_queue_status() {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // However many windows need painting, they count as one.
  return static_cast<int>(t_queue.messages.size()) + (first_to_paint() ? 1 : 0) + t_queue.quit;
}

namespace {

// With the queue empty: shows what changed, then takes what the display or
// the script has; true when that gave input.
bool fetch_input(bool *display) {
  present_all(0);
  *display = presenter_open() != 0;
  // The display comes before the script, and one script event is taken per call, so its messages
  // are handled before the next event is read.
  if (*display && presenter_poll(0)) return true;
  ScriptEvent e;
  if (!script_next(&e)) return false;
  inject(e);
  return true;
}

}  // namespace

int win_pump_input() {
  WinMsg m;
  // Only looks: the message stays queued for whoever takes it later.
  if (take(&m, false)) return 1;
  bool display;
  return fetch_input(&display) ? 1 : 0;
}

int win_get_message(WinMsg *msg) {
  for (;;) {
    // msg is filled for a quit too, with the exit code in wparam.
    if (take(msg, true)) return msg->message == kWmQuit ? 0 : 1;
    bool display;
    if (fetch_input(&display)) continue;
    // The wait is cut into pieces of 100 ms, so messages posted by other threads are noticed.
    // Without a display nothing more can come, and the loop is brought to its end.
    if (display) presenter_poll(100);
    else no_more_input();
  }
}

int win_wait_message(int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    WinMsg m;
    if (take(&m, false)) return 1;
    bool display;
    if (fetch_input(&display)) continue;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return 0;
    // Steps of at most 50 ms bound the delay before a message from another thread is seen.
    const int step = static_cast<int>(std::min<long long>(left.count(), 50));
    if (display) presenter_poll(step);
    else std::this_thread::sleep_for(std::chrono::milliseconds(step));
  }
}

int win_translate_message(const WinMsg *msg) {
  // While a menu is open the key is meant for it, so no character is made.
  if (!msg || msg->message != kWmKeyDown || menu_tracking()) return 0;
  // Takes out the character that inject put above bit 32; the unsigned cast keeps the shift free
  // of sign bits. Keys that type nothing have 0 there.
  const auto ch = static_cast<uint32_t>(static_cast<uint64_t>(msg->lparam) >> 32);
  if (ch == 0) return 0;
  return win_post_message(msg->window, kWmChar, ch, 1);
}

intptr_t win_dispatch_message(const WinMsg *msg) {
  if (!msg || !msg->window) return 0;
  // Menus see keys before the window does, and a key they take never reaches its procedure.
  if ((msg->message == kWmKeyDown || msg->message == kWmKeyUp || msg->message == kWmChar) &&
      menu_key(msg->message, msg->wparam))
    return 0;
  if (msg->message == kWmKeyDown && msg->wparam == static_cast<uintptr_t>(kVkTab))
    t_queue.shift = static_cast<int>((static_cast<uint64_t>(msg->lparam) >> 31) & 1);
  const intptr_t r = win_send_message(msg->window, msg->message, msg->wparam, msg->lparam);
  if (msg->message == kWmKeyUp) t_queue.shift = 0;
  return r;
}

intptr_t win_default_proc(WinHandle h, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kWmPaint: {
      // The empty paint clears the invalid flag. Without it a window that ignores kWmPaint would
      // be offered the same paint for ever.
      GdiHandle dc = win_begin_paint(h);
      if (dc) win_end_paint(h, dc);
      return 0;
    }
    case kWmClose:
      win_destroy_window(h);
      return 0;
    case kWmSysCommand:
      // The low four bits are not part of the command and are masked off before the comparison.
      if ((wparam & 0xFFF0) == kScClose && win_close_enabled(h)) win_send_message(h, kWmClose, 0, 0);
      return 0;
    case kWmMouseWheel: {
      // A window that does not scroll with the wheel hands it to its parent.
      WinHandle parent = win_get_parent(h);
      return parent ? win_send_message(parent, message, wparam, lparam) : 0;
    }
    case kWmNcMouseMove:
    case kWmNcLButtonDown:
    case kWmNcLButtonUp:
      return layer_bar_message(h, message, wparam, lparam);
    default:
      return 0;
  }
}

WinEnding win_set_ending(int kind, WinHandle window) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  const WinEnding previous = t_queue.ending;
  // A new ending starts unspent. The caller keeps the former one and gives it back with
  // win_restore_ending, which lets loops nest.
  t_queue.ending = WinEnding{kind, window, 0};
  return previous;
}

void win_restore_ending(WinEnding previous) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  t_queue.ending = previous;
}

int win_ending_given() {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  return t_queue.ending.spent;
}

void win_run_message_loop(int kind, WinHandle window) {
  const WinEnding previous = win_set_ending(kind, window);
  WinMsg m;
  while (win_get_message(&m)) {
    win_translate_message(&m);
    win_dispatch_message(&m);
  }
  win_restore_ending(previous);
}

// ---- Focus, capture, cursor ----------------------------------------------------------------------------

WinHandle win_set_focus(WinHandle h) {
  WinHandle previous = t_queue.focus;
  if (h && !win_is_window(h)) return nullptr;
  // Changed before any message goes out, so both handlers already see the new focus. The old
  // window is told first, then the new one.
  t_queue.focus = h;
  if (h) win_activate(h);
  if (previous != h) {
    if (previous && win_is_window(previous)) win_send_message(previous, kWmKillFocus, 0, 0);
    if (h) win_send_message(h, kWmSetFocus, 0, 0);
  }
  return previous;
}

WinHandle win_get_focus() { return t_queue.focus; }

namespace {

// The capture; while it is set the display's pointer is held for its
// top-level window, so that a press outside the program reaches it too.
void capture_to(WinHandle h) {
  // Setting the same capture again does not reach the display.
  if (t_queue.capture == h) return;
  t_queue.capture = h;
  WinWindow *top = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    top = h ? top_level(find(h)) : nullptr;
  }
  presenter_grab(top);
}

}  // namespace

WinHandle win_set_capture(WinHandle h) {
  WinHandle previous = t_queue.capture;
  // A handle that names no window releases the capture.
  capture_to(win_is_window(h) ? h : nullptr);
  return previous;
}

int win_release_capture() {
  capture_to(nullptr);
  return 1;
}

WinHandle win_get_capture() { return t_queue.capture; }

int win_set_cursor(int shape) {
  const int previous = t_queue.cursor;
  // A shape outside the known range changes nothing, and the current one is returned.
  if (shape < kCursorCross || shape > kCursorUpArrow) return previous;
  t_queue.cursor = shape;
  WinWindow *w;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(win_active_window());
  }
  if (w) presenter_cursor(w, shape);
  return previous;
}

int win_get_cursor() { return t_queue.cursor; }

// Only the shift key is tracked; any other key is reported as up.
int win_key_down(int vk) { return vk == kVkShift ? t_queue.shift : 0; }

int win_set_cursor_pos(int x, int y) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // Moves the recorded position along with the real pointer; no mouse message is posted.
    g_pointer_x = x;
    g_pointer_y = y;
  }
  presenter_warp(x, y);
  return 1;
}

int win_get_cursor_pos(int *x, int *y) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  *x = g_pointer_x;
  *y = g_pointer_y;
  return 1;
}


int win_client_to_screen(WinHandle h, int *x, int *y) { return shift_by_client_origin(h, x, y, 1); }

int win_screen_to_client(WinHandle h, int *x, int *y) { return shift_by_client_origin(h, x, y, -1); }

int win_set_icon(WinHandle h, const char *file) {
  // An icon file begins with the reserved word 0, the type 1 and a count of
  // at least one image.
  FILE *f = file && *file ? std::fopen(file, "rb") : nullptr;
  if (!f) return 0;
  unsigned char head[6] = {0};
  // The words are little-endian: 00 00 01 00 03 00 is an icon file with three images.
  const bool icon = std::fread(head, 1, 6, f) == 6 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0 &&
                    (head[4] | head[5]) != 0;
  std::fclose(f);
  if (!icon) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w) return 0;
  std::snprintf(w->icon, sizeof w->icon, "%s", file);
  return 1;
}

void win_beep() { presenter_bell(); }

// ---- Scroll bars, window menu ----------------------------------------------------------------------------

namespace {

// Positions run from the minimum to the last one that shows a whole page.
int last_pos(const WinWindow *w, int bar) {
  // For a range of 0 to 99 and a page of 10 the last position is 99 - 9 = 90. A page of 0 or 1
  // allows 99, and a page larger than the range leaves only the minimum.
  const int64_t last = static_cast<int64_t>(w->scroll_max[bar]) - std::max(0, w->scroll_page[bar] - 1);
  return static_cast<int>(std::max<int64_t>(w->scroll_min[bar], last));
}

// Paints the bars anew and sends their pixels up to the parent.
void repaint_bars(WinHandle h) {
  GdiRect v{}, hz{};
  // Called after a change of range, position or thumb; a window without bars is left alone.
  const bool has_v = win_bar_rect(h, kSbVert, &v), has_h = win_bar_rect(h, kSbHorz, &hz);
  if (!has_v && !has_h) return;
  win_paint_bars(h);
  // The corner between two bars goes with the vertical one.
  if (has_v) compose_region(h, v.left, v.top, v.right - v.left, v.bottom - v.top + (has_h ? kHScrollHeight : 0));
  if (has_h) compose_region(h, hz.left, hz.top, hz.right - hz.left, hz.bottom - hz.top);
}

// The bars follow the style's bits: the client area gives up (or takes
// back) their room within the same surface, and the window hears of it.
void layout_bars(WinHandle h) {
  WinWindow *w;
  int cw, ch;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    if (!w) return;
    const int vb = vbar_of(w->style), hb = hbar_of(w->style);
    // Without a real change the window gets no kWmSize, so setting the same style again costs no
    // layout.
    if (vb == w->vbar_width && hb == w->hbar_height) return;
    const int sw = win_surface_width(w), sh = win_surface_height(w);
    cw = std::max(1, sw - vb);
    ch = std::max(1, sh - hb);
    // The surface keeps its size as long as the client area has room to give. When it is 10 wide
    // and the bar takes 16, the client stops at 1 and the surface must grow to 17.
    if ((cw + vb != sw || ch + hb != sh) && !gdi_resize_bitmap(w->surface, cw + vb, ch + hb, w->background)) return;
    w->vbar_width = vb;
    w->hbar_height = hb;
    w->client_width = cw;
    w->client_height = ch;
    w->invalid = 1;
    invalidate_children(w);
  }
  w->proc(h, kWmSize, 0, win_make_lparam(cw, ch));
}

}  // namespace

int win_set_scroll_info(WinHandle h, int bar, const WinScrollInfo *info, int redraw) {
  int pos;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w || !info || bar < 0 || bar > 1) return 0;
    if (info->mask & kSifRange) {
      w->scroll_min[bar] = info->minimum;
      // A maximum below the minimum is raised to it, which keeps the span at 1 or more.
      w->scroll_max[bar] = std::max(info->minimum, info->maximum);
    }
    // The number of positions, both ends included: 0 to 99 gives 100. It is worked out in 64 bits
    // because the full int range would overflow.
    const int64_t span = static_cast<int64_t>(w->scroll_max[bar]) - w->scroll_min[bar] + 1;
    if (info->mask & kSifPage) w->scroll_page[bar] = static_cast<int>(std::clamp<int64_t>(info->page, 0, span));
    if (info->mask & kSifPos) w->scroll_pos[bar] = info->pos;
    // Applied even when no page was given, since a new range may be smaller than the page already
    // stored.
    w->scroll_page[bar] = static_cast<int>(std::min<int64_t>(w->scroll_page[bar], span));
    // Comes last because the limit depends on range and page: with 0 to 99 and a page of 10,
    // position 95 becomes 90. The value in force is returned, not the one asked for.
    w->scroll_pos[bar] = std::clamp(w->scroll_pos[bar], w->scroll_min[bar], last_pos(w, bar));
    pos = w->scroll_pos[bar];
  }
  if (redraw) repaint_bars(h);
  return pos;
}

int win_get_scroll_info(WinHandle h, int bar, WinScrollInfo *info) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w || !info || bar < 0 || bar > 1) return 0;
  info->minimum = w->scroll_min[bar];
  info->maximum = w->scroll_max[bar];
  info->page = w->scroll_page[bar];
  info->pos = w->scroll_pos[bar];
  // scroll_dragged holds the bar's number plus one, so that 0 can mean no drag.
  info->tracking = w->scroll_dragged == bar + 1 ? 1 : 0;
  info->track_pos = info->tracking ? w->scroll_track[bar] : w->scroll_pos[bar];
  return 1;
}

int win_show_scroll_bar(WinHandle h, int bar, int show) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w || bar < 0 || bar > 1) return 0;
    const uint32_t bit = bar == kSbVert ? kWsVScroll : kWsHScroll;
    // Only the style is changed here. layout_bars compares it with the present bars and does the
    // rest after the lock is released.
    w->style = show ? (w->style | bit) : (w->style & ~bit);
  }
  layout_bars(h);
  return 1;
}

bool win_bar_rect(WinHandle h, int bar, GdiRect *r) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  const WinWindow *w = find(h);
  if (!w) return false;
  // The bars lie in the same surface, just outside the client area.
  if (bar == kSbVert && w->vbar_width) {
    *r = GdiRect{w->client_width, 0, w->client_width + w->vbar_width, w->client_height};
    return true;
  }
  if (bar == kSbHorz && w->hbar_height) {
    *r = GdiRect{0, w->client_height, w->client_width, w->client_height + w->hbar_height};
    return true;
  }
  return false;
}

void win_drag_thumb(WinHandle h, int bar, int dragging, int pos) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w || bar < 0 || bar > 1) return;
    w->scroll_dragged = dragging ? bar + 1 : 0;
    // Dragging moves the tracked position alone; scroll_pos stays until the window sets it.
    w->scroll_track[bar] = std::clamp(pos, w->scroll_min[bar], last_pos(w, bar));
  }
  repaint_bars(h);
}

void win_paint_bars(WinHandle h) {
  GdiHandle surface;
  int cw, ch, vb, hb;
  LayerBar bars[2];
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    const WinWindow *w = find(h);
    if (!w || (!w->vbar_width && !w->hbar_height)) return;
    surface = w->surface;
    cw = w->client_width;
    ch = w->client_height;
    vb = w->vbar_width;
    hb = w->hbar_height;
    for (int bar = 0; bar < 2; ++bar)
      bars[bar] = layer_bar(bar == kSbVert ? ch : cw, w->scroll_min[bar], w->scroll_max[bar], w->scroll_page[bar],
                            w->scroll_dragged == bar + 1 ? w->scroll_track[bar] : w->scroll_pos[bar]);
  }
  GdiHandle dc = gdi_create_surface_dc(surface);
  if (!dc) return;
  if (vb) layer_paint_bar(dc, cw, 0, vb, ch, true, bars[kSbVert], true);
  if (hb) layer_paint_bar(dc, 0, ch, cw, hb, false, bars[kSbHorz], true);
  if (vb && hb) layer_fill(dc, cw, ch, cw + vb, ch + hb, kColourButtonFace);
  gdi_delete_dc(dc);
}

int win_set_scroll_range(WinHandle h, int bar, int minimum, int maximum, int redraw) {
  if (!win_is_window(h) || bar < 0 || bar > 1) return 0;
  const WinScrollInfo info{kSifRange, minimum, maximum, 0, 0, 0, 0};
  // The range alone is set, but win_set_scroll_info still fits the stored page and position into
  // it.
  win_set_scroll_info(h, bar, &info, redraw);
  return 1;
}

int win_get_scroll_range(WinHandle h, int bar, int *minimum, int *maximum) {
  WinScrollInfo info{};
  if (!win_get_scroll_info(h, bar, &info)) return 0;
  *minimum = info.minimum;
  *maximum = info.maximum;
  return 1;
}

int win_set_scroll_pos(WinHandle h, int bar, int pos, int redraw) {
  WinScrollInfo info{};
  if (!win_get_scroll_info(h, bar, &info)) return 0;
  const int previous = info.pos;
  // The record was filled by the read above; the mask makes sure that only the position is written
  // back.
  info.mask = kSifPos;
  info.pos = pos;
  win_set_scroll_info(h, bar, &info, redraw);
  return previous;
}

int win_get_scroll_pos(WinHandle h, int bar) {
  WinScrollInfo info{};
  return win_get_scroll_info(h, bar, &info) ? info.pos : 0;
}

int win_enable_close(WinHandle h, int enable) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  if (!w) return 0;
  // Stops only the default answer to the close command; win_destroy_window works regardless.
  w->close_enabled = enable ? 1 : 0;
  return 1;
}

int win_close_enabled(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w && w->close_enabled;
}

uint32_t win_get_style(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w ? w->style : 0;
}

int win_set_style(WinHandle h, uint32_t style) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    WinWindow *w = find(h);
    if (!w) return 0;
    // The style is replaced whole, but only its scroll bar bits have an effect here. The layout is
    // done before the window hears of the change.
    w->style = style;
  }
  layout_bars(h);
  win_send_message(h, kWmStyleChanged, 0, static_cast<intptr_t>(style));
  return 1;
}

// ---- Message boxes and file dialogs --------------------------------------------------------------------

namespace {

// An answer the script gave, queued by a loop or next in the script.
bool take_answer(int kind, ScriptEvent *e) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // Takes the oldest answer of the wanted kind and leaves the others in their order. The script
    // itself is asked only when none was kept.
    for (auto it = g_answers.begin(); it != g_answers.end(); ++it)
      if (it->kind == kind) {
        *e = *it;
        g_answers.erase(it);
        return true;
      }
  }
  return script_take_if(kind, e);
}

}  // namespace

void win_report_message_box(const char *text, const char *caption) {
  std::string line = "[";
  line += caption ? caption : "";
  line += "] ";
  // The text is folded into one line, so "a\r\nb" comes out as "a / b".
  for (const char *p = text ? text : ""; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') line += " / ";
    else line += *p;
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

int win_message_box_default(int type) {
  // The lowest four bits tell the buttons, bits 8 to 11 the default one.
  const int buttons = type & 0xF;
  const bool second = (type & 0xF00) == kMbDefButton2;
  if (buttons == kMbOkCancel) return second ? kIdCancel : kIdOk;
  if (buttons == kMbYesNo || buttons == kMbYesNoCancel) return second ? kIdNo : kIdYes;
  return kIdOk;
}

int win_scripted_answer(int type, int *answer) {
  ScriptEvent e;
  if (!take_answer(kEvAnswer, &e)) return 0;
  const int buttons = type & 0xF;
  const int a = e.a;
  // An answer that the box has no button for is replaced by the default one, so callers never get
  // a result they did not offer.
  const bool fits = buttons == kMbOk ? a == kIdOk
                    : buttons == kMbOkCancel ? (a == kIdOk || a == kIdCancel)
                    : buttons == kMbYesNo ? (a == kIdYes || a == kIdNo)
                                          : (a == kIdYes || a == kIdNo || a == kIdCancel);
  *answer = fits ? a : win_message_box_default(type);
  return 1;
}

int win_scripted_file(char *name, int capacity, int *chosen) {
  ScriptEvent e;
  if (!take_answer(kEvFile, &e)) return 0;
  *chosen = 0;
  if (e.a != 0 && name && capacity > 0) {
    std::snprintf(name, static_cast<size_t>(capacity), "%s", e.text.c_str());
    *chosen = 1;
  }
  return 1;
}

int win_set_topmost(WinHandle h, int topmost) {
  WinWindow *w;
  {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    w = find(h);
    if (!w) return 0;
    w->topmost = topmost ? 1 : 0;
  }
  presenter_topmost(w);
  return 1;
}

int win_is_topmost(WinHandle h) {
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  WinWindow *w = find(h);
  return w && w->topmost;
}

int win_file_dialog(char *name, int capacity) {
  int chosen = 0;
  // Without an entry in the script the dialog counts as cancelled, and name is left alone.
  return win_scripted_file(name, capacity, &chosen) ? chosen : 0;
}

void win_reset_events() {
  script_reset();
  std::lock_guard<std::recursive_mutex> lock(g_lock);
  // Answers already moved out of the script must go too, or they would turn up in a later box.
  g_answers.clear();
}
