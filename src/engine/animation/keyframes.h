// Reads the keys of curves and tracks from content. Private to this module.
#pragma once

#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/base/content_node.h"

namespace quenzo::animation {

// How a key is reached from the one before it.
enum class Ease { Smooth, Linear, In, Out, Back, Step };

Ease ReadEase(const ContentNode& node);

struct KeyFormat {
  float length = 1;  // What a list of keys is spread over.
  Ease ease = Ease::Smooth;
  bool loops = false;
};

// The time of the last key that states one.
float LastKeyTime(const ContentNode& keys);

// One curve for each number that every key has; a single number stands for four.
std::vector<AnimationCurve> ReadCurves(const ContentNode& keys, const KeyFormat& format);

}  // namespace quenzo::animation
