#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Closes the panel that it sits on, and brings back what the panel replaced.
class PanelReturnButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<PanelReturnButton>& schema);

  // The first child of the object with this tag is shown again too.
  static constexpr char kHolderTag[] = "HudHolder";

  void Return();

 private:
  Ref<GameObject> returnTarget;
};

}  // namespace quenzo
