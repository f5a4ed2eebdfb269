#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Switches one behaviour on or off, from the widget kit's notifications.
class BehaviourToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<BehaviourToggle>& schema);

  void DisableTarget();
  void SetTargetEnabled(bool enabled);

 private:
  Ref<Behaviour> target;
};

// Hides its object when it has a direct child of the given name, in any letter case.
class HideIfChildNamed : public ScriptBehaviour {
 public:
  static void Describe(Schema<HideIfChildNamed>& schema);

  void Apply();

 private:
  void Start() override { Apply(); }

  std::string childName;
};

// The main menu's panel of the server's running timed offer: how many are left. A tap opens the currency shop.
class TimedEventPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedEventPanel>& schema);

  static Ref<TimedEventPanel> get_Instance() { return instance; }
  static void OnClicked();
  void Refresh();

  static constexpr char kCountTerm[] = "menu.offerCount";

 private:
  void Awake() override { instance = this; }
  void OnDestroy() override;
  void Update() override { Refresh(); }

  static inline Ref<TimedEventPanel> instance;
  Ref<UILabel> countLabel;
  int lastCount = 0;
};

// The button of the timed offer's panel.
class TimedEventButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedEventButton>&) {}

 private:
  void OnClick() override;
};

// Remembers the pose of its transform, and an open or closed state that scene events switch.
class MenuTransformState : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuTransformState>& schema);

  enum class State { Closed, Open };

  void SaveTransform();
  void RestoreTransform();
  void Open();
  void Close();
  State get_State() const { return state; }

 private:
  Vector3 savedPosition;
  Quaternion savedRotation = Quaternion::identity;
  State state = State::Closed;
};

// Forwards a click on its object to the one static callback.
class StaticClickRelay : public ScriptBehaviour {
 public:
  static void Describe(Schema<StaticClickRelay>&) {}

  static inline std::function<void(Ref<GameObject>)> Clicked;

 private:
  void OnClick() override {
    if (Clicked) Clicked(gameObject());
  }
};

// Keeps its own transform at hand.
class TransformCache : public ScriptBehaviour {
 public:
  static void Describe(Schema<TransformCache>&) {}

  Ref<Transform> cachedTransform;

 private:
  void Awake() override { cachedTransform = transform(); }
};

}  // namespace quenzo
