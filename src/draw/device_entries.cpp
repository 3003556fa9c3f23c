// The tables of the pixel back ends' entry points.
#include "draw/device_entries.h"

#include <atomic>

namespace {

const DeviceEntries kNoEntries{};

std::atomic<const DeviceEntries *> tables[2] = {{&kNoEntries}, {&kNoEntries}};

}  // namespace

void set_device_entries(DeviceKind kind, const DeviceEntries *entries) {
  tables[static_cast<int>(kind)].store(entries ? entries : &kNoEntries, std::memory_order_release);
}

const DeviceEntries &device_entries(DeviceKind kind) {
  return *tables[static_cast<int>(kind)].load(std::memory_order_acquire);
}
