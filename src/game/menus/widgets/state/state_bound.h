// Small components that show, hide or run something after a piece of the game's state.
#pragma once

#include <limits>

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UILabel;

// A yes-or-no question about the game's state; the screens that use one derive it.
class StateCondition : public ScriptBehaviour {
 public:
  virtual bool Query() const = 0;
};

// Shows one object while its condition holds and another while it does not.
class ConditionSwitch : public ScriptBehaviour {
 public:
  static void Describe(Schema<ConditionSwitch>& schema);

 private:
  void Update() override;

  Ref<StateCondition> condition;
  Ref<GameObject> onObject;
  Ref<GameObject> offObject;
};

// Shows only outside multiplayer matches; where it shows, the behaviour beside it rests.
class MultiplayerOnlyHider : public ScriptBehaviour {
 public:
  static void Describe(Schema<MultiplayerOnlyHider>& schema);

 private:
  void Start() override;

  Ref<ScriptBehaviour> companion;
};

// Runs its list when triggered, unless it is tied to the sound effects and they are off.
class SoundGatedDelegates : public ScriptBehaviour {
 public:
  static void Describe(Schema<SoundGatedDelegates>& schema);

  void Trigger();

 private:
  EventDelegateList delegates;
  bool soundGated = false;
};

// Shows the count that the arena's last run reached.
class HubCounterLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<HubCounterLabel>& schema);

 private:
  void Start() override;
};

// Three ints kept in order: min <= value <= max.
class RangeSettings : public ScriptBehaviour {
 public:
  static void Describe(Schema<RangeSettings>& schema);

  void OnValidate();
  int get_Value() const { return value; }

 private:
  void Awake() override { OnValidate(); }

  int min = 0;
  int max = 0;
  int value = 0;
};

// Switches a behaviour of its object, a pulse say, on while eggs are ready to hatch; looks twice a second of real
// time, also while the game stands still.
class EggBadge : public ScriptBehaviour {
 public:
  static void Describe(Schema<EggBadge>& schema);

 private:
  void Update() override;

  Ref<Behaviour> behaviour;
  float lastCheck = std::numeric_limits<float>::lowest();
};

}  // namespace quenzo
