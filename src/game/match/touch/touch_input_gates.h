#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Decides, for the event camera, when a second finger counts and when a hard press is measured. It lives in the
// persistent root, so the gates hold in every scene.
class TouchInputGates : public ScriptBehaviour {
 public:
  static void Describe(Schema<TouchInputGates>& schema);

  // Several fingers reach the widgets only in play: a local player exists and no shop, lobby, pause window, item
  // offer or score table is open. Otherwise only the first finger of a frame counts.
  static bool AllowsMultiTouch();
  // A pressed widget hears how hard it is pressed: the device measures it and a hard press fires or jumps.
  static bool SendsPressure();

 private:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quenzo
