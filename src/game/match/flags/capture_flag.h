#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// One team's flag.
class CaptureFlag : public MonoBehaviour {
 public:
  void ReturnToBase();
  void SetCarrier(int ownerId);
  void DropAt(Vector3 position, Quaternion rotation);
  bool isTeamOneFlag = false;
  bool isCarried = false;
  bool atBase = true;
  Ref<GameObject> bothTeamsIndicator;
};

}  // namespace quenzo
