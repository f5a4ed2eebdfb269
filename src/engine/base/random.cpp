/*
 * Draws numbers, points and rotations from 64-bit generator steps. Random's methods share one
 * sequence, so each draw shifts whatever is drawn later: changing the number or order of draws in
 * a method changes all that follows for a given seed. A default-made RandomGenerator takes one
 * draw from it too.
 */
#include "engine/base/random.h"

#include <random>

namespace quenzo {
namespace {

// `seed` must stay the first member, as `generator` is initialised from it.
struct SharedSequence {
  int seed = static_cast<int>(std::random_device()());
  RandomGenerator generator{static_cast<std::uint64_t>(seed)};
};

SharedSequence& Sequence() {
  static SharedSequence sequence;
  return sequence;
}

}  // namespace

RandomGenerator::RandomGenerator() : state_(Random::Shared().NextBits()) {}

// SplitMix64.
std::uint64_t RandomGenerator::NextBits() {
  state_ += 0x9E3779B97F4A7C15;
  std::uint64_t bits = state_;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

double RandomGenerator::NextDouble() {
  // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53.
  return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

int RandomGenerator::Next(int min, int max) {
  // Taken in double, since max - min can overflow an int. For Next(-2, 3) the span is 5, and a
  // draw of 0.5 gives 2.5, cut to 2, hence 0.
  const double span = static_cast<double>(max) - min;
  return static_cast<int>(min + static_cast<std::int64_t>(NextDouble() * span));
}

float RandomGenerator::Range(float min, float max) {
  // Rounding to float can yield `max` itself.
  return static_cast<float>(min + NextDouble() * (static_cast<double>(max) - min));
}

int Random::seed() {
  return Sequence().seed;
}

void Random::set_seed(int seed) {
  Sequence() = {seed, RandomGenerator(static_cast<std::uint64_t>(seed))};
}

RandomGenerator& Random::Shared() {
  return Sequence().generator;
}

Vector2 Random::insideUnitCircle() {
  const float angle = Range(0, 2 * Mathf::PI);
  // Area grows with the square of the radius; without the root, points would crowd the centre. A
  // draw of 0.25 gives radius 0.5.
  return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(value());
}

Vector3 Random::insideUnitSphere() {
  const Vector3 direction = onUnitSphere();
  // Volume grows with the cube, hence the cube root.
  return direction * std::cbrt(value());
}

Vector3 Random::onUnitSphere() {
  // Equal bands of height on a sphere have equal area, so an even height spreads the points
  // evenly.
  const float height = Range(-1.0f, 1.0f);
  const float angle = Range(0, 2 * Mathf::PI);
  const float radius = std::sqrt(1 - height * height);
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quaternion Random::rotation() {
  const Quaternion facing = Quaternion::LookRotation(onUnitSphere());
  // The random roll about `forward` acts first, then the turn to the facing.
  return facing * Quaternion::AngleAxis(Range(0.0f, 360.0f), Vector3::forward);
}

}  // namespace quenzo
