// Widget context release, called when a state record is freed.  No dialog
// toolkit state exists before the widgets are built, so there is nothing to free
// beyond the pointer itself.
#include <cstdlib>

#include "kernel/kernel.h"
#include "widgets/widgets.h"

void wg_context_free(GlobalState *st) {
  std::free(st->widget_context);
  st->widget_context = nullptr;
}
