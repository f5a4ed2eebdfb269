#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Finds something for a pet to go for when nobody has hurt its owner: the nearest enemy creature in sight range.
class PetTracker : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetTracker>& schema);

  Ref<GameObject> get_Target() const { return target; }

  float range = 0;  // Metres.
  Ref<Transform> eye;

 private:
  void Update() override;

  Ref<GameObject> target;
  float nextScan = 0;
};

}  // namespace quenzo
