#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class GUIText;

// Components that switch objects and behaviours on and off.

// Switches everything it lists on, or off, when it starts.
class ActivationSwitch : public ScriptBehaviour {
 public:
  static void Describe(Schema<ActivationSwitch>& schema);

 private:
  void Start() override;

  bool switchOn = false;
  std::vector<Ref<GameObject>> targets;
  std::vector<Ref<Behaviour>> behaviours;
  bool includeChildren = false;
};

// Keeps a behaviour enabled while any of the watched objects is active.
class AnyActiveEnabler : public ScriptBehaviour {
 public:
  static void Describe(Schema<AnyActiveEnabler>& schema);

 private:
  void Update() override;

  std::vector<Ref<GameObject>> watched;
  Ref<Behaviour> behaviour;
};

// Shows one of several objects at a time, with its name.
class ObjectCycler : public ScriptBehaviour {
 public:
  static void Describe(Schema<ObjectCycler>& schema);

  void Next();

 private:
  void Start() override { ShowName(); }
  void ShowName();

  Ref<GUIText> label;
  std::vector<Ref<GameObject>> items;
  size_t index = 0;
};

// Hides its object once another is switched on.
class HideWhenObjectActive : public ScriptBehaviour {
 public:
  static void Describe(Schema<HideWhenObjectActive>& schema);

 private:
  void Update() override;

  Ref<GameObject> watched;
};

// Hides its object outside internet matches, and on the peaceful maps.
class HideUnlessOnlineVariant : public ScriptBehaviour {
 private:
  void Start() override;
};

// Stays enabled only in a room of an internet match.
class RoomOnlyComponent : public ScriptBehaviour {
 private:
  void Start() override;
};

// Shows a target, and centres the target's parent.
class TargetActivator : public ScriptBehaviour {
 public:
  static void Describe(Schema<TargetActivator>& schema);

  void Show();
  void Activate() { Show(); }

 private:
  Ref<Transform> target;
};

// Lets its object survive scene loads.
class PersistentObject : public ScriptBehaviour {
 private:
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};

}  // namespace quenzo
