#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class WeaponAmmo;

// The range where a weapon is tried out.
class SpawnedObjectHolder : public MonoBehaviour {
 public:
  static inline Ref<SpawnedObjectHolder> instance;
  static bool IsActive();
  void Restock();
  std::shared_ptr<WeaponAmmo> triedAmmo;
  Event<> shown;
  Event<> hidden;
  void Reload();
};

}  // namespace quenzo
