#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Animator;
class AudioClip;
class Component;

// The pointer at the menu's reward box while a box can be opened. A tap on it starts the opening, once its delay has
// passed, and counts for the quests. Whatever may change the hint calls RefreshRewardBoxHint.
class LobbyWidgets : public ScriptBehaviour {
 public:
  static void Describe(Schema<LobbyWidgets>& schema);

  static constexpr char kPressedParameter[] = "Pressed";
  static constexpr char kReadyParameter[] = "Ready";

  static inline Ref<LobbyWidgets> Instance;
  // Raised `clickEventDelay` seconds after a tap.
  static inline Event<> Clicked;

  void SetHintVisible(bool show);
  void RefreshRewardBoxHint();
  void OnRewardStateChanged() { RefreshRewardBoxHint(); }
  void OnClick() override;
  void ShowPressed();
  void ShowReleased();
  void SyncBoxReady();
  void OnBoxReadyChanged() { SyncBoxReady(); }
  void OnBoxViewOpened();
  void ShowBoxReady();
  void OnOpenStarted();
  void ScheduleRecheck(bool skip);
  static void SetLayerByName(const Ref<Component>& root, const std::string& layerName);
  static void OpenBoxFromHint();
  static void StartBoxOpening();
  static void RefreshPointer(bool refresh);

  bool get_HintShown() const { return hintObject && hintObject->activeSelf(); }

  Ref<GameObject> hintObject;
  // What the pointer shows while the box can be opened now, and while it counts down to the next one. Its animator
  // beats while the box is ready and presses it in while it is held.
  Ref<GameObject> readyLook;
  Ref<GameObject> waitingLook;
  Ref<AudioClip> clickClip;
  Ref<AudioClip> releaseClip;
  Ref<AudioClip> pressClip;
  float clickEventDelay = 0.2f;

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  Routine RaiseClickedAfterDelay();
  void Play(const Ref<AudioClip>& clip);
  void SetAnimatorBool(const char* parameter, bool value);
  void OnMenuActiveChanged(bool active) { ScheduleRecheck(!active); }
  void ShowReadyLook(bool ready);

  Ref<Animator> hintAnimator;
};

}  // namespace quenzo
