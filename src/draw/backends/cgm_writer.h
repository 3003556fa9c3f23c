// Internal routines of the CGM writer beyond the entry points in writers.h.
#pragma once

#include "kernel/state.h"

// Writes a string parameter (length word, count byte, characters, padding)
// for the long-form element whose header word was written just before.
void cgm_write_string(GlobalState *st, const char *text);
