#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Hides its object again a while after it was shown.
class TimedHideObject : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedHideObject>& schema);
  void Show();

  float duration = 2;
  float remaining = -1;

 private:
  void Update() override;
};

}  // namespace quenzo
