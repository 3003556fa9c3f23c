// The per-plot defaults of the drawing layer.
#pragma once

#include "kernel/state.h"

void line_defaults(GlobalState *st);
void transform_shield_defaults(GlobalState *st);
// The clipping window of the whole page.
void default_page_clip_window(GlobalState *st);
