#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Plays the interface's click when its object is tapped.
class ClickSoundOnClick : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClickSoundOnClick>& schema);

 private:
  void OnClick() override;
};

}  // namespace quenzo
