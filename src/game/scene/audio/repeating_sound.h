#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Sounds its object's source a few times in each period, as a bell or a horn does.
class RepeatingSound : public ScriptBehaviour {
 public:
  static void Describe(Schema<RepeatingSound>& schema);

 private:
  void Start() override { StartCoroutine(Ring()); }
  Routine Ring();

  float initialDelay = 0;
  int repeatCount = 3;
  float repeatInterval = 1;
  float period = 60;
};

}  // namespace quenzo
