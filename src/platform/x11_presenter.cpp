// The X11 presenter: shows each top-level window of the layer as an X window
// of its client area at the client's desktop position, pushes the client
// surface with XPutImage, and turns X input, exposure, configuration and
// WM_DELETE_WINDOW into the layer's messages.  libX11 is opened with dlopen
// at run time, so the library links nothing of X; without DISPLAY, or when
// libX11 or the display cannot be had, the layer runs headless.  One X
// connection per thread.  When the server goes away the connection is given
// up with one warning and the layer runs on headless, as without a display:
// a hang-up seen on the socket ends it before Xlib reads it, and Xlib's own
// fatal-error exit is replaced (XSetIOErrorExitHandler, libX11 1.7 and
// later) so that a loss found by any other call returns too.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window_internal.h"

#ifdef KELVOR_HAVE_XLIB

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace {

// The Xlib entries the presenter calls, found with dlsym.
struct XlibApi {
  decltype(&XInitThreads) fn_InitThreads;
  decltype(&XOpenDisplay) fn_OpenDisplay;
  decltype(&XCloseDisplay) fn_CloseDisplay;
  decltype(&XDefaultScreen) fn_DefaultScreen;
  decltype(&XDisplayWidth) fn_DisplayWidth;
  decltype(&XDisplayHeight) fn_DisplayHeight;
  decltype(&XRootWindow) fn_RootWindow;
  decltype(&XDefaultVisual) fn_DefaultVisual;
  decltype(&XDefaultDepth) fn_DefaultDepth;
  decltype(&XDefaultGC) fn_DefaultGC;
  decltype(&XCreateSimpleWindow) fn_CreateSimpleWindow;
  decltype(&XDestroyWindow) fn_DestroyWindow;
  decltype(&XSelectInput) fn_SelectInput;
  decltype(&XMapRaised) fn_MapRaised;
  decltype(&XUnmapWindow) fn_UnmapWindow;
  decltype(&XStoreName) fn_StoreName;
  decltype(&XMoveResizeWindow) fn_MoveResizeWindow;
  decltype(&XSetWMNormalHints) fn_SetWMNormalHints;
  decltype(&XInternAtom) fn_InternAtom;
  decltype(&XSetWMProtocols) fn_SetWMProtocols;
  decltype(&XPending) fn_Pending;
  decltype(&XNextEvent) fn_NextEvent;
  decltype(&XFlush) fn_Flush;
  decltype(&XCreateImage) fn_CreateImage;
  decltype(&XPutImage) fn_PutImage;
  decltype(&XCreateFontCursor) fn_CreateFontCursor;
  decltype(&XDefineCursor) fn_DefineCursor;
  decltype(&XWarpPointer) fn_WarpPointer;
  decltype(&XBell) fn_Bell;
  decltype(&XLookupString) fn_LookupString;
  decltype(&XConnectionNumber) fn_ConnectionNumber;
  decltype(&XTranslateCoordinates) fn_TranslateCoordinates;
  decltype(&XChangeWindowAttributes) fn_ChangeWindowAttributes;
  decltype(&XChangeProperty) fn_ChangeProperty;
  decltype(&XDeleteProperty) fn_DeleteProperty;
  decltype(&XSendEvent) fn_SendEvent;
  decltype(&XSetIOErrorHandler) fn_SetIOErrorHandler;
  decltype(&XSetInputFocus) fn_SetInputFocus;
  decltype(&XGetWindowAttributes) fn_GetWindowAttributes;
  decltype(&XGrabPointer) fn_GrabPointer;
  decltype(&XUngrabPointer) fn_UngrabPointer;
  // Only in libX11 1.7 and later; null before.
  void (*fn_SetIOErrorExitHandler)(Display *, void (*)(Display *, void *), void *);
};

XlibApi g_x{};
bool g_x_loaded = false;
std::once_flag g_x_once;

void load_xlib() {
  void *lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return;
  bool ok = true;
  auto get = [&](auto &fn, const char *name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
    ok = ok && fn != nullptr;
  };
  get(g_x.fn_InitThreads, "XInitThreads");
  get(g_x.fn_OpenDisplay, "XOpenDisplay");
  get(g_x.fn_CloseDisplay, "XCloseDisplay");
  get(g_x.fn_DefaultScreen, "XDefaultScreen");
  get(g_x.fn_DisplayWidth, "XDisplayWidth");
  get(g_x.fn_DisplayHeight, "XDisplayHeight");
  get(g_x.fn_RootWindow, "XRootWindow");
  get(g_x.fn_DefaultVisual, "XDefaultVisual");
  get(g_x.fn_DefaultDepth, "XDefaultDepth");
  get(g_x.fn_DefaultGC, "XDefaultGC");
  get(g_x.fn_CreateSimpleWindow, "XCreateSimpleWindow");
  get(g_x.fn_DestroyWindow, "XDestroyWindow");
  get(g_x.fn_SelectInput, "XSelectInput");
  get(g_x.fn_MapRaised, "XMapRaised");
  get(g_x.fn_UnmapWindow, "XUnmapWindow");
  get(g_x.fn_StoreName, "XStoreName");
  get(g_x.fn_MoveResizeWindow, "XMoveResizeWindow");
  get(g_x.fn_SetWMNormalHints, "XSetWMNormalHints");
  get(g_x.fn_InternAtom, "XInternAtom");
  get(g_x.fn_SetWMProtocols, "XSetWMProtocols");
  get(g_x.fn_Pending, "XPending");
  get(g_x.fn_NextEvent, "XNextEvent");
  get(g_x.fn_Flush, "XFlush");
  get(g_x.fn_CreateImage, "XCreateImage");
  get(g_x.fn_PutImage, "XPutImage");
  get(g_x.fn_CreateFontCursor, "XCreateFontCursor");
  get(g_x.fn_DefineCursor, "XDefineCursor");
  get(g_x.fn_WarpPointer, "XWarpPointer");
  get(g_x.fn_Bell, "XBell");
  get(g_x.fn_LookupString, "XLookupString");
  get(g_x.fn_ConnectionNumber, "XConnectionNumber");
  get(g_x.fn_TranslateCoordinates, "XTranslateCoordinates");
  get(g_x.fn_ChangeWindowAttributes, "XChangeWindowAttributes");
  get(g_x.fn_ChangeProperty, "XChangeProperty");
  get(g_x.fn_DeleteProperty, "XDeleteProperty");
  get(g_x.fn_SendEvent, "XSendEvent");
  get(g_x.fn_SetIOErrorHandler, "XSetIOErrorHandler");
  get(g_x.fn_SetInputFocus, "XSetInputFocus");
  get(g_x.fn_GetWindowAttributes, "XGetWindowAttributes");
  get(g_x.fn_GrabPointer, "XGrabPointer");
  get(g_x.fn_UngrabPointer, "XUngrabPointer");
  g_x.fn_SetIOErrorExitHandler =
      reinterpret_cast<decltype(g_x.fn_SetIOErrorExitHandler)>(dlsym(lib, "XSetIOErrorExitHandler"));
  // The library stays loaded for the life of the process.
  g_x_loaded = ok && g_x.fn_InitThreads() != 0;
}

struct Resizing {
  unsigned long window;
  std::chrono::steady_clock::time_point last;
};

struct Connection {
  bool tried = false;
  bool lost = false;  // the server went away: headless from then on
  Display *dpy = nullptr;
  int screen = 0;
  Atom delete_window = 0, protocols = 0, wm_state = 0, wm_state_above = 0;
  Cursor cursors[4] = {};
  std::vector<Resizing> resizing;  // ConfigureNotify series still going
  Window focus = 0;                // the window of ours that has the keyboard
  ~Connection() {
    if (dpy) g_x.fn_CloseDisplay(dpy);
  }
};

thread_local Connection t_x;

// Displays whose server went away.  They are never closed, since closing
// would talk to the server again; kept here, they are not leaks.
std::mutex g_lost_lock;
std::vector<Display *> g_lost;
XIOErrorHandler g_previous_io_handler = nullptr;

// Gives up the thread's connection, once, with the warning.
void lose_display() {
  if (t_x.lost || !t_x.dpy) return;
  t_x.lost = true;
  {
    std::lock_guard<std::mutex> lock(g_lost_lock);
    g_lost.push_back(t_x.dpy);
  }
  t_x.dpy = nullptr;
  t_x.resizing.clear();
  std::fputs("[kelvor] the X display is gone: the windows go on without it\n", stderr);
  std::fflush(stderr);
}

// Xlib's fatal-error handler, process-wide: on the thread's connection it
// gives it up (an Xlib without the exit handler still ends the process
// after it); other connections keep the handler they had.
int on_io_error(Display *d) {
  if (d && d == t_x.dpy) {
    lose_display();
    return 0;
  }
  return g_previous_io_handler ? g_previous_io_handler(d) : 0;
}

// Called by Xlib in place of exit() after the fatal error on a connection of
// the library: the call that found it returns, and the layer runs headless.
void on_io_error_exit(Display *, void *) { lose_display(); }

// A hang-up of the server seen on the socket, without reading it through
// Xlib (which would end the process where the exit handler is missing).
bool hung_up(Display *d) {
  pollfd p{g_x.fn_ConnectionNumber(d), POLLIN, 0};
  if (poll(&p, 1, 0) != 1) return false;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  char c;
  const ssize_t n = recv(p.fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// A write to a server that went away raises SIGPIPE, which would end the
// process before Xlib sees the error: the presenter's calls run with it
// blocked on their thread, and one they raised is taken before it is
// unblocked.  The process's own handling of SIGPIPE is left as it is.
class QuietPipe {
 public:
  QuietPipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~QuietPipe() {
    sigset_t pending;
    sigpending(&pending);
    if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_, old_;
  bool was_pending_ = false;
};

Display *display() {
  if (t_x.tried) return t_x.dpy;
  t_x.tried = true;
  const char *name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  std::call_once(g_x_once, load_xlib);
  if (!g_x_loaded) return nullptr;
  t_x.dpy = g_x.fn_OpenDisplay(name);
  if (!t_x.dpy) return nullptr;
  {
    std::lock_guard<std::mutex> lock(g_lost_lock);
    XIOErrorHandler previous = g_x.fn_SetIOErrorHandler(on_io_error);
    if (previous != on_io_error) g_previous_io_handler = previous;
  }
  if (g_x.fn_SetIOErrorExitHandler) g_x.fn_SetIOErrorExitHandler(t_x.dpy, on_io_error_exit, nullptr);
  t_x.screen = g_x.fn_DefaultScreen(t_x.dpy);
  t_x.delete_window = g_x.fn_InternAtom(t_x.dpy, "WM_DELETE_WINDOW", False);
  t_x.protocols = g_x.fn_InternAtom(t_x.dpy, "WM_PROTOCOLS", False);
  t_x.wm_state = g_x.fn_InternAtom(t_x.dpy, "_NET_WM_STATE", False);
  t_x.wm_state_above = g_x.fn_InternAtom(t_x.dpy, "_NET_WM_STATE_ABOVE", False);
  return t_x.dpy;
}

void client_origin(const WinWindow *w, int *x, int *y) {
  const bool framed = (w->style & kWsPopup) == 0;
  *x = w->x + (framed ? kFrameX : 0);
  *y = w->y + (framed ? kFrameY + kCaptionHeight : 0);
}

struct PushData {
  Display *dpy;
  Window window;
  int y;  // where the pixels go in the X window
};

void push_pixels(void *data, const uint32_t *pixels, int width, int height) {
  auto *p = static_cast<PushData *>(data);
  Visual *visual = g_x.fn_DefaultVisual(p->dpy, t_x.screen);
  const int depth = g_x.fn_DefaultDepth(p->dpy, t_x.screen);
  XImage *image = g_x.fn_CreateImage(p->dpy, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                  reinterpret_cast<char *>(const_cast<uint32_t *>(pixels)),
                                  static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
  if (!image) return;
  g_x.fn_PutImage(p->dpy, p->window, g_x.fn_DefaultGC(p->dpy, t_x.screen), image, 0, 0, 0, p->y,
               static_cast<unsigned>(width), static_cast<unsigned>(height));
  image->data = nullptr;  // the pixels stay the layer's
  image->f.destroy_image(image);
}

int vk_of(KeySym sym, int ch, int *shift) {
  *shift = 0;
  switch (sym) {
    case XK_Return: case XK_KP_Enter: return kVkReturn;
    case XK_Escape: return kVkEscape;
    case XK_Tab: return kVkTab;
    case XK_ISO_Left_Tab: *shift = 1; return kVkTab;
    case XK_BackSpace: return kVkBack;
    case XK_Left: return kVkLeft;
    case XK_Up: return kVkUp;
    case XK_Right: return kVkRight;
    case XK_Down: return kVkDown;
    case XK_Home: return kVkHome;
    case XK_End: return kVkEnd;
    case XK_Prior: return kVkPrior;
    case XK_Next: return kVkNext;
    case XK_space: return kVkSpace;
    default: break;
  }
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
    return ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
  return 0;
}

// A window that becomes the active one when shown: a framed top-level
// window, not a pop-up of the layer.
bool activates(const WinWindow *w) { return !(w->style & kWsPopup) && !w->no_activate && !w->parent; }

// Gives the keyboard to a window of ours once the server shows it (a window
// not yet viewable cannot have it); without a window manager nothing else
// would, and the keys would go where the pointer is.
void give_focus(Window win) {
  XWindowAttributes a{};
  if (!g_x.fn_GetWindowAttributes(t_x.dpy, win, &a) || a.map_state != IsViewable) return;
  g_x.fn_SetInputFocus(t_x.dpy, win, RevertToPointerRoot, CurrentTime);
  t_x.focus = win;
}

void handle(XEvent &ev) {
  WinWindow *w = win_find_by_x(ev.xany.window);
  if (!w) return;
  WinHandle h = win_handle_of(w);
  switch (ev.type) {
    case Expose:
      if (ev.xexpose.count == 0) {
        win_invalidate(h);
        presenter_push(w, 1);
      }
      break;
    case ConfigureNotify: {
      // Without a window manager the position is the client's; with one it
      // is relative to its frame, so ask the root.
      int rx = ev.xconfigure.x, ry = ev.xconfigure.y;
      Window child;
      g_x.fn_TranslateCoordinates(t_x.dpy, ev.xconfigure.window, g_x.fn_RootWindow(t_x.dpy, t_x.screen), 0, 0, &rx, &ry,
                               &child);
      const bool framed = (w->style & kWsPopup) == 0;
      const int ox = rx - (framed ? kFrameX : 0), oy = ry - (framed ? kFrameY + kCaptionHeight : 0);
      // The X window holds the menu bar above the client area and the scroll
      // bars right of and below it.
      if (ev.xconfigure.width != win_surface_width(w) || ev.xconfigure.height != win_surface_height(w) + w->menu_bar) {
        win_user_resized(h, ox, oy, ev.xconfigure.width - w->vbar_width,
                         ev.xconfigure.height - w->menu_bar - w->hbar_height);
        auto it = std::find_if(t_x.resizing.begin(), t_x.resizing.end(),
                               [&](const Resizing &r) { return r.window == ev.xconfigure.window; });
        if (it == t_x.resizing.end()) t_x.resizing.push_back(Resizing{ev.xconfigure.window, {}});
        it = std::find_if(t_x.resizing.begin(), t_x.resizing.end(),
                          [&](const Resizing &r) { return r.window == ev.xconfigure.window; });
        it->last = std::chrono::steady_clock::now();
      } else {
        win_user_moved(h, ox, oy);
      }
      break;
    }
    case ButtonPress:
    case ButtonRelease: {
      const intptr_t at = win_make_lparam(ev.xbutton.x, ev.xbutton.y - w->menu_bar);
      const bool down = ev.type == ButtonPress;
      if (down) win_activate(h);
      if (ev.xbutton.button == 1) win_post_pointer(h, down ? kWmLButtonDown : kWmLButtonUp, 0, at);
      else if (ev.xbutton.button == 3) win_post_pointer(h, down ? kWmRButtonDown : kWmRButtonUp, 0, at);
      else if (down && (ev.xbutton.button == 4 || ev.xbutton.button == 5))
        win_post_wheel(h, ev.xbutton.button == 4 ? 120 : -120, ev.xbutton.x, ev.xbutton.y - w->menu_bar);
      break;
    }
    case MotionNotify: {
      win_post_pointer(h, kWmMouseMove, 0, win_make_lparam(ev.xmotion.x, ev.xmotion.y - w->menu_bar));
      break;
    }
    case KeyPress: {
      char buffer[8] = {};
      KeySym sym = 0;
      const int n = g_x.fn_LookupString(&ev.xkey, buffer, sizeof buffer - 1, &sym, nullptr);
      const int ch = n > 0 ? static_cast<unsigned char>(buffer[0]) : 0;
      int shift = 0;
      const int vk = vk_of(sym, ch, &shift);
      WinHandle target = win_get_focus() ? win_get_focus() : h;
      if (vk) {
        const intptr_t lp = 1 | (static_cast<intptr_t>(ch) << 32) | (static_cast<intptr_t>(shift) << 31);
        win_post_message(target, kWmKeyDown, static_cast<uintptr_t>(vk), lp);
        win_post_message(target, kWmKeyUp, static_cast<uintptr_t>(vk), 1);
      } else if (ch) {
        win_post_message(target, kWmChar, static_cast<uintptr_t>(ch), 1);
      }
      break;
    }
    case MapNotify:
      if (activates(w)) give_focus(ev.xmap.window);
      break;
    case FocusIn:
      t_x.focus = ev.xfocus.window;
      win_activate(h);
      break;
    case FocusOut:
      if (t_x.focus == ev.xfocus.window) t_x.focus = 0;
      break;
    case LeaveNotify:
      // The pointer left the window for the desktop or another window: no
      // control of this one is under it any more.
      if (ev.xcrossing.mode == NotifyNormal) tooltip_pointer(nullptr, kWmMouseMove);
      break;
    case ClientMessage:
      if (static_cast<Atom>(ev.xclient.data.l[0]) == t_x.delete_window)
        win_post_message(h, kWmSysCommand, kScClose, 0);
      break;
    default:
      break;
  }
}

// A resize is over when its ConfigureNotify series has been quiet for 200 ms.
int end_quiet_resizes() {
  int n = 0;
  const auto now = std::chrono::steady_clock::now();
  for (size_t i = 0; i < t_x.resizing.size();) {
    if (now - t_x.resizing[i].last < std::chrono::milliseconds(200)) {
      ++i;
      continue;
    }
    if (WinWindow *w = win_find_by_x(t_x.resizing[i].window)) {
      win_post_message(win_handle_of(w), kWmExitSizeMove, 0, 0);
      ++n;
    }
    t_x.resizing.erase(t_x.resizing.begin() + static_cast<long>(i));
  }
  return n;
}

}  // namespace

int presenter_open() { return display() ? 1 : 0; }

void *presenter_display() { return display(); }

void presenter_desktop(int *width, int *height) {
  Display *d = display();
  if (!d) return;
  *width = g_x.fn_DisplayWidth(d, t_x.screen);
  *height = g_x.fn_DisplayHeight(d, t_x.screen);
}

void presenter_create(WinWindow *w) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || w->x_window) return;
  int x, y;
  client_origin(w, &x, &y);
  const uint32_t bg = w->background;
  const unsigned long pixel = ((bg & 0xFF) << 16) | (bg & 0xFF00) | ((bg >> 16) & 0xFF);
  Window win = g_x.fn_CreateSimpleWindow(d, g_x.fn_RootWindow(d, t_x.screen), x, y,
                                         static_cast<unsigned>(win_surface_width(w)),
                                         static_cast<unsigned>(win_surface_height(w) + w->menu_bar), 0, 0, pixel);
  if (!win) return;
  g_x.fn_SelectInput(d, win,
                  ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                      StructureNotifyMask | FocusChangeMask | LeaveWindowMask);
  if ((w->style & kWsPopup) && w->owner) {
    // Pop-ups of a window (tooltips, menus) are placed by the layer, not
    // framed or moved by a window manager.
    XSetWindowAttributes a{};
    a.override_redirect = True;
    g_x.fn_ChangeWindowAttributes(d, win, CWOverrideRedirect, &a);
  }
  Atom del = t_x.delete_window;
  g_x.fn_SetWMProtocols(d, win, &del, 1);
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = win_surface_width(w);
  hints.height = win_surface_height(w) + w->menu_bar;
  g_x.fn_SetWMNormalHints(d, win, &hints);
  g_x.fn_StoreName(d, win, w->title);
  w->x_window = win;
  g_x.fn_Flush(d);
}

void presenter_destroy(WinWindow *w) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || !w->x_window) return;
  g_x.fn_DestroyWindow(d, w->x_window);
  t_x.resizing.erase(std::remove_if(t_x.resizing.begin(), t_x.resizing.end(),
                                    [&](const Resizing &r) { return r.window == w->x_window; }),
                     t_x.resizing.end());
  const bool had_focus = t_x.focus == w->x_window;
  w->x_window = 0;
  if (had_focus) {
    // The keyboard goes back to the window of this thread (so of this
    // connection) that is active now, as it does when a dialog ends.
    t_x.focus = 0;
    WinHandle next = win_active_window(), mine[64];
    const int n = win_thread_windows(mine, 64);
    const unsigned long x = std::find(mine, mine + n, next) != mine + n ? win_x_window(next) : 0;
    if (x) give_focus(x);
  }
  g_x.fn_Flush(d);
}

void presenter_show(WinWindow *w) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || !w->x_window) return;
  if (w->visible) g_x.fn_MapRaised(d, w->x_window);
  else g_x.fn_UnmapWindow(d, w->x_window);
  g_x.fn_Flush(d);
}

void presenter_topmost(WinWindow *w) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || !w->x_window) return;
  // The window's own state, which a window manager reads when it maps the
  // window; a window already mapped also sends the root window the request
  // to add or remove the state, since a manager watches only that then.
  if (w->topmost)
    g_x.fn_ChangeProperty(d, w->x_window, t_x.wm_state, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char *>(&t_x.wm_state_above), 1);
  else
    g_x.fn_DeleteProperty(d, w->x_window, t_x.wm_state);
  if (w->visible) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w->x_window;
    ev.xclient.message_type = t_x.wm_state;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = w->topmost ? 1 : 0;  // add, remove
    ev.xclient.data.l[1] = static_cast<long>(t_x.wm_state_above);
    ev.xclient.data.l[3] = 1;  // a normal application
    g_x.fn_SendEvent(d, g_x.fn_RootWindow(d, t_x.screen), False, SubstructureRedirectMask | SubstructureNotifyMask,
                     &ev);
  }
  g_x.fn_Flush(d);
}

void presenter_title(WinWindow *w) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || !w->x_window) return;
  g_x.fn_StoreName(d, w->x_window, w->title);
  g_x.fn_Flush(d);
}

void presenter_geometry(WinWindow *w) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || !w->x_window) return;
  int x, y;
  client_origin(w, &x, &y);
  g_x.fn_MoveResizeWindow(d, w->x_window, x, y, static_cast<unsigned>(win_surface_width(w)),
                          static_cast<unsigned>(win_surface_height(w) + w->menu_bar));
  g_x.fn_Flush(d);
}

void presenter_push(WinWindow *w, int always) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || !w->x_window || !w->visible) return;
  const bool bar = w->bar_surface && gdi_bitmap_take_dirty(w->bar_surface);
  const bool client = gdi_bitmap_take_dirty(w->surface);
  if (!bar && !client && !always) return;
  if (w->bar_surface && (bar || always)) {
    PushData strip{d, w->x_window, 0};
    gdi_with_bitmap(w->bar_surface, push_pixels, &strip);
  }
  if (client || always) {
    PushData data{d, w->x_window, w->menu_bar};
    gdi_with_bitmap(w->surface, push_pixels, &data);
  }
  g_x.fn_Flush(d);
}

int presenter_poll(int timeout_ms) {
  QuietPipe quiet;
  Display *d = display();
  if (!d) return 0;
  if (hung_up(d)) {
    lose_display();
    return 0;
  }
  int handled = end_quiet_resizes();
  if (!g_x.fn_Pending(d) && timeout_ms != 0 && !handled) {
    // Wake up in time to end a resize series.
    int wait = timeout_ms;
    if (!t_x.resizing.empty()) wait = wait < 0 || wait > 50 ? 50 : wait;
    pollfd p{g_x.fn_ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, wait);
    if (hung_up(d)) {
      lose_display();
      return 0;
    }
    handled += end_quiet_resizes();
  }
  while (!t_x.lost && g_x.fn_Pending(d)) {
    XEvent ev;
    g_x.fn_NextEvent(d, &ev);
    handle(ev);
    ++handled;
  }
  return handled > 0 ? 1 : 0;
}

void presenter_cursor(WinWindow *w, int shape) {
  QuietPipe quiet;
  Display *d = display();
  if (!d || !w->x_window || shape < 1 || shape > 3) return;
  static const unsigned kShapes[4] = {0, XC_crosshair, XC_left_ptr, XC_sb_up_arrow};
  if (!t_x.cursors[shape]) t_x.cursors[shape] = g_x.fn_CreateFontCursor(d, kShapes[shape]);
  g_x.fn_DefineCursor(d, w->x_window, t_x.cursors[shape]);
  g_x.fn_Flush(d);
}

void presenter_grab(WinWindow *top) {
  QuietPipe quiet;
  Display *d = display();
  if (!d) return;
  if (top && top->x_window && top->visible)
    g_x.fn_GrabPointer(d, top->x_window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                       GrabModeAsync, None, None, CurrentTime);
  else
    g_x.fn_UngrabPointer(d, CurrentTime);
  g_x.fn_Flush(d);
}

void presenter_warp(int x, int y) {
  QuietPipe quiet;
  Display *d = display();
  if (!d) return;
  g_x.fn_WarpPointer(d, None, g_x.fn_RootWindow(d, t_x.screen), 0, 0, 0, 0, x, y);
  g_x.fn_Flush(d);
}

void presenter_bell() {
  QuietPipe quiet;
  Display *d = display();
  if (!d) return;
  g_x.fn_Bell(d, 0);
  g_x.fn_Flush(d);
}

#else  // built without the Xlib headers: always headless

int presenter_open() { return 0; }
void *presenter_display() { return nullptr; }
void presenter_desktop(int *, int *) {}
void presenter_create(WinWindow *) {}
void presenter_destroy(WinWindow *) {}
void presenter_show(WinWindow *) {}
void presenter_title(WinWindow *) {}
void presenter_topmost(WinWindow *) {}
void presenter_geometry(WinWindow *) {}
void presenter_push(WinWindow *, int) {}
int presenter_poll(int) { return 0; }
void presenter_cursor(WinWindow *, int) {}
void presenter_grab(WinWindow *) {}
void presenter_warp(int, int) {}
void presenter_bell() {}

#endif
