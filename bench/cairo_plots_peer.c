/* The "plots" workload of workloads_bench_main drawn by cairo, the peer of
 * many small files: 1000 files, one after the other under the same name,
 * each a page of the same size (2970 x 2100 plot units in points at the
 * same scale) with one line, through cairo's PDF, PostScript and SVG
 * surfaces.
 *
 *   cairo_plots_peer pdf|ps|svg output-file
 */
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s pdf|ps|svg output-file\n", argv[0]);
    return 2;
  }
  const double scale = 72.0 / 254.0, w = 2970 * scale, h = 2100 * scale;
  for (int k = 0; k < 1000; ++k) {
    cairo_surface_t *s = strcmp(argv[1], "pdf") == 0  ? cairo_pdf_surface_create(argv[2], w, h)
                         : strcmp(argv[1], "ps") == 0 ? cairo_ps_surface_create(argv[2], w, h)
                                                      : cairo_svg_surface_create(argv[2], w, h);
    cairo_t *cr = cairo_create(s);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 100 * scale, (100 + k) * scale);
    cairo_line_to(cr, 2800 * scale, (2000 - k) * scale);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return 1;
    cairo_surface_destroy(s);
  }
  return 0;
}
