// A number that changes over time, through keys joined by cubic pieces. README.md shows how content writes one.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/enum_names.h"

namespace quenzo {

class ContentNode;

// What lies beyond the ends. A clip played `Once` stops there; `ClampForever` holds the pose and goes on playing.
QUENZO_ENUM(WrapMode, Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8);

constexpr bool Repeats(WrapMode mode) {
  return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

// Folds a time into 0..length.
float WrapTime(float time, float length, WrapMode mode);

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slopes. An infinite one holds the earlier key's value until the later key.
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
  static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
  static AnimationCurve FromContent(const ContentNode& node);

  // 0 when there are no keys.
  float Evaluate(float time) const;

  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace quenzo
