#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/component.h"

namespace quenzo {

// Whether a component is a T, found by a cast the first time its class is met and kept in a table of each thread. For
// searches and switches made every frame over many classes of component, where a cast each time would be most of their
// cost. The table is wide enough for every class the game has to keep its own place nearly always; one that is pushed
// out is cast again.
template <class T>
bool IsOfClass(const Component& component) {
  struct Known {
    const std::type_info* kind = nullptr;
    bool is = false;
  };
  constexpr int kPlaceBits = 10;
  thread_local std::array<Known, size_t{1} << kPlaceBits> known{};
  const std::type_info* kind = &typeid(component);
  const uint64_t spread = reinterpret_cast<uintptr_t>(kind) * uint64_t{0x9E3779B97F4A7C15};
  Known& place = known[spread >> (64 - kPlaceBits)];
  if (place.kind != kind) place = {kind, dynamic_cast<const T*>(&component) != nullptr};
  return place.is;
}

}  // namespace quenzo
