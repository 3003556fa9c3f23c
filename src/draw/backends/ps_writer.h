// PostScript writer routines beyond the entry points of writers.h.
#pragma once

#include "kernel/state.h"

// Frees the psmeta header line; it applies to the one plot opened after it.
void ps_info_free(GlobalState *st);
