// Keyframes for the parts of an object, and the events along them; resource kind "clip" (see README.md). A clip
// is shared by everything that plays it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Calls a described method on the components of the animated object when playback passes `time`. The method
// takes nothing, or whichever one of the parameters suits its type.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0;
};

// One animated property of one part.
struct AnimationTrack {
  enum class Property { Position, Rotation, Scale, Active, Field };

  std::string target;  // A path below the animated object, the name of a part at any depth, or empty for itself.
  Property property = Property::Position;
  bool relative = false;  // Measured from the part's rest pose, so the clip suits models of any build.
  std::string component;  // These two name a Field.
  std::string field;
  std::array<AnimationCurve, 4> axes;  // x, y, z or r, g, b, a. One without keys is not animated.
};

class AnimationClip : public Asset {
 public:
  static Ref<AnimationClip> Load(const ContentNode& node);

  // In order of time.
  const std::vector<AnimationEvent>& events() const { return events_; }
  void AddEvent(AnimationEvent event);

  // Poses an object as the clip has it at `time`, for pictures. Its present pose is taken as the rest pose.
  void SampleAnimation(Ref<GameObject> object, float time);

  float length = 0;  // Seconds.
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationTrack> tracks;  // Fixed once the clip has been played.

 private:
  std::vector<AnimationEvent> events_;
};

}  // namespace quenzo
