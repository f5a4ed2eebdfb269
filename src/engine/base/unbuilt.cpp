/*
 * Logs a debug message when a function name is first seen, telling names apart by their pointers.
 */
#include "engine/base/unbuilt.h"

#include <set>
#include <string>

#include "engine/base/log.h"

namespace quenzo {

void Unbuilt(std::source_location place) {
  static std::set<const char*> reported;
  if (reported.insert(place.function_name()).second) {
    Log::Write(LogLevel::Debug, std::string("Not built yet: ") + place.function_name());
  }
}

}  // namespace quenzo
