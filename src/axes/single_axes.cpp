// Single linear and logarithmic axes anywhere on the page, drawn with the
// stored settings of the x or y axis and without an axis system.
#include "axes/axes.h"
#include "kernel/kernel.h"

namespace {

void single_axis(const char *routine, double a, double b, double org, double step, int nl, const char *cstr, int it,
                 int nx, int ny, int log, int axis) {
  GlobalState *st = enter_routine(1, 3, routine);
  if (!st) return;
  ny = apply_page_origin_y(st, ny);
  if (check_axis_params(st, a, b, org, step, nl, nx, ny) != 0) return;
  draw_axis(st, a, b, org, step, nl, cstr ? cstr : "", it, nx, ny, log, axis);
}

}  // namespace

void xaxis(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny) {
  single_axis("xaxis", a, b, org, step, nl, cstr, it, nx, ny, 0, 1);
}

void yaxis(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny) {
  single_axis("yaxis", a, b, org, step, nl, cstr, it, nx, ny, 0, 2);
}

void xaxlg(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny) {
  single_axis("xaxlg", a, b, org, step, nl, cstr, it, nx, ny, 1, 1);
}

void yaxlg(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny) {
  single_axis("yaxlg", a, b, org, step, nl, cstr, it, nx, ny, 1, 2);
}
