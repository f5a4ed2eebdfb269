#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// Fades a widget in and out, once each `period`.
class AlphaPulse : public ScriptBehaviour {
 public:
  static void Describe(Schema<AlphaPulse>& schema);

  // The alpha `elapsed` seconds in: up from 0 to 1 in the first half of the period, down again in the second.
  static float AlphaAt(float elapsed, float period);

  float period = 1;  // Seconds.

 private:
  void Awake() override;
  void Update() override;

  float elapsed = 0;
  Ref<UIWidget> widget;
};

}  // namespace quenzo
