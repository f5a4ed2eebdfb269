#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A number between two bounds with a plus and a minus button, such as the players of a new room.
class NumberStepper : public ScriptBehaviour {
 public:
  static void Describe(Schema<NumberStepper>& schema);

  void Increase();
  void Decrease();

  int step = 1;
  int minValue = 0;
  int maxValue = 0;
  int value = 0;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;

  Ref<GameObject> plusButton;
  Ref<GameObject> minusButton;
  Ref<UILabel> valueLabel;
};

}  // namespace quenzo
