#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// Gives its player a point of health every second.
class HealthRegeneration : public ScriptBehaviour {
 public:
  static void Describe(Schema<HealthRegeneration>& schema);

  Ref<PlayerController> player;

 private:
  void Start() override { InvokeRepeating(&HealthRegeneration::Heal, 1, 1); }
  void Heal();
};

}  // namespace quenzo
