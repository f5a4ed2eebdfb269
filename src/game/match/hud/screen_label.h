#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A tappable label of the HUD, such as the button of the in-match shop: its tap raises `Updated` for whoever listens,
// and it can blink between two texts while something waits for the player.
class ScreenLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScreenLabel>& schema);

  static constexpr char kShopText[] = "SHOP";
  static constexpr char kShopHighlightedText[] = "> SHOP <";
  static constexpr float kBlinkSeconds = 0.16f;

  static inline Event<> Updated;
  // Adds the handler unless it is already there.
  template <class T>
  static void AddUpdatedOnce(T* target, void (T::*method)()) {
    if (!Updated.Contains(target, method)) Updated.Add(target, method);
  }
  // The label's tap.
  static void RaiseUpdated();

  void StartBlink();
  void StopBlink();

 private:
  void Awake() override;
  void Update() override;
  void OnClick() override { RaiseUpdated(); }

  bool blinking = false;
  float lastToggleTime = 0;
  Ref<UILabel> label;
};

}  // namespace quenzo
