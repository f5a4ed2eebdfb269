#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Collider;
class NamePlate;
class Renderer;
class TimedNotice;
class UILabel;

// The reward chest of the lobby: it glows while the reward box is offered, pulses while a box can be opened, and a tap
// on it opens the reward box screen. While no box can be had, a tap says why.
class RewardBoxLobbyObject : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardBoxLobbyObject>& schema);

  static Ref<RewardBoxLobbyObject> get_Instance() { return instance; }
  static bool CanTap();
  static void ShowScreen();

  void set_Highlighted(bool value);
  void set_Pressed(bool value);
  void set_Openable(bool value);
  void SetColliders(bool openable);
  // Whether the plate with the countdown points at the chest while it is highlighted.
  void set_PointerWanted(bool value);
  bool get_Highlighted() const { return highlighted; }
  bool get_Pressed() const { return pressed; }
  bool get_Openable() const { return openable; }
  bool get_PointerWanted() const { return pointerWanted; }
  void Refresh();
  void HidePointer();
  void OnTap();
  void OnPress(bool down) override;
  void OnRelease() { OnPress(false); }
  void OnClick() override { OnTap(); }
  void ShowStaticColour(bool pressedLook);
  void OpenScreen();
  // A tap on the menu's pointer at the box opens it as a tap on the box does.
  void OnHintClicked() { OnTap(); }
  Color get_CurrentColour() const { return currentColour; }
  Ref<NamePlate> get_PointerMarker() const { return pointerMarker; }

  static inline Event<> Clicked;

  // The highlight is a glow added over the chest's own colours: transparent black is no glow.
  std::string colourProperty{"_Emission"};
  float pulseDuration = 1;
  Color idleColor{1, 1, 1, 1};
  Color pressedColor{1, 1, 1, 1};
  Color pulseColor{1, 1, 1, 1};
  std::vector<Ref<Renderer>> renderers;  // Every one of their materials gets the colour.
  Ref<Collider> openCollider;
  Ref<Collider> idleCollider;
  Vector3 pointerOffset{0, 1.5f, 0};  // Of the pointer's plate, over the chest's base.
  // The notice that a tap brings while the box is shut, and its line.
  Ref<TimedNotice> lockedNotice;
  Ref<UILabel> lockedLabel;

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Apply(Color colour);
  void ShowPointer();
  // The reason that no box can be opened now, or nothing when it is only busy.
  static std::string LockedReason();

  static inline Ref<RewardBoxLobbyObject> instance;

  bool highlighted = false;
  bool pressed = false;
  bool openable = false;
  bool pulsing = false;
  float pulseTime = 0;
  bool pointerWanted = false;
  Color currentColour{0, 0, 0, 0};
  // The plate over the chest with the box's countdown, taken from the plate pool once and kept.
  Ref<NamePlate> pointerMarker;
};

}  // namespace quenzo
