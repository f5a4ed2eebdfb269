#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ItemPrefab;
class PlayerController;

// On a weapon, or on one barrel of a pair: replays another player's muzzle flash, and the path of a bouncing beam.
class ShotFlash : public ScriptBehaviour {
 public:
  static void Describe(Schema<ShotFlash>& schema);

  void Play(Ref<PlayerController> player);

  Ref<GameObject> flashObject;  // Its first child is the flash.
  float flashDuration = 0.2f;

 private:
  void Start() override;
  void Update() override;

  Routine ReplayRoutine(Ref<PlayerController> player, Ref<ItemPrefab> weapon);

  float flashTimer = 0;
};

}  // namespace quenzo
