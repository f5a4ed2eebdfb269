#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A number that pops up on the HUD for three seconds, such as the points that a bonus brought.
class TimedNumberPopup : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedNumberPopup>& schema);

  static constexpr float kShownSeconds = 3;
  static constexpr char kTextBefore[] = "+";
  static constexpr char kTextAfter[] = "";

  static inline Ref<TimedNumberPopup> Instance;

  void Show(int number);

 private:
  void Awake() override { Instance = this; }
  void OnDestroy() override;
  void Update() override;

  float remaining = 0;
  Ref<UILabel> label;
  Ref<GameObject> popupObject;
};

}  // namespace quenzo
