#pragma once

#include "engine/scene/scene.h"
#include "game/scene/environment/fog_settings.h"

namespace quenzo {

// Eases the scene's fog to a set of its own, and back to what it was at the start.
class FogTransitionSwitch : public ScriptBehaviour {
 public:
  static void Describe(Schema<FogTransitionSwitch>& schema);

  void TurnOn() { Switch(true); }
  void TurnOff() { Switch(false); }

  bool isOn = false;

 private:
  void Start() override { savedSettings.Capture(); }
  void Switch(bool on);
  Routine TransitionRoutine(FogSettings target);

  float transitionTime = 1;
  FogSettings onSettings;
  FogSettings savedSettings;
};

}  // namespace quenzo
