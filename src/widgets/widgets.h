// The parts of the widgets that the rest of the library calls.
#pragma once

#include "kernel/state.h"

// Releases the thread's widget context with the state record that holds it,
// unless a dialog is still open.
void wg_context_free(GlobalState *st);
