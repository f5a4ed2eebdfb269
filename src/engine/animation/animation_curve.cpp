/*
 * Builds curves from keys or content and evaluates them. The constructor and AddKey keep keys_ in
 * order of time, which the binary search in Evaluate depends on. Evaluate first brings a time
 * beyond the ends back among the keys, as the wrap mode of that side says, then joins the two
 * neighbouring keys with a cubic.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/keyframes.h"

namespace quenzo {
namespace {

// Needs `from` to be earlier than `to`, since it divides by the span. Slopes are per unit of time
// while t runs from 0 to 1, hence the factor `span`. Flat keys (0, 0) and (2, 10) at time 0.5 give
// t = 0.25 and 10 * 0.0625 * 2.5 = 1.5625.
float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
  // Must come first: an infinite slope in the sum below would give infinity or NaN.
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

// A curve is one number over time: keys by time (`{0: 0, 0.5 out: 1, 1: 0}`), numbers spread over 0..1 (`[0, 1, 0]`),
// or [time, value] pairs (`[[0, 0], [0.5, 1], [1, 0]]`). A key of several numbers would lose all but its first, so it
// is a fault of the file.
AnimationCurve AnimationCurve::FromContent(const ContentNode& node) {
  const auto requireNumber = [](const ContentNode& value) {
    if (value.IsList() || value.IsMap()) value.Fail("a curve's key is one number");
    value.As<float>();
  };
  if (node.IsList() && !node.Items().empty() && node.Items().front().IsList()) {
    ContentNode::Map keys;
    for (const ContentNode& pair : node.Items()) {
      if (!pair.IsList() || pair.Items().size() != 2) pair.Fail("a curve's key here is a pair: [time, value]");
      requireNumber(pair.Items()[0]);
      requireNumber(pair.Items()[1]);
      // `[[0, 0], [0.5, 1]]` becomes `{0: 0, 0.5: 1}`, so the rule that key times must rise holds
      // for pairs too.
      keys.emplace_back(pair.Items()[0].Text(), pair.Items()[1]);
    }
    return animation::ReadCurves(ContentNode::MakeMap(std::move(keys), node), {}).front();
  }
  if (node.IsMap()) {
    for (const auto& [time, value] : node.Entries())
      requireNumber(value);
  } else if (node.IsList()) {
    for (const ContentNode& value : node.Items())
      requireNumber(value);
  } else {
    requireNumber(node);
  }
  // ReadKey copies a lone number to all four axes, so the first curve holds everything.
  return animation::ReadCurves(node, {}).front();
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  // Negated so that NaN enters here too; it ends up at the start of the curve.
  if (!(time >= start && time <= end)) {
    const WrapMode mode = time < start ? preWrapMode : postWrapMode;
    if (!Repeats(mode)) return time > end ? keys_.back().value : keys_.front().value;
    // With keys from 1 to 3 and Loop, 3.5 becomes 1 + 0.5 = 1.5.
    time = start + WrapTime(time - start, end - start, mode);
  }
  // Of keys that share a time, the last one serves from that time on.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
  if (next == keys_.begin()) return next->value;
  return next == keys_.end() ? keys_.back().value : Interpolate(*std::prev(next), *next, time);
}

void AnimationCurve::AddKey(Keyframe key) {
  keys_.insert(std::ranges::upper_bound(keys_, key.time, {}, &Keyframe::time), key);
}

}  // namespace quenzo
