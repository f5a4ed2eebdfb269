#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace quenzo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Sine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float Quad(float t) {
  return t * t;
}
float Cubic(float t) {
  return t * t * t;
}
float Quart(float t) {
  return Quad(Quad(t));
}
float Quint(float t) {
  return Quart(t) * t;
}
float Expo(float t) {
  return std::exp2(10 * (t - 1));
}
float Circ(float t) {
  return 1 - std::sqrt(1 - t * t);
}

float Elastic(float t) {
  constexpr float kPeriod = 0.3f;
  return Expo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

float Back(float t) {
  constexpr float kOvershoot = 1.70158f;  // Passes the end by a tenth.
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// A dropped ball, seen backwards: a fall, then three bounces that each reach a quarter of the height before.
float Bounce(float t) {
  const float time = (1 - t) * 2.75f;
  if (time < 1) return 1 - Quad(time);
  if (time < 2) return Quad(0.5f) - Quad(time - 1.5f);
  if (time < 2.5f) return Quad(0.25f) - Quad(time - 2.25f);
  return Quad(0.125f) - Quad(time - 2.625f);
}

// The "in" curve of each family, in the order of EaseType. The other two forms are its reflections.
constexpr std::array kFamilies = {Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce};
enum Form { kIn, kOut, kInOut, kFormCount };

}  // namespace

float EvaluateEase(EaseType ease, float progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  if (ease == EaseType::Linear) return progress;

  const int index = static_cast<int>(ease) - 1;
  const auto curve = kFamilies.at(index / kFormCount);
  switch (index % kFormCount) {
    case kIn:
      return curve(progress);
    case kOut:
      return 1 - curve(1 - progress);
    default:
      return progress < 0.5f ? curve(2 * progress) / 2 : 1 - curve(2 - 2 * progress) / 2;
  }
}

}  // namespace quenzo
