/* The peer of gl_window_bench_main: a plain C program drawing the same 10^6
 * line segments (one GL_LINES batch) or 10^5 triangles, each in a colour of
 * its own (one GL_TRIANGLES batch), with immediate-mode OpenGL 1.1 into the
 * back buffer of a 1280 x 905 GLX window (RGBA, 16 depth bits, double
 * buffered), then swapped to the front and finished; needs a display with GLX.
 *
 *   glx_peer lines|triangles
 */
#include <stdio.h>
#include <string.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

int main(int argc, char **argv) {
  enum { W = 1280, H = 905 };
  int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, GLX_DEPTH_SIZE, 16,
                      GLX_DOUBLEBUFFER, None};
  Display *d;
  XVisualInfo *v;
  XSetWindowAttributes wa;
  Window win;
  GLXContext ctx;
  unsigned a = 1, b = 7;
  int i;
  if (argc != 2 || (strcmp(argv[1], "lines") != 0 && strcmp(argv[1], "triangles") != 0)) {
    fprintf(stderr, "usage: glx_peer lines|triangles\n");
    return 2;
  }
  d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "glx_peer: no display\n");
    return 1;
  }
  v = glXChooseVisual(d, DefaultScreen(d), attributes);
  if (!v) {
    fprintf(stderr, "glx_peer: no GLX visual\n");
    return 1;
  }
  memset(&wa, 0, sizeof wa);
  wa.colormap = XCreateColormap(d, RootWindow(d, v->screen), v->visual, AllocNone);
  win = XCreateWindow(d, RootWindow(d, v->screen), 0, 0, W, H, 0, v->depth, InputOutput, v->visual, CWColormap, &wa);
  XMapWindow(d, win);
  ctx = glXCreateContext(d, v, NULL, True);
  glXMakeCurrent(d, win, ctx);
  glViewport(0, 0, W, H);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, W, 0, H, 1, -1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  if (argv[1][0] == 'l') {
    glBegin(GL_LINES);
    for (i = 0; i < 1000000; ++i) {
      a = a * 1103515245u + 12345u;
      b = b * 1103515245u + 12345u;
      glVertex2i((int)((a >> 8) % W), H - 1 - (int)((a >> 20) % H));
      glVertex2i((int)((b >> 8) % W), H - 1 - (int)((b >> 20) % H));
    }
    glEnd();
  } else {
    glBegin(GL_TRIANGLES);
    for (i = 0; i < 100000; ++i) {
      int x, y;
      a = a * 1103515245u + 12345u;
      x = (int)((a >> 8) % (W - 20));
      y = (int)((a >> 20) % (H - 20));
      glColor3f((float)(i % 254) / 253.0f, (float)((i * 7) % 256) / 255.0f, 0.5f);
      glVertex2i(x, H - 1 - y);
      glVertex2i(x + 20, H - 1 - (y + 5));
      glVertex2i(x + 7, H - 1 - (y + 19));
    }
    glEnd();
  }
  glXSwapBuffers(d, win);
  glFinish();
  glXMakeCurrent(d, None, NULL);
  glXDestroyContext(d, ctx);
  XDestroyWindow(d, win);
  XFree(v);
  XCloseDisplay(d);
  return 0;
}
