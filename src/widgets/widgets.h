// The parts of the widgets that the rest of the library calls.
#pragma once

#include "kernel/state.h"

// Releases the widget context with the state record that holds it.
void wg_context_free(GlobalState *st);
