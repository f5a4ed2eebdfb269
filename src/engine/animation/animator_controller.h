// The states, parameters and transitions that an Animator runs; resource kind "animator" (see README.md).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace quenzo {

class RuntimeAnimatorController : public Asset {
 public:
  struct Parameter {
    std::string name;
    bool isTrigger = false;
    float initial = 0;  // Flags and triggers are 0 or 1.
  };

  struct Condition {
    enum class Test { Equal, NotEqual, Greater, Less };

    size_t parameter = 0;
    Test test = Test::NotEqual;
    float operand = 0;
  };

  struct Transition {
    size_t destination = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;  // In lengths of the clip being left.
    float fadeSeconds = 0;
  };

  struct State {
    std::string name;
    Ref<AnimationClip> clip;  // May be null: the state then moves nothing.
    float speed = 1;
    std::vector<Transition> transitions;
  };

  static Ref<RuntimeAnimatorController> Load(const ContentNode& node);

  // Each clip once.
  std::vector<Ref<AnimationClip>> animationClips() const;

  std::vector<Parameter> parameters;
  std::vector<State> states;  // Starts in the first.
  std::vector<Transition> anyStateTransitions;
};

}  // namespace quenzo
