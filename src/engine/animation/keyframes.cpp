/*
 * Turns keys written in content into curves, one for each axis. ReadKeys brings maps, lists and
 * single values to one form, a list of keys with rising times, and BuildCurve then works out the
 * slopes piece by piece from the ease of each key. The slope formulas rely on those rising times
 * and on there being at least one key.
 */
#include "engine/animation/keyframes.h"

#include <algorithm>
#include <limits>

namespace quenzo::animation {
namespace {

constexpr size_t kMostAxes = 4;
constexpr float kBackSlope = 4.7f;  // Overshoots by a tenth.
constexpr float kHold = std::numeric_limits<float>::infinity();

constexpr std::pair<std::string_view, Ease> kEases[] = {{"smooth", Ease::Smooth}, {"linear", Ease::Linear},
                                                        {"in", Ease::In},         {"out", Ease::Out},
                                                        {"back", Ease::Back},     {"step", Ease::Step}};

struct Key {
  float time = 0;
  Ease ease = Ease::Smooth;
  std::vector<float> values;
};

// A single number fills all four axes, so it suits a property of any size. `true` and `false` are
// always stepped, whatever ease was asked for.
Key ReadKey(float time, Ease ease, const ContentNode& value) {
  if (value.IsList()) {
    if (value.Items().empty() || value.Items().size() > kMostAxes) value.Fail("a key has one to four numbers");
    return {time, ease, value.As<std::vector<float>>()};
  }
  if (value.Text() == "true" || value.Text() == "false") {
    return {time, Ease::Step, std::vector<float>(kMostAxes, value.As<bool>())};
  }
  if (value.Text().starts_with('#')) {
    const auto color = value.As<Color>();
    return {time, ease, {color.r, color.g, color.b, color.a}};
  }
  return {time, ease, std::vector<float>(kMostAxes, value.As<float>())};
}

// The label is "0.3" or "0.3 back".
Key ReadTimedKey(const std::string& label, const ContentNode& value, Ease ease) {
  // Without a space, find gives npos and substr takes the whole label. An ease in the label
  // replaces the one from the format.
  const size_t space = label.find(' ');
  const float time = ContentNode::MakeScalar(label.substr(0, space), value).As<float>();
  if (space != std::string::npos) ease = ReadEase(ContentNode::MakeScalar(label.substr(space + 1), value));
  return ReadKey(time, ease, value);
}

std::vector<Key> ReadKeys(const ContentNode& node, const KeyFormat& format) {
  std::vector<Key> keys;
  if (node.IsMap()) {
    for (const auto& [label, value] : node.Entries()) {
      keys.push_back(ReadTimedKey(label, value, format.ease));
      // Equal times would make slopeAfter divide by zero.
      if (keys.size() > 1 && keys.back().time <= keys[keys.size() - 2].time) value.Fail("key times must rise");
    }
  } else if (node.IsList()) {
    const size_t count = node.Items().size();
    if (count > 1 && format.length <= 0) node.Fail("a list of keys needs the clip's length");
    for (size_t i = 0; i < count; ++i) {
      // Three items over a length of 2 land at 0, 1 and 2. A single item is put at 0, which avoids
      // dividing by zero.
      keys.push_back(ReadKey(i == 0 ? 0 : format.length * i / (count - 1), format.ease, node.Items()[i]));
    }
  } else {
    keys.push_back(ReadKey(0, format.ease, node));
  }
  if (keys.empty()) node.Fail("expected at least one key");
  return keys;
}

// The harmonic mean, which is gentle enough never to carry a curve beyond its keys.
float FlowingSlope(float before, float after) {
  // Slopes 1 and 3 give 1.5. Where the direction turns or one side is flat the result is 0, so a
  // smooth curve is level at its peaks.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

AnimationCurve BuildCurve(const std::vector<Key>& keys, size_t axis, bool loops) {
  std::vector<Keyframe> frames;
  for (const Key& key : keys) {
    frames.push_back({key.time, key.values[axis]});
  }
  const int last = static_cast<int>(frames.size()) - 1;
  // A loop that ends on its first value treats its last and first pieces as neighbours, so smooth
  // motion has no kink at the seam.
  const bool closed = loops && frames.front().value == frames.back().value;
  // Of the straight line from key `i` to the next.
  const auto slopeAfter = [&](int i) {
    // With four keys `last` is 3, so -1 becomes piece 2 and 3 becomes piece 0. A single key makes
    // `last` 0, but then the loop below never calls this.
    if (closed) i = (i + last) % last;
    if (i < 0 || i >= last) return 0.0f;
    return (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time);
  };

  for (int i = 0; i < last; ++i) {
    const float slope = slopeAfter(i);
    const auto join = [&](float leaving, float arriving) {
      frames[i].outTangent = leaving;
      frames[i + 1].inTangent = arriving;
    };
    // The ease of a key shapes the piece that arrives at it, so the ease of the first key has no
    // effect.
    switch (keys[i + 1].ease) {
      case Ease::Smooth:
        join(FlowingSlope(slopeAfter(i - 1), slope), FlowingSlope(slope, slopeAfter(i + 1)));
        break;
      case Ease::Linear:
        join(slope, slope);
        break;
      case Ease::In:
        // Leaving flat and arriving at twice the straight slope makes the cubic exactly t * t; Out
        // is its mirror image.
        join(0, 2 * slope);
        break;
      case Ease::Out:
        join(2 * slope, 0);
        break;
      case Ease::Back:
        // Peaks about 0.58 of the way through the piece, at 1.1 times the change in value, then
        // settles on the key.
        join(kBackSlope * slope, 0);
        break;
      case Ease::Step:
        join(kHold, kHold);
        break;
    }
  }
  return AnimationCurve(std::move(frames));
}

}  // namespace

Ease ReadEase(const ContentNode& node) {
  for (const auto& [name, ease] : kEases) {
    if (name == node.Text()) return ease;
  }
  node.Fail(fmt::format("unknown ease '{}'", node.Text()));
}

float LastKeyTime(const ContentNode& keys) {
  // Lists and single values carry no times of their own, hence 0. A map does not use the format's
  // length, so an empty format will do.
  return keys.IsMap() ? ReadKeys(keys, {}).back().time : 0;
}

std::vector<AnimationCurve> ReadCurves(const ContentNode& node, const KeyFormat& format) {
  const std::vector<Key> keys = ReadKeys(node, format);
  size_t axes = kMostAxes;
  for (const Key& key : keys) {
    // The shortest key decides, so every key has a value for each axis built. `{0: 0, 1: [1, 2,
    // 3]}` gives three curves, each starting at 0.
    axes = std::min(axes, key.values.size());
  }
  std::vector<AnimationCurve> curves;
  for (size_t axis = 0; axis < axes; ++axis) {
    curves.push_back(BuildCurve(keys, axis, format.loops));
  }
  return curves;
}

}  // namespace quenzo::animation
