#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/keyframes.h"

namespace quenzo {
namespace {

float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
         span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

}  // namespace

float WrapTime(float time, float length, WrapMode mode) {
  if (length <= 0 || std::isnan(time)) return 0;
  if (mode == WrapMode::Loop) return Mathf::Repeat(time, length);
  if (mode == WrapMode::PingPong) return Mathf::PingPong(time, length);
  return std::clamp(time, 0.0f, length);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::ranges::stable_sort(keys_, {}, &Keyframe::time);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0;
  return {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return {{startTime, startValue}, {endTime, endValue}};
}

AnimationCurve AnimationCurve::FromContent(const ContentNode& node) {
  return animation::ReadCurves(node, {}).front();
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  if (!(time >= start && time <= end)) {
    const WrapMode mode = time < start ? preWrapMode : postWrapMode;
    if (!Repeats(mode)) return time > end ? keys_.back().value : keys_.front().value;
    time = start + WrapTime(time - start, end - start, mode);
  }
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
  if (next == keys_.begin()) return next->value;
  return next == keys_.end() ? keys_.back().value : Interpolate(*std::prev(next), *next, time);
}

void AnimationCurve::AddKey(Keyframe key) {
  keys_.insert(std::ranges::upper_bound(keys_, key.time, {}, &Keyframe::time), key);
}

}  // namespace quenzo
