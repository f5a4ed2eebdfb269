#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Drops bonuses and weapons for everyone in a match.
class NetworkSpawner : public MonoBehaviour {
 public:
  static inline Ref<NetworkSpawner> instance;
  void RequestBonusAt(Vector3 position);
  void RequestWeaponDrop(const std::string& itemName, Vector3 position);
  void SpawnScripted(int type, int zoneIndex, Vector3 position);
};

}  // namespace quenzo
