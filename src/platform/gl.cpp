/*
 * Loads OpenGL, GLX and a few Xlib calls at run time, and gives a window a child X window with a
 * GL context of its own to draw in. gl_available probes once per thread and triggers the
 * process-wide load; the other entry points rely on its outcome. A surface is created, made
 * current and destroyed against the presenter's display, which is checked for still being the same
 * one before it is used. Builds without GLX get stubs that report failure, while the font list
 * builder at the end is shared by both builds.
 */
#include "platform/gl.h"

#include <vector>

#include "platform/ear_clip.h"
#include "platform/window_internal.h"

#ifdef KELVOR_HAVE_GLX

#include <dlfcn.h>

#include <mutex>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The kGl constants are also used where no GL header is included, so these checks hold them to the
// real values at compile time.
static_assert(kGlQuads == GL_QUADS && kGlPolygon == GL_POLYGON && kGlColorBufferBit == GL_COLOR_BUFFER_BIT);
static_assert(kGlDepthTest == GL_DEPTH_TEST && kGlScissorTest == GL_SCISSOR_TEST && kGlBlend == GL_BLEND);
static_assert(kGlLineSmooth == GL_LINE_SMOOTH && kGlLequal == GL_LEQUAL && kGlBack == GL_BACK);
static_assert(kGlRgba == GL_RGBA && kGlUnsignedByte == GL_UNSIGNED_BYTE && kGlListBit == GL_LIST_BIT);
static_assert(kGlUnpackAlignment == GL_UNPACK_ALIGNMENT && kGlPackAlignment == GL_PACK_ALIGNMENT);

namespace {

// GLX and the few Xlib calls that make the visual's window.
struct GlxApi {
  decltype(&glXQueryExtension) QueryExtension;
  decltype(&glXChooseVisual) ChooseVisual;
  decltype(&glXCreateContext) CreateContext;
  decltype(&glXDestroyContext) DestroyContext;
  decltype(&glXMakeCurrent) MakeCurrent;
  decltype(&XCreateColormap) CreateColormap;
  decltype(&XFreeColormap) FreeColormap;
  decltype(&XCreateWindow) CreateWindow;
  decltype(&XDestroyWindow) DestroyWindow;
  decltype(&XMapWindow) MapWindow;
  decltype(&XFree) Free;
  decltype(&XSync) Sync;
  decltype(&XSetErrorHandler) SetErrorHandler;
};

// Filled once by load and then only read. After a failed load some pointers may be set and others
// null, so go by gl_available, not by single entries.
GlApi g_gl{};
GlxApi g_glx{};
bool g_loaded = false;
std::once_flag g_once;

// Resolves every entry point even after one is missing, but a single null leaves g_loaded false
// and the whole API unavailable.
void load() {
  void *gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  void *x = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!gl || !x) return;
  using GetProc = void (*(*)(const GLubyte *))();
  // GLX and GL names go through this resolver, Xlib names through dlsym. Some libraries export
  // only the ARB spelling, hence the second try.
  auto get_proc = reinterpret_cast<GetProc>(dlsym(gl, "glXGetProcAddress"));
  if (!get_proc) get_proc = reinterpret_cast<GetProc>(dlsym(gl, "glXGetProcAddressARB"));
  if (!get_proc) return;
  bool ok = true;
  auto gl_entry = [&](auto &fn, const char *name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(get_proc(reinterpret_cast<const GLubyte *>(name)));
    ok = ok && fn != nullptr;
  };
  auto x_entry = [&](auto &fn, const char *name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(x, name));
    ok = ok && fn != nullptr;
  };
  gl_entry(g_glx.QueryExtension, "glXQueryExtension");
  gl_entry(g_glx.ChooseVisual, "glXChooseVisual");
  gl_entry(g_glx.CreateContext, "glXCreateContext");
  gl_entry(g_glx.DestroyContext, "glXDestroyContext");
  gl_entry(g_glx.MakeCurrent, "glXMakeCurrent");
  x_entry(g_glx.CreateColormap, "XCreateColormap");
  x_entry(g_glx.FreeColormap, "XFreeColormap");
  x_entry(g_glx.CreateWindow, "XCreateWindow");
  x_entry(g_glx.DestroyWindow, "XDestroyWindow");
  x_entry(g_glx.MapWindow, "XMapWindow");
  x_entry(g_glx.Free, "XFree");
  x_entry(g_glx.Sync, "XSync");
  x_entry(g_glx.SetErrorHandler, "XSetErrorHandler");
  gl_entry(g_gl.Begin, "glBegin");
  gl_entry(g_gl.End, "glEnd");
  gl_entry(g_gl.Vertex2i, "glVertex2i");
  gl_entry(g_gl.Vertex2f, "glVertex2f");
  gl_entry(g_gl.Vertex3f, "glVertex3f");
  gl_entry(g_gl.Color3f, "glColor3f");
  gl_entry(g_gl.Color4f, "glColor4f");
  gl_entry(g_gl.Clear, "glClear");
  gl_entry(g_gl.ClearColor, "glClearColor");
  gl_entry(g_gl.Viewport, "glViewport");
  gl_entry(g_gl.MatrixMode, "glMatrixMode");
  gl_entry(g_gl.LoadIdentity, "glLoadIdentity");
  gl_entry(g_gl.Ortho, "glOrtho");
  gl_entry(g_gl.PushMatrix, "glPushMatrix");
  gl_entry(g_gl.PopMatrix, "glPopMatrix");
  gl_entry(g_gl.Translatef, "glTranslatef");
  gl_entry(g_gl.Scalef, "glScalef");
  gl_entry(g_gl.Rotatef, "glRotatef");
  gl_entry(g_gl.DrawBuffer, "glDrawBuffer");
  gl_entry(g_gl.ReadBuffer, "glReadBuffer");
  gl_entry(g_gl.Enable, "glEnable");
  gl_entry(g_gl.Disable, "glDisable");
  gl_entry(g_gl.Scissor, "glScissor");
  gl_entry(g_gl.DepthFunc, "glDepthFunc");
  gl_entry(g_gl.BlendFunc, "glBlendFunc");
  gl_entry(g_gl.LineWidth, "glLineWidth");
  gl_entry(g_gl.PointSize, "glPointSize");
  gl_entry(g_gl.RasterPos2i, "glRasterPos2i");
  gl_entry(g_gl.DrawPixels, "glDrawPixels");
  gl_entry(g_gl.ReadPixels, "glReadPixels");
  gl_entry(g_gl.CopyPixels, "glCopyPixels");
  gl_entry(g_gl.PixelStorei, "glPixelStorei");
  gl_entry(g_gl.Flush, "glFlush");
  gl_entry(g_gl.Finish, "glFinish");
  gl_entry(g_gl.GenLists, "glGenLists");
  gl_entry(g_gl.NewList, "glNewList");
  gl_entry(g_gl.EndList, "glEndList");
  gl_entry(g_gl.CallList, "glCallList");
  gl_entry(g_gl.DeleteLists, "glDeleteLists");
  gl_entry(g_gl.ListBase, "glListBase");
  gl_entry(g_gl.PushAttrib, "glPushAttrib");
  gl_entry(g_gl.PopAttrib, "glPopAttrib");
  // The libraries stay loaded for the life of the process.
  g_loaded = ok;
}

// The attribute list ends at the first 0, so for a single-buffered visual the slot of
// GLX_DOUBLEBUFFER simply ends it early. Without that flag GLX considers only single-buffered
// visuals. The result may be null and otherwise must be released with XFree.
XVisualInfo *choose_visual(Display *d, int double_buffer) {
  int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, GLX_DEPTH_SIZE, 16,
                      double_buffer ? GLX_DOUBLEBUFFER : 0, 0};
  return g_glx.ChooseVisual(d, DefaultScreen(d), attributes);
}

// Per thread: whether GLX was asked for, and its answer.
struct Availability {
  bool tried = false;
  bool ok = false;
};
thread_local Availability t_available;

// The dpy member is kept to compare with the presenter's display later. A zero member means that
// resource was not made, which lets a half-built surface be destroyed.
struct GlSurface {
  Display *dpy;
  Window window;
  Colormap colormap;
  GLXContext context;
};

// X errors during the set-up are caught here instead of ending the process.
int g_x_error = 0;
// Keeps the latest error code, with 1 standing in for a code of 0, so that nonzero always means an
// error occurred.
int catch_error(Display *, XErrorEvent *e) {
  g_x_error = e->error_code ? e->error_code : 1;
  return 0;
}

// False once the display of the surface is gone (the presenter then has none).
bool display_alive(const GlSurface *s) { return s->dpy == presenter_display(); }

}  // namespace

int gl_available() {
  // Once the display is gone there is no GLX either.
  if (t_available.tried) return t_available.ok && presenter_display() ? 1 : 0;
  // Set before probing, so each early return below is remembered as a no for this thread and the
  // probe is not repeated.
  t_available.tried = true;
  Display *d = static_cast<Display *>(presenter_display());
  if (!d) return 0;
  std::call_once(g_once, load);
  if (!g_loaded) return 0;
  int error_base = 0, event_base = 0;
  if (!g_glx.QueryExtension(d, &error_base, &event_base)) return 0;
  // Only asks whether a suitable single-buffered visual exists. A double-buffered request can
  // still fail in gl_create_surface.
  XVisualInfo *v = choose_visual(d, 0);
  if (!v) return 0;
  g_glx.Free(v);
  t_available.ok = true;
  return 1;
}

const GlApi &gl_api() { return g_gl; }

// The failure value names the stage that was reached, and error holds the X error code or 0. On
// success the new context is left current on the calling thread, and the caller owns the handle
// until gl_destroy_surface.
GdiHandle gl_create_surface(WinHandle window, int double_buffer, int *failure, int *error) {
  *failure = kGlNoPixelFormat;
  *error = 0;
  if (!gl_available()) return nullptr;
  Display *d = static_cast<Display *>(presenter_display());
  const Window parent = win_x_window(window);
  GdiRect client{};
  win_get_client_rect(window, &client);
  // X rejects windows of zero width or height, so an empty client area such as 0 by 300 stops
  // here.
  if (!parent || client.right < 1 || client.bottom < 1) return nullptr;
  XVisualInfo *v = choose_visual(d, double_buffer);
  if (!v) return nullptr;
  auto *s = new GlSurface{d, 0, 0, nullptr};
  g_x_error = 0;
  // The handler is process-wide, so the previous one must be put back on every path from here on.
  auto previous = g_glx.SetErrorHandler(catch_error);
  s->colormap = g_glx.CreateColormap(d, parent, v->visual, AllocNone);
  // The visual may differ from the parent's. X then refuses an inherited border or colormap with
  // BadMatch, so both are given explicitly.
  XSetWindowAttributes a{};
  a.colormap = s->colormap;
  a.border_pixel = 0;
  a.background_pixmap = None;
  s->window = g_glx.CreateWindow(d, parent, 0, 0, static_cast<unsigned>(client.right),
                                 static_cast<unsigned>(client.bottom), 0, v->depth, InputOutput, v->visual,
                                 CWColormap | CWBorderPixel | CWBackPixmap, &a);
  // X requests are only queued, and an id comes back even for a window the server refuses. The
  // round trip brings any error in before g_x_error is read.
  g_glx.Sync(d, False);
  if (!s->window || g_x_error) {
    *failure = kGlCannotSetFormat;
  } else {
    // Input goes to the parent, whose events the presenter turns into messages.
    g_glx.MapWindow(d, s->window);
    // No context is shared with, so display lists built in one surface are not visible in another.
    s->context = g_glx.CreateContext(d, v, nullptr, True);
    g_glx.Sync(d, False);
    if (!s->context || g_x_error) {
      *failure = kGlNoContext;
    } else if (!g_glx.MakeCurrent(d, s->window, s->context)) {
      *failure = kGlCannotActivate;
    } else {
      *failure = kGlOk;
    }
  }
  // Collects errors still on their way while catch_error is installed.
  g_glx.Sync(d, False);
  g_glx.SetErrorHandler(previous);
  g_glx.Free(v);
  *error = g_x_error;
  if (*failure != kGlOk) {
    gl_destroy_surface(s);
    return nullptr;
  }
  return s;
}

void *gl_surface_context(GdiHandle surface) { return surface ? static_cast<GlSurface *>(surface)->context : nullptr; }

// A null surface releases the thread's current context. Returns 0 if the surface's display is
// gone.
int gl_make_current(GdiHandle surface) {
  if (!g_loaded) return 0;
  if (!surface) {
    Display *d = static_cast<Display *>(presenter_display());
    return d ? g_glx.MakeCurrent(d, None, nullptr) : 0;
  }
  auto *s = static_cast<GlSurface *>(surface);
  if (!display_alive(s)) return 0;
  return g_glx.MakeCurrent(s->dpy, s->window, s->context);
}

void gl_destroy_surface(GdiHandle surface) {
  auto *s = static_cast<GlSurface *>(surface);
  if (!s) return;
  // A surface whose display is gone is only forgotten: its context and
  // window cannot be released without the server.
  if (!display_alive(s)) {
    delete s;
    return;
  }
  if (s->context) {
    // GLX puts off destroying a context while it is current, so it is released first. This unbinds
    // whichever context the thread has current, even that of another surface.
    g_glx.MakeCurrent(s->dpy, None, nullptr);
    g_glx.DestroyContext(s->dpy, s->context);
  }
  if (s->window) g_glx.DestroyWindow(s->dpy, s->window);
  if (s->colormap) g_glx.FreeColormap(s->dpy, s->colormap);
  g_glx.Sync(s->dpy, False);
  delete s;
}

#else  // built without the GLX headers: no OpenGL windows

int gl_available() { return 0; }
// Every pointer in this table is null, so callers must check gl_available before calling through
// it.
const GlApi &gl_api() {
  static const GlApi none{};
  return none;
}
GdiHandle gl_create_surface(WinHandle, int, int *failure, int *error) {
  *failure = kGlNoPixelFormat;
  *error = 0;
  return nullptr;
}
void *gl_surface_context(GdiHandle) { return nullptr; }
int gl_make_current(GdiHandle) { return 0; }
void gl_destroy_surface(GdiHandle) {}

#endif

// Needs a current context and 256 list names from base on; character 65 becomes list base + 65.
// Coordinates are divided by font_size, so 12 at size 24 becomes 0.5; a size of 0 or less leaves
// them unscaled.
void gl_build_font_lists(GdiHandle font, int font_size, unsigned base) {
  if (!gl_available()) return;
  const GlApi &g = gl_api();
  const double unit = font_size > 0 ? 1.0 / font_size : 1.0;
  GdiGlyphOutline outline;
  std::vector<int> triangles;
  for (unsigned c = 0; c < 256; ++c) {
    g.NewList(base + c, kGlCompile);
    // Without an outline the list is still defined, but empty: calling it draws nothing and does
    // not advance.
    if (gdi_glyph_outline(font, c, 1, &outline)) {
      triangles.clear();
      // Yields indices into xs and ys, which GL takes three at a time as triangles.
      ear_clip_contours(outline.xs.data(), outline.ys.data(), outline.counts.data(),
                        static_cast<int>(outline.counts.size()), &triangles);
      if (!triangles.empty()) {
        g.Begin(kGlTriangles);
        for (int i : triangles)
          g.Vertex2f(static_cast<float>(outline.xs[i] * unit), static_cast<float>(outline.ys[i] * unit));
        g.End();
      }
      // Recorded in the list, so each call moves the matrix on and the next glyph lands to the
      // right: an advance of 18 at size 24 moves by 0.75. A glyph without triangles still
      // advances. Callers who need the old position must save the matrix.
      g.Translatef(static_cast<float>(outline.advance * unit), 0.0f, 0.0f);
    }
    g.EndList();
  }
}
