#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/scene/component.h"

namespace quenzo {

namespace detail {

// For each class T asked about, whether each numbered class of component is a T: two bits a class, known and yes,
// shared by every thread. The answer for a class never changes, so a race only casts twice and writes the same bits.
template <class T>
struct ClassAnswers {
  static inline std::array<std::atomic<uint8_t>, Component::kClassNumbers / 4> bits{};
};

}  // namespace detail

// Whether a component of the class numbered `number` is a T: cast the first time the class is met, then read from a
// table that has a place for every numbered class. `component`, a pointer or reference, is followed only for that
// first cast, or for a class beyond the numbered ones.
template <class T, class Source>
bool IsOfClassNumber(unsigned number, const Source& component) {
  if (number >= Component::kClassNumbers) return dynamic_cast<const T*>(&*component) != nullptr;
  std::atomic<uint8_t>& place = detail::ClassAnswers<T>::bits[number / 4];
  const unsigned shift = (number % 4) * 2;
  const unsigned known = place.load(std::memory_order_relaxed) >> shift;
  if (known & 1) return (known & 2) != 0;
  const bool is = dynamic_cast<const T*>(&*component) != nullptr;
  place.fetch_or(static_cast<uint8_t>((is ? 3u : 1u) << shift), std::memory_order_relaxed);
  return is;
}

// Whether a component is a T, for searches and switches made every frame over many classes of component, where a
// cast each time would be most of their cost.
template <class T>
bool IsOfClass(const Component& component) {
  return IsOfClassNumber<T>(component.classNumber(), &component);
}

}  // namespace quenzo
