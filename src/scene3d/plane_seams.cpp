// The projection of box points that images on grfini planes use, until the
// 3D pipeline exists.  No grfini plane can be opened yet (plane_active stays
// 0), so it serves only callers that set a plane up themselves.  Weak, so
// that the pipeline's own routine replaces it.
#include "scene3d/scene3d.h"

__attribute__((weak)) void apply_view_matrix(GlobalState *st, double x, double y, double z, double *X, double *Y,
                                             double *Z, double *W) {
  const double *m = st->view_matrix;
  double *out[4] = {X, Y, Z, W};
  for (int r = 0; r < 4; ++r) *out[r] = m[4 * r] * x + m[4 * r + 1] * y + m[4 * r + 2] * z + m[4 * r + 3];
}
