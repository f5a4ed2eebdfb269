#pragma once

#include <memory>
#include <optional>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

// What a timed effect does to a creature: a slow one moves at `value` of its speed. Sent as its number.
QUENZO_ENUM(CreatureStatus, Slow = 0);

// One timed effect on a creature. The creature starts, counts down and ends it; the record announces its start and end
// to the creature's handlers.
class StatusEffect {
 public:
  StatusEffect(CreatureStatus kind, std::optional<float> value, float duration)
      : kind(kind), value(value), remaining(duration) {}

  CreatureStatus get_Kind() const { return kind; }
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
  CreatureStatus kind = CreatureStatus::Slow;
  std::optional<float> value;
  float remaining = 0;
  bool active = false;
};

// Sits beside a creature's clips: a clip calls `OnAttackEvent` at the moment a shot, throw or breath leaves.
class AnimationEventRelay : public ScriptBehaviour {
 public:
  static void Describe(Schema<AnimationEventRelay>& schema);

  void OnAttackEvent() { Fired.Raise(); }

  Event<> Fired;
};

}  // namespace quenzo
