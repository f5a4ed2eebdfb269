#pragma once

#include <memory>
#include <optional>

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

// One timed effect on a creature; kind 0 slows it down to `value` of its speed. The creature starts, counts down and
// ends it; the record announces its start and end to the creature's handlers.
class StatusEffect {
 public:
  static constexpr int kSlow = 0;

  StatusEffect(int kind, std::optional<float> value, float duration) : kind(kind), value(value), remaining(duration) {}

  int get_Kind() const { return kind; }
  float get_Remaining() const { return remaining; }
  void set_Remaining(float seconds) { remaining = seconds; }
  bool get_Active() const { return active; }
  float ValueAsFloat() const { return value.value_or(0); }
  void Refresh(std::optional<float> newValue, float duration) {
    value = newValue;
    remaining = duration;
  }
  // Without a handler nothing happens, and an effect that never started is never counted down.
  void Start() {
    if (Started.IsEmpty()) return;
    active = true;
    Started.Raise(*this);
  }
  void End() {
    if (Ended.IsEmpty()) return;
    active = false;
    Ended.Raise(*this);
  }

  Event<StatusEffect&> Started;
  Event<StatusEffect&> Ended;

 private:
  int kind = 0;
  std::optional<float> value;
  float remaining = 0;
  bool active = false;
};

// Sits beside a creature's clips: a clip calls `OnAttackEvent` at the moment a shot, throw or breath leaves.
class AnimationEventRelay : public MonoBehaviour {
 public:
  static void Describe(Schema<AnimationEventRelay>& schema);

  void OnAttackEvent() { Fired.Raise(); }

  Event<> Fired;
};

}  // namespace quenzo
