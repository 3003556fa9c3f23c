// The per-plot defaults of the maps and polar settings.
#pragma once

#include "kernel/state.h"

void map_defaults(GlobalState *st);
