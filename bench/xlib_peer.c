/* The peer of window_bench_main: plain Xlib drawing the same 10^6 line
 * segments (XDrawLines, two points each) or 10^5 filled triangles
 * (XFillPolygon) into a 1280 x 905 pixmap, shown once in a window with
 * XCopyArea; needs a display.
 *
 *   xlib_peer lines|triangles
 */
#include <stdio.h>
#include <string.h>

#include <X11/Xlib.h>

int main(int argc, char **argv) {
  enum { W = 1280, H = 905 };
  Display *d;
  Window win;
  Pixmap pm;
  GC gc;
  unsigned a = 1, b = 7;
  int i, screen;
  if (argc != 2 || (strcmp(argv[1], "lines") != 0 && strcmp(argv[1], "triangles") != 0)) {
    fprintf(stderr, "usage: xlib_peer lines|triangles\n");
    return 2;
  }
  d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "xlib_peer: no display\n");
    return 1;
  }
  screen = DefaultScreen(d);
  win = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, W, H, 0, 0, BlackPixel(d, screen));
  XMapWindow(d, win);
  pm = XCreatePixmap(d, win, W, H, (unsigned)DefaultDepth(d, screen));
  gc = XCreateGC(d, pm, 0, NULL);
  XSetForeground(d, gc, BlackPixel(d, screen));
  XFillRectangle(d, pm, gc, 0, 0, W, H);
  XSetForeground(d, gc, WhitePixel(d, screen));
  if (argv[1][0] == 'l') {
    for (i = 0; i < 1000000; ++i) {
      XPoint p[2];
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
  XCopyArea(d, pm, win, gc, 0, 0, W, H, 0, 0);
  XSync(d, False);
  XFreePixmap(d, pm);
  XFreeGC(d, gc);
  XDestroyWindow(d, win);
  XCloseDisplay(d);
  return 0;
}
