// The drawing-layer services the text code calls beyond draw.h: filled
// polygons and frames, hatching, point rotation, shading patterns, the SVG
// and IPE text writers and shielded rectangles.
#pragma once

#include "draw/areas.h"
#include "draw/backends/ipe_writer.h"
#include "draw/backends/svg_writer.h"
#include "draw/primitives.h"
#include "draw/shield.h"
#include "kernel/state.h"
