#pragma once

#include <source_location>

namespace quenzo {

// The body of a function that is not written yet. Logs once for each place, quietly.
void Unbuilt(std::source_location place = std::source_location::current());

}  // namespace quenzo
