// The verify masks come with the text-field creators; until then every text passes.
#include "widgets/widget_context.h"

int wg_check_verify_mask(const uint16_t *, int) { return 1; }
