// Triangulation of filled outlines by ear clipping: contours (each closed or
// not) are sorted into outer rings and holes by how deeply they nest, each
// hole is joined to its ring by a bridge, and the rings are cut into
// triangles.  Used for the outline glyphs of OpenGL windows.
#pragma once

#include <vector>

// Appends the triangles of the even-odd interior of the contours as index
// triples into xs/ys.  counts holds the number of points of each contour; a
// closing copy of a contour's first point is ignored.
void ear_clip_contours(const double *xs, const double *ys, const int *counts, int contours,
                       std::vector<int> *triangles);
