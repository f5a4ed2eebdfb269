// Random numbers for play, the same on every machine for a given seed. Not for secrets: see crypto.h.
#pragma once

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/quaternion.h"

namespace quenzo {

// A sequence of its own, for whatever must not disturb or depend on the shared one.
class RandomGenerator {
 public:
  RandomGenerator();  // Seeded from the shared sequence.
  explicit RandomGenerator(std::uint64_t seed) : state_(seed) {}

  std::uint64_t NextBits();
  double NextDouble();  // From 0 up to, but not including, 1.
  // The upper bound is left out; equal bounds give that bound.
  int Next(int min, int max);
  int Next(int max) { return Next(0, max); }
  float Range(float min, float max);

 private:
  std::uint64_t state_;
};

// The game's shared sequence, for the main thread.
class Random {
 public:
  static int seed();
  static void set_seed(int seed);

  // With two integers the upper bound is left out; otherwise the answer is a float between the bounds.
  template <class A, class B>
  static auto Range(A min, B max) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>) {
      return Shared().Next(static_cast<int>(min), static_cast<int>(max));
    } else {
      return Shared().Range(static_cast<float>(min), static_cast<float>(max));
    }
  }
  static float value() { return Range(0.0f, 1.0f); }
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

  // Throws OutOfRange for an empty list.
  template <class List>
  static auto Pick(const List& items) {
    return At(items, Range(0, std::size(items)));
  }
  template <class List>
  static void Shuffle(List& items) {
    for (auto count = std::size(items); count > 1; --count)
      std::swap(items[count - 1], items[Range(0, count)]);
  }

  static RandomGenerator& Shared();
};

}  // namespace quenzo
