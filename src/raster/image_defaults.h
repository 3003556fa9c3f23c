// The per-plot defaults of image mode and transparency.
#pragma once

#include "kernel/state.h"

void image_defaults(GlobalState *st);
