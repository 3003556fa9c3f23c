/* The peer of window_bench_main: plain Xlib drawing the same 10^6 line
 * segments (XDrawLines, two points each; into 1, 4 or 8 windows, a block of
 * segments each) or 10^5 filled triangles (XFillPolygon) into 1280 x 905
 * pixmaps, shown once in their windows with XCopyArea; or 20 rounds of
 * XPutImage and XGetImage of the whole 1280 x 905 window (pixels).  Needs a
 * display.
 *
 *   xlib_peer lines|lines4|lines8|triangles|pixels
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main(int argc, char **argv) {
  enum { W = 1280, H = 905 };
  Display *d;
  Window wins[8], win;
  Pixmap pms[8], pm;
  GC gc;
  unsigned a = 1, b = 7;
  int i, k, screen, windows;
  const char *w = argc == 2 ? argv[1] : "";
  windows = strcmp(w, "lines") == 0 ? 1 : strcmp(w, "lines4") == 0 ? 4 : strcmp(w, "lines8") == 0 ? 8 : 0;
  if (windows == 0 && strcmp(w, "triangles") != 0 && strcmp(w, "pixels") != 0) {
    fprintf(stderr, "usage: xlib_peer lines|lines4|lines8|triangles|pixels\n");
    return 2;
  }
  if (windows == 0) windows = 1;
  d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "xlib_peer: no display\n");
    return 1;
  }
  screen = DefaultScreen(d);
  for (k = 0; k < windows; ++k) {
    wins[k] = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, W, H, 0, 0, BlackPixel(d, screen));
    XMapWindow(d, wins[k]);
    pms[k] = XCreatePixmap(d, wins[k], W, H, (unsigned)DefaultDepth(d, screen));
  }
  win = wins[0];
  pm = pms[0];
  gc = XCreateGC(d, pm, 0, NULL);
  XSetForeground(d, gc, BlackPixel(d, screen));
  for (k = 0; k < windows; ++k) XFillRectangle(d, pms[k], gc, 0, 0, W, H);
  XSetForeground(d, gc, WhitePixel(d, screen));
  if (w[0] == 'p') {
    /* 32-bit pixels of a 24-bit visual, as the window takes them. */
    char *data = malloc((size_t)W * H * 4);
    XImage *in, *out = NULL;
    for (i = 0; i < W * H * 4; ++i) data[i] = (char)(i * 7);
    in = XCreateImage(d, DefaultVisual(d, screen), (unsigned)DefaultDepth(d, screen), ZPixmap, 0, data, W, H, 32, 0);
    for (i = 0; i < 20; ++i) {
      data[i] = (char)i;
      XPutImage(d, win, gc, in, 0, 0, 0, 0, W, H);
      out = XGetImage(d, win, 0, 0, W, H, AllPlanes, ZPixmap);
      if (out) XDestroyImage(out);
    }
    XDestroyImage(in);
  } else if (w[0] == 'l') {
    for (i = 0; i < 1000000; ++i) {
      XPoint p[2];
      if (windows > 1 && i % (1000000 / windows) == 0) pm = pms[i / (1000000 / windows)];
      a = a * 1103515245u + 12345u;
      b = b * 1103515245u + 12345u;
      p[0].x = (short)((a >> 8) % W);
      p[0].y = (short)((a >> 20) % H);
      p[1].x = (short)((b >> 8) % W);
      p[1].y = (short)((b >> 20) % H);
      XDrawLines(d, pm, gc, p, 2, CoordModeOrigin);
    }
  } else {
    for (i = 0; i < 100000; ++i) {
      XPoint p[3];
      short x, y;
      a = a * 1103515245u + 12345u;
      x = (short)((a >> 8) % (W - 20));
      y = (short)((a >> 20) % (H - 20));
      p[0].x = x, p[0].y = y;
      p[1].x = (short)(x + 20), p[1].y = (short)(y + 5);
      p[2].x = (short)(x + 7), p[2].y = (short)(y + 19);
      XFillPolygon(d, pm, gc, p, 3, Convex, CoordModeOrigin);
    }
  }
  if (w[0] != 'p')
    for (k = 0; k < windows; ++k) XCopyArea(d, pms[k], wins[k], gc, 0, 0, W, H, 0, 0);
  XSync(d, False);
  for (k = 0; k < windows; ++k) {
    XFreePixmap(d, pms[k]);
    XDestroyWindow(d, wins[k]);
  }
  XFreeGC(d, gc);
  XCloseDisplay(d);
  return 0;
}
