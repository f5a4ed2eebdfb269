/*
 * Copies one reading of the device's memory into the shared info, taking the total as free plus
 * used.
 */
#include "game/storage/memory_stats.h"

#include "engine/device/system_info.h"

namespace quenzo {

bool MemoryStats::Refresh() {
  const auto reading = SystemInfo::ReadMemory();
  info.free = reading ? reading->free : -1;
  info.used = reading ? reading->used : -1;
  if (reading) info.total = info.free + info.used;
  return reading.has_value();
}

}  // namespace quenzo
