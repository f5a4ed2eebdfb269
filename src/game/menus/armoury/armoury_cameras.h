#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class LobbyHub;

// The armoury draws with its own camera: while it is shown every other camera is off, and back on after. The shop's
// and the popups' keep theirs, and so do cameras tagged kKeptCameraTag; a window over the armoury that needs the
// shop's cameras, as the shop does for a short balance, gets them back.
class ArmouryCameras : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryCameras>& schema);

  static constexpr char kKeptCameraTag[] = "KeepOn";

  // False switches every other camera off and remembers it; true switches the remembered ones back on.
  void SwitchSceneCameras(bool restore);
  void RestoreShopCameras();

 private:
  static std::vector<Ref<Camera>> GetShopCameras();

  Ref<LobbyHub> hub;
  // Switched off by the armoury, to be switched on again.
  static inline std::vector<Ref<Camera>> disabledCameras;
};

}  // namespace quenzo
